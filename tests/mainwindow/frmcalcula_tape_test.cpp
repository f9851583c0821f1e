/*
 * Drives the calculator's main window through key clicks, mouse double-clicks, menu actions and
 * saved state files, and checks that the tape box and the model's tape stay in step. The fixture
 * adds helpers to type into a widget, find the tape and entry boxes by object name, read the
 * backup file and double-click a character position of the tape box. Most tests call open() first,
 * feed keys through the window or a box, and then compare model().tape() with the box's plain
 * text. Before that comparison they turn each CR LF into LF, because the box shows a line break as
 * a single newline. The tests that loop over cases destroy the window at the end of each pass, so
 * the next open() loads the state file again.
 */
#include "windowfixture.h"

#include "mainwindow/tapepositions.h"

#include <QScrollBar>
#include <QTextBlock>

#include <string_view>

namespace
{

class WindowTapeTest : public WindowFixture
{
protected:
    // Sends each byte of keys as its own key click, so "5+5=" reaches the target as four
    // keystrokes in that order.
    void type(QWidget* target, const QByteArray& keys)
    {
        for (char c : keys)
            QTest::keyClick(target, c);
    }
    QPlainTextEdit* tapeBox() const { return child<QPlainTextEdit>(QStringLiteral("txtFita")); }
    QLineEdit* entryBox() const { return child<QLineEdit>(QStringLiteral("txtEntrada")); }
    // The backup-off case removes this file first and then expects these bytes to be empty.
    QByteArray backupBytes() const { return stateBytes(CalculatorModel::backupFilePath(values)); }

    // Double-clicks the tape box on the character at the tape box's position shownPos.
    void doubleClickTapeAt(int shownPos)
    {
        QTextCursor cursor(tapeBox()->document());
        cursor.setPosition(shownPos);
        const QRect r = tapeBox()->cursorRect(cursor);
        // cursorRect gives the caret rectangle in front of the character at shownPos. Moving 3
        // pixels right puts the click on that character rather than on its boundary with the one
        // before it.
        QTest::mouseDClick(tapeBox()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center() + QPoint(3, 0));
    }
};

// The state file holds a tape under an older date header. Opening must leave only today's header
// on the tape. Only with the Backup setting on does the old tape, followed by the block end, start
// the backup file.
TEST_F(WindowTapeTest, YesterdaysTapeIsBackedUpBeforeTheDayStartsFresh)
{
    const QString yesterdaysTape =
        dateHeader(QStringLiteral("11/12/2026")) + tapeLine(QStringLiteral("99,00"), QStringLiteral(" +"));
    struct Case {
        const char* name;
        const char* backupSetting;
        bool backedUp;
    };
    for (const Case& c : {Case{"backup on", "True", true}, Case{"backup off", "False", false}}) {
        SCOPED_TRACE(c.name);
        // Removing the backup first keeps the previous case's backup from counting in this one.
        QFile::remove(CalculatorModel::backupFilePath(values));
        setting(QStringLiteral("Backup"), QString::fromLatin1(c.backupSetting));
        QString error;
        // The record is written before open(), so the window loads it as its saved state.
        ASSERT_TRUE(
            TapeStateFile::write(statePath(),
                                 recordOf({QStringLiteral("11/12/2026"), yesterdaysTape,
                                           QStringLiteral("99,00"), QStringLiteral("+"), QStringLiteral("0"),
                                           QStringLiteral("99,00"), QStringLiteral("001")}),
                                 &error));
        open();
        EXPECT_EQ(window->model().tape(), dateHeader(today()));
        const QString backup = QString::fromUtf8(backupBytes());
        if (c.backedUp)
            EXPECT_TRUE(backup.startsWith(yesterdaysTape + blockEnd())) << backup.toStdString();
        else
            EXPECT_TRUE(backup.isEmpty()) << backup.toStdString();
        // Destroying the window ends the pass, so the next case's open() reads the state file that
        // case rewrote.
        window.reset();
    }
}

TEST_F(WindowTapeTest, EditModeTakesNotesAndClosesThemWhenTheTapeLosesTheFocus)
{
    open();
    type(window.get(), "5+5=");
    const QString closed = window->model().tape();
    // F2 pressed in the entry turns tape edit mode on. The menu item becomes checked, focus moves
    // to the tape, and the font is plain black rather than bold.
    QTest::keyClick(entryBox(), Qt::Key_F2);
    ASSERT_TRUE(window->model().tapeEditMode());
    EXPECT_TRUE(item(QStringLiteral("mnuEditar"))->isChecked());
    EXPECT_TRUE(tapeBox()->hasFocus());
    EXPECT_FALSE(tapeBox()->font().bold());
    EXPECT_EQ(tapeBox()->palette().color(QPalette::Text), QColor(0, 0, 0));

    // Digits are not notes; Enter starts a new note line; Esc does not close the window.
    type(tapeBox(), "pay 12 rent");
    QTest::keyClick(tapeBox(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // The note starts with a space after the closed tape, and each dropped digit leaves the spaces
    // that surrounded it, hence two spaces between pay and rent.
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" pay  rent"));
    QTest::keyClick(tapeBox(), Qt::Key_Return);
    type(tapeBox(), "ok");
    // After Return the tape holds a space, CR LF and a space before the next typed text.
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" pay  rent \r\n ok"));
    // Typing notes leaves the counter at 000.
    EXPECT_EQ(window->model().counter(), QStringLiteral("000"));

    // Moving focus back to the entry closes edit mode: the open note line gets a space, CR LF and
    // the block end, and the box turns bold again.
    entryBox()->setFocus();
    EXPECT_FALSE(window->model().tapeEditMode());
    EXPECT_FALSE(item(QStringLiteral("mnuEditar"))->isChecked());
    EXPECT_TRUE(tapeBox()->font().bold());
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" pay  rent \r\n ok \r\n") + blockEnd());
    QString shown = window->model().tape();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tapeBox()->toPlainText(), shown);
}

