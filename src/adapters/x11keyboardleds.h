#pragma once

#include "platform/keyboardleds.h"

// NumLock through the X keyboard extension: the lock modifier is set directly, so no key press
// is synthesised. On Wayland or without a display nothing can be read and nothing is changed.
class X11KeyboardLeds : public KeyboardLeds
{
public:
    X11KeyboardLeds();
    ~X11KeyboardLeds() override;
    X11KeyboardLeds(const X11KeyboardLeds&) = delete;
    X11KeyboardLeds& operator=(const X11KeyboardLeds&) = delete;

    // True when the program runs on an X11 display whose keyboard has a NumLock modifier.
    bool available();

    std::optional<bool> numLockOn() override;
    bool switchNumLockOn() override;
    bool switchSendsKeyPress() const override { return false; }

private:
    bool open();

    void* m_display = nullptr; // Display*, kept out of this header
    unsigned int m_numLockMask = 0;
    bool m_tried = false;
};
