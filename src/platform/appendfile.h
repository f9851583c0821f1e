#pragma once

#include <QByteArray>
#include <QString>

// A file that is only ever added to, such as the tape's backup: every write goes at its end and
// nothing already in it is touched. The real one is LocalAppendFile; tests use a fake.
class AppendFile
{
public:
    struct Result {
        bool written = false;
        qint64 size = 0; // the file's size after the write
        QString error;   // why the write failed, in the system's words; empty when written
    };

    virtual ~AppendFile() = default;

    // Where the file lives, for messages and for opening it in a viewer.
    virtual QString path() const = 0;

    // Adds bytes at the end of the file, creating it (and its folder) when missing. Answers only
    // once the bytes have reached the disk; a write that fails leaves the file as it was before.
    virtual Result append(const QByteArray& bytes) = 0;
};
