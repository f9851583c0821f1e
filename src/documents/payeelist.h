#pragma once

#include "platform/appendfile.h"
#include "platform/userfile.h"

#include <QString>
#include <QStringList>

// The cheque's known payees, one a line in favorecidos.txt. The program only ever adds a line;
// the user removes names by editing the file.
class PayeeList
{
public:
    explicit PayeeList(AppendFile& file) : m_file(file) {}

    QString path() const { return m_file.path(); }

    // More than any hand-kept list of names; a larger file is read only this far.
    static constexpr qint64 kMaxBytes = 1 << 20;

    // The lines in file order; none when the file is missing or is no plain file. read, when
    // given, tells how the file was read: a problem, or that only its first kMaxBytes were
    // taken (the line cut there is left out), or that its first line alone ran past them and
    // nothing was taken.
    QStringList entries(UserFile::Contents* read = nullptr) const;
    // The same, from the bytes of the file.
    static QStringList lines(const QByteArray& bytes);

    // Adds the payee as one line unless a line already equals it. A payee with line breaks is
    // stored on one line, its breaks turned into blanks. Nothing is written for an empty payee.
    AppendFile::Result appendOnce(const QString& payee);

    // The payee as it is stored: one line.
    static QString oneLine(const QString& payee);

private:
    AppendFile& m_file;
};
