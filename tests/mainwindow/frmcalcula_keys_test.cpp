/*
 * Drives the main calculator window with keystrokes and mouse clicks, then checks what reaches the
 * model, the tape box, the display, the clipboard and the keypad buttons. Each window test opens
 * the window through the fixture and acts on it with QTest. It then reads state back through
 * window->model(), named child widgets and the fixture's tape and display helpers. The class
 * helpers find keypad buttons and the entry box by object name, type text one character at a time,
 * and convert the model's tape to the form the tape box shows. KeyEventSplit is also checked on
 * its own, for the key codes and characters it derives from Qt key data.
 */
#include "windowfixture.h"

#include "controls/xpbutton.h"
#include "mainwindow/keyeventsplit.h"

#include <QKeyEvent>

namespace
{

class WindowKeysTest : public WindowFixture
{
protected:
    XPButton* key(const QString& name) const { return child<XPButton>(name); }
    QLineEdit* entry() const { return child<QLineEdit>(QStringLiteral("txtEntrada")); }

    // Types text as keystrokes sent to target (the window, as a test sends them, or the entry box,
    // where the desktop sends them).
    void type(QWidget* target, const QString& text)
    {
        // Each character is sent as its Latin-1 code, so only characters that have one are typed
        // as meant; the tests type digits, operators and the comma.
        for (QChar c : text)
            QTest::keyClick(target, c.toLatin1());
    }

    void clickKey(const QString& name, Qt::MouseButton button = Qt::LeftButton)
    {
        XPButton* k = key(name);
        // A button that isn't found fails the test, and the ASSERT returns from this helper, so no
        // click is sent to a null button.
        ASSERT_NE(k, nullptr) << name.toStdString();
        // Clicking at the centre puts both press and release inside the button.
        QTest::mouseClick(k, button, Qt::NoModifier, k->rect().center());
    }

