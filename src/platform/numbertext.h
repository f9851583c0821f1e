#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The number conversions the whole program relies on. The calculator keeps its running total
// as formatted text and reads it back at every step, so these conversions fix the rounding of
// every calculation: they must behave identically everywhere, and nobody formats or parses a
// user-visible number any other way.
//
// Symbols are explicit so tests can run any locale; fromLocale() takes them from a QLocale.
class NumberText
{
public:
    NumberText(QChar decimalSymbol, QChar groupSymbol);
    static NumberText fromLocale(const QLocale& locale);

    QChar decimalSymbol() const { return m_decimal; }
    QChar groupSymbol() const { return m_group; }
    // True for the group symbol and for what people write in its place: any space where it is a
    // space (a no-break or narrow no-break space, as the locale writes it, or a plain blank),
    // either apostrophe where it is an apostrophe ("1'234.56", "1’234.56"). Never the decimal
    // symbol.
    bool isGroupSymbol(QChar c) const;

    // Formats value with a pattern such as "#,##0.00", "#,##0.######", "0.00", "000",
    // "#00:00:00" or "000000000000.00". The value is first taken as its 15-significant-digit
    // decimal, then rounded half away from zero to the pattern's decimals. "," in the pattern
    // turns grouping on, "." marks the decimal point; "0" is a forced digit, "#" an optional
    // one; ":" and other literal characters are copied. When every decimal place of the pattern
    // is "#" and none is used, the decimal symbol is still written ("12," under "#,##0.######").
    // A negative value that rounds to zero has no sign.
    QString format(double value, QStringView pattern) const;

    // True when text reads as a number in this locale: optional blanks, an optional sign,
    // digits with group symbols allowed in the integer part, one decimal symbol, an optional
    // exponent. "", "-", "12:30:00" and "abc" are not numbers.
    bool isNumeric(QStringView text) const;

    // The value of text read as isNumeric() reads it; nullopt when it is not a number or its
    // value is not finite.
    std::optional<double> toNumber(QStringView text) const;

    // Plain text of a number: up to 15 significant digits, no grouping, this locale's decimal
    // symbol, no trailing zeros, no dangling decimal symbol ("1234,5", "-0,25", "7").
    QString toText(double value) const;

    // The leading number of text with "." as the decimal point, as the old Val() read it:
    // leading blanks skipped, reading stops at the first character that cannot continue a
    // number; 0 when there is none. Only where a caller asks for exactly this reading.
    static double leadingValue(QStringView text);

private:
    QChar m_decimal;
    QChar m_group;
};

// Arithmetic results that must never carry inf or NaN into the tape or the total.
// nullopt means the step failed (division by zero or overflow) and the caller keeps its state.
std::optional<double> finiteOrNothing(double value);
std::optional<double> safeDivide(double dividend, double divisor);
