#pragma once

#include "platform/powermanager.h"

#include <QString>

// Turns the computer off through systemd-logind: the Manager's PowerOff on the system bus,
// not interactive (at a scheduled time nobody may be there to answer a password prompt; a
// power-off that needs one is refused, and the refusal is reported).
class LogindPowerManager : public PowerManager
{
public:
    // busAddress: the bus to ask; empty, the system bus. A private bus serves the tests.
    explicit LogindPowerManager(const QString& busAddress = {});
    ~LogindPowerManager() override;

    Result powerOff() override;

    // The outcome a D-Bus error of the call stands for, by the error's name.
    static Outcome outcomeOf(const QString& errorName);

    static constexpr int kReplyTimeoutMs = 10000;

private:
    QString m_busAddress;
    QString m_connectionName;
};
