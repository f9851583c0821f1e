/*
 * Checks how MSubclass sends a registered window message through the ISubclass clients attached to
 * a window and through the window's own event handler. RecordingWindow and RecordingClient both
 * append to one shared QStringList, so joined(log) shows the order in which the clients and the
 * window ran. The window always answers 100 and each client answers its own number, so the value
 * send() returns shows whose answer won. The fixture owns the log, the window and two ids from
 * registerMessage, so one message can be hooked while the other is sent with no client attached.
 * The tests cover attaching, detaching, failed attaches, and clients or windows that go away,
 * including while a message is being dispatched.
 */
#include "controls/isubclass.h"
#include "controls/msubclass.h"
#include "controls/windowmessageevent.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// A window whose own handling of the test messages writes "window" and answers 100.
class RecordingWindow : public QObject
{
public:
    // The log is held by reference, so it must outlive the window; the fixture declares log before
    // window for this reason.
    explicit RecordingWindow(QStringList& log) : m_log(log) {}

protected:
    bool event(QEvent* event) override
    {
        // Only WindowMessageEvent is answered here, always with 100. Every other event goes to
        // QObject::event, so ordinary Qt events keep their default handling.
        if (auto* message = dynamic_cast<WindowMessageEvent*>(event)) {
            m_log << QStringLiteral("window");
            message->setResult(100);
            return true;
        }
        return QObject::event(event);
    }

private:
    QStringList& m_log;
};

// A client that writes its name, answers with its own number and gives the response it is told.
class RecordingClient : public ISubclass
{
public:
    RecordingClient(QStringList& log, QString name, qintptr answer, EMsgResponse response)
        : m_log(log), m_name(std::move(name)), m_answer(answer), m_response(response)
    {
    }

    // Stores the message that MSubclass reports as current at the moment it asks for the response.
    // Tests use this to check that the question comes while that message is being dispatched;
    // askedFor stays 0 if the client is never asked.
    EMsgResponse MsgResponse() override
    {
        askedFor = MSubclass::CurrentMessage();
        return m_response;
    }
    // The name is logged before anything else, so the log shows when this client ran relative to
    // the window and the other clients. The hook runs before the answer is returned, which lets a
    // test detach clients, destroy them or call the window from inside dispatch.
    qintptr WindowProc(QObject* window, int messageId, QEvent* message) override
    {
        m_log << m_name;
        lastWindow = window;
        lastMessage = messageId;
        if (onMessage)
            onMessage(message);
        return m_answer;
    }

    // Empty by default, in which case WindowProc only logs and answers.
    std::function<void(QEvent*)> onMessage;
    int askedFor = 0;
    QObject* lastWindow = nullptr;
    int lastMessage = 0;

private:
    QStringList& m_log;
    QString m_name;
    qintptr m_answer;
    EMsgResponse m_response;
};

class SubclassTest : public ::testing::Test
{
protected:
    // Returns whatever the chain of clients and the window produced for the fixture's hooked
    // message.
    qintptr send() { return WindowMessageEvent::send(&window, message); }

    QStringList log;
    // Members are built in declaration order, so log exists before the window binds its reference
    // to it.
    RecordingWindow window{log};
    const int message = WindowMessageEvent::registerMessage();
    const int otherMessage = WindowMessageEvent::registerMessage();
};

} // namespace

