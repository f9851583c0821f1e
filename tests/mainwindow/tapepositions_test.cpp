/*
 * Checks how positions map between a tape, whose lines end in CR LF, and the text box that shows
 * it with each pair as one LF and each lone CR as a blank. The static functions map from a whole
 * tape at once and serve as the reference here. A TapePositions object is reset on a tape and then
 * told of each change through apply, which hands back the edit to make in the box. The tests check
 * that the kept mapping and the edited box agree with the reference after each change, also when
 * setShownFrom makes the box show only the tape's end, and how windowStart picks that end.
 */
#include "mainwindow/tapepositions.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

// Ten characters: a CR LF pair at 2, a lone CR at 6 and a closing pair at 8, so the box shows
// eight.
const QString kTape = QStringLiteral("ab\r\ncd\rx\r\n");

TEST(TapePositions, BoxShowsEachLineBreakAsOneAndALoneCrAsABlank)
{
    // The pair at 2 and 3 becomes the LF at 2 and the lone CR at 6 becomes the blank at 5, so the
    // box is two characters shorter than the tape.
    EXPECT_EQ(TapePositions::shownText(kTape), QStringLiteral("ab\ncd x\n"));
}

TEST(TapePositions, PositionsMapBothWaysAroundTheLineBreaks)
{
    // Each case must map both ways. For example, tape 4, the c after the first pair, is shown at
    // 3, and tape 10, the tape's end, is shown at the box's end 8.
    struct Case {
        int tapeIndex;
        int shown;
    };
    // Positions inside a CR LF pair have no place in the box of their own.
    const std::vector<Case> cases = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {7, 6}, {8, 7}, {10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapeIndex);
        EXPECT_EQ(TapePositions::shownPosition(kTape, c.tapeIndex), c.shown);
        // Because the reverse map must give back the very same index, only indices that start a
        // shown character, or the end, are listed.
        EXPECT_EQ(TapePositions::tapeIndex(kTape, c.shown), c.tapeIndex);
    }
    // Out-of-range positions are clamped: below zero to the box's start, past the tape to the
    // box's end 8, and past the box to the tape's end 10.
    EXPECT_EQ(TapePositions::shownPosition(kTape, -3), 0);
    EXPECT_EQ(TapePositions::shownPosition(kTape, 99), 8) << "clamped to the tape";
    EXPECT_EQ(TapePositions::tapeIndex(kTape, 99), 10);
}

