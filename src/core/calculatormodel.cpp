#include "core/calculatormodel.h"

#include "core/coremessages.h"
#include "core/keycharacters.h"
#include "core/keynames.h"
#include "core/keypadview.h"
#include "core/keysoundhooks.h"
#include "core/tapeline.h"
#include "core/timetext.h"
#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/legacyconversions.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"

using namespace KeyCharacters;

namespace
{

const QStringList kOffInTimeMode = {
    KeyNames::kVirgula,       QStringLiteral("MC"),    QStringLiteral("MR"),
    QStringLiteral("Mmenos"), QStringLiteral("Mmais"),
};

} // namespace

CalculatorModel::CalculatorModel(AppValues& values, const MessageTable& messages, const NumberText& numbers,
                                 Clipboard& clipboard, MessageBoxes& boxes, Clock& clock, QObject* parent)
    : QObject(parent), m_values(values), m_messages(messages), m_numbers(numbers), m_clipboard(clipboard),
      m_boxes(boxes), m_clock(clock), m_format(m_numbers, values.SepDecimal),
      m_entryDisplay(m_format, m_numbers, values.SepDecimal), m_engine(m_numbers), m_memory(m_numbers),
      m_backup(values, messages, clock), m_timeDisplay(TimeText::kZero)
{
    m_display = m_format.zero();
    m_engine.setTotal(m_display);
}

CalculatorModel::~CalculatorModel() = default;

void CalculatorModel::setKeypadView(KeypadView* keypad)
{
    m_keypad.setView(keypad);
}

void CalculatorModel::setKeySoundHooks(KeySoundHooks* sounds)
{
    m_sounds = sounds;
}

// ---- Number reading -----------------------------------------------------------------------------

std::optional<double> CalculatorModel::number(const QString& text) const
{
    return m_numbers.toNumber(text);
}

std::optional<bool> CalculatorModel::isZero(const QString& text) const
{
    const std::optional<double> value = number(text);
    if (!value)
        return std::nullopt;
    return *value == 0.0;
}

// The dispatcher's "is 0" tests: a value that cannot be read lets the guarded step run.
bool CalculatorModel::zeroOrUnreadable(const QString& text) const
{
    const std::optional<bool> zero = isZero(text);
    return !zero || *zero;
}

// A time is entered as it is; a number keeps its size in the fixed-point format.
QString CalculatorModel::entryWithSeparator(const QString& text) const
{
    return m_timeMode ? text : m_format.entryText(text);
}

QString CalculatorModel::ConverterTempo(const QString& text) const
{
    return TimeText::ConverterTempo(text, m_numbers);
}

// ---- State writers ------------------------------------------------------------------------------

void CalculatorModel::setDisplay(const QString& text)
{
    if (text == m_display)
        return;
    m_display = text;
    emit displayChanged(display());
}

void CalculatorModel::setTimeDisplay(const QString& text)
{
    if (text == m_timeDisplay)
        return;
    m_timeDisplay = text;
    emit timeDisplayChanged(m_timeDisplay);
}

void CalculatorModel::setTotal(const QString& text)
{
    QString total = text;
    // A whole total under a format with optional decimals would keep a dangling separator.
    if (!m_timeMode && total.endsWith(m_values.SepDecimal)) {
        const std::optional<double> value = number(total);
        if (value && *value != 0.0)
            total = m_numbers.format(*value, u"#,##0");
    }
    if (m_engine.setTotal(total))
        emit totalChanged(m_engine.total());
}

bool CalculatorModel::setCounter(const QString& text)
{
    if (!m_engine.setCounter(text))
        return false;
    emit counterChanged(m_engine.counter());
    return true;
}

void CalculatorModel::setMemory()
{
    emit memoryChanged(m_memory.text(), m_memory.shownRed());
}

bool CalculatorModel::setTape(QString text)
{
    if (text == m_tape.text())
        return false;
    const qsizetype oldSize = m_tape.text().size();
    m_tape.setText(std::move(text));
    emit tapeEdited(0, oldSize, m_tape.text().size());
    emit tapeChanged(m_tape.text());
    return true;
}

bool CalculatorModel::editTapeEnd(int chop, QStringView suffix)
{
    const qsizetype oldSize = m_tape.text().size();
    if (!m_tape.editEnd(chop, suffix))
        return false;
    const qsizetype kept = std::max<qsizetype>(0, oldSize - chop);
    emit tapeEdited(kept, oldSize - kept, suffix.size());
    emit tapeChanged(m_tape.text());
    return true;
}

