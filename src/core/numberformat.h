#pragma once

#include "platform/numbertext.h"

#include <QString>

#include <optional>

// The number format the user chose from the format menu: its menu index, the pattern every
// value is written with, and the display's own tidying of what the pattern writes.
class NumberFormat
{
public:
    // Menu indices: floating currency, fixed-point currency (digits typed without a separator
    // are cents), numerical; 10, 20, ..., 80 are one to eight fixed decimals.
    static constexpr int kFloatingCurrency = 0;
    static constexpr int kFixedCurrency = 1;
    static constexpr int kNumerical = 2;

    static const QString kCurrencyPattern;
    static const QString kNumericalPattern;

    // The pattern of a menu index; nothing for an index the menu lacks.
    static std::optional<QString> patternFor(int index);

    // decimalSymbol is read at each use: the shared start-up value it refers to.
    NumberFormat(const NumberText& numbers, const QString& decimalSymbol);

    // Takes the format of a menu index; an index the menu lacks keeps the format as it is.
    void choose(int index);
    int index() const { return m_index; }
    const QString& pattern() const { return m_pattern; }
    // The decimals the pattern writes at most.
    int decimals() const;
    // True for the two patterns with optional decimals, which show decimals typed beyond them.
    bool hasOptionalDecimals() const
    {
        return m_pattern == kCurrencyPattern || m_pattern == kNumericalPattern;
    }

    QString formatted(double value) const;
    // Zero as the display shows it.
    QString zero() const;
    // A whole number under a pattern with optional decimals keeps a dangling decimal symbol;
    // the display never shows it.
    QString tidy(const QString& text) const;
    // A value the program puts into the entry. In the fixed-point currency format digits typed
    // without a separator are cents, so a whole value must carry its separator to keep its size.
    QString entryText(const QString& text) const;

private:
    const NumberText& m_numbers;
    const QString& m_decimalSymbol;
    int m_index = kFloatingCurrency;
    QString m_pattern = kCurrencyPattern;
};
