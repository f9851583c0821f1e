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

// One press of Calculate, stage by stage. A stage that ends the calculation says so by
// returning false, with the result already telling why.
class InstalmentSolver::Calculation
{
public:
    Calculation(const InstalmentSolver& solver, const FinancingBoxes& input)
        : m_solver(solver), m_num(solver.m_numbers), m_juro2(solver.m_variant == FinancingVariant::Juro2),
          m_search(m_num), b(m_result.boxes)
    {
        m_result.boxes = input;
    }

    Result run(const QDate& today)
    {
        if (validate() && prepareSearch() && schedule(today) && search() && finish())
            succeed();
        return m_result;
    }

private:
    bool refuse(int group, Focus focus, Icon icon = Icon::Exclamation)
    {
        m_result.message = group;
        m_result.icon = icon;
        m_result.focus = focus;
        return false;
    }

    // Every failure after the inputs were accepted ends here: the window shows "Erro" where the
    // rate and the instalment stood, and nothing is calculated.
    bool fail()
    {
        b.txtJuroAp = QStringLiteral("Erro");
        b.txtValPrest = QStringLiteral("Erro");
        m_result.message = InterestMessages::kCalculationError;
        m_result.icon = Icon::Stop;
        m_result.focus = Focus::None;
        m_result.progressMark = Mark::Cleared;
        m_result.calculated = false;
        return false;
    }

    void writeFinal(double amount)
    {
        b.txtValFinal = m_num.money(amount);
        if (const std::optional<QString> interest = m_solver.totalInterest(b.txtValVista, b.txtValFinal))
            b.txtJuroTot = *interest;
    }

    // The first instalment of frmJuro2 is the fixed one unless the user gave another.
    void firstInstalmentDefault()
    {
        if (m_num.moneyValue(b.txt1Parcela) == 0)
            b.txt1Parcela = b.txtValPrest;
    }

    double finalAmount() const
    {
        const double instalment = m_num.number(b.txtValPrest).value_or(0.0);
        if (m_juro2)
            return (m_countNumber - 1) * instalment + m_num.number(b.txt1Parcela).value_or(0.0);
        return m_countNumber * instalment;
    }

    // Validation and preparation of the boxes.
    bool validate()
    {
        using namespace InterestMessages;
        if (NumberText::leadingValue(b.txtValVista) == 0)
            return refuse(kNoValue, Focus::txtValVista);
        const std::optional<double> countNumber = m_num.number(b.txtParcelas);
        if (!countNumber || *countNumber == 0)
            return refuse(kBadCount, Focus::txtParcelas);
        m_countNumber = *countNumber;
        if (m_juro2) {
            const double listEnd = std::nearbyint(m_countNumber + 1);
            if (!(listEnd >= 0 && listEnd <= kMaxDueDateSlots))
                return fail();
            m_result.datasVencimento = QList<QDate>(static_cast<qsizetype>(listEnd) + 1);
        }
        b.txtValVista = m_num.money(b.txtValVista);
        b.txtValPrest = m_num.money(b.txtValPrest);
        if (b.txtJuroAp.contains(m_num.decimalSymbol())) {
            const std::optional<double> rate = m_num.number(b.txtJuroAp);
            if (!rate)
                return fail();
            b.txtJuroAp = m_num.format(*rate, QStringLiteral("#0.0#####"));
        }
        const std::optional<double> days = m_num.number(b.txtDias);
        if (!days)
            return refuse(kNoDays, Focus::txtDias);
        m_days = *days;
        b.txtDias = m_num.format(m_days, QStringLiteral("00"));
        if (m_num.moneyValue(b.txtValPrest) == 0 && m_num.moneyValue(b.txtJuroAp) == 0)
            return refuse(kNoInstalmentNorRate, Focus::txtValPrest);

        // A due day outside 1 to 28 would name a day that some month lacks (day 0 names none).
        if (m_juro2 && !b.txtDiaVct.isEmpty()) {
            const std::optional<double> day = m_num.number(b.txtDiaVct);
            if (!day || *day != std::floor(*day) || *day < 1 || *day > 28)
                return refuse(kBadDueDay, Focus::txtDiaVct, Icon::Stop);
            m_dueDay = static_cast<int>(*day);
        }
        return true;
    }

    // What is sought, from what was given, and where the search starts.
    bool prepareSearch()
    {
        m_result.progressMark = Mark::LeftSet;
        m_rateMode = m_num.moneyValue(b.txtValPrest) > 0;
        m_singleInstalment = b.txtParcelas == QStringLiteral("1");
        m_value = m_num.number(b.txtValVista).value_or(0.0);

        m_search.rateMode = m_rateMode;
        m_search.value = m_value;
        m_search.days = m_days;

        if (m_rateMode) {
            const double instalment = m_num.number(b.txtValPrest).value_or(0.0);
            if (instalment >= m_value && !m_singleInstalment)
                return refuse(InterestMessages::kInstalmentTooHigh, Focus::txtValPrest);
            if (m_juro2)
                firstInstalmentDefault();
            writeFinal(finalAmount());
            b.txtJuroAp = m_num.plain(kFirstRate);
            m_search.fixedInstalment = instalment;
            if (m_juro2)
                m_search.firstPayment = m_num.number(b.txt1Parcela);
            m_sought = &b.txtJuroAp;
        } else {
            const std::optional<double> rate = m_num.number(b.txtJuroAp);
            if (!rate)
                return refuse(InterestMessages::kNoRate, Focus::txtJuroAp);
            b.txtValPrest = m_num.money(m_value / m_countNumber);
            m_search.fixedRate = *rate;
            if (m_juro2 && m_num.moneyValue(b.txt1Parcela) > 0)
                m_search.firstPayment = m_num.number(b.txt1Parcela);
            m_sought = &b.txtValPrest;
        }
        return true;
    }

