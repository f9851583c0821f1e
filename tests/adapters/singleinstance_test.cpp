#include "adapters/singleinstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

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
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST(SingleInstanceLock, SecondCopyCannotBecomeFirstUntilTheFirstEnds)
{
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
    QSignalSpy spy(&first, &SingleInstance::requested);

    for (auto request : {SingleInstance::Request::Show, SingleInstance::Request::Close}) {
        std::atomic<int> result{-1};
        std::thread sender([&] { result = SingleInstance::send(request, 3000) ? 1 : 0; });
        QElapsedTimer clock;
        clock.start();
        while (result < 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        sender.join();
        EXPECT_EQ(result, 1);
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<SingleInstance::Request>(), SingleInstance::Request::Show);
    EXPECT_EQ(spy.at(1).at(0).value<SingleInstance::Request>(), SingleInstance::Request::Close);
}

} // namespace
