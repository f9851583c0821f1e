#pragma once

#include "core/addingengine.h"
#include "core/calculationhistory.h"
#include "core/entrybox.h"
#include "core/entrydisplay.h"
#include "core/keyoutcome.h"
#include "core/keypadstate.h"
#include "core/memoryregister.h"
#include "core/numberformat.h"
#include "core/tapebackup.h"
#include "core/tapedocument.h"
#include "core/tapestate.h"
#include "platform/numbertext.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

struct AppValues;
class AppendFile;
class Clipboard;
class Clock;
class KeypadView;
class KeySoundHooks;
class MessageBoxes;
class MessageTable;

// The adding machine behind the main window, as the façade the window and the other windows
// call: its handlers keep the names they are called by (Form_KeyPress, LimpaTudo,
// mnuUndo_Click, ...), and each writes the sequence of its step where it can be read:
// write the line, apply, record, total.
//
// The state lives in plain parts, each with its own rules: the number format (NumberFormat),
// the entry's display rule (EntryDisplay), the adding engine (AddingEngine: total, pending
// operator, counter), the history of the open calculation (CalculationHistory), the memory
// (MemoryRegister), the tape with its edit mode, notes and find (TapeDocument), its backup
// (TapeBackup) and the keypad (KeypadState). What is left here is the display and the entry,
// and the order in which a key moves the parts.
//
// All of the calculation is kept as text, exactly as the window shows it, because the text
// fixes the rounding: the running total is formatted with the chosen number format after every
// step and read back from that text at the next one. The window is a thin view: it turns its
// events into the calls below, shows what the getters return, and follows the change signals.
//
// Positions in the tape are indices into tape(), where a line break counts as its two
// characters CR LF.
class CalculatorModel : public QObject
{
    Q_OBJECT

public:
    // Number-format menu indices.
    static constexpr int kFloatingCurrency = NumberFormat::kFloatingCurrency;
    static constexpr int kFixedCurrency = NumberFormat::kFixedCurrency;
    static constexpr int kNumerical = NumberFormat::kNumerical;
    // A backup file grown past this many bytes is shown to the user after the clearing.
    static constexpr qint64 kBackupWarningSize = TapeBackup::kWarningSize;

    // Where the tape is backed up when it is cleared: the program folder's "calcula.txt".
    static QString backupFilePath(const AppValues& values) { return TapeBackup::filePath(values); }

    CalculatorModel(AppValues& values, const MessageTable& messages, const NumberText& numbers,
                    Clipboard& clipboard, MessageBoxes& boxes, Clock& clock, QObject* parent = nullptr);
    ~CalculatorModel() override;

    // Optional listeners; either may be null (the model then simply keeps its own state).
    void setKeypadView(KeypadView* keypad);
    void setKeySoundHooks(KeySoundHooks* sounds);

    // ---- What the view shows --------------------------------------------------------------
    // The display: at most 22 characters of the value behind it.
    QString display() const { return m_display.left(kDisplayWidth); }
    // The whole value behind the display, which every later reading uses (a long total keeps
    // its full text here while the display shows its first 22 characters).
    const QString& displayValueText() const { return m_display; }
    const QString& timeDisplay() const { return m_timeDisplay; }
    const QString& total() const { return m_engine.total(); }
    const QString& counter() const { return m_engine.counter(); }
    const QString& tape() const { return m_tape.text(); }
    const EntryBox& entryBox() const { return m_entry; }
    const QString& entry() const { return m_entry.text(); }
    // The memory as the keypad frame's caption shows it; empty when nothing is stored.
    const QString& memory() const { return m_memory.text(); }
    // The caption is drawn red (true) or blue (false); set by memory plus and minus only.
    bool memoryShownRed() const { return m_memory.shownRed(); }

    // The pending operator: "+", "-", "*", "/", "%", "T", or empty while a total is written.
    const QString& pendingOperator() const { return m_engine.pendingOperator(); }
    void setPendingOperator(const QString& op) { m_engine.setPendingOperator(op); }
    const QString& ultimaEntrada() const { return m_engine.ultimaEntrada(); }
    const QString& ultimoOperador() const { return m_engine.ultimoOperador(); }
    const QString& codigoOperador() const { return m_engine.codigoOperador(); }
    const QString& formatoNumero() const { return m_format.pattern(); }
    int numberFormatIndex() const { return m_format.index(); }
    const NumberText& numbers() const { return m_numbers; }

