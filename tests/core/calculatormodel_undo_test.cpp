// Undo and redo of the open calculation: each undo takes back the last tape line with the total
// and the operator before it; each redo types the value and the operator again.
#include "enginefixture.h"

#include <QSignalSpy>

namespace
{

class UndoTest : public EngineTest
{
protected:
    // The expected state after a step: tape rows, total, pending operator, counter, and whether
    // undo and redo are enabled.
    struct State {
        QStringList lines;
        const char* total;
        const char* pending;
        const char* counter;
        bool undo;
        bool redo;
    };

    // All six parts are checked with EXPECT, so one call reports every mismatch in the state.
    void expectState(const State& s)
    {
        EXPECT_EQ(lines(), s.lines);
        EXPECT_EQ(model->total(), QString::fromUtf8(s.total));
        EXPECT_EQ(model->pendingOperator(), QString::fromUtf8(s.pending));
        EXPECT_EQ(model->counter(), QString::fromUtf8(s.counter));
        EXPECT_EQ(model->undoEnabled(), s.undo);
        EXPECT_EQ(model->redoEnabled(), s.redo);
    }
};

TEST_F(UndoTest, UndoTakesBackTheLastLineAndRedoWritesItAgain)
{
    QSignalSpy menus(model.get(), &CalculatorModel::undoRedoChanged);
    type("200+50-");
    // After "200+50-" the total is 250 and "-" waits for the next value. Nothing has been undone
    // yet, so redo is off.
    expectState({{op("200,00", "+"), op("50,00", "-")}, "250,00", "-", "002", true, false});

    model->mnuUndo_Click();
    // Undo drops the 50,00 row and restores the total, the "+" and the counter that stood before
    // it. The entry is cleared to "0" and the display shows 200,00.
    expectState({{op("200,00", "+")}, "200,00", "+", "001", true, true});
    EXPECT_EQ(model->display(), QStringLiteral("200,00"));
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    ASSERT_FALSE(menus.isEmpty());
    // undoRedoChanged carries undo's then redo's enabled state.
    EXPECT_EQ(menus.last(), (QVariantList{true, true}));

    model->mnuRedo_Click();
    expectState({{op("200,00", "+"), op("50,00", "-")}, "250,00", "-", "002", true, false});
    EXPECT_EQ(menus.last(), (QVariantList{true, false}));
}

TEST_F(UndoTest, UndoingEveryStepAndRedoingThemRestoresTheCalculation)
{
    type("1+2*3-");
    // 1 + 2 = 3, times 3 = 9. The pending operator reads "*" while the tape marker is "×".
    const QStringList all = {op("1,00", "+"), op("2,00", "\u00D7"), op("3,00", "-")};

    struct Step {
        const char* name;
        void (CalculatorModel::*action)();
        State after;
    };
    const std::vector<Step> steps = {
        {"undo 3 -", &CalculatorModel::mnuUndo_Click, {all.mid(0, 2), "3,00", "*", "002", true, true}},
        {"undo 2 \u00D7", &CalculatorModel::mnuUndo_Click, {all.mid(0, 1), "1,00", "+", "001", true, true}},
        {"undo 1 +", &CalculatorModel::mnuUndo_Click, {{}, "0,00", "+", "000", false, true}},
        {"undo with nothing left", &CalculatorModel::mnuUndo_Click, {{}, "0,00", "+", "000", false, true}},
        {"redo 1 +", &CalculatorModel::mnuRedo_Click, {all.mid(0, 1), "1,00", "+", "001", true, true}},
        {"redo 2 \u00D7", &CalculatorModel::mnuRedo_Click, {all.mid(0, 2), "3,00", "*", "002", true, true}},
        {"redo 3 -", &CalculatorModel::mnuRedo_Click, {all, "9,00", "-", "003", true, false}},
        {"redo with nothing left", &CalculatorModel::mnuRedo_Click, {all, "9,00", "-", "003", true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (model.get()->*step.action)();
        expectState(step.after);
    }

    // The calculation goes on from the replayed steps: 9 - 4.
    type("4=");
    const QStringList block = {op("4,00", "="), count("004"), totalLine("5,00"), end()};
    EXPECT_EQ(lines(), all + block);
}

TEST_F(UndoTest, NewStepAfterTwoUndosUsesUpOnlyTheNewestRedoEntry)
{
    type("1+2+3+");
    model->mnuUndo_Click();
    model->mnuUndo_Click();
    ASSERT_TRUE(model->redoEnabled());

    // The second undo's entry (2) is used up; the first undo's (3) is left to replay.
    type("7+");
    expectState({{op("1,00", "+"), op("7,00", "+")}, "8,00", "+", "002", true, true});

    model->mnuRedo_Click();
    expectState({{op("1,00", "+"), op("7,00", "+"), op("3,00", "+")}, "11,00", "+", "003", true, false});
}

TEST_F(UndoTest, RedoEntriesOutliveATotalUntilUsedUpOrCleared)
{
    type("1+2+3+");
    model->mnuUndo_Click();
    model->mnuUndo_Click();
    // Closing the calculation resets the counter, which uses up the newest entry (2).
    type("=");
    // With nothing typed, "=" takes the place of the last line's marker.
    const QStringList closed = {op("1,00", "="), count("001"), totalLine("1,00"), end()};
    ASSERT_EQ(lines(), closed);
    EXPECT_FALSE(model->undoEnabled());
    EXPECT_TRUE(model->redoEnabled());

    // The entry left (3) opens the next calculation.
    model->mnuRedo_Click();
    // Redo writes 3,00 "+" as the first row of a new calculation, counted "001", and redo is then
    // empty.
    expectState({closed + QStringList{op("3,00", "+")}, "3,00", "+", "001", true, false});

    // LimpaTudo empties whatever is left.
    model->mnuUndo_Click();
    model->mnuUndo_Click();
    ASSERT_TRUE(model->redoEnabled());
    model->LimpaTudo();
    EXPECT_FALSE(model->redoEnabled());
}

TEST_F(UndoTest, UndoNeverReachesBehindATotal)
{
    type("5+3=");
    const QStringList block = {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()};
    // Right after a total, both histories are empty.
    expectState({block, "0", "+", "000", false, false});

    type("2+");
    EXPECT_TRUE(model->undoEnabled());
    model->mnuUndo_Click();
    // Undo removes only the new 2,00 row and stops at the closed block. A second undo removes
    // nothing more.
    expectState({block, "0", "+", "000", false, true});
    model->mnuUndo_Click();
    EXPECT_EQ(lines(), block);
}

TEST_F(UndoTest, TotalAndClearingEmptyBothHistories)
{
    struct Case {
        const char* name;
        const char* keys;
        bool clear;
    };
    // Both a total and LimpaTudo must empty undo and redo, leaving later undo and redo clicks with
    // no effect.
    const std::vector<Case> cases = {
        {"a total", "=", false},
        {"clearing the calculation", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // reset() clears the previous case's tape and histories.
        reset();
        type("5+3+");
        model->mnuUndo_Click();
        ASSERT_TRUE(model->redoEnabled());
        type(c.keys);
        if (c.clear)
            model->LimpaTudo();
        EXPECT_FALSE(model->undoEnabled());
        EXPECT_FALSE(model->redoEnabled());
        const QString tape = model->tape();
        model->mnuRedo_Click();
        model->mnuUndo_Click();
        EXPECT_EQ(model->tape(), tape);
    }
}

TEST_F(UndoTest, RedoOfAStepWithoutOperatorKeyOnlyFillsTheEntry)
{
    type("5+3+");
    // A tool window has taken the calculation over.
    model->setPendingOperator(QStringLiteral("T"));
    model->mnuUndo_Click();
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    const QString tape = model->tape();

    // Redo then only puts 3,00 back into the entry: no row is written and redo stays enabled.
    model->mnuRedo_Click();
    EXPECT_EQ(model->entry(), QStringLiteral("3,00"));
    EXPECT_EQ(model->tape(), tape);
    EXPECT_TRUE(model->redoEnabled());
}

TEST_F(UndoTest, RedoWithEnterAddingWritesTheLineAgain)
{
    reset(0, true);
    // Here Enter adds each value with "+", so "200\n50\n" writes two "+" rows.
    type("200\n50\n");
    model->mnuUndo_Click();
    EXPECT_EQ(lines(), QStringList{op("200,00", "+")});

    // Redo writes the 50,00 row again, as Enter did, bringing the total back to 250.
    model->mnuRedo_Click();
    expectState({{op("200,00", "+"), op("50,00", "+")}, "250,00", "+", "002", true, false});
}

TEST_F(UndoTest, UndoAndRedoInTimeMode)
{
    model->mnuTempo_Click();
    // In time mode 01:30:00 + 00:30:00 = 02:00:00. Undo and redo move the time display between
    // 01:30:00 and 02:00:00.
    type("013000+003000+");
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("02:00:00"));

    model->mnuUndo_Click();
    EXPECT_EQ(lines(), (QStringList{end(), op("01:30:00", "+")}));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("01:30:00"));

    model->mnuRedo_Click();
    EXPECT_EQ(lines(), (QStringList{end(), op("01:30:00", "+"), op("00:30:00", "+")}));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("02:00:00"));
    EXPECT_FALSE(model->redoEnabled());
}

TEST_F(UndoTest, StepsNotRecordedAreNotUndone)
{
    struct Case {
        const char* name;
        void (*prepare)(CalculatorModel&, const TapeState&);
    };
    type("5+3+");
    // The state after "5+3+" is saved before the cases run so that it can be restored from.
    const TapeState saved = model->tapeState();
    const std::vector<Case> cases = {
        {"steps made while the window is hidden",
         [](CalculatorModel& m, const TapeState&) {
             // While the window is hidden, keys still build the calculation but record no undo
             // steps.
             m.setWindowVisible(false);
             for (int key : {'5', '+', '3', '+'})
                 m.typeKey(key);
         }},
        {"a calculation restored from the last run",
         [](CalculatorModel& m, const TapeState& state) {
             // Restoring the tape and then the calculation rebuilds the open calculation without
             // any undo history.
             m.restoreTape(state.tape);
             m.restoreCalculation(state);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset model, so undo can only be enabled by what prepare does.
        reset();
        c.prepare(*model, saved);
        EXPECT_FALSE(model->undoEnabled());
        const QString tape = model->tape();
        model->mnuUndo_Click();
        EXPECT_EQ(model->tape(), tape);
    }
}

} // namespace
