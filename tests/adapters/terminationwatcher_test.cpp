#include "adapters/terminationwatcher.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <vector>

namespace
{

// The signals are caught for the rest of the process: this test gives them back as it found them.
class TerminationSignals : public testing::Test
{
protected:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before[3] = {};

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            ::sigaction(kSignals[i], nullptr, &before[i]);
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            ::sigaction(kSignals[i], &before[i], nullptr);
    }
};

// A signal from the program's first moment, before there is an event loop or a watcher, is told
// by the watcher once its loop runs; while the signals pour in, the interrupted code finds errno
// as it left it, also once the handler's own write fails (nobody reads: the socket is full).
TEST_F(TerminationSignals, EarlySignalsAreToldOnceTheWatcherRunsAndErrnoIsKept)
{
    TerminationWatcher::catchSignals();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);

    TerminationWatcher watcher;
    std::vector<int> told;
    QObject::connect(&watcher, &TerminationWatcher::terminationRequested,
                     [&](int number) { told.push_back(number); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 5000)) << told.size() << " told";
    EXPECT_EQ(told, (std::vector<int>{SIGTERM, SIGHUP}));

    int changed = 0;
    for (int n = 0; n < 20000; ++n) {
        errno = EDOM;
        ::raise(SIGINT);
        if (errno != EDOM)
            ++changed;
    }
    EXPECT_EQ(changed, 0) << "the handler left its own errno behind";
}

} // namespace
