/*
 * Tests the logind power-off adapter against a fake login1 Manager served on a dbus-daemon that
 * each test starts for itself. SetUp starts the daemon, reads its address, moves the fake onto a
 * thread of its own and opens a named connection to the bus. serveLogind then exports the fake and
 * claims logind's name, so a test that skips it sees a bus where that name has no owner. Each test
 * builds the adapter from the bus address, checks the Result of powerOff, and reads the fake's
 * record to see what reached the bus. The last test checks the mapping from error names to
 * outcomes directly, with no bus.
 */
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
#include <ostream>
#include <vector>

// A failed comparison names the outcome.
inline void PrintTo(PowerManager::Outcome outcome, std::ostream* out)
{
    // Each named outcome returns inside the switch, so only a value outside the enumeration
    // reaches the numeric line below; a cast 7 prints "Outcome 7".
    switch (outcome) {
    case PowerManager::Outcome::Accepted:
        *out << "Accepted";
        return;
    case PowerManager::Outcome::NotReached:
        *out << "NotReached";
        return;
    case PowerManager::Outcome::NotAllowed:
        *out << "NotAllowed";
        return;
    case PowerManager::Outcome::Refused:
        *out << "Refused";
        return;
    }
    *out << "Outcome " << int(outcome);
}

namespace
{

// What the fake logind received.
struct Received {
    // Path, interface, member and signature come from the incoming message, so a test checks what
    // the adapter put on the bus and not only the argument.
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
    // Returns a copy taken under the lock, because the slot runs on the fake's thread and may
    // append while the test reads.
    std::vector<Received> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }
    // The error stays set until it is replaced, so every later call is still recorded and then
    // answered with it.
    void refuseWith(const QString& name, const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        m_errorName = name;
        m_errorText = text;
    }

public Q_SLOTS:
    // ExportAllSlots exposes this slot as the D-Bus method, and its one bool gives the signature
    // "b". With no error set, the slot simply returns and Qt sends an empty reply.
    void PowerOff(bool interactive)
    {
        QMutexLocker lock(&m_mutex);
        // message() of QDBusContext is valid only while the slot is being called over D-Bus.
        const QDBusMessage call = message();
        // The call is recorded before any error is sent, so refused calls are counted too.
        m_received.push_back({call.path(), call.interface(), call.member(), call.signature(), {interactive}});
        if (!m_errorName.isEmpty())
            sendErrorReply(m_errorName, m_errorText);
    }

private:
    // mutable so the const received() can lock it.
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
        // --nofork keeps the daemon as this QProcess's child, so terminate and kill reach it.
        // --print-address writes the bus address as a line on its output.
        m_daemon.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        m_daemon.start();
        ASSERT_TRUE(m_daemon.waitForStarted(5000)) << m_daemon.errorString().toStdString();
        // Waits until a whole line is buffered, up to 5 seconds per wait. If no more output comes,
        // the loop ends and the empty address fails the assertion below.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << "the bus gave no address";

        // The thread runs an event loop, and the fake moved onto it answers calls there. This lets
        // it reply while the adapter's call blocks the test's thread.
        m_thread.start();
        fake = new FakeLogin1;
        fake->moveToThread(&m_thread);
        // A separate named connection gives the fake its own place on the bus, apart from the
        // adapter's. TearDown disconnects it by the same name.
        m_service = QDBusConnection::connectToBus(address, QStringLiteral("fake-login1"));
        ASSERT_TRUE(m_service.isConnected()) << m_service.lastError().message().toStdString();
    }

    void serveLogind()
    {
        // Exports the fake at the path the adapter calls, then claims org.freedesktop.login1 so
        // calls to that name reach it.
        ASSERT_TRUE(m_service.registerObject(QStringLiteral("/org/freedesktop/login1"), fake,
                                             QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_service.registerService(QStringLiteral("org.freedesktop.login1")))
            << m_service.lastError().message().toStdString();
    }

    // The object is unregistered and the connection dropped before the thread stops and the fake
    // is deleted, so no call is sent to a freed object. The daemon goes last: it is terminated,
    // then killed if it has not ended within 3 seconds.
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
    // Starts as a connection with an empty name and no bus until SetUp replaces it.
    QDBusConnection m_service{QString()};
};

