/*
 * Measures a caption's wrapped size with the font's metrics and keeps each result in a hash keyed
 * by caption, font and width, so that repeated layouts skip the metrics.
 */
#include "controls/fonttextmeasurer.h"

#include <QFontMetrics>

#include <algorithm>

namespace
{

// Enough for every caption of the program's menus and keypad many times over.
constexpr qsizetype kMostKnown = 2048;

} // namespace

QSize FontTextMeasurer::measure(const QString& caption, const QFont& font, int width) const
{
    if (caption.isEmpty())
        return {0, 0};
    Key key{caption, font, width};
    if (const auto known = m_known.constFind(key); known != m_known.constEnd())
        return *known;
    const QFontMetrics metrics(font);
    // The width is at least 1 and the height is 2^20, so only the width decides where lines wrap
    // and nothing is cut off at the bottom.
    const QRect area(0, 0, std::max(width, 1), 1 << 20);
    const QRect bounds = metrics.boundingRect(
        area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    // The cache is emptied as a whole once it holds 2048 entries, which bounds its memory.
    if (m_known.size() >= kMostKnown)
        m_known.clear();
    m_known.insert(std::move(key), bounds.size());
    return bounds.size();
}
