#pragma once

#include "controls/textmeasurer.h"

// Every caption measures the same, so layouts do not depend on the fonts installed; the widths
// it was asked with are kept.
class FixedTextMeasurer : public TextMeasurer
{
public:
    FixedTextMeasurer(int width, int height) : m_size(width, height) {}
    QSize measure(const QString& caption, const QFont& font, int width) const override
    {
        lastWidth = width;
        lastPointSize = font.pointSizeF();
        return caption.isEmpty() ? QSize(0, 0) : m_size;
    }
    mutable int lastWidth = -1;
    mutable double lastPointSize = 0;

private:
    QSize m_size;
};
