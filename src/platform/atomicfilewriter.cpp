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

} // namespace

AtomicFileWriter::Result AtomicFileWriter::write(const QString& path, const QByteArray& bytes) const
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.symLinkTarget();
    const QString folder = QFileInfo(target).absolutePath();
    if (const int problem = FileSystem::makeFolder(folder))
        return failed(problem);

    // The new content's file lives beside the old one: a rename never crosses file systems.
    const QString name = QFileInfo(target).fileName();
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
    // Only names this writer makes: ".<name>.<random>.part", and those it made before they got
    // that end for the files the program keeps there, a plain file of this user's.
    static const QRegularExpression ours(QStringLiteral(
        "^\\.(.+\\.[0-9a-z]{1,5}\\.part|QVL\\.ini\\.[0-9a-z]{1,5}|calc[0-9]*\\.fita\\.[0-9a-z]{1,5})$"));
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
