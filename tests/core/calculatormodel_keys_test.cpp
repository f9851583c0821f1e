// Key sequences through the dispatcher: the tape lines, display, total, counter and clipboard
// they leave, worked out by hand from the rules of the adding machine.
#include "enginefixture.h"

namespace
{

// Runs table-driven key sequences: each KeyCase gives a format, whether Enter adds, and the keys
// typed into a freshly reset model. It then lists the tape lines below the header and the display,
// total, counter and clipboard expected afterwards. KeySequenceTest::check performs the reset, the
// typing and the five comparisons under a trace named after the case. The single tests that follow
// cover the tape layout, division by a displayed zero, overflow, long totals cut on the tape, the
// counter's width, a hidden window, clipboard collection, the embedded-keypad letters, and what
// Form_KeyPress consumes or passes on.
struct KeyCase {
    const char* name;
    int format;
    bool enterAdds;
    const char* keys;
    QStringList lines; // below the date header
    QString display;
    QString total;
    QString counter;
    QString clipboard;
};

// Adds only the shared check routine to the engine fixture.
class KeySequenceTest : public EngineTest
{
protected:
    // Every case resets with its own format and Enter mode before typing, so no state carries over
    // from the previous case.
    void check(const KeyCase& c)
    {
        SCOPED_TRACE(c.name);
        reset(c.format, c.enterAdds);
        type(c.keys);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(model->display(), c.display);
        EXPECT_EQ(model->total(), c.total);
        EXPECT_EQ(model->counter(), c.counter);
        EXPECT_EQ(clipboard.text(), c.clipboard);
    }
};

TEST_F(KeySequenceTest, OperatorsWriteLinesAndTotalsCloseTheBlock)
{
    // After a block closed by one "=", the total column is "0". After a second "=", which clears,
    // it is "0,00". Worked: "10/3*3=" rounds 10 ÷ 3 to 3,33 before multiplying, giving 9,99.
    // "7++=" repeats 7 for the second "+", giving 14. A lone "=" writes only the closing line and
    // leaves the clipboard empty. Format 2 prints 10 and 3 without a separator but keeps the
    // decimals of 3,333333.
    const QList<KeyCase> cases = {
        {"add and subtract, two decimals",
         20,
         false,
         "5+3-2=",
         {op("5,00", "+"), op("3,00", "-"), op("2,00", "="), count("003"), totalLine("6,00"), end()},
         "6,00",
         "0",
         "000",
         "6,00"},
        {"total rounded at every step",
         20,
         false,
         "10/3*3=",
         {op("10,00", "÷"), op("3,00", "×"), op("3,00", "="), count("003"), totalLine("9,99"), end()},
         "9,99",
         "0",
         "000",
         "9,99"},
        {"equals right after an operator turns its marker",
         0,
         false,
         "5+=",
         {op("5,00", "="), count("001"), totalLine("5,00"), end()},
         "5,00",
         "0",
         "000",
         "5,00"},
        {"a second operator only changes the marker",
         0,
         false,
         "5+-3=",
         {op("5,00", "-"), op("3,00", "="), count("002"), totalLine("2,00"), end()},
         "2,00",
         "0",
         "000",
         "2,00"},
        {"the same operator twice repeats the value",
         0,
         false,
         "7++=",
         {op("7,00", "+"), op("7,00", "="), count("002"), totalLine("14,00"), end()},
         "14,00",
         "0",
         "000",
         "14,00"},
        {"an operator after a total continues with it",
         0,
         false,
         "12+=+3=",
         {op("12,00", "="), count("001"), totalLine("12,00"), end(), op("12,00", "+"), op("3,00", "="),
          count("002"), totalLine("15,00"), end()},
         "15,00",
         "0",
         "000",
         "15,00"},
        {"a digit after a total starts afresh",
         0,
         false,
         "12+=4+1=",
         {op("12,00", "="), count("001"), totalLine("12,00"), end(), op("4,00", "+"), op("1,00", "="),
          count("002"), totalLine("5,00"), end()},
         "5,00",
         "0",
         "000",
         "5,00"},
        {"equals twice closes the block and clears",
         0,
         false,
         "5+==",
         {op("5,00", "="), count("001"), totalLine("5,00"), end(), end()},
         "0,00",
         "0,00",
         "000",
         "5,00"},
        {"equals on a fresh tape only closes it", 0, false, "=", {end()}, "0,00", "0,00", "000", ""},
        {"plus after a clear does not bring the old total back",
         0,
         false,
         "5+==+",
         {op("5,00", "="), count("001"), totalLine("5,00"), end(), end()},
         "0,00",
         "0,00",
         "000",
         "5,00"},
        {"a quote does nothing",
         0,
         false,
         "5\"+=",
         {op("5,00", "="), count("001"), totalLine("5,00"), end()},
         "5,00",
         "0",
         "000",
         "5,00"},
        {"the numeric format drops a needless separator",
         2,
         false,
         "10/3=",
         {op("10", "÷"), op("3", "="), count("002"), totalLine("3,333333"), end()},
         "3,333333",
         "0",
         "000",
         "3,333333"},
        {"a negative value typed first",
         0,
         false,
         "-5+8=",
         {op("-5,00", "+"), op("8,00", "="), count("002"), totalLine("3,00"), end()},
         "3,00",
         "0",
         "000",
         "3,00"},
    };
    // The cases use EXPECT rather than ASSERT, so a failing case does not stop the later ones.
    for (const KeyCase& c : cases)
        check(c);
}

TEST_F(KeySequenceTest, PercentAppliesByTheOperatorBeforeIt)
{
    // The percent is taken of the running total: 200 + 10% = 220, 200 − 10% = 180, while after ×
    // or ÷ the result is the percentage itself, 20. With no total, "5%" writes nothing and clears.
    // A percent total behaves like any total: the next operator continues from 220.
    const QList<KeyCase> cases = {
        {"after plus adds the percentage",
         0,
         false,
         "200+10%",
         {op("200,00", "+"), op("10,00", "%"), count("002"), totalLine("220,00"), end()},
         "220,00",
         "0",
         "000",
         "220,00"},
        {"after minus takes it off",
         0,
         false,
         "200-10%",
         {op("200,00", "-"), op("10,00", "%"), count("002"), totalLine("180,00"), end()},
         "180,00",
         "0",
         "000",
         "180,00"},
        {"after times gives the percentage",
         0,
         false,
         "200*10%",
         {op("200,00", "×"), op("10,00", "%"), count("002"), totalLine("20,00"), end()},
         "20,00",
         "0",
         "000",
         "20,00"},
        {"after divide gives the percentage",
         0,
         false,
         "200/10%",
         {op("200,00", "÷"), op("10,00", "%"), count("002"), totalLine("20,00"), end()},
         "20,00",
         "0",
         "000",
         "20,00"},
        {"after Enter adding adds the percentage",
         0,
         true,
         "200\n10%",
         {op("200,00", "+"), op("10,00", "%"), count("002"), totalLine("220,00"), end()},
         "220,00",
         "0",
         "000",
         "220,00"},
        {"with no total writes nothing", 0, false, "5%", {}, "0,00", "0,00", "000", ""},
        {"the next value after a percent total adds to it",
         0,
         false,
         "200+10%+5=",
         {op("200,00", "+"), op("10,00", "%"), count("002"), totalLine("220,00"), end(), op("220,00", "+"),
          op("5,00", "="), count("002"), totalLine("225,00"), end()},
         "225,00",
         "0",
         "000",
         "225,00"},
    };
    for (const KeyCase& c : cases)
        check(c);
}

TEST_F(KeySequenceTest, EnterAddsMakesPlusAndMinusSignKeys)
{
    // While Enter adds, Enter writes the value as a "+" line, and "-" or "+" before it only set
    // the sign. In "5--+\n=", the first "-" makes −5, the second leaves it, "+" restores 5, and
    // "=" right after Enter turns that line's "+" into "=". "\n\n" repeats 5, giving 10. Without
    // Enter adding, Enter acts as "=".
    const QList<KeyCase> cases = {
        {"Enter adds, equals totals",
         0,
         true,
         "5\n3\n=",
         {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()},
         "8,00",
         "0",
         "000",
         "8,00"},
        {"minus makes the typed value negative",
         0,
         true,
         "5-\n3\n=",
         {op("-5,00", "+"), op("3,00", "="), count("002"), totalLine("-2,00"), end()},
         "-2,00",
         "0",
         "000",
         "-2,00"},
        {"plus makes it positive again, a second minus does nothing",
         0,
         true,
         "5--+\n=",
         {op("5,00", "="), count("001"), totalLine("5,00"), end()},
         "5,00",
         "0",
         "000",
         "5,00"},
        {"Enter with nothing typed repeats the last value",
         0,
         true,
         "5\n\n=",
         {op("5,00", "+"), op("5,00", "="), count("002"), totalLine("10,00"), end()},
         "10,00",
         "0",
         "000",
         "10,00"},
        {"Enter gives the result when it does not add",
         0,
         false,
         "5+3\n",
         {op("5,00", "+"), op("3,00", "="), count("002"), totalLine("8,00"), end()},
         "8,00",
         "0",
         "000",
         "8,00"},
    };
    for (const KeyCase& c : cases)
        check(c);
}

TEST_F(EngineTest, TapeLinesAreTwentyEightCharactersWithCrLf)
{
    reset(20);
    type("5+3-2=");
    // Header, three operation lines, counter line, total line marked T and closing line: seven
    // lines of 26 characters plus CR LF.
    const QString expected = QString::fromUtf8(" 15/03/2024 ==============\r\n"
                                               "                    5,00 +\r\n"
                                               "                    3,00 -\r\n"
                                               "                    2,00 =\r\n"
                                               " 003                      \r\n"
                                               "                    6,00 T\r\n"
                                               " =========================\r\n");
    EXPECT_EQ(model->tape(), expected);
    EXPECT_EQ(model->tape().size() % 28, 0);
    // After a total the pending operator is "+" and the entry is "0", so the next value adds to
    // the result.
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
}

TEST_F(EngineTest, TotalAfterTotalKeepsThePendingPlus)
{
    // After a total the next value is added to it: the pending operator is "+", not empty.
    reset();
    type("12+=");
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    type("4");
    EXPECT_EQ(model->display(), QStringLiteral("4,00")) << "typing after a total shows the entry";
}

TEST_F(EngineTest, DivisionByAZeroDisplayCountsButLeavesTheTotal)
{
    // Format 10 shows one decimal.
    reset(10);
    type("10/");
    model->setEntryText(QStringLiteral("0,04")); // shows as 0,0 under one decimal
    EXPECT_EQ(model->display(), QStringLiteral("0,0"));
    // "=" writes the divisor as 0,0 and counts two steps, yet the total stays 10,0 because the
    // displayed divisor is zero.
    type("=");
    EXPECT_EQ(lines(),
              (QStringList{op("10,0", "÷"), op("0,0", "="), count("002"), totalLine("10,0"), end()}));
}

TEST_F(EngineTest, OverflowLeavesTheTotalAsItWas)
{
    reset(20);
    QString lastFinite;
    // 999999999999 to the 25th power still fits a double; the 26th does not.
    for (int i = 1; i <= 26; ++i) {
        // Each round multiplies the total by 999999999999 and counts a step. The 25th total is
        // kept to compare with.
        type("999999999999*");
        if (i == 25)
            lastFinite = model->total();
    }
    EXPECT_FALSE(lastFinite.isEmpty());
    // The total stays at the last finite value. No "n" from an infinite or NaN value reaches the
    // text.
    EXPECT_EQ(model->total(), lastFinite);
    EXPECT_EQ(model->counter(), QStringLiteral("026")) << "the step is counted all the same";
    EXPECT_FALSE(model->total().contains(u'n')) << model->total().toStdString();
}

TEST_F(EngineTest, LongTotalKeepsItsFullValueBehindTheDisplay)
{
    reset(20);
    // The product written in full is 34 characters. The tape line and the display keep only the
    // first 22 and mark the total E instead of T, while displayValueText and the clipboard keep
    // the whole value.
    type("999999999999*999999999999=");
    const QString full = QStringLiteral("999.999.999.998.000.000.000.000,00");
    EXPECT_EQ(lines(), (QStringList{op("999.999.999.999,00", "×"), op("999.999.999.999,00", "="),
                                    count("002"), QStringLiteral("  999.999.999.998.000.00 E"), end()}));
    EXPECT_EQ(model->display(), QStringLiteral("999.999.999.998.000.00"));
    EXPECT_EQ(model->displayValueText(), full);
    EXPECT_EQ(clipboard.text(), full);

    // Continuing divides the whole total, not its first 22 characters.
    type("/100000000000=");
    // Worked: 999999999998000000000000 ÷ 100000000000 = 9.999.999.999.980,00. mid(5) skips the
    // first block's five lines.
    EXPECT_EQ(lines().mid(5), (QStringList{op("999.999.999.998.000.00", "÷"), op("100.000.000.000,00", "="),
                                           count("002"), totalLine("9.999.999.999.980,00"), end()}));
}

TEST_F(EngineTest, LongTotalGoesWholeToMemoryAndSignKey)
{
    reset(20);
    type("999999999999*999999999999=");
    // Mmais stores the full total in exponent form, and the sign key negates the whole value, not
    // the 22 characters shown.
    model->Mmais_Click();
    EXPECT_EQ(model->memory(), QStringLiteral("9,99999999998E+23"));
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->displayValueText(), QStringLiteral("-999.999.999.998.000.000.000.000,00"));
}

