#include "interest/capitalization.h"

#include "interest/shortdate.h"

#include <array>
#include <cmath>

namespace
{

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
    const std::optional<double> number = m_numbers.number(answer);
    if (!number || !(std::fabs(*number) <= kMaxAmount))
        return std::nullopt;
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
    const double months = std::floor(*days / 30);
    const double rest = *days - months * 30;
    double value = *start;
    // Month by month at full precision: the cents are only rounded off at the end.
    for (int month = 0; month < static_cast<int>(months); ++month) {
        const double interest = *rate / 100 * value;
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
    QString net = m_numbers.plain(*face - *face * *rate / 100);
    int stage = 0;
    for (;;) {
        if (result.passes >= kMaxPasses)
            return std::nullopt;
        const std::optional<QString> capitalised = CapitalizarJuro(net, inputs.rate, inputs.days);
        ++result.passes;
        if (!capitalised)
            return std::nullopt;
        // Measured against the capitalised value as rounded to the cent.
        const double diff = *face - m_numbers.number(*capitalised).value_or(0.0);

        std::optional<int> row;
        if (stage == 0 && diff > 0)
            row = 0;
        else if (stage <= 1 && diff < 0)
            row = 1;
        else if (stage <= 2 && diff > 0)
            row = 2;
        else if (stage <= 3 && diff < 0)
            row = 3;
        else if (stage <= 4 && diff > 0)
            row = 4;
        else if (diff < 0)
            row = 5;
        if (!row)
            break;

        const std::optional<double> current = m_numbers.number(net);
        if (!current)
            return std::nullopt;
        const double next = *current + kNetSteps[static_cast<std::size_t>(*row)];
        const QString nextText = m_numbers.plain(next);
        // A step too small to change the value would repeat for ever.
        if (!std::isfinite(next) || m_numbers.number(nextText) == current)
            return std::nullopt;
        net = nextText;
        stage = *row;
    }
    result.result = m_numbers.money(net);
    result.initial = result.result;
    result.final = m_numbers.money(*face);
    return result;
}
