#include "adapters/deviceportwriter.h"

#include "platform/failurereasons.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

PortWriter::Result failed(const QString& why)
{
    return {PortWriter::Outcome::Failed, why};
}

} // namespace

// The USB devices come first: the kernel makes /dev/ttyS0 to /dev/ttyS3 on most computers
// whether or not a serial port is there, so a classic device listed first would always win.
QHash<QString, QStringList> DevicePortWriter::standardDevices()
{
    QHash<QString, QStringList> devices;
    for (int n = 0; n < 2; ++n)
        devices.insert(QStringLiteral("LPT%1").arg(n + 1),
                       {QStringLiteral("/dev/usb/lp%1").arg(n), QStringLiteral("/dev/lp%1").arg(n)});
    for (int n = 0; n < 4; ++n)
        devices.insert(QStringLiteral("COM%1").arg(n + 1),
                       {QStringLiteral("/dev/ttyUSB%1").arg(n), QStringLiteral("/dev/ttyACM%1").arg(n),
                        QStringLiteral("/dev/ttyS%1").arg(n)});
    return devices;
}

DevicePortWriter::LineEnd DevicePortWriter::systemLineEnd()
{
    return {[](int fd, int queue) { return ::tcflush(fd, queue); }, [](int fd) { return ::close(fd); }};
}

DevicePortWriter::DevicePortWriter(QHash<QString, QStringList> devices, int timeLimitMs, LineEnd lineEnd)
    : m_devices(std::move(devices)), m_timeLimitMs(timeLimitMs), m_lineEnd(std::move(lineEnd))
{
}

QString DevicePortWriter::devicePath(const QString& port) const
{
    const QStringList candidates = m_devices.value(port);
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path))
            return path;
    }
    return candidates.join(QStringLiteral(", "));
}

DevicePortWriter::~DevicePortWriter()
{
    close();
}

std::optional<QString> DevicePortWriter::open(const QString& port)
{
    close();
    if (m_devices.value(port).isEmpty())
        return FailureReasons::kNoPortDevice.arg(port);
    // None present: the open below fails on the last of them, the classic port.
    QString path;
    for (const QString& candidate : m_devices.value(port)) {
        path = candidate;
        if (QFileInfo::exists(candidate))
            break;
    }
    // Non-blocking: a printer that is off or has no paper must not freeze the calculator.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    if (::isatty(fd)) {
        // A serial line passes the bytes as they are: CR LF must not become CR CR LF.
        termios line{};
        if (::tcgetattr(fd, &line) == 0) {
            line.c_oflag &= ~OPOST;
            line.c_cflag |= CLOCAL;
            if (::tcsetattr(fd, TCSANOW, &line) != 0) {
                const int error = errno;
                ::close(fd);
                return systemError(error);
            }
        }
    }
    m_fd = fd;
    return std::nullopt;
}

PortWriter::Result DevicePortWriter::write(const QByteArray& bytes, const std::function<bool()>& whileWaiting)
{
    if (m_fd < 0)
        return failed(FailureReasons::kPortNotOpen);
    const QDeadlineTimer deadline(m_timeLimitMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // A printer port says "no space left" when the paper has run out, which the system's
        // words would tell the user as a full disk.
        if (written < 0 && errno == ENOSPC)
            return failed(FailureReasons::kPortNoPaper);
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return failed(systemError(errno));
        // The printer's buffer is full: wait for room, but not for ever, and in short slices, so
        // the window is not frozen for the whole time limit.
        pollfd ready{m_fd, POLLOUT, 0};
        const int left = int(deadline.remainingTime());
        const int slice = whileWaiting ? std::min(left, kWaitSliceMs) : left;
        const int polled = left > 0 ? ::poll(&ready, 1, slice) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return failed(systemError(errno));
        if (polled == 0 && left <= slice)
            return failed(FailureReasons::kPortSilent.arg(m_timeLimitMs / 1000.0));
        if (polled == 0) {
            if (!whileWaiting()) {
                // What the line still holds would go out before the close could end.
                if (::isatty(m_fd))
                    m_lineEnd.discard(m_fd, TCOFLUSH);
                return {Outcome::Cancelled, {}};
            }
            continue;
        }
        if (ready.revents & (POLLERR | POLLHUP | POLLNVAL))
            return failed(FailureReasons::kPortGone);
    }
    return {};
}

void DevicePortWriter::close()
{
    if (m_fd >= 0) {
        m_lineEnd.close(m_fd);
        m_fd = -1;
    }
}
