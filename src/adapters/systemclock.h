#pragma once

#include "platform/clock.h"

// The machine's local date and time.
class SystemClock : public Clock
{
public:
    QDate today() const override;
    QTime now() const override;
};
