#pragma once

#include "platform/printdocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The tape as it leaves the program: as a text file, on paper in one of three sizes, and as
// lines for a roll printer on a port.
class TapePrintout
{
public:
    // The print menu's three sizes: 0 small, 1 medium, 2 large.
    static int pointSize(int sizeIndex);
    static QFont font(int sizeIndex);
    // Two empty lines, then the tape's lines, at the page's left margin.
    static PrintDocument document(const QString& tape, int sizeIndex);

    // The saved text file: the tape and one line break more.
    static QByteArray fileBytes(const QString& tape);

    // A port name as the user typed it, in capitals, when it is one of LPT1, LPT2, COM1 to COM4.
    static std::optional<QString> portName(const QString& answer);
    static bool isSerialPort(const QString& port) { return port.startsWith(QLatin1String("COM")); }
    // The lines a roll printer gets: one empty line, the tape, two empty lines; "×" as "*" and
    // "÷" as "/", which roll printers lack.
    static QStringList portLines(const QString& tape);
    // One line as the port gets it: the printer's 8-bit text (Windows-1252) and CR LF. A character
    // the code page lacks never prints as "?": a space, such as a locale's thin group separator,
    // goes as a blank, a letter as its plain form, a dash or a quote as its typewriter form.
    static QByteArray portBytes(const QString& line);
};
