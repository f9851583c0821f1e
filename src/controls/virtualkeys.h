#pragma once

#include <Qt>

class QKeyEvent;

// The numbers the controls' events carry: key codes as the desktop's virtual-key numbers
// (8 Backspace, 13 Enter, 32 space, 37..40 arrows, 48..57 digits, 65..90 letters, 96..105
// keypad digits, 112.. F1..), the Shift argument (1 Shift, 2 Ctrl, 4 Alt) and the Button
// argument (1 left, 2 right, 4 middle, summed for several).
class VirtualKeys
{
public:
    static int keyCode(const QKeyEvent& event);
    static int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);
    static int shiftState(Qt::KeyboardModifiers modifiers);
    static int mouseButtons(Qt::MouseButtons buttons);
};
