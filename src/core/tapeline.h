#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The fixed-width lines every writer of the tape keeps to (the calculator, the interest and tool
// windows, the grouping summary): 26 visible characters and CR LF, blocks closed by the
// block-end line, and the length past which the tape counts as full.
class TapeLine
{
public:
    static constexpr int kWidth = 26; // a line without its CR LF
    static constexpr int kValueWidth = 24;
    static constexpr int kLineLength = 28;
    static constexpr int kTotalWidth = 22; // the longest total that fits its line whole
    // A tape longer than this is full: "=" and the tool windows ask whether to clear it.
    static constexpr int kFullLength = 21000;

    static constexpr QStringView kLineBreak = u"\r\n";
    static constexpr QStringView kAdd = u" +";
    static constexpr QStringView kSubtract = u" -";
    static constexpr QStringView kMultiply = u" \u00D7";
    static constexpr QStringView kDivide = u" \u00F7";
    static constexpr QStringView kPercent = u" %";
    static constexpr QStringView kEquals = u" =";
    static constexpr QStringView kTotal = u" T";
    static constexpr QStringView kTotalCut = u" E";

    // text preceded by blanks (or fill) up to width; text already as wide or wider is returned
    // whole: a number is never cut, that would show another number.
    static QString rightAligned(QStringView text, int width, QChar fill = u' ');
    // text cut to width and right-aligned in it, so a long label keeps the line's layout.
    static QString fitted(QStringView text, int width);
    // A label line's text: right-aligned in the whole width and cut to it.
    static QString label(QStringView text) { return fitted(text, kWidth); }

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
    // The block followed by CR LF and the block-end line with its CR LF.
    static QString closed(QStringView block);
    // True when the tape ends with the block-end line (or a date header): the fourth character
    // from the end, before "=" and CR LF, is "=". Every other ending has a calculation open.
    static bool endsABlock(QStringView tape);
    static bool isFull(QStringView tape) { return tape.size() > kFullLength; }
    // A blank, the date text, " ==============", CR LF: the first line of a cleared tape.
    static QString dateHeader(QStringView date);
};