TEST_F(WindowTapeTest, EditModeSwallowsQuotesAndKeepsTheBoxsSelectionAndDeleteKeys)
{
    open();
    type(window.get(), "5+5=");
    const QString closed = window->model().tape();
    QTest::keyClick(entryBox(), Qt::Key_F2);
    ASSERT_TRUE(window->model().tapeEditMode());
    // Both double quotes disappear, and the note again begins with a space.
    type(tapeBox(), "pay \"rent\" now");
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" pay rent now"))
        << "double quotes are swallowed";

    // Shift+Left selects from the end; Delete removes the selection, then the character after
    // the caret.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(tapeBox(), Qt::Key_Left, Qt::ShiftModifier);
    // Four Shift+Left presses from the caret at the end select the last four characters, the space
    // included.
    EXPECT_EQ(tapeBox()->textCursor().selectedText(), QStringLiteral(" now"));
    QTest::keyClick(tapeBox(), Qt::Key_Delete);
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" pay rent"));
    // Home moves the caret to the start of the note line, so this Delete removes the note's
    // leading space.
    QTest::keyClick(tapeBox(), Qt::Key_Home);
    QTest::keyClick(tapeBox(), Qt::Key_Delete);
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral("pay rent"));
    QString shown = window->model().tape();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tapeBox()->toPlainText(), shown);
}

// Shift+Insert pastes into a note what typing would have put there (Ctrl+V is the key of Save in
// File here).
TEST_F(WindowTapeTest, PasteInEditModeTypesTheClipboardsTextAsANote)
{
    open();
    type(window.get(), "5+5=");
    const QString closed = window->model().tape();
    QTest::keyClick(entryBox(), Qt::Key_F2);
    ASSERT_TRUE(window->model().tapeEditMode());
    // As with typing, pasting drops the quotes and the digits and starts the note with a space,
    // which gives " rent March ".
    clipboard.setText(QStringLiteral("rent \"March\" 2024"));
    QTest::keyClick(tapeBox(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" rent March "));
    // The clipboard's newline adds no CR LF: the tape gains "paid " on the same line.
    clipboard.setText(QStringLiteral("paid\n"));
    QTest::keyClick(tapeBox(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(window->model().tape(), closed + QStringLiteral(" rent March paid "));
    QString shown = window->model().tape();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tapeBox()->toPlainText(), shown);
}

// Showing and hiding a popup menu must not end edit mode, even though losing focus does end it
// elsewhere; only the second mnuEditar_Click turns it off.
TEST_F(WindowTapeTest, OpeningAMenuDoesNotEndEditMode)
{
    open();
    type(window.get(), "5=");
    window->mnuEditar_Click();
    ASSERT_TRUE(window->model().tapeEditMode());
    QMenu* tapeMenu = menu(QStringLiteral("mnuFita"));
    tapeMenu->popup(QPoint(0, 0));
    tapeMenu->hide();
    EXPECT_TRUE(window->model().tapeEditMode());
    window->mnuEditar_Click();
    EXPECT_FALSE(window->model().tapeEditMode());
}

// With "5+" pending the calculation is unfinished, so mnuEditar leaves edit mode off and shows
// exactly one message, resource text 12.
TEST_F(WindowTapeTest, EditModeWaitsForTheCalculationToBeFinished)
{
    open();
    type(window.get(), "5+");
    item(QStringLiteral("mnuEditar"))->trigger();
    EXPECT_FALSE(window->model().tapeEditMode());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, messages->TextoRecurso(12));
}

