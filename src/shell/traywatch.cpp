#include "shell/traywatch.h"

#include "mainwindow/trayhost.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/powermanager.h"
#include "platform/timeofday.h"
#include "shell/shellnames.h"

namespace
{

constexpr int kNormalPicture = TrayHost::kPictureNormal;
constexpr int kBlankPicture = TrayHost::kPictureBlank;
// A blink that nothing keeps alive ends after this many ticks.
constexpr int kBlinkTicks = 13;

int powerOffReason(PowerManager::Outcome outcome)
{
    switch (outcome) {
    case PowerManager::Outcome::NotReached:
        return ShellNames::kPowerOffNotReached;
    case PowerManager::Outcome::NotAllowed:
        return ShellNames::kPowerOffNotAllowed;
    case PowerManager::Outcome::Accepted:
    case PowerManager::Outcome::Refused:
        break;
    }
    return ShellNames::kPowerOffDenied;
}

} // namespace

TrayWatch::TrayWatch(const MessageTable& messages, MessageBoxes& boxes, const Clock& clock, Beeper& beeper,
                     PowerManager& power, TrayWatchHost& host)
    : m_messages(messages), m_boxes(boxes), m_clock(clock), m_beeper(beeper), m_power(power), m_host(host)
{
}

void TrayWatch::scheduleCanceled()
{
    m_boxes.show(m_messages.TextoRecurso(ShellNames::kScheduleCanceled), MessageBoxes::Buttons::Ok,
                 MessageBoxes::Icon::Critical);
}

void TrayWatch::setBlinking(bool on)
{
    m_blinking = on;
    m_host.setBlinkRunning(on);
}

// Due means: an alarm's message is open, or the shutdown's warning time has come.
void TrayWatch::refreshDue()
{
    m_due = m_alarms.anyRinging() || m_shutdown.inWarning(m_clock.now());
}

void TrayWatch::mnuAlarme_Click(int index)
{
    if (index < 0 || index >= m_alarms.count())
        return;
    if (m_alarms.isSet(index)) {
        m_alarms.cancel(index);
        refreshDue();
        m_host.scheduleChanged();
        scheduleCanceled();
        return;
    }
    const QString title = m_messages.TextoRecurso(ShellNames::kAlarm).trimmed();
    const QString typed = m_boxes.inputBox(m_messages.TextoRecurso(ShellNames::kAskAlarmTime), title,
                                           TimeOfDay::format(m_clock.now()));
    // A cancelled box answers nothing, which reads as no time either.
    const std::optional<QTime> time = TimeOfDay::read(typed);
    if (!time) {
        scheduleCanceled();
        return;
    }
    const QString reason =
        m_boxes.inputBox(m_messages.TextoRecurso(ShellNames::kAskAlarmReason), title).toUpper();
    if (reason.trimmed().isEmpty()) {
        scheduleCanceled();
        return;
    }
    // The item may have been set meanwhile from another opening of the menu.
    if (m_alarms.isSet(index))
        return;
    m_alarms.set(index, *time, reason);
    m_host.startWatch();
    m_host.scheduleChanged();
}

void TrayWatch::mnuDesligar_Click()
{
    if (m_shutdown.isSet()) {
        m_shutdown.cancel();
        refreshDue();
        m_host.scheduleChanged();
        scheduleCanceled();
        return;
    }
    const QString typed = m_boxes.inputBox(m_messages.TextoRecurso(ShellNames::kAskShutdownTime),
                                           m_messages.TextoRecurso(ShellNames::kShutdown).trimmed(),
                                           TimeOfDay::format(m_clock.now()));
    const std::optional<QTime> time = TimeOfDay::read(typed);
    if (!time) {
        scheduleCanceled();
        return;
    }
    if (m_boxes.show(m_messages.TextoRecurso(ShellNames::kAskShutdown, typed), MessageBoxes::Buttons::YesNo,
                     MessageBoxes::Icon::Question) != MessageBoxes::Answer::Yes)
        return;
    m_shutdown.set(*time);
    m_host.startWatch();
    m_host.scheduleChanged();
}

void TrayWatch::tmrTempo_Timer()
{
    // The message of a due alarm is modal: while it is open the timers go on, this watch
    // included, and find the alarm ringing, so it is announced once.
    for (int due = m_alarms.firstDue(m_clock.now()); due >= 0; due = m_alarms.firstDue(m_clock.now()))
        ring(due);
    refreshDue();
    if (m_shutdown.inWarning(m_clock.now()))
        setBlinking(true);
}

void TrayWatch::ring(int index)
{
    m_alarms.startRinging(index);
    m_due = true;
    setBlinking(true);
    m_host.scheduleChanged();
    const AlarmSchedule::Alarm alarm = m_alarms.at(index);
    m_boxes.show(
        m_messages.TextoRecurso(ShellNames::kAlarmMessage, TimeOfDay::format(alarm.time), alarm.reason),
        MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    // The user may have cancelled it from the menu meanwhile, and set it anew.
    if (m_alarms.at(index).ringing)
        m_alarms.finishRinging(index);
    refreshDue();
    m_host.scheduleChanged();
}

void TrayWatch::tmrTray_Timer()
{
    if (m_shutdown.isSet() && m_due) {
        m_beeper.beep();
        if (m_shutdown.isDue(m_clock.now())) {
            powerOffNow();
            return;
        }
    }
    if (m_due) {
        for (int i = 0; i < m_alarms.setCount(); ++i)
            m_beeper.beep();
    }
    if (m_blinkPhase.isEmpty())
        m_blinkCount = 0;
    if (m_blinkPhase == QLatin1String("0")) {
        m_blinkPhase = QStringLiteral("1");
        m_host.SysTray(kBlankPicture);
    } else {
        m_blinkPhase = QStringLiteral("0");
        m_host.SysTray(kNormalPicture);
    }
    if (m_blinkCount < 255)
        ++m_blinkCount;
    if (m_blinkCount > kBlinkTicks && !m_due) {
        setBlinking(false);
        m_blinkPhase.clear();
        m_host.SysTray(kNormalPicture);
    }
}

// The schedule is taken down first: the save and the refusal may open message boxes, and the
// timers that run while they are open must not ask again.
void TrayWatch::powerOffNow()
{
    m_shutdown.cancel();
    refreshDue();
    m_host.scheduleChanged();
    if (m_saveTape && !m_saveTape()) {
        // The tape could not be saved, and the user was told why: turning the computer off now
        // would lose it.
        scheduleCanceled();
        return;
    }
    const PowerManager::Result result = m_power.powerOff();
    if (result.accepted()) {
        m_host.endRun();
        return;
    }
    // The system's words come in its language, not the user's: they are for whoever looks into
    // the log, and the user is told the reason in the program's own words.
    qWarning("The power-off was not done: %s", qUtf8Printable(result.systemText));
    m_boxes.show(m_messages.TextoRecurso(ShellNames::kPowerOffRefused,
                                         m_messages.TextoRecurso(powerOffReason(result.outcome))),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
}

void TrayWatch::startBlink()
{
    setBlinking(true);
}