TEST_F(EngineTest, TotalOfExactlyTwentyTwoCharactersIsMarkedCut)
{
    reset(20);
    // 123456789012000 is written "123.456.789.012.000,00": 22 characters, whole, with " E".
    type("123456789012*1000=");
    // Index 3 is the total line, after the two operation lines and the counter line.
    EXPECT_EQ(lines().at(3), QStringLiteral("  123.456.789.012.000,00 E"));
}

TEST_F(EngineTest, CounterPastNineHundredNinetyNineWidensItsLine)
{
    reset();
    // The restored counter of 999 makes the next step number 1000.
    model->restoreCalculation({{},
                               {},
                               QStringLiteral("0,00"),
                               QStringLiteral("+"),
                               QStringLiteral("0"),
                               QStringLiteral("0,00"),
                               QStringLiteral("999")});
    type("5+=");
    // The counter line grows to 27 characters: a space, four digits and 22 spaces, against 26 for
    // three digits.
    EXPECT_EQ(lines().at(1), QStringLiteral(" 1000") + QString(22, u' '));
}

TEST_F(EngineTest, HiddenWindowDoesNotCount)
{
    reset();
    // With the window hidden, the steps are not counted and the counter line reads 000.
    model->setWindowVisible(false);
    type("5+3=");
    EXPECT_EQ(lines(),
              (QStringList{op("5,00", "+"), op("3,00", "="), count("000"), totalLine("8,00"), end()}));
}

