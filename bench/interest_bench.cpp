#include "interest/capitalization.h"
#include "interest/instalmentsolver.h"

#include <benchmark/benchmark.h>

#include <QDate>

// The financing window solves on the user-interface thread when Calculate is pressed: these are
// the times the user waits.

namespace
{

const QDate kToday(2026, 3, 1);
const NumberText kNumbers(QLatin1Char('.'), QLatin1Char(','));

FinancingBoxes loan(const char* value, const char* instalment, const char* count, const char* rate,
                    const char* dueDay = "")
{
    FinancingBoxes b;
    b.txtValVista = QString::fromLatin1(value);
    b.txtValPrest = QString::fromLatin1(instalment);
    b.txtParcelas = QString::fromLatin1(count);
    b.txtDias = QStringLiteral("30");
    b.txtJuroAp = QString::fromLatin1(rate);
    b.txtDiaVct = QString::fromLatin1(dueDay);
    return b;
}

void run(benchmark::State& state, FinancingVariant variant, const FinancingBoxes& boxes)
{
    const InstalmentSolver solver(kNumbers, variant);
    qint64 passes = 0;
    int run = 0;
    for (auto _ : state) {
        const InstalmentSolver::Result r = solver.calculate(boxes, kToday);
        if (!r.calculated)
            state.SkipWithError("the calculation failed");
        passes = r.passes;
        run = r.balancePasses;
        benchmark::DoNotOptimize(r);
    }
    // Passes of the search, and of those the ones actually run.
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["run"] = run;
}

void InstalmentOf250(benchmark::State& state)
{
    run(state, FinancingVariant::Juro, loan("100000", "", "250", "1"));
}
BENCHMARK(InstalmentOf250);

void RateOf250(benchmark::State& state)
{
    run(state, FinancingVariant::Juro, loan("5000", "60", "250", ""));
}
BENCHMARK(RateOf250);

void RateOf12(benchmark::State& state)
{
    run(state, FinancingVariant::Juro, loan("1000", "100", "12", ""));
}
BENCHMARK(RateOf12);

void RateOf250OnADueDay(benchmark::State& state)
{
    run(state, FinancingVariant::Juro2, loan("5000", "60", "250", "", "10"));
}
BENCHMARK(RateOf250OnADueDay);

// An answer 202,072 coarse steps from the start: 18 thousand million in 12 at 2%.
void InstalmentOfEighteenThousandMillion(benchmark::State& state)
{
    run(state, FinancingVariant::Juro, loan("18000000000", "", "12", "2"));
}
BENCHMARK(InstalmentOfEighteenThousandMillion);

// A search refused because the cents no longer fit the plain text, 250 periods per pass.
void RefusedWhereTheCentsDoNotFit(benchmark::State& state)
{
    const InstalmentSolver solver(kNumbers, FinancingVariant::Juro);
    const FinancingBoxes boxes = loan("99999999999999", "", "250", "50");
    for (auto _ : state)
        benchmark::DoNotOptimize(solver.calculate(boxes, kToday));
}
BENCHMARK(RefusedWhereTheCentsDoNotFit);

void discount(benchmark::State& state, const char* face, const char* rate, const char* days)
{
    const Capitalization tools(kNumbers, QStringLiteral("dd/mm/yyyy"));
    const Capitalization::Inputs inputs{QString::fromLatin1(face), QString::fromLatin1(rate), kToday,
                                        QString::fromLatin1(days)};
    qint64 passes = 0;
    for (auto _ : state) {
        const std::optional<Capitalization::Outcome> outcome = tools.discount(inputs);
        if (!outcome)
            state.SkipWithError("the discount failed");
        else
            passes = outcome->passes;
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

void ChequeDiscount(benchmark::State& state)
{
    discount(state, "10000", "2.5", "730");
}
BENCHMARK(ChequeDiscount);

// A net value 202,947 coarse steps from the start: 56 million at 2% for 730 days.
void ChequeDiscountOfFiftySixMillion(benchmark::State& state)
{
    discount(state, "56000000", "2", "730");
}
BENCHMARK(ChequeDiscountOfFiftySixMillion);

} // namespace

BENCHMARK_MAIN();
