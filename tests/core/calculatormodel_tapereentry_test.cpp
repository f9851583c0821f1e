// Double click on the tape: a value of the tape entered again and added, its line highlighted;
// a time switching time mode on first; and everything a double click must leave alone.
#include "tapefixture.h"

namespace
{

// SetUp closes "5+3=" before every test, so each test starts with a closed block and a counter of
// "000".
class TapeReentryTest : public TapeTest
{
protected:
    // "5 + 3 =": lines at 28, 56, 84, 112 and 140; the "3,00" of the second line is at 76..79,
    // its line's CR at 82.
    void SetUp() override { type("5+3="); }

    QStringList closedBlock() const
    {
        return {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()};
    }
};

// Offsets 76 and 78 fall on the "3,00" at 76..79, and 80 is just after it. All three pick the same
// value.
TEST_F(TapeReentryTest, DoubleClickedValueIsAddedAndItsLineHighlighted)
{
    struct Case {
        const char* name;
        int position;
    };
    const std::vector<Case> cases = {
        {"first character", 76},
        {"inside the value", 78},
        {"just after its last character", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tape is reset and retyped because each double click adds a row, which would shift
        // the offsets for the next case.
        resetTape();
        type("5+3=");
        QSignalSpy selections(model.get(), &CalculatorModel::tapeSelectionRequested);
        model->txtFita_DblClick(c.position);

        // The re-entered value opens a new calculation below the closed block: its row carries
        // "+", the total is 3,00 and the counter is 001.
        EXPECT_EQ(lines(), closedBlock() + QStringList{op("3,00", "+")});
        EXPECT_EQ(model->total(), QStringLiteral("3,00"));
        EXPECT_EQ(model->counter(), QStringLiteral("001"));
        EXPECT_EQ(model->display(), QStringLiteral("3,00"));
        // From the value to the end of its line, its CR included.
        ASSERT_EQ(selections.count(), 1);
        // The selection runs from the value at 76 through the CR at 82: seven characters.
        EXPECT_EQ(selections.at(0).at(0).toInt(), 76);
        EXPECT_EQ(selections.at(0).at(1).toInt(), 7);
        // The keypad's chkMais is not left pressed by the re-entry.
        EXPECT_FALSE(keypad.values.value(QStringLiteral("chkMais")));
    }
}

// The tape is restored from a header, one 4,00 row and a block end row. The double click then
// writes the value again under that end row.
TEST_F(TapeReentryTest, WithEnterAddingTheValueIsAddedByEnter)
{
    resetTape(0, true);
    model->restoreTape(header() + op("4,00", "+") + QStringLiteral("\r\n") + end() + QStringLiteral("\r\n"));
    model->txtFita_DblClick(at("4,00"));

    EXPECT_EQ(lines(), (QStringList{op("4,00", "+"), end(), op("4,00", "+")}));
    EXPECT_EQ(model->total(), QStringLiteral("4,00"));
    EXPECT_EQ(model->codigoOperador(), QStringLiteral("2"));
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkMais")));
}

TEST_F(TapeReentryTest, DoubleClickOnWhatIsNoValueChangesNothing)
{
    struct Case {
        const char* name;
        int position;
    };
    const std::vector<Case> cases = {
        {"the operator marker", 81}, {"the blanks before a value", 60}, {"the block end line", 150},
        {"the header's date", 5},    {"past the tape's end", 10000},    {"before the tape's start", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tape = model->tape();
        QSignalSpy selections(model.get(), &CalculatorModel::tapeSelectionRequested);
        model->txtFita_DblClick(c.position);
        EXPECT_EQ(model->tape(), tape);
        EXPECT_EQ(model->counter(), QStringLiteral("000"));
        // A double click on the header's date must not switch time mode on.
        EXPECT_FALSE(model->timeMode()) << "a date is no time to enter";
        EXPECT_EQ(selections.count(), 0);
    }
}

TEST_F(TapeReentryTest, ZeroIsNotEnteredAgain)
{
    type("5-5=");
    const QString tape = model->tape();
    // "5-5=" leaves a total row of 0,00. Double-clicking that zero neither changes the tape nor
    // opens a calculation.
    model->txtFita_DblClick(at("0,00 T"));
    EXPECT_EQ(model->tape(), tape);
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
}

TEST_F(TapeReentryTest, NothingIsEnteredInEditMode)
{
    model->mnuEditar_Click();
    const QString tape = model->tape();
    // 76 is the "3,00" that adds a row outside edit mode. In edit mode it changes neither the tape
    // nor the entry.
    model->txtFita_DblClick(76);
    EXPECT_EQ(model->tape(), tape);
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
}

TEST_F(TapeReentryTest, DoubleClickedTimeSwitchesTimeModeOnAndIsEnteredAgain)
{
    model->mnuTempo_Click();
    // The time is typed in time mode and its calculation closed there, then time mode is switched
    // off before the double click.
    type("013000+=");
    model->mnuTempo_Click();
    ASSERT_FALSE(model->timeMode());
    const int time = at("01:30:00 =");

    // time + 3 falls inside "01:30:00". Clicking there switches time mode on first, then writes
    // the time as a new row, counted "001".
    model->txtFita_DblClick(time + 3);

    EXPECT_TRUE(model->timeMode());
    EXPECT_EQ(lines().last(), op("01:30:00", "+"));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("01:30:00"));
    EXPECT_EQ(model->counter(), QStringLiteral("001"));

    // In time mode a plain number is not entered.
    const QString tape = model->tape();
    // In time mode the "3,00" at 76 is a plain number, so double-clicking it writes nothing.
    model->txtFita_DblClick(76);
    EXPECT_EQ(model->tape(), tape);
}

TEST_F(TapeReentryTest, ValueFarBeyondSixteenBitPositionsIsEnteredAndHighlighted)
{
    // The value is placed beyond offset 65535. Both re-entry and the selection's start must keep
    // full int offsets there.
    model->restoreTape(longTape(70000) + op("7,25", "+") + QStringLiteral("\r\n") + end() +
                       QStringLiteral("\r\n"));
    const int value = at("7,25");
    ASSERT_GT(value, 65535);
    QSignalSpy selections(model.get(), &CalculatorModel::tapeSelectionRequested);

    model->txtFita_DblClick(value);

    EXPECT_EQ(lines().last(), op("7,25", "+"));
    EXPECT_EQ(model->total(), QStringLiteral("7,25"));
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(selections.at(0).at(0).toInt(), value);
    // The length is 7 here too, the same shape as the short-tape value row.
    EXPECT_EQ(selections.at(0).at(1).toInt(), 7);
}

} // namespace
