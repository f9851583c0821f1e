#include "core/calculatormodel.h"

#include "core/coremessages.h"
#include "core/keynames.h"
#include "core/keypadview.h"
#include "core/keysoundhooks.h"
#include "core/tapeline.h"
#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/legacyconversions.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"

#include <algorithm>
#include <cmath>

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

constexpr int kEditNoteWidth = 24; // characters a note line may take after each Enter

const QString kFormatCurrency = QStringLiteral("#,##0.00####");
const QString kFormatNumerical = QStringLiteral("#,##0.######");
const QString kZeroTime = QStringLiteral("00:00:00");

// The format string of a number-format menu item; nothing for an index the menu lacks.
std::optional<QString> formatForIndex(int index)
{
    switch (index) {
    case CalculatorModel::kFloatingCurrency:
    case CalculatorModel::kFixedCurrency:
        return kFormatCurrency;
    case CalculatorModel::kNumerical:
        return kFormatNumerical;
    case 10:
    case 20:
    case 30:
    case 40:
    case 50:
    case 60:
    case 70:
    case 80:
        return QStringLiteral("#,##0.") + QString(index / 10, u'0');
    default:
        return std::nullopt;
    }
}

QString digitKey(int digit)
{
    return KeyNames::num(digit);
}

// The laptop's embedded keypad, read while NumLock is off: I J K L M O U.
int embeddedKeypadDigit(int keyAscii)
{
    switch (keyAscii) {
    case 'I': case 'i': return '5';
    case 'J': case 'j': return '1';
    case 'K': case 'k': return '2';
    case 'L': case 'l': return '3';
    case 'M': case 'm': return '0';
    case 'O': case 'o': return '6';
    case 'U': case 'u': return '4';
    default: return keyAscii;
    }
}

// The shared date format spells months "mm"; Qt spells them "MM".
bool isAsciiDigit(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

bool isBlankOrBreak(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

// A time of day as the tape shows one, "h:mm:ss" or "hh:mm:ss".
bool isTimeOfDay(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || colon > 2 || text.size() != colon + 6 || text.at(colon + 3) != u':')
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != colon && i != colon + 3 && (text.at(i) < u'0' || text.at(i) > u'9'))
            return false;
    }
    return text.left(colon).toInt() < 24 && text.mid(colon + 1, 2).toInt() < 60 &&
           text.mid(colon + 4, 2).toInt() < 60;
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

// The key that sets a pending operator, as the percent rule reads it; nothing for "%", "T" or
// no operator.
std::optional<QString> operatorKeyCode(const QString& op)
{
    if (op == QStringLiteral("+"))
        return QString::number(kKeyPlus);
    if (op == QStringLiteral("-"))
        return QString::number(kKeyMinus);
    if (op == QStringLiteral("*"))
        return QString::number(kKeyMultiply);
    if (op == QStringLiteral("/"))
        return QString::number(kKeyDivide);
    return std::nullopt;
}

const QStringList kReleasedOnKeyUp = {
    KeyNames::kNeg,     KeyNames::kIgual,  KeyNames::kBack,
    KeyNames::kDividir, KeyNames::kVezes,  KeyNames::kMais,
    KeyNames::kMenos,   KeyNames::kPercent, KeyNames::kCE,
};

const QStringList kOffInTimeMode = {
    KeyNames::kVirgula, QStringLiteral("MC"), QStringLiteral("MR"),
    QStringLiteral("Mmenos"),     QStringLiteral("Mmais"),
};

} // namespace

CalculatorModel::CalculatorModel(AppValues& values, const MessageTable& messages,
                                 const NumberText& numbers, Clipboard& clipboard,
                                 MessageBoxes& boxes, Clock& clock,
                                 QObject* parent)
    : QObject(parent), m_values(values), m_messages(messages), m_numbers(numbers),
      m_clipboard(clipboard), m_boxes(boxes), m_clock(clock),
      m_formatoNumero(kFormatCurrency)
{
    m_display = zeroDisplay();
    m_total = m_display;
}

CalculatorModel::~CalculatorModel() = default;

void CalculatorModel::setKeypadView(KeypadView* keypad)
{
    m_keypad = keypad;
}

void CalculatorModel::setKeySoundHooks(KeySoundHooks* sounds)
{
    m_sounds = sounds;
}

// ---- Number reading and formatting ----------------------------------------------------------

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

QString CalculatorModel::formatted(double value) const
{
    return m_numbers.format(value, m_formatoNumero);
}

QString CalculatorModel::zeroDisplay() const
{
    if (m_formatIndex == kNumerical)
        return QStringLiteral("0");
    return tidyDisplay(formatted(0.0));
}

