#include "mainwindow/tapepositions.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

const QString kTape = QStringLiteral("ab\r\ncd\rx\r\n");

TEST(TapePositions, BoxShowsEachLineBreakAsOneAndALoneCrAsABlank)
{
    EXPECT_EQ(TapePositions::shownText(kTape), QStringLiteral("ab\ncd x\n"));
}

TEST(TapePositions, PositionsMapBothWaysAroundTheLineBreaks)
{
    struct Case {
        int tapeIndex;
        int shown;
    };
    // Positions inside a CR LF pair have no place in the box of their own.
    const std::vector<Case> cases = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {7, 6}, {8, 7}, {10, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapeIndex);
        EXPECT_EQ(TapePositions::shownPosition(kTape, c.tapeIndex), c.shown);
        EXPECT_EQ(TapePositions::tapeIndex(kTape, c.shown), c.tapeIndex);
    }
    EXPECT_EQ(TapePositions::shownPosition(kTape, -3), 0);
    EXPECT_EQ(TapePositions::shownPosition(kTape, 99), 8) << "clamped to the tape";
    EXPECT_EQ(TapePositions::tapeIndex(kTape, 99), 10);
}

// The mapping kept change by change must agree with one made afresh from the changed tape, and
// the box, edited by what it is told, must show what it would show made afresh; most of all
// where a change joins or splits a CR LF pair.
TEST(TapePositions, FollowsEachChangeAsIfMadeAfresh)
{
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
        const TapePositions::ShownEdit edit =
            positions.apply(after, c.start, c.removed, c.inserted.size());
        QString shown = TapePositions::shownText(c.before);
        shown.replace(edit.start, edit.length, edit.text);
        EXPECT_EQ(shown, TapePositions::shownText(after));
        for (int i = -1; i <= after.size() + 1; ++i)
            EXPECT_EQ(positions.shownPosition(i), TapePositions::shownPosition(after, i)) << "tape " << i;
        for (int p = -1; p <= shown.size() + 1; ++p)
            EXPECT_EQ(positions.tapeIndex(p), TapePositions::tapeIndex(after, p)) << "box " << p;
    }
}

} // namespace
