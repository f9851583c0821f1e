#include "documents/payeelist.h"

#include "platform/windows1252.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace
{

// The file's last byte; none for an empty, missing or unreadable file, or one that is no plain
// file (never waited for).
std::optional<char> lastByte(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<char> last;
    struct stat info {
    };
    char byte = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        ::pread(fd, &byte, 1, info.st_size - 1) == 1)
        last = byte;
    ::close(fd);
    return last;
}

} // namespace

QStringList PayeeList::entries(UserFile::Contents* read) const
{
    UserFile::Contents contents = UserFile::read(m_file.path(), kMaxBytes, UserFile::Excess::Cut);
    QByteArray bytes = std::move(contents.bytes);
    if (contents.cut) {
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
        // A cut inside the first line leaves no name at all: "only the first part was read"
        // would promise names that are not there.
        if (bytes.isEmpty()) {
            contents.cut = false;
            contents.problem = UserFile::Problem::LineTooLong;
            contents.errorNumber = EFBIG;
        }
    }
    if (read)
        *read = std::move(contents);
    return lines(bytes);
}

QStringList PayeeList::lines(const QByteArray& bytes)
{
    QStringList lines;
    // A list kept on the other system, or added to there, holds that system's code page.
    const QString text = Windows1252::decodeUtf8OrCodePage(bytes);
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    // The last line's ending leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString PayeeList::oneLine(const QString& payee)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString line = payee;
    line.replace(breaks, QStringLiteral(" "));
    return line;
}

AppendFile::Result PayeeList::appendOnce(const QString& payee)
{
    const QString line = oneLine(payee);
    if (line.isEmpty())
        return {true, 0, {}};
    UserFile::Contents read;
    if (entries(&read).contains(line))
        return {true, 0, {}};
    // Nothing is added to what is no plain file (a FIFO would hold the program up for ever).
    if (read.problem == UserFile::Problem::NotAFile)
        return {false, 0, UserFile::systemReason(read)};
    // A file whose last line the user left without its ending gets one first, so the names
    // do not run together.
    QByteArray bytes = (line + u'\n').toUtf8();
    if (lastByte(m_file.path()).value_or('\n') != '\n')
        bytes.prepend('\n');
    return m_file.append(bytes);
}
