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
    int passes = 0;
    for (auto _ : state) {
        const InstalmentSolver::Result r = solver.calculate(boxes, kToday);
        if (!r.calculated)
            state.SkipWithError("the calculation failed");
        passes = r.passes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["passes"] = passes;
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

// The worst a user can reach: a search refused at the pass bound, 250 periods per pass.
void RefusedAtThePassBound(benchmark::State& state)
{
    const InstalmentSolver solver(kNumbers, FinancingVariant::Juro);
    const FinancingBoxes boxes = loan("99999999999999", "", "250", "50");
    for (auto _ : state)
        benchmark::DoNotOptimize(solver.calculate(boxes, kToday));
}
BENCHMARK(RefusedAtThePassBound)->Unit(benchmark::kMillisecond);

void ChequeDiscount(benchmark::State& state)
{
    const Capitalization tools(kNumbers, QStringLiteral("dd/mm/yyyy"));
    const Capitalization::Inputs inputs{QStringLiteral("10000"), QStringLiteral("2.5"), kToday,
                                        QStringLiteral("730")};
    for (auto _ : state)
        benchmark::DoNotOptimize(tools.discount(inputs));
}
BENCHMARK(ChequeDiscount);

} // namespace

BENCHMARK_MAIN();
