#include "adapters/singleinstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "platform/filesystem.h"
#include "platform/xdgfolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char kShow[] = "max";
const char kClose[] = "close";


// Only the user who started this copy may speak to it; the folder already keeps others out,
// this is the second lock on the same door.
bool peerIsSameUser(QLocalSocket* socket)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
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
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return refuse(QStringLiteral("%1 is a symbolic link").arg(folder));
        return refuse(QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(why)));
    }
    struct stat st {};
    QString problem;
    if (::fstat(fd, &st) != 0)
        problem = QStringLiteral("%1: %2").arg(folder, FileSystem::errorText(errno));
    else if (!S_ISDIR(st.st_mode))
        problem = QStringLiteral("%1 is not a folder").arg(folder);
    else if (st.st_uid != ::getuid())
        problem = QStringLiteral("%1 belongs to another user").arg(folder);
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
        return QStringLiteral("%1 is longer than the %2 characters a local socket's path may have")
            .arg(path)
            .arg(longest);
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
    while (!tryBecomeFirst()) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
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
    const QString path = socketPath();
    QLocalServer::removeServer(path); // left over by a copy that crashed; we hold the lock
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        if (error)
            *error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptPending);
    return true;
}

void SingleInstance::acceptPending()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> guard(socket);
        // A silent peer must not hold a connection open for ever.
        QTimer::singleShot(2000, socket, [guard] {
            if (guard)
                guard->abort();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0 && buffer->size() <= kMaxMessage)
                return;
            const QByteArray line = end < 0 ? QByteArray() : buffer->left(end);
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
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
    const QByteArray message =
        encode(request, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))) + '\n';
    QElapsedTimer clock;
    clock.start();
    do {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(200)) {
            socket.write(message);
            socket.flush();
            const int left = std::max(100, timeoutMs - static_cast<int>(clock.elapsed()));
            if (socket.waitForReadyRead(left) && socket.readAll().startsWith("ok"))
                return true;
            return false;
        }
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}
