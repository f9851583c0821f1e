// Time mode: values typed as hhmmss, kept in seconds, shown and written as hh:mm:ss.
#include "enginefixture.h"

namespace
{

// Every test in the fixture starts in time mode; the ASSERT stops the test if the switch failed.
class TimeModeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        model->mnuTempo_Click();
        ASSERT_TRUE(model->timeMode());
    }
};

TEST_F(TimeModeTest, AddsHoursMinutesAndSeconds)
{
    // "13000" is 1:30:00 (5400 s) and "4500" is 0:45:00 (2700 s). Their sum, 8100 s, is shown in
    // seconds on the display and as 02:15:00 on the tape, the time display and the clipboard.
    type("13000+4500=");
    // Switching the mode first closed the (empty) calculation.
    EXPECT_EQ(lines(), (QStringList{end(), op("01:30:00", "+"), op("00:45:00", "="), count("002"),
                                    totalLine("02:15:00"), end()}));
    EXPECT_EQ(model->display(), QStringLiteral("8100"));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("02:15:00"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("02:15:00"));
    // The total itself was reset to "0" by the closing "=".
    EXPECT_EQ(model->total(), QStringLiteral("0"));
}

TEST_F(TimeModeTest, TypedDigitsFillTheTimeFromTheRight)
{
    type("13045");
    // 1 h, 30 min and 45 s is 3600 + 1800 + 45 = 5445 s.
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("01:30:45"));
    EXPECT_EQ(model->display(), QStringLiteral("5445"));
}

TEST_F(TimeModeTest, SecondsAreRoundedBeforeTheyAreSplit)
{
    // 17:59 is 1079 s. Halved it gives 539.5, which rounds to 540 = 00:09:00. The divisor "2" is
    // written as 00:00:02.
    type("1759/2=");
    EXPECT_EQ(lines(), (QStringList{end(), op("00:17:59", "÷"), op("00:00:02", "="), count("002"),
                                    totalLine("00:09:00"), end()}));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("00:09:00"));
    EXPECT_EQ(model->display(), QStringLiteral("540"));
}

TEST_F(TimeModeTest, OperatorTestsReadTheSecondsDisplay)
{
    // After "+" the display holds the total in seconds: "-" is an operator, not a sign.
    type("13000+-4500=");
    // The "-" right after "+" replaces the pending operator, so the first row's marker becomes "-"
    // and 5400 - 2700 = 2700 = 00:45:00.
    EXPECT_EQ(lines(), (QStringList{end(), op("01:30:00", "-"), op("00:45:00", "="), count("002"),
                                    totalLine("00:45:00"), end()}));
}

TEST_F(TimeModeTest, OperatorAfterATotalContinuesWithTheTime)
{
    type("13000+4500=+=");
    // mid(6) skips the switch's end row and the first block's five rows. With nothing typed, "+="
    // carries 02:15:00 into a one-value block.
    EXPECT_EQ(lines().mid(6), (QStringList{op("02:15:00", "="), count("001"), totalLine("02:15:00"), end()}));
}

TEST_F(TimeModeTest, DecimalAndPercentKeysDoNothing)
{
    // The comma and percent keys are ignored, so the entry stays "5" (00:00:05) and no row is
    // written.
    type("5,%");
    EXPECT_EQ(model->entry(), QStringLiteral("5"));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("00:00:05"));
    EXPECT_EQ(lines(), QStringList{end()});
    EXPECT_FALSE(model->keyEnabled(QStringLiteral("chkVirgula")));
}

TEST_F(TimeModeTest, DeleteClearsTheTimeThenTheTape)
{
    type("5+7");
    // The first key 46 clears only the entry and the time display. The second clears the tape down
    // to the header and its CR LF.
    model->Form_KeyDown(46);
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("00:00:00"));
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(lines(), (QStringList{end(), op("00:00:05", "+")}));
    model->Form_KeyDown(46);
    EXPECT_EQ(model->tape(), QString::fromLatin1(kHeader) + QStringLiteral("\r\n"));
}