// A whole number under a format with optional decimals keeps a dangling decimal symbol; the
// display never shows it.
QString CalculatorModel::tidyDisplay(const QString& text) const
{
    if (!text.endsWith(m_values.SepDecimal))
        return text;
    const std::optional<double> value = number(text);
    if (!value)
        return text;
    return m_numbers.format(*value, u"#,##0");
}

// A value the program puts into the entry. In the fixed-point currency format digits typed
// without a separator are cents, so a whole value must carry its separator to keep its size.
QString CalculatorModel::entryWithSeparator(const QString& text) const
{
    if (m_formatIndex != kFixedCurrency || m_timeMode || text.contains(m_values.SepDecimal) ||
        !m_numbers.isNumeric(text))
        return text;
    return text + m_values.SepDecimal + QStringLiteral("00");
}

int CalculatorModel::formatDecimals() const
{
    const qsizetype point = m_formatoNumero.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(m_formatoNumero.size() - point - 1);
}

// "hh:mm:ss" as the digits the entry takes in time mode: hours, minutes, seconds joined.
QString CalculatorModel::timeDigits(const QString& time) const
{
    const qsizetype colon = time.indexOf(u':');
    if (colon < 0)
        return time;
    return time.left(colon) + time.mid(colon + 1, 2) + time.right(2);
}

std::optional<QChar> CalculatorModel::tapeCharFromEnd(int n) const
{
    if (m_tape.size() < n)
        return std::nullopt;
    return m_tape.at(m_tape.size() - n);
}

QString CalculatorModel::ConverterTempo(const QString& text) const
{
    QString rest = text;
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest.remove(0, 1);
    const QString sign = negative ? QStringLiteral("-") : QString();

    auto allDigits = [](QStringView part) {
        if (part.isEmpty())
            return false;
        for (QChar c : part) {
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        }
        return true;
    };

    const qsizetype colon = rest.indexOf(u':');
    if (colon >= 0) {
        const QStringView hours = QStringView(rest).left(colon);
        const QStringView minutes = QStringView(rest).mid(colon + 1, 2);
        const QStringView seconds = QStringView(rest).right(2);
        if (!allDigits(hours) || minutes.size() != 2 || !allDigits(minutes) || !allDigits(seconds))
            return sign;
        const double total = hours.toDouble() * 3600 + minutes.toInt() * 60 + seconds.toInt();
        return sign + m_numbers.toText(total);
    }

    const std::optional<double> value = number(rest);
    if (!value)
        return sign;
    // Whole seconds first: splitting a fraction would round the seconds up to a sixtieth.
    const double whole = std::round(*value);
    const double hours = std::floor(whole / 3600);
    const double minutes = std::floor((whole - hours * 3600) / 60);
    const double seconds = whole - hours * 3600 - minutes * 60;
    return sign + m_numbers.format(hours, u"00") + u':' + m_numbers.format(minutes, u"00") + u':' +
           m_numbers.format(seconds, u"00");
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
    if (total == m_total)
        return;
    m_total = total;
    emit totalChanged(m_total);
}

void CalculatorModel::setCounter(const QString& text)
{
    if (text == m_counter)
        return;
    m_counter = text;
    emit counterChanged(m_counter);
    recordStep();
}

void CalculatorModel::setMemory(const QString& text)
{
    m_memory = text;
    emit memoryChanged(m_memory, m_memoryRed);
}

void CalculatorModel::setTape(QString text)
{
    if (text == m_tape)
        return;
    m_tape = std::move(text);
    emit tapeChanged(m_tape);
    txtFita_Change();
}

// Most writes only change the tape's end: done in place, a long tape is not copied per key.
void CalculatorModel::editTapeEnd(int chop, QStringView suffix)
{
    if (chop == 0 && suffix.isEmpty())
        return;
    m_tape.chop(chop);
    m_tape += suffix;
    emit tapeChanged(m_tape);
    txtFita_Change();
}

void CalculatorModel::setKeyValue(const QString& keyName, bool pressed)
{
    if (keyValue(keyName) == pressed)
        return;
    m_keyValues.insert(keyName, pressed);
    if (m_keypad)
        m_keypad->setKeyValue(keyName, pressed);
}

void CalculatorModel::pressKey(const QString& keyName)
{
    setKeyValue(keyName, true);
}