// An edit the user makes in edit mode.
void CalculatorModel::replaceInTape(qsizetype start, qsizetype length, QStringView text)
{
    const qsizetype oldSize = m_tape.text().size();
    m_tape.replace(start, length, text);
    // Told as the stretch that really changed, whatever QString made of a range past the end.
    const qsizetype from = std::min(start, oldSize);
    const qsizetype removed = std::min(oldSize - from, std::max<qsizetype>(0, length));
    emit tapeEdited(from, removed, m_tape.text().size() - oldSize + removed);
    emit tapeChanged(m_tape.text());
}

void CalculatorModel::pressKey(const QString& keyName)
{
    setKeyValue(keyName, true);
}

void CalculatorModel::emitEntry()
{
    emit entryChanged(m_entry.text());
}

void CalculatorModel::setHistoryEnabled(bool undo, bool redo)
{
    if (undo == m_undoEnabled && redo == m_redoEnabled)
        return;
    m_undoEnabled = undo;
    m_redoEnabled = redo;
    emit undoRedoChanged(m_undoEnabled, m_redoEnabled);
}

void CalculatorModel::focusEntry()
{
    emit entryFocusRequested();
}

void CalculatorModel::caretToEnd()
{
    focusEntry();
    m_entry.setSelStart(EntryBox::kSelectAll);
}

void CalculatorModel::SelecionarEntrada()
{
    m_entry.setMaxLength(12);
    m_entry.setSelStart(0);
    m_entry.setSelLength(EntryBox::kSelectAll);
}

void CalculatorModel::sendKey(int character)
{
    Form_KeyPress(character);
}

// ---- Entry box ------------------------------------------------------------------------------------

void CalculatorModel::setEntryText(const QString& text)
{
    if (!m_entry.setText(text))
        return;
    emitEntry();
    txtEntrada_Change();
}

void CalculatorModel::txtEntrada_Change()
{
    const QString& sep = m_values.SepDecimal;

    if (!m_entry.text().contains(sep))
        setKeyValue(KeyNames::kVirgula, false);

    if (m_timeMode && !m_engine.pendingOperator().isEmpty() && display() != m_entry.text()) {
        if (const std::optional<double> typed = number(m_entry.text()))
            setTimeDisplay(m_numbers.format(*typed, u"#00:00:00"));
    }

    if (!m_numbers.isNumeric(m_entry.text()) && m_entry.text() != sep) {
        setEntryText(QStringLiteral("0"));
        SelecionarEntrada();
        m_entryWasReset = true;
        return;
    }

    if (m_entry.text() == sep) {
        setEntryText(QStringLiteral("0") + sep);
        m_entry.setSelStart(3);
    }

    m_entry.setMaxLength(m_entryDisplay.maxLength(m_entry.text()));

    if (m_engine.pendingOperator().isEmpty())
        return;
    const std::optional<QString> timeShown =
        m_timeMode ? std::optional<QString>(ConverterTempo(m_timeDisplay)) : std::nullopt;
    if (const std::optional<QString> shown = m_entryDisplay.shown(m_entry.text(), timeShown))
        setDisplay(*shown);
}

std::optional<int> CalculatorModel::txtEntrada_KeyPress(int character) const
{
    if (character == kComma || character == kPeriod)
        return m_values.SepDecimal == QStringLiteral(",") ? kComma : kPeriod;
    if (isDigit(character) || character == kBackspace)
        return character;
    return std::nullopt;
}

KeyOutcome CalculatorModel::typeKey(int character)
{
    const KeyOutcome outcome = Form_KeyPress(character);
    if (outcome.wasConsumed())
        return outcome;
    const std::optional<int> typed = txtEntrada_KeyPress(outcome.character());
    if (!typed)
        return KeyOutcome::consumed(m_entry);
    const bool changed =
        *typed == kBackspace ? m_entry.backspace() : m_entry.type(QChar(static_cast<char16_t>(*typed)));
    if (changed) {
        emitEntry();
        txtEntrada_Change();
    }
    return KeyOutcome::passedOn(*typed, m_entry);
}

// ---- The engine ----------------------------------------------------------------------------------

void CalculatorModel::AplicarOperacao()
{
    const std::optional<QChar> marker = m_tape.charFromEnd(3);
    const std::optional<bool> entryZero = isZero(m_entry.text());
    // An unreadable entry counts as a value to apply.
    const bool entryApplies = !entryZero || !*entryZero;

    // Counted before the total moves, so the history records the total before the step.
    if ((!marker || (*marker != u'T' && *marker != u'E')) && m_visible && entryApplies) {
        if (m_engine.countStep(1)) {
            emit counterChanged(m_engine.counter());
            recordStep();
        }
    }
    if (!entryApplies)
        return;
    // A division by zero or an overflow leaves the total as it was.
    if (const std::optional<double> result = m_engine.applied(m_display))
        setTotal(m_format.formatted(*result));
}