    // Tape lines as the tape box shows them: one line break per line.
    static QString shown(const QString& tape)
    {
        QString text = tape;
        // Tape text from the model may carry CR LF pairs while the box shows a single line break,
        // so expected tapes are converted before they are compared with tapeShown().
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }
};

TEST_F(WindowKeysTest, TypedCalculationReachesTheModelAndTheTapeBoxShowsItsLines)
{
    struct Case {
        const char* name;
        bool toEntryBox;
    };
    // The same sum runs twice, once with keys sent to the window and once to the entry box, and
    // both routes must leave the model, the box, the display and the clipboard alike.
    for (const Case& c :
         {Case{"keys sent to the window", false}, Case{"keys sent to the focused entry box", true}}) {
        SCOPED_TRACE(c.name);
        open();
        QWidget* target = c.toEntryBox ? static_cast<QWidget*>(entry()) : window.get();
        type(target, QStringLiteral("12+3-1="));

        // 12 + 3 - 1 = 14: each operand is written with its operator, the count line holds 003 for
        // the three operands, and a T line with the total closes the block.
        const QString expected =
            dateHeader(today()) + tapeLine(QStringLiteral("12,00"), QStringLiteral(" +")) +
            tapeLine(QStringLiteral("3,00"), QStringLiteral(" -")) +
            tapeLine(QStringLiteral("1,00"), QStringLiteral(" =")) + countLine(QStringLiteral("003")) +
            tapeLine(QStringLiteral("14,00"), QStringLiteral(" T")) + blockEnd();
        EXPECT_EQ(window->model().tape(), expected);
        EXPECT_EQ(tapeShown(), shown(expected));
        EXPECT_EQ(visor(0), QStringLiteral("14,00"));
        // The result is also placed on the clipboard.
        EXPECT_EQ(clipboard.text(), QStringLiteral("14,00"));
        // Closing the window and deleting its state file lets the next case open without the state
        // this case left.
        window.reset();
        QFile::remove(statePath());
    }
}

TEST_F(WindowKeysTest, DisplayFollowsTypedDigitsAndEntryBoxMirrorsTheModel)
{
    open();
    QTest::keyClick(window.get(), Qt::Key_Plus); // an operator pending makes the display follow
    type(window.get(), QStringLiteral("1234,5"));
    EXPECT_EQ(window->model().entry(), QStringLiteral("1234,5"));
    EXPECT_EQ(entry()->text(), QStringLiteral("1234,5"));
    // The display puts a dot between thousands and shows two decimals, so the entry 1234,5 shows
    // as 1.234,50.
    EXPECT_EQ(visor(0), QStringLiteral("1.234,50"));
    // Backspace drops the last typed character, and the entry box follows the model.
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    EXPECT_EQ(entry()->text(), QStringLiteral("1234,"));
}

TEST_F(WindowKeysTest, KeypadKeysActOnMouseUp)
{
    open();
    // 75 + 5 = 80, entered with the mouse only.
    clickKey(QStringLiteral("chkNum(7)"));
    clickKey(QStringLiteral("chkNum(5)"));
    EXPECT_EQ(window->model().entry(), QStringLiteral("75"));
    clickKey(QStringLiteral("chkMais"));
    clickKey(QStringLiteral("chkNum(5)"));
    clickKey(QStringLiteral("chkIgual"));
    // The tape's last block must end with the 80,00 total; the whole tape is printed if it
    // doesn't.
    EXPECT_TRUE(
        window->model().tape().endsWith(tapeLine(QStringLiteral("80,00"), QStringLiteral(" T")) + blockEnd()))
        << window->model().tape().toStdString();
    EXPECT_EQ(visor(0), QStringLiteral("80,00"));

    // A press without its release does nothing yet: the keypad acts when the button comes up.
    XPButton* seven = key(QStringLiteral("chkNum(7)"));
    QTest::mousePress(seven, Qt::LeftButton, Qt::NoModifier, seven->rect().center());
    EXPECT_EQ(visor(0), QStringLiteral("80,00"));
    QTest::mouseRelease(seven, Qt::LeftButton, Qt::NoModifier, seven->rect().center());
    // After a total, a new digit starts a fresh entry, so the display shows 7,00 and not 807.
    EXPECT_EQ(visor(0), QStringLiteral("7,00"));
}

TEST_F(WindowKeysTest, RightClickOnPlusOpensTheEnterKeyMenuInsteadOfAdding)
{
    open();
    type(window.get(), QStringLiteral("5"));
    const QString before = window->model().tape();
    // The right button on the plus key opens menu mnu4, and the unchanged tape shows that 5 was
    // not added.
    clickKey(QStringLiteral("chkMais"), Qt::RightButton);
    QMenu* enterMenu = menu(QStringLiteral("mnu4"));
    EXPECT_TRUE(enterMenu->isVisible());
    enterMenu->hide();
    EXPECT_EQ(window->model().tape(), before);
}

TEST_F(WindowKeysTest, TypedKeysLightTheirKeypadKeyUntilAKeyComesUp)
{
    open();
    struct Case {
        const char* name;
        Qt::Key qtKey;
        char text;
        const char* keyName;
    };
    const std::vector<Case> cases = {
        {"digit", Qt::Key_7, '7', "chkNum(7)"},
        {"plus", Qt::Key_Plus, '+', "chkMais"},
        {"equals", Qt::Key_Equal, '=', "chkIgual"},
        {"times", Qt::Key_Asterisk, '*', "chkVezes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(window.get(), QStringLiteral("3"));
        QTest::keyRelease(window.get(), Qt::Key_3);
        // The press alone lights the matching keypad button; Value() reports whether the button
        // shows down.
        QTest::sendKeyEvent(QTest::Press, window.get(), c.qtKey, c.text, Qt::NoModifier);
        EXPECT_TRUE(key(QString::fromLatin1(c.keyName))->Value());
        // A release the keyboard repeats is not the key coming up.
        QKeyEvent repeatRelease(QEvent::KeyRelease, c.qtKey, Qt::NoModifier, QString(QLatin1Char(c.text)),
                                true);
        QApplication::sendEvent(window.get(), &repeatRelease);
        EXPECT_TRUE(key(QString::fromLatin1(c.keyName))->Value());
        // Only a release that is not a repeat lets the button up.
        QTest::sendKeyEvent(QTest::Release, window.get(), c.qtKey, c.text, Qt::NoModifier);
        EXPECT_FALSE(key(QString::fromLatin1(c.keyName))->Value());
    }
}

TEST_F(WindowKeysTest, DecimalKeyStaysDownWhileTheEntryHoldsItsSeparator)
{
    open();
    type(window.get(), QStringLiteral("12"));
    // chkVirgula is the decimal key: it stays down, both on screen and in the model's keyValue,
    // while the entry holds its comma, even after more digits follow.
    clickKey(QStringLiteral("chkVirgula"));
    EXPECT_EQ(window->model().entry(), QStringLiteral("12,"));
    EXPECT_TRUE(key(QStringLiteral("chkVirgula"))->Value());
    EXPECT_TRUE(window->model().keyValue(QStringLiteral("chkVirgula")));
    QTest::keyClick(window.get(), Qt::Key_5);
    EXPECT_EQ(window->model().entry(), QStringLiteral("12,5"));
    EXPECT_TRUE(key(QStringLiteral("chkVirgula"))->Value());
}

TEST_F(WindowKeysTest, ControlCharactersAndModifiedKeysNeverReachTheCalculator)
{
    open();
    type(window.get(), QStringLiteral("4"));
    const QString tape = window->model().tape();
    // Ctrl+J types a line feed, Ctrl+5 and Alt+5 are no characters for the calculator, and a
    // raw control character without modifiers (as some input methods send) is dropped too.
    QTest::keyClick(window.get(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_5, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_5, Qt::AltModifier);
    // Tab and BEL arrive as raw text with no modifier, so they test the character filter and not
    // the modifier check.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(window.get(), &tab);
    QKeyEvent bell(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(7)));
    QApplication::sendEvent(window.get(), &bell);
    EXPECT_EQ(window->model().entry(), QStringLiteral("4"));
    EXPECT_EQ(window->model().tape(), tape);

    // Enter, Backspace and Esc do reach it.
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    // Backspace on the single digit 4 leaves 0, which shows the key got through while the keys
    // above did not.
    EXPECT_EQ(window->model().entry(), QStringLiteral("0"));
}

TEST_F(WindowKeysTest, KeyEventSplitGivesTheOldKeyCodesAndCharacters)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int keyCode;
        std::optional<int> keyAscii;
    };
    // In the expected values, keypad keys get key codes apart from the top-row keys, and a shifted
    // symbol keeps its key's code, as percent does with 5. keyAscii is empty for keys that give
    // the calculator no character: Delete, NumLock, arrows, Page Down, Tab and the two Ctrl
    // combinations.
    const std::vector<Case> cases = {
        {"digit", Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), '7', '7'},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"), 103, '7'},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), 107, '+'},
        {"keypad decimal", Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","), 110, ','},
        {"letter", Qt::Key_J, Qt::NoModifier, QStringLiteral("j"), 'J', 'j'},
        {"shifted letter", Qt::Key_J, Qt::ShiftModifier, QStringLiteral("J"), 'J', 'J'},
        {"percent on the 5 key", Qt::Key_Percent, Qt::ShiftModifier, QStringLiteral("%"), '5', '%'},
        {"return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13, 13},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), 13, 13},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8, 8},
        {"escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 27, 27},
        {"delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 46, std::nullopt},
        {"numlock", Qt::Key_NumLock, Qt::NoModifier, QString(), 144, std::nullopt},
        {"arrow", Qt::Key_Left, Qt::NoModifier, QString(), 37, std::nullopt},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, QString(), 34, std::nullopt},
        {"tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 9, std::nullopt},
        {"ctrl letter", Qt::Key_L, Qt::ControlModifier, QStringLiteral("\x0c"), 'L', std::nullopt},
        {"ctrl enter", Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), 13, std::nullopt},
        {"minus key", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), 189, '-'},
        {"accented letter", Qt::Key_Ccedilla, Qt::NoModifier, QStringLiteral("ç"), 0, 0xE7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // keyCode depends on key and modifiers only; keyAscii also takes the event text, which is
        // how ç gets key code 0 but character 0xE7.
        EXPECT_EQ(KeyEventSplit::keyCode(c.qtKey, c.modifiers), c.keyCode);
        EXPECT_EQ(KeyEventSplit::keyAscii(c.qtKey, c.modifiers, c.text), c.keyAscii);
    }
    EXPECT_EQ(KeyEventSplit::shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(WindowKeysTest, MemoryKeysKeepTheMemoryInTheKeypadCaption)
{
    open();
    auto* frame = child<QGroupBox>(QStringLiteral("fraTeclado"));
    const QColor blue(0, 0, 255), red(255, 0, 0);

    // Plus first, so the display follows the typed digits as in the display test.
    QTest::keyClick(window.get(), Qt::Key_Plus);
    type(window.get(), QStringLiteral("1234,5"));
    // Mmais adds the entry to memory, and the keypad frame's title shows the memory in blue while
    // it is not negative.
    clickKey(QStringLiteral("Mmais"));
    EXPECT_EQ(frame->title(), QStringLiteral("1234,5"));
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), blue);

    type(window.get(), QStringLiteral("2000"));
    clickKey(QStringLiteral("Mmenos"));
    // 1234,5 - 2000 = -765,5, and a negative memory turns the title red.
    EXPECT_EQ(frame->title(), QStringLiteral("-765,5"));
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), red);

    // MR copies the memory into the entry; MC then clears the memory and blanks the title.
    clickKey(QStringLiteral("MR"));
    EXPECT_EQ(window->model().entry(), QStringLiteral("-765,5"));
    clickKey(QStringLiteral("MC"));
    EXPECT_EQ(frame->title(), QString());
}

