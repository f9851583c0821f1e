/*
 * Maps a format index to a number pattern and formats, tidies and pads entries with it. An unknown
 * index given to choose leaves the format as it was.
 */
#include "core/numberformat.h"

const QString NumberFormat::kCurrencyPattern = QStringLiteral("#,##0.00####");
const QString NumberFormat::kNumericalPattern = QStringLiteral("#,##0.######");

std::optional<QString> NumberFormat::patternFor(int index)
{
    switch (index) {
    case kFloatingCurrency:
    case kFixedCurrency:
        return kCurrencyPattern;
    case kNumerical:
        return kNumericalPattern;
    case 10:
    case 20:
    case 30:
    case 40:
    case 50:
    case 60:
    case 70:
    case 80:
        // Indexes 10 to 80 give index / 10 fixed decimals: 30 gives "#,##0.000".
        return QStringLiteral("#,##0.") + QString(index / 10, u'0');
    default:
        return std::nullopt;
    }
}

NumberFormat::NumberFormat(const NumberText& numbers, const QString& decimalSymbol)
    : m_numbers(numbers), m_decimalSymbol(decimalSymbol)
{
}

void NumberFormat::choose(int index)
{
    if (const std::optional<QString> pattern = patternFor(index)) {
        m_pattern = *pattern;
        m_index = index;
    }
}

int NumberFormat::decimals() const
{
    const qsizetype point = m_pattern.indexOf(u'.');
    // Optional decimals count too: "#,##0.00####" gives 6.
    return point < 0 ? 0 : static_cast<int>(m_pattern.size() - point - 1);
}

QString NumberFormat::formatted(double value) const
{
    return m_numbers.format(value, m_pattern);
}

QString NumberFormat::zero() const
{
    if (m_index == kNumerical)
        return QStringLiteral("0");
    return tidy(formatted(0.0));
}

QString NumberFormat::tidy(const QString& text) const
{
    // A text ending in the decimal symbol is redrawn as a whole number without it; one that reads
    // as no number stays as it is.
    if (!text.endsWith(m_decimalSymbol))
        return text;
    const std::optional<double> value = m_numbers.toNumber(text);
    if (!value)
        return text;
    return m_numbers.format(*value, u"#,##0");
}

QString NumberFormat::entryText(const QString& text) const
{
    // Only in fixed currency is a plain number with no decimal symbol given two zero decimals:
    // "12" becomes "12", the symbol, then "00".
    if (m_index != kFixedCurrency || text.contains(m_decimalSymbol) || !m_numbers.isNumeric(text))
        return text;
    return text + m_decimalSymbol + QStringLiteral("00");
}
