#include "tools/datearithmetic.h"

#include "tools/datetext.h"

namespace
{

constexpr qint64 kDaysPerYear = 365;
constexpr qint64 kDaysPerMonth = 30;
constexpr qint64 kDaysPerWeek = 7;

// A remainder that would otherwise make 12 months of 30 days is divided by 31 instead.
constexpr qint64 kNearlyAYear = 360;

bool hasLeapDay(int year)
{
    return QDate::isLeapYear(year);
}

} // namespace

int DateArithmetic::countLeapDays(QDate initial, QDate final)
{
    if (!initial.isValid() || !final.isValid())
        return 0;
    int count = 0;
    QDate cursor = initial;
    while (final >= cursor) {
        const int year = cursor.year();
        const QDate february28(year, 2, 28);
        if (february28 > final)
            break;
        bool counted = false;
        if (february28 >= cursor) {
            if (hasLeapDay(year) && final >= QDate(year, 2, 29))
                counted = true;
        } else if (final > cursor && hasLeapDay(year + 1) && final >= QDate(year + 1, 2, 29)) {
            counted = true;
        }
        if (counted)
            ++count;
        cursor = cursor.addDays(kDaysPerYear + (counted ? 1 : 0));
    }
    return count;
}

DateArithmetic::Breakdown DateArithmetic::breakDown(qint64 days, Unit unit)
{
    Breakdown result;
    if (unit == Unit::Years) {
        result.years = days / kDaysPerYear;
        days -= kDaysPerYear * result.years;
    }
    if (unit == Unit::Years || unit == Unit::Months) {
        const qint64 divisor =
            (days >= kNearlyAYear && days < kDaysPerYear) ? kDaysPerMonth + 1 : kDaysPerMonth;
        result.months = days / divisor;
        days -= kDaysPerMonth * result.months;
    }
    if (unit != Unit::Days) {
        result.weeks = days / kDaysPerWeek;
        days -= kDaysPerWeek * result.weeks;
    }
    result.days = days;
    return result;
}

DateArithmetic::Difference DateArithmetic::difference(QDate initial, QDate final, Unit unit)
{
    Difference result;
    qint64 days = initial.daysTo(final);
    if (unit == Unit::Years && days >= kShortestYearSpan) {
        result.leapDays = countLeapDays(initial, final);
        days -= result.leapDays;
    }
    result.counts = breakDown(days, unit);
    return result;
}

std::optional<QDate> DateArithmetic::adjustForLeapDays(QDate initial, qint64 days)
{
    std::optional<QDate> final = addDays(initial, days);
    if (!final)
        return std::nullopt;
    int leapDays = countLeapDays(initial, *final);
    // Each added day can reach one more 29 February; the count only grows and is bounded by the
    // span, so this settles within a couple of rounds.
    for (;;) {
        final = addDays(initial, days + leapDays);
        if (!final)
            return std::nullopt;
        const int again = countLeapDays(initial, *final);
        if (again == leapDays)
            return final;
        leapDays = again;
    }
}

std::optional<QDate> DateArithmetic::addDays(QDate initial, qint64 days)
{
    if (!DateText::inRange(initial))
        return std::nullopt;
    // Beyond the whole calendar's length the sum cannot be a date we accept (and QDate's own
    // range must not be reached).
    constexpr qint64 kCalendarDays = 3700000;
    if (days > kCalendarDays || days < -kCalendarDays)
        return std::nullopt;
    const QDate result = initial.addDays(days);
    if (!DateText::inRange(result))
        return std::nullopt;
    return result;
}
