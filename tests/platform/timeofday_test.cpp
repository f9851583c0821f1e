/*
 * Tests TimeOfDay's reading of a clock time from text, its signed distance between two times and
 * its zero-padded formatting. read must accept 24-hour and am/pm forms with optional seconds and
 * blanks, and refuse anything that is not a valid time or that carries a date or other words.
 */
#include "platform/timeofday.h"

#include <gtest/gtest.h>

namespace
{

TEST(TimeOfDay, ReadsTimesAndRefusesAnythingWithADate)
{
    struct Case {
        const char* text;
        QTime expected; // null: refused
    };
    // Single-digit fields such as "9:5" pass, and an hour alone needs am or pm ("2 pm" is read,
    // "14" is not); "12:10am" is 00:10, while "13:00 PM" and "24:00" are refused.
    const std::vector<Case> cases = {
        {"14:30", QTime(14, 30)},
        {" 14:30:15 ", QTime(14, 30, 15)},
        {"9:5", QTime(9, 5)},
        {"0:00", QTime(0, 0)},
        {"2:30 PM", QTime(14, 30)},
        {"2 pm", QTime(14, 0)},
        {"12:10am", QTime(0, 10)},
        {"12:10 p.m.", QTime(12, 10)},
        {"", QTime()},
        {"14", QTime()},
        {"24:00", QTime()},
        {"13:00 PM", QTime()},
        {"14:60", QTime()},
        {"12/12/2026", QTime()},
        {"12/12/2026 14:30", QTime()},
        {"2026-12-12T14:30:00", QTime()},
        {"14:30 tomorrow", QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QTime> read = TimeOfDay::read(QString::fromLatin1(c.text));
        if (c.expected.isNull()) {
            // gtest builds the message only when the check fails, that is only when a value was
            // read, so the dereference never runs on an empty optional.
            EXPECT_FALSE(read.has_value()) << read->toString().toStdString();
        } else {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, c.expected);
        }
    }
}

TEST(TimeOfDay, DistanceGoesRoundTheClockTheShortWay)
{
    EXPECT_EQ(TimeOfDay::msFrom(QTime(9, 0), QTime(9, 0, 5)), 5000);
    EXPECT_EQ(TimeOfDay::msFrom(QTime(9, 0, 5), QTime(9, 0)), -5000);
    // The distance takes the shorter way round midnight: 23:59:58 to 00:00:01 is +3000 ms, not
    // almost a whole day back.
    EXPECT_EQ(TimeOfDay::msFrom(QTime(23, 59, 58), QTime(0, 0, 1)), 3000);
    EXPECT_EQ(TimeOfDay::msFrom(QTime(0, 0, 1), QTime(23, 59, 58)), -3000);
    EXPECT_EQ(TimeOfDay::format(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
}

} // namespace
