#pragma once

#include <functional>

class Beeper;
class Clock;
class MessageBoxes;
class PowerManager;
class RawRegistry;

// What the tray window reaches outside itself, built once by the program's start (or by a test
// with fakes) and handed in.
struct TrayServices {
    Clock& clock;
    MessageBoxes& boxes;
    Beeper& beeper;
    PowerManager& power;
    RawRegistry& registry;
    // Whether the desktop has a notification area; empty: ask the desktop.
    std::function<bool()> notificationArea = {};
};