void CalculatorModel::Totalizar(int chop, QStringView lastLine)
{
    AplicarOperacao();
    m_engine.setPendingOperator(QString());

    m_clipboard.clear();
    if (m_timeMode)
        setTotal(ConverterTempo(total()));
    m_clipboard.setText(m_listaClipboard.isEmpty() ? total() : m_listaClipboard);
    m_ultimoClipboard = m_clipboard.text();
    m_listaClipboard.clear();

    if (m_timeMode) {
        setDisplay(ConverterTempo(total()));
        setTimeDisplay(total());
    } else {
        setDisplay(total());
    }

    QString block = lastLine.toString();
    block += TapeLine::countLine(counter());
    block += TapeLine::totalLine(total());
    block += TapeLine::blockEnd();
    editTapeEnd(chop, block);

    emit tapeEndRequested();
    if (setCounter(QStringLiteral("000")))
        recordStep();
    setTotal(QStringLiteral("0"));
}

void CalculatorModel::txtFita_Change()
{
    if (!m_tape.locked())
        return;

    const std::optional<bool> entryZero = isZero(m_entry.text());
    const bool entryNonZero = entryZero && !*entryZero;
    if (entryNonZero && m_engine.pendingOperator() == QStringLiteral("%")) {
        if (const std::optional<double> result = m_engine.withPercent(m_display))
            setTotal(m_format.formatted(*result));
        Totalizar(0, {});
    } else {
        AplicarOperacao();
    }

    const QString& tag = m_engine.pendingOperator();
    if (tag != QStringLiteral("%") && !tag.isEmpty() && !m_entry.text().isEmpty())
        m_engine.setLastStep(m_entry.text(), tag);

    if (m_posicaoReentrada) {
        const int start = *m_posicaoReentrada;
        const qsizetype cr = tape().indexOf(u'\r', qMax(start - 1, 0));
        if (cr >= 0)
            emit tapeSelectionRequested(start, static_cast<int>(cr + 1) - start);
    } else {
        emit tapeEndRequested();
    }
    m_posicaoReentrada.reset();
}

bool CalculatorModel::confirmClearFullTape()
{
    if (!TapeLine::isFull(tape()))
        return false;
    const MessageBoxes::Answer answer =
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kTapeFull), MessageBoxes::Buttons::YesNo,
                     MessageBoxes::Icon::Question);
    if (answer != MessageBoxes::Answer::Yes)
        return false;
    return mnuLimpar_Click();
}

// ---- Commands ------------------------------------------------------------------------------------

void CalculatorModel::LimpaTudo()
{
    setDisplay(m_format.zero());
    setTotal(m_display);
    if (setCounter(QStringLiteral("000")))
        recordStep();
    setTimeDisplay(TimeText::kZero);
    m_engine.setPendingOperator(QStringLiteral("+"));
    m_history.clear();
    setHistoryEnabled(false, false);
    // The last step belongs to the calculation just cleared: repeating it after a clear would
    // bring an old value back into the new calculation.
    m_engine.forgetLastStep();
    setEntryText(QStringLiteral("0"));
    SelecionarEntrada();
}

void CalculatorModel::mnuTempo_Click()
{
    sendKey(kEquals);
    setKeyValue(KeyNames::kIgual, false);
    LimpaTudo();
    m_timeMode = !m_timeMode;
    for (const QString& key : kOffInTimeMode)
        m_keypad.setEnabled(key, !m_timeMode);
    if (m_timeMode) {
        m_memory.clear();
        setMemory();
    }
    emit timeModeChanged(m_timeMode);
}

void CalculatorModel::mnuNumeral_Click(int index)
{
    m_format.choose(index);
    if (const std::optional<double> value = number(m_display))
        setDisplay(m_format.tidy(m_format.formatted(*value)));
    emit numberFormatChanged(m_format.index());
}

void CalculatorModel::mnuCopiar_Click()
{
    const QString shown = m_timeMode ? m_timeDisplay : m_display;
    m_clipboard.clear();
    m_clipboard.setText(shown);
    m_ultimoClipboard = shown;
}

bool CalculatorModel::mnuLimpar_Click()
{
    // The header alone holds nothing worth keeping.
    if (m_backup.wanted(tape()) && !backUpTape())
        return false;
    const QString date = m_clock.today().toString(LegacyConversions::qtDatePattern(m_values.FormatoData));
    // Clearing is a change of the tape like any other: what the entry holds is applied first.
    if (setTape(TapeLine::dateHeader(date)))
        txtFita_Change();
    LimpaTudo();
    emit tapeCleared();
    return true;
}

