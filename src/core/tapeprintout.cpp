#include "core/tapeprintout.h"

namespace
{

const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

int TapePrintout::pointSize(int sizeIndex)
{
    switch (sizeIndex) {
    case 0:
        return 8;
    case 2:
        return 12;
    default:
        return 10;
    }
}

QFont TapePrintout::font(int sizeIndex)
{
    QFont font(QStringLiteral("Courier New"));
    // Where Courier New is missing, another fixed-width face keeps the columns.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize(sizeIndex));
    return font;
}

PrintDocument TapePrintout::document(const QString& tape, int sizeIndex)
{
    const QString text = QStringLiteral("\r\n\r\n") + tape;
    QStringList lines = text.split(kLineBreak);
    // The tape's last line break ends its last line; it starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    PrintDocument document(QStringLiteral("Quorvela"));
    document.addFlow(lines, font(sizeIndex));
    return document;
}

QByteArray TapePrintout::fileBytes(const QString& tape)
{
    return (tape + kLineBreak).toUtf8();
}

std::optional<QString> TapePrintout::portName(const QString& answer)
{
    const QString port = answer.toUpper();
    static const QStringList known = {QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("COM1"),
                                      QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")};
    if (!known.contains(port))
        return std::nullopt;
    return port;
}

QStringList TapePrintout::portLines(const QString& tape)
{
    QString text = kLineBreak + tape + QStringLiteral("\r\n\r\n");
    text.replace(QChar(0x00D7), u'*');
    text.replace(QChar(0x00F7), u'/');
    // Every line is what stands before its CR LF; text after the last one is no line.
    QStringList lines = text.split(kLineBreak);
    lines.removeLast();
    return lines;
}

QByteArray TapePrintout::portBytes(const QString& line)
{
    // Roll printers take one byte per character; what Latin-1 lacks prints as "?".
    return line.toLatin1() + "\r\n";
}
