#pragma once

#include <QString>

// The fixed columns of the blocks the interest tools put on the tape: 26 visible characters and
// CR LF, like the calculator's own 28-character lines.
//
// A label or a fixed text longer than its column is cut to it, so that its line keeps the
// layout. A number is never cut (that would show another number): one that does not fit widens
// only its own line.
class TapeColumns
{
public:
    static constexpr int kWidth = 26;
    static inline const QString kLineBreak = QStringLiteral("\r\n");
    static inline const QString kBlockLine = QStringLiteral(" =========================");

    // value preceded by width minus its length fill characters.
    static QString right(const QString& value, int width, QChar fill = QLatin1Char(' '));

    // text right-aligned in width and cut to it.
    static QString fitted(const QString& text, int width);

    // A label line: the message text right-aligned in the whole width.
    static QString label(const QString& text) { return fitted(text, kWidth); }
};
