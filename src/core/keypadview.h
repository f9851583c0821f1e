#pragma once

#include <QString>

// The on-screen keypad as the calculator drives it. Keys are named as the window names them:
// "chkNum(0)" to "chkNum(9)", "chkVirgula", "chkNeg", "chkBack", "chkCE", "chkIgual",
// "chkPercent", "chkMais", "chkMenos", "chkVezes", "chkDividir", "MC", "MR", "Mmais", "Mmenos".
// The calculator keeps the authoritative state of both; the view only mirrors it.
class KeypadView
{
public:
    virtual ~KeypadView() = default;

    // Draws the key pressed (true) or released (false). Called only when the value changes.
    virtual void setKeyValue(const QString& keyName, bool pressed) = 0;
    // A disabled key takes no clicks. Called only when the value changes.
    virtual void setKeyEnabled(const QString& keyName, bool enabled) = 0;
};
