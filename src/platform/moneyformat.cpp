/*
 * Formats an amount as money through NumberText's pattern "#,##0.00"; text that does not read as a
 * number and a value that is not finite both fall back to zero under "0.00".
 */
#include "platform/moneyformat.h"

#include <cmath>

namespace
{

QString zeroAmount(const NumberText& numberText)
{
    return numberText.format(0.0, u"0.00");
}

} // namespace

QString FormatarValor(const NumberText& numberText, const QString& value)
{
    const std::optional<double> number = numberText.toNumber(value);
    if (!number)
        return zeroAmount(numberText);
    return numberText.format(*number, u"#,##0.00");
}

QString FormatarValor(const NumberText& numberText, double value)
{
    if (!std::isfinite(value))
        return zeroAmount(numberText);
    return numberText.format(value, u"#,##0.00");
}
