#pragma once

#include <QtGlobal>

class QEvent;
class QObject;

// A client of the window subclassing: an object that watches and answers chosen messages of
// a window (MSubclass::AttachMessage). A window's messages are its Qt events; the event type is
// the message number. A client still registered when it is destroyed is detached then, so a
// window never calls a client that is gone.
class ISubclass
{
public:
    // What happens to the window's own handling of a message, as the first-registered client
    // answers it.
    enum EMsgResponse : qint32 {
        MsgConsume = 0,     // not run: the message ends with the clients
        MsgPostProcess = 1, // run once after every client; its result is the window's answer
        MsgPreProcess = 2,  // run just before the first-registered client; that client answers
    };

    ISubclass();
    virtual ~ISubclass();
    ISubclass(const ISubclass&) = delete;
    ISubclass& operator=(const ISubclass&) = delete;

    // The answer for the message MSubclass::CurrentMessage() names.
    virtual EMsgResponse MsgResponse();
    // Lets the answer be set; the dispatcher never sets it.
    virtual void setMsgResponse(EMsgResponse response);
    // Handles one message of window; the result becomes the window's answer as the response says.
    virtual qintptr WindowProc(QObject* window, int messageId, QEvent* message);

    // True while client is an object that has not been destroyed.
    static bool exists(const ISubclass* client);
};