    // The count must fit a byte, and frmJuro2's schedule must stay inside the calendar; both are
    // found at the first balance pass, after the writes above.
    bool schedule(const QDate& today)
    {
        const std::optional<int> count = toByte(m_countNumber);
        if (!count)
            return fail();
        m_search.count = *count;
        if (!m_juro2)
            return true;
        const QList<QDate> dates =
            DueDateSchedule::dueDates(today, static_cast<qint64>(std::llround(m_days)), m_dueDay, *count);
        QList<QDate>& datas = *m_result.datasVencimento;
        for (int k = 1; k <= *count; ++k) {
            const QDate& due = dates[k - 1];
            if (!due.isValid() || k >= datas.size())
                return fail();
            datas[k] = due;
        }
        if (m_dueDay > 0) {
            m_search.dueDaySchedule = true;
            m_search.periodDays.assign(static_cast<std::size_t>(*count), 0);
            for (int k = 2; k <= *count; ++k)
                m_search.periodDays[static_cast<std::size_t>(k - 1)] =
                    static_cast<int>(dates[k - 2].daysTo(dates[k - 1]));
        }
        return true;
    }

    // The staged step search. Each stage's passes are counted rather than run one by one (see
    // StepRun), with the same values and the same end as running them.
    bool search()
    {
        const std::optional<double> first = m_num.number(*m_sought);
        if (!first)
            return fail();
        m_current = *first;
        const std::optional<double> balance = m_search.balance(m_current);
        m_result.passes = 1;
        m_result.balancePasses = 1;
        if (!balance)
            return fail();
        m_remaining = *balance;

        if (!m_rateMode && m_singleInstalment) {
            // One instalment is the value with the first period's interest.
            *m_sought = m_num.plain(m_current + m_remaining);
        } else if (!runStages()) {
            return false;
        }
        m_result.remainingBalance = m_remaining;
        return true;
    }

    bool runStages()
    {
        const double* steps = m_rateMode ? kRateSteps.data() : kInstalmentSteps.data();
        const int rowCount = static_cast<int>(m_rateMode ? kRateSteps.size() : kInstalmentSteps.size());
        const Search& search = m_search;
        const bool rateMode = m_rateMode;
        const bool countable = rateMode ? search.countableRates() : search.factorsPositive(search.fixedRate);
        StepRun run(
            m_num, [&search](double value) { return search.balance(value); },
            [&search, rateMode, countable](double value) {
                return countable && (!rateMode || search.factorsPositive(value));
            });
        qint64 moved = 0;
        int stage = 0;
        while (const std::optional<int> row = StepRun::nextRow(rowCount, stage, m_remaining)) {
            stage = *row;
            const std::optional<StepRun::End> end =
                run.run(m_current, m_remaining, steps[stage],
                        [rowCount, stage](double look) { return StepRun::rowGoesOn(rowCount, stage, look); });
            if (!end) {
                m_result.balancePasses += run.looks();
                return fail();
            }
            m_current = end->value;
            m_remaining = end->look;
            moved += end->steps;
        }
        if (moved > 0)
            *m_sought = m_num.plain(m_current);
        m_result.passes = 1 + moved;
        m_result.balancePasses += run.looks();
        return true;
    }

    bool finish()
    {
        // A search can also end on a rate no loan can have: at -100% a month takes the whole
        // balance, below it more than the whole. A short first period may still look repaid at such
        // a monthly rate (its share of -2999.7% is -99.99%), but the rate is no answer, and neither
        // is one whose share for some period reaches -100%.
        if (m_rateMode && (!(m_current > -100.0) || !m_search.factorsPositive(m_current)))
            return fail();

        if (!m_rateMode) {
            b.txtValPrest = m_num.money(b.txtValPrest);
            if (m_juro2)
                firstInstalmentDefault();
            writeFinal(finalAmount());
        }

        // A result whose last step moves the balance by more than 1% of the value is no answer.
        if (m_remaining > m_value * 0.01 && !m_singleInstalment)
            return fail();
        return true;
    }

    void succeed()
    {
        m_result.focus = Focus::cmdCalcular;
        m_result.calculated = true;
        m_result.progressMark = Mark::Cleared;
    }

    const InstalmentSolver& m_solver;
    const InterestNumbers& m_num;
    const bool m_juro2;
    Search m_search;
    Result m_result;
    FinancingBoxes& b; // the boxes as the calculation leaves them

    double m_countNumber = 0.0;
    double m_days = 0.0;
    int m_dueDay = 0;
    bool m_rateMode = false;
    bool m_singleInstalment = false;
    double m_value = 0.0;
    QString* m_sought = nullptr;
    double m_current = 0.0;
    double m_remaining = 0.0;
};

InstalmentSolver::Result InstalmentSolver::calculate(const FinancingBoxes& input, const QDate& today) const
{
    return Calculation(*this, input).run(today);
}
