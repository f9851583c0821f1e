#include "platform/localappendfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LocalAppendFile::LocalAppendFile(const QString& path, FileSystem& files) : m_path(path), m_files(files)
{
}

LocalAppendFile::LocalAppendFile(std::function<QString()> pathOf, FileSystem& files)
    : m_pathOf(std::move(pathOf)), m_files(files)
{
}

AppendFile::Result LocalAppendFile::append(const QByteArray& bytes)
{
    const QString filePath = path();
    Result result;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (const int problem = FileSystem::makeFolder(folder)) {
        result.error = FileSystem::errorText(problem);
        return result;
    }

    // Looked at before it is opened, as every reader of the user's files does: opening a device
    // already does something (a tape drive rewinds, a terminal becomes the controlling one).
    struct stat standing {
    };
    if (::stat(QFile::encodeName(filePath).constData(), &standing) == 0 && !S_ISREG(standing.st_mode)) {
        result.error = FileSystem::errorText(S_ISDIR(standing.st_mode) ? EISDIR : ENODEV);
        return result;
    }

    // Unbuffered: every byte is written by the call that is checked here, so nothing is left in
    // a buffer to reach the file after a failure has been reported.
    // Never waited for: a FIFO put under the name since the look fails to open (or is refused
    // below) instead of holding the program until something reads it. Only the user reads what the
    // program keeps for them.
    const int fd = m_files.open(QFile::encodeName(filePath),
                                O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        result.error = FileSystem::errorText(errno);
        return result;
    }
    struct stat st {
    };
    const int statProblem = ::fstat(fd, &st) != 0 ? errno : (S_ISREG(st.st_mode) ? 0 : ENODEV);
    if (statProblem) {
        result.error = FileSystem::errorText(statProblem);
        m_files.close(fd);
        return result;
    }
    const off_t before = st.st_size;

    // Half a record would run into the next one: on any failure the file goes back to its old
    // length.
    auto takeBack = [&](int errorNumber) {
        result.error = FileSystem::errorText(errorNumber);
        m_files.ftruncate(fd, before);
        m_files.fsync(fd);
        m_files.close(fd);
        return result;
    };

    if (const int failure = m_files.writeAll(fd, bytes.constData(), size_t(bytes.size())))
        return takeBack(failure);
    // A backup that only sits in the system's cache is lost with the power.
    if (m_files.fsync(fd) != 0)
        return takeBack(errno);
    if (m_files.close(fd) != 0) {
        result.error = FileSystem::errorText(errno);
        // The descriptor is gone; take the record back out by name.
        ::truncate(QFile::encodeName(filePath).constData(), before);
        return result;
    }
    result.written = true;
    result.size = before + bytes.size();
    return result;
}
