/*
 * Holds the tape text and works out the box's own edits without applying them. typed, pasted and
 * deleted clamp the selection to the text and return an Edit (a range, its replacement and the new
 * caret) or nothing; the caller then applies it, for example through replace. m_maxLength, set by
 * allowNoteLine and cleared by liftLimit, caps the length that typing and pasting may grow the
 * text to. wordAt and find work on positions into the same text.
 */
#include "core/tapedocument.h"

#include "core/keycharacters.h"

#include <algorithm>

namespace
{

bool isBlankOrBreak(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

} // namespace

std::optional<QChar> TapeDocument::charFromEnd(int n) const
{
    // n counts from 1: on "ab", n = 1 gives 'b' and n = 2 gives 'a', while n = 0 or n = 3 gives
    // nothing.
    if (n < 1 || m_text.size() < n)
        return std::nullopt;
    return m_text.at(m_text.size() - n);
}

bool TapeDocument::editEnd(int chop, QStringView suffix)
{
    if (chop == 0 && suffix.isEmpty())
        return false;
    m_text.chop(chop);
    m_text += suffix;
    return true;
}

void TapeDocument::replace(qsizetype start, qsizetype length, QStringView text)
{
    m_text.replace(start, length, text.toString());
}

QString TapeDocument::noteLineStart() const
{
    QString start;
    // A blank is added only when the tape does not already end in one. For example, a tape ending
    // "5 +" gets " \r\n ".
    if (!m_text.endsWith(u' '))
        start += u' ';
    start += QStringLiteral("\r\n ");
    return start;
}

QString TapeDocument::notesClosing() const
{
    QString closing;
    // If either of the last two characters is LF, the tape is already on a fresh line and only the
    // rule is added.
    if (!QStringView(m_text).right(2).contains(u'\n')) {
        if (!m_text.endsWith(u' '))
            closing += u' ';
        closing += QStringLiteral("\r\n ");
    }
    closing += QStringLiteral("=========================\r\n");
    return closing;
}

std::optional<TapeDocument::Edit> TapeDocument::typed(int keyAscii, int selStart, int selLength) const
{
    const qsizetype size = m_text.size();
    // The selection is clamped to the text. For example, with a size of 10, selStart 8 and
    // selLength 5 become start 8 and length 2.
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, size);
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, size - start);

    if (keyAscii == KeyCharacters::kBackspace) {
        if (length > 0)
            return Edit{start, length, {}, static_cast<int>(start)};
        if (start == 0)
            return std::nullopt;
        // Backspace just after a CR LF removes both characters. With "abc\r\n" and the caret at 5,
        // it deletes 3..4 and puts the caret at 3.
        const qsizetype width = start >= 2 && QStringView(m_text).mid(start - 2, 2) == u"\r\n" ? 2 : 1;
        return Edit{start - width, width, {}, static_cast<int>(start - width)};
    }
    // Any other key code below 32 changes nothing.
    if (keyAscii < 32)
        return std::nullopt;
    // After the edit the text would be size - length + 1 long. With maxLength 30 and size 30, a
    // key with no selection is refused, while one replacing a one-character selection is taken.
    if (m_maxLength > 0 && size - length + 1 > m_maxLength)
        return std::nullopt;
    return Edit{start, length, QString(QChar(static_cast<char16_t>(keyAscii))), static_cast<int>(start + 1)};
}

std::optional<TapeDocument::Edit> TapeDocument::pasted(const QString& text, int selStart, int selLength) const
{
    const qsizetype size = m_text.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, size);
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, size - start);
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= u'0' && c <= u'9') || c == u'"')
            continue;
        // The CR of a CR LF is skipped, so only the LF is kept and it becomes one blank.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // CR LF is one break
        const QChar::Category kind = c.category();
        // Tab has the Other_Control category, so it becomes a blank as well.
        const bool breaks = kind == QChar::Other_Control || kind == QChar::Separator_Line ||
                            kind == QChar::Separator_Paragraph;
        kept += breaks ? QChar(u' ') : c;
    }
    if (m_maxLength > 0)
        kept.truncate(std::max<qsizetype>(0, m_maxLength - (size - length)));
    // A surrogate pair is never cut in two.
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    if (kept.isEmpty())
        return std::nullopt;
    return Edit{start, length, kept, static_cast<int>(start + kept.size())};
}

std::optional<TapeDocument::Edit> TapeDocument::deleted(int selStart, int selLength) const
{
    const qsizetype size = m_text.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, size);
    qsizetype length = std::clamp<qsizetype>(selLength, 0, size - start);
    if (length == 0) {
        if (start == size)
            return std::nullopt;
        // Delete at a CR LF removes both characters.
        length = QStringView(m_text).mid(start, 2) == u"\r\n" ? 2 : 1;
    }
    return Edit{start, length, {}, static_cast<int>(start)};
}

std::optional<TapeDocument::Word> TapeDocument::wordAt(int position) const
{
    qsizetype at = position;
    if (at < 0 || at > m_text.size())
        return std::nullopt;
    // A position on a blank, or at the end, just after a word's last character moves back onto
    // that character. For example, in "12 ab", position 5 becomes 4 ('b').
    if ((at == m_text.size() || isBlankOrBreak(m_text.at(at))) && at > 0 &&
        !isBlankOrBreak(m_text.at(at - 1)))
        --at;
    if (at >= m_text.size() || isBlankOrBreak(m_text.at(at)))
        return std::nullopt;
    qsizetype start = at;
    while (start > 0 && !isBlankOrBreak(m_text.at(start - 1)))
        --start;
    qsizetype end = at + 1;
    while (end < m_text.size() && !isBlankOrBreak(m_text.at(end)))
        ++end;
    return Word{start, m_text.mid(start, end - start)};
}

qsizetype TapeDocument::searchStart(const QString& previous, int caret) const
{
    // With the same search text again, the search starts one past the caret, so the occurrence at
    // the caret is not found a second time.
    return m_textoLocalizar == previous ? std::clamp<qsizetype>(qsizetype(caret) + 1, 0, m_text.size()) : 0;
}

std::optional<qsizetype> TapeDocument::find(qsizetype from) const
{
    const qsizetype found = m_text.indexOf(m_textoLocalizar, from, Qt::CaseInsensitive);
    if (found < 0)
        return std::nullopt;
    return found;
}