TEST_F(EngineTest, TotalPutsTheCollectedProductsOnTheClipboard)
{
    reset();
    // A preset product list goes to the clipboard in place of the total. The total moves it to
    // ultimoClipboard and empties the list.
    model->setListaClipboard(QStringLiteral("25,00\r\n12,00\r\n"));
    type("5+=");
    EXPECT_EQ(clipboard.text(), QStringLiteral("25,00\r\n12,00\r\n"));
    EXPECT_EQ(model->ultimoClipboard(), clipboard.text());
    EXPECT_TRUE(model->listaClipboard().isEmpty());
}

TEST_F(EngineTest, EmbeddedKeypadLettersTypeDigitsOnlyWithoutTheNumLockOption)
{
    reset();
    // J, K and L type 1, 2 and 3, but with the NumLock option on they type nothing and the entry
    // stays "0".
    type("JKL");
    EXPECT_EQ(model->entry(), QStringLiteral("123"));
    reset();
    model->setNumLockOption(true);
    type("JKL");
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
}

// What the dispatcher tells the box with the focus: the keys it consumes, and the character it
// passes on for the box to type, with the entry as the key left it.
TEST_F(EngineTest, DispatcherConsumesOrPassesOnEachClassOfKey)
{
    // passedOn is empty when the dispatcher consumes the key, and otherwise holds the character
    // handed back to the box.
    struct Case {
        const char* name;
        bool enterAdds;
        bool timeMode;
        const char* before; // typed first
        int key;
        std::optional<int> passedOn; // nothing: consumed
        QString entry;
    };
    // A passed-on digit leaves the entry at "0", because the box types it, not the dispatcher. In
    // time mode the separator is consumed. A "-" on an empty entry is consumed and turns it into
    // "-0". A "=" on a closed block is consumed.
    const std::vector<Case> cases = {
        {"a digit", false, false, "", '7', '7', QStringLiteral("0")},
        {"a letter of the embedded keypad as its digit", false, false, "", 'j', '1', QStringLiteral("0")},
        {"Enter as equals", false, false, "5+", 13, '=', QStringLiteral("0")},
        {"Enter as the adding Enter", true, false, "5", 13, 2, QStringLiteral("0")},
        {"the double quote", false, false, "", '"', std::nullopt, QStringLiteral("0")},
        {"the separator", false, false, "5", ',', ',', QStringLiteral("5")},
        {"the separator of a time", false, true, "5", ',', std::nullopt, QStringLiteral("5")},
        {"an operator", false, false, "5", '*', '*', QStringLiteral("0")},
        {"plus as the sign key while Enter adds", true, false, "5", '+', std::nullopt, QStringLiteral("5")},
        {"minus as the sign of nothing yet", false, false, "", '-', std::nullopt, QStringLiteral("-0")},
        {"equals on a closed block", false, false, "", '=', std::nullopt, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Time mode is switched on after the reset and before the keys of the case are typed.
        reset(0, c.enterAdds);
        if (c.timeMode)
            model->mnuTempo_Click();
        type(c.before);
        // Form_KeyPress reports the outcome instead of typing into the box. The character is
        // compared only when the key was not consumed.
        const KeyOutcome outcome = model->Form_KeyPress(c.key);
        EXPECT_EQ(outcome.wasConsumed(), !c.passedOn);
        if (c.passedOn)
            EXPECT_EQ(outcome.character(), *c.passedOn);
        EXPECT_EQ(outcome.entry().text(), c.entry);
        EXPECT_EQ(outcome.entry().text(), model->entry())
            << "the outcome carries the entry as the key left it";
    }
}

} // namespace
