/*
 * Tests the date arithmetic against numbers from outside it. A table of spans with their day and
 * leap-day counts checks the leap-day count, the plain day difference and the year breakdown.
 * Smaller tables pin the breakdown from each unit, the cap on months, the leap-day adjustment of
 * an addition and the calendar's bounds. Every test loops over its table under SCOPED_TRACE, so a
 * failing row names its dates or case.
 */
#include "tools/datearithmetic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using Unit = DateArithmetic::Unit;

// Dates are compared as ISO text so that a mismatch prints readable dates in the failure message.
std::string iso(QDate date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// An absent date reads "(none)", so an expected nullopt and a refused result compare equal as
// text.
std::string iso(const std::optional<QDate>& date)
{
    return date ? iso(*date) : std::string("(none)");
}

// One row of kSpans. Initial is never after final. A span that starts on 29 February does not
// count it: 2004-02-29 to 2005-03-01 holds none.
struct SpanReference {
    QDate initial;
    QDate final;
    qint64 days;  // counted day by day, independently of this code
    int leapDays; // 29 Februaries after initial and on or before final, counted day by day
};

// Reference numbers from a separate day-by-day count (Python's datetime), not from the code here.
const std::vector<SpanReference> kSpans = {
    {QDate(2004, 3, 1), QDate(2010, 6, 15), 2297, 1},
    {QDate(2004, 1, 1), QDate(2004, 12, 31), 365, 1},
    {QDate(2004, 2, 29), QDate(2005, 3, 1), 366, 0},
    {QDate(2003, 6, 1), QDate(2004, 6, 1), 366, 1},
    {QDate(2003, 2, 28), QDate(2005, 2, 28), 731, 1},
    {QDate(2004, 2, 28), QDate(2004, 2, 29), 1, 1},
    {QDate(2004, 2, 29), QDate(2004, 2, 29), 0, 0},
    {QDate(1999, 3, 1), QDate(2004, 3, 1), 1827, 2},
    {QDate(1899, 12, 31), QDate(1900, 3, 1), 60, 0},
    {QDate(1896, 2, 29), QDate(1904, 2, 29), 2921, 1},
    {QDate(100, 1, 1), QDate(9999, 12, 31), 3615899, 2400},
    {QDate(1999, 12, 31), QDate(2000, 2, 29), 60, 1},
    {QDate(2000, 2, 29), QDate(2400, 2, 29), 146097, 97},
    {QDate(9996, 1, 2), QDate(9999, 12, 31), 1459, 1},
    {QDate(2024, 3, 1), QDate(2028, 2, 28), 1459, 0},
    {QDate(2024, 3, 1), QDate(2028, 2, 29), 1460, 1},
    {QDate(5405, 3, 19), QDate(5405, 10, 7), 202, 0},
    {QDate(8879, 2, 18), QDate(8900, 6, 29), 7801, 5},
    {QDate(3617, 1, 20), QDate(3617, 3, 5), 44, 0},
    {QDate(4043, 2, 16), QDate(4064, 9, 6), 7873, 6},
    {QDate(2128, 4, 24), QDate(2150, 5, 13), 8054, 5},
    {QDate(9693, 7, 23), QDate(9712, 11, 13), 7052, 4},
    {QDate(2281, 5, 29), QDate(2281, 12, 29), 214, 0},
    {QDate(9453, 6, 7), QDate(9454, 3, 20), 286, 0},
    {QDate(9628, 10, 19), QDate(9629, 9, 11), 327, 0},
    {QDate(9074, 12, 31), QDate(9096, 8, 23), 7906, 6},
    {QDate(3474, 9, 12), QDate(3481, 8, 28), 2542, 2},
    {QDate(7728, 10, 26), QDate(7729, 6, 15), 232, 0},
    {QDate(3045, 12, 24), QDate(3071, 8, 14), 9364, 6},
    {QDate(5019, 9, 26), QDate(5092, 4, 25), 26510, 19},
    {QDate(7453, 5, 28), QDate(7485, 7, 16), 11737, 8},
    {QDate(6950, 3, 26), QDate(6955, 1, 25), 1766, 1},
};

// The leap-day count must match the table row by row. For example, 1999-03-01 to 2004-03-01 holds
// 2000-02-29 and 2004-02-29, which gives 2.
TEST(DateArithmeticTest, CountLeapDays_AgreesWithADayByDayCount)
{
    for (const SpanReference& span : kSpans) {
        SCOPED_TRACE(iso(span.initial) + " to " + iso(span.final));
        EXPECT_EQ(span.leapDays, DateArithmetic::countLeapDays(span.initial, span.final));
    }
}

TEST(DateArithmeticTest, DaysDifference_AgreesWithADayByDayCount)
{
    for (const SpanReference& span : kSpans) {
        SCOPED_TRACE(iso(span.initial) + " to " + iso(span.final));
        const DateArithmetic::Difference difference =
            DateArithmetic::difference(span.initial, span.final, Unit::Days);
        EXPECT_EQ(span.days, difference.counts.days);
        // With Unit::Days the whole span stays in days. The other counts must add to zero and no
        // leap day is taken out, even for spans of a year or more.
        EXPECT_EQ(0, difference.counts.years + difference.counts.months + difference.counts.weeks);
        EXPECT_EQ(0, difference.leapDays);
    }
}

TEST(DateArithmeticTest, YearsDifference_TakesOutEveryLeapDayOfASpanOfAYearOrMore)
{
    for (const SpanReference& span : kSpans) {
        SCOPED_TRACE(iso(span.initial) + " to " + iso(span.final));
        const DateArithmetic::Difference difference =
            DateArithmetic::difference(span.initial, span.final, Unit::Years);
        // Leap days are taken out only from spans of 365 days or more. 2004-01-01 to 2004-12-27
        // (361 days) keeps its leap day in the count, while 2004-01-01 to 2004-12-31 (365 days)
        // loses one.
        const int expectedLeapDays = span.days >= 365 ? span.leapDays : 0;
        EXPECT_EQ(expectedLeapDays, difference.leapDays);
        const DateArithmetic::Breakdown& b = difference.counts;
        // The breakdown uses fixed lengths of 365, 30 and 7 days. For 2004-03-01 to 2010-06-15:
        // 2297 - 1 = 2296 = 6*365 + 3*30 + 2*7 + 2.
        EXPECT_EQ(span.days - expectedLeapDays, 365 * b.years + 30 * b.months + 7 * b.weeks + b.days);
        // Each remainder stays below its next unit, and months stay under 12, so a remainder of
        // 360 to 364 days is not read as a year.
        EXPECT_LT(b.days, 7);
        EXPECT_LT(b.weeks, 5);
        EXPECT_LT(b.months, 12);
    }
}

// Expected holds years, months, weeks and days in that order; leapDays is what the difference took
// out of the span.
struct DifferenceCase {
    const char* name;
    QDate initial;
    QDate final;
    Unit unit;
    DateArithmetic::Breakdown expected;
    int leapDays;
};

TEST(DateArithmeticTest, Difference_BreaksTheSpanDownFromTheChosenUnit)
{
    // From months, 2297 = 76*30 + 2*7 + 3; from weeks, 2297 = 328*7 + 1. The 2004-01-01 to
    // 2004-12-31 case leaves 364 = 11*30 + 4*7 + 6 after its leap day. The 2004-02-29 to
    // 2005-03-01 case keeps 366 = 365 + 1, because its 29 February is the initial date.
    const std::vector<DifferenceCase> cases = {
        {"years, one leap day", QDate(2004, 3, 1), QDate(2010, 6, 15), Unit::Years, {6, 3, 2, 2}, 1},
        {"months", QDate(2004, 3, 1), QDate(2010, 6, 15), Unit::Months, {0, 76, 2, 3}, 0},
        {"weeks", QDate(2004, 3, 1), QDate(2010, 6, 15), Unit::Weeks, {0, 0, 328, 1}, 0},
        {"days", QDate(2004, 3, 1), QDate(2010, 6, 15), Unit::Days, {0, 0, 0, 2297}, 0},
        {"365 days holding 29 February",
         QDate(2004, 1, 1),
         QDate(2004, 12, 31),
         Unit::Years,
         {0, 11, 4, 6},
         1},
        {"361 days are not searched", QDate(2004, 1, 1), QDate(2004, 12, 27), Unit::Years, {0, 11, 4, 3}, 0},
        {"leap day on the initial date", QDate(2004, 2, 29), QDate(2005, 3, 1), Unit::Years, {1, 0, 0, 1}, 0},
        {"same day", QDate(2004, 2, 29), QDate(2004, 2, 29), Unit::Years, {0, 0, 0, 0}, 0},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DateArithmetic::Difference actual = DateArithmetic::difference(c.initial, c.final, c.unit);
        EXPECT_EQ(c.expected.years, actual.counts.years);
        EXPECT_EQ(c.expected.months, actual.counts.months);
        EXPECT_EQ(c.expected.weeks, actual.counts.weeks);
        EXPECT_EQ(c.expected.days, actual.counts.days);
        EXPECT_EQ(c.leapDays, actual.leapDays);
    }
}

struct BreakdownCase {
    qint64 days;
    Unit unit;
    DateArithmetic::Breakdown expected;
};

TEST(DateArithmeticTest, BreakDown_NeverMakesTwelveMonthsOfARemainderUnderAYear)
{
    // From years, 360 days make 11 months and 30 days over, so 4 weeks and 2 days rather than a
    // twelfth month. The same cap holds from months, while 720 days from months still give 24
    // months.
    const std::vector<BreakdownCase> cases = {
        {359, Unit::Years, {0, 11, 4, 1}},  {360, Unit::Years, {0, 11, 4, 2}},
        {364, Unit::Years, {0, 11, 4, 6}},  {365, Unit::Years, {1, 0, 0, 0}},
        {729, Unit::Years, {1, 11, 4, 6}},  {360, Unit::Months, {0, 11, 4, 2}},
        {720, Unit::Months, {0, 24, 0, 0}}, {30, Unit::Weeks, {0, 0, 4, 2}},
    };
    for (const BreakdownCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + " days, unit " + std::to_string(static_cast<int>(c.unit)));
        const DateArithmetic::Breakdown actual = DateArithmetic::breakDown(c.days, c.unit);
        EXPECT_EQ(c.expected.years, actual.years);
        EXPECT_EQ(c.expected.months, actual.months);
        EXPECT_EQ(c.expected.weeks, actual.weeks);
        EXPECT_EQ(c.expected.days, actual.days);
    }
}

