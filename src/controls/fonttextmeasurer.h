#pragma once

#include "controls/textmeasurer.h"

// Measures with the font's real metrics.
class FontTextMeasurer : public TextMeasurer
{
public:
    QSize measure(const QString& caption, const QFont& font, int width) const override;
};
