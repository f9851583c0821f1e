/*
 * Checks DueDateSchedule, which lists instalment dates from today, a count of days to the first
 * date, a due day and a count. With due day 0 each later date is 30 days after the one before.
 * With a due day, each later date falls on that day of the next calendar month, which nextDueDate
 * gives from the previous date.
 */
#include "interest/duedateschedule.h"
#include "interesttestsupport.h"

#include <gtest/gtest.h>

namespace
{

// Dates are compared as dd/MM/yyyy text so a failure shows which dates differ.
std::string text(const QList<QDate>& dates)
{
    QStringList parts;
    for (const QDate& d : dates)
        parts << d.toString(QStringLiteral("dd/MM/yyyy"));
    return parts.join(QStringLiteral(" ")).toStdString();
}

TEST(DueDateSchedule, DueDates_FollowThirtyDaysOrTheDueDayOfTheNextMonth)
{
    struct Case {
        const char* name;
        int days;
        int dueDay;
        int count;
        QList<QDate> dates;
    };
    // Traced from today, 1 March 2026: 45 days gives 15 April, then 30-day steps give 15 May and,
    // across May's 31 days, 14 June and 14 July. With 0 days the first date is today itself.
    const std::vector<Case> cases = {
        {"every 30 days after 45",
         45,
         0,
         4,
         {QDate(2026, 4, 15), QDate(2026, 5, 15), QDate(2026, 6, 14), QDate(2026, 7, 14)}},
        {"due day 10 after 30 days",
         30,
         10,
         5,
         {QDate(2026, 3, 31), QDate(2026, 4, 10), QDate(2026, 5, 10), QDate(2026, 6, 10),
          QDate(2026, 7, 10)}},
        {"paid at once, due day 5", 0, 5, 3, {QDate(2026, 3, 1), QDate(2026, 4, 5), QDate(2026, 5, 5)}},
        {"paid at once, every 30 days", 0, 0, 3, {QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 4, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QDate> dates = DueDateSchedule::dueDates(kToday, c.days, c.dueDay, c.count);
        EXPECT_EQ(text(dates), text(c.dates));
    }
}

// Lengths of the periods, counted apart with the calendar: 31/03 to 10/04 is 10 days, then
// 30, 31 and 30; the period rate at 3% a month is then 1, 3, 3.1 and 3 percent.
TEST(DueDateSchedule, DueDates_PeriodLengthsAreTheRealDaysBetweenDueDates)
{
    const QList<QDate> dates = DueDateSchedule::dueDates(kToday, 30, 10, 5);
    ASSERT_EQ(dates.size(), 5);
    const QList<qint64> expected = {10, 30, 31, 30};
    for (int k = 1; k < dates.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(dates[k - 1].daysTo(dates[k]), expected[k - 1]);
    }
}

TEST(DueDateSchedule, NextDueDate_TheMiddleOfTheMonthDecidesHowFarToLookButNotTheMonth)
{
    // Both the 14th and the 15th of January lead to 28 February, the next month in either case.
    EXPECT_EQ(DueDateSchedule::nextDueDate(QDate(2027, 1, 14), 28), QDate(2027, 2, 28));
    EXPECT_EQ(DueDateSchedule::nextDueDate(QDate(2027, 1, 15), 28), QDate(2027, 2, 28));
    EXPECT_EQ(DueDateSchedule::nextDueDate(QDate(2027, 1, 31), 5), QDate(2027, 2, 5));
    EXPECT_EQ(DueDateSchedule::nextDueDate(QDate(2026, 12, 20), 1), QDate(2027, 1, 1));
}

TEST(DueDateSchedule, NextDueDate_AlwaysFallsOnTheDueDayOfTheFollowingCalendarMonth)
{
    // Walks every day of 2027 and 2028, the second a leap year, with due days up to 28 so each
    // month has the day.
    for (QDate previous(2027, 1, 1); previous <= QDate(2028, 12, 31); previous = previous.addDays(1)) {
        const QDate following = QDate(previous.year(), previous.month(), 1).addMonths(1);
        for (int day = 1; day <= 28; ++day) {
            const QDate next = DueDateSchedule::nextDueDate(previous, day);
            if (next != QDate(following.year(), following.month(), day)) {
                ADD_FAILURE() << "after " << previous.toString(Qt::ISODate).toStdString() << " on day " << day
                              << " came " << next.toString(Qt::ISODate).toStdString();
                // Stops at the first wrong date instead of reporting thousands.
                return;
            }
        }
    }
}

} // namespace
