/*
 * Builds the tape's fixed-width lines from value text: it right-aligns text in a width, adds the
 * marker and CR LF, and closes blocks with the block-end line. endsABlock reads that layout back
 * from the tape's end.
 */
#include "core/tapeline.h"

QString TapeLine::rightAligned(QStringView text, int width, QChar fill)
{
    QString out;
    // When the text is wider than width, pad is negative: the reserve clamps it to zero, no fill
    // is added, and the text is kept whole.
    const qsizetype pad = width - text.size();
    out.reserve(qMax<qsizetype>(pad, 0) + text.size());
    if (pad > 0)
        out.fill(fill, pad);
    out += text;
    return out;
}

QString TapeLine::fitted(QStringView text, int width)
{
    // The text is cut before it is aligned. For example, "ABCDEFGH" in a width of 5 gives "ABCDE",
    // and shorter text is padded on the left.
    return rightAligned(text.left(width), width);
}

std::optional<QString> TapeLine::operatorLine(QStringView value, QStringView marker)
{
    if (value.size() > kValueWidth)
        return std::nullopt;
    QString line = rightAligned(value, kValueWidth);
    line += marker;
    line += kLineBreak;
    return line;
}

QString TapeLine::countLine(QStringView counter)
{
    QString line;
    line.reserve(kLineLength + 2);
    line += u' ';
    line += counter;
    // With a three-digit counter the line is 1 + 3 + 22 = 26 characters, which is kWidth.
    line += QString(kTotalWidth, u' ');
    line += kLineBreak;
    return line;
}

QString TapeLine::totalLine(QStringView total)
{
    QString line = rightAligned(total.left(kTotalWidth), kValueWidth);
    line += total.size() >= kTotalWidth ? kTotalCut : kTotal;
    line += kLineBreak;
    return line;
}

QString TapeLine::blockEnd()
{
    return QStringLiteral(" =========================\r\n");
}

QString TapeLine::closed(QStringView block)
{
    QString out;
    out.reserve(block.size() + kLineLength + 2);
    out += block;
    out += kLineBreak;
    out += blockEnd();
    return out;
}

bool TapeLine::endsABlock(QStringView tape)
{
    // An operator line ending " =" has a blank in the fourth position from the end, so it does not
    // count as a block end. A tape shorter than 4 characters counts as open.
    return tape.size() >= 4 && tape[tape.size() - 4] == u'=';
}

QString TapeLine::dateHeader(QStringView date)
{
    QString line;
    line += u' ';
    line += date;
    line += u" ==============";
    line += kLineBreak;
    return line;
}
