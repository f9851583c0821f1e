#include "adapters/deviceportwriter.h"

#include "platform/failurereasons.h"

#include <QDeadlineTimer>
#include <QFile>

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

} // namespace

QHash<QString, QString> DevicePortWriter::standardDevices()
{
    return {
        {QStringLiteral("LPT1"), QStringLiteral("/dev/lp0")},
        {QStringLiteral("LPT2"), QStringLiteral("/dev/lp1")},
        {QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("COM2"), QStringLiteral("/dev/ttyS1")},
        {QStringLiteral("COM3"), QStringLiteral("/dev/ttyS2")},
        {QStringLiteral("COM4"), QStringLiteral("/dev/ttyS3")},
    };
}

DevicePortWriter::DevicePortWriter(QHash<QString, QString> devices, int timeLimitMs)
    : m_devices(std::move(devices)), m_timeLimitMs(timeLimitMs)
{
}

DevicePortWriter::~DevicePortWriter()
{
    close();
}

std::optional<QString> DevicePortWriter::open(const QString& port)
{
    close();
    const QString path = m_devices.value(port);
    if (path.isEmpty())
        return FailureReasons::kNoPortDevice.arg(port);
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

std::optional<QString> DevicePortWriter::write(const QByteArray& bytes)
{
    if (m_fd < 0)
        return FailureReasons::kPortNotOpen;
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
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return systemError(errno);
        // The printer's buffer is full: wait for room, but not for ever.
        pollfd ready{m_fd, POLLOUT, 0};
        const int left = int(deadline.remainingTime());
        const int polled = left > 0 ? ::poll(&ready, 1, left) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return systemError(errno);
        if (polled == 0)
            return FailureReasons::kPortSilent.arg(m_timeLimitMs / 1000.0);
        if (ready.revents & (POLLERR | POLLHUP | POLLNVAL))
            return FailureReasons::kPortGone;
    }
    return std::nullopt;
}

void DevicePortWriter::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
