#include "core/tapeprintout.h"

#include "platform/windows1252.h"

#include <iterator>

namespace
{

const QString kLineBreak = QStringLiteral("\r\n");

// Characters the printer has no byte for, and what stands in for each: the look-alikes that
// locales and typed notes bring in and that no decomposition leads back to a plain character.
struct RollPrinterStandIn {
    char32_t character;
    char byte;
};
constexpr RollPrinterStandIn kRollPrinterStandIns[] = {
    {0x2010, '-'},  {0x2011, '-'}, {0x2012, '-'}, {0x2015, '-'}, {0x2043, '-'}, {0x2212, '-'},
    {0x2044, '/'},  {0x2215, '/'}, {0x2217, '*'}, {0x22C5, '*'}, {0x2219, '*'}, {0x201B, '\''},
    {0x2032, '\''}, {0x201F, '"'}, {0x2033, '"'}, {0x0131, 'i'}, {0x0141, 'L'}, {0x0142, 'l'},
    {0x0110, 'D'},  {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0166, 'T'}, {0x0167, 't'},
};

// What the printer gets for one character: its own byte; a blank for any space the code page
// lacks (a locale's narrow or thin group separator among them); the plain form of a letter with a mark the
// code page lacks (o for o with a double acute) or of a compatibility form (fi for the ligature); nothing for
// a lone combining mark; a blank for anything else, which keeps the columns where a question mark would put a
// sign the tape never had.
QByteArray rollPrinterBytes(char32_t c)
{
    if (c != 0xA0 && QChar::category(c) == QChar::Separator_Space)
        return QByteArray(1, ' ');
    if (const std::optional<char> byte = Windows1252::byteOf(c))
        return QByteArray(1, *byte);
    for (const RollPrinterStandIn& standIn : kRollPrinterStandIns) {
        if (standIn.character == c)
            return QByteArray(1, standIn.byte);
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return {};
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    if (decomposed.size() > 1 || decomposed.front().unicode() != c) {
        QByteArray bytes;
        for (const char32_t part : decomposed.toUcs4()) {
            if (const std::optional<char> byte = Windows1252::byteOf(part))
                bytes += *byte;
        }
        if (!bytes.isEmpty())
            return bytes;
    }
    return QByteArray(1, ' ');
}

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
    // Roll printers take one byte per character, in the Windows code page of the languages the
    // tape is written in. A line typed with marks apart from their letters is first put together.
    QByteArray bytes;
    for (const char32_t c : line.normalized(QString::NormalizationForm_C).toUcs4())
        bytes += rollPrinterBytes(c);
    return bytes + "\r\n";
}
