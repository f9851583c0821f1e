// The keyboard events, the on-screen keypad and the memory keys.
#include "enginefixture.h"

#include <QSignalSpy>

namespace
{

// Drives the model through key-down, key-press and key-up events, the on-screen keypad handlers
// and the memory keys. Each test then checks what those calls left in the fixture's keypad values,
// sounds, signals, entry, display, memory and tape lines. The constants are the key codes that
// Form_KeyDown receives for keys with no printable character.
constexpr int kVkDelete = 46;
constexpr int kVkEscape = 27;
constexpr int kVkNumLock = 144;
constexpr int kVkLeft = 37;

TEST_F(EngineTest, TypedKeysShowTheirKeyPressedUntilKeyUp)
{
    // type presses the key, and the keypad button for that key is shown held until a key-up
    // arrives.
    type("5");
    EXPECT_TRUE(keypad.values.value(QStringLiteral("chkNum(5)")));
    type("+");
    EXPECT_TRUE(keypad.values.value(QStringLiteral("chkMais")));
    type("2=");
    EXPECT_TRUE(keypad.values.value(QStringLiteral("chkIgual")));

    // One key-up for the last key typed releases chkNum(5), chkMais and chkIgual at once, and only
    // that key-up is recorded as a sound.
    model->Form_KeyUp('2');
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkNum(5)")));
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkMais")));
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkIgual")));
    EXPECT_EQ(sounds.ups, QList<int>{'2'});
}

TEST_F(EngineTest, DecimalKeyStaysDownWhileTheEntryHoldsASeparator)
{
    // The decimal button is held because the entry contains a separator, not only because the key
    // was pressed.
    type("5,");
    EXPECT_TRUE(keypad.values.value(QStringLiteral("chkVirgula")));
    model->Form_KeyUp(110);
    EXPECT_TRUE(model->keyValue(QStringLiteral("chkVirgula"))) << "key-up leaves it down";
    // An operator starts a new entry with no separator, so the button comes up.
    type("+");
    EXPECT_FALSE(keypad.values.value(QStringLiteral("chkVirgula"))) << "the entry lost its separator";
}

TEST_F(EngineTest, KeyDownActsOnlyInANormalWindow)
{
    QSignalSpy closes(model.get(), &CalculatorModel::closeRequested);
    QSignalSpy focus(model.get(), &CalculatorModel::entryFocusRequested);
    // While the window is not normal, key-down and key-up are ignored: no close request, no focus
    // request and no sound.
    model->setWindowNormal(false);
    model->Form_KeyDown(kVkEscape);
    model->Form_KeyDown('5');
    model->Form_KeyUp('5');
    EXPECT_EQ(closes.count(), 0);
    EXPECT_EQ(focus.count(), 0);
    EXPECT_TRUE(sounds.downs.isEmpty());
    EXPECT_TRUE(sounds.ups.isEmpty());

    model->setWindowNormal(true);
    model->Form_KeyDown(kVkEscape);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(sounds.downs.isEmpty()) << "Esc closes without a sound";
    // A digit key-down asks for the focus on the entry so that the key press which follows types
    // there.
    model->Form_KeyDown('5');
    EXPECT_EQ(focus.count(), 1);
    model->Form_KeyDown(kVkLeft);
    EXPECT_EQ(focus.count(), 1) << "navigation keys leave the focus where it is";
    // The digit and the navigation key each sound on key-down, but Esc does not.
    EXPECT_EQ(sounds.downs, (QList<int>{'5', kVkLeft}));
}

TEST_F(EngineTest, NumLockTotalsOnlyWhenEnterAddsAndTheUserPressedIt)
{
    // Format 0 with Enter adding, so that Enter writes "5" as a "+" line.
    reset(0, true);
    type("5\n");
    // With NumLockLigado already set, the next NumLock key-down only clears the flag and writes
    // nothing.
    values.NumLockLigado = true; // pressed by the NumLock keeper itself
    model->Form_KeyDown(kVkNumLock);
    EXPECT_EQ(lines(), QStringList{op("5,00", "+")});
    EXPECT_FALSE(values.NumLockLigado);
    // The second NumLock counts as the user's and totals like "=": the last "+" line becomes "=",
    // followed by the counter, total and closing lines.
    model->Form_KeyDown(kVkNumLock);
    EXPECT_EQ(lines(), (QStringList{op("5,00", "="), count("001"), totalLine("5,00"), end()}));

    reset(0, false);
    type("5+");
    model->Form_KeyDown(kVkNumLock);
    EXPECT_EQ(lines(), QStringList{op("5,00", "+")}) << "with Enter giving the result it only toggles";
}

TEST_F(EngineTest, ClearEntryClearsTheEntryThenTheTape)
{
    // The same two-step clear is run once with the Del key and once with the CE button.
    for (const bool byDelete : {false, true}) {
        SCOPED_TRACE(byDelete ? "Del key" : "clear-entry key");
        reset();
        type("12+7");
        auto clear = [&] {
            if (byDelete)
                model->Form_KeyDown(kVkDelete);
            else
                model->chkCE_MouseUp();
        };
        // The first clear resets only the entry, to a selected "0". The "12 +" line stays on the
        // tape.
        clear();
        EXPECT_EQ(model->entry(), QStringLiteral("0"));
        EXPECT_EQ(model->entryBox().selLength(), 1);
        EXPECT_EQ(model->display(), QStringLiteral("0,00"));
        EXPECT_EQ(lines(), QStringList{op("12,00", "+")});
        // A clear on an entry that is already cleared wipes the tape back to the header line and
        // zeroes the total.
        clear();
        EXPECT_EQ(model->tape(), QString::fromLatin1(kHeader) + QStringLiteral("\r\n"));
        EXPECT_EQ(model->total(), QStringLiteral("0,00"));
        // After Del, chkCE is left set. After the button's own mouse-up, it is not.
        EXPECT_TRUE(model->keyValue(QStringLiteral("chkCE")) == byDelete);
    }
}

TEST_F(EngineTest, ClearEntryAfterATotalClearsTheDisplayWithThePendingPlus)
{
    // After a total the display holds the result. CE clears the display only, so the pending "+"
    // and the four tape lines remain.
    type("150+=");
    model->chkCE_MouseUp();
    EXPECT_EQ(model->display(), QStringLiteral("0,00"));
    EXPECT_EQ(lines().size(), 4) << "the tape is kept";
}

TEST_F(EngineTest, SignKeyTakesTheResultAfterATotal)
{
    // After a total, the sign key takes the result as the entry. Two presses restore 150, and "+="
    // then totals 150 again onto the clipboard.
    type("150+=");
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("-150"));
    EXPECT_EQ(model->display(), QStringLiteral("-150,00"));
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("150"));
    EXPECT_EQ(model->display(), QStringLiteral("150,00"));
    type("+=");
    EXPECT_EQ(clipboard.text(), QStringLiteral("150,00"));
}

