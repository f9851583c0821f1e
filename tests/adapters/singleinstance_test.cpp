/*
 * Exercises a single-running-copy mechanism. A lock file in a per-user runtime folder decides
 * which copy is first, that copy listens on a Unix socket in the same folder, and later starts
 * send it short fixed messages that come out as the requested signal. The order matters:
 * tryBecomeFirst must succeed before listen, and send only succeeds once a copy is listening. The
 * tests check the message format, the folder's and socket's permissions, the fallback when
 * XDG_RUNTIME_DIR is unset, over-long socket paths, peers that send nonsense and a peer speaking
 * as another user.
 */
#include "adapters/singleinstance.h"
#include "support/scopedenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// The expectations: decode takes only the exact words. "max" may carry a suffix of digits and
// colons, while case changes, trailing spaces, other words, control bytes and anything past
// kMaxMessage are all refused.
TEST(SingleInstanceWire, OnlyTheFixedMessagesAreAccepted)
{
    struct Case {
        QByteArray message;
        std::optional<SingleInstance::Request> expected;
    };
    const std::vector<Case> cases = {
        {"max", SingleInstance::Request::Show},
        {"max19:20:21", SingleInstance::Request::Show},
        {"close", SingleInstance::Request::Close},
        {"", std::nullopt},
        {"Max", std::nullopt},
        {"close ", std::nullopt},
        {"fechar", std::nullopt},
        {"max\x01rm -rf", std::nullopt},
        {"max" + QByteArray(SingleInstance::kMaxMessage, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(SingleInstance::decode(c.message), c.expected);
    }
    // Whatever encode produces, with or without a suffix, must decode back to the same request.
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode(SingleInstance::Request::Show, "10:11:12")),
              SingleInstance::Request::Show);
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode(SingleInstance::Request::Close)),
              SingleInstance::Request::Close);
}

