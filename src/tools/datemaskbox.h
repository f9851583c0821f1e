#pragma once

#include <QChar>
#include <QString>

// A date box of the date calculator as its keys edit it: always ten characters, the digits
// typed over the mask "__/__/____" one place at a time, never inserted. The window's line edit
// only shows the text, the cursor and the selection held here.
//
// The order of each key is the box's own: a key that types or deletes first narrows the
// selection to the one character it replaces (stepping over a separator), the box then edits
// as any text box does, and the change rule puts the mask back behind a shortened text and
// steps the cursor over a separator it has reached.
class DateMaskBox
{
public:
    static constexpr int kLength = 10;

    explicit DateMaskBox(QChar separator);

    QString text() const { return m_text; }
    int cursor() const { return m_cursor; }
    int selection() const { return m_selection; }
    QString emptyMask() const;

    // The program writes the box: the cursor goes to the start, then the change rule runs.
    void setText(const QString& text);
    // The cursor and selection as the user left them with the mouse or the arrows.
    void setCursor(int cursor, int selection = 0);
    // The whole box selected, as it is whenever it takes the focus.
    void selectAll();

    // Each returns true when the box's text was changed (its change rule ran).
    // A digit typed: it replaces the character after the cursor (the next digit place).
    bool typeDigit(QChar digit);
    // Backspace: the digit before the cursor goes and everything after it becomes mask.
    bool backspace();
    // Delete: the character after the cursor goes and everything after it becomes mask.
    bool deleteForward();

private:
    // Before a key that types or deletes: one character selected, past a separator.
    void narrowSelection();
    // Replaces the selection with text the way a text box of ten characters at most does.
    bool replaceSelection(const QString& with);
    void change();

    QChar m_separator;
    QString m_text;
    int m_cursor = 0;
    int m_selection = 0;
};