TEST_F(EngineTest, SignKeyOnZeroShowsAMinusBeforeAnyDigit)
{
    // Negating an empty entry gives "-0", and the minus survives the first digit typed.
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("-0"));
    EXPECT_EQ(model->display(), QStringLiteral("-0,00"));
    type("5");
    EXPECT_EQ(model->display(), QStringLiteral("-5,00"));
}

TEST_F(EngineTest, FixedPointValuesWrittenByTheProgramKeepTheirSize)
{
    // Under format 1 the last two typed digits are decimals: 15000 totals to 150,00 and 123400
    // stores 1234. The total and the memory that the program writes back must not be scaled again.
    reset(1);
    type("15000+=");
    ASSERT_EQ(model->display(), QStringLiteral("150,00"));
    model->chkNeg_MouseUp();
    EXPECT_EQ(model->display(), QStringLiteral("-150,00"));

    reset(1);
    type("123400");
    model->Mmais_Click();
    ASSERT_EQ(model->memory(), QStringLiteral("1234"));
    model->LimpaTudo();
    // Recalling 1234 shows 1.234,00, not 12,34.
    model->MR_Click();
    EXPECT_EQ(model->display(), QStringLiteral("1.234,00"));
}

TEST_F(EngineTest, DecimalKeyAddsASeparatorThenRestartsTheEntry)
{
    type("12");
    // On an entry with no separator, the key appends one. The display still shows two decimals.
    model->chkVirgula_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("12,"));
    EXPECT_EQ(model->display(), QStringLiteral("12,00"));
    EXPECT_TRUE(keypad.values.value(QStringLiteral("chkVirgula")));
    type("5");
    EXPECT_EQ(model->entry(), QStringLiteral("12,5"));
    // Pressed again on an entry that already has a separator, the key restarts the entry as a
    // selected "0".
    model->chkVirgula_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(model->entryBox().selLength(), 1);
    EXPECT_EQ(model->display(), QStringLiteral("0,00"));
}

TEST_F(EngineTest, DecimalKeyOnASelectedEntryStartsAtZero)
{
    type("12+");
    // A selected entry is replaced, so the separator starts from "0,".
    model->SelecionarEntrada();
    model->chkVirgula_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("0,"));
}

