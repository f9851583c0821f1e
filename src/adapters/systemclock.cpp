/*
 * Reads the machine's local date and time afresh at each call.
 */
#include "adapters/systemclock.h"

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

QTime SystemClock::now() const
{
    return QTime::currentTime();
}
