/*
 * Routes chosen messages of a window to client objects through one event filter that all windows
 * share. AttachMessage adds the client to the window's list for that message. On the window's
 * first registration it also installs the filter and a destroy hook that drops the window's
 * record. DetachMessage undoes both when the window's last registration goes. When a watched
 * message arrives, the filter calls its clients from newest to oldest, runs the window's own
 * handling where the first-registered client's MsgResponse places it, and stores the final answer
 * in the message.
 */
#include "controls/msubclass.h"

#include "controls/windowmessageevent.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace
{

// attachCount totals the registrations over all messages, and its reaching zero is what removes
// the filter and the record. destroyedConnection is kept so that the last detach can cut the
// destroy hook.
struct WindowRecord {
    int attachCount = 0;
    std::map<int, std::vector<ISubclass*>> clients; // by message, in the order of registration
    QMetaObject::Connection destroyedConnection;
};

// One table for all windows, keyed by address. A destroyed window's entry is erased from its
// destroyed signal, while the address still belongs to it.
std::unordered_map<const QObject*, WindowRecord>& records()
{
    static std::unordered_map<const QObject*, WindowRecord> table;
    return table;
}

// Set just before each client is called, so that MsgResponse can tell which message it is
// answering. It keeps the last value after dispatch.
int& currentMessage()
{
    static int message = 0;
    return message;
}

// Calls event() directly, which bypasses event filters, so the dispatcher is not entered again. A
// WindowMessageEvent gives its stored result; any other event gives 1 when handled and 0 when not.
// A vanished window gives 0.
qintptr runWindowProcedure(const QPointer<QObject>& window, QEvent* message)
{
    if (!window)
        return 0;
    const bool handled = static_cast<QObject*>(window.data())->event(message);
    if (auto* windowMessage = dynamic_cast<WindowMessageEvent*>(message))
        return windowMessage->result();
    return handled ? 1 : 0;
}

class SubclassDispatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One dispatcher serves every window. It is parented to the application object and made again if
// that object has deleted it.
SubclassDispatcher* dispatcher()
{
    static QPointer<SubclassDispatcher> instance;
    if (!instance)
        instance = new SubclassDispatcher(QCoreApplication::instance());
    return instance.data();
}

bool SubclassDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = records().find(watched);
    if (found == records().end())
        return false;
    const int messageId = static_cast<int>(event->type());
    const auto byMessage = found->second.clients.find(messageId);
    if (byMessage == found->second.clients.end() || byMessage->second.empty())
        return false; // no client: the window handles it as if nobody watched

    // Clients may detach, attach or be destroyed while they run; the list as it stood when the
    // message arrived is dispatched, skipping clients that no longer exist.
    const std::vector<ISubclass*> snapshot = byMessage->second;
    // Guarded, so that a client or window procedure destroying the window ends the loop.
    const QPointer<QObject> window(watched);
    qintptr answer = 0;
    bool windowProcedureRun = false;
    ISubclass* lastCalled = nullptr;
    // Runs from the newest client down to the first. Example: with A registered before B, B is
    // called and then A. If A answers MsgPreProcess, the window's own handling runs just before
    // A's WindowProc, and A's answer is the one kept.
    for (size_t n = snapshot.size(); n >= 1 && window; --n) {
        ISubclass* client = snapshot[n - 1];
        if (!ISubclass::exists(client))
            continue;
        currentMessage() = messageId;
        if (n == 1 && client->MsgResponse() == ISubclass::MsgPreProcess && !windowProcedureRun) {
            answer = runWindowProcedure(window, event);
            windowProcedureRun = true;
            // If the window or the client died in the window procedure, that procedure's answer
            // stands.
            if (!window || !ISubclass::exists(client))
                continue;
        }
        answer = client->WindowProc(window.data(), messageId, event);
        lastCalled = client;
    }
    // When the oldest client that was called answers MsgPostProcess, the window's handling runs
    // after every client and its answer replaces theirs. For MsgConsume it runs only if a client
    // calls CallOldWindowProc.
    if (lastCalled != nullptr && ISubclass::exists(lastCalled) &&
        lastCalled->MsgResponse() == ISubclass::MsgPostProcess && !windowProcedureRun)
        answer = runWindowProcedure(window, event);

    if (auto* windowMessage = dynamic_cast<WindowMessageEvent*>(event))
        windowMessage->setResult(answer);
    // Always swallowed, so Qt does not deliver the message to the window a second time.
    return true;
}

