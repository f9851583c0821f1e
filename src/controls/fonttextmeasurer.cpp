#include "controls/fonttextmeasurer.h"

#include <QFontMetrics>

#include <algorithm>

QSize FontTextMeasurer::measure(const QString& caption, const QFont& font, int width) const
{
    if (caption.isEmpty())
        return {0, 0};
    const QFontMetrics metrics(font);
    const QRect area(0, 0, std::max(width, 1), 1 << 20);
    const QRect bounds = metrics.boundingRect(
        area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    return bounds.size();
}
