#pragma once

#include <QDate>
#include <QTime>

// Today's date and the time of day, so that anything stamped with them can be tested.
// The real one is SystemClock.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDate today() const = 0;
    virtual QTime now() const = 0;
};
