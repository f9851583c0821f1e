/*
 * Turns Qt key values, keyboard modifiers and mouse buttons into the numbers described in the
 * header. keyCode checks in a fixed order: keypad keys (only when the keypad modifier is set),
 * then the contiguous letter, digit and function-key ranges, then a scan of the named-key table.
 * Anything still unmatched gives 0. shiftState and mouseButtons OR one bit per flag, so
 * combinations add up.
 */
#include "controls/virtualkeys.h"

#include <QKeyEvent>

namespace
{

// Gives the keypad code for a key pressed on the numeric keypad, or 0 when the key has none, so
// the caller falls through to the ordinary mapping. Digits are offset from 96: keypad 7 gives 96 +
// 7 = 103. Period and comma share one code, so either decimal separator gives the same number.
int keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

// One row of the named-key table: a Qt key and the number reported for it.
struct KeyCodePair {
    int qtKey;
    int code;
};

// The keys that are neither letters, digits nor function keys.
constexpr KeyCodePair kNamedKeys[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // Punctuation by its place on the US keyboard, shifted or not.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits.
    {Qt::Key_ParenRight, 48},
    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

} // namespace

// Reads the key and modifiers from the event and uses the same mapping as the two-argument
// overload.
int VirtualKeys::keyCode(const QKeyEvent& event)
{
    return keyCode(event.key(), event.modifiers());
}

// The keypad check must come first because some Qt keys also appear in the table. Plus with the
// keypad modifier gives keypadCode's 107; without it, the table gives 187.
int VirtualKeys::keyCode(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadCode(key))
            return code;
    }
    // Qt reports letters as their uppercase values whether Shift is held or not, so both cases
    // give the same code. Key_C gives 65 + 2 = 67.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    // F3 gives 112 + 2 = 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // A linear scan in which the first matching row wins. Several Qt keys share one number, such
    // as Tab and Backtab or a punctuation key and its shifted form.
    for (const KeyCodePair& pair : kNamedKeys) {
        if (pair.qtKey == key)
            return pair.code;
    }
    return 0; // no key of the old keyboard: an accented letter, a dead key, ...
}

// Meta and the keypad flag add nothing. Shift together with Alt gives 1 | 4 = 5.
int VirtualKeys::shiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

// Left and middle held together give 1 | 4 = 5. Any other button contributes 0.
int VirtualKeys::mouseButtons(Qt::MouseButtons buttons)
{
    int value = 0;
    if (buttons & Qt::LeftButton)
        value |= 1;
    if (buttons & Qt::RightButton)
        value |= 2;
    if (buttons & Qt::MiddleButton)
        value |= 4;
    return value;
}
