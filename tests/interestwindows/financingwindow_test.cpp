/*
 * Drives the two financing window variants through WindowFixture: open a variant, type into its
 * boxes, press buttons, then read what the boxes show, the message boxes the fakes record, and the
 * calculator's tape. FinancingWindowTest adds helpers that build expected tape text and compare
 * the end of the tape line by line. Tests that check the tape first clear the calculator with
 * mnuLimpar_Click and then open the window, so the block is compared against a known tape. The
 * message boxes are fakes: their answers and input replies are set before each action, and the
 * boxes they show are counted after it.
 */
#include "controls/xpbuttonaccessible.h"
#include "support/tabwalk.h"
#include "windowfixture.h"

#include "interest/interestmessages.h"

#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <vector>

namespace
{

using Box = FinancingForm::Box;

class FinancingWindowTest : public WindowFixture
{
protected:
    // Puts CR LF after every line, the last one included, because the tape always ends that way.
    // For example, {"a","b"} gives "a\r\nb\r\n".
    static QString joined(const QStringList& list)
    {
        return list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }

    // The plan of 1.000,00 in two instalments at 2 % a month, in English.
    static QStringList loanPlan()
    {
        // The figures trace as follows. 1.000,00 grows 2% over 30 days to 1.020,00, and paying
        // 515,04 leaves 504,96. That grows to 515,06 (504,96 × 1,02 = 515,0592), and the second
        // instalment leaves 0,02. Total interest is 2 × 515,04 − 1.000,00 = 30,08, so the final
        // amount is 1.030,08. The empty strings are blank tape lines.
        return {
            " =========================",
            "            INITIAL VALUE ",
            "                 1.000,00 ",
            "   NUMBER OF INSTALLMENTS ",
            "                      2 x ",
            "        INSTALLMENT VALUE ",
            "                   515,04 ",
            "    MONTHLY INTEREST RATE ",
            "                      2 % ",
            " =========== CALCULATION =",
            "                1.000,00 T",
            "                1.000,00 +",
            "            30 days (2%) =",
            "                1.020,00 -",
            " 001\u00AA             515,04 =",
            "                  504,96 +",
            "            30 days (2%) =",
            "                  515,06 -",
            " 002\u00AA             515,04 =",
            "                    0,02 T",
            "",
            "    TOTAL INTEREST AMOUNT ",
            "                    30,08 ",
            "",
            "             FINAL AMOUNT ",
            "                 1.030,08 ",
            " =========================",
        };
    }

    // Compares line by line, so a failure names the line.
    void expectTapeEndsWith(const QStringList& expected)
    {
        // Because the tape ends with CR LF, splitting it leaves an empty last element. That is why
        // the size check adds one and why first subtracts one.
        const QStringList actual = tape().split(QStringLiteral("\r\n"));
        ASSERT_TRUE(tape().endsWith(QStringLiteral("\r\n")));
        ASSERT_GE(actual.size(), expected.size() + 1) << tape().toStdString();
        // Index where the expected block starts, so that the block ends just before the empty last
        // element. With 5 pieces and 3 expected lines, first is 1.
        const qsizetype first = actual.size() - 1 - expected.size();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[first + i].toStdString(), expected[i].toStdString()) << "block line " << i + 1;
            if (!expected[i].isEmpty()) {
                // kLineLength includes the CR LF, so every text line must be two characters
                // shorter. Blank lines are not checked.
                EXPECT_EQ(actual[first + i].size() + 2, TapeLine::kLineLength) << "block line " << i + 1;
            }
        }
    }

    // Turns the cases' C strings into the QStringList that expectTapeEndsWith takes.
    QStringList fromUtf8(const std::vector<const char*>& list)
    {
        QStringList out;
        for (const char* s : list)
            out << QString::fromUtf8(s);
        return out;
    }
};

// The message table row for the tick box has leading spaces that the caption drops. frmJuro opens
// with 30 days and with the focus on the initial value.
TEST_F(FinancingWindowTest, CaptionsComeFromTheMessageTableAndTheBoxesFromTheDesign)
{
    open(FinancingVariant::Juro);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Calculate Capitalized Interest Amount"));
    EXPECT_EQ(control<QCheckBox>("chkVista")->text(), QStringLiteral("in cash")) << "trimmed";
    EXPECT_EQ(shown(Box::txtDias), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), box(Box::txtValVista));
    EXPECT_EQ(control("txt1Parcela"), nullptr) << "frmJuro has no first instalment";
}