TEST(SingleInstanceFolder, IsOwnerOnly)
{
    const QString folder = SingleInstance::runtimeFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    // Masking every group and other bit must leave nothing, meaning only the owner can enter or
    // list the folder.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(SingleInstanceLock, SecondCopyCannotBecomeFirstUntilTheFirstEnds)
{
    // Held through unique_ptr so the first copy can be destroyed mid-test, which must release the
    // lock.
    auto first = std::make_unique<SingleInstance>();
    ASSERT_TRUE(first->tryBecomeFirst());
    SingleInstance second;
    EXPECT_FALSE(second.tryBecomeFirst());
    first.reset();
    EXPECT_TRUE(second.tryBecomeFirst());
}

TEST(SingleInstanceChannel, NoListenerMeansNotDelivered)
{
    SingleInstance first;
    ASSERT_TRUE(first.tryBecomeFirst());
    // Locked but not listening yet: a start in progress is not reachable.
    EXPECT_FALSE(SingleInstance::send(SingleInstance::Request::Show, 300));
}

TEST(SingleInstanceChannel, RequestReachesTheListeningCopy)
{
    SingleInstance first;
    ASSERT_TRUE(first.tryBecomeFirst());
    QString error;
    ASSERT_TRUE(first.listen(&error)) << error.toStdString();
    // The spy records each requested emission together with its Request argument.
    QSignalSpy spy(&first, &SingleInstance::requested);

    for (auto request : {SingleInstance::Request::Show, SingleInstance::Request::Close}) {
        std::atomic<int> result{-1};
        // send blocks, so it runs on another thread while this thread turns the event loop that
        // drives the listener. Here -1 means still running, 1 delivered and 0 not delivered.
        std::thread sender([&] { result = SingleInstance::send(request, 3000) ? 1 : 0; });
        QElapsedTimer clock;
        clock.start();
        // The 5000 ms bound exceeds send's 3000 ms timeout, so even a failing send finishes before
        // the loop gives up and join does not hang.
        while (result < 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        sender.join();
        EXPECT_EQ(result, 1);
    }
    // Exactly two emissions, in the order they were sent.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<SingleInstance::Request>(), SingleInstance::Request::Show);
    EXPECT_EQ(spy.at(1).at(0).value<SingleInstance::Request>(), SingleInstance::Request::Close);
}

} // namespace

namespace
{

QString lockPath()
{
    return SingleInstance::runtimeFolder() + QStringLiteral("/quorvela.lock");
}

// The lock is the holder's, not the file's: whatever a copy that is gone left in the file, the
// next start takes over.
TEST(SingleInstanceLock, LockFileLeftByACopyThatIsGoneIsTakenOverWhateverItHolds)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"damaged", QByteArray("\x00\xff\xfe not a lock", sizeof "\x00\xff\xfe not a lock" - 1)},
        {"names a process that still runs", "1\nsomehost\nquorvela\n"},
        {"names this very process", QByteArray::number(qint64(::getpid())) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(lockPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        auto first = std::make_unique<SingleInstance>();
        EXPECT_TRUE(first->tryBecomeFirst());
        EXPECT_TRUE(first->error().isEmpty());
        SingleInstance second;
        EXPECT_FALSE(second.tryBecomeFirst()) << "the lock taken over still keeps a second copy out";
        // Being refused because another copy holds the lock is a normal outcome, not an error.
        EXPECT_TRUE(second.error().isEmpty()) << second.error().toStdString();
    }
}

TEST(SingleInstanceFolder, WithoutARuntimeFolderVariableTheFolderIsTheUsersOwn)
{
    ScopedEnvironment env;
    // With the variable gone, runtimeFolder must fall back to a folder under the user's data home.
    env.unset("XDG_RUNTIME_DIR");
    QString error;
    const QString folder = SingleInstance::runtimeFolder(&error);
    ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/')))
        << folder.toStdString();
    // 0x0077 covers the group and other bits of QFile::Permissions.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions()) << "neither group nor others";
    SingleInstance first;
    EXPECT_TRUE(first.tryBecomeFirst()) << first.error().toStdString();
}

// Whatever another user (or a mistake) put where the folder goes is refused and left as it
// was; a folder of our own that is too open is closed.
TEST(SingleInstanceFolder, FolderThatIsNotSafelyOursIsRefusedWithoutTouchingIt)
{
    QTemporaryDir runtime;
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString folder = runtime.filePath("quorvela");
    const QString elsewhere = runtime.filePath("elsewhere");
    // Full rights for the owner, plus read and enter for others: a folder others can look into.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                    QFile::WriteUser | QFile::ExeUser | QFile::ReadOther | QFile::ExeOther;

    struct Case {
        const char* name;
        std::function<void()> make;
        // An empty reason marks a case whose folder must be accepted, after its permissions are
        // closed.
        QString reason; // empty: accepted
    };
    std::vector<Case> cases = {
        {"a link to another folder",
         [&] {
             QDir().mkpath(elsewhere);
             QFile::setPermissions(elsewhere, open);
             QFile::link(elsewhere, folder);
         },
         QStringLiteral("symbolic link")},
        {"a plain file",
         [&] {
             QFile f(folder);
             f.open(QIODevice::WriteOnly);
         },
         QStringLiteral("Not a directory")},
        {"our own folder, open to others",
         [&] {
             QDir().mkpath(folder);
             QFile::setPermissions(folder, open);
         },
         {}},
    };
    // Handing a folder to another user takes root, so that case is added only when running as
    // root.
    if (::geteuid() == 0) {
        cases.push_back({"a folder of another user",
                         [&] {
                             QDir().mkpath(folder);
                             ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
                         },
                         QStringLiteral("another user")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, a file or link first and then a real folder, so each
        // case starts from nothing at that path.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir(elsewhere).removeRecursively();
        c.make();
        QString error;
        const QString found = SingleInstance::runtimeFolder(&error);
        SingleInstance copy;
        if (c.reason.isEmpty()) {
            EXPECT_EQ(found, folder) << error.toStdString();
            EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
            EXPECT_TRUE(copy.tryBecomeFirst());
            continue;
        }
        EXPECT_TRUE(found.isEmpty());
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_FALSE(copy.tryBecomeFirst());
        EXPECT_TRUE(copy.error().contains(c.reason)) << copy.error().toStdString();
        // Only the link case creates elsewhere. Its permissions must be exactly as set, proving
        // the link was not followed and changed.
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(QFile::permissions(elsewhere), open) << "the link's target is left alone";
        }
    }
}

TEST(SingleInstanceChannel, SocketPathTooLongIsReportedAndNotWaitedFor)
{
    QTemporaryDir base;
    // A 120-character name on top of the temporary path exceeds the 108 bytes sun_path holds on
    // Linux.
    const QString runtime = base.filePath(QString(120, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    // socketProblem reports the overlong path up front, without trying to listen.
    EXPECT_TRUE(SingleInstance::socketProblem().contains(QStringLiteral("too long")))
        << SingleInstance::socketProblem().toStdString();
    SingleInstance first;
    ASSERT_TRUE(first.tryBecomeFirst()) << "the lock itself does not need a short path";
    QString error;
    EXPECT_FALSE(first.listen(&error));
    EXPECT_EQ(error, SingleInstance::socketProblem());
    QElapsedTimer clock;
    clock.start();
    // Given 20 s, send must still give up well inside 10 s, because no copy can ever listen on
    // that path.
    EXPECT_FALSE(SingleInstance::send(SingleInstance::Request::Show, 20000));
    EXPECT_LT(clock.elapsed(), 10000) << "no copy can answer on that path: nothing to wait for";
}

} // namespace

namespace
{

// A later start's side of the socket, by hand, so a test can say what no real start says.
int connectRaw(const QString& path)
{
    // The address is zero-initialised, so copying the path bytes leaves a terminating NUL as long
    // as the path is shorter than sun_path.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // A failed connect closes the descriptor and returns -1, so callers only ever get a connected
    // socket.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Lets the listening copy run until the peer hears something (an answer or the end) or the
// time is up; what it heard, "<closed>" for the end, "" for nothing.
QByteArray listenForAnswer(int fd, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QByteArray heard;
    // Alternates turning the event loop, so the listener in this same thread can act, with a 5 ms
    // poll on the peer's side.
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0)
            continue;
        char chunk[16];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // recv returns 0 when the copy hung up and less than 0 on error. Either ends the wait:
        // "<closed>" if nothing arrived, otherwise what was heard.
        if (n <= 0)
            return heard.isEmpty() ? QByteArray("<closed>") : heard;
        heard.append(chunk, n);
    }
    return heard;
}

// Before each test, the first copy holds the lock and listens. spy is declared after first, so it
// is built after it and watches it.
class SingleInstanceSocket : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.tryBecomeFirst());
        QString error;
        ASSERT_TRUE(first.listen(&error)) << error.toStdString();
    }
    SingleInstance first;
    QSignalSpy spy{&first, &SingleInstance::requested};
};

