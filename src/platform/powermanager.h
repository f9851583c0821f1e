#pragma once

#include <QString>

// Turns the computer off. The real one asks systemd-logind over the system bus; tests never
// reach it (they run as root, and it would obey) and use a fake or a private bus instead.
class PowerManager
{
public:
    // What became of the request, as far as the user is told.
    enum class Outcome {
        Accepted,   // the system has taken it
        NotReached, // no power manager answered: no bus, none on it, no reply in time
        NotAllowed, // this user may not turn the computer off, at least not without a password
        Refused,    // the power manager answered no for another reason
    };

    struct Result {
        Outcome outcome = Outcome::Accepted;
        // The system's own words for a failure, in its language, not the user's: for the log.
        QString systemText;

        bool accepted() const { return outcome == Outcome::Accepted; }
    };

    virtual ~PowerManager() = default;

    // Asks for the power-off at once, without asking open programs first. Accepted means the
    // system has taken the request; the session will end shortly after.
    virtual Result powerOff() = 0;
};