    // The clipboard text last put there or seen, and the collected products of the clipboard
    // monitor, which the next total puts on the clipboard instead of itself.
    const QString& ultimoClipboard() const { return m_ultimoClipboard; }
    void setUltimoClipboard(const QString& text) { m_ultimoClipboard = text; }
    const QString& listaClipboard() const { return m_listaClipboard; }
    void setListaClipboard(const QString& text) { m_listaClipboard = text; }

    bool timeMode() const { return m_timeMode; }
    bool enterAdds() const { return m_enterAdds; }
    void setEnterAdds(bool adds) { m_enterAdds = adds; }
    bool numLockOption() const { return m_numLockOption; }
    void setNumLockOption(bool keepOn) { m_numLockOption = keepOn; }
    // Applied values are counted only while the window is visible. A model without a window
    // counts as visible.
    bool windowVisible() const { return m_visible; }
    void setWindowVisible(bool visible) { m_visible = visible; }
    // The key handlers act only while the window is neither minimized nor maximized.
    void setWindowNormal(bool normal) { m_windowNormal = normal; }

    bool keyValue(const QString& keyName) const { return m_keypad.value(keyName); }
    void setKeyValue(const QString& keyName, bool pressed) { m_keypad.setValue(keyName, pressed); }
    bool keyEnabled(const QString& keyName) const { return m_keypad.enabled(keyName); }

    // The enabled states of the Undo and Redo menu items.
    bool undoEnabled() const { return m_undoEnabled; }
    bool redoEnabled() const { return m_redoEnabled; }

    // Edit mode of the tape box (the check mark of the Edit menu item): the box is unlocked,
    // black and not bold, and takes typed notes instead of the calculator's keys.
    bool tapeEditMode() const { return !m_tape.locked(); }
    // The most characters the tape box takes from typing in edit mode; 0 for no limit.
    int tapeMaxLength() const { return m_tape.maxLength(); }
    // The last search text; empty once the tape box has lost the focus.
    const QString& textoLocalizar() const { return m_tape.textoLocalizar(); }

    // The file the tape is backed up to on clearing; may be null (no backup is then written).
    void setBackupFile(AppendFile* file) { m_backup.setFile(file); }
    // The backup option (the check mark of the backup menu item).
    bool backupEnabled() const { return m_backup.enabled(); }
    void setBackupEnabled(bool on) { m_backup.setEnabled(on); }

    // ---- Keys -------------------------------------------------------------------------------
    // The key dispatcher: every operation starts here. The key is consumed, or passed on for the
    // box with the focus to type (a letter of the embedded keypad as its digit, Enter as "=" or,
    // when it adds, as 2). Other windows send "=" to finish the pending calculation.
    KeyOutcome Form_KeyPress(int character);
    // A character typed on the keyboard while the entry box has the focus: the dispatcher, then
    // the entry box's own filter, then the entry box. Passed on when the entry box took it.
    KeyOutcome typeKey(int character);
    // Key down and up with the virtual-key code (Del 46, Esc 27, NumLock 144, PageUp..Down
    // 33..40, numeric pad 96..111; letters and digits are their upper-case ASCII codes).
    void Form_KeyDown(int keyCode, int shift = 0);
    void Form_KeyUp(int keyCode, int shift = 0);

    // The entry box's filter of typed characters: "," and "." become the decimal symbol, only
    // digits and Backspace pass; nothing for a character the box does not take.
    std::optional<int> txtEntrada_KeyPress(int character) const;

    // Keypad keys (MouseUp; button 1 left, 2 right, 4 middle).
    void chkNum_MouseUp(int index, int button = 1);
    void chkVirgula_MouseUp(int button = 1);
    void chkNeg_MouseUp(int button = 1);
    void chkBack_MouseUp(int button = 1);
    void chkCE_MouseUp(int button = 1);
    void chkDividir_MouseUp(int button = 1);
    void chkVezes_MouseUp(int button = 1);
    void chkMenos_MouseUp(int button = 1);
    void chkPercent_MouseUp(int button = 1);
    void chkMais_MouseUp(int button = 1);
    void chkIgual_MouseUp(int button = 1);

    // Memory keys.
    void MC_Click();
    void MR_Click();
    void Mmais_Click();
    void Mmenos_Click();

