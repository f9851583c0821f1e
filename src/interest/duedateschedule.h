#pragma once

#include <QDate>
#include <QList>

// The due dates of a financing plan of frmJuro2. The first instalment falls the given number of
// days after today; the later ones every 30 days, or, with a due day of the month, on that day
// of the month after the previous due date. The solver and the plan on the tape both work the
// dates out from here, so the promissory notes and the tape always agree.
class DueDateSchedule
{
public:
    // The due dates of instalments 1 to count (element k - 1 for instalment k); dueDay 0 means
    // no fixed day. A date beyond the calendar's range is an invalid QDate.
    static QList<QDate> dueDates(const QDate& today, qint64 daysToFirst, int dueDay, int count);

    // The due date after previous on dueDay (1 to 28): the day is looked for 40 days on when
    // previous lies in the first half of its month and 20 days on otherwise, which always lands
    // in the next calendar month.
    static QDate nextDueDate(const QDate& previous, int dueDay);
};
