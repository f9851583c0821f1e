#include "adapters/logindpowermanager.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// What the fake logind received.
struct Received {
    QString path;
    QString interface;
    QString member;
    QString signature;
    QVariantList arguments;
};

// A stand-in for systemd-logind's Manager, served on the test's private bus. It lives on a
// thread of its own: the power manager waits for the answer on the test's thread.
class FakeLogin1 : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    std::vector<Received> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }
    void refuseWith(const QString& name, const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        m_errorName = name;
        m_errorText = text;
    }

public Q_SLOTS:
    void PowerOff(bool interactive)
    {
        QMutexLocker lock(&m_mutex);
        const QDBusMessage call = message();
        m_received.push_back({call.path(), call.interface(), call.member(), call.signature(), {interactive}});
        if (!m_errorName.isEmpty())
            sendErrorReply(m_errorName, m_errorText);
    }

private:
    mutable QMutex m_mutex;
    std::vector<Received> m_received;
    QString m_errorName;
    QString m_errorText;
};

// A private session bus for one test, with logind's name on it unless told otherwise.
class LogindBus : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is needed (Debian package dbus-daemon)";
        m_daemon.setProgram(daemon);
        m_daemon.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        m_daemon.start();
        ASSERT_TRUE(m_daemon.waitForStarted(5000)) << m_daemon.errorString().toStdString();
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << "the bus gave no address";

        m_thread.start();
        fake = new FakeLogin1;
        fake->moveToThread(&m_thread);
        m_service = QDBusConnection::connectToBus(address, QStringLiteral("fake-login1"));
        ASSERT_TRUE(m_service.isConnected()) << m_service.lastError().message().toStdString();
    }

    void serveLogind()
    {
        ASSERT_TRUE(m_service.registerObject(QStringLiteral("/org/freedesktop/login1"), fake,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_service.registerService(QStringLiteral("org.freedesktop.login1")))
            << m_service.lastError().message().toStdString();
    }

    void TearDown() override
    {
        m_service.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-login1"));
        m_thread.quit();
        m_thread.wait();
        delete fake;
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(3000)) {
                m_daemon.kill();
                EXPECT_TRUE(m_daemon.waitForFinished(3000)) << "the bus daemon did not end when killed";
            }
        }
    }

    QString address;
    FakeLogin1* fake = nullptr;

private:
    QProcess m_daemon;
    QThread m_thread;
    QDBusConnection m_service{QString()};
};

TEST_F(LogindBus, PowerOff_IsOneNonInteractiveCallOfTheManager)
{
    serveLogind();
    LogindPowerManager power(address);
    const PowerManager::Result result = power.powerOff();
    EXPECT_TRUE(result.accepted) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.isEmpty());

    const std::vector<Received> calls = fake->received();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path.toStdString(), "/org/freedesktop/login1");
    EXPECT_EQ(calls[0].interface.toStdString(), "org.freedesktop.login1.Manager");
    EXPECT_EQ(calls[0].member.toStdString(), "PowerOff");
    EXPECT_EQ(calls[0].signature.toStdString(), "b");
    EXPECT_EQ(calls[0].arguments, QVariantList{false}) << "no password prompt at a scheduled time";
}

TEST_F(LogindBus, Refusals_AreReportedWithTheSystemsReason)
{
    fake->refuseWith(QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                     QStringLiteral("Interactive authentication required."));
    serveLogind();
    LogindPowerManager power(address);
    const PowerManager::Result refused = power.powerOff();
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.reason.toStdString(), "Interactive authentication required.");
    EXPECT_EQ(fake->received().size(), 1u);
}

TEST_F(LogindBus, NoLogindOnTheBusOrNoBus_IsARefusalWithAReason)
{
    LogindPowerManager absent(address);
    const PowerManager::Result noService = absent.powerOff();
    EXPECT_FALSE(noService.accepted);
    EXPECT_FALSE(noService.reason.isEmpty());

    LogindPowerManager nowhere(QStringLiteral("unix:path=/nonexistent/quorvela-test-bus"));
    const PowerManager::Result noBus = nowhere.powerOff();
    EXPECT_FALSE(noBus.accepted);
    EXPECT_FALSE(noBus.reason.isEmpty());
    EXPECT_TRUE(fake->received().empty());
}

} // namespace

#include "logindpowermanager_test.moc"
