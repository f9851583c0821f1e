#include "mainwindow/tapepositions.h"

#include <algorithm>

QString TapePositions::shownText(const QString& tape)
{
    QString shown = tape;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return shown;
}

int TapePositions::shownPosition(const QString& tape, int tapeIndex)
{
    const int end = std::clamp(tapeIndex, 0, int(tape.size()));
    int pairs = 0;
    for (int i = 0; i + 1 < end; ++i) {
        if (tape.at(i) == QLatin1Char('\r') && tape.at(i + 1) == QLatin1Char('\n'))
            ++pairs;
    }
    return end - pairs;
}

int TapePositions::tapeIndex(const QString& tape, int shownPosition)
{
    int shown = 0;
    int index = 0;
    while (index < tape.size() && shown < shownPosition) {
        if (tape.at(index) == QLatin1Char('\r') && index + 1 < tape.size() &&
            tape.at(index + 1) == QLatin1Char('\n'))
            ++index;
        ++index;
        ++shown;
    }
    return index;
}

void TapePositions::reset(const QString& tape)
{
    m_breaks.clear();
    for (qsizetype i = 0; i + 1 < tape.size(); ++i) {
        if (tape.at(i) == u'\r' && tape.at(i + 1) == u'\n')
            m_breaks.push_back(i++);
    }
    m_size = tape.size();
    m_shownFrom = 0;
    m_shownOffset = 0;
}

void TapePositions::setShownFrom(qsizetype tapeIndex)
{
    m_shownFrom = std::clamp<qsizetype>(tapeIndex, 0, m_size);
    m_shownOffset = wholeShown(m_shownFrom);
}

qsizetype TapePositions::windowStart(qsizetype characters, qsizetype lines) const
{
    // Line k starts after the (k-1)-th pair; the last line is the (empty) one after the last pair.
    const qsizetype count = qsizetype(m_breaks.size());
    const qsizetype byLines = count - lines; // the first line to show, counting from 0
    if (byLines <= 0 || m_size <= characters)
        return 0;
    // The first line that starts no earlier than `characters` before the end.
    const qsizetype byCharacters =
        (std::lower_bound(m_breaks.begin(), m_breaks.end(), m_size - characters - 2) - m_breaks.begin()) + 1;
    const qsizetype line = std::min(byLines, byCharacters);
    return line == 0 ? 0 : m_breaks[line - 1] + 2;
}

qsizetype TapePositions::lineStart(const QString& tape, qsizetype tapeIndex)
{
    if (tapeIndex < 2)
        return 0;
    const qsizetype at = tape.lastIndexOf(u"\r\n", std::min(tapeIndex, tape.size()) - 2);
    return at < 0 ? 0 : at + 2;
}

qsizetype TapePositions::wholeShown(qsizetype tapeIndex) const
{
    const qsizetype end = std::clamp<qsizetype>(tapeIndex, 0, m_size);
    return end - pairsBefore(end);
}

qsizetype TapePositions::pairsBefore(qsizetype end) const
{
    return std::lower_bound(m_breaks.begin(), m_breaks.end(), end - 1) - m_breaks.begin();
}

int TapePositions::shownPosition(qsizetype tapeIndex) const
{
    return int(std::max<qsizetype>(0, wholeShown(tapeIndex) - m_shownOffset));
}

int TapePositions::tapeIndex(int boxPosition) const
{
    const qsizetype wholePosition = boxPosition + m_shownOffset;
    // The k-th pair's line break shows at its tape position less the k pairs before it.
    qsizetype lo = 0;
    qsizetype hi = qsizetype(m_breaks.size());
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_breaks[mid] - mid < wholePosition)
            lo = mid + 1;
        else
            hi = mid;
    }
    return int(std::clamp<qsizetype>(wholePosition + lo, 0, m_size));
}

TapePositions::ShownEdit TapePositions::apply(const QString& tape, qsizetype start, qsizetype removed,
                                              qsizetype inserted)
{
    // A CR just before the change or an LF just after it may gain or lose its partner: take
    // them into the changed stretch, whose ends then never split a pair, before or after.
    qsizetype from = start;
    if (from > 0 && tape.at(from - 1) == u'\r')
        --from;
    qsizetype tail = start + inserted; // the first unchanged character after the change
    const qsizetype delta = inserted - removed;
    if (tail < tape.size() && tape.at(tail) == u'\n')
        ++tail;
    const qsizetype oldEnd = tail - delta;

    ShownEdit edit;
    const qsizetype shownStart = wholeShown(from);
    edit.start = int(shownStart - m_shownOffset);
    edit.length = int(oldEnd - pairsBefore(oldEnd) - shownStart);

    const auto first = std::lower_bound(m_breaks.begin(), m_breaks.end(), from);
    const auto last = std::lower_bound(first, m_breaks.end(), oldEnd);
    for (auto it = last; it != m_breaks.end(); ++it)
        *it += delta;
    std::vector<qsizetype> added;
    for (qsizetype i = from; i + 1 < tail; ++i) {
        if (tape.at(i) == u'\r' && tape.at(i + 1) == u'\n')
            added.push_back(i++);
    }
    const auto at = m_breaks.erase(first, last);
    m_breaks.insert(at, added.begin(), added.end());
    m_size = tape.size();

    edit.text = shownText(tape.mid(from, tail - from));
    return edit;
}
