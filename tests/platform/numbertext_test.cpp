#include "platform/numbertext.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{

struct FormatCase {
    double value;
    const char16_t* pattern;
    const char* expected; // as written with "," for decimals and "." for groups
};

std::string show(const QString& text)
{
    return text.toStdString();
}

// The same case in a "." decimal locale: the two symbols trade places.
QString swapSymbols(const char* text)
{
    QString out = QString::fromUtf8(text);
    for (QChar& c : out) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return out;
}

// Rounding happens on the 15-digit decimal, half away from zero, whatever the pattern.
const std::vector<FormatCase> kRoundingCases = {
    {1.005, u"#,##0.00", "1,01"},
    {2.675, u"#,##0.00", "2,68"},
    {0.125, u"0.00", "0,13"},
    {-0.125, u"0.00", "-0,13"},
    {2.5, u"#,##0", "3"},
    {3.5, u"#,##0", "4"},
    {-2.5, u"#,##0", "-3"},
    {0.4, u"#,##0", "0"},
    {999.995, u"#,##0.00", "1.000,00"},
    {9.9999999, u"#,##0.000000", "10,000000"},
    {0.1 + 0.2, u"#,##0.######", "0,3"},
    {1.0 / 3.0, u"#,##0.##########", "0,3333333333"},
    {2.0 / 3.0, u"#,##0.00", "0,67"},
    {1.23456789, u"#,##0.00####", "1,234568"},
    {0.0000005, u"#,##0.######", "0,000001"},
};

// A value that rounds to zero shows no sign; one that rounds away from zero keeps it.
const std::vector<FormatCase> kSignCases = {
    {-0.0, u"#,##0.00", "0,00"},           {-0.004, u"#,##0.00", "0,00"},
    {-0.005, u"#,##0.00", "-0,01"},        {-0.4, u"#,##0", "0"},
    {-0.0000004, u"#,##0.######", "0,"},   {-0.5, u"#,##0.00", "-0,50"},
    {-1234.567, u"#,##0.00", "-1.234,57"}, {-13045, u"#00:00:00", "-01:30:45"},
};

// Every pattern the program formats with.
const std::vector<FormatCase> kPatternCases = {
    // Floating and fixed point currency: two decimals forced, four more shown when present.
    {12, u"#,##0.00####", "12,00"},
    {12.5, u"#,##0.00####", "12,50"},
    {12.125, u"#,##0.00####", "12,125"},
    {1234567.1234564, u"#,##0.00####", "1.234.567,123456"},
    {0, u"#,##0.00####", "0,00"},
    // Numerical: no decimal forced, the decimal symbol left dangling on a whole number.
    {12, u"#,##0.######", "12,"},
    {0, u"#,##0.######", "0,"},
    {12.05, u"#,##0.######", "12,05"},
    {1234.0000001, u"#,##0.######", "1.234,"},
    {0.5, u"#,##0.######", "0,5"},
    // Fixed decimals, one to eight.
    {1234.56789012, u"#,##0.0", "1.234,6"},
    {1234.56789012, u"#,##0.00", "1.234,57"},
    {1234.56789012, u"#,##0.000", "1.234,568"},
    {1234.56789012, u"#,##0.0000", "1.234,5679"},
    {1234.56789012, u"#,##0.00000", "1.234,56789"},
    {1234.56789012, u"#,##0.000000", "1.234,567890"},
    {1234.56789012, u"#,##0.0000000", "1.234,5678901"},
    {1234.56789012, u"#,##0.00000000", "1.234,56789012"},
    {1234.5, u"#,##0.000", "1.234,500"},
    // The menu captions: zero with one to eight decimals, no grouping.
    {0, u"0.0", "0,0"},
    {0, u"0.00", "0,00"},
    {0, u"0.000", "0,000"},
    {0, u"0.0000", "0,0000"},
    {0, u"0.00000", "0,00000"},
    {0, u"0.000000", "0,000000"},
    {0, u"0.0000000", "0,0000000"},
    {0, u"0.00000000", "0,00000000"},
    {1234.5, u"0.00", "1234,50"},
    // Whole numbers.
    {0, u"#,##0", "0"},
    {1234567, u"#,##0", "1.234.567"},
    {999, u"#,##0", "999"},
    {1000, u"#,##0", "1.000"},
    // Counters and day numbers: forced leading zeros, longer numbers kept whole.
    {5, u"00", "05"},
    {15, u"00", "15"},
    {123, u"00", "123"},
    {7, u"000", "007"},
    {1000, u"000", "1000"},
    {5, u"#000", "005"},
    {12345, u"#000", "12345"},
    {1, u"00000", "00001"},
    {100000, u"00000", "100000"},
    // Interest rate: one decimal forced, up to six.
    {2.922855, u"#0.0#####", "2,922855"},
    {15, u"#0.0#####", "15,0"},
    {0.5, u"#0.0#####", "0,5"},
    {1.23456789, u"#0.0#####", "1,234568"},
    // Unit converter: up to ten decimals, dangling decimal symbol on whole numbers.
    {212, u"#,##0.##########", "212,"},
    {10000, u"#,##0.##########", "10.000,"},
    {0.5, u"#,##0.##########", "0,5"},
    {0.00000000004, u"#,##0.##########", "0,"},
    // Time: digits fill the places from the right, leftovers go to the leading "#".
    {13045, u"#00:00:00", "01:30:45"},
    {1234567, u"#00:00:00", "123:45:67"},
    {12345678, u"#00:00:00", "1234:56:78"},
    {45, u"#00:00:00", "00:00:45"},
    {0, u"#00:00:00", "00:00:00"},
    // Amount in words: twelve integer digits and two decimals, always.
    {1234.56, u"000000000000.00", "000000001234,56"},
    {0.01, u"000000000000.00", "000000000000,01"},
    {999999999999.99, u"000000000000.00", "999999999999,99"},
};