ControlError subclassError(int n)
{
    const char* description = "";
    switch (n) {
    case MSubclass::kErrCantSubclass:
        description = "Can't subclass window";
        break;
    case MSubclass::kErrAlreadyHandled:
        description = "Message already handled by another class";
        break;
    case MSubclass::kErrInvalidWindow:
        description = "Invalid window";
        break;
    case MSubclass::kErrExternalWindow:
        description = "Can't modify external window";
        break;
    default:
        break;
    }
    return ControlError::component(n, QString::fromLatin1(description), QStringLiteral(".WindowProc"));
}

} // namespace

namespace MSubclass
{

bool IsWindowLocal(const QObject* window)
{
    return window != nullptr && window->thread() == QThread::currentThread();
}

std::optional<ControlError> AttachMessage(ISubclass* client, QObject* window, int messageId)
{
    // Every check comes before the dispatcher is made or the tables are touched, so an error
    // leaves everything as it was.
    if (window == nullptr)
        return subclassError(kErrInvalidWindow);
    if (!IsWindowLocal(window))
        return subclassError(kErrExternalWindow);
    if (client == nullptr)
        return ControlError::runtime(91);

    auto& table = records();
    const auto existing = table.find(window);
    if (existing != table.end()) {
        const auto byMessage = existing->second.clients.find(messageId);
        if (byMessage != existing->second.clients.end() &&
            std::find(byMessage->second.begin(), byMessage->second.end(), client) != byMessage->second.end())
            return subclassError(kErrAlreadyHandled);
    }

    SubclassDispatcher* watcher = dispatcher();
    if (watcher == nullptr)
        return subclassError(kErrCantSubclass);

    WindowRecord& record = table[window];
    // Only the first registration on a window installs the filter and the destroy hook; later
    // registrations only extend the lists.
    if (record.attachCount == 0) {
        window->installEventFilter(watcher);
        // The bookkeeping dies with the window; clients are not told.
        record.destroyedConnection =
            QObject::connect(window, &QObject::destroyed, watcher, [window] { records().erase(window); });
    }
    record.clients[messageId].push_back(client);
    ++record.attachCount;
    return std::nullopt;
}

void DetachMessage(ISubclass* client, QObject* window, int messageId)
{
    auto& table = records();
    const auto found = table.find(window);
    if (window == nullptr || found == table.end() || !IsWindowLocal(window))
        return;
    WindowRecord& record = found->second;
    const auto byMessage = record.clients.find(messageId);
    if (byMessage == record.clients.end())
        return;
    auto& clients = byMessage->second;
    const auto position = std::find(clients.begin(), clients.end(), client);
    if (position == clients.end())
        return;
    clients.erase(position);
    if (clients.empty())
        record.clients.erase(byMessage);

    // The filter and the hook go only with the window's last registration over all messages, and
    // so does the record.
    if (--record.attachCount <= 0) {
        if (SubclassDispatcher* watcher = dispatcher())
            window->removeEventFilter(watcher);
        QObject::disconnect(record.destroyedConnection);
        table.erase(found);
    }
}

void DetachAll(ISubclass* client)
{
    // Collected first because DetachMessage may erase a window's record, which would break a loop
    // over the table itself.
    std::vector<std::pair<QObject*, int>> registrations;
    for (const auto& [window, record] : records())
        for (const auto& [message, clients] : record.clients)
            if (std::find(clients.begin(), clients.end(), client) != clients.end())
                registrations.emplace_back(const_cast<QObject*>(window), message);
    for (const auto& [window, message] : registrations)
        DetachMessage(client, window, message);
}

qintptr CallOldWindowProc(QObject* window, int messageId, QEvent* message)
{
    if (window == nullptr || message == nullptr || records().count(window) == 0 ||
        static_cast<int>(message->type()) != messageId)
        return 0;
    return runWindowProcedure(QPointer<QObject>(window), message);
}

int CurrentMessage()
{
    return currentMessage();
}

int AttachCount(const QObject* window)
{
    const auto found = records().find(window);
    return found == records().end() ? 0 : found->second.attachCount;
}

int MsgCount(const QObject* window, int messageId)
{
    const auto found = records().find(window);
    if (found == records().end())
        return 0;
    const auto byMessage = found->second.clients.find(messageId);
    return byMessage == found->second.clients.end() ? 0 : static_cast<int>(byMessage->second.size());
}

ISubclass* MsgClient(const QObject* window, int messageId, int n)
{
    const auto found = records().find(window);
    if (found == records().end())
        return nullptr;
    const auto byMessage = found->second.clients.find(messageId);
    if (byMessage == found->second.clients.end() || n < 1 || n > static_cast<int>(byMessage->second.size()))
        return nullptr;
    return byMessage->second[static_cast<size_t>(n - 1)];
}

} // namespace MSubclass