struct AdjustCase {
    const char* name;
    QDate initial;
    qint64 days;
    std::optional<QDate> expected;
};

TEST(DateArithmeticTest, AdjustForLeapDays_LandsOnTheSameDayAfterWholeYears)
{
    // Each leap day between the initial date and the raw sum adds a day. 2003-06-01 + 435 reaches
    // 2004-08-09 and, having passed 2004-02-29, lands on 2004-08-10. A result past 9999-12-31,
    // before or after the adjustment, is absent.
    const std::vector<AdjustCase> cases = {
        {"one year over 29/02/2004", QDate(2003, 6, 1), 365, QDate(2004, 6, 1)},
        {"two years from 28 February", QDate(2003, 2, 28), 730, QDate(2005, 2, 28)},
        {"1 year 2 months 1 week 3 days", QDate(2003, 6, 1), 435, QDate(2004, 8, 10)},
        // A single adjustment would stop on 29/02/2004, which itself is one more leap day.
        {"five years over two leap days", QDate(1999, 3, 1), 1825, QDate(2004, 3, 1)},
        {"no leap day in the span", QDate(2005, 3, 1), 365, QDate(2006, 3, 1)},
        {"adjustment passes the last year", QDate(9996, 1, 1), 1460, std::nullopt},
        {"addition passes the last year", QDate(9500, 12, 31), 999 * 365, std::nullopt},
    };
    for (const AdjustCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iso(c.expected), iso(DateArithmetic::adjustForLeapDays(c.initial, c.days)));
    }
}

TEST(DateArithmeticTest, AddDays_RefusesResultsOutsideTheCalendar)
{
    // The calendar runs from 0100-01-01 to 9999-12-31. A step past either end, or a count far
    // beyond it, gives no date at all.
    EXPECT_EQ("9999-12-31", iso(DateArithmetic::addDays(QDate(9999, 12, 30), 1)));
    EXPECT_EQ("(none)", iso(DateArithmetic::addDays(QDate(9999, 12, 31), 1)));
    EXPECT_EQ("(none)", iso(DateArithmetic::addDays(QDate(100, 1, 1), -1)));
    EXPECT_EQ("(none)", iso(DateArithmetic::addDays(QDate(2000, 1, 1), 9999999)));
}

} // namespace
