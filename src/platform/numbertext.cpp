#include "platform/numbertext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace
{

// Every value is handled as the decimal a user would read: 15 significant digits. Rounding on
// that decimal, not on the binary double, is what makes 1.005 round to 1.01 as people expect.
constexpr int kSignificant = 15;

// A non-negative decimal: digits[0..count) with the first digit at the place 10^exponent.
// count == 0 is zero.
struct Decimal {
    char digits[kSignificant + 1] = {};
    int count = 0;
    int exponent = 0;

    // The digit at the place 10^place ('0' outside the stored digits).
    char at(int place) const
    {
        const int i = exponent - place;
        return (i >= 0 && i < count) ? digits[i] : '0';
    }

    // Number of digits left of the decimal point (0 for values below 1).
    int integerDigits() const { return (count == 0 || exponent < 0) ? 0 : exponent + 1; }

    void dropTrailingZeros()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
    }
};

Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    // printf's digits are exact; its radix character follows the C locale, so only the
    // digits are taken and the radix is skipped whatever it is.
    char buf[40];
    const int len = std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, magnitude);
    if (len <= 0 || len >= static_cast<int>(sizeof buf))
        return d;
    int pos = 0;
    for (; pos < len && buf[pos] != 'e'; ++pos) {
        if (buf[pos] >= '0' && buf[pos] <= '9')
            d.digits[d.count++] = buf[pos];
    }
    d.exponent = (pos < len) ? std::atoi(buf + pos + 1) : 0;
    // The few doubles within half a unit of the 15th digit below the largest double round up
    // past it, to a text that reads back as infinity. They keep the largest 15-digit decimal
    // that is still a double instead.
    static constexpr char kLargest[] = "179769313486231";
    if (d.exponent == 308 && d.count == kSignificant && std::memcmp(d.digits, kLargest, kSignificant) > 0)
        std::memcpy(d.digits, kLargest, kSignificant);
    d.dropTrailingZeros();
    return d;
}

// Rounds half away from zero (the value is a magnitude) to the given number of decimal places.
void roundToPlaces(Decimal& d, int places)
{
    if (d.count == 0)
        return;
    const int keep = d.exponent + 1 + places; // digits that stay
    if (keep >= d.count)
        return;
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All nines carried over (or nothing was kept): a single 1 one place higher.
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    d.dropTrailingZeros();
}

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// What a pattern asks for, read once per call; the pattern itself is walked again to copy
// literals in place.
struct PatternShape {
    qsizetype pointIndex = -1; // position of '.', -1 when none
    qsizetype integerEnd = 0;  // end of the integer section
    int integerPlaceholders = 0;
    int minIntegerDigits = 0; // placeholders from the first '0' on
    bool grouping = false;
    int decimalPlaces = 0;
    int forcedDecimals = 0; // decimal placeholders up to the last '0'
};

PatternShape readPattern(QStringView pattern)
{
    PatternShape shape;
    shape.pointIndex = pattern.indexOf(u'.');
    shape.integerEnd = shape.pointIndex < 0 ? pattern.size() : shape.pointIndex;
    bool seenZero = false;
    for (qsizetype i = 0; i < shape.integerEnd; ++i) {
        const QChar c = pattern[i];
        if (c == u',') {
            shape.grouping = true;
        } else if (isPlaceholder(c)) {
            ++shape.integerPlaceholders;
            seenZero = seenZero || c == u'0';
            if (seenZero)
                ++shape.minIntegerDigits;
        }
    }
    if (shape.pointIndex >= 0) {
        for (qsizetype i = shape.pointIndex + 1; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (isPlaceholder(c)) {
                ++shape.decimalPlaces;
                if (c == u'0')
                    shape.forcedDecimals = shape.decimalPlaces;
            }
        }
    }
    return shape;
}

