#pragma once

#include <QChar>
#include <QString>

#include <string>

// The message table's placeholders for the first, second and third argument.
inline const QChar kA1(0x008D);
inline const QChar kA2(0x017D);
inline const QChar kA3(0x008F);

// Line breaks and placeholders are invisible in a failure message; spell them out.
inline std::string visible(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<CRLF>"));
    s.replace(u'\r', QStringLiteral("<CR>"));
    s.replace(u'\n', QStringLiteral("<LF>"));
    s.replace(u'\t', QStringLiteral("<TAB>"));
    s.replace(kA1, QStringLiteral("<A1>"));
    s.replace(kA2, QStringLiteral("<A2>"));
    s.replace(kA3, QStringLiteral("<A3>"));
    return s.toStdString();
}
