#include "core/tapeline.h"

QString TapeLine::rightAligned(QStringView text, int width)
{
    QString out;
    const qsizetype pad = width - text.size();
    out.reserve(qMax<qsizetype>(pad, 0) + text.size());
    if (pad > 0)
        out.fill(u' ', pad);
    out += text;
    return out;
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

QString TapeLine::dateHeader(QStringView date)
{
    QString line;
    line += u' ';
    line += date;
    line += u" ==============";
    line += kLineBreak;
    return line;
}