TEST_F(EngineTest, DigitKeysReplaceASelectionAndAppendOtherwise)
{
    type("12");
    // With nothing selected a digit appends. After SelecionarEntrada the next digit replaces the
    // whole entry.
    model->chkNum_MouseUp(3);
    EXPECT_EQ(model->entry(), QStringLiteral("123"));
    model->SelecionarEntrada();
    model->chkNum_MouseUp(7);
    EXPECT_EQ(model->entry(), QStringLiteral("7"));
    EXPECT_EQ(model->display(), QStringLiteral("7,00"));
}

TEST_F(EngineTest, BackspaceOnTheLastDigitLeavesASelectedZero)
{
    type("12");
    // Each backspace drops one digit. Removing the last digit leaves a selected "0", which the
    // next digit replaces.
    model->chkBack_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("1"));
    model->chkBack_MouseUp();
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(model->entryBox().selLength(), 1);
    type("8");
    EXPECT_EQ(model->entry(), QStringLiteral("8"));
}

TEST_F(EngineTest, OperatorKeysOfTheKeypadTakeTheDispatchersRoad)
{
    // Argument 2 is a right click. On + or = it only emits enterKeyMenuRequested, so the 7 stays
    // unapplied until ÷.
    QSignalSpy menus(model.get(), &CalculatorModel::enterKeyMenuRequested);
    type("6");
    model->chkVezes_MouseUp();
    type("7");
    model->chkMais_MouseUp(2);
    model->chkIgual_MouseUp(2);
    EXPECT_EQ(menus.count(), 2) << "a right click on + or = opens the Enter-key menu";
    EXPECT_EQ(lines(), QStringList{op("6,00", "×")});
    // Worked: 6 × 7 = 42, 42 ÷ 2 = 21, 21 − 1 = 20, with four steps counted.
    model->chkDividir_MouseUp(2); // any other key acts on a right click
    type("2");
    model->chkMenos_MouseUp();
    type("1");
    model->chkIgual_MouseUp();
    EXPECT_EQ(lines(), (QStringList{op("6,00", "×"), op("7,00", "÷"), op("2,00", "-"), op("1,00", "="),
                                    count("004"), totalLine("20,00"), end()}));
}

TEST_F(EngineTest, PlusKeySendsEnterWhenEnterAdds)
{
    // While Enter adds, the + button acts as Enter. 4% after it adds 4% of 5, giving 5,20.
    reset(0, true);
    type("5");
    model->chkMais_MouseUp();
    type("4");
    model->chkPercent_MouseUp();
    EXPECT_EQ(lines(),
              (QStringList{op("5,00", "+"), op("4,00", "%"), count("002"), totalLine("5,20"), end()}));
}

TEST_F(EngineTest, MemoryAddsAndSubtractsTheDisplay)
{
    // memoryChanged is counted across Mmais, Mmenos, MC and both MR calls, three times in all.
    QSignalSpy changes(model.get(), &CalculatorModel::memoryChanged);
    type("1234,5");
    model->Mmais_Click();
    EXPECT_EQ(model->memory(), QStringLiteral("1234,5"));
    EXPECT_FALSE(model->memoryShownRed());
    model->LimpaTudo();
    type("2000");
    // 1234,5 − 2000 = −765,5. A negative memory is shown red.
    model->Mmenos_Click();
    EXPECT_EQ(model->memory(), QStringLiteral("-765,5"));
    EXPECT_TRUE(model->memoryShownRed());
    // The four characters of "2000" are selected, so the next digit replaces them.
    EXPECT_EQ(model->entryBox().selLength(), 4) << "the entry is selected for the next value";

    model->MR_Click();
    EXPECT_EQ(model->entry(), QStringLiteral("-765,5"));
    EXPECT_EQ(model->display(), QStringLiteral("-765,50"));

    // MC empties the memory but leaves the red colour. MR on an empty memory gives a selected "0".
    model->MC_Click();
    EXPECT_EQ(model->memory(), QString());
    EXPECT_TRUE(model->memoryShownRed()) << "clearing keeps the colour";
    model->MR_Click();
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(model->entryBox().selLength(), 1);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(EngineTest, MemoryMinusOnAnEmptyMemoryStoresTheNegatedDisplay)
{
    type("12,25");
    // An empty memory counts as zero, so the stored value is 0 − 12,25.
    model->Mmenos_Click();
    EXPECT_EQ(model->memory(), QStringLiteral("-12,25"));
    EXPECT_TRUE(model->memoryShownRed());
}

} // namespace
