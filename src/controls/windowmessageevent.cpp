#include "controls/windowmessageevent.h"

#include <QCoreApplication>

WindowMessageEvent::WindowMessageEvent(int iMsg, qintptr wParam, qintptr lParam)
    : QEvent(static_cast<QEvent::Type>(iMsg)), m_wParam(wParam), m_lParam(lParam)
{
}

int WindowMessageEvent::registerMessage()
{
    return QEvent::registerEventType();
}

qintptr WindowMessageEvent::send(QObject* hWnd, int iMsg, qintptr wParam, qintptr lParam)
{
    if (hWnd == nullptr)
        return 0;
    WindowMessageEvent message(iMsg, wParam, lParam);
    QCoreApplication::sendEvent(hWnd, &message);
    return message.result();
}
