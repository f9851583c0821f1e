#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSocketNotifier;

// One running copy per user. The first start holds a lock on a file in the user's runtime folder
// ($XDG_RUNTIME_DIR/quorvela/, a folder only the user can open) for its whole run, and once its
// start is complete it listens on a local (Unix domain) socket beside it, readable and writable
// by its owner only, and answers only peers of the same user. Later starts speak to it with one
// of a few fixed short messages; nothing else is accepted. The socket is a plain one watched by
// the event loop: a whole network library is not worth loading at every start for one line.
//
// The lock is the system's own lock on the open file: it ends with the process that holds it,
// however that process ended, so a lock file left behind (empty, damaged, or naming a process
// long gone) never keeps a later start out.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Request { Show, Close };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder of the lock and the socket: $XDG_RUNTIME_DIR/quorvela, or without that variable
    // a folder below the user's data folder (never a shared one such as /tmp, where another
    // user could make it first). Created with mode 0700 and checked without following links: a
    // folder that is a link, belongs to someone else or cannot be made gives the empty text and
    // the reason in error.
    static QString runtimeFolder(QString* error = nullptr);

    // The local socket's path; empty when the runtime folder is not safe.
    static QString socketPath();
    // Why a copy cannot be reached through the socket (its path is longer than the system
    // allows for a socket); empty when it can.
    static QString socketProblem();

    // Takes the lock without waiting. True: this process is the first copy (keep this object
    // alive for the whole run). False: another copy runs or is starting, or the runtime folder
    // cannot be used; then error() says why.
    bool tryBecomeFirst();
    // Why the last tryBecomeFirst could not even try; empty when another copy holds the lock.
    QString error() const { return m_error; }

    // Waits up to timeoutMs for the running copy to end and then takes the lock.
    bool waitToBecomeFirst(int timeoutMs);

    // Starts answering later starts. Called last in a complete start, so a copy counts as
    // running only from then on. False (with the reason) when the socket could not be opened.
    bool listen(QString* error = nullptr);

    // A later start's side: delivers one request to the running copy. Waits up to timeoutMs for
    // the copy to listen (it may still be starting). False when no copy answered.
    static bool send(Request request, int timeoutMs);

    // The fixed wire form of each request, and its reading; a message that is not exactly one
    // of them (or is too long) reads as nothing.
    static QByteArray encode(Request request, const QString& timeText = {});
    static std::optional<Request> decode(const QByteArray& message);

    static constexpr int kMaxMessage = 64;

Q_SIGNALS:
    void requested(SingleInstance::Request request);

private:
    void acceptPending();

    int m_lockFd = -1;
    QString m_error;
    int m_serverFd = -1;
    QByteArray m_serverPath; // the socket this copy made, removed again when it ends
    QSocketNotifier* m_serverNotifier = nullptr;
};
