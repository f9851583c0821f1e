/*
 * Reads and removes the "&" marks of control captions: fromCaption finds the access key character,
 * and stripped gives the caption's text as it is shown.
 */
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
    // For "&&x&y" the pair at index 0 is skipped and the search goes on from index 2, finding "y";
    // a second "&&" at that point gives no key at all.
    const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
    if (next < 0 || next >= length - 1 || caption.at(next + 1) == QLatin1Char('&'))
        return std::nullopt;
    return caption.at(next + 1).toLower();
}

QString AccessKey::stripped(const QString& caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            read += caption.at(i);
        else if (i + 1 < caption.size())
            read += caption.at(++i);
        else
            read += QLatin1Char('&');
    }
    return read.simplified();
}
