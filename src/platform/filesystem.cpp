/*
 * Backs the FileSystem interface with the real system calls: LocalFileSystem forwards each virtual
 * straight to its POSIX call, so callers see -1 and errno exactly as the system sets them. The
 * non-virtual helpers sit on top of that: makeFolder builds missing folders from the top down,
 * writeAll loops the virtual write until every byte is out, and errorText turns an error number
 * into text.
 */
#include "platform/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class LocalFileSystem : public FileSystem
{
public:
    int open(const QByteArray& path, int flags, mode_t mode) override
    {
        return ::open(path.constData(), flags, mode);
    }
    ssize_t write(int fd, const char* data, size_t size) override { return ::write(fd, data, size); }
    int fsync(int fd) override { return ::fsync(fd); }
    int ftruncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
    int close(int fd) override { return ::close(fd); }
    int rename(const QByteArray& from, const QByteArray& to) override
    {
        return ::rename(from.constData(), to.constData());
    }
};

} // namespace

FileSystem& FileSystem::local()
{
    // Never destroyed: the last save of a run that ends inside exit() still writes through it.
    static LocalFileSystem* const files = new LocalFileSystem;
    return *files;
}

int FileSystem::makeFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat st {
    };
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // The parent is made first, by recursion; the root's path is its own parent, which ends the
    // recursion there.
    const QString parent = QFileInfo(clean).path();
    if (parent != clean)
        if (const int problem = makeFolder(parent))
            return problem;
    // EEXIST counts as success, since another process may make the folder between the stat above
    // and this mkdir.
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

int FileSystem::writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing would otherwise loop forever, so it is reported as a full
        // disk.
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

QString FileSystem::errorText(int errorNumber)
{
    char buffer[256] = {};
    // The GNU strerror_r answers a pointer that may or may not be the buffer.
    return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
}
