/*
 * Checks CalculationHistory, which keeps undo steps of a total with its pending operator, plus
 * redo entries. stepTaken records a step only when its second flag is set. A step with the third
 * flag set is a close that ends undo, and every step uses up the newest redo. Steps come back from
 * takeStep newest first, and clear() drops the redo entries.
 */
#include "core/calculationhistory.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

using Step = CalculationHistory::Step;
using Redo = CalculationHistory::Redo;

TEST(CalculationHistory, EmptyHistoryTakesNothingBackAndHasNothingToReplay)
{
    CalculationHistory history;
    EXPECT_FALSE(history.takeStep().has_value());
    EXPECT_FALSE(history.newestRedo().has_value());
    // A close with nothing recorded, then more take-backs than steps: never a crash.
    history.stepTaken({QStringLiteral("0"), QStringLiteral("+")}, false, true);
    history.stepTaken({QStringLiteral("5"), QStringLiteral("+")}, true, false);
    EXPECT_TRUE(history.takeStep().has_value());
    EXPECT_FALSE(history.takeStep().has_value());
    EXPECT_FALSE(history.canUndo());
}

TEST(CalculationHistory, StepsComeBackNewestFirstWithTheirOperators)
{
    CalculationHistory history;
    history.stepTaken({QStringLiteral("0"), QStringLiteral("+")}, true, false);
    history.stepTaken({QStringLiteral("12"), QStringLiteral("*")}, true, false);
    // The second flag is false, so this step is not recorded and takeStep returns the "12" step.
    history.stepTaken({QStringLiteral("hidden"), QStringLiteral("/")}, false, false);
    const std::optional<Step> newest = history.takeStep();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->total, QStringLiteral("12"));
    EXPECT_EQ(newest->pendingOperator, QStringLiteral("*"));
    EXPECT_EQ(history.takeStep()->total, QStringLiteral("0"));
}

TEST(CalculationHistory, NewStepUsesUpTheNewestRedoOnlyAndATotalKeepsTheOthers)
{
    CalculationHistory history;
    history.addRedo({QStringLiteral("7"), QStringLiteral("+")});
    history.addRedo({QStringLiteral("3"), QStringLiteral("-")});
    // This step uses up the newest redo, "3", and leaves "7".
    history.stepTaken({QStringLiteral("10"), QStringLiteral("+")}, true, false);
    ASSERT_TRUE(history.newestRedo());
    EXPECT_EQ(history.newestRedo()->value, QStringLiteral("7"));

    // The closing step uses up "7" as well, and undo cannot go back past it.
    history.stepTaken({QStringLiteral("17"), QStringLiteral("+")}, true, true);
    EXPECT_FALSE(history.canUndo()) << "undo never reaches behind a total";
    EXPECT_FALSE(history.canRedo());

    history.addRedo({QStringLiteral("4"), QStringLiteral("+")});
    history.clear();
    EXPECT_FALSE(history.canRedo());
}

} // namespace