// The mapping kept change by change must agree with one made afresh from the changed tape, and
// the box, edited by what it is told, must show what it would show made afresh; most of all
// where a change joins or splits a CR LF pair.
TEST(TapePositions, FollowsEachChangeAsIfMadeAfresh)
{
    // One change: at tape index start, removed characters are replaced by inserted.
    struct Case {
        const char* name;
        QString before;
        qsizetype start;
        qsizetype removed;
        QString inserted;
    };
    const QString lines = QStringLiteral(" 1\r\n 2\r\n 3\r\n");
    const std::vector<Case> cases = {
        {"a line added", lines, lines.size(), 0, QStringLiteral(" 4\r\n")},
        {"the last line removed", lines, lines.size() - 4, 4, QString()},
        {"the LF of a lone CR arrives", QStringLiteral("ab\r"), 3, 0, QStringLiteral("\n")},
        {"an LF removed leaves a CR", QStringLiteral("ab\r\n"), 3, 1, QString()},
        {"a CR comes before an LF", QStringLiteral("ab\ncd"), 2, 0, QStringLiteral("\r")},
        {"a pair split by a typed letter", lines, 3, 0, QStringLiteral("x")},
        {"a middle line replaced", lines, 4, 4, QStringLiteral("\r\n 9\r\r\n")},
        {"the marker of the last line replaced", lines, lines.size() - 4, 4, QStringLiteral("=\r\n")},
        {"a note typed at the end", lines, lines.size(), 0, QStringLiteral("n")},
        {"two lines joined", lines, 3, 3, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapePositions positions;
        positions.reset(c.before);
        QString after = c.before;
        after.replace(c.start, c.removed, c.inserted);
        // apply is called after the tape has already changed, with the place, the removed count
        // and only the length of what went in. It returns the stretch of the box to replace and
        // the text to put there.
        const TapePositions::ShownEdit edit = positions.apply(after, c.start, c.removed, c.inserted.size());
        // The edit must turn the box of the old tape into the box of the new one. When the LF of a
        // lone CR arrives, the box ab plus a blank must become ab plus an LF, so the edit replaces
        // the blank at 2, which lies before tape index 3 where the LF went in.
        QString shown = TapePositions::shownText(c.before);
        shown.replace(edit.start, edit.length, edit.text);
        EXPECT_EQ(shown, TapePositions::shownText(after));
        // Every index from one before the start to one past the end is checked, so clamping at
        // both ends is compared too.
        for (int i = -1; i <= after.size() + 1; ++i)
            EXPECT_EQ(positions.shownPosition(i), TapePositions::shownPosition(after, i)) << "tape " << i;
        for (int p = -1; p <= shown.size() + 1; ++p)
            EXPECT_EQ(positions.tapeIndex(p), TapePositions::tapeIndex(after, p)) << "box " << p;
    }
}

// A long tape's box holds only its end: the box's positions count from the line it starts at.
TEST(TapePositions, ABoxHoldingOnlyTheEndMapsAndFollowsChangesFromItsFirstLine)
{
    struct Case {
        const char* name;
        qsizetype start;
        qsizetype removed;
        QString inserted;
    };
    const QString lines = QStringLiteral(" 1\r\n 2\r\n 3\r\n");
    const qsizetype from = 4; // the box starts at " 2"
    const std::vector<Case> cases = {
        {"a line added", lines.size(), 0, QStringLiteral(" 4\r\n")},
        {"the last line removed", lines.size() - 4, 4, QString()},
        {"the box's first line replaced", 4, 4, QStringLiteral(" 8\r\n 9\r\n")},
        {"a pair split by a typed letter", 7, 0, QStringLiteral("x")},
        {"a note typed at the end", lines.size(), 0, QStringLiteral("n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapePositions positions;
        positions.reset(lines);
        positions.setShownFrom(from);
        EXPECT_EQ(positions.shownFrom(), from);
        QString after = lines;
        after.replace(c.start, c.removed, c.inserted);
        const TapePositions::ShownEdit edit = positions.apply(after, c.start, c.removed, c.inserted.size());
        // The box before the change is the shown text of the tape from index from on, and the
        // edit's positions count in that box, not in the whole tape's.
        QString shown = TapePositions::shownText(lines.mid(from));
        shown.replace(edit.start, edit.length, edit.text);
        EXPECT_EQ(shown, TapePositions::shownText(after.mid(from)));
        // offset is where the box's first character sits in the whole tape's shown text. Tape 4 is
        // shown at 3, after a blank, the 1 and an LF. No case changes anything before index 4, so
        // offset stays 3.
        const int offset = TapePositions::shownPosition(after, int(from));
        // Tape positions before the box clamp to the box's start 0.
        for (int i = -1; i <= after.size() + 1; ++i)
            EXPECT_EQ(positions.shownPosition(i),
                      std::max(0, TapePositions::shownPosition(after, i) - offset))
                << "tape " << i;
        // Box positions are checked from 0, each against the whole tape's index at p plus offset.
        for (int p = 0; p <= shown.size() + 1; ++p)
            EXPECT_EQ(positions.tapeIndex(p), TapePositions::tapeIndex(after, p + offset)) << "box " << p;
    }
}

TEST(TapePositions, TheBoxOfALongTapeStartsAtALineWithEnoughLinesAndCharactersAfterIt)
{
    QString tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines += QStringLiteral("xx\r\n"); // lines start at 0, 4, ... 36; the last, empty, at 40
    struct Case {
        const char* name;
        QString tape;
        qsizetype characters;
        qsizetype lines;
        qsizetype start;
    };
    // Each case gives the characters and the lines the box should hold at least, and the line
    // start that windowStart must return.
    const std::vector<Case> cases = {
        {"a tape shorter than the characters", tenLines, 100, 1, 0},
        {"the first line starting in the last 8 characters", tenLines, 8, 1, 32},
        {"a line starting just after the mark is the first", tenLines, 9, 1, 32},
        {"more lines wanted than the characters hold", tenLines, 8, 5, 20},
        {"more lines wanted than there are", tenLines, 8, 50, 0},
        {"one long line without a break", QString(50, QLatin1Char('x')), 8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapePositions positions;
        positions.reset(c.tape);
        // With 8 characters the mark is 40 - 8 = 32, itself a line start. With 9 it is 31, inside
        // a line, so the next line start 32 is taken. Wanting 5 lines moves back to 20, where
        // lines start at 20, 24, 28, 32 and 36.
        EXPECT_EQ(positions.windowStart(c.characters, c.lines), c.start);
    }
    // lineStart gives the start of the line that holds an index. Index 3, the LF of the first
    // line, still belongs to the line at 0, and 40, the tape's end, is the start of the empty last
    // line.
    for (const auto& [index, start] :
         std::vector<std::pair<qsizetype, qsizetype>>{{0, 0}, {3, 0}, {4, 4}, {6, 4}, {40, 40}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TapePositions::lineStart(tenLines, index), start);
    }
}

} // namespace
