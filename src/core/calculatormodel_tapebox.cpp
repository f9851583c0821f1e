// The tape box: its edit mode and notes, the backup on clearing, re-entering a value with a
// double click, and find.
#include "core/calculatormodel.h"

#include "core/blanktrim.h"
#include "core/coremessages.h"
#include "core/keycharacters.h"
#include "core/keynames.h"
#include "core/tapeline.h"
#include "core/timetext.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"

using namespace KeyCharacters;

// Appends the tape to the backup file. False when the tape must stay: the record could not be
// written and the user chose to keep it.
bool CalculatorModel::backUpTape()
{
    const TapeBackup::Result result = m_backup.write(tape());
    if (!result.written) {
        // The tape has no copy anywhere: a reflexive Enter must not be what erases it.
        const MessageBoxes::Answer answer = m_boxes.show(
            result.failure, MessageBoxes::Buttons::YesNoDefaultNo, MessageBoxes::Icon::Exclamation);
        return answer == MessageBoxes::Answer::Yes;
    }
    // Only a warning, and only to someone who can see the window: the record is written.
    if (result.grownLarge && m_visible) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kBackupTooLarge), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation);
        emit backupViewRequested();
        setKeyValue(KeyNames::kCE, false);
    }
    return true;
}

void CalculatorModel::mnuEditar_Click()
{
    if (!m_tape.locked()) {
        // Text copied from the tape while editing is not a number to add.
        m_ultimoClipboard = m_clipboard.text();
        focusEntry();
        txtFita_LostFocus();
        return;
    }
    if (!tape().endsWith(u"==\r\n")) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kFinishFirst), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation);
        return;
    }
    // The blank opens the first note line. It is a note, not a step: a value typed but not yet
    // applied stays in the entry rather than reaching the total without a line of its own.
    editTapeEnd(0, u" ");

    m_tape.setLocked(false);
    m_tape.allowNoteLine();
    emit tapeEditModeChanged(true);
    emit tapeFocusRequested();
    emit tapeSelectionRequested(static_cast<int>(tape().size()), 0);
}

void CalculatorModel::txtFita_LostFocus()
{
    m_tape.setTextoLocalizar(QString());
    if (m_tape.locked())
        return;
    m_tape.liftLimit();
    // The notes are closed by a block end line of their own, begun on a fresh line.
    editTapeEnd(0, m_tape.notesClosing());
    m_tape.setLocked(true);
    emit tapeEditModeChanged(false);
    SelecionarEntrada();
}

KeyOutcome CalculatorModel::txtFita_KeyPress(int character)
{
    if (!m_tape.locked()) {
        if (character == kEnter) {
            // Every Enter starts a new note line at the tape's end, of at most 24 characters.
            m_tape.liftLimit();
            editTapeEnd(0, m_tape.noteLineStart());
            m_tape.allowNoteLine();
            emit tapeSelectionRequested(static_cast<int>(tape().size()), 0);
            return KeyOutcome::consumed(m_entry);
        }
        // Digits on the tape would read as values that were never calculated, and a double
        // quote would cut the tape's field in the state file.
        if (isDigit(character) || character == kQuote)
            return KeyOutcome::consumed(m_entry);
        return KeyOutcome::passedOn(character, m_entry);
    }

    focusEntry();
    if (character == kComma || character == kPeriod) {
        setEntryText(m_values.SepDecimal);
        m_entry.setSelStart(EntryBox::kSelectAll);
    } else if (isDigit(character)) {
        setEntryText(QString(QChar(static_cast<char16_t>(character))));
        m_entry.setSelStart(EntryBox::kSelectAll);
    } else {
        SelecionarEntrada();
    }
    return KeyOutcome::consumed(m_entry);
}

std::optional<int> CalculatorModel::typeInTape(int character, int selStart, int selLength)
{
    if (m_tape.locked())
        return std::nullopt;
    const KeyOutcome outcome = txtFita_KeyPress(character);
    if (outcome.wasConsumed())
        return character == kEnter ? std::optional<int>(static_cast<int>(tape().size())) : std::nullopt;
    const std::optional<TapeDocument::Edit> edit = m_tape.typed(outcome.character(), selStart, selLength);
    if (!edit)
        return std::nullopt;
    replaceInTape(edit->start, edit->length, edit->text);
    return edit->caret;
}

std::optional<int> CalculatorModel::pasteInTape(int selStart, int selLength)
{
    if (m_tape.locked())
        return std::nullopt;
    const std::optional<TapeDocument::Edit> edit = m_tape.pasted(m_clipboard.text(), selStart, selLength);
    if (!edit)
        return std::nullopt;
    replaceInTape(edit->start, edit->length, edit->text);
    return edit->caret;
}

std::optional<int> CalculatorModel::deleteInTape(int selStart, int selLength)
{
    if (m_tape.locked())
        return std::nullopt;
    const std::optional<TapeDocument::Edit> edit = m_tape.deleted(selStart, selLength);
    if (!edit)
        return std::nullopt;
    replaceInTape(edit->start, edit->length, edit->text);
    return edit->caret;
}

void CalculatorModel::txtFita_DblClick(int position)
{
    if (!m_tape.locked())
        return;
    const std::optional<TapeDocument::Word> found = m_tape.wordAt(position);
    if (!found)
        return;
    QString word = found->text;

    // Only a time can be entered again in time mode; a date (the header's) has nothing to enter,
    // so it must not close the open calculation by switching modes.
    if (!m_timeMode && TimeText::isTimeOfDay(word))
        mnuTempo_Click();
    if (m_timeMode) {
        if (m_numbers.isNumeric(word) || !word.contains(u':'))
            return;
        word = TimeText::digits(word);
    }

    const std::optional<double> value = number(word);
    if (!value || *value == 0.0)
        return;
    m_posicaoReentrada = static_cast<int>(found->start);
    m_entry.setMaxLength(22);
    setEntryText(m_format.formatted(*value).left(22));
    sendKey(m_enterAdds ? kEnter : kPlus);
    setKeyValue(KeyNames::kMais, false);
    // A key that wrote no line must not leave the highlight waiting for an unrelated change.
    m_posicaoReentrada.reset();
}

std::optional<int> CalculatorModel::mnuLocalizar_Click(int caret)
{
    const QString previous = m_tape.textoLocalizar();
    m_tape.setTextoLocalizar(
        trimBlanks(m_boxes.inputBox(m_messages.TextoRecurso(CoreMessages::kSearchPrompt),
                                    m_messages.TextoRecurso(CoreMessages::kSearchTitle), previous)));
    const QString& wanted = m_tape.textoLocalizar();
    if (wanted.isEmpty())
        return std::nullopt;
    emit tapeFocusRequested();

    // A new text is searched from the first character, so the header's date can be found; the
    // same text again goes on from just after the occurrence selected.
    const std::optional<qsizetype> found = m_tape.find(m_tape.searchStart(previous, caret));
    if (!found) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kEndOfSearch), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Information);
        return std::nullopt;
    }
    emit tapeSelectionRequested(static_cast<int>(*found), static_cast<int>(wanted.size()));
    return static_cast<int>(*found);
}
