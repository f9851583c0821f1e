#pragma once

#include "platform/appendfile.h"

#include <QString>
#include <QStringList>

// The cheque's known payees, one a line in favorecidos.txt. The program only ever adds a line;
// the user removes names by editing the file.
class PayeeList
{
public:
    explicit PayeeList(AppendFile& file) : m_file(file) {}

    QString path() const { return m_file.path(); }

    // The lines in file order; none when the file is missing.
    QStringList entries() const;

    // Adds the payee as one line unless a line already equals it. A payee with line breaks is
    // stored on one line, its breaks turned into blanks. Nothing is written for an empty payee.
    AppendFile::Result appendOnce(const QString& payee);

    // The payee as it is stored: one line.
    static QString oneLine(const QString& payee);

private:
    AppendFile& m_file;
};
