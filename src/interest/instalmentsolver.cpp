#include "interest/instalmentsolver.h"

#include "interest/duedateschedule.h"
#include "interest/interestmessages.h"
#include "interest/steprun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

// The step tables. Each stage steps the other way with a tenth of the step before it.
constexpr std::array<double, 8> kRateSteps = {-10, 1, -0.1, 0.01, -0.001, 0.0001, -0.00001, 0.000001};
constexpr std::array<double, 6> kInstalmentSteps = {1000, -100, 10, -1, 0.1, -0.01};

constexpr double kFirstRate = 15.0;
// DatasVencimento is sized from the count before the count has been checked against a byte.
constexpr double kMaxDueDateSlots = 1000.0;

// The count as an unsigned byte, rounded half to even; nullopt when it does not fit.
std::optional<int> toByte(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0.0 && rounded <= 255.0))
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace

// Everything a balance pass needs that does not change while the sought value moves.
struct InstalmentSolver::Search {
    explicit Search(const InterestNumbers& n) : numbers(n) {}

    const InterestNumbers& numbers;
    bool rateMode = false;
    double value = 0.0;
    int count = 0;
    double days = 0.0;
    double fixedRate = 0.0;             // instalment mode: the rate as typed
    double fixedInstalment = 0.0;       // rate mode: the instalment as given
    std::optional<double> firstPayment; // frmJuro2: period 1 pays this when set
    bool dueDaySchedule = false;
    std::vector<int> periodDays; // due-day schedule: days of periods 2..n (index k - 1)

    // The balance left after the last instalment at the sought value; nullopt when it overflows.
    std::optional<double> balance(double sought) const
    {
        const double rate = rateMode ? sought : fixedRate;
        const double instalment = rateMode ? fixedInstalment : sought;
        double remaining = value;
        for (int k = 1; k <= count; ++k) {
            double periodRate = rate;
            if (k == 1) {
                // A first period of another length earns the monthly rate pro rata, simple interest.
                if (days != 30.0)
                    periodRate = numbers.throughText(rate / 30 * days);
            } else if (dueDaySchedule) {
                periodRate = periodRateFor(rate, periodDays[static_cast<std::size_t>(k - 1)]);
            }
            const double payment = (k == 1 && firstPayment) ? *firstPayment : instalment;
            remaining = (periodRate / 100 + 1) * remaining - payment;
        }
        if (!std::isfinite(remaining))
            return std::nullopt;
        return remaining;
    }

    // Whether every period's factor (1 + its rate) is above zero at this rate. Where it is, and
    // no payment and no period length is negative, the balance at a higher rate changes sign at
    // most once (divided by the product of the factors it is the value less each payment over
    // the factors up to it, which grows with the rate), so the passes of a stage can be
    // counted. In instalment mode the balance falls with the instalment whatever happens.
    bool factorsPositive(double rate) const
    {
        for (int k = 1; k <= count; ++k) {
            double periodRate = rate;
            if (k == 1) {
                if (days != 30.0)
                    periodRate = numbers.throughText(rate / 30 * days);
            } else if (dueDaySchedule) {
                periodRate = periodRateFor(rate, periodDays[static_cast<std::size_t>(k - 1)]);
            } else if (k > 2) {
                break; // every later period has the factor of the second
            }
            if (!(periodRate / 100 + 1 > 0))
                return false;
        }
        return true;
    }

    bool countableRates() const
    {
        if (days < 0 || fixedInstalment < 0 || (firstPayment && *firstPayment < 0))
            return false;
        for (int length : periodDays) {
            if (length < 0)
                return false;
        }
        return true;
    }

    // A period of the due-day schedule earns rate / 30 per day. The same few lengths come back
    // every pass, so each is converted once per rate.
    double periodRateFor(double rate, int length) const
    {
        if (cacheRate != rate || !cacheValid) {
            cache.fill(std::nan(""));
            cacheRate = rate;
            cacheValid = true;
        }
        if (length >= 0 && length < static_cast<int>(cache.size())) {
            double& slot = cache[static_cast<std::size_t>(length)];
            if (std::isnan(slot))
                slot = numbers.throughText(rate / 30 * length);
            return slot;
        }
        return numbers.throughText(rate / 30 * length);
    }

    mutable std::array<double, 128> cache{};
    mutable double cacheRate = 0.0;
    mutable bool cacheValid = false;
};

InstalmentSolver::InstalmentSolver(const NumberText& numbers, FinancingVariant variant)
    : m_numbers(numbers), m_variant(variant)
{
}

