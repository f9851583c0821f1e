#pragma once

#include <QDate>
#include <QtGlobal>

#include <optional>

// The date calculator's arithmetic on plain dates. A year is always 365 days, a month 30 and a
// week 7; 29 Februaries are accounted for only by the leap-day count of a span of a year or
// more, so the breakdown reads the way people count "years, months and days" on a desk.
class DateArithmetic
{
public:
    // The unit the span is broken down into: the button that was pressed.
    enum class Unit { Years, Months, Weeks, Days };

    struct Breakdown {
        qint64 years = 0;
        qint64 months = 0;
        qint64 weeks = 0;
        qint64 days = 0;
        friend bool operator==(const Breakdown&, const Breakdown&) = default;
    };

    struct Difference {
        Breakdown counts;
        int leapDays = 0; // 29 Februaries taken out of the span before it was broken down
    };

    // Number of 29 Februaries after initial and on or before final, found by stepping a year at
    // a time from the initial date. 0 when final lies before initial.
    static int countLeapDays(QDate initial, QDate final);

    // Spans shorter than this many days are not searched for 29 Februaries.
    static constexpr qint64 kShortestYearSpan = 365;

    // Breaks days (0 or more) down from the given unit on: whole years of 365 days, then months of
    // 30 days, then weeks; what is left is days. A remainder of 360 to 364 days gives 11 months,
    // not 12, so a span just short of a year never reads as "12 months".
    static Breakdown breakDown(qint64 days, Unit unit);

    // The span from initial to final (final not before initial) in the given unit. For years a
    // span of 365 days or more first loses one day per 29 February in it.
    static Difference difference(QDate initial, QDate final, Unit unit);

    // The final date of an addition of whole years: initial + days, plus one day per 29 February
    // in the resulting span, repeated until that count no longer changes (five years after
    // 01/03/1999 is 01/03/2004, not 29/02/2004). Nothing when the result leaves the calendar.
    static std::optional<QDate> adjustForLeapDays(QDate initial, qint64 days);

    // initial + days when the result lies in the calendar the program accepts.
    static std::optional<QDate> addDays(QDate initial, qint64 days);
};
