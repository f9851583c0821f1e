#pragma once

// The desktop's notification area, where the tray icon lives. The real one asks the desktop;
// tests say whether there is one.
class NotificationArea
{
public:
    virtual ~NotificationArea() = default;

    virtual bool available() const = 0;
};
