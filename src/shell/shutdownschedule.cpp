/*
 * Tests the one power-off against the time of day, false while unset, and gives its menu caption.
 */
#include "shell/shutdownschedule.h"

#include "platform/messagetable.h"
#include "platform/timeofday.h"
#include "shell/shellnames.h"

bool ShutdownSchedule::inWarning(QTime now) const
{
    if (!m_set)
        return false;
    const qint64 since = TimeOfDay::msFrom(m_time, now);
    // With a set time of 22:00:00, 21:59:50 gives -10000 ms and lies in the warning; 22:00:05
    // gives 5000 and lies outside both windows.
    return since > -kWarningMs && since < kDueWindowMs;
}

bool ShutdownSchedule::isDue(QTime now) const
{
    if (!m_set)
        return false;
    const qint64 since = TimeOfDay::msFrom(m_time, now);
    return since > 0 && since < kDueWindowMs;
}

QString ShutdownSchedule::caption(const MessageTable& messages) const
{
    if (m_set)
        return messages.TextoRecurso(ShellNames::kShutdownItemSet, TimeOfDay::format(m_time));
    return messages.TextoRecurso(ShellNames::kShutdown).trimmed();
}
