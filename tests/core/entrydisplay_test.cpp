/*
 * Checks EntryDisplay, which turns the text typed so far into the display text and a maximum entry
 * length for the chosen number format on a comma locale. A time text, when given, is shown in
 * place of the entry, and an entry that reads as no number, or is empty, gives no value.
 */
#include "commanumbers.h"
#include "core/entrydisplay.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

TEST(EntryDisplay, TypedEntryShowsInTheChosenFormat)
{
    struct Case {
        int format;
        const char* entry;
        const char* shown;
        int maxLength;
    };
    // Floating currency pads to two decimals but keeps more decimals as typed, fixed currency
    // reads digits typed without a separator as cents, so 1234 shows 12,34, and index 20 shows
    // 3,14159 as 3,14.
    const std::vector<Case> cases = {
        {NumberFormat::kFloatingCurrency, "1234", "1.234,00", 12},
        {NumberFormat::kFloatingCurrency, "12,5", "12,50", 9},
        {NumberFormat::kFloatingCurrency, "12,125", "12,125", 9}, // typed decimals beyond two show as typed
        {NumberFormat::kFixedCurrency, "1234", "12,34", 12},      // cents typed without a separator
        {NumberFormat::kFixedCurrency, "-5", "-0,05", 12},
        {NumberFormat::kFixedCurrency, "12,5", "12,50", 9},
        {NumberFormat::kNumerical, "1234", "1.234", 12},
        {NumberFormat::kNumerical, "0,10", "0,10", 8},
        {20, "3,14159", "3,14", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.entry);
        NumberFormat format(kComma, kSep);
        format.choose(c.format);
        const EntryDisplay rule(format, kComma, kSep);
        EXPECT_EQ(rule.shown(QString::fromLatin1(c.entry), std::nullopt), QString::fromLatin1(c.shown));
        EXPECT_EQ(rule.maxLength(QString::fromLatin1(c.entry)), c.maxLength);
    }
}

TEST(EntryDisplay, TimeModeShowsTheTimeAndAnUnreadableEntryShowsNothing)
{
    NumberFormat format(kComma, kSep);
    const EntryDisplay rule(format, kComma, kSep);
    EXPECT_EQ(rule.shown(QStringLiteral("13015"), QStringLiteral("5415")), QStringLiteral("5415"));
    EXPECT_FALSE(rule.shown(QStringLiteral("12a"), std::nullopt).has_value());
    EXPECT_FALSE(rule.shown(QString(), std::nullopt).has_value());
}

} // namespace
