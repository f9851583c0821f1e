#include "platform/userfile.h"

#include "platform/failurereasons.h"
#include "platform/filesystem.h"
#include "platform/messagetable.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UserFile::Contents UserFile::read(const QString& path, qint64 limit, Excess excess, struct stat* status)
{
    Contents result;
    result.limit = limit;
    // The program's own resources (":/..."), built into it, are read as they are.
    if (path.startsWith(u':')) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            result.problem = Problem::Missing;
            result.errorNumber = ENOENT;
            return result;
        }
        result.bytes = resource.readAll();
        return result;
    }
    // Looked at before it is opened too: opening some devices already does something.
    struct stat before {
    };
    if (::stat(QFile::encodeName(path).constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
        result.errorNumber = S_ISDIR(before.st_mode) ? EISDIR : ENODEV;
        result.problem = Problem::NotAFile;
        return result;
    }
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; fstat then refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.errorNumber = errno;
        result.problem = errno == ENOENT ? Problem::Missing : Problem::Unreadable;
        if (errno == ENXIO) // a socket, or a FIFO without a reader: not a file either way
            result.problem = Problem::NotAFile;
        return result;
    }
    struct stat info {
    };
    const bool stated = ::fstat(fd, &info) == 0;
    if (stated && status)
        *status = info;
    if (!stated) {
        result.errorNumber = errno;
        result.problem = Problem::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.errorNumber = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        result.problem = Problem::NotAFile;
    } else if (info.st_size > limit && excess == Excess::Refuse) {
        result.errorNumber = EFBIG;
        result.problem = Problem::TooLarge;
    } else {
        // The size told is no promise (the file may grow while it is read): the bound holds
        // for what is read, whatever the size said.
        result.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, limit)));
        char buffer[65536];
        for (;;) {
            const qint64 room = limit + 1 - result.bytes.size();
            const ssize_t n = ::read(fd, buffer, size_t(std::min<qint64>(room, qint64(sizeof buffer))));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.errorNumber = errno;
                result.problem = Problem::Unreadable;
                result.bytes.clear();
                break;
            }
            if (n == 0)
                break;
            result.bytes.append(buffer, n);
            if (result.bytes.size() > limit) {
                result.bytes.truncate(qsizetype(limit));
                if (excess == Excess::Refuse) {
                    result.bytes.clear();
                    result.errorNumber = EFBIG;
                    result.problem = Problem::TooLarge;
                } else {
                    result.cut = true;
                }
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

QString UserFile::reason(const Contents& contents, const MessageTable& messages)
{
    const QString bound = QLocale().formattedDataSize(contents.limit, 0);
    if (contents.problem == Problem::NotAFile)
        return messages.TextoRecurso(kNotAFileGroup);
    if (contents.problem == Problem::TooLarge)
        return messages.TextoRecurso(kTooLargeGroup, bound);
    if (contents.problem == Problem::LineTooLong)
        return messages.TextoRecurso(kLineTooLongGroup, bound);
    if (contents.problem == Problem::None && contents.cut)
        return messages.TextoRecurso(kCutGroup, bound);
    return FailureReasons::inLanguage(messages, FileSystem::errorText(contents.errorNumber));
}

QString UserFile::systemReason(const Contents& contents)
{
    return FileSystem::errorText(contents.errorNumber);
}