    // ---- Commands ---------------------------------------------------------------------------
    // Clears the calculation (not the tape): zero display and total, counter "000", pending "+".
    void LimpaTudo();
    // Switches time mode on or off, finishing and clearing the calculation first.
    void mnuTempo_Click();
    // Chooses the number format by its menu index (0, 1, 2, 10, 20, ..., 80).
    void mnuNumeral_Click(int index);
    // Copies the display (the time display in time mode) to the clipboard.
    void mnuCopiar_Click();
    // Clears the tape to a fresh date header and clears the calculation. With the backup option
    // on and more than the header on the tape, the tape is first appended to the backup file; when
    // that fails the user is told why and asked whether to clear all the same. True when the tape
    // was cleared.
    bool mnuLimpar_Click();
    // Entry limit back to 12 and the whole entry selected, so the next key replaces it.
    void SelecionarEntrada();

    // ---- The entry box and the tape as other windows write them ---------------------------
    // Writes the entry's text as the program does (no length limit); its change handler runs.
    void setEntryText(const QString& text);
    void setEntryMaxLength(int length) { m_entry.setMaxLength(length); }
    // Rebuilds the display from the entry.
    void txtEntrada_Change();
    // Replaces the tape text, then runs the step that follows a change of the tape
    // (txtFita_Change), which may apply the pending operator.
    void setTapeText(const QString& text);
    // Appends lines to the tape without applying any step (a tool window's block).
    void appendTapeBlock(const QString& block);
    // When the tape is full (TapeLine::isFull), asks whether to clear it and clears it on Yes.
    // True when it was cleared.
    bool confirmClearFullTape();

    // "h:mm:ss" to seconds and seconds to "hh:mm:ss"; empty (or "-") when the text is neither.
    QString ConverterTempo(const QString& text) const;

    // ---- The tape box -----------------------------------------------------------------------
    // The Edit menu item: enters edit mode when the last calculation is closed (else says it
    // must be finished first), or leaves it. Leaving closes the notes with a block end line.
    void mnuEditar_Click();
    // The tape box lost the focus: forgets the search text and ends edit mode. Safe to call
    // when nothing is to be done.
    void txtFita_LostFocus();
    // A character typed while the tape box has the focus. In edit mode Enter starts a new note
    // line at the tape's end and digits and the double quote are consumed; anything else is
    // passed on for the box to type. Otherwise the key goes to the entry box (a digit or the
    // decimal symbol becomes its text) and is consumed.
    KeyOutcome txtFita_KeyPress(int character);
    // Types a character in edit mode over the box's selection (start and length in tape positions),
    // as the box itself would: through txtFita_KeyPress, within tapeMaxLength(), Backspace
    // deleting. The caret position to show afterwards; nothing when the key changed nothing or
    // the box is not in edit mode.
    std::optional<int> typeInTape(int character, int selStart, int selLength);
    // The Delete key in edit mode: removes the selection, or the character after the caret (a
    // line break as one, as the box shows it). The caret position to show afterwards; nothing
    // when nothing was removed or the box is not in edit mode.
    std::optional<int> deleteInTape(int selStart, int selLength);
    // Paste in edit mode: the clipboard's text over the box's selection, as TapeDocument::pasted
    // takes it. The caret position to show afterwards; nothing when nothing was pasted or the box
    // is not in edit mode.
    std::optional<int> pasteInTape(int selStart, int selLength);
    // Double click on the tape at a position inside (or just after) a word: a number on the
    // tape is entered again and added, and its line is highlighted. A time switches time mode on
    // first. Does nothing in edit mode.
    void txtFita_DblClick(int position);
    // Find: asks for the text and selects its next occurrence after the caret (a new text is
    // searched from the tape's first character), ignoring case. The position found, or nothing
    // (cancelled, or "End of search" shown).
    std::optional<int> mnuLocalizar_Click(int caret);
    // Takes back the last step of the open calculation: its tape line, total and operator.
    void mnuUndo_Click();
    // Replays the newest step taken back, through the key dispatcher.
    void mnuRedo_Click();

    // ---- The tape state carried between runs ------------------------------------------------
    TapeState tapeState() const;
    // The state as a save made while the user works writes it. In time mode the calculation
    // fields are those of a fresh calculation, since a time total does not read back as a
    // number; the tape keeps every line.
    TapeState tapeStateWhileWorking() const;
    // Puts a saved tape back without applying anything.
    void restoreTape(const QString& tape);
    // Puts a saved calculation back: total, pending operator, entry, display, counter.
    void restoreCalculation(const TapeState& state);

signals:
    void displayChanged(const QString& display);
    void timeDisplayChanged(const QString& timeDisplay);
    void totalChanged(const QString& total);
    void counterChanged(const QString& counter);
    void entryChanged(const QString& entry);
    void tapeChanged(const QString& tape);
    // Sent just before tapeChanged: the characters from start, removed of them, gave way to
    // inserted new ones. A view can follow the tape by the change alone.
    void tapeEdited(qsizetype start, qsizetype removed, qsizetype inserted);
    void memoryChanged(const QString& caption, bool red);
    void timeModeChanged(bool on);
    void numberFormatChanged(int index);
    void undoRedoChanged(bool undoEnabled, bool redoEnabled);
    void tapeEditModeChanged(bool editing);
    void tapeCleared(); // the tape was cleared down to today's date header

