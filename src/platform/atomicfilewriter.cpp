#include "platform/atomicfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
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
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate() % 0xFFFFFF, 36);
        temporary = QFile::encodeName(folder + QStringLiteral("/.") + name + QLatin1Char('.') + suffix +
                                      kTemporaryEnd);
        // For the user alone unless the file replaced let others read it (below).
        fd = m_files.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);

    auto giveUp = [&](int errorNumber) {
        if (fd >= 0)
            m_files.close(fd);
        ::unlink(temporary.constData());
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
    syncFolder(folder);
    return {true, {}};
}

int AtomicFileWriter::removeLeftovers(const QString& folder)
{
    // The folders hold the user's own files too, hidden ones among them (an editor's swap file,
    // a backup copy kept by hand): only the names this writer makes are taken, ".<name>.<random>"
    // and its own end.
    static const QRegularExpression ours(
        QStringLiteral("^\\..+\\.[0-9a-z]{1,5}%1$").arg(QRegularExpression::escape(kTemporaryEnd)));
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!ours.match(name).hasMatch())
            continue;
        struct stat info {
        };
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}
