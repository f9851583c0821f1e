/*
 * Waits once, with microsecond precision, on a monotonic Linux timer file whose readiness a
 * QSocketNotifier reports to the event loop. If the timer cannot be created or armed, a precise
 * single-shot QTimer is used instead, rounded up to whole milliseconds. Both routes call fire(),
 * which emits timeout() at most once.
 */
#include "platform/exactsingleshot.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

ExactSingleShot::ExactSingleShot(std::chrono::microseconds wait, QObject* parent) : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        // The wait splits into whole seconds and leftover nanoseconds, e.g. 1500 µs gives 0 s and
        // 1 500 000 ns.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
        itimerspec when{};
        when.it_value.tv_sec = seconds.count();
        when.it_value.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count();
        // A zero time would disarm the timer instead of firing it at once.
        if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
            when.it_value.tv_nsec = 1;
        // Flags 0 make the time relative to now.
        if (::timerfd_settime(m_fd, 0, &when, nullptr) == 0) {
            m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &ExactSingleShot::fire);
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &ExactSingleShot::fire);
    // Rounding up means never firing early: 1500 µs waits 2 ms.
    m_fallback.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

ExactSingleShot::~ExactSingleShot()
{
    // The notifier goes before the descriptor is closed, so the event loop stops watching it
    // first.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void ExactSingleShot::fire()
{
    if (m_notifier) {
        std::uint64_t expirations = 0;
        // Reading drains the expiration count so the descriptor stops reporting readable; the
        // notifier is then disabled for good.
        [[maybe_unused]] const auto n = ::read(m_fd, &expirations, sizeof expirations);
        m_notifier->setEnabled(false);
    }
    if (m_fired)
        return;
    m_fired = true;
    Q_EMIT timeout();
}
