#pragma once

#include "platform/numbertext.h"

#include <QString>
#include <QStringView>

// Times as the time mode writes and reads them: "hh:mm:ss" on the display and the tape, seconds
// in the running total, and the digits typed into the entry.
class TimeText
{
public:
    static const QString kZero; // "00:00:00"

    // "h:mm:ss" to seconds and seconds to "hh:mm:ss" (a leading "-" kept); empty (or "-") when
    // the text is neither.
    static QString ConverterTempo(const QString& text, const NumberText& numbers);
    // "hh:mm:ss" as the digits the entry takes in time mode: hours, minutes, seconds joined.
    static QString digits(const QString& time);
    // A time of day as the tape shows one, "h:mm:ss" or "hh:mm:ss".
    static bool isTimeOfDay(QStringView text);
};
