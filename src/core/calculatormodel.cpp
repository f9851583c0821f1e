#include "core/calculatormodel.h"

#include "core/coremessages.h"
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

namespace
{

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEnterAdds = 2; // Enter when it adds: no character of its own
constexpr int kKeyQuote = 34;
constexpr int kKeyPercent = 37;
constexpr int kKeyMultiply = 42;
constexpr int kKeyPlus = 43;
constexpr int kKeyComma = 44;
constexpr int kKeyMinus = 45;
constexpr int kKeyPeriod = 46;
constexpr int kKeyDivide = 47;
constexpr int kKeyEquals = 61;

constexpr int kVkEscape = 27;
constexpr int kVkPageUp = 33;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kVkNumLock = 144;

constexpr int kRightButton = 2;
constexpr int kLeftButton = 1;

QString digitKey(int digit)
{
    return KeyNames::num(digit);
}

// The laptop's embedded keypad, read while NumLock is off: I J K L M O U.
int embeddedKeypadDigit(int keyAscii)
{
    switch (keyAscii) {
    case 'I':
    case 'i':
        return '5';
    case 'J':
    case 'j':
        return '1';
    case 'K':
    case 'k':
        return '2';
    case 'L':
    case 'l':
        return '3';
    case 'M':
    case 'm':
        return '0';
    case 'O':
    case 'o':
        return '6';
    case 'U':
    case 'u':
        return '4';
    default:
        return keyAscii;
    }
}

bool isAsciiDigit(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

// Blanks only, as the search box's answer is trimmed.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

const QStringList kReleasedOnKeyUp = {
    KeyNames::kNeg,  KeyNames::kIgual, KeyNames::kBack,    KeyNames::kDividir, KeyNames::kVezes,
    KeyNames::kMais, KeyNames::kMenos, KeyNames::kPercent, KeyNames::kCE,
};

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

void CalculatorModel::sendKey(int keyAscii)
{
    int key = keyAscii;
    Form_KeyPress(key);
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

void CalculatorModel::txtEntrada_KeyPress(int& keyAscii)
{
    if (keyAscii == kKeyComma || keyAscii == kKeyPeriod) {
        keyAscii = m_values.SepDecimal == QStringLiteral(",") ? kKeyComma : kKeyPeriod;
        return;
    }
    if ((keyAscii < '0' || keyAscii > '9') && keyAscii != kKeyBackspace)
        keyAscii = 0;
}

void CalculatorModel::typeKey(int keyAscii)
{
    int key = keyAscii;
    Form_KeyPress(key);
    if (key == 0)
        return;
    txtEntrada_KeyPress(key);
    if (key == 0)
        return;
    const bool changed =
        key == kKeyBackspace ? m_entry.backspace() : m_entry.type(QChar(static_cast<char16_t>(key)));
    if (!changed)
        return;
    emitEntry();
    txtEntrada_Change();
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

// ---- The key dispatcher ------------------------------------------------------------------------

void CalculatorModel::Form_KeyPress(int& keyAscii)
{
    if (!m_numLockOption)
        keyAscii = embeddedKeypadDigit(keyAscii);

    // The value the tape shows: the time display in time mode. Read when a line is written,
    // because the steps below may change it.
    const bool time = m_timeMode;
    auto shown = [this, time]() { return time ? m_timeDisplay : display(); };

    if (keyAscii == kKeyQuote) {
        keyAscii = 0;
        return;
    }
    if (keyAscii >= '0' && keyAscii <= '9')
        pressKey(digitKey(keyAscii - '0'));
    if (keyAscii == kKeyBackspace)
        pressKey(KeyNames::kBack);
    if (keyAscii == kKeyEnter)
        keyAscii = m_enterAdds ? kKeyEnterAdds : kKeyEquals;
    if (keyAscii == kKeyComma || keyAscii == kKeyPeriod) {
        if (time) {
            keyAscii = 0;
            return;
        }
        pressKey(KeyNames::kVirgula);
        m_entry.setMaxLength(m_entry.maxLength() + 1);
        return;
    }
    if (keyAscii == kKeyEquals)
        pressKey(KeyNames::kIgual);

    // After a total the display still shows it: the next operator continues with it, the next
    // digit replaces it.
    {
        const std::optional<bool> totalZero = isZero(total());
        const std::optional<bool> entryZero = isZero(m_entry.text());
        const std::optional<bool> displayZero = isZero(m_display);
        const bool unreadable = !totalZero || !entryZero || !displayZero;
        if (unreadable || (*totalZero && *entryZero && !*displayZero)) {
            m_entry.setMaxLength(22);
            setEntryText(time ? TimeText::digits(m_timeDisplay) : m_display);
            SelecionarEntrada();
        }
    }

    // The same operator twice repeats the last value.
    if (zeroOrUnreadable(m_entry.text()) && !time &&
        (keyAscii == kKeyEnterAdds ||
         (!m_enterAdds && QString(QChar(static_cast<char16_t>(keyAscii))) == m_engine.ultimoOperador()))) {
        m_entry.setMaxLength(22);
        setEntryText(m_engine.ultimaEntrada());
        SelecionarEntrada();
    }

    switch (keyAscii) {
    case kKeyEquals:
        equalsKey(keyAscii, shown());
        return;
    case kKeyPercent:
        if (time)
            return;
        if (zeroOrUnreadable(m_display) || zeroOrUnreadable(m_entry.text()) || zeroOrUnreadable(total())) {
            resetEntry();
            return;
        }
        pressKey(KeyNames::kPercent);
        m_engine.setPendingOperator(QStringLiteral("%"));
        if (const std::optional<QString> line = TapeLine::operatorLine(display(), TapeLine::kPercent)) {
            editTapeEnd(0, *line);
            txtFita_Change();
        }
        finishOperator(keyAscii);
        return;
    case kKeyEnterAdds:
    case kKeyPlus:
        if (zeroOrUnreadable(m_display)) {
            resetEntry();
            return;
        }
        if (keyAscii == kKeyPlus && m_enterAdds) {
            // With Enter adding, "+" only makes the typed number positive.
            if (m_entry.text().contains(u'-')) {
                setEntryText(m_entry.text().mid(1));
                pressKey(KeyNames::kNeg);
            }
            caretToEnd();
            keyAscii = 0;
            return;
        }
        writeOperatorLine(TapeLine::kAdd, shown());
        if (m_enterAdds)
            pressKey(KeyNames::kMais);
        m_engine.setPendingOperator(QStringLiteral("+"));
        finishOperator(keyAscii);
        return;
    case kKeyMinus:
        if (zeroOrUnreadable(m_display) || (m_enterAdds && !m_entry.text().contains(u'-'))) {
            pressKey(KeyNames::kNeg);
            setEntryText(QStringLiteral("-") + m_entry.text());
            caretToEnd();
            if (zeroOrUnreadable(m_display))
                setDisplay(QStringLiteral("-") + m_format.tidy(m_format.formatted(0.0)));
            keyAscii = 0;
            return;
        }
        if (m_enterAdds) {
            keyAscii = 0;
            return;
        }
        writeOperatorLine(TapeLine::kSubtract, shown());
        m_engine.setPendingOperator(QStringLiteral("-"));
        finishOperator(keyAscii);
        return;
    case kKeyDivide:
        if (zeroOrUnreadable(m_display)) {
            resetEntry();
            return;
        }
        writeOperatorLine(TapeLine::kDivide, shown());
        m_engine.setPendingOperator(QStringLiteral("/"));
        finishOperator(keyAscii);
        return;
    case kKeyMultiply:
        if (zeroOrUnreadable(m_display)) {
            resetEntry();
            return;
        }
        writeOperatorLine(TapeLine::kMultiply, shown());
        m_engine.setPendingOperator(QStringLiteral("*"));
        finishOperator(keyAscii);
        return;
    default:
        return;
    }
}

// An operator with nothing typed changes the last line's marker; otherwise the shown value
// gets a line of its own. Writing the line applies the operator pending before it.
void CalculatorModel::writeOperatorLine(QStringView marker, const QString& shown)
{
    if (zeroOrUnreadable(m_entry.text())) {
        if (tape().size() < 4)
            return;
        editTapeEnd(4, marker.toString().append(TapeLine::kLineBreak));
        txtFita_Change();
        return;
    }
    // A value too wide for its column writes nothing and so applies nothing.
    if (const std::optional<QString> line = TapeLine::operatorLine(shown, marker)) {
        editTapeEnd(0, *line);
        txtFita_Change();
    }
}

void CalculatorModel::equalsKey(int& keyAscii, const QString& shown)
{
    // A closed block, or a fresh tape: "=" only closes it once more and clears everything.
    const std::optional<QChar> marker = m_tape.charFromEnd(3);
    const bool closed = !marker || *marker == u'T' || tape().size() < 5 ||
                        QStringView(tape()).mid(tape().size() - 5, 2) == u"==";
    if (closed) {
        keyAscii = 0;
        editTapeEnd(0, TapeLine::blockEnd());
        txtFita_Change();
        LimpaTudo();
        return;
    }

    // The " =" line is written together with the total block, after the last step is applied.
    if (zeroOrUnreadable(m_entry.text())) {
        Totalizar(4, TapeLine::kEquals.toString().append(TapeLine::kLineBreak));
    } else {
        const std::optional<QString> line = TapeLine::operatorLine(shown, TapeLine::kEquals);
        // A value with no place in a line: the tape and the calculation stay as they are.
        if (!line)
            return;
        Totalizar(0, *line);
    }

    if (TapeLine::isFull(tape()))
        confirmClearFullTape();
    finishOperator(keyAscii);
}

void CalculatorModel::resetEntry()
{
    setEntryText(QStringLiteral("0"));
    SelecionarEntrada();
}

void CalculatorModel::finishOperator(int keyAscii)
{
    switch (keyAscii) {
    case kKeyDivide:
        pressKey(KeyNames::kDividir);
        break;
    case kKeyMultiply:
        pressKey(KeyNames::kVezes);
        break;
    case kKeyPlus:
        pressKey(KeyNames::kMais);
        break;
    case kKeyMinus:
        pressKey(KeyNames::kMenos);
        break;
    default:
        break;
    }
    m_engine.setUltimoOperador(m_engine.pendingOperator());
    m_engine.setCodigoOperador(QString::number(keyAscii));
    setEntryText(QStringLiteral("0"));
    SelecionarEntrada();
    if (!m_engine.pendingOperator().isEmpty()) {
        setDisplay(total());
        if (m_timeMode)
            setTimeDisplay(ConverterTempo(total()));
    } else {
        // A total was just written: the next value adds to it.
        m_engine.setPendingOperator(QStringLiteral("+"));
    }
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

// ---- Keyboard events ---------------------------------------------------------------------------

void CalculatorModel::Form_KeyDown(int keyCode, int /*shift*/)
{
    if (!m_windowNormal)
        return;
    if (keyCode == kVkEscape) {
        emit closeRequested();
        return;
    }
    if (keyCode == kVkDelete) {
        pressKey(KeyNames::kCE);
        if (m_timeDisplay != TimeText::kZero) {
            setTimeDisplay(TimeText::kZero);
            setEntryText(QStringLiteral("0"));
        } else if (m_timeMode) {
            mnuLimpar_Click();
        } else {
            clearEntryRule();
        }
    } else if (keyCode == kVkNumLock) {
        // A NumLock press that the NumLock keeper made itself must not total.
        if (m_enterAdds && !m_values.NumLockLigado)
            sendKey(kKeyEquals);
        m_values.NumLockLigado = false;
    } else if (keyCode < kVkPageUp || keyCode > kVkDown) {
        focusEntry();
    }
    if (m_sounds)
        m_sounds->keyDown(keyCode);
}

void CalculatorModel::Form_KeyUp(int keyCode, int /*shift*/)
{
    if (!m_windowNormal)
        return;
    emit numLockKeepRequested();
    for (int digit = 0; digit <= 9; ++digit)
        setKeyValue(digitKey(digit), false);
    for (const QString& key : kReleasedOnKeyUp)
        setKeyValue(key, false);
    if (m_sounds)
        m_sounds->keyUp(keyCode);
}

// While an operator is pending the first press clears the entry, the second the whole tape.
void CalculatorModel::clearEntryRule()
{
    const std::optional<bool> displayZero = isZero(m_display);
    if (displayZero && *displayZero) {
        mnuLimpar_Click();
        return;
    }
    if (zeroOrUnreadable(m_entry.text()))
        txtEntrada_Change();
    else
        setEntryText(QString());
}

// ---- Keypad keys -------------------------------------------------------------------------------

void CalculatorModel::chkNum_MouseUp(int index, int /*button*/)
{
    if (index < 0 || index > 9)
        return;
    const QChar digit(static_cast<char16_t>('0' + index));
    // A selected entry is replaced by the digit; otherwise the digit is appended, within the
    // entry's length limit, as if typed.
    if (m_entry.selLength() >= 1) {
        setEntryText(QString(digit));
    } else {
        const int limit = m_entry.maxLength();
        if (limit <= 0 || m_entry.text().size() + 1 <= limit)
            setEntryText(m_entry.text() + digit);
    }
    caretToEnd();
}

void CalculatorModel::chkVirgula_MouseUp(int button)
{
    const QString key = KeyNames::kVirgula;
    if (!keyEnabled(key))
        return;
    const QString& sep = m_values.SepDecimal;
    if (keyValue(key)) {
        // The entry already holds a separator: start it again.
        setEntryText(QStringLiteral("0"));
        focusEntry();
        SelecionarEntrada();
    } else {
        if (!m_entry.text().contains(sep) && m_entry.selLength() == 0) {
            m_entry.setMaxLength(m_entry.maxLength() + 1);
            setEntryText(m_entry.text() + sep);
        } else {
            setEntryText(QStringLiteral("0") + sep);
        }
        caretToEnd();
    }
    // The key behaves as a check box: every left click toggles it after its own action.
    if (button == kLeftButton)
        setKeyValue(key, !keyValue(key));
}

void CalculatorModel::chkNeg_MouseUp(int /*button*/)
{
    focusEntry();
    {
        // Right after a total the sign key takes the result shown.
        const std::optional<bool> entryZero = isZero(m_entry.text());
        const std::optional<bool> totalZero = isZero(total());
        const bool unreadable = !entryZero || !totalZero;
        if (unreadable || (*entryZero && !m_entry.text().startsWith(u'-') && *totalZero)) {
            if (const std::optional<double> shownValue = number(m_display))
                setEntryText(entryWithSeparator(m_numbers.toText(*shownValue)));
        }
    }
    if (!m_entry.text().startsWith(u'-')) {
        setEntryText(QStringLiteral("-") + m_entry.text());
        if (zeroOrUnreadable(m_display))
            setDisplay(QStringLiteral("-") + m_format.tidy(m_format.formatted(0.0)));
    } else {
        setEntryText(m_entry.text().mid(1));
    }
    caretToEnd();
}

void CalculatorModel::chkBack_MouseUp(int /*button*/)
{
    m_entryWasReset = false;
    setEntryText(m_entry.text().chopped(qMin<qsizetype>(1, m_entry.text().size())));
    // An emptied entry has just become a selected "0", ready to be replaced.
    if (m_entryWasReset)
        focusEntry();
    else
        caretToEnd();
}

void CalculatorModel::chkCE_MouseUp(int /*button*/)
{
    clearEntryRule();
    focusEntry();
}

void CalculatorModel::chkDividir_MouseUp(int /*button*/)
{
    sendKey(kKeyDivide);
    caretToEnd();
}

void CalculatorModel::chkVezes_MouseUp(int /*button*/)
{
    sendKey(kKeyMultiply);
    caretToEnd();
}

void CalculatorModel::chkMenos_MouseUp(int /*button*/)
{
    sendKey(kKeyMinus);
    caretToEnd();
}

void CalculatorModel::chkPercent_MouseUp(int /*button*/)
{
    sendKey(kKeyPercent);
    caretToEnd();
}

void CalculatorModel::chkMais_MouseUp(int button)
{
    if (button == kRightButton) {
        emit enterKeyMenuRequested();
        return;
    }
    // With Enter adding, "+" is the sign key, so the plus key sends Enter.
    sendKey(m_enterAdds ? kKeyEnter : kKeyPlus);
    caretToEnd();
}

void CalculatorModel::chkIgual_MouseUp(int button)
{
    if (button == kRightButton) {
        emit enterKeyMenuRequested();
        return;
    }
    sendKey(kKeyEquals);
    caretToEnd();
}

// ---- Memory keys ---------------------------------------------------------------------------------

void CalculatorModel::MC_Click()
{
    if (!keyEnabled(QStringLiteral("MC")))
        return;
    m_memory.clear();
    setMemory();
    focusEntry();
}

void CalculatorModel::MR_Click()
{
    if (!keyEnabled(QStringLiteral("MR")))
        return;
    m_entryWasReset = false;
    setEntryText(entryWithSeparator(m_memory.text()));
    // An empty memory gives a selected "0", ready to be replaced.
    if (m_entryWasReset)
        focusEntry();
    else
        caretToEnd();
}

void CalculatorModel::Mmais_Click()
{
    if (!keyEnabled(QStringLiteral("Mmais")))
        return;
    addToMemory(1);
}

void CalculatorModel::Mmenos_Click()
{
    if (!keyEnabled(QStringLiteral("Mmenos")))
        return;
    addToMemory(-1);
}

void CalculatorModel::addToMemory(int sign)
{
    m_memory.add(sign, number(m_display));
    setMemory();
    focusEntry();
    SelecionarEntrada();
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
    sendKey(kKeyEquals);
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
        key = m_enterAdds ? kKeyEnter : kKeyPlus;
    else if (op == QStringLiteral("-"))
        key = kKeyMinus;
    else if (op == QStringLiteral("/"))
        key = kKeyDivide;
    else if (op == QStringLiteral("*"))
        key = kKeyMultiply;
    if (key == 0)
        return;

    sendKey(key);
}

// ---- The tape box ------------------------------------------------------------------------------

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

void CalculatorModel::txtFita_KeyPress(int& keyAscii)
{
    if (!m_tape.locked()) {
        if (keyAscii == kKeyEnter) {
            // Every Enter starts a new note line at the tape's end, of at most 24 characters.
            m_tape.liftLimit();
            editTapeEnd(0, m_tape.noteLineStart());
            m_tape.allowNoteLine();
            emit tapeSelectionRequested(static_cast<int>(tape().size()), 0);
            keyAscii = 0;
        } else if (isAsciiDigit(keyAscii) || keyAscii == kKeyQuote) {
            // Digits on the tape would read as values that were never calculated, and a double
            // quote would cut the tape's field in the state file.
            keyAscii = 0;
        }
        return;
    }

    focusEntry();
    if (keyAscii == kKeyComma || keyAscii == kKeyPeriod) {
        setEntryText(m_values.SepDecimal);
        m_entry.setSelStart(EntryBox::kSelectAll);
    } else if (isAsciiDigit(keyAscii)) {
        setEntryText(QString(QChar(static_cast<char16_t>(keyAscii))));
        m_entry.setSelStart(EntryBox::kSelectAll);
    } else {
        SelecionarEntrada();
    }
    keyAscii = 0;
}

std::optional<int> CalculatorModel::typeInTape(int keyAscii, int selStart, int selLength)
{
    if (m_tape.locked())
        return std::nullopt;
    int key = keyAscii;
    txtFita_KeyPress(key);
    if (key == 0)
        return keyAscii == kKeyEnter ? std::optional<int>(static_cast<int>(tape().size())) : std::nullopt;
    const std::optional<TapeDocument::Edit> edit = m_tape.typed(key, selStart, selLength);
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
    sendKey(m_enterAdds ? kKeyEnter : kKeyPlus);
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