// Large values keep every integer digit and their grouping, never scientific notation.
const std::vector<FormatCase> kLargeCases = {
    {999999999999.99, u"#,##0.00", "999.999.999.999,99"},
    {1234567.891, u"#,##0.00", "1.234.567,89"},
    {1e15, u"#,##0.00", "1.000.000.000.000.000,00"},
    {1e20, u"#,##0.00", "100.000.000.000.000.000.000,00"},
    {123456789012345678.0, u"#,##0.00", "123.456.789.012.346.000,00"},
    {-98765432109876.5, u"#,##0.00", "-98.765.432.109.876,50"},
    {1e20, u"#,##0.######", "100.000.000.000.000.000.000,"},
    {1e16, u"0.00", "10000000000000000,00"},
};

void checkCases(const std::vector<FormatCase>& cases)
{
    const NumberText comma(u',', u'.');
    const NumberText point(u'.', u',');
    for (const FormatCase& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        SCOPED_TRACE(testing::Message() << "value " << c.value << " pattern " << show(pattern));
        EXPECT_EQ(show(comma.format(c.value, pattern)), c.expected) << "decimal comma locale";
        EXPECT_EQ(show(point.format(c.value, pattern)), show(swapSymbols(c.expected)))
            << "decimal point locale";
    }
}

} // namespace

TEST(NumberTextFormat, RoundsTheFifteenDigitDecimalHalfAwayFromZero)
{
    checkCases(kRoundingCases);
}

TEST(NumberTextFormat, ShowsMinusOnlyWhenTheRoundedValueIsNotZero)
{
    checkCases(kSignCases);
}

TEST(NumberTextFormat, WritesEveryPatternOfTheProgram)
{
    checkCases(kPatternCases);
}

TEST(NumberTextFormat, GroupsLargeNumbersWithoutScientificNotation)
{
    checkCases(kLargeCases);
}

TEST(NumberTextFormat, UsesTheLocalesOwnGroupSymbol)
{
    const NumberText french(u',', QChar(0x202F));
    EXPECT_EQ(french.format(1234567.5, u"#,##0.00"), QString::fromUtf16(u"1\u202F234\u202F567,50"));
    const NumberText swiss(u'.', QChar(0x2019));
    EXPECT_EQ(swiss.format(-1234.5, u"#,##0.00"), QString::fromUtf16(u"-1\u2019234.50"));
}