// ---- Tape writes from other windows -----------------------------------------------------------

void CalculatorModel::setTapeText(const QString& text)
{
    if (setTape(text))
        txtFita_Change();
}

void CalculatorModel::appendTapeBlock(const QString& block)
{
    editTapeEnd(0, block);
    emit tapeEndRequested();
}

// ---- Tape state ----------------------------------------------------------------------------------

TapeState CalculatorModel::tapeState() const
{
    TapeState state;
    state.tape = tape();
    state.total = total();
    state.pendingOperator = m_engine.pendingOperator();
    state.entry = m_entry.text();
    state.display = m_display;
    state.counter = counter();
    return state;
}

TapeState CalculatorModel::tapeStateWhileWorking() const
{
    if (!m_timeMode)
        return tapeState();
    TapeState state;
    state.tape = tape();
    state.total = m_format.zero();
    state.pendingOperator = QStringLiteral("+");
    state.entry = QStringLiteral("0");
    state.display = m_format.zero();
    state.counter = QStringLiteral("000");
    return state;
}

void CalculatorModel::restoreTape(const QString& tape)
{
    setTape(tape);
}

void CalculatorModel::restoreCalculation(const TapeState& state)
{
    setTotal(state.total);
    m_engine.setPendingOperator(state.pendingOperator);
    // The operator key is not saved; the pending operator tells which one it was.
    m_engine.takeKeyOfPendingOperator();
    setEntryText(state.entry);
    setDisplay(state.display);
    // The restored counter is no step of this run: the totals before the restored steps are not
    // known, so there is nothing to undo.
    if (setCounter(state.counter))
        setHistoryEnabled(false, m_redoEnabled);
}

// ---- Undo and redo -----------------------------------------------------------------------------

// Runs after every change of the item counter. The engine counts a step before it moves the
// total, so the total and the operator recorded here are those the step started from.
void CalculatorModel::recordStep()
{
    const bool calculationClosed = m_engine.calculationClosed();
    if (!m_undoInProgress)
        m_history.stepTaken({total(), pendingOperator()}, m_visible, calculationClosed);
    setHistoryEnabled(!calculationClosed && m_history.canUndo(), m_history.canRedo());
}

void CalculatorModel::mnuUndo_Click()
{
    if (!m_undoEnabled || !m_tape.locked() || !m_history.canUndo() || tape().size() < TapeLine::kLineLength)
        return;
    m_undoInProgress = true;

    // The value column of the last line, and the operator that was to follow it.
    m_history.addRedo({QStringView(tape())
                           .mid(tape().size() - TapeLine::kLineLength, TapeLine::kValueWidth)
                           .trimmed()
                           .toString(),
                       pendingOperator()});
    setHistoryEnabled(m_undoEnabled, true);

    if (m_engine.countStep(-1)) {
        emit counterChanged(counter());
        recordStep();
    }
    setEntryText(QString());
    // The line goes as any change of the tape does; with the entry empty the step applies
    // nothing.
    editTapeEnd(TapeLine::kLineLength, {});
    txtFita_Change();

    const std::optional<CalculationHistory::Step> step = m_history.takeStep();
    if (step) {
        setTotal(step->total);
        m_engine.setPendingOperator(step->pendingOperator);
    }
    // The percent key reads the last operator key; after the undo that is the one now pending,
    // or "200 +" followed by "10 %" would take the percentage off.
    m_engine.takeKeyOfPendingOperator();
    setDisplay(total());
    if (m_timeMode)
        setTimeDisplay(ConverterTempo(total()));

    m_undoInProgress = false;
    if (!m_history.canUndo())
        setHistoryEnabled(false, m_redoEnabled);
}

void CalculatorModel::mnuRedo_Click()
{
    const std::optional<CalculationHistory::Redo> redo = m_history.newestRedo();
    if (!m_redoEnabled || !m_tape.locked() || !redo)
        return;

    if (m_numbers.isNumeric(redo->value)) {
        // The line shows a value, not typed cents: in fixed point it must keep its size.
        setEntryText(entryWithSeparator(redo->value));
    } else if (redo->value.contains(u':')) {
        setEntryText(TimeText::digits(redo->value));
    }

    const QString& op = redo->pendingOperator;
    int key = 0;
    if (op == QStringLiteral("+"))
        // With Enter adding, "+" is the sign key and Enter is what wrote the line.
        key = m_enterAdds ? kEnter : kPlus;
    else if (op == QStringLiteral("-"))
        key = kMinus;
    else if (op == QStringLiteral("/"))
        key = kDivide;
    else if (op == QStringLiteral("*"))
        key = kMultiply;
    if (key == 0)
        return;

    sendKey(key);
}
