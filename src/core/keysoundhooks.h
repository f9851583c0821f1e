#pragma once

// Where the calculator lets the key sounds play. The key codes are the platform-neutral
// virtual-key codes the key handlers receive (see CalculatorModel::Form_KeyDown).
class KeySoundHooks
{
public:
    virtual ~KeySoundHooks() = default;

    // A key went down (every key but Esc, which closes the window).
    virtual void keyDown(int keyCode) = 0;
    // A key came up.
    virtual void keyUp(int keyCode) = 0;
    // A box or another window of the program is about to come up: stop the note that is sounding.
    virtual void silenceNote() = 0;
};
