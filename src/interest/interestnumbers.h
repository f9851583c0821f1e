#pragma once

#include "platform/numbertext.h"

#include <QString>

#include <optional>

// The four readings of a number text that the financing window and its tools work with. They
// carry every value between steps as text, exactly as the boxes hold it, and the rounding of
// each step comes from these conversions, so every calculation of this folder goes through here.
class InterestNumbers
{
public:
    explicit InterestNumbers(const NumberText& numbers) : m_numbers(numbers) {}

    const NumberText& numberText() const { return m_numbers; }
    QChar decimalSymbol() const { return m_numbers.decimalSymbol(); }

    // The number of a text by the locale's rules; nullopt when the text is not a number.
    std::optional<double> number(const QString& text) const { return m_numbers.toNumber(text); }

    // The plain text of a number: 15 significant digits, no grouping, no trailing zeros.
    QString plain(double value) const { return m_numbers.toText(value); }

    // The money text (FormatarValor): "#,##0.00" for a number, zero in "0.00" for anything
    // else, so it never fails.
    QString money(double value) const;
    QString money(const QString& text) const;

    // The money value of a text: the number of its money text, so two decimals and 0 for an
    // empty or non-numeric text.
    double moneyValue(const QString& text) const;

    // value under a picture such as "00" or "#0.0#####".
    QString format(double value, const QString& picture) const { return m_numbers.format(value, picture); }

    // Round-trips a value through its plain text, as a value written into a box and read back.
    double throughText(double value) const;

private:
    NumberText m_numbers;
};
