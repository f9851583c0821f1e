#include "controls/accesskey.h"

std::optional<QChar> AccessKey::fromCaption(const QString& caption)
{
    const qsizetype length = caption.size();
    if (length < 2)
        return std::nullopt;
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    if (first < 0 || first == length - 1)
        return std::nullopt;
    if (caption.at(first + 1) != QLatin1Char('&'))
        return caption.at(first + 1).toLower();
    const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
    if (next < 0 || next >= length - 1 || caption.at(next + 1) == QLatin1Char('&'))
        return std::nullopt;
    return caption.at(next + 1).toLower();
}
