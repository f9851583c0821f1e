#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The fixed-width lines every writer of the tape keeps to: 26 visible characters and CR LF.
class TapeLine
{
public:
    static constexpr int kValueWidth = 24;
    static constexpr int kLineLength = 28;
    static constexpr int kTotalWidth = 22; // the longest total that fits its line whole

    static constexpr QStringView kLineBreak = u"\r\n";
    static constexpr QStringView kAdd = u" +";
    static constexpr QStringView kSubtract = u" -";
    static constexpr QStringView kMultiply = u" \u00D7";
    static constexpr QStringView kDivide = u" \u00F7";
    static constexpr QStringView kPercent = u" %";
    static constexpr QStringView kEquals = u" =";
    static constexpr QStringView kTotal = u" T";
    static constexpr QStringView kTotalCut = u" E";

    // text preceded by blanks up to width; text already as wide or wider is returned whole.
    static QString rightAligned(QStringView text, int width);

    // The value right-aligned in 24 columns, the marker, CR LF; nothing when the value does not
    // fit its 24 columns.
    static std::optional<QString> operatorLine(QStringView value, QStringView marker);
    // One blank, the item counter, 22 blanks, CR LF (a counter past 999 makes it longer).
    static QString countLine(QStringView counter);
    // The first 22 characters of the total right-aligned in 24 columns, " T", CR LF; " E" in
    // place of " T" when the total has 22 characters or more.
    static QString totalLine(QStringView total);
    // " =========================" and CR LF: the end of a block.
    static QString blockEnd();
    // A blank, the date text, " ==============", CR LF: the first line of a cleared tape.
    static QString dateHeader(QStringView date);
};