TEST_F(TimeModeTest, MemoryIsEmptiedAndItsKeysDisabled)
{
    // The first switch turns time mode off so the memory can take a number. Switching back on
    // empties it.
    model->mnuTempo_Click(); // back to numbers to fill the memory
    type("5");
    model->Mmais_Click();
    ASSERT_EQ(model->memory(), QStringLiteral("5"));
    model->mnuTempo_Click();
    EXPECT_EQ(model->memory(), QString());
    for (const char* key : {"chkVirgula", "MC", "MR", "Mmais", "Mmenos"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(model->keyEnabled(QString::fromLatin1(key)));
        // The keypad lookup defaults to true, so a key the keypad never saw would fail this check.
        EXPECT_FALSE(keypad.enabled_.value(QString::fromLatin1(key), true));
    }
    type("7");
    model->Mmais_Click();
    EXPECT_EQ(model->memory(), QString()) << "a disabled key takes no clicks";

    // Switching time mode off enables the memory keys again, on the model and on the keypad alike.
    model->mnuTempo_Click();
    EXPECT_TRUE(model->keyEnabled(QStringLiteral("Mmais")));
    EXPECT_TRUE(keypad.enabled_.value(QStringLiteral("Mmais")));
}

TEST_F(TimeModeTest, SwitchingFinishesThePendingCalculation)
{
    // Switching modes with "13000+4500" open closes it as if "=" had been typed. mid(1) skips the
    // end row written by SetUp's switch.
    type("13000+4500");
    model->mnuTempo_Click();
    EXPECT_FALSE(model->timeMode());
    EXPECT_EQ(lines().mid(1), (QStringList{op("01:30:00", "+"), op("00:45:00", "="), count("002"),
                                           totalLine("02:15:00"), end()}));
    // Back in number mode, the display shows 0,00 and the time display is cleared.
    EXPECT_EQ(model->display(), QStringLiteral("0,00"));
    EXPECT_EQ(model->timeDisplay(), QStringLiteral("00:00:00"));
}

TEST_F(TimeModeTest, NegativeTimesAndProductsKeepTheirSignAndCarryIntoHours)
{
    struct Case {
        const char* name;
        const char* keys;
        QStringList lines; // after the block end the switch wrote
        QString display;
        QString timeDisplay;
    };
    // -5400 + 2700 = -2700 is -00:45:00. 5400 × 2 = 10800 is 03:00:00. The second "+" does not
    // re-add 01:30:00, so the block has one value. 20 h + 10 h = 108000 s, shown as 30:00:00
    // without wrapping at 24 hours.
    const QList<Case> cases = {
        {"a negative first time",
         "-13000+4500=",
         {op("-01:30:00", "+"), op("00:45:00", "="), count("002"), totalLine("-00:45:00"), end()},
         "-2700",
         "-00:45:00"},
        {"a time times a number of seconds",
         "13000*2=",
         {op("01:30:00", "×"), op("00:00:02", "="), count("002"), totalLine("03:00:00"), end()},
         "10800",
         "03:00:00"},
        {"the same operator twice does not repeat in time mode",
         "13000++=",
         {op("01:30:00", "="), count("001"), totalLine("01:30:00"), end()},
         "5400",
         "01:30:00"},
        {"hours past a day",
         "200000+100000=",
         {op("20:00:00", "+"), op("10:00:00", "="), count("002"), totalLine("30:00:00"), end()},
         "108000",
         "30:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // reset() returns to number mode, so time mode is switched on again. That switch writes
        // the end row that every case's rows follow.
        reset();
        model->mnuTempo_Click();
        type(c.keys);
        EXPECT_EQ(lines(), QStringList{end()} + c.lines);
        EXPECT_EQ(model->display(), c.display);
        EXPECT_EQ(model->timeDisplay(), c.timeDisplay);
        EXPECT_EQ(clipboard.text(), c.timeDisplay);
    }
}

// ConverterTempo turns plain seconds into hh:mm:ss and hh:mm:ss into seconds. For example, 3723 =
// 3600 + 120 + 3 is 01:02:03, 539,5 rounds to 540, 90000 stays 25:00:00, and "8.100,00" reads as
// 8100 s. Unpadded fields and letters give the outputs listed.
TEST_F(EngineTest, ConverterTempoTurnsSecondsAndTimesIntoEachOther)
{
    const QList<std::pair<QString, QString>> cases = {
        {"0", "00:00:00"},     {"3723", "01:02:03"}, {"90000", "25:00:00"},  {"-90", "-00:01:30"},
        {"539,5", "00:09:00"}, {"1:02:03", "3723"},  {"-01:02:03", "-3723"}, {"100:00:00", "360000"},
        {"1:2:3", ""},         {"abc", ""},          {"-abc", "-"},          {"8.100,00", "02:15:00"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in.toStdString());
        EXPECT_EQ(model->ConverterTempo(in), out);
    }
}

} // namespace
