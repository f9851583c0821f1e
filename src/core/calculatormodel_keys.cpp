// The calculator's keys: the dispatcher of typed characters, split by what each class of key
// does, the keyboard's key down and up, the keypad's keys and the memory keys.
#include "core/calculatormodel.h"

#include "core/keycharacters.h"
#include "core/keynames.h"
#include "core/keysoundhooks.h"
#include "core/tapeline.h"
#include "core/timetext.h"
#include "platform/appvalues.h"

using namespace KeyCharacters;

namespace
{

constexpr int kVkEscape = 27;
constexpr int kVkPageUp = 33;
constexpr int kVkDown = 40;
constexpr int kVkDelete = 46;
constexpr int kVkNumLock = 144;

constexpr int kRightButton = 2;
constexpr int kLeftButton = 1;

// The laptop's embedded keypad, read while NumLock is off: I J K L M O U.
int embeddedKeypadDigit(int character)
{
    switch (character) {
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
        return character;
    }
}

const QStringList kReleasedOnKeyUp = {
    KeyNames::kNeg,  KeyNames::kIgual, KeyNames::kBack,    KeyNames::kDividir, KeyNames::kVezes,
    KeyNames::kMais, KeyNames::kMenos, KeyNames::kPercent, KeyNames::kCE,
};

} // namespace

// ---- The key dispatcher ------------------------------------------------------------------------

KeyOutcome CalculatorModel::Form_KeyPress(int character)
{
    int key = m_numLockOption ? character : embeddedKeypadDigit(character);
    if (key == kEnter)
        key = m_enterAdds ? kEnterAdds : kEquals;
    return dispatchKey(key) ? KeyOutcome::passedOn(key, m_entry) : KeyOutcome::consumed(m_entry);
}

bool CalculatorModel::dispatchKey(int key)
{
    // A double quote would cut the tape's field in the state file.
    if (key == kQuote)
        return false;
    if (key == kComma || key == kPeriod)
        return separatorKey();
    showKeyPressed(key);
    continueFromTotal();
    repeatLastValue(key);

    switch (key) {
    case kEquals:
        return equalsKey(shownValue());
    case kPercent:
        percentKey();
        return true;
    case kEnterAdds:
    case kPlus:
        return plusKey(key);
    case kMinus:
        return minusKey();
    case kDivide:
    case kMultiply:
        operatorKey(key);
        return true;
    default:
        return true;
    }
}

// The value the tape shows: the time display in time mode. Read when a line is written, since
// the steps before it may change it.
QString CalculatorModel::shownValue() const
{
    return m_timeMode ? m_timeDisplay : display();
}

void CalculatorModel::showKeyPressed(int key)
{
    if (isDigit(key))
        pressKey(KeyNames::num(key - '0'));
    else if (key == kBackspace)
        pressKey(KeyNames::kBack);
    else if (key == kEquals)
        pressKey(KeyNames::kIgual);
}

// The decimal separator is typed by the entry box itself; a time has none.
bool CalculatorModel::separatorKey()
{
    if (m_timeMode)
        return false;
    pressKey(KeyNames::kVirgula);
    m_entry.setMaxLength(m_entry.maxLength() + 1);
    return true;
}

// After a total the display still shows it: the next operator continues with it, the next
// digit replaces it.
void CalculatorModel::continueFromTotal()
{
    const std::optional<bool> totalZero = isZero(total());
    const std::optional<bool> entryZero = isZero(m_entry.text());
    const std::optional<bool> displayZero = isZero(m_display);
    const bool unreadable = !totalZero || !entryZero || !displayZero;
    if (unreadable || (*totalZero && *entryZero && !*displayZero)) {
        m_entry.setMaxLength(22);
        setEntryText(m_timeMode ? TimeText::digits(m_timeDisplay) : m_display);
        SelecionarEntrada();
    }
}

// The same operator twice repeats the last value.
void CalculatorModel::repeatLastValue(int key)
{
    if (!zeroOrUnreadable(m_entry.text()) || m_timeMode)
        return;
    const bool sameOperator =
        !m_enterAdds && QString(QChar(static_cast<char16_t>(key))) == m_engine.ultimoOperador();
    if (key != kEnterAdds && !sameOperator)
        return;
    m_entry.setMaxLength(22);
    setEntryText(m_engine.ultimaEntrada());
    SelecionarEntrada();
}

void CalculatorModel::percentKey()
{
    if (m_timeMode)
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
    finishOperator(kPercent);
}

