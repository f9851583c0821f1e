#pragma once

#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;

// Qt hands the window one event per key where the calculator's handlers expect three: key down
// (with the key's code), key press (with the character typed) and key up. This turns a Qt key
// event into the parts those handlers take.
class KeyEventSplit
{
public:
    // The key code of the key-down and key-up handlers (the old virtual-key codes: Esc 27,
    // Del 46, NumLock 144, PageUp..Down 33..40, letters and digits their upper-case ASCII codes,
    // numeric pad 96..111); 0 for a key without one.
    static int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);
    static int keyCode(const QKeyEvent& event);

    // The shift state of those handlers: 1 Shift, 2 Ctrl, 4 Alt, added together.
    static int shiftState(Qt::KeyboardModifiers modifiers);

    // The character code the key-press handler receives, or nothing when the key types no
    // character the calculator may see: keys held with Ctrl, Alt or Meta (they are menu
    // shortcuts), and control characters other than Enter (13), Backspace (8) and Esc (27).
    static std::optional<int> keyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    static std::optional<int> keyAscii(const QKeyEvent& event);
};
