#pragma once

class KeyboardLeds;
struct AppValues;

// Keeps NumLock on while the main window's option "NumLock always ON" is checked.
class NumLockKeeper
{
public:
    NumLockKeeper(KeyboardLeds& leds, AppValues& values) : m_leds(leds), m_values(values) {}

    // Called when the main window is activated, when its option is switched on and when a key
    // is released in it or in a calculator window. optionOn: the check mark of mnuNumLock.
    void LigarNumLock(bool optionOn);

private:
    KeyboardLeds& m_leds;
    AppValues& m_values;
};
