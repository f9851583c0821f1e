/*
 * Carries a registered window message as a custom QEvent type and hands back the answer the
 * receiving handler stores with setResult.
 */
#include "controls/windowmessageevent.h"

#include <QCoreApplication>

WindowMessageEvent::WindowMessageEvent(int messageId, qintptr first, qintptr second)
    : QEvent(static_cast<QEvent::Type>(messageId)), m_wParam(first), m_lParam(second)
{
}

int WindowMessageEvent::registerMessage()
{
    return QEvent::registerEventType();
}

qintptr WindowMessageEvent::send(QObject* window, int messageId, qintptr first, qintptr second)
{
    if (window == nullptr)
        return 0;
    // sendEvent returns only after every handler has run, so result() read from this stack object
    // already holds the answer.
    WindowMessageEvent message(messageId, first, second);
    QCoreApplication::sendEvent(window, &message);
    return message.result();
}