void CalculatorModel::setKeyEnabled(const QString& keyName, bool enabled)
{
    if (keyEnabled(keyName) == enabled)
        return;
    m_keyEnabled.insert(keyName, enabled);
    if (m_keypad)
        m_keypad->setKeyEnabled(keyName, enabled);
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

    if (m_timeMode && !m_tag.isEmpty() && display() != m_entry.text()) {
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

    const qsizetype sepAt = m_entry.text().indexOf(sep);
    m_entry.setMaxLength(sepAt < 0 ? 12 : static_cast<int>(sepAt) + 1 + formatDecimals());

    if (m_tag.isEmpty())
        return;

    const QString& entry = m_entry.text();
    const std::optional<double> value = number(entry);
    if (!value)
        return;
    QString shown;
    if (sepAt >= 0 || m_formatIndex != kFixedCurrency) {
        shown = formatted(*value);
    } else {
        // Fixed-point currency: the last two digits typed are the cents.
        const QString digits = m_numbers.format(std::fabs(*value), u"#000");
        const std::optional<double> units = number(digits.left(digits.size() - 2));
        shown = (entry.startsWith(u'-') ? QStringLiteral("-") : QString()) +
                m_numbers.format(units.value_or(0.0), u"#,##0") + sep + digits.right(2);
    }

    if (m_timeMode)
        shown = ConverterTempo(m_timeDisplay);

    // Decimals typed beyond the ones the format shows are shown as typed.
    if ((m_formatoNumero == kFormatCurrency || m_formatoNumero == kFormatNumerical) && sepAt >= 0) {
        const QString typedDecimals = entry.mid(sepAt);
        const qsizetype shownSep = shown.indexOf(sep);
        const int minimum = m_formatIndex == kNumerical ? 1 : 3;
        if (shownSep >= 0 && typedDecimals.size() > minimum && shown.mid(shownSep) != typedDecimals)
            shown = shown.left(shownSep) + typedDecimals;
    }

    setDisplay(tidyDisplay(shown));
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
    const bool changed = key == kKeyBackspace ? m_entry.backspace()
                                              : m_entry.type(QChar(static_cast<char16_t>(key)));
    if (!changed)
        return;
    emitEntry();
    txtEntrada_Change();
}

// ---- The engine ----------------------------------------------------------------------------------

void CalculatorModel::AplicarOperacao()
{
    const std::optional<QChar> marker = tapeCharFromEnd(3);
    const std::optional<bool> entryZero = isZero(m_entry.text());
    // An unreadable entry counts as a value to apply.
    const bool entryApplies = !entryZero || !*entryZero;

    // Counted before the total moves, so the history records the total before the step.
    if ((!marker || (*marker != u'T' && *marker != u'E')) && m_visible && entryApplies) {
        if (const std::optional<double> count = number(m_counter))
            setCounter(m_numbers.format(*count + 1, u"000"));
    }
    if (!entryApplies)
        return;

    const std::optional<double> total = number(m_total);
    const std::optional<double> shown = number(m_display);
    if (!total || !shown)
        return;
    std::optional<double> result;
    if (m_tag == QStringLiteral("+"))
        result = finiteOrNothing(*total + *shown);
    else if (m_tag == QStringLiteral("-"))
        result = finiteOrNothing(*total - *shown);
    else if (m_tag == QStringLiteral("/"))
        result = safeDivide(*total, *shown);
    else if (m_tag == QStringLiteral("*"))
        result = finiteOrNothing(*shown * *total);
    else
        return;
    // A division by zero or an overflow leaves the total as it was.
    if (result)
        setTotal(formatted(*result));
}

void CalculatorModel::Totalizar(int chop, QStringView lastLine)
{
    AplicarOperacao();
    m_tag.clear();

    m_clipboard.clear();
    if (m_timeMode)
        setTotal(ConverterTempo(m_total));
    m_clipboard.setText(m_listaClipboard.isEmpty() ? m_total : m_listaClipboard);
    m_ultimoClipboard = m_clipboard.text();
    m_listaClipboard.clear();

    if (m_timeMode) {
        setDisplay(ConverterTempo(m_total));
        setTimeDisplay(m_total);
    } else {
        setDisplay(m_total);
    }

    QString block = lastLine.toString();
    block += TapeLine::countLine(m_counter);
    block += TapeLine::totalLine(m_total);
    block += TapeLine::blockEnd();
    const bool guarded = m_tapeGuard;
    m_tapeGuard = true;
    editTapeEnd(chop, block);
    m_tapeGuard = guarded;

    emit tapeEndRequested();
    setCounter(QStringLiteral("000"));
    setTotal(QStringLiteral("0"));
}

void CalculatorModel::txtFita_Change()
{
    if (!m_tapeLocked || m_tapeGuard)
        return;
    m_tapeGuard = true;

    const std::optional<bool> entryZero = isZero(m_entry.text());
    const bool entryNonZero = entryZero && !*entryZero;
    if (entryNonZero && m_tag == QStringLiteral("%")) {
        applyPercent();
        Totalizar(0, {});
    } else {
        AplicarOperacao();
    }

    if (m_tag != QStringLiteral("%") && !m_tag.isEmpty() && !m_entry.text().isEmpty()) {
        m_ultimoOperador = m_tag;
        m_ultimaEntrada = m_entry.text();
    }

    if (m_posicaoReentrada) {
        const int start = *m_posicaoReentrada;
        const qsizetype cr = m_tape.indexOf(u'\r', qMax(start - 1, 0));
        if (cr >= 0)
            emit tapeSelectionRequested(start, static_cast<int>(cr + 1) - start);
    } else {
        emit tapeEndRequested();
    }
    m_posicaoReentrada.reset();
    m_tapeGuard = false;
}

void CalculatorModel::applyPercent()
{
    const std::optional<double> percent = number(m_display);
    const std::optional<double> total = number(m_total);
    if (!percent || !total)
        return;
    double factor;
    if (m_codigoOperador == QStringLiteral("43") || m_codigoOperador == QStringLiteral("2"))
        factor = *percent / 100 + 1;
    else if (m_codigoOperador == QStringLiteral("45"))
        factor = (100 - *percent) / 100;
    else
        factor = *percent / 100;
    // The factor is carried at the precision a person would write it down with.
    const std::optional<double> rounded = number(m_numbers.toText(factor));
    if (!rounded)
        return;
    if (const std::optional<double> result = finiteOrNothing(*total * *rounded))
        setTotal(formatted(*result));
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
        const std::optional<bool> totalZero = isZero(m_total);
        const std::optional<bool> entryZero = isZero(m_entry.text());
        const std::optional<bool> displayZero = isZero(m_display);
        const bool unreadable = !totalZero || !entryZero || !displayZero;
        if (unreadable || (*totalZero && *entryZero && !*displayZero)) {
            m_entry.setMaxLength(22);
            setEntryText(time ? timeDigits(m_timeDisplay) : m_display);
            SelecionarEntrada();
        }
    }

    // The same operator twice repeats the last value.
    if (zeroOrUnreadable(m_entry.text()) && !time &&
        (keyAscii == kKeyEnterAdds ||
         (!m_enterAdds && QString(QChar(static_cast<char16_t>(keyAscii))) == m_ultimoOperador))) {
        m_entry.setMaxLength(22);
        setEntryText(m_ultimaEntrada);
        SelecionarEntrada();
    }

    switch (keyAscii) {
    case kKeyEquals:
        equalsKey(keyAscii, shown());
        return;
    case kKeyPercent:
        if (time)
            return;
        if (zeroOrUnreadable(m_display) || zeroOrUnreadable(m_entry.text()) ||
            zeroOrUnreadable(m_total)) {
            resetEntry();
            return;
        }
        pressKey(KeyNames::kPercent);
        m_tag = QStringLiteral("%");
        if (const std::optional<QString> line = TapeLine::operatorLine(display(), TapeLine::kPercent))
            editTapeEnd(0, *line);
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
        m_tag = QStringLiteral("+");
        finishOperator(keyAscii);
        return;
    case kKeyMinus:
        if (zeroOrUnreadable(m_display) || (m_enterAdds && !m_entry.text().contains(u'-'))) {
            pressKey(KeyNames::kNeg);
            setEntryText(QStringLiteral("-") + m_entry.text());
            caretToEnd();
            if (zeroOrUnreadable(m_display))
                setDisplay(QStringLiteral("-") + tidyDisplay(formatted(0.0)));
            keyAscii = 0;
            return;
        }
        if (m_enterAdds) {
            keyAscii = 0;
            return;
        }
        writeOperatorLine(TapeLine::kSubtract, shown());
        m_tag = QStringLiteral("-");
        finishOperator(keyAscii);
        return;
    case kKeyDivide:
        if (zeroOrUnreadable(m_display)) {
            resetEntry();
            return;
        }
        writeOperatorLine(TapeLine::kDivide, shown());
        m_tag = QStringLiteral("/");
        finishOperator(keyAscii);
        return;
    case kKeyMultiply:
        if (zeroOrUnreadable(m_display)) {
            resetEntry();
            return;
        }
        writeOperatorLine(TapeLine::kMultiply, shown());
        m_tag = QStringLiteral("*");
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
        if (m_tape.size() < 4)
            return;
        editTapeEnd(4, marker.toString().append(TapeLine::kLineBreak));
        return;
    }
    // A value too wide for its column writes nothing and so applies nothing.
    if (const std::optional<QString> line = TapeLine::operatorLine(shown, marker))
        editTapeEnd(0, *line);
}

