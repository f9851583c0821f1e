#pragma once

#include "platform/numbertext.h"

#include <QList>
#include <QString>
#include <QStringList>

// The unit converter: a value in one of 37 units converted at once into up to four related units
// (pressure, oilfield volumes and gradients, length, force and mass, temperature, density,
// distance). Its texts are fixed Portuguese, whatever the program's language.
class UnitConverter
{
public:
    static constexpr int kUnitCount = 37;
    static constexpr int kMaxRows = 4;

    // One result row: its caption (with its access key) and its value as the box shows it, empty
    // when the conversion overflowed (the caption still shows).
    struct Result {
        QString caption;
        QString value;
        friend bool operator==(const Result&, const Result&) = default;
    };

    explicit UnitConverter(const NumberText& numbers);

    // The source units, in the list's order.
    static const QStringList& units();

    // The captions of a unit's result rows; empty for an index outside the list.
    static QStringList captions(int unit);

    // The rows for a value typed in the given unit. No rows at all when the value does not read
    // as a number or no unit is chosen (unit outside 0..36).
    QList<Result> convert(int unit, const QString& valueText) const;

    // A number text as the converter shows numbers: grouped, at most ten decimals, trailing
    // zeros dropped, the decimal symbol kept even when no decimal follows ("212,"). Empty stays
    // empty; a text that is no number is returned unchanged.
    QString formatar(const QString& text) const;

    // The sentence copied for a result row: "1,5 Bar = 21,755655 &PSI".
    static QString clipboardText(int unit, const QString& valueText, const Result& row);

private:
    NumberText m_numbers;
};
