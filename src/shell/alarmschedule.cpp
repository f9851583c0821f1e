/*
 * Keeps the tray's alarms in a vector that starts with one free item and grows by one each time
 * the last item is set; items are never removed. The tray asks firstDue for an alarm to announce,
 * marks it ringing while its message is open, and finishRinging frees it.
 */
#include "shell/alarmschedule.h"

#include "platform/messagetable.h"
#include "platform/timeofday.h"
#include "shell/shellnames.h"

#include <algorithm>

AlarmSchedule::AlarmSchedule() : m_alarms(1)
{
}

int AlarmSchedule::setCount() const
{
    return int(std::count_if(m_alarms.begin(), m_alarms.end(), [](const Alarm& a) { return a.set; }));
}

bool AlarmSchedule::anyRinging() const
{
    return std::any_of(m_alarms.begin(), m_alarms.end(), [](const Alarm& a) { return a.ringing; });
}

void AlarmSchedule::set(int index, QTime time, const QString& reason)
{
    if (!valid(index))
        return;
    m_alarms[size_t(index)] = Alarm{true, false, time, reason};
    if (index == count() - 1)
        m_alarms.emplace_back();
}

void AlarmSchedule::cancel(int index)
{
    if (valid(index))
        m_alarms[size_t(index)] = Alarm{};
}

int AlarmSchedule::firstDue(QTime now) const
{
    for (int i = 0; i < count(); ++i) {
        const Alarm& alarm = at(i);
        if (!alarm.set || alarm.ringing)
            continue;
        // msFrom gives how long now lies after the alarm's time. For an alarm at 08:00:00,
        // 08:00:03 gives 3000 and is due; 08:00:00 itself (0) and 08:00:05 (5000) are not.
        const qint64 since = TimeOfDay::msFrom(alarm.time, now);
        if (since > 0 && since < kDueWindowMs)
            return i;
    }
    return -1;
}

void AlarmSchedule::startRinging(int index)
{
    if (isSet(index))
        m_alarms[size_t(index)].ringing = true;
}

void AlarmSchedule::finishRinging(int index)
{
    cancel(index);
}

QString AlarmSchedule::caption(int index, const MessageTable& messages) const
{
    if (isSet(index))
        return messages.TextoRecurso(ShellNames::kAlarmItemSet, TimeOfDay::format(at(index).time));
    return messages.TextoRecurso(ShellNames::kAlarm).trimmed();
}
