#pragma once

#include "shell/alarmschedule.h"
#include "shell/shutdownschedule.h"

#include <functional>

class Beeper;
class Clock;
class MessageBoxes;
class MessageTable;
class PowerManager;

// What the watch needs of the tray window around it: its two timers, its icon, its menu and the
// end of the run.
class TrayWatchHost
{
public:
    virtual ~TrayWatchHost() = default;

    // The 500 ms watch: on at the first schedule, then for the rest of the run.
    virtual void startWatch() = 0;
    // The 200 ms beep and blink timer.
    virtual void setBlinkRunning(bool running) = 0;
    // The icon's picture: 0 normal, 2 blank.
    virtual void SysTray(int mode) = 0;
    // The alarms or the shutdown changed: the menu shows them anew.
    virtual void scheduleChanged() = 0;
    // The power-off was accepted: the run ends the ordinary way.
    virtual void endRun() = 0;
};

// The alarm clock and the scheduled shutdown of the tray's Tools menu. The tray window's timers
// only call tmrTempo_Timer and tmrTray_Timer; everything they decide is here, against the clock
// handed in, so it runs the same under a test's clock.
class TrayWatch
{
public:
    TrayWatch(const MessageTable& messages, MessageBoxes& boxes, const Clock& clock, Beeper& beeper,
              PowerManager& power, TrayWatchHost& host);

    // Saves the tape before the computer is turned off; false when it could not be saved (the
    // user has been told why). Without one there is nothing to save.
    void setTapeSaver(std::function<bool()> saver) { m_saveTape = std::move(saver); }

    void mnuAlarme_Click(int index);
    void mnuDesligar_Click();
    // Every 500 ms: announces the due alarms and starts the shutdown's warning.
    void tmrTempo_Timer();
    // Every 200 ms while on: beeps, turns the computer off when its time has come, blinks.
    void tmrTray_Timer();
    // A blink of 14 ticks (a start into the tray, the main window closed into it).
    void startBlink();

    const AlarmSchedule& alarms() const { return m_alarms; }
    const ShutdownSchedule& shutdown() const { return m_shutdown; }
    // Something is due: an alarm's message is open or the shutdown time is near. The blink then
    // goes on, and the beeps sound.
    bool somethingDue() const { return m_due; }
    bool blinking() const { return m_blinking; }

private:
    void scheduleCanceled();
    void ring(int index);
    void powerOffNow();
    void setBlinking(bool on);
    void refreshDue();

    const MessageTable& m_messages;
    MessageBoxes& m_boxes;
    const Clock& m_clock;
    Beeper& m_beeper;
    PowerManager& m_power;
    TrayWatchHost& m_host;
    std::function<bool()> m_saveTape;

    AlarmSchedule m_alarms;
    ShutdownSchedule m_shutdown;
    bool m_due = false;
    bool m_blinking = false;
    // The blink's phase: empty (not blinking), "0" (normal picture shown), "1" (blank shown).
    QString m_blinkPhase;
    int m_blinkCount = 0;
};
