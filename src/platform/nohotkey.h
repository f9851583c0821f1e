#pragma once

#include "platform/hotkey.h"

// No global key grab on this desktop: the key does nothing and the window is reached from the
// tray icon or a second start instead.
class NoHotKey : public HotKey
{
public:
    bool grab(std::function<void()>) override { return false; }
    void release() override {}
};
