#include "adapters/singleinstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char kShow[] = "max";
const char kClose[] = "close";

QString socketPath()
{
    const QString folder = SingleInstance::runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/quorvela.sock");
}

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
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty()
                               ? QDir::tempPath() + QStringLiteral("/quorvela-") + QString::number(getuid())
                               : runtime + QStringLiteral("/quorvela");
    QDir().mkpath(folder);
    const QByteArray native = QFile::encodeName(folder);
    ::chmod(native.constData(), S_IRWXU);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return folder;
}

bool SingleInstance::tryBecomeFirst()
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return false;
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(folder + QStringLiteral("/quorvela.lock"));
        m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    }
    return m_lock->isLocked() || m_lock->tryLock(0);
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
    if (!m_lock || !m_lock->isLocked()) {
        if (error)
            *error = QStringLiteral("not the first copy");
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
    if (path.isEmpty())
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