TEST_F(WindowTapeTest, FindSelectsTheTextInTheTapeBox)
{
    open();
    type(window.get(), "12+3+");
    boxes.input = QStringLiteral("3,00");
    item(QStringLiteral("mnuLocalizar"))->trigger();
    EXPECT_TRUE(tapeBox()->hasFocus());
    EXPECT_EQ(tapeBox()->textCursor().selectedText(), QStringLiteral("3,00"));
    // Found text is selected where the tape holds it, line breaks counted as the box shows them.
    const QTextCursor cursor = tapeBox()->textCursor();
    // Block 0 is the date header, block 1 holds 12,00 and block 2 holds 3,00, so the selection
    // must lie in block 2.
    EXPECT_EQ(cursor.block().blockNumber(), 2);
}

TEST_F(WindowTapeTest, DoubleClickOnANumberOfTheTapeEntersItAgain)
{
    open();
    type(window.get(), "12+3+");
    // The line of 12,00 is the second line of the box; its number ends the line's first 24 columns.
    const int lineStart = tapeBox()->document()->findBlockByNumber(1).position();
    // Offset 20 falls inside the right-aligned 12,00. The double-click enters that number again
    // with its operator, so the tape's third line reads 12,00 + and the counter shows 003.
    doubleClickTapeAt(lineStart + 20);
    const QString tape = window->model().tape();
    EXPECT_TRUE(tape.endsWith(tapeLine(QStringLiteral("12,00"), QStringLiteral(" +")))) << tape.toStdString();
    EXPECT_EQ(window->model().counter(), QStringLiteral("003"));
    // The clicked line stays selected; trimmed() drops the padding around the number and its
    // marker.
    EXPECT_EQ(tapeBox()->textCursor().selectedText().trimmed(), QStringLiteral("12,00 +"));
}

