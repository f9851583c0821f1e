/*
 * Tests NumberText, which reads and writes numbers with a given decimal symbol and group symbol.
 * toNumber returns the value or nothing, and isNumeric must agree with it on every text.
 * fromLocale takes both symbols from a QLocale, toText writes up to fifteen significant digits
 * without groups, and the static leadingValue reads the number at the start of a text with a point
 * as its decimal. The last test covers safeDivide and finiteOrNothing, which give nothing instead
 * of an infinite or undefined result.
 */
#include "platform/numbertext.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

// One text to read and the value expected from it; nothing means toNumber must fail and isNumeric
// must be false.
struct ReadCase {
    const char16_t* text;
    std::optional<double> expected; // nullopt: not a number
};

std::string show(QStringView text)
{
    return text.toString().toStdString();
}

// Values are compared as printed text, so a failure names both values, and a negative zero,
// printed as -0, cannot pass as 0.
std::string show(const std::optional<double>& value)
{
    return value ? testing::PrintToString(*value) : std::string("not a number");
}

// Both calls are checked on each text, so toNumber and isNumeric cannot drift apart.
void checkReads(const NumberText& nt, const std::vector<ReadCase>& cases)
{
    for (const ReadCase& c : cases) {
        const QStringView text(c.text);
        SCOPED_TRACE(testing::Message() << "text \"" << show(text) << "\"");
        const std::optional<double> actual = nt.toNumber(text);
        EXPECT_EQ(show(actual), show(c.expected));
        EXPECT_EQ(nt.isNumeric(text), c.expected.has_value());
    }
}

// This is just below the largest double, about 1.797e308, so it still reads as a number.
const double kHuge = 1.5e308;

} // namespace

TEST(NumberTextRead, ReadsDecimalCommaLocale)
{
    // Blanks and tabs around the number are trimmed, a sign and an E exponent in either case are
    // allowed, and the decimal symbol may open or close the digits.
    checkReads(NumberText(u',', u'.'), {
                                           {u"0,5", 0.5},
                                           {u"1.234,50", 1234.5},
                                           {u"999.999.999.999,99", 999999999999.99},
                                           {u"  12  ", 12},
                                           {u"\t-3\t", -3},
                                           {u"+3", 3},
                                           {u"-0", 0}, // and not a negative zero
                                           {u"00012", 12},
                                           {u"12,", 12}, // the dangling decimal symbol of a display
                                           {u",5", 0.5},
                                           {u"-,5", -0.5},
                                           {u"1E3", 1000},
                                           {u"1,5e-3", 0.0015},
                                           {u"2,5E+2", 250},
                                           {u"1e-400", 0}, // too small for a double: zero
                                       });
}

TEST(NumberTextRead, ReadsDecimalPointLocale)
{
    // With ',' as the group symbol, 0,5 reads as 05, and a second decimal point makes the text not
    // a number.
    checkReads(NumberText(u'.', u','), {
                                           {u"0.5", 0.5},
                                           {u"1,234.50", 1234.5},
                                           {u"12.", 12},
                                           {u".25", 0.25},
                                           {u"-1,234,567.891", -1234567.891},
                                           {u"1,2,3", 123},
                                           {u"1.2.3", std::nullopt},
                                           {u"0,5", 5}, // the group symbol, not a decimal
                                       });
}

TEST(NumberTextRead, AcceptsGroupSymbolsOnlyBetweenIntegerDigits)
{
    // Lenient about where groups fall (pasted "12.34.567" still reads), strict about what
    // cannot be a group: a leading one, two in a row, one before the decimals or in them.
    checkReads(NumberText(u',', u'.'), {
                                           {u"1.2.3", 123},
                                           {u"12.34.567", 1234567},
                                           {u"1.234.567,5", 1234567.5},
                                           {u".5", std::nullopt},
                                           {u"-.5", std::nullopt},
                                           {u"1..2", std::nullopt},
                                           {u"1.", std::nullopt},
                                           {u"1.,5", std::nullopt},
                                           {u"1,2.3", std::nullopt},
                                           {u"1,5E1.0", std::nullopt},
                                       });
}

