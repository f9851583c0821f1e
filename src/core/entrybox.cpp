/*
 * Edits the entry text through its selection: setText resets the caret, the selection setters
 * clamp to the text, and type and backspace replace or delete the selection.
 */
#include "core/entrybox.h"

#include <algorithm>

bool EntryBox::setText(const QString& text)
{
    m_selStart = 0;
    m_selLength = 0;
    if (text == m_text)
        return false;
    m_text = text;
    return true;
}

void EntryBox::setSelStart(int start)
{
    m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
}

void EntryBox::setSelLength(int length)
{
    // The length is clamped to what follows the caret, so setSelStart must come first; kSelectAll
    // therefore selects to the end.
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
}

bool EntryBox::type(QChar c)
{
    if (m_maxLength > 0 && m_text.size() - m_selLength + 1 > m_maxLength)
        return false;
    m_text.replace(m_selStart, m_selLength, c);
    m_selStart += 1;
    m_selLength = 0;
    return true;
}

bool EntryBox::backspace()
{
    if (m_selLength > 0) {
        m_text.remove(m_selStart, m_selLength);
        m_selLength = 0;
        return true;
    }
    if (m_selStart == 0)
        return false;
    m_text.remove(m_selStart - 1, 1);
    m_selStart -= 1;
    return true;
}
