#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The few system calls that put user data on the disk, behind an interface so that a test can
// make them fail as a full or broken disk does. Each one answers as the system call does (-1 and
// errno set on failure), so the code above it handles the real disk and the fake alike.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    virtual int open(const QByteArray& path, int flags, mode_t mode) = 0;
    virtual ssize_t write(int fd, const char* data, size_t size) = 0;
    // Writes all of the bytes, resuming after interruptions and short writes; 0, or the errno
    // of the failure (ENOSPC when the disk takes nothing more).
    int writeAll(int fd, const char* data, size_t size);
    virtual int fsync(int fd) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const QByteArray& from, const QByteArray& to) = 0;

    // The system's own calls; it holds no state.
    static FileSystem& local();

    // Makes folder and the folders above it that are missing, each for the user alone (0700: they
    // hold the user's data); 0, or the error number of the step that failed (a file where a
    // folder should be is ENOTDIR).
    static int makeFolder(const QString& folder);

    // The system's words for an error number, e.g. "No space left on device".
    static QString errorText(int errorNumber);
};