bool isSpaceLike(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

bool isApostropheLike(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The text of a number as the old runtime's CStr wrote it: fixed notation from 1E-04 up to
// 15 integer digits, scientific beyond ("1E+20", "1,5E-07").
void appendPlain(QString& out, const Decimal& d, QChar decimal)
{
    if (d.count == 0) {
        out += u'0';
        return;
    }
    if (d.exponent >= kSignificant || d.exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.count > 1) {
            out += decimal;
            for (int i = 1; i < d.count; ++i)
                out += QLatin1Char(d.digits[i]);
        }
        const int e = d.exponent;
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        out += QLatin1StringView(exp);
        return;
    }
    const int intDigits = d.integerDigits();
    if (intDigits == 0)
        out += u'0';
    for (int place = intDigits - 1; place >= 0; --place)
        out += QLatin1Char(d.at(place));
    const int lastPlace = d.exponent - d.count + 1; // place of the last stored digit
    if (lastPlace < 0) {
        out += decimal;
        for (int place = -1; place >= lastPlace; --place)
            out += QLatin1Char(d.at(place));
    }
}

} // namespace

NumberText::NumberText(QChar decimalSymbol, QChar groupSymbol)
    : m_decimal(decimalSymbol), m_group(groupSymbol)
{
    // A locale whose two symbols are the same cannot be read back: "1.234" would be both
    // 1234 and 1.234. The decimal symbol wins and the group symbol takes the other one.
    if (m_group == m_decimal)
        m_group = (m_decimal == u',') ? QChar(u'.') : QChar(u',');
}

NumberText NumberText::fromLocale(const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    return NumberText(decimal.isEmpty() ? QChar(u'.') : decimal.front(),
                      group.isEmpty() ? QChar(u',') : group.front());
}

QString NumberText::format(double value, QStringView pattern) const
{
    if (!std::isfinite(value))
        return QString();
    if (pattern.isEmpty())
        return toText(value);

    const PatternShape shape = readPattern(pattern);
    Decimal d = toDecimal(std::fabs(value));
    roundToPlaces(d, shape.decimalPlaces);
    const bool negative = value < 0 && d.count > 0;

    const int digitCount = std::max(d.integerDigits(), shape.minIntegerDigits);
    int shownDecimals = shape.decimalPlaces;
    while (shownDecimals > shape.forcedDecimals && d.at(-shownDecimals) == '0')
        --shownDecimals;

    // The integer section is laid out right to left: digits fill the placeholders from the
    // units up, literals stay where the pattern has them, and whatever digits are left over
    // go to the leftmost placeholder ("#00:00:00" gives 1234567 as 123:45:67).
    QVarLengthArray<char16_t, 128> reversed;
    int next = 0; // place of the next integer digit to write
    auto pushDigit = [&](int place) {
        if (shape.grouping && place > 0 && place % 3 == 0)
            reversed.append(m_group.unicode());
        reversed.append(static_cast<char16_t>(d.at(place)));
    };
    if (shape.integerPlaceholders == 0) {
        while (next < digitCount)
            pushDigit(next++);
    }
    int placeholdersLeft = shape.integerPlaceholders;
    for (qsizetype i = shape.integerEnd - 1; i >= 0; --i) {
        const QChar c = pattern[i];
        if (c == u',')
            continue;
        if (!isPlaceholder(c)) {
            reversed.append(c.unicode());
            continue;
        }
        --placeholdersLeft;
        if (placeholdersLeft == 0) {
            while (next < digitCount)
                pushDigit(next++);
        } else if (next < digitCount) {
            pushDigit(next++);
        }
    }

    QString out;
    out.reserve(reversed.size() + 2 + (pattern.size() - shape.integerEnd));
    if (negative)
        out += u'-';
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        out += QChar(reversed[i]);
    if (shape.pointIndex >= 0) {
        // Written even when no decimal follows: the display relies on that dangling symbol to
        // tell a whole number shown under an optional-decimals format.
        out += m_decimal;
        int decimalIndex = 0;
        for (qsizetype i = shape.pointIndex + 1; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (isPlaceholder(c)) {
                ++decimalIndex;
                if (decimalIndex <= shownDecimals)
                    out += QLatin1Char(d.at(-decimalIndex));
            } else if (c != u',' && c != u'.') {
                out += c;
            }
        }
    }
    return out;
}

bool NumberText::isGroupSymbol(QChar c) const
{
    return c != m_decimal && (c == m_group || (isSpaceLike(m_group) && isSpaceLike(c)) ||
                              (isApostropheLike(m_group) && isApostropheLike(c)));
}