void CalculatorModel::equalsKey(int& keyAscii, const QString& shown)
{
    // A closed block, or a fresh tape: "=" only closes it once more and clears everything.
    const std::optional<QChar> marker = tapeCharFromEnd(3);
    const bool closed = !marker || *marker == u'T' || m_tape.size() < 5 ||
                        QStringView(m_tape).mid(m_tape.size() - 5, 2) == u"==";
    if (closed) {
        keyAscii = 0;
        editTapeEnd(0, TapeLine::blockEnd());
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

    if (TapeLine::isFull(m_tape))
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
    m_ultimoOperador = m_tag;
    m_codigoOperador = QString::number(keyAscii);
    setEntryText(QStringLiteral("0"));
    SelecionarEntrada();
    if (!m_tag.isEmpty()) {
        setDisplay(m_total);
        if (m_timeMode)
            setTimeDisplay(ConverterTempo(m_total));
    } else {
        // A total was just written: the next value adds to it.
        m_tag = QStringLiteral("+");
    }
}

bool CalculatorModel::confirmClearFullTape()
{
    if (!TapeLine::isFull(m_tape))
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
        if (m_timeDisplay != kZeroTime) {
            setTimeDisplay(kZeroTime);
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
        const std::optional<bool> totalZero = isZero(m_total);
        const bool unreadable = !entryZero || !totalZero;
        if (unreadable || (*entryZero && !m_entry.text().startsWith(u'-') && *totalZero)) {
            if (const std::optional<double> shownValue = number(m_display))
                setEntryText(entryWithSeparator(m_numbers.toText(*shownValue)));
        }
    }
    if (!m_entry.text().startsWith(u'-')) {
        setEntryText(QStringLiteral("-") + m_entry.text());
        if (zeroOrUnreadable(m_display))
            setDisplay(QStringLiteral("-") + tidyDisplay(formatted(0.0)));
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
    setMemory(QString());
    focusEntry();
}

void CalculatorModel::MR_Click()
{
    if (!keyEnabled(QStringLiteral("MR")))
        return;
    m_entryWasReset = false;
    setEntryText(entryWithSeparator(m_memory));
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
    // A display or a memory that is no number leaves the memory as it was.
    QString memory = m_memory;
    if (const std::optional<double> shownValue = number(m_display)) {
        if (m_memory.isEmpty()) {
            memory = m_numbers.toText(*shownValue * sign);
        } else if (const std::optional<double> stored = number(m_memory)) {
            if (const std::optional<double> sum = finiteOrNothing(*stored + sign * *shownValue))
                memory = m_numbers.toText(*sum);
        }
    }
    m_memoryRed = memory.contains(u'-');
    setMemory(memory);
    focusEntry();
    SelecionarEntrada();
}

// ---- Commands ------------------------------------------------------------------------------------

void CalculatorModel::LimpaTudo()
{
    setDisplay(zeroDisplay());
    setTotal(m_display);
    setCounter(QStringLiteral("000"));
    setTimeDisplay(kZeroTime);
    m_tag = QStringLiteral("+");
    m_histTotais.clear();
    m_histOperadores.clear();
    m_refazerValores.clear();
    m_refazerOperadores.clear();
    setHistoryEnabled(false, false);
    // The last step belongs to the calculation just cleared: repeating it after a clear would
    // bring an old value back into the new calculation.
    m_ultimaEntrada.clear();
    m_ultimoOperador.clear();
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
        setKeyEnabled(key, !m_timeMode);
    if (m_timeMode)
        setMemory(QString());
    emit timeModeChanged(m_timeMode);
}

void CalculatorModel::mnuNumeral_Click(int index)
{
    if (const std::optional<QString> format = formatForIndex(index)) {
        m_formatoNumero = *format;
        m_formatIndex = index;
    }
    if (const std::optional<double> value = number(m_display))
        setDisplay(tidyDisplay(formatted(*value)));
    emit numberFormatChanged(m_formatIndex);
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
    if (m_backupEnabled && m_backupFile && m_tape.size() > TapeLine::kLineLength) {
        if (!backUpTape())
            return false;
    }
    const QString date = m_clock.today().toString(LegacyConversions::qtDatePattern(m_values.FormatoData));
    setTape(TapeLine::dateHeader(date));
    LimpaTudo();
    emit tapeCleared();
    return true;
}

// ---- Tape writes from other windows -----------------------------------------------------------

void CalculatorModel::setTapeText(const QString& text)
{
    setTape(text);
}

void CalculatorModel::appendTapeBlock(const QString& block)
{
    const bool guarded = m_tapeGuard;
    m_tapeGuard = true;
    editTapeEnd(0, block);
    m_tapeGuard = guarded;
    emit tapeEndRequested();
}

// ---- Tape state ----------------------------------------------------------------------------------

TapeState CalculatorModel::tapeState() const
{
    TapeState state;
    state.tape = m_tape;
    state.total = m_total;
    state.pendingOperator = m_tag;
    state.entry = m_entry.text();
    state.display = m_display;
    state.counter = m_counter;
    return state;
}

TapeState CalculatorModel::tapeStateWhileWorking() const
{
    if (!m_timeMode)
        return tapeState();
    TapeState state;
    state.tape = m_tape;
    state.total = zeroDisplay();
    state.pendingOperator = QStringLiteral("+");
    state.entry = QStringLiteral("0");
    state.display = zeroDisplay();
    state.counter = QStringLiteral("000");
    return state;
}

void CalculatorModel::restoreTape(const QString& tape)
{
    const bool guarded = m_tapeGuard;
    m_tapeGuard = true;
    setTape(tape);
    m_tapeGuard = guarded;
}

void CalculatorModel::restoreCalculation(const TapeState& state)
{
    setTotal(state.total);
    m_tag = state.pendingOperator;
    // The operator key is not saved; the pending operator tells which one it was.
    if (const std::optional<QString> code = operatorKeyCode(m_tag))
        m_codigoOperador = *code;
    setEntryText(state.entry);
    setDisplay(state.display);
    // The restored counter is no step of this run: the totals before the restored steps are not
    // known, so there is nothing to undo.
    m_restoring = true;
    setCounter(state.counter);
    m_restoring = false;
}

// ---- Undo and redo -----------------------------------------------------------------------------

// Runs on every change of the item counter. The engine counts a step before it moves the total,
// so the total and the operator recorded here are those the step started from.
void CalculatorModel::recordStep()
{
    if (m_restoring) {
        setHistoryEnabled(false, m_redoEnabled);
        return;
    }
    // The counter is always the model's own "000" text here; reading it as a number would cost
    // every step a parse.
    const bool calculationClosed = !m_counter.isEmpty() && std::all_of(m_counter.cbegin(), m_counter.cend(),
                                                                       [](QChar c) { return c == u'0'; });

    if (!m_undoInProgress) {
        if (m_visible) {
            m_histTotais.append(m_total);
            m_histOperadores.append(m_tag);
        }
        // Every new step, typed or replayed, uses up the newest redo entry only; the older ones
        // stay to be replayed, across a total too, until LimpaTudo empties them.
        if (!m_refazerValores.isEmpty()) {
            m_refazerValores.removeLast();
            m_refazerOperadores.removeLast();
        }
        // A total closes the calculation, and undo never reaches behind it.
        if (calculationClosed) {
            m_histTotais.clear();
            m_histOperadores.clear();
        }
    }
    setHistoryEnabled(!calculationClosed && !m_histTotais.isEmpty(), !m_refazerValores.isEmpty());
}

void CalculatorModel::mnuUndo_Click()
{
    if (!m_undoEnabled || !m_tapeLocked || m_histTotais.isEmpty() || m_tape.size() < TapeLine::kLineLength)
        return;
    m_undoInProgress = true;

    // The value column of the last line, and the operator that was to follow it.
    m_refazerValores.append(QStringView(m_tape)
                                .mid(m_tape.size() - TapeLine::kLineLength, TapeLine::kValueWidth)
                                .trimmed()
                                .toString());
    m_refazerOperadores.append(m_tag);
    setHistoryEnabled(m_undoEnabled, true);

    if (const std::optional<double> count = number(m_counter))
        setCounter(m_numbers.format(*count - 1, u"000"));
    setEntryText(QString());
    // With the entry at zero the change handler applies nothing.
    editTapeEnd(TapeLine::kLineLength, {});

    setTotal(m_histTotais.takeLast());
    m_tag = m_histOperadores.takeLast();
    // The percent key reads the last operator key; after the undo that is the one now pending,
    // or "200 +" followed by "10 %" would take the percentage off.
    if (const std::optional<QString> code = operatorKeyCode(m_tag))
        m_codigoOperador = *code;
    setDisplay(m_total);
    if (m_timeMode)
        setTimeDisplay(ConverterTempo(m_total));

    m_undoInProgress = false;
    if (m_histTotais.isEmpty())
        setHistoryEnabled(false, m_redoEnabled);
}

void CalculatorModel::mnuRedo_Click()
{
    if (!m_redoEnabled || !m_tapeLocked || m_refazerValores.isEmpty())
        return;
    const QString value = m_refazerValores.last();
    const QString op = m_refazerOperadores.last();

    if (m_numbers.isNumeric(value)) {
        // The line shows a value, not typed cents: in fixed point it must keep its size.
        setEntryText(entryWithSeparator(value));
    } else if (value.contains(u':')) {
        setEntryText(timeDigits(value));
    }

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

QString CalculatorModel::backupFilePath(const AppValues& values)
{
    return values.CaminhoApp + QStringLiteral("calcula.txt");
}

QString CalculatorModel::backupRecord() const
{
    const QString rule = TapeLine::blockEnd().chopped(TapeLine::kLineBreak.size());
    QString record;
    record.reserve(m_tape.size() + 2 * rule.size() + 40);
    record += m_tape;
    record += rule;
    record += m_values.DuasLinhas;
    record += QStringLiteral("        BKP = ");
    record += m_clock.now().toString(QStringLiteral("HH:mm:ss"));
    record += QStringLiteral(" hs.");
    record += m_values.DuasLinhas;
    record += rule;
    record += TapeLine::kLineBreak;
    return record;
}

QString CalculatorModel::backupFailedText(const QString& reason) const
{
    const QString path = m_backupFile->path();
    if (m_messages.contains(CoreMessages::kBackupFailed * 10 + m_values.Idioma))
        return m_messages.TextoRecurso(CoreMessages::kBackupFailed, path, reason);
    // A table without the message still asks a question the user can answer: the file, the
    // reason, and the full list's question of whether to erase the calculations.
    const QString question = m_messages.TextoRecurso(CoreMessages::kTapeFull).section(QStringLiteral("\r\n"), -1);
    return path + QStringLiteral(":\r\n") + reason + m_values.DuasLinhas + question;
}

// Appends the tape to the backup file. False when the tape must stay: the record could not be
// written and the user chose to keep it.
bool CalculatorModel::backUpTape()
{
    const AppendFile::Result result = m_backupFile->append(backupRecord().toUtf8());
    if (!result.written) {
        // The tape has no copy anywhere: a reflexive Enter must not be what erases it.
        const MessageBoxes::Answer answer =
            m_boxes.show(backupFailedText(result.error), MessageBoxes::Buttons::YesNoDefaultNo,
                         MessageBoxes::Icon::Exclamation);
        return answer == MessageBoxes::Answer::Yes;
    }
    // Only a warning, and only to someone who can see the window: the record is written.
    if (result.size > kBackupWarningSize && m_visible) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kBackupTooLarge), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation);
        emit backupViewRequested();
        setKeyValue(KeyNames::kCE, false);
    }
    return true;
}

