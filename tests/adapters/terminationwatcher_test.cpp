#include "adapters/terminationwatcher.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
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

// The signals are caught once a process, at its start: what that does is tried in a process of
// its own each time, started afresh from this program (gtest's death test, "threadsafe" style).
// That process tells on its error output what went wrong and ends with a status that says
// whether all was well.
class TerminationSignalsAtTheStart : public testing::Test
{
protected:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // As the launcher hands them over: held back, each with the action the program was started
    // with (the default, or ignored).
    static void holdBack(const std::vector<int>& ignored = {})
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (int number : kSignals) {
            struct sigaction action {
            };
            action.sa_handler = SIG_DFL;
            for (int other : ignored) {
                if (other == number)
                    action.sa_handler = SIG_IGN;
            }
            ::sigaction(number, &action, nullptr);
            sigaddset(&ending, number);
        }
        ::pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    }
};

int failToMakeAPair(int, int, int, int[2])
{
    errno = EMFILE;
    return -1;
}

// Without the socket that carries them to the watcher, the signals are not held back for the
// whole run, to be lost with it: each is let through to its default action, and the log says
// why. One that came while they were held ends the program there and then.
TEST_F(TerminationSignalsAtTheStart, WithoutTheirSocketTheSignalsTakeTheirDefaultActionAndThatIsLogged)
{
    for (int number : kSignals) {
        SCOPED_TRACE(std::string("SIG") + sigabbrev_np(number));
        EXPECT_EXIT(
            {
                holdBack();
                ::raise(number);
                TerminationWatcher::catchSignals(failToMakeAPair);
                std::fprintf(stderr, "SIG%s stayed held back\n", sigabbrev_np(number));
                std::_Exit(0);
            },
            testing::KilledBySignal(number), "ending signals cannot be caught \\(Too many open files\\)");
    }
}

// A signal ignored by whoever started the program (nohup, then the terminal closes; a
// background job of a script) stays ignored, one held back meanwhile too: the run goes on
// through it. The others are still caught and told.
TEST_F(TerminationSignalsAtTheStart, ASignalIgnoredFromTheStartStaysIgnored)
{
    EXPECT_EXIT(
        {
            holdBack({SIGHUP, SIGINT});
            ::raise(SIGHUP);
            TerminationWatcher::catchSignals();
            ::raise(SIGINT);
            ::raise(SIGTERM);

            TerminationWatcher watcher;
            std::vector<int> told;
            QObject::connect(&watcher, &TerminationWatcher::terminationRequested,
                             [&](int number) { told.push_back(number); });
            std::string wrong;
            if (!QTest::qWaitFor([&] { return !told.empty(); }, 5000))
                wrong += "nothing was told; ";
            for (int number : told) {
                if (number != SIGTERM)
                    wrong += std::string("SIG") + sigabbrev_np(number) + " was told; ";
            }
            for (int number : {SIGHUP, SIGINT}) {
                struct sigaction now {
                };
                ::sigaction(number, nullptr, &now);
                if (now.sa_handler != SIG_IGN)
                    wrong += std::string("SIG") + sigabbrev_np(number) + " is no longer ignored; ";
            }
            std::fprintf(stderr, "%s\n", wrong.c_str());
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