TEST_F(SingleInstanceSocket, SocketIsTheOwnersOnlyAndALaterStartLeavesIt)
{
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath());
    struct stat st {
    };
    // lstat does not follow links, so the path itself must be a socket.
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0077, 0u) << "neither group nor others may connect";
    {
        SingleInstance later;
        // A copy without the lock must refuse to listen, and its destruction at the brace must not
        // remove the running copy's socket.
        EXPECT_FALSE(later.listen()) << "only the copy that holds the lock listens";
    }
    EXPECT_EQ(::lstat(path.constData(), &st), 0) << "a later start's end leaves the running copy's socket";
}

// What a real start never sends: the copy answers or hangs up, and acts on none of it.
TEST_F(SingleInstanceSocket, PeersThatSayNothingUsefulAreAnsweredOrCutOffAndNothingHappens)
{
    struct Case {
        const char* name;
        QByteArray sent;
        QByteArray heard;
        int withinMs;
    };
    const std::vector<Case> cases = {
        {"an overlong line without its end", QByteArray(SingleInstance::kMaxMessage + 10, 'x'), "ok\n", 1000},
        {"an unknown word", "fechar\n", "ok\n", 1000},
        {"a request with something after it", "close now\n", "ok\n", 1000},
        {"nothing at all", "", "<closed>", 3500},
        {"half a request and then silence", "clo", "<closed>", 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = connectRaw(SingleInstance::socketPath());
        ASSERT_GE(fd, 0);
        if (!c.sent.isEmpty()) {
            // MSG_NOSIGNAL keeps a copy that has already hung up from killing the test with
            // SIGPIPE.
            ASSERT_EQ(::send(fd, c.sent.constData(), size_t(c.sent.size()), MSG_NOSIGNAL), c.sent.size());
        }
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(listenForAnswer(fd, c.withinMs).toStdString(), c.heard.toStdString());
        EXPECT_LT(clock.elapsed(), c.withinMs);
        ::close(fd);
    }
    // None of the raw peers may have caused a request.
    EXPECT_EQ(spy.count(), 0);
    // And the copy still answers a real start.
    std::atomic<int> result{-1};
    std::thread sender([&] { result = SingleInstance::send(SingleInstance::Request::Close, 3000) ? 1 : 0; });
    QElapsedTimer clock;
    clock.start();
    while (result < 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace

namespace
{

// The folder keeps other users out; were it opened, the copy still takes no request from them.
TEST(SingleInstanceOtherUser, AnotherUsersRequestIsRefusedEvenWhenTheFolderIsOpen)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to speak as another user";
    }
    QTemporaryDir runtime;
    // Others may only pass through the temporary folder, not list it.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ExeGroup | QFile::ExeOther);
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SingleInstance first;
    ASSERT_TRUE(first.tryBecomeFirst());
    ASSERT_TRUE(first.listen());
    QSignalSpy spy(&first, &SingleInstance::requested);
    const QByteArray folder = QFile::encodeName(SingleInstance::runtimeFolder());
    const QByteArray socketPath = QFile::encodeName(SingleInstance::socketPath());
    // Opening the folder and socket to everyone leaves the copy's own check as the only thing
    // between the other user and a request.
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    ASSERT_EQ(::chmod(socketPath.constData(), 0777), 0);

    // The child speaks as "nobody": 0 when it was answered, 1 when the copy hung up on it,
    // 2 when it could not even connect.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, since after setuid the process could no longer
        // change its group. Exit 3 means the switch failed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        ::send(fd, "close\n", 6, MSG_NOSIGNAL);
        char reply[4] = {};
        pollfd p{fd, POLLIN, 0};
        ::_exit(::poll(&p, 1, 3000) > 0 && ::recv(fd, reply, sizeof reply, 0) > 0 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    QElapsedTimer clock;
    clock.start();
    // Waits without blocking while turning the event loop, so the listener in this process can
    // take the child's connection. Bounded at 5 s.
    while (::waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "0: answered, 2: could not connect, 3: could not become nobody";
    // The refused peer's close message must not have reached the requested signal.
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
