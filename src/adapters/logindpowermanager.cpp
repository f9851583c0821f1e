#include "adapters/logindpowermanager.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <atomic>

namespace
{

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

QString errorText(const QDBusError& error)
{
    if (!error.message().isEmpty())
        return error.message();
    return error.name();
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

PowerManager::Result LogindPowerManager::powerOff()
{
    QDBusConnection bus = m_busAddress.isEmpty()
                              ? QDBusConnection::systemBus()
                              : QDBusConnection::connectToBus(m_busAddress, m_connectionName);
    if (!bus.isConnected())
        return {false, errorText(bus.lastError())};
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("PowerOff"));
    call << false; // not interactive
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {false, reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage()};
    return {true, {}};
}
