#pragma once

#include <QString>

// Turns the computer off. The real one asks systemd-logind over the system bus; tests never
// reach it (they run as root, and it would obey) and use a fake or a private bus instead.
class PowerManager
{
public:
    struct Result {
        bool accepted = false;
        // Why the power-off was refused, as the system said it; empty when accepted.
        QString reason;
    };

    virtual ~PowerManager() = default;

    // Asks for the power-off at once, without asking open programs first. Accepted means the
    // system has taken the request; the session will end shortly after.
    virtual Result powerOff() = 0;
};
