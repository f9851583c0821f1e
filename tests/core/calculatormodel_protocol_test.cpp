// What other windows rely on: the "=" they send, the full-tape question, their blocks on the
// tape, and the calculation carried between runs.
#include "enginefixture.h"

namespace
{

// A tape whose lines end in a closed block, `length` characters long.
QString closedTape(int length)
{
    // Checks what other windows depend on: the full-tape question above 21000 characters, the
    // calls an interest window makes to close a block and append its own lines, writes through the
    // tape box, saving and restoring a calculation, and clearing to a dated header. closedTape
    // builds a tape of an exact length that ends in a closed block, so a test can place it at or
    // just past the limit.
    QString tape = QString::fromLatin1(" 15/03/2024 ==============\r\n");
    // Closing lines of 28 characters are added while they still fit within the length.
    while (tape.size() + 28 <= length)
        tape += QStringLiteral(" =========================\r\n");
    // The remainder, under 28, is padded with spaces in front. Worked: closedTape(20889) is the
    // header plus 745 closing lines (20888 characters) behind one space.
    return QString(length - tape.size(), u' ') + tape;
}

TEST_F(EngineTest, FullTapeQuestionIsAskedAboveTwentyOneThousandCharacters)
{
    // "5+=" adds 112 characters: four lines.
    model->restoreTape(closedTape(21000 - 112));
    // Landing on exactly 21000 characters asks nothing.
    type("5+=");
    EXPECT_EQ(model->tape().size(), 21000);
    EXPECT_TRUE(boxes.shown.isEmpty());

    reset();
    model->restoreTape(closedTape(21001 - 112));
    boxes.answers = {MessageBoxes::Answer::No};
    type("5+=");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Calculation's list is full.\r\n\r\n"
                                                  "Do you want to erase all the calculations of the list?"));
    EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Question);
    EXPECT_EQ(sounds.silenced, 1) << "the key's note stops before the question";
    // No keeps the tape, and the total still reaches the clipboard.
    EXPECT_EQ(model->tape().size(), 21001) << "No keeps the tape";
    EXPECT_EQ(clipboard.text(), QStringLiteral("5,00"));

    reset();
    model->restoreTape(closedTape(21001 - 112));
    boxes.answers = {MessageBoxes::Answer::Yes};
    // Yes clears the tape to its header, with the pending operator back to "+" and the display at
    // "0,00".
    type("5+=");
    EXPECT_EQ(model->tape(), QString::fromLatin1(kHeader) + QStringLiteral("\r\n"));
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    EXPECT_EQ(model->display(), QStringLiteral("0,00"));
}

TEST_F(EngineTest, InterestWindowBlockClosesOnlyWhatWasApplied)
{
    type("5+3");
    // The interest windows' protocol.
    model->setPendingOperator(QStringLiteral("T"));
    model->setEntryText(QStringLiteral("0"));
    ASSERT_NE(model->tape().at(model->tape().size() - 4), u'=');
    // With the operator set to "T" and the entry "0", "=" turns the last "+" into "=" and totals
    // only the 5. The typed 3 is dropped.
    model->Form_KeyPress('=');
    model->setKeyValue(QStringLiteral("chkIgual"), false);
    EXPECT_FALSE(model->confirmClearFullTape());
    // The window's lines are appended without applying anything. LimpaTudo then zeroes the total
    // and counter and restores the pending "+".
    model->appendTapeBlock(QStringLiteral("            INITIAL VALUE \r\n") + end() + QStringLiteral("\r\n"));
    model->LimpaTudo();

    EXPECT_EQ(lines(), (QStringList{op("5,00", "="), count("001"), totalLine("5,00"), end(),
                                    QStringLiteral("            INITIAL VALUE "), end()}));
    EXPECT_EQ(model->total(), QStringLiteral("0,00"));
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkIgual")));
}

TEST_F(EngineTest, AppendedBlockAppliesNothingEvenWithAValueTyped)
{
    type("5+7");
    // The typed 7 is not applied: the total stays 5 and the counter stays 1.
    model->appendTapeBlock(end() + QStringLiteral("\r\n"));
    EXPECT_EQ(model->total(), QStringLiteral("5,00"));
    EXPECT_EQ(model->counter(), QStringLiteral("001"));
}

TEST_F(EngineTest, TapeWriteAppliesThePendingStep)
{
    // A write through the tape box is an ordinary change: the typed value is applied.
    type("5+7");
    // Writing the tape applies the typed 7: 5 + 7 = 12, with two steps counted.
    model->setTapeText(model->tape() + op("7,00", "+") + QStringLiteral("\r\n"));
    EXPECT_EQ(model->total(), QStringLiteral("12,00"));
    EXPECT_EQ(model->counter(), QStringLiteral("002"));
    EXPECT_EQ(model->ultimaEntrada(), QStringLiteral("7"));
}

TEST_F(EngineTest, SavedCalculationContinuesAfterRestore)
{
    type("5+3");
    const TapeState state = model->tapeState();
    EXPECT_EQ(state.total, QStringLiteral("5,00"));
    EXPECT_EQ(state.pendingOperator, QStringLiteral("+"));
    EXPECT_EQ(state.entry, QStringLiteral("3"));
    EXPECT_EQ(state.display, QStringLiteral("3,00"));
    EXPECT_EQ(state.counter, QStringLiteral("001"));

    reset();
    // The tape is restored before the calculation, and the "=" then applies the restored entry of
    // 3.
    model->restoreTape(state.tape);
    model->restoreCalculation(state);
    type("=");
    EXPECT_EQ(lines(),
              (QStringList{op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()}));
}

TEST_F(EngineTest, ClearingTheTapeStartsItWithTheDate)
{
    type("5+3=");
    // The header written on clearing uses the date format in force at that moment, and it is still
    // 28 characters long.
    values.FormatoData = QStringLiteral("mm/dd/yyyy");
    model->mnuLimpar_Click();
    EXPECT_EQ(model->tape(), QStringLiteral(" 03/15/2024 ==============\r\n"));
    EXPECT_EQ(model->tape().size(), 28);
}

} // namespace
