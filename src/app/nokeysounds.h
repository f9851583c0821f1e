#pragma once

#include "core/keysoundhooks.h"

// Key sounds before there are any: every hook does nothing.
class NoKeySounds : public KeySoundHooks
{
public:
    void keyDown(int) override {}
    void keyUp(int) override {}
    void silenceNote() override {}
};
