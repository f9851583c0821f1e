#pragma once

#include <QString>
#include <QTime>

class MessageTable;

// The one scheduled power-off of this run, at a time of day.
class ShutdownSchedule
{
public:
    // The warning (beeps and blinking) starts 20 seconds before the time; the power-off is
    // asked for in the five seconds after it.
    static constexpr qint64 kWarningMs = 20000;
    static constexpr qint64 kDueWindowMs = 5000;

    bool isSet() const { return m_set; }
    QTime time() const { return m_time; }

    void set(QTime time)
    {
        m_set = true;
        m_time = time;
    }
    void cancel() { m_set = false; }

    // time - 20 s < now < time + 5 s
    bool inWarning(QTime now) const;
    // time < now < time + 5 s
    bool isDue(QTime now) const;

    // Not set: " Set Time to Turn Off the Computer" trimmed; set: "Turn off the Computer at ...".
    QString caption(const MessageTable& messages) const;

private:
    bool m_set = false;
    QTime m_time;
};
