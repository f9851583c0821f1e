// Undo and redo around the edges of a calculation: after a total that the next step continues,
// after the calculation was cleared, after a replaced marker, across a change of format, and the
// percent key after an undo.
#include "enginefixture.h"

namespace
{

class UndoChainTest : public EngineTest
{
protected:
    // Checks a whole undo or redo state in one call. The pending operator is always expected to be
    // "+", so this helper only fits states whose last remaining step ends on plus.
    void expectState(const QStringList& expectedLines, const char* total, const char* counter, bool undo,
                     bool redo)
    {
        EXPECT_EQ(lines(), expectedLines);
        EXPECT_EQ(model->total(), QString::fromUtf8(total));
        EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
        EXPECT_EQ(model->counter(), QString::fromUtf8(counter));
        EXPECT_EQ(model->undoEnabled(), undo);
        EXPECT_EQ(model->redoEnabled(), redo);
    }
};

TEST_F(UndoChainTest, StepsContinuingATotalAreUndoneDownToTheTotalAndRedoneInOrder)
{
    // The "=" closes a four-line block with total 5,00. The "+" after it continues that total as
    // the first step of a new calculation, and "3+" then follows it.
    type("5+=+3+");
    const QStringList block = {op("5,00", "="), count("001"), totalLine("5,00"), end()};
    const QStringList all = block + QStringList{op("5,00", "+"), op("3,00", "+")};

    // The first undo takes back only the 3 line, leaving five lines with 5,00 still pending.
    model->mnuUndo_Click();
    expectState(all.mid(0, 5), "5,00", "001", true, true);
    // The second undo removes the step that continued the total. The closed block stays and cannot
    // be undone, so undo turns off and the total shows "0", not "0,00".
    model->mnuUndo_Click();
    expectState(block, "0", "000", false, true);
    EXPECT_EQ(model->display(), QStringLiteral("0"));

    model->mnuRedo_Click();
    expectState(all.mid(0, 5), "5,00", "001", true, true);
    // Redo replays the steps in their order, ending at 5 + 3 = 8,00 with two items counted and
    // nothing left to redo.
    model->mnuRedo_Click();
    expectState(all, "8,00", "002", true, false);
}

TEST_F(UndoChainTest, AfterClearingOnlyTheNewStepsAreUndone)
{
    type("5+3+");
    // Clearing the calculation keeps the tape but marks where undo stops.
    model->LimpaTudo();
    type("2+");
    // Undo removes only the 2 line. The earlier 5 and 3 lines stay on the tape, while the total
    // and counter are back to zero and undo is off.
    model->mnuUndo_Click();
    expectState({op("5,00", "+"), op("3,00", "+")}, "0,00", "000", false, true);
    // A further undo with undo disabled must leave the tape untouched.
    model->mnuUndo_Click();
    EXPECT_EQ(lines(), (QStringList{op("5,00", "+"), op("3,00", "+")}));
}

TEST_F(UndoChainTest, UndoOfAReplacedMarkerRedoesWithTheNewOperator)
{
    // The "-" replaces the "+" marker on the 5 line instead of adding a line, so the whole step is
    // one undo entry.
    type("5+-");
    model->mnuUndo_Click();
    expectState({}, "0,00", "000", false, true);
    // Redo brings the step back with the operator that replaced the marker, so "-" is pending.
    model->mnuRedo_Click();
    EXPECT_EQ(lines(), QStringList{op("5,00", "-")});
    EXPECT_EQ(model->total(), QStringLiteral("5,00"));
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("-"));
}

TEST_F(UndoChainTest, EqualsAfterAnUndoTotalsWhatIsLeft)
{
    type("200+50-");
    // Undoing "50-" leaves 200 as the only item, so "=" totals 200,00 with a count of 001 and puts
    // that total on the clipboard.
    model->mnuUndo_Click();
    type("=");
    EXPECT_EQ(lines(), (QStringList{op("200,00", "="), count("001"), totalLine("200,00"), end()}));
    EXPECT_EQ(clipboard.text(), QStringLiteral("200,00"));
}

TEST_F(UndoChainTest, RedoInFixedPointKeepsTheValueOfTheLine)
{
    struct Case {
        const char* name;
        int typedFormat;
        const char* keys;
        QString line; // the value the redone line must show
        QString total;
    };
    const QList<Case> cases = {
        {"typed as cents", 1, "12345+100+", QStringLiteral("1,00"), QStringLiteral("124,45")},
        {"typed in another format", 2, "12345+100+", QStringLiteral("100,00"), QStringLiteral("12.445,00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh fixture in the format its keys are typed in. In cents,
        // 12345 reads as 123,45, so the total is 123,45 + 1,00 = 124,45. In the other format the
        // total is 12345 + 100.
        reset(c.typedFormat);
        type(c.keys);
        // The switch to fixed currency comes between typing and undo, so the redo crosses a change
        // of format.
        model->mnuNumeral_Click(CalculatorModel::kFixedCurrency);
        model->mnuUndo_Click();
        model->mnuRedo_Click();
        ASSERT_EQ(lines().size(), 2);
        EXPECT_EQ(lines().at(1), op(c.line.toUtf8().constData(), "+"));
        EXPECT_EQ(model->total(), c.total);
    }
}

// After an undo or a restored calculation the percent key must follow the operator that is
// pending then, the one the tape's last line shows, not the last operator key pressed.
TEST_F(UndoChainTest, PercentAfterAnUndoFollowsThePendingOperator)
{
    struct Case {
        const char* name;
        const char* keys;
        QString pendingMarker;
        QString total;
    };
    const QList<Case> cases = {
        {"plus pending after minus undone", "200+50-", QStringLiteral("+"), QStringLiteral("220,00")},
        {"minus pending after times undone", "200-50*", QStringLiteral("-"), QStringLiteral("180,00")},
        {"times pending after plus undone", "200*50+", QStringLiteral("×"), QStringLiteral("20,00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        type(c.keys);
        model->mnuUndo_Click();
        // 10% is taken of 200 under the pending operator: 200 + 20 = 220, 200 − 20 = 180, 200 ×
        // 10% = 20.
        type("10%");
        EXPECT_EQ(lines(), (QStringList{op("200,00", c.pendingMarker.toUtf8().constData()), op("10,00", "%"),
                                        count("002"), totalLine(c.total.toUtf8().constData()), end()}));
    }
}

TEST_F(EngineTest, PercentAfterARestoredCalculationFollowsItsPendingOperator)
{
    type("200-");
    // The state is taken before reset so it outlives the model it came from. The tape is restored
    // before the calculation, then the entry is selected.
    const TapeState saved = model->tapeState();
    reset();
    model->restoreTape(saved.tape);
    model->restoreCalculation(saved);
    model->SelecionarEntrada(); // as the window does when it is activated
    type("10%");
    EXPECT_EQ(lines(),
              (QStringList{op("200,00", "-"), op("10,00", "%"), count("002"), totalLine("180,00"), end()}));
}

} // namespace
