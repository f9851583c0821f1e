#pragma once

#include <QString>

// The text without the blanks at either end, and only blanks: a tab or a line break is kept
// (tabs separate columns in copied tables, and the tape's lines end in CR LF).
inline QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}
