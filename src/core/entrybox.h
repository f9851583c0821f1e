#pragma once

#include <QString>

// The entry box as a plain text box: its text, its selection and the most characters the user
// may type. Writing the text from the program ignores the limit; only typing is held by it.
class EntryBox
{
public:
    static constexpr int kSelectAll = 200; // a selection length past any entry

    const QString& text() const { return m_text; }
    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    int maxLength() const { return m_maxLength; }

    // Replaces the whole text; the caret goes to the start. True when the text changed.
    bool setText(const QString& text);
    void setMaxLength(int length) { m_maxLength = length; }
    // Places the caret (clamped to the text), clearing the selection.
    void setSelStart(int start);
    // Selects from the caret on, clamped to the text.
    void setSelLength(int length);

    // A typed character replaces the selection or goes in at the caret, unless the text would
    // then be longer than the limit (0 means no limit). True when the text changed.
    bool type(QChar c);
    // Backspace: deletes the selection, or the character before the caret.
    bool backspace();

private:
    QString m_text = QStringLiteral("0");
    int m_selStart = 0;
    int m_selLength = 0;
    int m_maxLength = 12;
};