// Each case uses one client that answers 7. Consume: only the client runs and 7 is returned.
// Post-process: the client runs, then the window, and the window's 100 wins. Pre-process: the
// window runs first, then the client, and 7 wins. Each case detaches at the end so the next case
// starts with no client.
TEST_F(SubclassTest, OneClientAnswerModesDecideWhenTheWindowRuns)
{
    struct Case {
        const char* name;
        ISubclass::EMsgResponse response;
        const char* order;
        qintptr answer;
    };
    const std::vector<Case> cases{
        {"consume", ISubclass::MsgConsume, "client", 7},
        {"post-process", ISubclass::MsgPostProcess, "client | window", 100},
        {"pre-process", ISubclass::MsgPreProcess, "window | client", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RecordingClient client(log, QStringLiteral("client"), 7, c.response);
        // AttachMessage returns something empty on success and an error record on failure (see
        // AttachReportsItsErrorsAndChangesNothing), hence ASSERT_FALSE.
        ASSERT_FALSE(MSubclass::AttachMessage(&client, &window, message));
        EXPECT_EQ(send(), c.answer);
        EXPECT_EQ(joined(log), c.order);
        EXPECT_EQ(client.lastWindow, &window);
        EXPECT_EQ(client.lastMessage, message);
        EXPECT_EQ(client.askedFor, message) << "CurrentMessage names the message being answered";
        MSubclass::DetachMessage(&client, &window, message);
    }
}

// first is pre-process and answers 1; second consumes and answers 2. The latest client (second)
// runs first. The window and first then run in the order first's pre-process response dictates,
// and the result is first's 1. second's MsgResponse is never called, so its askedFor stays 0.
TEST_F(SubclassTest, TwoClientsRunLatestFirstAndOnlyTheFirstRegisteredOneAnswers)
{
    RecordingClient first(log, QStringLiteral("first"), 1, ISubclass::MsgPreProcess);
    RecordingClient second(log, QStringLiteral("second"), 2, ISubclass::MsgConsume);
    ASSERT_FALSE(MSubclass::AttachMessage(&first, &window, message));
    ASSERT_FALSE(MSubclass::AttachMessage(&second, &window, message));
    EXPECT_EQ(send(), 1);
    EXPECT_EQ(joined(log), "second | window | first");
    EXPECT_EQ(second.askedFor, 0) << "the later client's response is never asked";
}

// The client is hooked only to message, so otherMessage reaches the window alone and returns 100.
TEST_F(SubclassTest, MessagesWithoutClientsReachTheWindowUntouched)
{
    RecordingClient client(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    ASSERT_FALSE(MSubclass::AttachMessage(&client, &window, message));
    EXPECT_EQ(WindowMessageEvent::send(&window, otherMessage), 100);
    EXPECT_EQ(joined(log), "window");
}

// A repeated attach of the same client, window and message fails with an error record and leaves
// the counts at 1. A null window and a window living on another thread give their own errors, and
// nothing is attached to the foreign object. A different message on the same window is accepted,
// and AttachCount then counts 2.
TEST_F(SubclassTest, AttachReportsItsErrorsAndChangesNothing)
{
    RecordingClient client(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    ASSERT_FALSE(MSubclass::AttachMessage(&client, &window, message));

    const auto repeated = MSubclass::AttachMessage(&client, &window, message);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->number, -2147208422);
    EXPECT_EQ(repeated->description, QStringLiteral("Message already handled by another class"));
    // Only the end of source is checked, so whatever comes before ".WindowProc" may vary.
    EXPECT_TRUE(repeated->source.endsWith(QLatin1String(".WindowProc"))) << repeated->source.toStdString();
    EXPECT_EQ(MSubclass::MsgCount(&window, message), 1);
    EXPECT_EQ(MSubclass::AttachCount(&window), 1);

    const auto noWindow = MSubclass::AttachMessage(&client, nullptr, message);
    ASSERT_TRUE(noWindow);
    EXPECT_EQ(noWindow->number, -2147208421);
    EXPECT_EQ(noWindow->description, QStringLiteral("Invalid window"));

    // The thread is never started; it only gives foreign a thread other than the test's own.
    QThread elsewhere;
    QObject foreign;
    foreign.moveToThread(&elsewhere);
    const auto external = MSubclass::AttachMessage(&client, &foreign, message);
    ASSERT_TRUE(external);
    EXPECT_EQ(external->number, -2147208420);
    EXPECT_EQ(external->description, QStringLiteral("Can't modify external window"));
    EXPECT_EQ(MSubclass::AttachCount(&foreign), 0);
    MSubclass::DetachMessage(&client, &foreign, message); // does nothing, reports nothing

    EXPECT_FALSE(MSubclass::AttachMessage(&client, &window, otherMessage)) << "a second message is allowed";
    EXPECT_EQ(MSubclass::AttachCount(&window), 2);
}

// Three consuming clients answer 1, 2 and 3. After b is removed, MsgClient, which is 1-based,
// gives a at 1, c at 2 and nullptr past the end. Dispatch runs c then a, latest first. The answer
// is 1, from a, the first registered, and the window does not run because a consumes.
TEST_F(SubclassTest, DetachingTheMiddleClientKeepsTheOthersInOrder)
{
    RecordingClient a(log, QStringLiteral("a"), 1, ISubclass::MsgConsume);
    RecordingClient b(log, QStringLiteral("b"), 2, ISubclass::MsgConsume);
    RecordingClient c(log, QStringLiteral("c"), 3, ISubclass::MsgConsume);
    for (ISubclass* client :
         {static_cast<ISubclass*>(&a), static_cast<ISubclass*>(&b), static_cast<ISubclass*>(&c)})
        ASSERT_FALSE(MSubclass::AttachMessage(client, &window, message));
    MSubclass::DetachMessage(&b, &window, message);
    EXPECT_EQ(MSubclass::MsgClient(&window, message, 1), &a);
    EXPECT_EQ(MSubclass::MsgClient(&window, message, 2), &c);
    EXPECT_EQ(MSubclass::MsgClient(&window, message, 3), nullptr);
    EXPECT_EQ(send(), 1);
    EXPECT_EQ(joined(log), "c | a");
}

// After the only client detaches, AttachCount drops to 0 and the window alone answers 100.
TEST_F(SubclassTest, LastDetachLeavesTheWindowAlone)
{
    RecordingClient client(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    ASSERT_FALSE(MSubclass::AttachMessage(&client, &window, message));
    MSubclass::DetachMessage(&client, &window, message);
    EXPECT_EQ(MSubclass::AttachCount(&window), 0);
    EXPECT_EQ(send(), 100);
    EXPECT_EQ(joined(log), "window");

    WindowMessageEvent direct(message);
    log.clear();
    // CallOldWindowProc on a window that is not subclassed returns 0 and runs no handler, so the
    // log stays empty.
    EXPECT_EQ(MSubclass::CallOldWindowProc(&window, message, &direct), 0) << "not subclassed: nothing runs";
    EXPECT_TRUE(log.isEmpty());
}

// From inside its WindowProc, the client runs the window's own handler through CallOldWindowProc
// and gets 100 back. send() still returns the client's 7 because the client consumes, and the log
// shows the client before the window.
TEST_F(SubclassTest, ClientCanRunTheWindowItselfFromItsWindowProc)
{
    RecordingClient client(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    qintptr fromWindow = 0;
    client.onMessage = [&](QEvent* event) {
        fromWindow = MSubclass::CallOldWindowProc(&window, message, event);
    };
    ASSERT_FALSE(MSubclass::AttachMessage(&client, &window, message));
    EXPECT_EQ(send(), 7);
    EXPECT_EQ(fromWindow, 100);
    EXPECT_EQ(joined(log), "client | window");
}

// A client attached for two messages is destroyed without detaching. Both registrations go with
// it, so the window ends with no attachments and handles the message alone.
TEST_F(SubclassTest, ClientDestroyedWithoutDetachingIsDetached)
{
    auto client = std::make_unique<RecordingClient>(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    ASSERT_FALSE(MSubclass::AttachMessage(client.get(), &window, message));
    ASSERT_FALSE(MSubclass::AttachMessage(client.get(), &window, otherMessage));
    client.reset();
    EXPECT_EQ(MSubclass::AttachCount(&window), 0);
    EXPECT_EQ(send(), 100);
    EXPECT_EQ(joined(log), "window");
}

TEST_F(SubclassTest, WindowDestroyedTakesItsRegistrationsWithIt)
{
    RecordingClient client(log, QStringLiteral("client"), 7, ISubclass::MsgConsume);
    // Ownership is passed to deleteLater below through release(), so the unique_ptr never deletes
    // the window itself.
    auto doomed = std::make_unique<RecordingWindow>(log);
    // What a caller may still hold after the window died: its old address, as a handle value.
    QObject* address = doomed.get();
    ASSERT_FALSE(MSubclass::AttachMessage(&client, doomed.get(), message));
    doomed.release()->deleteLater();
    // Delivers the posted DeferredDelete now, without an event loop, so the window is really
    // destroyed before the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old address is used only as a lookup key here and is never dereferenced by the test.
    EXPECT_EQ(MSubclass::AttachCount(address), 0);
    MSubclass::DetachMessage(&client, address, message); // the window is gone: nothing to do
    EXPECT_FALSE(MSubclass::AttachMessage(&client, &window, message))
        << "the client is free to register again";
}

// first is post-process, so the window runs last and 100 is returned. The log still lists all
// three clients even though late and first were detached during dispatch, because the clients
// registered when the message arrived are all called. Only middle remains afterwards.
TEST_F(SubclassTest, ClientsDetachingOrDestroyedDuringDispatchBreakNothing)
{
    auto late = std::make_unique<RecordingClient>(log, QStringLiteral("late"), 3, ISubclass::MsgConsume);
    RecordingClient middle(log, QStringLiteral("middle"), 2, ISubclass::MsgConsume);
    RecordingClient first(log, QStringLiteral("first"), 1, ISubclass::MsgPostProcess);
    ASSERT_FALSE(MSubclass::AttachMessage(&first, &window, message));
    ASSERT_FALSE(MSubclass::AttachMessage(&middle, &window, message));
    ASSERT_FALSE(MSubclass::AttachMessage(late.get(), &window, message));
    // The latest client, called first, detaches itself; the middle one detaches the
    // first-registered one. Everyone registered when the message arrived is still called.
    late->onMessage = [&](QEvent*) { MSubclass::DetachMessage(late.get(), &window, message); };
    middle.onMessage = [&](QEvent*) { MSubclass::DetachMessage(&first, &window, message); };
    EXPECT_EQ(send(), 100);
    EXPECT_EQ(joined(log), "late | middle | first | window") << "the clients as registered when it arrived";
    EXPECT_EQ(MSubclass::AttachCount(&window), 1);

    log.clear();
    RecordingClient victimOwner(log, QStringLiteral("owner"), 9, ISubclass::MsgConsume);
    // victim is registered before victimOwner, so it is the first-registered client, but it is
    // called after victimOwner, which destroys it.
    auto victim = std::make_unique<RecordingClient>(log, QStringLiteral("victim"), 8, ISubclass::MsgConsume);
    MSubclass::DetachMessage(&middle, &window, message);
    ASSERT_FALSE(MSubclass::AttachMessage(victim.get(), &window, message));
    ASSERT_FALSE(MSubclass::AttachMessage(&victimOwner, &window, message));
    victimOwner.onMessage = [&](QEvent*) { victim.reset(); };
    // With victim destroyed mid-dispatch, it is skipped. The answer is owner's 9, and the window
    // does not appear in the log.
    EXPECT_EQ(send(), 9);
    EXPECT_EQ(joined(log), "owner") << "a client destroyed on the way is skipped";
}