// Each box filters its own keys. In the money box the letter and the dot are dropped and the comma
// stays as the decimal sign. In the count box the dot is dropped and only "123" of the five digits
// is kept.
TEST_F(FinancingWindowTest, KeysReachTheBoxesThroughTheWindowsRules)
{
    open(FinancingVariant::Juro);
    typeInto(Box::txtValVista, "12.5a,7");
    EXPECT_EQ(shown(Box::txtValVista), QStringLiteral("12,57"));
    typeInto(Box::txtParcelas, "1.2345");
    EXPECT_EQ(shown(Box::txtParcelas), QStringLiteral("123"));

    // Focusing a three-digit count selects its first two digits: a digit typed replaces them.
    box(Box::txtValVista)->setFocus(Qt::TabFocusReason);
    // Tab goes from the initial value to the instalment value. Enter then moves the focus to the
    // count.
    QTest::keyClick(box(Box::txtValVista), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box(Box::txtValPrest));
    QTest::keyClick(box(Box::txtValPrest), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), box(Box::txtParcelas)) << "Enter moves to the next box";
    QTest::keyClick(box(Box::txtParcelas), Qt::Key_5);
    EXPECT_EQ(shown(Box::txtParcelas), QStringLiteral("53"));
    EXPECT_EQ(shown(Box::txtValVista), QStringLiteral("12,57")) << "leaving a money box writes money";
}

// In frmJuro2, typing 0 days ticks the cash box and sets the first instalment date to 01/03/2026.
// Clicking the tick off afterwards leaves the days at 0, and the form then reports it unticked.
TEST_F(FinancingWindowTest, TheTickFollowsTheDaysOnScreen)
{
    open(FinancingVariant::Juro2);
    typeInto(Box::txtDias, "0");
    EXPECT_TRUE(control<QCheckBox>("chkVista")->isChecked());
    EXPECT_EQ(shown(Box::txtDias), QStringLiteral("0"));
    EXPECT_EQ(shown(Box::txtData1Parcela), QStringLiteral("01/03/2026"));
    control<QCheckBox>("chkVista")->click();
    EXPECT_EQ(shown(Box::txtDias), QStringLiteral("0"));
    EXPECT_FALSE(window->form().chkVista());
}

// 251 instalments are refused. The box is emptied and a single message box appears under the
// window's title.
TEST_F(FinancingWindowTest, ACountAboveTheBoundIsRefusedAndEmptied)
{
    open(FinancingVariant::Juro);
    typeInto(Box::txtParcelas, "251");
    EXPECT_EQ(shown(Box::txtParcelas), QString());
    ASSERT_EQ(fakes.boxes.shown.size(), 1);
    EXPECT_EQ(fakes.boxes.shown[0].title, window->windowTitle());
}

