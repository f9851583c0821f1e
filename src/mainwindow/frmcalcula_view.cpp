// What the window shows of the model: the tape box, kept change by change, the displays, the
// entry, the memory and the title; the tape's caret and selection.
#include "mainwindow/frmcalcula.h"

#include "controls/readablecolour.h"
#include "controls/steadyscrollbar.h"
#include "controls/steadytextlayout.h"
#include "core/calculatormodel.h"
#include "mainwindow/frmcalcula_shared.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/tapepositions.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

using namespace FrmCalculaShared;

// Only the tape's tail goes in the box, from the start the position map picks for kShownTail
// characters and kShownLines lines; the box holds shownText of that tail, so box positions and
// tape indexes differ and always go through m_tapePositions.
void frmCalcula::showTape(const QString& tape)
{
    m_tapePositions.reset(tape);
    const qsizetype from = m_tapePositions.windowStart(kShownTail, kShownLines);
    m_tapePositions.setShownFrom(from);
    m_tape->setPlainText(TapePositions::shownText(from == 0 ? tape : tape.mid(from)));
}

// Nothing happens when tapeIndex is already in the box. Otherwise the tape from the start
// lineStart gives for tapeIndex, up to the old shown start, is inserted at the top.
void frmCalcula::showEarlierTape(qsizetype tapeIndex)
{
    const qsizetype shownFrom = m_tapePositions.shownFrom();
    if (tapeIndex >= shownFrom)
        return;
    const QString& tape = m_model->tape();
    const qsizetype from = TapePositions::lineStart(tape, tapeIndex);
    QScrollBar* bar = m_tape->verticalScrollBar();
    // Block count and scroll value are read before the insert: with 100 blocks at value 40, 30 new
    // blocks put the bar at 70.
    const int blocks = m_tape->document()->blockCount();
    const int value = bar->value();
    QTextCursor cursor(m_tape->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(TapePositions::shownText(tape.mid(from, shownFrom - from)));
    m_tapePositions.setShownFrom(from);
    // The lines in view stay in view: the new ones are above them.
    bar->setValue(value + m_tape->document()->blockCount() - blocks);
}

// Only the stretch that changed is put in the box: a key costs the same on a long tape.
void frmCalcula::showTapeEdit(qsizetype start, qsizetype removed, qsizetype inserted)
{
    const QString& tape = m_model->tape();
    // A new tape (restored, cleared), or a change above what the box holds: shown afresh.
    if (start == 0 || start < m_tapePositions.shownFrom()) {
        showTape(tape);
        return;
    }
    // The map turns the tape's change into a stretch of the box: edit.length characters from
    // edit.start are selected and replaced by edit.text in one insert.
    const TapePositions::ShownEdit edit = m_tapePositions.apply(tape, start, removed, inserted);
    QTextCursor cursor(m_tape->document());
    cursor.setPosition(edit.start);
    cursor.setPosition(edit.start + edit.length, QTextCursor::KeepAnchor);
    cursor.insertText(edit.text);
}

// Index 1 is the counter: its colour is left as the scheme set it. The other displays turn red
// when their text holds a '-' ("-12") and blue otherwise ("12").
void frmCalcula::showDisplay(int index, const QString& text)
{
    QLabel* label = m_visor[index];
    label->setText(text);
    if (index == 1)
        return;
    // A new palette repaints and re-polishes the label: only when the colour turns.
    const QColor colour = text.contains(QLatin1Char('-')) ? kRed : kBlue;
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void frmCalcula::showEntry()
{
    showEntry(m_model->entryBox());
}

// The text is set only when it differs, since setText on a line edit resets its cursor and undo.
void frmCalcula::showEntry(const EntryBox& entry)
{
    if (m_entry->text() != entry.text())
        m_entry->setText(entry.text());
    // The selection is clipped to the text's end: with text "123", selStart 2 and selLength 5, one
    // character is selected.
    if (entry.selLength() > 0)
        m_entry->setSelection(entry.selStart(),
                              std::min(entry.selLength(), int(entry.text().size()) - entry.selStart()));
    else
        m_entry->setCursorPosition(entry.selStart());
}

// The value is in the title only while the window is minimized; once restored, a title beginning "
// = " goes back to the program's name, with "[Aux]" when this is not the first window.
void frmCalcula::showValueInTitle()
{
    if (!(windowState() & Qt::WindowMinimized)) {
        if (windowTitle().startsWith(QLatin1String(" = ")))
            setWindowTitle(firstWindow() ? QStringLiteral("Quorvela") : QStringLiteral("Quorvela [Aux]"));
        return;
    }
    const QString title =
        QStringLiteral(" = ") + (m_model->timeMode() ? m_model->timeDisplay() : m_model->display());
    if (windowTitle() != title)
        setWindowTitle(title);
}

// The selection's box positions are turned into tape indexes, so the text returned is the model's
// tape, not the box's shownText.
std::optional<QString> frmCalcula::tapeSelection() const
{
    const QTextCursor cursor = m_tape->textCursor();
    if (!cursor.hasSelection())
        return std::nullopt;
    const int start = tapeIndexAt(cursor.selectionStart());
    return m_model->tape().mid(start, tapeIndexAt(cursor.selectionEnd()) - start);
}

// The red or blue of the memory goes through ReadableColour against the frame's own Window colour,
// so a scheme's frame colour decides the final shade.
void frmCalcula::showMemory(const QString& caption, bool red)
{
    m_keypad->setTitle(caption);
    describeMemory();
    QPalette palette = m_keypad->palette();
    palette.setColor(QPalette::WindowText,
                     ReadableColour::on(red ? kRed : kBlue, palette.color(QPalette::Window)));
    m_keypad->setPalette(palette);
}

void frmCalcula::txtEntrada_GotFocus()
{
    // The caret goes two characters before the tape's end; a tape shorter than two gives a
    // negative index, which putTapeCaret ignores.
    putTapeCaret(int(m_model->tape().size()) - 2);
}

int frmCalcula::tapeIndexAt(int shownPos) const
{
    return m_tapePositions.tapeIndex(shownPos);
}

int frmCalcula::tapeCaret() const
{
    return tapeIndexAt(m_tape->textCursor().selectionStart());
}

// Earlier tape is brought in first so start lies in the box; both ends are clamped to
// characterCount() - 1, because the document counts one character past its last.
void frmCalcula::selectInTape(int start, int length)
{
    showEarlierTape(start);
    QTextCursor cursor = m_tape->textCursor();
    const int last = m_tape->document()->characterCount() - 1;
    cursor.setPosition(std::min(m_tapePositions.shownPosition(start), last));
    cursor.setPosition(std::min(m_tapePositions.shownPosition(start + length), last),
                       QTextCursor::KeepAnchor);
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}

void frmCalcula::showTapeEditMode(bool editing)
{
    m_menus->setChecked(MainWindowNames::kMenuEditar, editing);
    // Notes are typed in black; the calculation shows in bold blue.
    QPalette palette = m_tape->palette();
    palette.setColor(QPalette::Text, editing ? QColor(0, 0, 0) : kBlue);
    m_tape->setPalette(palette);
    QFont font = m_tape->font();
    font.setBold(!editing);
    m_tape->setFont(font);
}

// When the model gives no caret, false is returned and the box's cursor is left as it was.
bool frmCalcula::typeInTape(int keyAscii)
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    const std::optional<int> caret = m_model->typeInTape(keyAscii, start, end - start);
    if (!caret)
        return false;
    selectInTape(*caret, 0);
    return true;
}

void frmCalcula::pasteInTape()
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    // Both ends of the box's selection are mapped to tape indexes; an empty selection gives a
    // length of zero.
    if (const std::optional<int> caret = m_model->pasteInTape(start, end - start))
        selectInTape(*caret, 0);
}

void frmCalcula::deleteInTape()
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    if (const std::optional<int> caret = m_model->deleteInTape(start, end - start))
        selectInTape(*caret, 0);
}

void frmCalcula::putTapeCaret(int tapeIndex)
{
    // Negative indexes are ignored, so an empty or one-character tape leaves the caret where it
    // is.
    if (tapeIndex < 0)
        return;
    showEarlierTape(tapeIndex);
    QTextCursor cursor = m_tape->textCursor();
    cursor.setPosition(
        std::min(m_tapePositions.shownPosition(tapeIndex), m_tape->document()->characterCount() - 1));
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}
