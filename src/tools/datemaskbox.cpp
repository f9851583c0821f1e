/*
 * Keeps a ten-character date text with its cursor and selection, and edits it one key at a time.
 * Each key first narrows the selection to one character. replaceSelection then edits the text as a
 * plain text box would. Whenever the length is no longer ten, change() refills the mask from the
 * cursor on.
 */
#include "tools/datemaskbox.h"

#include <algorithm>

DateMaskBox::DateMaskBox(QChar separator) : m_separator(separator), m_text(emptyMask())
{
}

QString DateMaskBox::emptyMask() const
{
    return QStringLiteral("__") + m_separator + QStringLiteral("__") + m_separator + QStringLiteral("____");
}

void DateMaskBox::setText(const QString& text)
{
    // A shorter text is wiped whole: the cursor is 0 when change() runs, so setText("12/05")
    // leaves the empty mask.
    m_text = text.left(kLength);
    m_cursor = 0;
    m_selection = 0;
    change();
}

void DateMaskBox::setCursor(int cursor, int selection)
{
    m_cursor = std::clamp(cursor, 0, int(m_text.size()));
    m_selection = std::clamp(selection, 0, int(m_text.size()) - m_cursor);
}

void DateMaskBox::selectAll()
{
    setCursor(0, kLength);
}

void DateMaskBox::narrowSelection()
{
    if (m_text.isEmpty())
        return;
    if (m_cursor < m_text.size() && m_text.at(m_cursor) == m_separator)
        ++m_cursor;
    setCursor(m_cursor, 1);
}

bool DateMaskBox::replaceSelection(const QString& with)
{
    // A full box takes nothing more: the character is refused, nothing changes.
    if (m_text.size() - m_selection + with.size() > kLength)
        return false;
    // A zero-width selection with nothing to insert would leave the text unchanged, so the call is
    // not reported as a change.
    if (m_selection == 0 && with.isEmpty())
        return false;
    m_text = m_text.left(m_cursor) + with + m_text.mid(m_cursor + m_selection);
    m_cursor += int(with.size());
    m_selection = 0;
    change();
    return true;
}

bool DateMaskBox::typeDigit(QChar digit)
{
    narrowSelection();
    return replaceSelection(QString(digit));
}

bool DateMaskBox::backspace()
{
    // The separator is not a place of its own: Backspace just after one takes the digit before it.
    if (m_cursor > 1 && m_text.at(m_cursor - 1) == m_separator) {
        --m_cursor;
        m_selection = 0;
    }
    if (m_selection == 0) {
        if (m_cursor == 0)
            return false;
        // In "12/05/2024" with the cursor at 3, the step above moves the cursor to 2 and this line
        // selects the "2". change() then turns the nine characters left into "1_/__/____".
        --m_cursor;
        m_selection = 1;
    }
    return replaceSelection(QString());
}

bool DateMaskBox::deleteForward()
{
    narrowSelection();
    return replaceSelection(QString());
}

void DateMaskBox::change()
{
    if (m_text.size() != kLength) {
        // Everything from the cursor on goes back to the mask.
        const int cursor = std::min(m_cursor, int(m_text.size()));
        m_text = m_text.left(cursor) + emptyMask().right(kLength - cursor);
        m_cursor = cursor;
        m_selection = 0;
        return;
    }
    // Typing the second digit of the day leaves the cursor at 2, on the separator, so the cursor
    // moves on to 3, the next digit place.
    if (m_cursor < kLength && m_text.at(m_cursor) == m_separator) {
        ++m_cursor;
        m_selection = 0;
    }
}
