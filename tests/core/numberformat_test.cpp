/*
 * Checks NumberFormat's menu indexes: each gives a pattern, a decimal count and the zero text in
 * the comma locale, and an index the menu lacks keeps the previous choice. It also covers tidy
 * dropping a trailing separator and entryText widening a whole value in fixed currency.
 */
#include "commanumbers.h"
#include "core/numberformat.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

// Both currency formats share one pattern; the numerical format's zero is plain 0, while indexes
// 10 and 80 fix one and eight decimals.
TEST(NumberFormat, MenuIndexGivesPatternDecimalsAndZero)
{
    struct Case {
        int index;
        const char* pattern;
        int decimals;
        const char* zero;
    };
    const std::vector<Case> cases = {
        {NumberFormat::kFloatingCurrency, "#,##0.00####", 6, "0,00"},
        {NumberFormat::kFixedCurrency, "#,##0.00####", 6, "0,00"},
        {NumberFormat::kNumerical, "#,##0.######", 6, "0"},
        {10, "#,##0.0", 1, "0,0"},
        {80, "#,##0.00000000", 8, "0,00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        NumberFormat format(kComma, kSep);
        format.choose(c.index);
        EXPECT_EQ(format.index(), c.index);
        EXPECT_EQ(format.pattern(), QString::fromLatin1(c.pattern));
        EXPECT_EQ(format.decimals(), c.decimals);
        EXPECT_EQ(format.zero(), QString::fromLatin1(c.zero));
    }
}

TEST(NumberFormat, IndexTheMenuLacksKeepsTheFormat)
{
    NumberFormat format(kComma, kSep);
    format.choose(30);
    // Indexes 3, 5, 90 and -1 are all refused after 30, so index and pattern stay those of 30.
    for (int index : {3, 5, 90, -1}) {
        SCOPED_TRACE(index);
        format.choose(index);
        EXPECT_EQ(format.index(), 30);
        EXPECT_EQ(format.pattern(), QStringLiteral("#,##0.000"));
    }
}

TEST(NumberFormat, DisplayNeverShowsADanglingSeparator)
{
    NumberFormat format(kComma, kSep);
    format.choose(NumberFormat::kNumerical);
    // Formatting a whole number leaves the comma with nothing after it; tidy strips it, keeps 12,5
    // and leaves text that is no number untouched.
    EXPECT_EQ(format.formatted(1234.0), QStringLiteral("1.234,"));
    EXPECT_EQ(format.tidy(format.formatted(1234.0)), QStringLiteral("1.234"));
    EXPECT_EQ(format.tidy(QStringLiteral("12,5")), QStringLiteral("12,5"));
    EXPECT_EQ(format.tidy(QStringLiteral("abc,")), QStringLiteral("abc,")) << "no number: left as it is";
}

TEST(NumberFormat, FixedPointEntryKeepsTheSizeOfAWholeValue)
{
    struct Case {
        int index;
        const char* value;
        const char* entry;
    };
    const std::vector<Case> cases = {
        {NumberFormat::kFixedCurrency, "12", "12,00"},
        {NumberFormat::kFixedCurrency, "12,5", "12,5"},
        {NumberFormat::kFixedCurrency, "12:30:00", "12:30:00"},
        {NumberFormat::kFloatingCurrency, "12", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        NumberFormat format(kComma, kSep);
        format.choose(c.index);
        EXPECT_EQ(format.entryText(QString::fromLatin1(c.value)), QString::fromLatin1(c.entry));
    }
}

} // namespace
