/*
 * Holds the savings and cheque discount tools: they read each boxed answer, compound a value month
 * by month, and search for a cheque's net value. The read functions turn raw answers into texts or
 * dates, or nullopt when an answer is refused. CapitalizarJuro does the compounding for both
 * tools: savings wraps it directly, and discount calls it again for every candidate net value
 * tried by the StepRun search.
 */
#include "interest/capitalization.h"

#include "interest/shortdate.h"
#include "interest/steprun.h"

#include <array>
#include <cmath>

namespace
{

// Step sizes of the search stages, one per row, alternating in sign and shrinking tenfold down to
// one cent.
constexpr std::array<double, 6> kNetSteps = {1000, -100, 10, -1, 0.1, -0.01};

// The largest value the four-decimal amounts could ever hold.
constexpr double kMaxAmount = 922337203685477.0;

} // namespace

Capitalization::Capitalization(const NumberText& numbers, const QString& formatoData)
    : m_numbers(numbers), m_formatoData(formatoData)
{
}

std::optional<QString> Capitalization::readAmount(const QString& answer) const
{
    // The negated comparison refuses NaN as well as anything beyond kMaxAmount.
    const std::optional<double> number = m_numbers.number(answer);
    if (!number || !(std::fabs(*number) <= kMaxAmount))
        return std::nullopt;
    // Formatting to four decimals and reading back keeps the amount as shown, so a tiny answer
    // such as 0.00004 becomes 0 and is refused.
    const std::optional<double> amount =
        m_numbers.number(m_numbers.format(*number, QStringLiteral("0.0000")));
    if (!amount || *amount <= 0)
        return std::nullopt;
    return m_numbers.plain(*amount);
}

std::optional<QDate> Capitalization::readStart(const QString& answer) const
{
    return ShortDate::parse(answer, m_formatoData);
}

std::optional<QString> Capitalization::readDays(const QString& answer, const QDate& start, Tool tool) const
{
    // Read first as a number of days, else as an end date counted from start; an answer that is
    // neither stays 0 and is refused, as is an end date on or before start.
    double days = 0;
    if (const std::optional<double> number = m_numbers.number(answer))
        days = *number;
    else if (const std::optional<QDate> end = ShortDate::parse(answer, m_formatoData))
        days = static_cast<double>(start.daysTo(*end));
    if (!(days > 0 && days <= dayLimit(tool)))
        return std::nullopt;
    return m_numbers.plain(days);
}

QString Capitalization::startDefault(const QDate& today) const
{
    return ShortDate::formatLong(today, m_formatoData);
}

std::optional<QString> Capitalization::CapitalizarJuro(const QString& valueText, const QString& rateText,
                                                       const QString& daysText) const
{
    const std::optional<double> start = m_numbers.number(valueText);
    const std::optional<double> rate = m_numbers.number(rateText);
    const std::optional<double> days = m_numbers.number(daysText);
    if (!start || !rate || !days)
        return std::nullopt;
    // For example, 1000 at 2% over 45 days gives one whole month (1020) and 15 days left, adding
    // 1020 × 2/30 × 15/100 = 10.20, so 1030.20.
    const double months = std::floor(*days / 30);
    const double rest = *days - months * 30;
    double value = *start;
    // Month by month at full precision: the cents are only rounded off at the end.
    for (int month = 0; month < static_cast<int>(months); ++month) {
        const double interest = *rate / 100 * value;
        // Each month's value goes through throughText before the next month compounds on it, and a
        // non-finite value ends the run with nullopt.
        value = m_numbers.throughText(value + interest);
        if (!std::isfinite(value))
            return std::nullopt;
    }
    if (rest != 0)
        value = value + value * (*rate / 30 * rest / 100);
    if (!std::isfinite(value))
        return std::nullopt;
    return m_numbers.money(value);
}

std::optional<Capitalization::Outcome> Capitalization::savings(const Inputs& inputs) const
{
    const std::optional<QString> result = CapitalizarJuro(inputs.value, inputs.rate, inputs.days);
    if (!result)
        return std::nullopt;
    Outcome outcome;
    outcome.result = *result;
    outcome.initial = m_numbers.money(inputs.value);
    outcome.final = *result;
    return outcome;
}

std::optional<Capitalization::Outcome> Capitalization::discount(const Inputs& inputs) const
{
    const std::optional<double> face = m_numbers.number(inputs.value);
    const std::optional<double> rate = m_numbers.number(inputs.rate);
    if (!face || !rate)
        return std::nullopt;

    Outcome result;
    // First guess: the face value less one month's interest; 1000 at 2% gives 980.
    QString net = m_numbers.plain(*face - *face * *rate / 100);
    const std::optional<double> first = m_numbers.number(net);
    if (!first)
        return std::nullopt;
    // Measured against the capitalised value as rounded to the cent.
    auto difference = [&](double value) -> std::optional<double> {
        const std::optional<QString> capitalised =
            CapitalizarJuro(m_numbers.plain(value), inputs.rate, inputs.days);
        if (!capitalised)
            return std::nullopt;
        // A capitalised text that fails to read counts as 0, making the difference the whole face
        // value.
        return *face - m_numbers.number(*capitalised).value_or(0.0);
    };
    std::optional<double> diff = difference(*first);
    if (!diff)
        return std::nullopt;

    // The staged search of the instalment, its passes counted rather than run (see StepRun):
    // at a positive rate the capitalised value never falls as the net value grows, so each
    // stage goes on over an unbroken run of values.
    const bool countable = *rate > 0 && m_numbers.number(inputs.days).value_or(-1) >= 0;
    StepRun run(m_numbers, difference, [countable](double) { return countable; });
    const int rowCount = static_cast<int>(kNetSteps.size());
    double current = *first;
    qint64 moved = 0;
    int stage = 0;
    // Each pass takes the stage StepRun::nextRow picks for the current difference and runs it
    // until rowGoesOn stops. The end value and difference feed the next pass, and the loop ends
    // when nextRow gives no row.
    while (const std::optional<int> row = StepRun::nextRow(rowCount, stage, *diff)) {
        stage = *row;
        const std::optional<StepRun::End> end =
            run.run(current, *diff, kNetSteps[static_cast<std::size_t>(stage)],
                    [rowCount, stage](double look) { return StepRun::rowGoesOn(rowCount, stage, look); });
        if (!end)
            return std::nullopt;
        current = end->value;
        diff = end->look;
        moved += end->steps;
    }
    // With no step taken, the net keeps the text of the first guess rather than a reformatted
    // value.
    if (moved > 0)
        net = m_numbers.plain(current);
    // Passes count the first evaluation plus every step moved.
    result.passes = 1 + moved;
    result.result = m_numbers.money(net);
    result.initial = result.result;
    result.final = m_numbers.money(*face);
    return result;
}
