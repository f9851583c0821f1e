/*
 * Answers whether a system tray exists by asking Qt at each call.
 */
#include "adapters/qtnotificationarea.h"

#include <QSystemTrayIcon>

bool QtNotificationArea::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
