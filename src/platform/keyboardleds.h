#pragma once

#include <optional>

// The keyboard's lock state, as far as the desktop lets a program see and change it.
class KeyboardLeds
{
public:
    virtual ~KeyboardLeds() = default;
    // NumLock's state; nullopt when it cannot be read here (no X11 display).
    virtual std::optional<bool> numLockOn() = 0;
    // Switches NumLock on. False when it could not be done.
    virtual bool switchNumLockOn() = 0;
    // True when switching NumLock on also delivers a NumLock key press to the program's
    // windows (a synthesised key); false when only the lock state changes.
    virtual bool switchSendsKeyPress() const = 0;
};
