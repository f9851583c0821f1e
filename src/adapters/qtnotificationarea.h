#pragma once

#include "platform/notificationarea.h"

// Whether the desktop offers a system tray, as Qt finds it.
class QtNotificationArea : public NotificationArea
{
public:
    bool available() const override;
};
