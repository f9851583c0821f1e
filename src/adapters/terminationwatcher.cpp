#include "adapters/terminationwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// Written by the handler, read by the watcher: what is written before a watcher exists stays
// in the socket until one reads it.
int g_terminationFds[2] = {-1, -1};

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int number)
{
    // The handler runs between any two instructions of the program, a system call's failure
    // and the reading of its errno among them.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const auto n = ::write(g_terminationFds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

void TerminationWatcher::catchSignals()
{
    catchSignals(::socketpair);
}

void TerminationWatcher::catchSignals(SocketPairMaker makePair)
{
    if (g_terminationFds[0] >= 0)
        return;
    sigset_t ending;
    sigemptyset(&ending);
    for (int number : kEndingSignals)
        sigaddset(&ending, number);
    int fds[2] = {-1, -1};
    if (makePair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        // Held back any longer, a logout or a kill would wait for the whole run and then be
        // lost with it: the signals end the run at once, as they end any program. Told first, as
        // one that came meanwhile ends it the moment it is let through.
        qWarning("Quorvela: the ending signals cannot be caught (%s); a logout or a kill ends the "
                 "run without saving the tape",
                 std::strerror(errno));
        ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
        return;
    }
    g_terminationFds[0] = fds[0];
    g_terminationFds[1] = fds[1];
    // A handler never waits: a socket full of signals has said all it needs to.
    ::fcntl(g_terminationFds[0], F_SETFL, O_NONBLOCK);

    struct sigaction action {
    };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kEndingSignals) {
        // Ignored by whoever started the program (nohup, a background job of a script): the run
        // is meant to go on through it. The launcher only held it back, so this is still what
        // the program was started with.
        struct sigaction inherited {
        };
        if (::sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
    // The launcher held them back while the libraries loaded: any that came meanwhile is handled
    // now, into the socket.
    ::pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
}

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent)
{
    catchSignals();
    if (g_terminationFds[1] < 0)
        return;
    // Signals already waiting in the socket make it readable at once: the notifier reports them
    // as soon as the event loop runs.
    m_notifier = new QSocketNotifier(g_terminationFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);
}

// The signals stay caught: one that comes while the run ends is part of the end already under
// way, and would otherwise cut it short.
TerminationWatcher::~TerminationWatcher() = default;

void TerminationWatcher::readSignal()
{
    unsigned char byte = 0;
    if (::read(g_terminationFds[1], &byte, 1) == 1)
        Q_EMIT terminationRequested(byte);
}