// An edit the user makes in edit mode; the box is unlocked, so the change handler applies nothing.
void CalculatorModel::replaceInTape(qsizetype start, qsizetype length, QStringView text)
{
    m_tape.replace(start, length, text.toString());
    emit tapeChanged(m_tape);
    txtFita_Change();
}

void CalculatorModel::mnuEditar_Click()
{
    if (!m_tapeLocked) {
        // Text copied from the tape while editing is not a number to add.
        m_ultimoClipboard = m_clipboard.text();
        focusEntry();
        txtFita_LostFocus();
        return;
    }
    if (!m_tape.endsWith(u"==\r\n")) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kFinishFirst), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Exclamation);
        return;
    }
    // The blank opens the first note line. It is a note, not a step: a value typed but not yet
    // applied stays in the entry rather than reaching the total without a line of its own.
    const bool guarded = m_tapeGuard;
    m_tapeGuard = true;
    editTapeEnd(0, u" ");
    m_tapeGuard = guarded;

    m_tapeLocked = false;
    m_tapeMaxLength = static_cast<int>(m_tape.size()) + kEditNoteWidth;
    emit tapeEditModeChanged(true);
    emit tapeFocusRequested();
    emit tapeSelectionRequested(static_cast<int>(m_tape.size()), 0);
}

