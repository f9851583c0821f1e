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

} // namespace
