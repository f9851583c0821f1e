#pragma once

// The desktop's plain beep, for the alarm and the shutdown warning. The real one rings the
// desktop's bell; tests count the beeps.
class Beeper
{
public:
    virtual ~Beeper() = default;

    virtual void beep() = 0;
};
