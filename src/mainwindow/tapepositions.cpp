#include "mainwindow/tapepositions.h"

#include <algorithm>

QString TapePositions::shownText(const QString& tape)
{
    QString shown = tape;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return shown;
}

int TapePositions::shownPosition(const QString& tape, int tapeIndex)
{
    const int end = std::clamp(tapeIndex, 0, int(tape.size()));
    int pairs = 0;
    for (int i = 0; i + 1 < end; ++i) {
        if (tape.at(i) == QLatin1Char('\r') && tape.at(i + 1) == QLatin1Char('\n'))
            ++pairs;
    }
    return end - pairs;
}

int TapePositions::tapeIndex(const QString& tape, int shownPosition)
{
    int shown = 0;
    int index = 0;
    while (index < tape.size() && shown < shownPosition) {
        if (tape.at(index) == QLatin1Char('\r') && index + 1 < tape.size() &&
            tape.at(index + 1) == QLatin1Char('\n'))
            ++index;
        ++index;
        ++shown;
    }
    return index;
}