void CalculatorModel::txtFita_LostFocus()
{
    m_textoLocalizar.clear();
    if (m_tapeLocked)
        return;
    m_tapeMaxLength = 0;
    // The notes are closed by a block end line of their own, begun on a fresh line.
    QString closing;
    if (!QStringView(m_tape).right(2).contains(u'\n')) {
        if (!m_tape.endsWith(u' '))
            closing += u' ';
        closing += QStringLiteral("\r\n ");
    }
    closing += QStringLiteral("=========================\r\n");
    editTapeEnd(0, closing);
    m_tapeLocked = true;
    emit tapeEditModeChanged(false);
    SelecionarEntrada();
}

void CalculatorModel::txtFita_KeyPress(int& keyAscii)
{
    if (!m_tapeLocked) {
        if (keyAscii == kKeyEnter) {
            // Every Enter starts a new note line at the tape's end, of at most 24 characters.
            m_tapeMaxLength = 0;
            QString lineStart;
            if (!m_tape.endsWith(u' '))
                lineStart += u' ';
            lineStart += QStringLiteral("\r\n ");
            editTapeEnd(0, lineStart);
            m_tapeMaxLength = static_cast<int>(m_tape.size()) + kEditNoteWidth;
            emit tapeSelectionRequested(static_cast<int>(m_tape.size()), 0);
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
    if (m_tapeLocked)
        return std::nullopt;
    int key = keyAscii;
    txtFita_KeyPress(key);
    if (key == 0)
        return keyAscii == kKeyEnter ? std::optional<int>(static_cast<int>(m_tape.size())) : std::nullopt;

    const qsizetype size = m_tape.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, size);
    qsizetype length = std::clamp<qsizetype>(selLength, 0, size - start);

    if (key == kKeyBackspace) {
        if (length > 0) {
            replaceInTape(start, length, {});
            return static_cast<int>(start);
        }
        if (start == 0)
            return std::nullopt;
        // A line break goes as one, as the box shows it.
        const qsizetype width = start >= 2 && QStringView(m_tape).mid(start - 2, 2) == u"\r\n" ? 2 : 1;
        replaceInTape(start - width, width, {});
        return static_cast<int>(start - width);
    }
    if (key < 32)
        return std::nullopt;

    const QChar typed(static_cast<char16_t>(key));
    if (m_tapeMaxLength > 0 && size - length + 1 > m_tapeMaxLength)
        return std::nullopt;
    replaceInTape(start, length, QStringView(&typed, 1));
    return static_cast<int>(start + 1);
}

std::optional<int> CalculatorModel::deleteInTape(int selStart, int selLength)
{
    if (m_tapeLocked)
        return std::nullopt;
    const qsizetype size = m_tape.size();
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, size);
    qsizetype length = std::clamp<qsizetype>(selLength, 0, size - start);
    if (length == 0) {
        if (start == size)
            return std::nullopt;
        length = QStringView(m_tape).mid(start, 2) == u"\r\n" ? 2 : 1;
    }
    replaceInTape(start, length, {});
    return static_cast<int>(start);
}