TEST_F(LogindBus, PowerOff_IsOneNonInteractiveCallOfTheManager)
{
    serveLogind();
    LogindPowerManager power(address);
    const PowerManager::Result result = power.powerOff();
    EXPECT_TRUE(result.accepted()) << result.systemText.toStdString();
    EXPECT_TRUE(result.systemText.isEmpty());

    const std::vector<Received> calls = fake->received();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path.toStdString(), "/org/freedesktop/login1");
    EXPECT_EQ(calls[0].interface.toStdString(), "org.freedesktop.login1.Manager");
    EXPECT_EQ(calls[0].member.toStdString(), "PowerOff");
    EXPECT_EQ(calls[0].signature.toStdString(), "b");
    // interactive=false is the one argument, so the Manager is never asked to prompt.
    EXPECT_EQ(calls[0].arguments, QVariantList{false}) << "no password prompt at a scheduled time";
}

// Each error logind, polkit or the bus answers is told as one of three reasons; the system's
// own words are kept beside it for the log.
TEST_F(LogindBus, Refusals_AreToldByTheirReasonWithTheSystemsWords)
{
    struct Case {
        const char* name;
        PowerManager::Outcome outcome;
    };
    // Each error travels back through the bus from the fake. Both the outcome and the kept text
    // are checked, and the text must hold the error name as well as its message.
    const std::vector<Case> cases = {
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", PowerManager::Outcome::NotAllowed},
        {"org.freedesktop.DBus.Error.AccessDenied", PowerManager::Outcome::NotAllowed},
        {"org.freedesktop.login1.OperationInProgress", PowerManager::Outcome::Refused},
    };
    serveLogind();
    LogindPowerManager power(address);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous case's error, so each pass is refused with its own name.
        fake->refuseWith(QString::fromLatin1(c.name), QStringLiteral("The system's own words."));
        const PowerManager::Result refused = power.powerOff();
        EXPECT_EQ(refused.outcome, c.outcome);
        EXPECT_TRUE(refused.systemText.contains(QStringLiteral("The system's own words.")))
            << refused.systemText.toStdString();
        EXPECT_TRUE(refused.systemText.contains(QString::fromLatin1(c.name)))
            << refused.systemText.toStdString();
    }
    // One recorded call per case shows that each refusal came from the fake, not from the bus.
    EXPECT_EQ(fake->received().size(), cases.size());
}

TEST_F(LogindBus, NoLogindOnTheBusOrNoBus_IsNotReached)
{
    // serveLogind is not called, so the bus runs but no one owns logind's name.
    LogindPowerManager absent(address);
    const PowerManager::Result noService = absent.powerOff();
    EXPECT_EQ(noService.outcome, PowerManager::Outcome::NotReached) << noService.systemText.toStdString();
    EXPECT_FALSE(noService.systemText.isEmpty());

    // No socket exists at this address, so connecting fails; the text must name the address.
    LogindPowerManager nowhere(QStringLiteral("unix:path=/nonexistent/quorvela-test-bus"));
    const PowerManager::Result noBus = nowhere.powerOff();
    EXPECT_EQ(noBus.outcome, PowerManager::Outcome::NotReached) << noBus.systemText.toStdString();
    EXPECT_TRUE(noBus.systemText.contains(QStringLiteral("/nonexistent/quorvela-test-bus")))
        << noBus.systemText.toStdString();
    // Neither attempt reached the fake.
    EXPECT_TRUE(fake->received().empty());
}

// outcomeOf is called without a bus. Names are matched whole: "ServiceUnknownX" and the empty name
// give Refused, not the NotReached of the name they begin with.
TEST(LogindPowerManager, ErrorNames_MapToTheReasonTheUserIsTold)
{
    using Outcome = PowerManager::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"org.freedesktop.DBus.Error.ServiceUnknown", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.NameHasNoOwner", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.NoReply", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.Timeout", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.TimedOut", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.Disconnected", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.NoServer", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.FileNotFound", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.UnknownMethod", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.UnknownObject", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.Spawn.ChildExited", Outcome::NotReached},
        {"org.freedesktop.DBus.Error.AccessDenied", Outcome::NotAllowed},
        {"org.freedesktop.DBus.Error.AuthFailed", Outcome::NotAllowed},
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", Outcome::NotAllowed},
        {"org.freedesktop.PolicyKit1.Error.NotAuthorized", Outcome::NotAllowed},
        {"org.freedesktop.login1.OperationInProgress", Outcome::Refused},
        {"org.freedesktop.DBus.Error.Failed", Outcome::Refused},
        {"org.freedesktop.DBus.Error.InvalidArgs", Outcome::Refused},
        {"org.freedesktop.DBus.Error.ServiceUnknownX", Outcome::Refused},
        {"", Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogindPowerManager::outcomeOf(QString::fromLatin1(c.name)), c.outcome);
    }
}

} // namespace

#include "logindpowermanager_test.moc"
