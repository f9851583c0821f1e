#pragma once

// The desktop's own warning beep (a click outside the keys, a refused action).
class Beeper
{
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};
