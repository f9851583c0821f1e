#pragma once

#include <QString>

// The tape keeps CR LF line breaks; the tape box shows each as one line break, and a CR on its
// own as a blank. These map the tape's positions to the box's and back.
class TapePositions
{
public:
    // The text the box shows for tape.
    static QString shownText(const QString& tape);
    // The box's position of a tape position (clamped to the tape).
    static int shownPosition(const QString& tape, int tapeIndex);
    // The tape position of a box position: a line break shown as one is two on the tape.
    static int tapeIndex(const QString& tape, int shownPosition);
};
