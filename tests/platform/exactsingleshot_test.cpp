/*
 * Checks that ExactSingleShot emits timeout exactly once, never before its wait has passed since
 * it was built, and not at all if it is destroyed first. Both tests run the Qt event loop through
 * QTest waits, so the timer can only fire while those waits spin.
 */
#include "platform/exactsingleshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace std::chrono_literals;

TEST(ExactSingleShot, FiresOnceAndNotBeforeItsTime)
{
    const struct {
        std::chrono::microseconds wait;
    } cases[] = {{0us}, {1500us}, {100ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait.count());
        // The clock starts before the timer is built, so the elapsed time it reports at the signal
        // is never shorter than the timer's own wait.
        QElapsedTimer clock;
        clock.start();
        ExactSingleShot shot(c.wait);
        qint64 firedAtNs = -1;
        int fired = 0;
        QObject::connect(&shot, &ExactSingleShot::timeout, [&] {
            ++fired;
            firedAtNs = clock.nsecsElapsed();
        });
        // This spins the event loop for up to five seconds and fails the case if the signal never
        // comes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 5000));
        EXPECT_GE(firedAtNs, std::chrono::nanoseconds(c.wait).count());
        // Once only, however long the loop runs on.
        QTest::qWait(30);
        EXPECT_EQ(fired, 1);
    }
}

TEST(ExactSingleShot, GoneBeforeItsTimeItFiresNothing)
{
    int fired = 0;
    auto shot = std::make_unique<ExactSingleShot>(20ms);
    QObject::connect(shot.get(), &ExactSingleShot::timeout, [&] { ++fired; });
    // The timer is destroyed well before its 20 ms pass. The event loop then runs three times that
    // long to show that nothing is delivered later.
    shot.reset();
    QTest::qWait(60);
    EXPECT_EQ(fired, 0);
}

} // namespace
