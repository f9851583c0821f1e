/*
 * Builds instalment due dates by stepping from the first date, either every 30 days or to a fixed
 * day of the following month.
 */
#include "interest/duedateschedule.h"

QList<QDate> DueDateSchedule::dueDates(const QDate& today, qint64 daysToFirst, int dueDay, int count)
{
    QList<QDate> dates;
    if (count <= 0)
        return dates;
    dates.reserve(count);
    QDate due = today.addDays(daysToFirst);
    dates.append(due);
    for (int k = 2; k <= count; ++k) {
        // Once a date is invalid, every later one stays invalid.
        if (due.isValid())
            due = dueDay > 0 ? nextDueDate(due, dueDay) : due.addDays(30);
        dates.append(due);
    }
    return dates;
}

QDate DueDateSchedule::nextDueDate(const QDate& previous, int dueDay)
{
    if (!previous.isValid())
        return {};
    // Example: previous 10 March (day under 15) plus 40 days is 19 April, so dueDay 5 gives 5
    // April; previous 20 March plus 20 days is 9 April, giving the same month.
    const QDate shifted = previous.addDays(previous.day() < 15 ? 40 : 20);
    return QDate(shifted.year(), shifted.month(), dueDay);
}