std::optional<QString> InstalmentSolver::totalInterest(const QString& valVista, const QString& valFinal) const
{
    const std::optional<double> finalAmount = m_numbers.number(valFinal);
    const std::optional<double> value = m_numbers.number(valVista);
    if (!finalAmount || !value)
        return std::nullopt;
    return m_numbers.money(*finalAmount - *value);
}

InstalmentSolver::Result InstalmentSolver::calculate(const FinancingBoxes& input, const QDate& today) const
{
    using namespace InterestMessages;
    const bool juro2 = m_variant == FinancingVariant::Juro2;
    const InterestNumbers& num = m_numbers;

    Result r;
    r.boxes = input;
    FinancingBoxes& b = r.boxes;

    auto refuse = [&r](int group, Focus focus, Icon icon = Icon::Exclamation) {
        r.message = group;
        r.icon = icon;
        r.focus = focus;
        return r;
    };
    // Every failure after the inputs were accepted ends here: the window shows "Erro" where the
    // rate and the instalment stood, and nothing is calculated.
    auto fail = [&r, &b]() {
        b.txtJuroAp = QStringLiteral("Erro");
        b.txtValPrest = QStringLiteral("Erro");
        r.message = kCalculationError;
        r.icon = Icon::Stop;
        r.focus = Focus::None;
        r.progressMark = Mark::Cleared;
        r.calculated = false;
        return r;
    };
    auto writeFinal = [&](double amount) {
        b.txtValFinal = num.money(amount);
        if (const std::optional<QString> interest = totalInterest(b.txtValVista, b.txtValFinal))
            b.txtJuroTot = *interest;
    };

    // Validation and preparation.
    if (NumberText::leadingValue(b.txtValVista) == 0)
        return refuse(kNoValue, Focus::txtValVista);
    const std::optional<double> countNumber = num.number(b.txtParcelas);
    if (!countNumber || *countNumber == 0)
        return refuse(kBadCount, Focus::txtParcelas);
    if (juro2) {
        const double listEnd = std::nearbyint(*countNumber + 1);
        if (!(listEnd >= 0 && listEnd <= kMaxDueDateSlots))
            return fail();
        r.datasVencimento = QList<QDate>(static_cast<qsizetype>(listEnd) + 1);
    }
    b.txtValVista = num.money(b.txtValVista);
    b.txtValPrest = num.money(b.txtValPrest);
    if (b.txtJuroAp.contains(num.decimalSymbol())) {
        const std::optional<double> rate = num.number(b.txtJuroAp);
        if (!rate)
            return fail();
        b.txtJuroAp = num.format(*rate, QStringLiteral("#0.0#####"));
    }
    const std::optional<double> days = num.number(b.txtDias);
    if (!days)
        return refuse(kNoDays, Focus::txtDias);
    b.txtDias = num.format(*days, QStringLiteral("00"));
    if (num.moneyValue(b.txtValPrest) == 0 && num.moneyValue(b.txtJuroAp) == 0)
        return refuse(kNoInstalmentNorRate, Focus::txtValPrest);

    // A due day outside 1 to 28 would name a day that some month lacks (day 0 names none).
    int dueDay = 0;
    if (juro2 && !b.txtDiaVct.isEmpty()) {
        const std::optional<double> day = num.number(b.txtDiaVct);
        if (!day || *day != std::floor(*day) || *day < 1 || *day > 28)
            return refuse(kBadDueDay, Focus::txtDiaVct, Icon::Stop);
        dueDay = static_cast<int>(*day);
    }

    r.progressMark = Mark::LeftSet;
    const bool rateMode = num.moneyValue(b.txtValPrest) > 0;
    const bool singleInstalment = b.txtParcelas == QStringLiteral("1");
    const double value = num.number(b.txtValVista).value_or(0.0);

    // The first instalment of frmJuro2 is the fixed one unless the user gave another.
    auto firstInstalmentDefault = [&]() {
        if (num.moneyValue(b.txt1Parcela) == 0)
            b.txt1Parcela = b.txtValPrest;
    };
    auto finalAmount = [&]() {
        const double instalment = num.number(b.txtValPrest).value_or(0.0);
        if (juro2)
            return (*countNumber - 1) * instalment + num.number(b.txt1Parcela).value_or(0.0);
        return *countNumber * instalment;
    };

    Search search(num);
    search.rateMode = rateMode;
    search.value = value;
    search.days = *days;

    QString* sought = nullptr;
    if (rateMode) {
        const double instalment = num.number(b.txtValPrest).value_or(0.0);
        if (instalment >= value && !singleInstalment)
            return refuse(kInstalmentTooHigh, Focus::txtValPrest);
        if (juro2)
            firstInstalmentDefault();
        writeFinal(finalAmount());
        b.txtJuroAp = num.plain(kFirstRate);
        search.fixedInstalment = instalment;
        if (juro2)
            search.firstPayment = num.number(b.txt1Parcela);
        sought = &b.txtJuroAp;
    } else {
        const std::optional<double> rate = num.number(b.txtJuroAp);
        if (!rate)
            return refuse(kNoRate, Focus::txtJuroAp);
        b.txtValPrest = num.money(value / *countNumber);
        search.fixedRate = *rate;
        if (juro2 && num.moneyValue(b.txt1Parcela) > 0)
            search.firstPayment = num.number(b.txt1Parcela);
        sought = &b.txtValPrest;
    }

    // The count must fit a byte, and frmJuro2's schedule must stay inside the calendar; both are
    // found at the first balance pass, after the writes above.
    const std::optional<int> count = toByte(*countNumber);
    if (!count)
        return fail();
    search.count = *count;
    if (juro2) {
        const QList<QDate> dates =
            DueDateSchedule::dueDates(today, static_cast<qint64>(std::llround(*days)), dueDay, *count);
        QList<QDate>& datas = *r.datasVencimento;
        for (int k = 1; k <= *count; ++k) {
            const QDate& due = dates[k - 1];
            if (!due.isValid() || k >= datas.size())
                return fail();
            datas[k] = due;
        }
        if (dueDay > 0) {
            search.dueDaySchedule = true;
            search.periodDays.assign(static_cast<std::size_t>(*count), 0);
            for (int k = 2; k <= *count; ++k)
                search.periodDays[static_cast<std::size_t>(k - 1)] =
                    static_cast<int>(dates[k - 2].daysTo(dates[k - 1]));
        }
    }

    // The staged step search. Each stage's passes are counted rather than run one by one (see
    // StepRun), with the same values and the same end as running them.
    const double* steps = rateMode ? kRateSteps.data() : kInstalmentSteps.data();
    const int rowCount = static_cast<int>(rateMode ? kRateSteps.size() : kInstalmentSteps.size());
    const std::optional<double> first = num.number(*sought);
    if (!first)
        return fail();
    double current = *first;
    std::optional<double> balance = search.balance(current);
    r.passes = 1;
    r.balancePasses = 1;
    if (!balance)
        return fail();
    double remaining = *balance;

    if (!rateMode && singleInstalment) {
        // One instalment is the value with the first period's interest.
        *sought = num.plain(current + remaining);
    } else {
        const bool countable = rateMode ? search.countableRates() : search.factorsPositive(search.fixedRate);
        StepRun run(
            num, [&search](double value) { return search.balance(value); },
            [&search, rateMode, countable](double value) {
                return countable && (!rateMode || search.factorsPositive(value));
            });
        qint64 moved = 0;
        int stage = 0;
        while (const std::optional<int> row = StepRun::nextRow(rowCount, stage, remaining)) {
            stage = *row;
            const std::optional<StepRun::End> end =
                run.run(current, remaining, steps[stage],
                        [rowCount, stage](double look) { return StepRun::rowGoesOn(rowCount, stage, look); });
            if (!end) {
                r.balancePasses += run.looks();
                return fail();
            }
            current = end->value;
            remaining = end->look;
            moved += end->steps;
        }
        if (moved > 0)
            *sought = num.plain(current);
        r.passes = 1 + moved;
        r.balancePasses += run.looks();
    }
    r.remainingBalance = remaining;

    // A search can also end on a rate no loan can have: at -100% a month takes the whole
    // balance, below it more than the whole. A short first period may still look repaid at such
    // a monthly rate (its share of -2999.7% is -99.99%), but the rate is no answer, and neither
    // is one whose share for some period reaches -100%.
    if (rateMode && (!(current > -100.0) || !search.factorsPositive(current)))
        return fail();

    if (!rateMode) {
        b.txtValPrest = num.money(b.txtValPrest);
        if (juro2)
            firstInstalmentDefault();
        writeFinal(finalAmount());
    }

    // A result whose last step moves the balance by more than 1% of the value is no answer.
    if (remaining > value * 0.01 && !singleInstalment)
        return fail();

    r.focus = Focus::cmdCalcular;
    r.calculated = true;
    r.progressMark = Mark::Cleared;
    return r;
}
