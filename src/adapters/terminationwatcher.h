#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal on the event loop, so a logout, a shutdown
// or a kill still lets the program save the day's tape before it ends.
class TerminationWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // Catches the three signals from now on, for the rest of the process: the program's first
    // step, long before there is an event loop to tell. One that comes before a watcher exists
    // waits for it, and the watcher reports it once its event loop runs. A watcher catches them
    // itself when nobody did before. A signal ignored from the process's start (nohup, a
    // background job of a script) stays ignored. When they cannot be caught, they are let
    // through to their default action, and that is logged.
    static void catchSignals();

    // Makes the socket pair that carries the signals to the watcher: socketpair(2)'s shape.
    using SocketPairMaker = int (*)(int domain, int type, int protocol, int fds[2]);
    // The same with another maker than the system's, to try one that fails.
    static void catchSignals(SocketPairMaker makePair);

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
