#include "interest/interestnumbers.h"

#include "platform/moneyformat.h"

#include <cmath>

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
    return m_numbers.toNumber(m_numbers.toText(value)).value_or(value);
}
