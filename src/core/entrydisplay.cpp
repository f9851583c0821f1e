/*
 * Turns the typed entry into the display text. An entry that reads as no number shows nothing new.
 * Otherwise it is formatted, or split into units and cents in fixed currency, and may be replaced
 * by the time display. Decimals typed past the format are kept before the format's tidy pass.
 */
#include "core/entrydisplay.h"

#include <cmath>

EntryDisplay::EntryDisplay(const NumberFormat& format, const NumberText& numbers,
                           const QString& decimalSymbol)
    : m_format(format), m_numbers(numbers), m_decimalSymbol(decimalSymbol)
{
}

int EntryDisplay::maxLength(const QString& entry) const
{
    const qsizetype sepAt = entry.indexOf(m_decimalSymbol);
    // With the decimal symbol at index 3 and a format of 2 decimals, the entry takes 3 + 1 + 2 = 6
    // characters.
    return sepAt < 0 ? 12 : static_cast<int>(sepAt) + 1 + m_format.decimals();
}

std::optional<QString> EntryDisplay::shown(const QString& entry,
                                           const std::optional<QString>& timeShown) const
{
    const std::optional<double> value = m_numbers.toNumber(entry);
    if (!value)
        return std::nullopt;
    const QString& sep = m_decimalSymbol;
    const qsizetype sepAt = entry.indexOf(sep);
    QString shown;
    if (sepAt >= 0 || m_format.index() != NumberFormat::kFixedCurrency) {
        shown = m_format.formatted(*value);
    } else {
        // Fixed-point currency: the last two digits typed are the cents.
        const QString digits = m_numbers.format(std::fabs(*value), u"#000");
        // The cents are the last two digits and the units the rest: 1234 gives units "12" and
        // cents "34", and "#000" pads 5 to "005", so the result is 0 units and "05" cents.
        const std::optional<double> units = m_numbers.toNumber(digits.left(digits.size() - 2));
        shown = (entry.startsWith(u'-') ? QStringLiteral("-") : QString()) +
                m_numbers.format(units.value_or(0.0), u"#,##0") + sep + digits.right(2);
    }

    if (timeShown)
        shown = *timeShown;

    // Decimals typed beyond the ones the format shows are shown as typed.
    if (m_format.hasOptionalDecimals() && sepAt >= 0) {
        // Taken from the decimal symbol on, so the comparison below includes the symbol itself.
        const QString typedDecimals = entry.mid(sepAt);
        const qsizetype shownSep = shown.indexOf(sep);
        const int minimum = m_format.index() == NumberFormat::kNumerical ? 1 : 3;
        if (shownSep >= 0 && typedDecimals.size() > minimum && shown.mid(shownSep) != typedDecimals)
            shown = shown.left(shownSep) + typedDecimals;
    }
    return m_format.tidy(shown);
}
