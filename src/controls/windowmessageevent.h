#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

// A window message that Qt has no event for, with its two arguments and the window's answer.
// Message numbers come from registerMessage(); send() delivers one synchronously, through the
// window's subclassing clients, and returns the answer.
class WindowMessageEvent : public QEvent
{
public:
    WindowMessageEvent(int messageId, qintptr first = 0, qintptr second = 0);

    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    qintptr result() const { return m_result; }
    void setResult(qintptr result) { m_result = result; }

    // A new message number, distinct from every Qt event type.
    static int registerMessage();
    // Delivers the message to window at once and returns the window's answer (0 for no window).
    static qintptr send(QObject* window, int messageId, qintptr first = 0, qintptr second = 0);

private:
    qintptr m_wParam;
    qintptr m_lParam;
    qintptr m_result = 0;
};
