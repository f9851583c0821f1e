/*
 * Pads text on the left to a column's width; fitted cuts the text first.
 */
#include "interest/tapecolumns.h"

QString TapeColumns::right(const QString& value, int width, QChar fill)
{
    if (value.size() >= width)
        return value;
    return QString(width - value.size(), fill) + value;
}

QString TapeColumns::fitted(const QString& text, int width)
{
    return right(text.left(width), width);
}
