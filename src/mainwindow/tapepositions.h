#pragma once

#include <QString>

#include <vector>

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

    // The same mapping kept up to date change by change, so that a key costs the same on a
    // tape of a day as on one of a year: only the changed stretch is looked at.
    void reset(const QString& tape);
    // What the box must do to show a change of the tape: its shown characters from start,
    // length of them, give way to text.
    struct ShownEdit {
        int start = 0;
        int length = 0;
        QString text;
    };
    // tape is the text after the change, where removed characters from start gave way to
    // inserted ones.
    ShownEdit apply(const QString& tape, qsizetype start, qsizetype removed, qsizetype inserted);
    int shownPosition(qsizetype tapeIndex) const;
    int tapeIndex(int shownPosition) const;

    // A long tape's box shows only its end at first, from the start of a line on; the earlier
    // lines come in when the user goes up to them. The positions above are then the box's,
    // counted from there; a tape position before it shows at 0. Changes from there on only.
    void setShownFrom(qsizetype tapeIndex);
    qsizetype shownFrom() const { return m_shownFrom; }
    // Where a box that shows at least the last `characters` of the tape and at least its last
    // `lines` lines starts: the start of a line (0 when the tape is no longer than that).
    qsizetype windowStart(qsizetype characters, qsizetype lines) const;
    // The start of the line that holds tape position tapeIndex.
    static qsizetype lineStart(const QString& tape, qsizetype tapeIndex);

private:
    // The tape positions of the CR of each CR LF pair, in order.
    std::vector<qsizetype> m_breaks;
    qsizetype m_size = 0;
    qsizetype m_shownFrom = 0;   // the tape position the box starts at
    qsizetype m_shownOffset = 0; // the same, counted in shown characters from the tape's start

    // The whole tape's shown position of a tape position, and back.
    qsizetype wholeShown(qsizetype tapeIndex) const;

    // Pairs lying wholly before tape position end.
    qsizetype pairsBefore(qsizetype end) const;
};
