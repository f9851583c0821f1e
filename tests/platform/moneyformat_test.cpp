/*
 * Checks FormatarValor, which writes an amount with two decimals and thousands groups in the
 * symbols of a NumberText (decimal symbol first, group symbol second). It accepts either a double
 * or a text, and reads the text with those same symbols. Anything that does not read as a finite
 * number, text or double, comes out as zero with the locale's decimal symbol.
 */
#include "platform/moneyformat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

TEST(FormatarValor, FormatsNumbersAndNumericTextAsMoney)
{
    struct Case {
        const char* name;
        NumberText numberText;
        QString text; // used when not null
        double value; // used otherwise
        const char* expected;
    };
    // The comma form writes 1.234,50 and the point form writes 1,234.50.
    const NumberText comma(u',', u'.');
    const NumberText point(u'.', u',');
    // 1.005 still gives 1,01, the largest cheque amount keeps all its groups, and -0.001 rounds to
    // zero without a minus sign.
    const std::vector<Case> cases = {
        {"number, comma locale", comma, QString(), 1234.5, "1.234,50"},
        {"number, point locale", point, QString(), 1234.5, "1,234.50"},
        {"text, comma locale", comma, QStringLiteral("1234,5"), 0, "1.234,50"},
        {"text, point locale", point, QStringLiteral("1234.5"), 0, "1,234.50"},
        {"grouped text reads back", comma, QStringLiteral("1.234,50"), 0, "1.234,50"},
        {"display text with dangling symbol", comma, QStringLiteral("12,"), 0, "12,00"},
        {"negative half", comma, QString(), -0.5, "-0,50"},
        {"negative half, point locale", point, QString(), -0.5, "-0.50"},
        {"negative text", point, QStringLiteral("-0.5"), 0, "-0.50"},
        {"rounds half away from zero", comma, QString(), 1.005, "1,01"},
        {"largest cheque amount", comma, QString(), 999999999999.99, "999.999.999.999,99"},
        {"tiny negative is zero", comma, QString(), -0.001, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null QString selects the double overload; this is why the text column holds QString()
        // rather than an empty literal.
        const QString actual =
            c.text.isNull() ? FormatarValor(c.numberText, c.value) : FormatarValor(c.numberText, c.text);
        EXPECT_EQ(actual.toStdString(), c.expected);
    }
}

TEST(FormatarValor, WhatIsNotANumberShowsZeroInTheLocalesDecimals)
{
    const NumberText comma(u',', u'.');
    const NumberText point(u'.', u',');
    // Zero formatted with "0.00": never grouped, always the locale's decimal symbol.
    for (const QString& text : {QStringLiteral("abc"), QString(), QStringLiteral(" "), QStringLiteral("-"),
                                QStringLiteral("12:30:00"), QStringLiteral("1e999")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(FormatarValor(comma, text).toStdString(), "0,00");
        EXPECT_EQ(FormatarValor(point, text).toStdString(), "0.00");
    }
    // "1.234,50" is not a number where "." is the decimal symbol.
    EXPECT_EQ(FormatarValor(point, QStringLiteral("1.234,50")).toStdString(), "0.00");
    // Non-finite doubles passed directly also give zero.
    EXPECT_EQ(FormatarValor(comma, std::numeric_limits<double>::infinity()).toStdString(), "0,00");
    EXPECT_EQ(FormatarValor(point, std::numeric_limits<double>::quiet_NaN()).toStdString(), "0.00");
}