bool CalculatorModel::plusKey(int key)
{
    if (zeroOrUnreadable(m_display)) {
        resetEntry();
        return true;
    }
    if (key == kPlus && m_enterAdds) {
        // With Enter adding, "+" only makes the typed number positive.
        if (m_entry.text().contains(u'-')) {
            setEntryText(m_entry.text().mid(1));
            pressKey(KeyNames::kNeg);
        }
        caretToEnd();
        return false;
    }
    writeOperatorLine(TapeLine::kAdd, shownValue());
    if (m_enterAdds)
        pressKey(KeyNames::kMais);
    m_engine.setPendingOperator(QStringLiteral("+"));
    finishOperator(key);
    return true;
}

bool CalculatorModel::minusKey()
{
    // With nothing to subtract from, or with Enter adding, "-" is the sign of the typed number.
    if (zeroOrUnreadable(m_display) || (m_enterAdds && !m_entry.text().contains(u'-'))) {
        pressKey(KeyNames::kNeg);
        setEntryText(QStringLiteral("-") + m_entry.text());
        caretToEnd();
        if (zeroOrUnreadable(m_display))
            setDisplay(QStringLiteral("-") + m_format.tidy(m_format.formatted(0.0)));
        return false;
    }
    if (m_enterAdds)
        return false;
    writeOperatorLine(TapeLine::kSubtract, shownValue());
    m_engine.setPendingOperator(QStringLiteral("-"));
    finishOperator(kMinus);
    return true;
}

void CalculatorModel::operatorKey(int key)
{
    if (zeroOrUnreadable(m_display)) {
        resetEntry();
        return;
    }
    const bool divide = key == kDivide;
    writeOperatorLine(divide ? TapeLine::kDivide : TapeLine::kMultiply, shownValue());
    m_engine.setPendingOperator(divide ? QStringLiteral("/") : QStringLiteral("*"));
    finishOperator(key);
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

bool CalculatorModel::equalsKey(const QString& shown)
{
    // A closed block, or a fresh tape: "=" only closes it once more and clears everything.
    const std::optional<QChar> marker = m_tape.charFromEnd(3);
    const bool closed = !marker || *marker == u'T' || tape().size() < 5 ||
                        QStringView(tape()).mid(tape().size() - 5, 2) == u"==";
    if (closed) {
        editTapeEnd(0, TapeLine::blockEnd());
        txtFita_Change();
        LimpaTudo();
        return false;
    }

    // The " =" line is written together with the total block, after the last step is applied.
    if (zeroOrUnreadable(m_entry.text())) {
        Totalizar(4, TapeLine::kEquals.toString().append(TapeLine::kLineBreak));
    } else {
        const std::optional<QString> line = TapeLine::operatorLine(shown, TapeLine::kEquals);
        // A value with no place in a line: the tape and the calculation stay as they are.
        if (!line)
            return true;
        Totalizar(0, *line);
    }

    if (TapeLine::isFull(tape()))
        confirmClearFullTape();
    finishOperator(kEquals);
    return true;
}

void CalculatorModel::resetEntry()
{
    setEntryText(QStringLiteral("0"));
    SelecionarEntrada();
}

void CalculatorModel::finishOperator(int key)
{
    switch (key) {
    case kDivide:
        pressKey(KeyNames::kDividir);
        break;
    case kMultiply:
        pressKey(KeyNames::kVezes);
        break;
    case kPlus:
        pressKey(KeyNames::kMais);
        break;
    case kMinus:
        pressKey(KeyNames::kMenos);
        break;
    default:
        break;
    }
    m_engine.setUltimoOperador(m_engine.pendingOperator());
    m_engine.setCodigoOperador(QString::number(key));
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
            sendKey(kEquals);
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
        setKeyValue(KeyNames::num(digit), false);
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
    sendKey(kDivide);
    caretToEnd();
}

void CalculatorModel::chkVezes_MouseUp(int /*button*/)
{
    sendKey(kMultiply);
    caretToEnd();
}

void CalculatorModel::chkMenos_MouseUp(int /*button*/)
{
    sendKey(kMinus);
    caretToEnd();
}

void CalculatorModel::chkPercent_MouseUp(int /*button*/)
{
    sendKey(kPercent);
    caretToEnd();
}

void CalculatorModel::chkMais_MouseUp(int button)
{
    if (button == kRightButton) {
        emit enterKeyMenuRequested();
        return;
    }
    // With Enter adding, "+" is the sign key, so the plus key sends Enter.
    sendKey(m_enterAdds ? kEnter : kPlus);
    caretToEnd();
}

void CalculatorModel::chkIgual_MouseUp(int button)
{
    if (button == kRightButton) {
        emit enterKeyMenuRequested();
        return;
    }
    sendKey(kEquals);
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
