#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;

// One running copy per user. The first start holds a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR/quorvela/, a folder only the user can open) for its whole run, and once its
// start is complete it listens on a local socket beside it. Later starts speak to it with one
// of a few fixed short messages; nothing else is accepted.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Request { Show, Close };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder of the lock and the socket; created owner-only. Empty when it cannot be made safe.
    static QString runtimeFolder();

    // Takes the lock without waiting. True: this process is the first copy (keep this object
    // alive for the whole run). False: another copy runs or is starting.
    bool tryBecomeFirst();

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

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
