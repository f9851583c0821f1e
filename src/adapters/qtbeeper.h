#pragma once

#include "platform/beeper.h"

// The desktop's bell, through Qt.
class QtBeeper : public Beeper
{
public:
    void beep() override;
};