bool NumberText::isNumeric(QStringView text) const
{
    return toNumber(text).has_value();
}

std::optional<double> NumberText::toNumber(QStringView text) const
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // The number is copied in ASCII ("-123.45e6") for from_chars, which ignores the C locale.
    // Typical input fits the stack buffer; a long pasted text falls back to the heap.
    char small[96];
    std::string large;
    char* buf = small;
    if (text.size() + 4 > static_cast<qsizetype>(sizeof small)) {
        large.resize(static_cast<size_t>(text.size()) + 4);
        buf = large.data();
    }
    qsizetype len = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();

    if (text[i] == u'-' || text[i] == u'+') {
        if (text[i] == u'-')
            buf[len++] = '-';
        ++i;
    }

    // Group symbols are taken anywhere in the integer part, as long as each stands between
    // two digits: "1.234.567", "12.34.567" and "1.2.3" read, ".5", "1..2" and "1." do not.
    int integerDigits = 0;
    int significantIntegerDigits = 0; // integer digits from the first non-zero one on
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            buf[len++] = static_cast<char>(c.unicode());
            ++integerDigits;
            if (significantIntegerDigits > 0 || c != u'0')
                ++significantIntegerDigits;
        } else if (isGroupSymbol(c)) {
            if (integerDigits == 0 || i + 1 >= n || !isAsciiDigit(text[i + 1]))
                return std::nullopt;
        } else {
            break;
        }
    }
    int fractionDigits = 0;
    int leadingFractionZeros = -1; // zeros before the first non-zero decimal, -1 until one is seen
    if (i < n && text[i] == m_decimal) {
        buf[len++] = '.';
        for (++i; i < n && isAsciiDigit(text[i]); ++i) {
            buf[len++] = static_cast<char>(text[i].unicode());
            if (leadingFractionZeros < 0 && text[i] != u'0')
                leadingFractionZeros = fractionDigits;
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;

    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        buf[len++] = 'e';
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            negativeExponent = text[i] == u'-';
            buf[len++] = static_cast<char>(text[i++].unicode());
        }
        int exponentDigits = 0;
        for (; i < n && isAsciiDigit(text[i]); ++i, ++exponentDigits) {
            buf[len++] = static_cast<char>(text[i].unicode());
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(buf, buf + len, value);
    if (end != buf + len)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports a value too small for a double the same way as one too large.
        // Too small is simply zero; too large is no number at all.
        const long magnitude =
            significantIntegerDigits > 0 ? significantIntegerDigits - 1 : -(leadingFractionZeros + 1);
        if (exponent + magnitude >= 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    // "-0" is zero: a negative zero would only resurface later as a stray sign.
    return value == 0.0 ? 0.0 : value;
}

QString NumberText::toText(double value) const
{
    if (!std::isfinite(value))
        return QString();
    const Decimal d = toDecimal(std::fabs(value));
    QString out;
    out.reserve(24);
    if (value < 0 && d.count > 0)
        out += u'-';
    appendPlain(out, d, m_decimal);
    return out;
}

double NumberText::leadingValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;

    std::string buf;
    buf.reserve(32);
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            buf += '-';
        ++i;
    }
    int digits = 0;
    for (; i < n && isAsciiDigit(text[i]); ++i, ++digits)
        buf += static_cast<char>(text[i].unicode());
    if (i < n && text[i] == u'.') {
        buf += '.';
        for (++i; i < n && isAsciiDigit(text[i]); ++i, ++digits)
            buf += static_cast<char>(text[i].unicode());
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when complete: "1E" and "1E+" read as 1.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exponent += static_cast<char>(text[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < n && isAsciiDigit(text[j]); ++j)
            exponent += static_cast<char>(text[j].unicode());
        if (j > firstDigit)
            buf += exponent;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0; // too large or too small for a double: no usable number
    (void)end;
    return value == 0.0 ? 0.0 : value;
}

std::optional<double> finiteOrNothing(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> safeDivide(double dividend, double divisor)
{
    if (divisor == 0.0)
        return std::nullopt;
    return finiteOrNothing(dividend / divisor);
}