TEST(NumberTextFormat, NonFiniteValuesGiveEmptyText)
{
    const NumberText nt(u',', u'.');
    EXPECT_EQ(nt.format(std::numeric_limits<double>::infinity(), u"#,##0.00"), QString());
    EXPECT_EQ(nt.format(-std::numeric_limits<double>::infinity(), u"#,##0.00"), QString());
    EXPECT_EQ(nt.format(std::numeric_limits<double>::quiet_NaN(), u"0.00"), QString());
}

TEST(NumberTextFormat, EqualSymbolsAreSplitSoTextReadsBack)
{
    // A locale that uses "," for both: grouping must not be mistaken for the decimal symbol.
    const NumberText same(u',', u',');
    EXPECT_EQ(same.decimalSymbol(), QChar(u','));
    EXPECT_EQ(same.groupSymbol(), QChar(u'.'));
    const QString text = same.format(1234.5, u"#,##0.00");
    EXPECT_EQ(show(text), "1.234,50");
    EXPECT_EQ(same.toNumber(text), 1234.5);

    const NumberText dots(u'.', u'.');
    EXPECT_EQ(dots.groupSymbol(), QChar(u','));
}

// The calculator keeps its total as text: whatever format() writes must read back as the
// rounded value, in every locale, or the total drifts at every step.
TEST(NumberTextFormat, FormattedTextReadsBackAsTheRoundedValue)
{
    const std::vector<NumberText> locales = {NumberText(u',', u'.'), NumberText(u'.', u','),
                                             NumberText(u',', QChar(0x202F)), NumberText(u'.', QChar(0x2019)),
                                             NumberText(u',', QChar(0x00A0))};
    const std::vector<const char16_t*> patterns = {
        u"#,##0.00####", u"#,##0.######", u"#,##0.0", u"#,##0.00", u"#,##0.00000000", u"#,##0", u"0.00"};
    const std::vector<double> values = {0, 0.5, -0.5, 12, 1234.5678, -1234567.891, 999999999999.99, 1e15};
    for (const NumberText& nt : locales) {
        for (const char16_t* p : patterns) {
            for (double v : values) {
                const QString pattern = QString::fromUtf16(p);
                const QString text = nt.format(v, pattern);
                SCOPED_TRACE(testing::Message()
                             << "decimal U+" << std::hex << int(nt.decimalSymbol().unicode()) << " group U+"
                             << int(nt.groupSymbol().unicode()) << std::dec << " pattern " << show(pattern)
                             << " value " << v);
                const std::optional<double> back = nt.toNumber(text);
                ASSERT_TRUE(back.has_value()) << "not read back: " << show(text);
                // Formatting what was read back must give the same text again.
                EXPECT_EQ(show(nt.format(*back, pattern)), show(text));
            }
        }
    }
}

// The largest doubles would round up past the largest double at the 15th digit; their text
// must still read back, or a total near the limit turns into an error on the next step.
TEST(NumberTextFormat, TheLargestDoublesWriteTextThatReadsBack)
{
    const NumberText nt(u'.', u',');
    const std::vector<double> values = {std::numeric_limits<double>::max(), 1.7976931348623152007e308,
                                        -1.7976931348623152007e308, 1.797693134862315e308,
                                        1.79769313486231e308};
    for (double v : values) {
        SCOPED_TRACE(testing::Message() << "value " << v);
        const QString plain = nt.toText(v);
        const std::optional<double> back = nt.toNumber(plain);
        ASSERT_TRUE(back.has_value()) << show(plain);
        EXPECT_EQ(show(nt.toText(*back)), show(plain));
        const QString grouped = nt.format(v, u"#,##0.00");
        const std::optional<double> read = nt.toNumber(grouped);
        ASSERT_TRUE(read.has_value()) << show(grouped);
        EXPECT_EQ(show(nt.format(*read, u"#,##0.00")), show(grouped));
    }
    EXPECT_EQ(show(nt.toText(std::numeric_limits<double>::max())), "1.79769313486231E+308");
}