TEST_F(WindowKeysTest, DisplayIsRedWhileNegative)
{
    open();
    QTest::keyClick(window.get(), Qt::Key_Plus);
    type(window.get(), QStringLiteral("8"));
    auto* display = child<QLabel>(QStringLiteral("lblVisor(0)"));
    EXPECT_EQ(display->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // chkNeg flips the shown value from 8,00 to -8,00, and the display text turns from blue to
    // red.
    clickKey(QStringLiteral("chkNeg"));
    EXPECT_EQ(visor(0), QStringLiteral("-8,00"));
    EXPECT_EQ(display->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(WindowKeysTest, MenuShortcutsWorkWhileTheEntryBoxHasTheFocus)
{
    open();
    type(entry(), QStringLiteral("9+"));
    ASSERT_NE(window->model().tape(), dateHeader(today()));
    // Ctrl+L sent to the focused entry box must still trigger the shortcut that empties the tape,
    // leaving only the date header and the counter at 000.
    QTest::keyClick(entry(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window->model().tape(), dateHeader(today()));
    EXPECT_EQ(window->model().counter(), QStringLiteral("000"));
}

TEST_F(WindowKeysTest, EscClosesTheWindowThroughItsUnload)
{
    open();
    // Esc goes through the window's unload, which hides the window, marks it unloaded and writes
    // the state file.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isLoaded());
    EXPECT_TRUE(QFile::exists(statePath()));
}

TEST_F(WindowKeysTest, ArrowKeysMoveFromTheEntryBoxIntoTheTape)
{
    open();
    type(window.get(), QStringLiteral("5+"));
    entry()->setFocus();
    // Up in the entry box moves the focus into the tape box.
    QTest::keyClick(entry(), Qt::Key_Up);
    auto* tape = child<QPlainTextEdit>(QStringLiteral("txtFita"));
    EXPECT_TRUE(tape->hasFocus());
    // A digit typed while the tape has the focus goes to the entry box.
    QTest::keyClick(tape, Qt::Key_4);
    EXPECT_TRUE(entry()->hasFocus());
    // The digit starts a new entry because the plus already took the 5.
    EXPECT_EQ(window->model().entry(), QStringLiteral("4"));
}

// Leaves a picture of the window where QVL_GRAB_DIR points, to look the layout over.
TEST_F(WindowKeysTest, WindowCanBeGrabbedForALook)
{
    const QByteArray folder = qgetenv("QVL_GRAB_DIR");
    // Without QVL_GRAB_DIR the test is skipped, so ordinary runs write no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "QVL_GRAB_DIR not set";
    open();
    type(window.get(), QStringLiteral("1234,5+250*2="));
    clickKey(QStringLiteral("Mmais"));
    EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/mainwindow.png")));
    // Each menu is popped up at the origin only so that it can be grabbed, and is hidden again
    // after.
    for (const char* name : {"mnu1", "mnuFita", "mnuConfig", "mnuForm"}) {
        QMenu* m = menu(QString::fromLatin1(name));
        m->popup(QPoint(0, 0));
        EXPECT_TRUE(m->grab().save(QString::fromLocal8Bit(folder) +
                                   QStringLiteral("/menu-%1.png").arg(QLatin1String(name))));
        m->hide();
    }
    // Switches to large letters for the last picture.
    window->mnuGrande_Click();
    EXPECT_TRUE(
        window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/mainwindow-large.png")));
}

} // namespace
