/*
 * Watches the whole application for palette, font and theme changes and, through a zero-interval
 * single-shot timer, sends the window one WM_WININICHANGE message after a burst of them.
 */
#include "controls/desktopsettingswatch.h"

#include "controls/menumessages.h"
#include "controls/windowmessageevent.h"

#include <QCoreApplication>
#include <QEvent>

DesktopSettingsWatch::DesktopSettingsWatch(QObject* window) : m_window(window)
{
    m_burst.setSingleShot(true);
    m_burst.setInterval(0);
    // Each start restarts the timer, so however many events arrive in one pass of the event loop,
    // the timeout fires once; QPointer drops the send when the window is gone.
    connect(&m_burst, &QTimer::timeout, this, [this] {
        if (m_window)
            WindowMessageEvent::send(m_window.data(), MenuMessages::WM_WININICHANGE());
    });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

DesktopSettingsWatch::~DesktopSettingsWatch()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool DesktopSettingsWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
        // Sent to the application once and to every widget after it.
        if (watched == QCoreApplication::instance())
            m_burst.start();
        break;
    case QEvent::ThemeChange:
        // Sent to each window.
        m_burst.start();
        break;
    default:
        break;
    }
    return false;
}
