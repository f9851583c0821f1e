/*
 * Checks the rules for appending an interest block to the tape: whether an open calculation must
 * first be closed with the equals key, when the tape counts as full, and how a block is closed.
 * Each function is tested as a plain function of the tape text. The closed block is passed back to
 * needsEquals to show that the two rules agree.
 */
#include "interest/tapeappendprotocol.h"

#include <gtest/gtest.h>

namespace
{

// A line ending in T is not enough. A tape needs no equals key only when its last line is the row
// of equals signs.
TEST(TapeAppendProtocol, NeedsEquals_OnlyATapeClosedByTheBlockEndLineSkipsTheEqualsKey)
{
    struct Case {
        const char* name;
        QString tape;
        bool needsEquals;
    };
    const std::vector<Case> cases = {
        {"empty tape", QString(), true},
        {"block-end line", QStringLiteral("                  100,00 +\r\n =========================\r\n"),
         false},
        {"total line", QStringLiteral("                  100,00 T\r\n"), true},
        {"operator line", QStringLiteral("                  100,00 +\r\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TapeAppendProtocol::needsEquals(c.tape), c.needsEquals);
    }
}

// The bound is exact: 21000 characters is not full, one more is.
TEST(TapeAppendProtocol, IsFull_OnlyAboveTwentyOneThousandCharacters)
{
    EXPECT_FALSE(TapeAppendProtocol::isFull(QString(21000, QLatin1Char('x'))));
    EXPECT_TRUE(TapeAppendProtocol::isFull(QString(21001, QLatin1Char('x'))));
}

TEST(TapeAppendProtocol, Closed_EndsTheBlockWithTheBlockEndLine)
{
    const QString closed = TapeAppendProtocol::closed(QStringLiteral("                  100,00 "));
    EXPECT_EQ(closed, QStringLiteral("                  100,00 \r\n =========================\r\n"));
    EXPECT_FALSE(TapeAppendProtocol::needsEquals(closed)) << "a closed block needs no further equals";
}

} // namespace
