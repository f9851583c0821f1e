#pragma once

#include <QString>
#include <QTime>

#include <vector>

class MessageTable;

// The alarms of the tray's Tools menu, one per menu item, for this run only. There is always
// one free item below the last set one, so the user can add another alarm.
class AlarmSchedule
{
public:
    // An alarm falls due in the five seconds after its time.
    static constexpr qint64 kDueWindowMs = 5000;

    struct Alarm {
        bool set = false;
        // Its message is open: it is not announced again, and it stays set until closed.
        bool ringing = false;
        QTime time;
        QString reason;
    };

    AlarmSchedule();

    int count() const { return int(m_alarms.size()); }
    const Alarm& at(int index) const { return m_alarms.at(size_t(index)); }
    bool isSet(int index) const { return valid(index) && at(index).set; }
    int setCount() const;
    bool anyRinging() const;

    // Sets the alarm of item index, and offers a new free item when it was the last one.
    void set(int index, QTime time, const QString& reason);
    // Frees the item; the extra free item made when it was set stays.
    void cancel(int index);

    // The first set alarm whose time has just passed (time < now < time + 5 s) and whose
    // message is not open yet; -1 when none.
    int firstDue(QTime now) const;
    void startRinging(int index);
    // Its message was closed: the item is free again.
    void finishRinging(int index);

    // Free: " Set Alarm (Scheduling)" trimmed; set: "Sound Alarm at hh:mm:ss hs.".
    QString caption(int index, const MessageTable& messages) const;

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    std::vector<Alarm> m_alarms;
};
