/*
 * Checks TimeText: converting between h:mm:ss text and seconds in both directions, taking the
 * digits out of a time, and deciding whether text is a time of day.
 */
#include "commanumbers.h"
#include "core/timetext.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

// Text with colons converts to seconds, and a plain number to zero-padded h:mm:ss. Text that fits
// neither gives an empty string, and a lone minus sign comes back as it is.
TEST(TimeText, ConverterTempo_TimeToSecondsAndBack)
{
    struct Case {
        const char* text;
        const char* converted;
    };
    const std::vector<Case> cases = {
        {"1:30:15", "5415"},
        {"-0:00:30", "-30"},
        {"100:00:00", "360000"},
        {"5415", "01:30:15"},
        {"-30", "-00:00:30"},
        {"59,6", "00:01:00"}, // whole seconds first: no sixtieth rounds up alone
        {"360000", "100:00:00"},
        {"1:3:15", ""}, // minutes need two digits
        {"a:00:00", ""},
        {"abc", ""},
        {"-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeText::ConverterTempo(QString::fromLatin1(c.text), kComma),
                  QString::fromLatin1(c.converted));
    }
}

TEST(TimeText, DigitsAndTimeOfDay)
{
    // digits only drops the colons, keeping leading zeros and hours of any length.
    EXPECT_EQ(TimeText::digits(QStringLiteral("01:30:15")), QStringLiteral("013015"));
    EXPECT_EQ(TimeText::digits(QStringLiteral("125:00:09")), QStringLiteral("1250009"));
    EXPECT_EQ(TimeText::digits(QStringLiteral("42")), QStringLiteral("42"));

    struct Case {
        const char* text;
        bool timeOfDay;
    };
    // A time of day needs hours below 24, minutes and seconds below 60, and two-digit minutes and
    // seconds. A one-digit hour is allowed, as 9:05:00 shows.
    const std::vector<Case> cases = {
        {"9:05:00", true},    {"23:59:59", true},  {"24:00:00", false}, {"12:60:00", false},
        {"100:00:00", false}, {"15/03/24", false}, {"1:2:3", false},    {"12:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeText::isTimeOfDay(QString::fromLatin1(c.text)), c.timeOfDay);
    }
}

} // namespace