TEST(NumberTextRead, RejectsTextsThatAreNotNumbers)
{
    // Here ',' is the decimal symbol, so 1,2,3 has two decimals and fails, unlike in the point
    // locale above. 1e400 is past the double range and fails, while 1e-400 above reads as zero.
    const std::vector<ReadCase> notNumbers = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u",", std::nullopt},
        {u"abc", std::nullopt},
        {u"12a", std::nullopt},
        {u"a12", std::nullopt},
        {u"12:30:00", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"1 2", std::nullopt},
        {u"--1", std::nullopt},
        {u"- 1", std::nullopt},
        {u"1-", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        {u"(5)", std::nullopt},
        {u"1e400", std::nullopt},
        {u"-1e400", std::nullopt},
        {u"\u0661\u0662", std::nullopt},
    };
    checkReads(NumberText(u',', u'.'), notNumbers);
}

TEST(NumberTextRead, OverflowingValuesAreNotNumbers)
{
    const NumberText nt(u'.', u',');
    // A 400-digit integer: larger than any double.
    const QString big = QString(400, u'9');
    // Four hundred nines overflow a double, so isNumeric is false.
    EXPECT_FALSE(nt.isNumeric(big));
    // 1.8e308 is past the largest double, while 1.5e308 is not.
    EXPECT_FALSE(nt.toNumber(u"1.8e308").has_value());
    EXPECT_EQ(nt.toNumber(u"1.5e308"), kHuge);
    // A long but modest text (more than fits the fast path) still reads.
    const QString longText = QString(150, u'0') + QStringLiteral("12.5");
    EXPECT_EQ(nt.toNumber(longText), 12.5);
    // Many zero decimals before the digits: a tiny number, not an overflow.
    EXPECT_EQ(nt.toNumber(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0.0);
}

TEST(NumberTextRead, SpaceGroupLocalesReadPlainAndNonBreakingSpaces)
{
    // Users type a plain space; the locale itself writes a narrow or plain non-breaking one.
    checkReads(NumberText(u',', QChar(0x202F)), {
                                                    {u"1 234,5", 1234.5},
                                                    {u"1\u202F234,5", 1234.5},
                                                    {u"1\u00A0234,5", 1234.5},
                                                    {u"1 234 567", 1234567},
                                                    {u" 1 234 ", 1234},
                                                    {u"1  234", std::nullopt},
                                                    {u"1 234.5", std::nullopt},
                                                    {u"1,2 3", std::nullopt},
                                                });
    // A locale grouping with U+00A0 accepts U+202F and a plain space as well.
    checkReads(NumberText(u',', QChar(0x00A0)), {{u"1 234,5", 1234.5}, {u"1\u202F234,5", 1234.5}});
}

TEST(NumberTextRead, ApostropheGroupLocalesReadBothApostrophes)
{
    // Both the typed apostrophe and U+2019 are read as the group symbol; a blank or a comma is
    // not.
    checkReads(NumberText(u'.', QChar(0x2019)), {
                                                    {u"1'234.50", 1234.5},
                                                    {u"1\u2019234.50", 1234.5},
                                                    {u"1 234.50", std::nullopt},
                                                    {u"1,234.50", std::nullopt},
                                                });
}

TEST(NumberTextFromLocale, TakesTheLocalesSymbols)
{
    struct Case {
        const char* locale;
        QChar decimal;
        QChar group;
    };
    // These expectations follow the locale data Qt provides for each name.
    const std::vector<Case> cases = {
        {"pt_BR", u',', u'.'},
        {"en_US", u'.', u','},
        {"de_CH", u'.', QChar(0x2019)},
        {"fr_FR", u',', QChar(0x202F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const NumberText nt = NumberText::fromLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(nt.decimalSymbol(), c.decimal);
        EXPECT_EQ(nt.groupSymbol(), c.group) << "U+" << std::hex << int(nt.groupSymbol().unicode());
    }
}

TEST(NumberTextFromLocale, LocaleTextTypedByHandReads)
{
    // What a user of the locale types, with the keys a keyboard has.
    struct Case {
        const char* locale;
        const char16_t* text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"pt_BR", u"1.234,50", 1234.5}, {"en_US", u"1,234.50", 1234.5}, {"de_CH", u"1'234.50", 1234.5},
        {"fr_FR", u"1 234,50", 1234.5}, {"fr_FR", u"0,5", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " \"" << show(QStringView(c.text)) << "\"");
        const NumberText nt = NumberText::fromLocale(QLocale(QString::fromLatin1(c.locale)));
        // Both the hand-typed text and QLocale::toString with two decimals must read back to the
        // same value.
        EXPECT_EQ(show(nt.toNumber(c.text)), show(c.expected));
        // And what the locale's own formatting writes reads too.
        EXPECT_EQ(show(nt.toNumber(QLocale(QString::fromLatin1(c.locale)).toString(c.expected, 'f', 2))),
                  show(c.expected));
    }
}

TEST(NumberTextToText, WritesFifteenSignificantDigitsPlainly)
{
    struct Case {
        double value;
        const char* expected; // decimal comma locale
    };
    // The cases show when exponent form is used: once the decimal exponent reaches 15 (1e15) or
    // falls below -4 (0.00001). The exponent is written with a sign and at least two digits.
    // 999999999999999 has fifteen digits and stays plain, and trailing zeros are dropped, so 0.1 +
    // 0.2 shows as 0,3.
    const std::vector<Case> cases = {
        {1234.5, "1234,5"},
        {-0.25, "-0,25"},
        {7, "7"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {2.922855, "2,922855"},
        {-13.667504, "-13,667504"},
        {1020, "1020"},
        {999999999999.99, "999999999999,99"},
        {999999999999999, "999999999999999"},
        {1234567890123456, "1,23456789012346E+15"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {0.0001, "0,0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1,5E-07"},
        {1e-300, "1E-300"},
    };
    const NumberText comma(u',', u'.');
    const NumberText point(u'.', u',');
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(comma.toText(c.value).toStdString(), c.expected);
        // The point locale writes the same text with only the decimal symbol changed, since toText
        // writes no group symbols.
        QString pointText = QString::fromLatin1(c.expected);
        pointText.replace(u',', u'.');
        EXPECT_EQ(point.toText(c.value), pointText);
        // The plain text reads back as the value rounded to 15 digits.
        const std::optional<double> back = comma.toNumber(comma.toText(c.value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(comma.toText(*back).toStdString(), c.expected);
    }
    // Infinity and NaN give a null QString instead of any digits.
    EXPECT_EQ(comma.toText(std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(comma.toText(std::numeric_limits<double>::quiet_NaN()), QString());
}

TEST(NumberTextLeadingValue, ReadsTheLeadingNumberWithAPoint)
{
    struct Case {
        const char16_t* text;
        double expected;
    };
    // Here a comma is not a decimal, so 1,5 gives 1. A letter D acts as an exponent letter, so 1D2
    // gives 100, and an exponent with no digits is ignored. Overflow (1e999), a lone sign, and a
    // sign followed by a blank all give 0, and leading tabs, CR and LF are skipped.
    const std::vector<Case> cases = {
        {u"12.5abc", 12.5}, {u"  -3", -3},  {u"+7", 7},         {u"abc", 0}, {u"", 0},
        {u"1,5", 1},        {u"1E3", 1000}, {u"2.5e-1x", 0.25}, {u"1E", 1},  {u"1E+", 1},
        {u".5", 0.5},       {u"12:30", 12}, {u"30 dias", 30},   {u"-", 0},   {u"- 5", 0},
        {u"1D2", 100},      {u"1e999", 0},  {u"0030", 30},      {u"5.", 5},  {u"\t\r\n 8", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << show(QStringView(c.text)) << "\"");
        EXPECT_EQ(NumberText::leadingValue(c.text), c.expected);
    }
}

TEST(SafeArithmetic, DivisionByZeroAndOverflowGiveNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // safeDivide gives nothing for a zero divisor of either sign, for a non-finite operand, and
    // when the quotient overflows (1e308 / 1e-10).
    EXPECT_EQ(safeDivide(1, 4), 0.25);
    EXPECT_EQ(safeDivide(-9, 3), -3.0);
    EXPECT_EQ(safeDivide(0, 5), 0.0);
    EXPECT_FALSE(safeDivide(1, 0).has_value());
    EXPECT_FALSE(safeDivide(1, -0.0).has_value());
    EXPECT_FALSE(safeDivide(0, 0).has_value());
    EXPECT_FALSE(safeDivide(1e308, 1e-10).has_value());
    EXPECT_FALSE(safeDivide(inf, 2).has_value());
    EXPECT_FALSE(safeDivide(nan, 2).has_value());

    // finiteOrNothing passes finite values through; -0.0 matches 0.0 here because EXPECT_EQ
    // compares doubles by value.
    EXPECT_EQ(finiteOrNothing(12.5), 12.5);
    EXPECT_EQ(finiteOrNothing(-0.0), 0.0);
    EXPECT_FALSE(finiteOrNothing(inf).has_value());
    EXPECT_FALSE(finiteOrNothing(-inf).has_value());
    EXPECT_FALSE(finiteOrNothing(nan).has_value());
    // 1e308 * 10 is infinity, so it gives nothing, like the infinities and NaN above.
    EXPECT_FALSE(finiteOrNothing(1e308 * 10).has_value());
}
