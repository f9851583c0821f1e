#include "adapters/logindpowermanager.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <atomic>

namespace
{

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

// Nobody there to ask: no bus, no logind on it (nor one to start), no answer in time, or a
// service under logind's name that has no power-off.
const QLatin1StringView kNotReached[] = {
    QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown"),
    QLatin1StringView("org.freedesktop.DBus.Error.NameHasNoOwner"),
    QLatin1StringView("org.freedesktop.DBus.Error.NoReply"),
    QLatin1StringView("org.freedesktop.DBus.Error.Timeout"),
    QLatin1StringView("org.freedesktop.DBus.Error.TimedOut"),
    QLatin1StringView("org.freedesktop.DBus.Error.Disconnected"),
    QLatin1StringView("org.freedesktop.DBus.Error.NoServer"),
    QLatin1StringView("org.freedesktop.DBus.Error.NoNetwork"),
    QLatin1StringView("org.freedesktop.DBus.Error.FileNotFound"),
    QLatin1StringView("org.freedesktop.DBus.Error.BadAddress"),
    QLatin1StringView("org.freedesktop.DBus.Error.UnknownObject"),
    QLatin1StringView("org.freedesktop.DBus.Error.UnknownInterface"),
    QLatin1StringView("org.freedesktop.DBus.Error.UnknownMethod"),
};
// The bus failed to start the service (org.freedesktop.DBus.Error.Spawn.ChildExited, ...).
const QLatin1StringView kNotStarted("org.freedesktop.DBus.Error.Spawn.");

// The bus or polkit said no to this user: logind asks polkit, which wants a password where
// other users are logged in or a policy says so, and a scheduled power-off asks for none.
const QLatin1StringView kNotAllowed[] = {
    QLatin1StringView("org.freedesktop.DBus.Error.AccessDenied"),
    QLatin1StringView("org.freedesktop.DBus.Error.AuthFailed"),
    QLatin1StringView("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
    QLatin1StringView("org.freedesktop.PolicyKit1.Error.NotAuthorized"),
};

QString systemText(const QString& name, const QString& message)
{
    if (message.isEmpty())
        return name;
    return QStringLiteral("%1: %2").arg(name, message);
}

} // namespace

LogindPowerManager::LogindPowerManager(const QString& busAddress) : m_busAddress(busAddress)
{
    static std::atomic<int> serial{0};
    if (!m_busAddress.isEmpty())
        m_connectionName = QStringLiteral("qvl-power-%1").arg(++serial);
}

LogindPowerManager::~LogindPowerManager()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

PowerManager::Outcome LogindPowerManager::outcomeOf(const QString& errorName)
{
    for (QLatin1StringView name : kNotReached) {
        if (errorName == name)
            return Outcome::NotReached;
    }
    if (errorName.startsWith(kNotStarted))
        return Outcome::NotReached;
    for (QLatin1StringView name : kNotAllowed) {
        if (errorName == name)
            return Outcome::NotAllowed;
    }
    return Outcome::Refused;
}

PowerManager::Result LogindPowerManager::powerOff()
{
    QDBusConnection bus = m_busAddress.isEmpty()
                              ? QDBusConnection::systemBus()
                              : QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    // A bus that cannot be joined is not reached, whatever its error is named (a missing socket
    // comes as FileNotFound).
    if (!bus.isConnected())
        return {Outcome::NotReached, systemText(bus.lastError().name(), bus.lastError().message())};
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("PowerOff"));
    call << false; // not interactive
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {outcomeOf(reply.errorName()), systemText(reply.errorName(), reply.errorMessage())};
    return {Outcome::Accepted, {}};
}
