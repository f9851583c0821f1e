#pragma once

#include "controlbase/controlerror.h"
#include "controls/isubclass.h"

#include <QtGlobal>

#include <optional>

class QEvent;
class QObject;

// Lets objects watch and answer chosen messages (Qt event types, or numbers made by
// WindowMessageEvent::registerMessage) of a window of this thread, without the window's own
// code knowing of it. Clients of one message are called from the most recently registered to
// the first-registered; the first-registered client's MsgResponse decides whether and when the
// window's own handling runs. Registrations die with the window or with the client, whichever
// goes first.
namespace MSubclass
{

inline constexpr int kErrCantSubclass = 13081;
inline constexpr int kErrAlreadyHandled = 13082;
inline constexpr int kErrInvalidWindow = 13083;
inline constexpr int kErrExternalWindow = 13084;

// Registers client for message messageId of window. Errors, each leaving everything as it was:
// 13083 no window, 13084 a window of another thread, 13082 the same client already registered
// for this message of this window, 13081 the window could not be watched, 91 no client.
std::optional<ControlError> AttachMessage(ISubclass* client, QObject* window, int messageId);

// Removes that registration; nothing happens when there is none. The window is left alone
// again when its last registration goes.
void DetachMessage(ISubclass* client, QObject* window, int messageId);

// Removes every registration of client, on every window.
void DetachAll(ISubclass* client);

// Runs the window's own handling of the message and returns its answer; 0, running nothing,
// when window is not subclassed or message is not the message messageId. Clients call it from
// WindowProc.
qintptr CallOldWindowProc(QObject* window, int messageId, QEvent* message);

// The message being dispatched; clients read it inside MsgResponse. 0 before the first.
int CurrentMessage();

// True when window belongs to the calling thread, the only windows that may be watched.
bool IsWindowLocal(const QObject* window);

// Bookkeeping, read only: registrations on the window over all messages and clients; clients
// of one message; the n-th of them (1-based, in the order of registration), nullptr past them.
int AttachCount(const QObject* window);
int MsgCount(const QObject* window, int messageId);
ISubclass* MsgClient(const QObject* window, int messageId, int n);

} // namespace MSubclass
