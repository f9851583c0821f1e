#include "adapters/singleinstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <QTime>
#include <QTimer>

#include "platform/failurereasons.h"
#include "platform/filesystem.h"
#include "platform/xdgfolders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

const char kShow[] = "max";
const char kClose[] = "close";
const char kAnswer[] = "ok\n";
// A silent peer must not hold a connection open for ever.
constexpr int kPeerTimeoutMs = 2000;

// Only the user who started this copy may speak to it; the folder already keeps others out,
// this is the second lock on the same door.
bool peerIsSameUser(int fd)
{
    struct ucred cred {
    };
    socklen_t len = sizeof cred;
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

bool socketAddress(const QByteArray& path, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits up to timeoutMs for the socket to be ready for `events`.
bool waitFor(int fd, short events, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd p{fd, events, 0};
        const int left = std::max(0, timeoutMs - int(clock.elapsed()));
        const int ready = ::poll(&p, 1, left);
        if (ready > 0)
            return (p.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// One later start's connection: one line is read, answered with "ok" and the connection closed;
// the line's request, if it is one, is handed on.
class Peer : public QObject
{
public:
    Peer(int fd, QObject* parent, std::function<void(const QByteArray&)> onLine)
        : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this), m_onLine(std::move(onLine))
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSome(); });
        QTimer::singleShot(kPeerTimeoutMs, this, [this] { finish(); });
    }
    ~Peer() override { ::close(m_fd); }

private:
    void readSome()
    {
        bool ended = false;
        char chunk[128];
        while (m_buffer.size() <= SingleInstance::kMaxMessage && !m_buffer.contains('\n')) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                m_buffer.append(chunk, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0 && m_buffer.size() <= SingleInstance::kMaxMessage) {
            // A peer that leaves before its line is complete gets no answer.
            if (ended)
                finish();
            return;
        }
        const QByteArray line = end < 0 ? QByteArray() : m_buffer.left(end);
        [[maybe_unused]] const auto sent =
            ::send(m_fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        finish();
        // Last: whoever is told may end this copy, and this connection with it.
        m_onLine(line);
    }

    void finish()
    {
        m_notifier.setEnabled(false);
        ::shutdown(m_fd, SHUT_RDWR);
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    std::function<void(const QByteArray&)> m_onLine;
    QByteArray m_buffer;
};

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    delete m_serverNotifier;
    if (m_serverFd >= 0) {
        ::close(m_serverFd);
        // Removed while the lock is still held: it can only be this copy's own socket.
        ::unlink(m_serverPath.constData());
    }
    // Closing the file lets go of the lock. The file stays: removing it could let two starts
    // lock two different files of the same name.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::runtimeFolder(QString* error)
{
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString parent;
    QString folder;
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
        parent = QDir::cleanPath(runtime);
        folder = parent + QStringLiteral("/quorvela");
    } else {
        // The host's name keeps copies on machines that share one home folder apart.
        parent = XdgFolders::dataHome() + QStringLiteral("/Quorvela");
        folder = parent + QStringLiteral("/run-") + QSysInfo::machineHostName();
    }
    errno = 0;
    if (!QDir().mkpath(parent))
        return refuse(QStringLiteral("%1: %2").arg(parent, FileSystem::errorText(errno ? errno : EACCES)));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(errno)));
    // Opened without following a link, then checked and fixed through that same handle: a link
    // or a folder swapped in meanwhile is never the one changed.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        struct stat st {
        };
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return refuse(FailureReasons::kSymbolicLink.arg(folder));
        return refuse(QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(why)));
    }
    struct stat st {
    };
    QString problem;
    if (::fstat(fd, &st) != 0)
        problem = QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(errno));
    else if (!S_ISDIR(st.st_mode))
        problem = FailureReasons::kNotAFolder.arg(folder);
    else if (st.st_uid != ::getuid())
        problem = FailureReasons::kOtherUsersFolder.arg(folder);
    else if ((st.st_mode & 07777) != S_IRWXU && ::fchmod(fd, S_IRWXU) != 0)
        problem = QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(errno));
    ::close(fd);
    if (!problem.isEmpty())
        return refuse(problem);
    if (error)
        error->clear();
    return folder;
}