TEST_F(FinancingWindowTest, EscapeClosesAndTheHelpKeyShowsTheHelp)
{
    open(FinancingVariant::Juro);
    // The release of an F1 pressed elsewhere, before the window had the focus, is not its own.
    QTest::keyRelease(box(Box::txtValVista), Qt::Key_F1);
    EXPECT_TRUE(fakes.boxes.shown.empty());
    QTest::keyClick(box(Box::txtValVista), Qt::Key_F1);
    ASSERT_EQ(fakes.boxes.shown.size(), 1);
    // The help text comes from the message table, shown as information.
    EXPECT_EQ(fakes.boxes.shown[0].text, messages->TextoRecurso(InterestMessages::kHelp));
    EXPECT_EQ(fakes.boxes.shown[0].icon, MessageBoxes::Icon::Information);
    QTest::keyClick(box(Box::txtValVista), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The tape still holds only its header line, so closing without a calculation adds nothing.
    EXPECT_EQ(tape(), QStringLiteral(" 01/03/2026 ==============\r\n"))
        << "closed without a calculation: nothing";
}

// The plan goes onto the tape when the window closes: "=" first for a calculation still open,
// the full-tape question past 21000 characters, the block closed by its end line, then the
// calculator cleared with the final amount in its entry.
TEST_F(FinancingWindowTest, ClosingAfterTheCalculationAppendsThePlanByTheProtocol)
{
    // The line a cleared tape starts with.
    const QString header = QStringLiteral(" 01/03/2026 ==============\r\n");
    // 760 "1+" entries followed by "=" make the tape long enough that each case checks
    // TapeLine::isFull on it.
    auto fullTape = [this] {
        for (int i = 0; i < 760; ++i)
            type("1+");
        type("=");
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        // What the tape holds before the block, from what it held before the window closed.
        std::function<QString(const QString&)> closed;
        bool full;
        MessageBoxes::Answer answer;
    };
    // Four cases. With "12+3+" still open, the window first closes the calculation: "3,00 =", the
    // count line " 002", the total 15,00 T and the end line. A tape that already ends a block is
    // left as it is. A full tape keeps its text when the answer is No, and is cut back to the
    // header when it is Yes.
    const std::vector<Case> cases = {
        {"a calculation open", [this] { type("12+3+"); },
         [&](const QString&) {
             return header + joined({"                   12,00 +",
                                     "                    3,00 =", " 002                      ",
                                     "                   15,00 T", " ========================="});
         },
         false, MessageBoxes::Answer::No},
        {"the tape ends a block", [this] { type("12+3+="); }, [](const QString& before) { return before; },
         false, MessageBoxes::Answer::No},
        {"a full tape kept", fullTape, [](const QString& before) { return before; }, true,
         MessageBoxes::Answer::No},
        {"a full tape cleared", fullTape, [&](const QString&) { return header; }, true,
         MessageBoxes::Answer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a cleared calculator. Setup runs with No as the answer, and the
        // shown boxes are cleared afterwards, so the check below counts only the questions asked
        // while closing.
        calculator->mnuLimpar_Click();
        calculatorBoxes.answer = MessageBoxes::Answer::No;
        c.before();
        calculatorBoxes.shown.clear();
        calculatorBoxes.answer = c.answer;
        const QString before = tape();
        // Makes sure the full-tape cases really start from a full tape.
        ASSERT_EQ(TapeLine::isFull(before), c.full) << before.size();
        open(FinancingVariant::Juro);
        calculateLoan("1000", "2", "2");
        ASSERT_EQ(window->form().calculatedState(), QStringLiteral("ok"));
        EXPECT_EQ(QApplication::focusWidget(), control("cmdCalcular"));
        EXPECT_EQ(shown(Box::txtValPrest), QStringLiteral("515,04"));
        EXPECT_EQ(shown(Box::txtJuroTot), QStringLiteral("30,08"));
        window->close();
        EXPECT_FALSE(window->isVisible());

        // The full-tape question is asked once, and only for a full tape.
        EXPECT_EQ(calculatorBoxes.shown.size(), c.full ? 1 : 0) << "the full-tape question";
        const QString expected = c.closed(before) + joined(loanPlan());
        // The whole tape is compared first. If it differs, the block and the 300 characters before
        // it are compared separately, so the failure points at the part that is wrong.
        EXPECT_EQ(tape().size(), expected.size());
        if (tape() != expected) {
            expectTapeEndsWith(loanPlan());
            EXPECT_EQ(tape().left(expected.size() - joined(loanPlan()).size()).right(300).toStdString(),
                      c.closed(before).right(300).toStdString());
        }
        // After closing, the calculator is left cleared with the final amount in its entry, the
        // counter at 000 and + pending.
        EXPECT_EQ(calculator->entry(), QStringLiteral("1.030,08")) << "the final amount in the entry";
        EXPECT_EQ(calculator->counter(), QStringLiteral("000"));
        EXPECT_EQ(calculator->pendingOperator(), QStringLiteral("+"));
    }
}

TEST_F(FinancingWindowTest, SavingsAndDiscountWriteTheirBlockAndCloseTheWindow)
{
    struct Case {
        const char* button;
        QStringList answers;
        const char* result;
        std::vector<const char*> block;
    };
    // Each button asks four questions, answered in order from inputs. Saving 1.000,00 at 1% for 30
    // days gives 1.010,00, so the interest is 10,00. Discounting 1.000,00 at 5% gives 1.000,00 /
    // 1,05 = 952,38, so the interest is 47,62. The calculation line starts with the short date
    // 01/03/26.
    const std::vector<Case> cases = {
        {"cmdCapitalizar",
         {"1000", "1", "01/03/2026", "30"},
         "1.010,00",
         {" =========================", "            INITIAL VALUE ", "                 1.000,00 ",
          "           NUMBER OF DAYS ", "                       30 ", "             FINAL AMOUNT ",
          "                 1.010,00 ", "    MONTHLY INTEREST RATE ", "                      1 % ",
          " =========== CALCULATION =", " 01/03/26       1.000,00 +",
          "            30 days (1%) =", "                1.010,00 T", "", "    TOTAL INTEREST AMOUNT ",
          "                    10,00 ", " ========================="}},
        {"cmdDescontar",
         {"1000", "5", "01/03/2026", "30"},
         "952,38",
         {" =========================", "            INITIAL VALUE ", "                   952,38 ",
          "           NUMBER OF DAYS ", "                       30 ", "             FINAL AMOUNT ",
          "                 1.000,00 ", "    MONTHLY INTEREST RATE ", "                      5 % ",
          " =========== CALCULATION =", " 01/03/26         952,38 +",
          "            30 days (5%) =", "                1.000,00 T", "", "    TOTAL INTEREST AMOUNT ",
          "                    47,62 ", " ========================="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        calculator->mnuLimpar_Click();
        open(FinancingVariant::Juro);
        fakes.boxes.shown.clear();
        fakes.boxes.inputs = c.answers;
        QWidget* button = control(c.button);
        button->setFocus(Qt::TabFocusReason);
        // The button is pressed with Space while it has the focus, as a keyboard user would press
        // it.
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_FALSE(window->isVisible()) << "the window closes with its block";
        ASSERT_EQ(fakes.boxes.shown.size(), 5) << "four questions and the result";
        EXPECT_TRUE(fakes.boxes.shown[4].text.contains(QString::fromLatin1(c.result)));
        expectTapeEndsWith(fromUtf8(c.block));
        EXPECT_EQ(calculator->entry(), QString::fromLatin1(c.result));
    }
}

TEST_F(FinancingWindowTest, AnInvalidAnswerKeepsTheWindowAndTheTape)
{
    open(FinancingVariant::Juro);
    const QString before = tape();
    // The empty reply stands for the rate box being cancelled. The window stops there: the refusal
    // is the third box, and the tape stays unchanged.
    fakes.boxes.inputs = {QStringLiteral("1000"), QString()}; // the rate box cancelled
    control("cmdCapitalizar")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control("cmdCapitalizar"), Qt::Key_Space);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tape(), before);
    ASSERT_EQ(fakes.boxes.shown.size(), 3) << "two questions, then the refusal";
    EXPECT_EQ(fakes.boxes.shown[2].text, messages->TextoRecurso(InterestMessages::kInvalidData));
}

// Another window of the program taking the activation closes the window, with its plan; one of
// the window's own boxes does not.
TEST_F(FinancingWindowTest, LosingTheActivationClosesTheWindowButNotForItsOwnBoxes)
{
    // A window of the program that can take the activation over a modal one: another modal
    // window (one the tray opens, say). The main window under it cannot.
    QWidget mainWindow;
    QWidget other;
    // Being application-modal lets this window take the activation away from the financing window.
    other.setWindowModality(Qt::ApplicationModal);
    open(FinancingVariant::Juro);
    calculateLoan("1000", "2", "2");
    ASSERT_EQ(window->form().calculatedState(), QStringLiteral("ok"));

    // Runs while the help box is up. Activating the other window then must not close the financing
    // window. The financing window is then activated again before the box returns.
    fakes.boxes.whileShown = [&] {
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible()) << "a box of the window's own is up";
        window->activateWindow();
        QApplication::processEvents();
    };
    QTest::keyClick(box(Box::txtValVista), Qt::Key_F1);
    fakes.boxes.whileShown = nullptr;
    ASSERT_TRUE(window->isVisible());

    // The plain main window cannot take the activation from the modal window, so the window stays
    // open.
    mainWindow.show();
    mainWindow.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "the window under a modal one does not take the activation away";
    window->activateWindow();
    QApplication::processEvents();

    other.activateWindow();
    // The window closes some time after another window takes the activation, so the test waits up
    // to 2000 ms. Closing appends the loan plan.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000)) << "the window did not close";
    expectTapeEndsWith(loanPlan());
    other.activateWindow();
    window->activateWindow();
    QApplication::processEvents();
    // A second round of activations after the close must not write a second plan. "FINAL AMOUNT"
    // therefore appears only once.
    EXPECT_EQ(tape().count(QStringLiteral("FINAL AMOUNT")), 1) << "a closed window is not used again";
}

TEST_F(FinancingWindowTest, TheNotesAreOfferedOnlyWithTheNoteWindow)
{
    // Command1 is enabled only when the window is opened with the note window passed in.
    open(FinancingVariant::Juro2);
    EXPECT_FALSE(control<QPushButton>("Command1")->isEnabled());
    open(FinancingVariant::Juro2, &notes);
    EXPECT_TRUE(control<QPushButton>("Command1")->isEnabled());
}

} // namespace

// In both interest windows every stop of the Tab order is named, the flat buttons among them.
TEST_F(FinancingWindowTest, TabOrder_VisitsOnlyNamedControls)
{
    // Installed before the walk, so the flat buttons' names are checked along with the other
    // controls.
    XPButtonAccessible::install();
    for (FinancingVariant variant : {FinancingVariant::Juro, FinancingVariant::Juro2}) {
        SCOPED_TRACE(variant == FinancingVariant::Juro ? "frmJuro" : "frmJuro2");
        open(variant);
        // Tab is walked from the initial value box. processEvents lets the focus change settle
        // first.
        box(Box::txtValVista)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const std::vector<TabStop> stops = walkTabOrder(*window);
        // An empty result means every stop had a name; on failure describeStops lists the stops.
        // Requiring more than five stops catches a walk that ends too early.
        EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
        EXPECT_GT(stops.size(), 5u) << describeStops(stops);
        // Each variant is checked on a new window.
        window.reset();
    }
}