    // Requests to the view.
    void entryFocusRequested();
    void tapeEndRequested();                            // scroll the tape to its last line
    void tapeSelectionRequested(int start, int length); // select; length 0 is the caret
    void tapeFocusRequested();                          // give the tape box the focus
    void backupViewRequested();                         // show the backup file (it grew large)
    void enterKeyMenuRequested();                       // pop up the Enter-key menu
    void closeRequested();                              // Esc: close the window
    void numLockKeepRequested();                        // switch NumLock on again if wanted

private:
    static constexpr int kDisplayWidth = 22;

    // Reading numbers. A test that cannot be made is reported as nullopt so each caller can
    // decide, as its rule says, which way it counts.
    std::optional<double> number(const QString& text) const;
    std::optional<bool> isZero(const QString& text) const;
    bool zeroOrUnreadable(const QString& text) const;
    QString entryWithSeparator(const QString& text) const;

    // Writers of the parts that the view follows: each says whether anything changed.
    void setDisplay(const QString& text);
    void setTimeDisplay(const QString& text);
    void setTotal(const QString& text);
    bool setCounter(const QString& text);
    void setMemory();
    // Tape writes only write (and tell the view): a write that is a step is followed by the
    // step's own txtFita_Change at its call site.
    bool setTape(QString text);
    bool editTapeEnd(int chop, QStringView suffix);
    void replaceInTape(qsizetype start, qsizetype length, QStringView text);
    void pressKey(const QString& keyName);
    void emitEntry();

    // The engine's steps.
    void AplicarOperacao();
    // Writes the total block. The tape box still holds the tape before the closing line, which
    // replaces its last chop characters and goes in with the block.
    void Totalizar(int chop, QStringView lastLine);
    // The step that follows a line written on the locked tape: the pending operator applied
    // (or the percent block written), the last value remembered, the line shown.
    void txtFita_Change();

    // Steps of the dispatcher, by the class of key; those that return say whether the key is
    // passed on.
    bool dispatchKey(int key);
    QString shownValue() const;
    void showKeyPressed(int key);
    bool separatorKey();
    void continueFromTotal();
    void repeatLastValue(int key);
    bool equalsKey(const QString& shown);
    void percentKey();
    bool plusKey(int key);
    bool minusKey();
    void operatorKey(int key);
    void writeOperatorLine(QStringView marker, const QString& shown);
    void resetEntry();
    void finishOperator(int key);
    void clearEntryRule();
    void addToMemory(int sign);
    void caretToEnd();
    void focusEntry();
    void sendKey(int character);
    void setHistoryEnabled(bool undo, bool redo);
    // Records a step in the history after the counter has moved.
    void recordStep();

    // The tape box.
    bool backUpTape();

    AppValues& m_values;
    const MessageTable& m_messages;
    NumberText m_numbers;
    Clipboard& m_clipboard;
    MessageBoxes& m_boxes;
    Clock& m_clock;
    KeySoundHooks* m_sounds = nullptr;

    NumberFormat m_format;
    EntryDisplay m_entryDisplay;
    AddingEngine m_engine;
    CalculationHistory m_history;
    MemoryRegister m_memory;
    TapeDocument m_tape;
    TapeBackup m_backup;
    KeypadState m_keypad;

    QString m_display; // the whole value; the label shows its first 22 characters
    QString m_timeDisplay;
    EntryBox m_entry;

    QString m_ultimoClipboard;
    QString m_listaClipboard;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
    bool m_undoInProgress = false;

    bool m_timeMode = false;
    bool m_enterAdds = false;
    bool m_numLockOption = false;
    bool m_visible = true;
    bool m_windowNormal = true;

    // The start of the word a double click has just re-entered, until the next tape change.
    std::optional<int> m_posicaoReentrada;
    // Set when the entry's change handler turned an unreadable entry into a selected "0".
    bool m_entryWasReset = false;
};
