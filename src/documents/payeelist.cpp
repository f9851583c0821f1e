#include "documents/payeelist.h"

#include <QFile>
#include <QRegularExpression>

QStringList PayeeList::entries() const
{
    QFile file(m_file.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    // The last line's ending leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString PayeeList::oneLine(const QString& payee)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString line = payee;
    line.replace(breaks, QStringLiteral(" "));
    return line;
}

AppendFile::Result PayeeList::appendOnce(const QString& payee)
{
    const QString line = oneLine(payee);
    if (line.isEmpty() || entries().contains(line))
        return {true, 0, {}};
    // A file whose last line the user left without its ending gets one first, so the names
    // do not run together.
    QByteArray bytes = (line + u'\n').toUtf8();
    QFile file(m_file.path());
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        bytes.prepend('\n');
    return m_file.append(bytes);
}