void CalculatorModel::txtFita_DblClick(int position)
{
    if (!m_tapeLocked)
        return;
    // The word under the pointer: a run of characters between blanks and line breaks. A click
    // just past a word's last character still means that word.
    qsizetype at = position;
    if (at < 0 || at > m_tape.size())
        return;
    if ((at == m_tape.size() || isBlankOrBreak(m_tape.at(at))) && at > 0 &&
        !isBlankOrBreak(m_tape.at(at - 1)))
        --at;
    if (at >= m_tape.size() || isBlankOrBreak(m_tape.at(at)))
        return;
    qsizetype start = at;
    while (start > 0 && !isBlankOrBreak(m_tape.at(start - 1)))
        --start;
    qsizetype end = at + 1;
    while (end < m_tape.size() && !isBlankOrBreak(m_tape.at(end)))
        ++end;
    QString word = m_tape.mid(start, end - start);

    // Only a time can be entered again in time mode; a date (the header's) has nothing to enter,
    // so it must not close the open calculation by switching modes.
    if (!m_timeMode && isTimeOfDay(word))
        mnuTempo_Click();
    if (m_timeMode) {
        if (m_numbers.isNumeric(word) || !word.contains(u':'))
            return;
        word = timeDigits(word);
    }

    const std::optional<double> value = number(word);
    if (!value || *value == 0.0)
        return;
    m_posicaoReentrada = static_cast<int>(start);
    m_entry.setMaxLength(22);
    setEntryText(formatted(*value).left(22));
    sendKey(m_enterAdds ? kKeyEnter : kKeyPlus);
    setKeyValue(KeyNames::kMais, false);
    // A key that wrote no line must not leave the highlight waiting for an unrelated change.
    m_posicaoReentrada.reset();
}

std::optional<int> CalculatorModel::mnuLocalizar_Click(int caret)
{
    const QString previous = m_textoLocalizar;
    m_textoLocalizar =
        trimBlanks(m_boxes.inputBox(m_messages.TextoRecurso(CoreMessages::kSearchPrompt),
                                    m_messages.TextoRecurso(CoreMessages::kSearchTitle), m_textoLocalizar));
    if (m_textoLocalizar.isEmpty())
        return std::nullopt;
    emit tapeFocusRequested();

    // A new text is searched from the first character, so the header's date can be found; the
    // same text again goes on from just after the occurrence selected.
    const qsizetype from =
        m_textoLocalizar == previous ? std::clamp<qsizetype>(qsizetype(caret) + 1, 0, m_tape.size()) : 0;
    const qsizetype found = m_tape.indexOf(m_textoLocalizar, from, Qt::CaseInsensitive);
    if (found < 0) {
        m_boxes.show(m_messages.TextoRecurso(CoreMessages::kEndOfSearch), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Information);
        return std::nullopt;
    }
    emit tapeSelectionRequested(static_cast<int>(found), static_cast<int>(m_textoLocalizar.size()));
    return static_cast<int>(found);
}
