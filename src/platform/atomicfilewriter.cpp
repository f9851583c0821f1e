#include "platform/atomicfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

AtomicFileWriter::Result failed(int errorNumber)
{
    return {false, FileSystem::errorText(errorNumber)};
}

// Makes the rename itself last through a power cut; a folder that cannot be synced does not
// make the write fail, the file is in place.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file at the end of the chain of links that starts at path (path itself when it is no
// link), each link's target taken as the system takes it: a relative one from the folder the
// link stands in. 0, or ELOOP when the chain goes round or is longer than the system follows.
int endOfLinks(const QString& path, QString& end)
{
    QString current = QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + QLatin1Char('/') + path;
    // As many links as the system itself follows in one path before it gives up.
    for (int hop = 0; hop <= 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat info {
        };
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            end = current;
            return 0;
        }
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return errno;
        target.truncate(qsizetype(length));
        const QString next = QFile::decodeName(target);
        // Not cleaned: "..", after a folder that is a link itself, goes where the system goes.
        current = next.startsWith(QLatin1Char('/'))
                      ? next
                      : current.left(current.lastIndexOf(QLatin1Char('/')) + 1) + next;
    }
    return ELOOP;
}

enum class Hold { Held, NotPossible, TakenAway };

// Puts an exclusive advisory lock on the new content's file, through a descriptor of its own
// (held), so that it lasts past the writing descriptor's close until the rename is through. A
// file system without such locks still gets the write; a file that another holds, or that is no
// longer under its name when the lock is taken, was taken by a clean-up.
Hold holdWhileWriting(const QByteArray& temporary, int& held)
{
    const int fd = ::open(temporary.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Hold::TakenAway : Hold::NotPossible;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Hold::TakenAway : Hold::NotPossible;
    }
    struct stat opened {
    };
    struct stat named {
    };
    if (::fstat(fd, &opened) != 0 || ::lstat(temporary.constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        return Hold::TakenAway;
    }
    held = fd;
    return Hold::Held;
}

} // namespace

AtomicFileWriter::Result AtomicFileWriter::write(const QString& path, const QByteArray& bytes) const
{
    // A file reached through links (a dotfile manager's, a synced folder's) is replaced where
    // the last link points: every link of the chain stays as it was.
    QString target;
    if (const int problem = endOfLinks(path, target))
        return failed(problem);
    // Split as it stands, not cleaned: the target is absolute, and a ".." in it after a folder
    // that is a link goes where the system goes.
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash > 0 ? target.left(slash) : QStringLiteral("/");
    if (const int problem = FileSystem::makeFolder(folder))
        return failed(problem);

    // The new content's file lives beside the old one: a rename never crosses file systems.
    const QString name = target.mid(slash + 1);
    QByteArray temporary;
    int fd = -1;
    // Held from the file's making until it has taken the target's name: the clean-up of another
    // start (removeLeftovers) passes by a file that a running writer holds, such as a second
    // copy's save.
    int held = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate() % 0xFFFFFF, 36);
        temporary = QFile::encodeName(folder + QStringLiteral("/.") + name + QLatin1Char('.') + suffix +
                                      kTemporaryEnd);
        // For the user alone unless the file replaced let others read it (below).
        fd = m_files.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
        if (fd < 0)
            continue;
        switch (holdWhileWriting(temporary, held)) {
        case Hold::Held:
        case Hold::NotPossible:
            break;
        case Hold::TakenAway:
            // A clean-up took the file between its making and the hold: it is gone, or about to
            // be, so the write goes on under a new name.
            m_files.close(fd);
            fd = -1;
            break;
        }
    }
    if (fd < 0)
        return failed(EEXIST);

    auto release = [&held]() {
        if (held >= 0)
            ::close(held);
        held = -1;
    };
    auto giveUp = [&](int errorNumber) {
        if (fd >= 0)
            m_files.close(fd);
        ::unlink(temporary.constData());
        release();
        return failed(errorNumber);
    };

    struct stat old {
    };
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    if (const int failure = m_files.writeAll(fd, bytes.constData(), size_t(bytes.size())))
        return giveUp(failure);
    // Much of a full disk shows only here, when the system's cache must go to the disk.
    if (m_files.fsync(fd) != 0)
        return giveUp(errno);
    const int closing = m_files.close(fd);
    fd = -1;
    if (closing != 0)
        return giveUp(errno);
    if (m_files.rename(temporary, QFile::encodeName(target)) != 0)
        return giveUp(errno);
    release();
    syncFolder(folder);
    return {true, {}};
}

int AtomicFileWriter::removeLeftovers(const QString& folder)
{
    // The folders hold the user's own files too, hidden ones among them (an editor's swap file,
    // a backup copy kept by hand): only the names this writer makes are taken, ".<name>.<random>"
    // and its own end, to the name's very end (a line break after it makes another name).
    static const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QStringLiteral("\\..+\\.[0-9a-z]{1,5}%1").arg(QRegularExpression::escape(kTemporaryEnd))));
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Nothing but the user's own plain files is even opened (a device's open may do things).
        struct stat named {
        };
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::getuid())
            continue;
        // A copy of the program that runs beside this one without the lock (another tape's) may
        // be writing it right now: its writer holds the file, and a held file is passed by. One
        // made write-only by the file it replaced is opened for writing, never truncated.
        int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        };
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::getuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}
