#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

// One wait, measured to the microsecond. Qt's timers wake the event loop at a whole millisecond,
// up to one after the time asked; this one wakes it when the system's monotonic clock reaches
// the time (a Linux timer file watched by the event loop), and falls back to Qt's most precise
// timer where that cannot be had. It starts when made and fires once.
class ExactSingleShot : public QObject
{
    Q_OBJECT
public:
    explicit ExactSingleShot(std::chrono::microseconds wait, QObject* parent = nullptr);
    ~ExactSingleShot() override;

    // Whether the time has come (and timeout() been sent, to whoever was listening then).
    bool fired() const { return m_fired; }

Q_SIGNALS:
    void timeout();

private:
    void fire();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_fallback;
    bool m_fired = false;
};
