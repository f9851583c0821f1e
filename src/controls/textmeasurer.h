#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Measures a caption as the button lays it out: wrapped at word breaks to a width (a word
// wider than that widens the result), "&" marking the access key and "&&" a literal "&".
// Handed to the button so that layouts can be checked without the fonts installed.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual QSize measure(const QString& caption, const QFont& font, int width) const = 0;
};