TEST_F(WindowTapeTest, UndoAndRedoFollowTheModelAndAreOfferedOnlyWhenTheyCanAct)
{
    open();
    QAction* undo = item(QStringLiteral("mnuUndo"));
    QAction* redo = item(QStringLiteral("mnuRedo"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    type(window.get(), "200+50-");
    EXPECT_TRUE(undo->isEnabled());
    const QString withBoth = window->model().tape();

    // Ctrl+Z in the entry undoes the last step, which brings the total back to 200,00.
    QTest::keyClick(entryBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->model().total(), QStringLiteral("200,00"));
    // 28 characters make one tape line: 24 columns of value, a two-character marker and CR LF.
    EXPECT_EQ(window->model().tape(), withBoth.left(withBoth.size() - 28));
    EXPECT_TRUE(redo->isEnabled());

    // Ctrl+R redoes that step and restores both the tape and the total 250,00; after that there is
    // nothing left to redo.
    QTest::keyClick(entryBox(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(window->model().tape(), withBoth);
    EXPECT_EQ(window->model().total(), QStringLiteral("250,00"));
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(WindowTapeTest, TapeLinesStayReadOnlyOutsideEditMode)
{
    open();
    type(window.get(), "5+");
    const QString tape = window->model().tape();
    tapeBox()->setFocus();
    // Outside edit mode, Ctrl+X, Delete and a typed letter in the tape box must change neither the
    // model's tape nor the box's text.
    QTest::keyClick(tapeBox(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(tapeBox(), Qt::Key_Delete);
    type(tapeBox(), "a");
    EXPECT_EQ(window->model().tape(), tape);
    QString shown = tape;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tapeBox()->toPlainText(), shown);
}

// A long tape starts with only its end in the box; every line is there when the user goes to
// it, and the box always shows the tape's own end and line breaks.
TEST_F(WindowTapeTest, ALongTapeShowsItsEndAtOnceAndItsEarlierLinesWhenWanted)
{
    QString tape = dateHeader(today()) + tapeLine(QStringLiteral("777.777,77"), QStringLiteral(" +"));
    // 3000 more lines make the tape long enough that only its end is loaded into the box.
    for (int i = 1; i <= 3000; ++i)
        tape += tapeLine(QStringLiteral("%1,00").arg(i), QStringLiteral(" +"));
    QString error;
    ASSERT_TRUE(
        TapeStateFile::write(statePath(),
                             recordOf({today(), tape, QStringLiteral("0,00"), QStringLiteral("+"),
                                       QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("000")}),
                             &error))
        << error.toStdString();
    open();
    // shownText gives the text the box would show for the whole tape. The box must hold a suffix
    // of it that is shorter than half its length.
    const QString whole = TapePositions::shownText(window->model().tape());
    ASSERT_EQ(window->model().tape(), tape);
    EXPECT_LT(tapeShown().size(), whole.size() / 2) << "only the end is in the box";
    EXPECT_TRUE(whole.endsWith(tapeShown()));
    QScrollBar* bar = tapeBox()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last line in view";

    // A key on the long tape: the box follows the tape's end.
    type(window.get(), "5+");
    const QString afterKey = TapePositions::shownText(window->model().tape());
    EXPECT_TRUE(afterKey.endsWith(tapeShown()));
    EXPECT_TRUE(tapeShown().endsWith(QStringLiteral("5,00 +\n"))) << tapeShown().right(60).toStdString();

    // Found on the tape's second line: the box holds the tape from that line on, the text
    // selected where the tape has it.
    boxes.input = QStringLiteral("777.777,77");
    item(QStringLiteral("mnuLocalizar"))->trigger();
    EXPECT_EQ(tapeBox()->textCursor().selectedText(), QStringLiteral("777.777,77"));
    // The box then holds the whole shown text minus its first line, the date header.
    EXPECT_EQ(tapeShown(), afterKey.mid(afterKey.indexOf(QLatin1Char('\n')) + 1));
    EXPECT_EQ(tapeBox()->textCursor().block().blockNumber(), 0);
}

TEST_F(WindowTapeTest, ScrollingUpOrGoingToTheStartBringsTheWholeLongTapeIntoTheBox)
{
    QString tape = dateHeader(today());
    for (int i = 1; i <= 6000; ++i)
        tape += tapeLine(QStringLiteral("%1,00").arg(i), QStringLiteral(" +"));
    QString error;
    ASSERT_TRUE(
        TapeStateFile::write(statePath(),
                             recordOf({today(), tape, QStringLiteral("0,00"), QStringLiteral("+"),
                                       QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("000")}),
                             &error));
    const QString whole = TapePositions::shownText(tape);
    for (const char* how : {"scrolling up", "Ctrl+Home"}) {
        SCOPED_TRACE(how);
        open();
        ASSERT_LT(tapeShown().size(), whole.size());
        if (std::string_view(how) == "scrolling up") {
            QScrollBar* bar = tapeBox()->verticalScrollBar();
            // Each jump to the top should bring in earlier lines. At most 100 jumps are allowed
            // before the box must hold the whole tape.
            for (int step = 0; step < 100 && tapeShown() != whole; ++step) {
                const QString firstLine = tapeBox()->document()->firstBlock().text();
                bar->setValue(0);
                QCoreApplication::processEvents();
                // What was the box's first line stays where the user was looking.
                EXPECT_EQ(tapeBox()->cursorForPosition(QPoint(4, 4)).block().text(), firstLine);
            }
        } else {
            tapeBox()->setFocus();
            // Ctrl+Home in the box also loads every line and puts the caret at position 0.
            QTest::keyClick(tapeBox(), Qt::Key_Home, Qt::ControlModifier);
            EXPECT_EQ(tapeBox()->textCursor().position(), 0);
        }
        EXPECT_EQ(tapeShown(), whole);
        tapeBox()->verticalScrollBar()->setValue(0);
        // Positions still map to the tape's own after lines came in above.
        doubleClickTapeAt(tapeBox()->document()->findBlockByNumber(2).position() + 20);
        EXPECT_TRUE(window->model().tape().endsWith(tapeLine(QStringLiteral("2,00"), QStringLiteral(" +"))))
            << window->model().tape().right(60).toStdString();
        // Destroying the window lets the second pass open it afresh with a partly loaded box.
        window.reset();
    }
}

} // namespace
