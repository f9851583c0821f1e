#pragma once

#include "platform/beeper.h"

// The desktop's bell, as the display server rings it.
class QtBeeper : public Beeper
{
public:
    void beep() override;
};
