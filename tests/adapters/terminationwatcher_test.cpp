#include "adapters/terminationwatcher.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <pthread.h>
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

// A signal from the program's first moment is held back by the launcher while the libraries
// load; it is caught once the handler is in place, and told by the watcher once its event loop
// runs, as is one that comes between the two. While the signals pour in, the interrupted code
// finds errno as it left it, also once the handler's own write fails (the socket is full).
TEST_F(TerminationSignals, EarlySignalsAreToldOnceTheWatcherRunsAndErrnoIsKept)
{
    sigset_t heldBack;
    sigemptyset(&heldBack);
    sigaddset(&heldBack, SIGTERM);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &heldBack, nullptr), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    TerminationWatcher::catchSignals();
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
