#include "interest/interestnumbers.h"

#include "platform/moneyformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

QString InterestNumbers::money(double value) const
{
    return FormatarValor(m_numbers, value);
}

QString InterestNumbers::money(const QString& text) const
{
    return FormatarValor(m_numbers, text);
}

double InterestNumbers::moneyValue(const QString& text) const
{
    return m_numbers.toNumber(money(text)).value_or(0.0);
}

double InterestNumbers::throughText(double value) const
{
    if (!std::isfinite(value))
        return value;
    // The digits the plain text holds (15 significant, rounded as printf rounds them), read back
    // without building the text: the loans and the savings take this path for every period.
    // printf and strtod agree on the radix character, whatever the C locale makes it.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const double back = std::strtod(buf, nullptr);
    return back == 0.0 ? 0.0 : back; // the plain text of -0 is "0"
}