QString SingleInstance::socketPath()
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quorvela.sock");
}

QString SingleInstance::socketProblem()
{
    const QString path = socketPath();
    const qsizetype longest = qsizetype(sizeof(sockaddr_un::sun_path)) - 1;
    if (QFile::encodeName(path).size() > longest)
        return FailureReasons::kSocketPathTooLong.arg(path);
    return {};
}

bool SingleInstance::tryBecomeFirst()
{
    if (m_lockFd >= 0)
        return true;
    const QString folder = runtimeFolder(&m_error);
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/quorvela.lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        m_error = QStringLiteral("%1: %2").arg(QFile::decodeName(path), FileSystem::errorText(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        m_error.clear();
        return false;
    }
    // The content is only for a person looking: which process holds the lock.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto n = ::write(fd, pid.constData(), size_t(pid.size()));
    }
    m_lockFd = fd;
    m_error.clear();
    return true;
}

bool SingleInstance::waitToBecomeFirst(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // A try is one system call: looking often lets "fechar" end as soon as the copy has.
    while (!tryBecomeFirst()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool SingleInstance::listen(QString* error)
{
    if (m_lockFd < 0) {
        if (error)
            *error = QStringLiteral("not the first copy");
        return false;
    }
    const QString problem = socketProblem();
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address{};
    socketAddress(path, &address);
    auto fail = [&](int why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFile::decodeName(path), FileSystem::errorText(why));
        if (m_serverFd >= 0)
            ::close(m_serverFd);
        m_serverFd = -1;
        return false;
    };
    ::unlink(path.constData()); // left over by a copy that crashed; we hold the lock
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0)
        return fail(errno);
    if (::bind(m_serverFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail(errno);
    // Owner only, like the folder it is in; nobody can connect before listen below.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(m_serverFd, 16) != 0) {
        const int why = errno;
        ::unlink(path.constData());
        return fail(why);
    }
    m_serverPath = path;
    m_serverNotifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
    return true;
}

void SingleInstance::acceptPending()
{
    for (;;) {
        const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none left
        }
        if (!peerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        new Peer(fd, this, [this](const QByteArray& line) {
            if (const auto request = decode(line))
                Q_EMIT requested(*request);
        });
    }
}

QByteArray SingleInstance::encode(Request request, const QString& timeText)
{
    if (request == Request::Close)
        return QByteArray(kClose);
    QByteArray text = QByteArray(kShow) + timeText.left(16).toLatin1();
    return text.left(kMaxMessage);
}

std::optional<SingleInstance::Request> SingleInstance::decode(const QByteArray& message)
{
    if (message.size() > kMaxMessage)
        return std::nullopt;
    if (message == kClose)
        return Request::Close;
    // The running copy ignores what follows "max" (the sender's time), but only printable text.
    if (message.startsWith(kShow)) {
        for (char c : message)
            if (c < 0x20 || c > 0x7e)
                return std::nullopt;
        return Request::Show;
    }
    return std::nullopt;
}

bool SingleInstance::send(Request request, int timeoutMs)
{
    const QString path = socketPath();
    if (path.isEmpty() || !socketProblem().isEmpty())
        return false;
    sockaddr_un address{};
    if (!socketAddress(QFile::encodeName(path), &address))
        return false;
    const QByteArray message =
        encode(request, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))) + '\n';
    QElapsedTimer clock;
    clock.start();
    do {
        // Never blocking: a copy that is starting, stuck or gone costs at most the time given.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const int left = std::max(100, timeoutMs - static_cast<int>(clock.elapsed()));
            QByteArray answer;
            if (waitFor(fd, POLLOUT, left) &&
                ::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL) == message.size()) {
                char chunk[16];
                while (answer.size() < 2 &&
                       waitFor(fd, POLLIN, std::max(100, timeoutMs - int(clock.elapsed())))) {
                    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
                    if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN)))
                        break;
                    if (n > 0)
                        answer.append(chunk, n);
                }
            }
            ::close(fd);
            return answer.startsWith("ok");
        }
        ::close(fd);
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}
