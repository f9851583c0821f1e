#pragma once

#include <QString>

// Message boxes and the one-line input box, with the buttons and icons the program uses.
// The real one is QtMessageBoxes (over the widget dialogs); tests use a fake that records
// each question and answers from a script.
class MessageBoxes
{
public:
    // YesNoDefaultNo asks before a step that cannot be undone: Enter, or closing the box,
    // answers No.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
    enum class Icon { None, Information, Exclamation, Question, Critical };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~MessageBoxes() = default;

    // Shows text and waits for the user. An empty title gives the program's own name.
    virtual Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) = 0;

    // Asks for one line of text. A cancelled box answers the empty text, as a closed input
    // box always has in this program.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText = {}) = 0;
};
