/*
 * Drives TrayWatch, the alarm and shutdown scheduling behind the tray menu, with a fake clock,
 * scripted boxes, a beeper and a power manager, plus a RecordingHost that notes what the watch
 * asks of the tray window. Tests set times through the menu click handlers, whose boxes answer
 * from queued inputs and answers. They then move the fake clock and call tmrTempo_Timer and
 * tmrTray_Timer by hand, in the order the real timers would fire. tmrTempo_Timer notices what has
 * fallen due, and tmrTray_Timer blinks, beeps and acts on a due shutdown. A shared log records
 * tape saving, power-off and end of run, so their order can be checked.
 */
#include "shell/traywatch.h"

#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/timeofday.h"
#include "shell/shellnames.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace
{

// Records what the watch asks of the tray window around it.
class RecordingHost : public TrayWatchHost
{
public:
    void startWatch() override { watching = true; }
    void setBlinkRunning(bool running) override { blinkRunning = running; }
    // Each picture mode is appended, so the last entry is the picture now shown. 0 is the normal
    // picture.
    void SysTray(int mode) override { pictures.push_back(mode); }
    void scheduleChanged() override { ++changes; }
    void endRun() override
    {
        ++ends;
        if (log)
            *log << "end";
    }

    bool watching = false;
    bool blinkRunning = false;
    std::vector<int> pictures;
    int changes = 0;
    int ends = 0;
    QStringList* log = nullptr;
};

class TrayWatchTest : public testing::Test
{
protected:
    TrayWatchTest()
    {
        // Language 2 gives the English texts the tests compare against. The tape saver logs "save"
        // and returns tapeSaves, so a test can make saving fail. The power manager logs "powerOff"
        // when it is called.
        values.Idioma = 2;
        watch.setTapeSaver([this] {
            log << "save";
            return tapeSaves;
        });
        power.onCall = [this] { log << "powerOff"; };
        host.log = &log;
    }

    // Only the time of day changes; the fake clock's date stays as set.
    void at(int h, int m, int s, int ms = 0) { clock.time = QTime(h, m, s, ms); }

    // Sets an alarm on item index through the menu, answering its two boxes.
    void setAlarm(int index, const QString& time, const QString& reason)
    {
        // The first input answers the time box and the second answers the reason box, in that
        // order.
        boxes.inputs = {time, reason};
        watch.mnuAlarme_Click(index);
    }

    // A shutdown set for 09:00:05 comes due: the watch sees the time, then the tray's timer acts.
    void shutdownComesDue()
    {
        at(9, 0, 0);
        setShutdown(QStringLiteral("09:00:05"));
        // Clears the question box, so shown() afterwards holds only what the due shutdown brings.
        boxes.shown.clear();
        at(9, 0, 1);
        watch.tmrTempo_Timer();
        // 100 ms past 09:00:05 puts the clock just inside the time after the shutdown, where the
        // tray timer carries it out.
        at(9, 0, 5, 100);
        watch.tmrTray_Timer();
    }

    void setShutdown(const QString& time)
    {
        boxes.inputs = {time};
        boxes.answers = {MessageBoxes::Answer::Yes};
        watch.mnuDesligar_Click();
    }

    // The message boxes shown so far (every one of them has an icon), and the input boxes.
    QList<FakeMessageBoxes::Shown> shown() const
    {
        QList<FakeMessageBoxes::Shown> boxesShown;
        for (const FakeMessageBoxes::Shown& s : boxes.shown)
            if (s.icon != MessageBoxes::Icon::None)
                boxesShown.append(s);
        return boxesShown;
    }
    QList<FakeMessageBoxes::Shown> asked() const
    {
        // Input boxes are recorded in the same list as message boxes and are told apart only by
        // having no icon.
        QList<FakeMessageBoxes::Shown> inputs;
        for (const FakeMessageBoxes::Shown& s : boxes.shown)
            if (s.icon == MessageBoxes::Icon::None)
                inputs.append(s);
        return inputs;
    }

    QString text(int group, const QString& a1 = {}, const QString& a2 = {}) const
    {
        // Text of a message group in the current Idioma, with up to two arguments filled in.
        return messages.TextoRecurso(group, a1, a2);
    }

    AppValues values;
    MessageTable messages{values};
    FakeClock clock{QDate(2026, 12, 12), QTime(9, 0)};
    FakeMessageBoxes boxes;
    FakeBeeper beeper;
    FakePowerManager power;
    RecordingHost host;
    TrayWatch watch{messages, boxes, clock, beeper, power, host};
    QStringList log;
    bool tapeSaves = true;
};

TEST_F(TrayWatchTest, SettingAnAlarm_CaptionsItsItemAndOffersAFreeOneBelow)
{
    setAlarm(0, QStringLiteral("14:30"), QStringLiteral("call the bank"));

    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(asked()[0].text, QStringLiteral("Enter time:"));
    EXPECT_EQ(asked()[0].title, QStringLiteral("Set Alarm (Scheduling)"));
    // The clock stands at 09:00, so the offered default is the time the box opened.
    EXPECT_EQ(asked()[0].defaultText, QStringLiteral("09:00:00")) << "the time the box opened";
    EXPECT_EQ(asked()[1].text, QStringLiteral("Describe Reason:"));
    EXPECT_TRUE(shown().empty());

    // A reference, so the reads after the later clicks see the changed schedule. The reason is
    // stored in upper case, and setting item 0 adds free item 1, for a count of 2.
    const AlarmSchedule& alarms = watch.alarms();
    ASSERT_EQ(alarms.count(), 2);
    EXPECT_TRUE(alarms.isSet(0));
    EXPECT_EQ(alarms.at(0).reason, QStringLiteral("CALL THE BANK"));
    EXPECT_EQ(alarms.caption(0, messages), QStringLiteral("Sound Alarm at 14:30:00 hs."));
    EXPECT_FALSE(alarms.isSet(1));
    EXPECT_EQ(alarms.caption(1, messages), QStringLiteral("Set Alarm (Scheduling)"));
    EXPECT_TRUE(host.watching);

    // "2:05 pm" is read as 14:05, as the caption shows.
    setAlarm(1, QStringLiteral("2:05 pm"), QStringLiteral("post"));
    EXPECT_EQ(alarms.caption(1, messages), QStringLiteral("Sound Alarm at 14:05:00 hs."));
    // The count of asked boxes stays at 4, because cancelling a set item opens no input box.
    watch.mnuAlarme_Click(1); // a set item: cancels it without asking
    EXPECT_EQ(asked().size(), 4);
    EXPECT_EQ(alarms.count(), 3) << "cancelling keeps the free item that setting added";
    EXPECT_FALSE(alarms.isSet(1));
    EXPECT_EQ(alarms.caption(1, messages), QStringLiteral("Set Alarm (Scheduling)"));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Schedule Canceled"));
    EXPECT_EQ(shown()[0].icon, MessageBoxes::Icon::Critical);
}

TEST_F(TrayWatchTest, RefusedEntries_ScheduleNothingAndSaySo)
{
    struct Case {
        const char* name;
        QString time;
        QString reason;
    };
    const std::vector<Case> badTimes = {
        {"cancelled time box", QString(), QStringLiteral("x")},
        {"not a time", QStringLiteral("soon"), QStringLiteral("x")},
        {"a bare number", QStringLiteral("14"), QStringLiteral("x")},
        {"a time with a date, which never falls due", QStringLiteral("12/12/2026 14:30"),
         QStringLiteral("x")},
        {"a date alone", QStringLiteral("2026-12-12"), QStringLiteral("x")},
        {"no such hour", QStringLiteral("25:00"), QStringLiteral("x")},
    };
    const std::vector<Case> badReasons = {
        {"cancelled reason box", QStringLiteral("14:30"), QString()},
        {"blank reason", QStringLiteral("14:30"), QStringLiteral("   ")},
    };
    // Each refusal must show exactly one Critical "Schedule Canceled" box. The record is then
    // cleared so the next case starts empty.
    auto expectCanceled = [this] {
        ASSERT_EQ(shown().size(), 1);
        EXPECT_EQ(shown()[0].text, text(ShellNames::kScheduleCanceled));
        EXPECT_EQ(shown()[0].icon, MessageBoxes::Icon::Critical);
        boxes.shown.clear();
    };
    for (const std::vector<Case>* table : {&badTimes, &badReasons}) {
        for (const Case& c : *table) {
            SCOPED_TRACE(c.name);
            setAlarm(0, c.time, c.reason);
            EXPECT_FALSE(watch.alarms().isSet(0));
            // A refused entry adds no free item below, so the count stays 1.
            EXPECT_EQ(watch.alarms().count(), 1);
            expectCanceled();
            // Drops any answer a refused entry left unread, so it cannot answer a box in the next
            // case.
            boxes.inputs.clear();
        }
    }
    // The same bad times refused for the shutdown: only the cancel box is shown, with no Yes/No
    // question before it.
    for (const Case& c : badTimes) {
        SCOPED_TRACE(c.name);
        boxes.inputs = {c.time};
        watch.mnuDesligar_Click();
        EXPECT_FALSE(watch.shutdown().isSet());
        expectCanceled();
    }
    // No refusal, of an alarm or a shutdown, ever starts the watch.
    EXPECT_FALSE(host.watching);
}

TEST_F(TrayWatchTest, DueAlarm_ShowsOneMessageBeepsWhileItIsOpenThenFreesItsItem)
{
    setAlarm(0, QStringLiteral("09:00:10"), QStringLiteral("lunch"));
    setAlarm(1, QStringLiteral("18:00"), QStringLiteral("home"));

    // At exactly 09:00:10 the alarm is not yet due. Its window opens just after its time.
    at(9, 0, 10); // the open interval: not yet
    watch.tmrTempo_Timer();
    EXPECT_TRUE(shown().empty());

    // While the message is open the timers go on: five more watches, and beep ticks.
    std::vector<int> beepsPerTick;
    int ticksWhileOpen = 0;
    // Runs while the alarm message is open. Five times, 500 ms apart, both timers fire, as they
    // would behind a real modal box.
    boxes.whileShown = [&] {
        EXPECT_TRUE(watch.alarms().isSet(0)) << "the item stays checked while its message is open";
        for (int i = 0; i < 5; ++i) {
            clock.time = clock.time.addMSecs(500);
            watch.tmrTempo_Timer();
            const int before = beeper.beeps;
            watch.tmrTray_Timer();
            // Two alarms are set (lunch and home), so each tick should beep twice.
            beepsPerTick.push_back(beeper.beeps - before);
            ++ticksWhileOpen;
        }
    };
    // 400 ms into the window, one watch raises the message. The watches inside the open box, up to
    // 09:00:12.9, raise no second one.
    at(9, 0, 10, 400);
    watch.tmrTempo_Timer();
    boxes.whileShown = nullptr;

    ASSERT_EQ(shown().size(), 1) << "one due alarm, one message";
    EXPECT_EQ(shown()[0].text, QStringLiteral("Alarm Scheduled Time:\r\n09:00:10 hs.\r\n\r\nLUNCH"));
    EXPECT_EQ(shown()[0].icon, MessageBoxes::Icon::Information);
    EXPECT_EQ(beepsPerTick, std::vector<int>(size_t(ticksWhileOpen), 2))
        << "one beep per set alarm, each tick";

    EXPECT_FALSE(watch.alarms().isSet(0));
    EXPECT_EQ(watch.alarms().caption(0, messages), QStringLiteral("Set Alarm (Scheduling)"));
    EXPECT_TRUE(watch.alarms().isSet(1));
    EXPECT_FALSE(watch.somethingDue());

    // Closed: no more beeps, and the blink runs out on the normal picture.
    const int beeps = beeper.beeps;
    // The bound of 20 ticks keeps a blink that never ends from hanging the test.
    for (int i = 0; i < 20 && watch.blinking(); ++i)
        watch.tmrTray_Timer();
    EXPECT_EQ(beeper.beeps, beeps);
    EXPECT_FALSE(watch.blinking());
    EXPECT_FALSE(host.blinkRunning);
    EXPECT_EQ(host.pictures.back(), 0);

    // Still inside its five seconds, the freed alarm does not come back.
    at(9, 0, 13);
    watch.tmrTempo_Timer();
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(TrayWatchTest, AlarmFallsDueOnlyInTheFiveSecondsAfterItsTime)
{
    struct Case {
        QTime alarm;
        QTime now;
        bool due;
    };
    const std::vector<Case> cases = {
        {QTime(9, 0, 10), QTime(9, 0, 10), false},
        {QTime(9, 0, 10), QTime(9, 0, 10, 1), true},
        {QTime(9, 0, 10), QTime(9, 0, 14, 999), true},
        {QTime(9, 0, 10), QTime(9, 0, 15), false},
        {QTime(9, 0, 10), QTime(9, 0, 9), false},
        // The same time of day on a later day is the same alarm.
        {QTime(23, 59, 58), QTime(0, 0, 1), true},
        {QTime(23, 59, 58), QTime(23, 59, 57), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.alarm.toString("HH:mm:ss.zzz") + " at " + c.now.toString("HH:mm:ss.zzz")).toStdString());
        AlarmSchedule alarms;
        alarms.set(0, c.alarm, QStringLiteral("X"));
        // firstDue returns the first due item's index, or -1. The window runs from just after the
        // time up to 5 s later, exclusive, so 09:00:10.001 to 09:00:14.999 is due. 23:59:58 is due
        // at 00:00:01, 3 s later across midnight.
        EXPECT_EQ(alarms.firstDue(c.now), c.due ? 0 : -1);
    }
}

TEST_F(TrayWatchTest, AcceptedDefaultTime_FallsDueAtTheNextWatch)
{
    // The user takes the offered time, the time at which the box opened.
    at(9, 0, 0, 200);
    setAlarm(0, TimeOfDay::format(clock.now()), QStringLiteral("x"));
    at(9, 0, 0, 700);
    watch.tmrTempo_Timer();
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(TrayWatchTest, Shutdown_WarnsSavesTheTapeAndAsksForOnePowerOff)
{
    at(9, 0, 0);
    // A one-digit hour is accepted. The question repeats it as typed, while the caption shows
    // 09:00:10.
    setShutdown(QStringLiteral("9:00:10"));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(asked()[0].text.startsWith(QStringLiteral("WARNING:")));
    EXPECT_EQ(asked()[0].title, QStringLiteral("Set Time to Turn Off the Computer"));
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("Do you really want to turn off the computer by 9:00:10 hs. ?"));
    EXPECT_EQ(shown()[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_TRUE(watch.shutdown().isSet());
    EXPECT_EQ(watch.shutdown().caption(messages), QStringLiteral("Turn off the Computer at 09:00:10 hs. "));

    // Ten seconds ahead is inside the warning: blinking and beeping at once.
    at(9, 0, 0, 500);
    watch.tmrTempo_Timer();
    EXPECT_TRUE(watch.somethingDue());
    EXPECT_TRUE(host.blinkRunning);
    // Each step moves 200 ms and ticks the tray timer, with a watch every second step. The loop
    // stops once anything is logged, because save, power-off and end follow in one go. 100 steps
    // cover 20 s.
    for (int i = 0; i < 100; ++i) {
        clock.time = clock.time.addMSecs(200);
        watch.tmrTray_Timer();
        if (i % 2)
            watch.tmrTempo_Timer();
        if (!log.isEmpty())
            break;
    }
    // From 09:00:00.5 to just past 09:00:10 there are about 48 ticks, so at least 45 beeps.
    EXPECT_GE(beeper.beeps, 45) << "a beep every tick of the warning";
    EXPECT_EQ(log, (QStringList{"save", "powerOff", "end"})) << "the tape is saved before the power-off";
    EXPECT_GT(clock.time, QTime(9, 0, 10));
    EXPECT_FALSE(watch.shutdown().isSet());

    // Further ticks must not ask for a second power-off or end the run again.
    for (int i = 0; i < 10; ++i)
        watch.tmrTray_Timer();
    EXPECT_EQ(power.calls, 1);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(TrayWatchTest, Shutdown_RefusedOrUnsavedTape_IsReportedAndTheProgramGoesOn)
{
    struct Case {
        const char* name;
        bool tapeSaves;
        PowerManager::Result answer;
        QStringList log;
        QString message;
    };
    // A refused power-off comes after the tape is saved and is reported with the not-allowed
    // reason as its argument. An unsaved tape stops before any power-off and reports the schedule
    // as cancelled.
    const std::vector<Case> cases = {
        {"refused",
         true,
         {PowerManager::Outcome::NotAllowed, QStringLiteral("Interactive authentication required.")},
         {"save", "powerOff"},
         text(ShellNames::kPowerOffRefused, text(ShellNames::kPowerOffNotAllowed))},
        {"tape not saved", false, {}, {"save"}, text(ShellNames::kScheduleCanceled)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        tapeSaves = c.tapeSaves;
        power.answer = c.answer;
        // Each earlier case cleared the shutdown, so every case schedules a new one on the same
        // fixture.
        shutdownComesDue();
        EXPECT_EQ(log, c.log);
        ASSERT_EQ(shown().size(), 1);
        EXPECT_EQ(shown()[0].text, c.message);
        EXPECT_EQ(shown()[0].icon, MessageBoxes::Icon::Critical);
        EXPECT_FALSE(watch.shutdown().isSet());
        EXPECT_EQ(watch.shutdown().caption(messages), QStringLiteral("Set Time to Turn Off the Computer"));
        EXPECT_EQ(host.ends, 0);

        // Nothing more is asked, and the blink runs out.
        for (int i = 0; i < 20; ++i)
            watch.tmrTray_Timer();
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(watch.blinking());
    }
}

// The system's words for a failed power-off come in its own language; the user is told the
// reason in the chosen one, each reason in words of its own, and the system's words go to the log.
TEST_F(TrayWatchTest, Shutdown_Refused_TellsTheReasonInTheUsersLanguageWithoutTheSystemsWords)
{
    const QString systemText = QStringLiteral(
        "org.freedesktop.DBus.Error.FileNotFound: Failed to connect to socket /x: No such file or directory");
    const std::vector<std::pair<PowerManager::Outcome, const char*>> outcomes = {
        {PowerManager::Outcome::NotReached, "not reached"},
        {PowerManager::Outcome::NotAllowed, "not allowed"},
        {PowerManager::Outcome::Refused, "refused"},
    };
    const std::vector<std::pair<int, const char*>> languages = {
        {1, "Portuguese"}, {2, "English"}, {3, "Spanish"}, {4, "French"}};
    // Static, so the capture-less lambda handed to qInstallMessageHandler as a plain function can
    // reach it.
    static QStringList logged;
    logged.clear();
    // The log is given back however the test ends.
    struct Capture {
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
        // Restores the previous handler even when an ASSERT ends the test early.
        ~Capture() { qInstallMessageHandler(previous); }
    } capture;
    for (const auto& [language, languageName] : languages) {
        values.Idioma = language;
        // Per language, each outcome's message must differ from the ones told before it.
        QStringList told;
        for (const auto& [outcome, outcomeName] : outcomes) {
            SCOPED_TRACE(std::string(languageName) + ", " + outcomeName);
            power.answer = {outcome, systemText};
            shutdownComesDue();
            ASSERT_EQ(shown().size(), 1);
            const QString message = shown()[0].text;
            EXPECT_FALSE(message.contains(QStringLiteral("socket")) ||
                         message.contains(QStringLiteral("DBus")) ||
                         message.contains(QStringLiteral("No such file")))
                << message.toStdString();
            // Compared only up to the first "\r\n" of the refused text in the current language,
            // the line that comes before any reason.
            EXPECT_TRUE(
                message.startsWith(text(ShellNames::kPowerOffRefused).section(QStringLiteral("\r\n"), 0, 0)))
                << message.toStdString();
            EXPECT_FALSE(told.contains(message))
                << "another reason was told the same: " << message.toStdString();
            told << message;
            // Lets the blink run out before the next shutdown is set.
            for (int i = 0; i < 20; ++i)
                watch.tmrTray_Timer();
        }
    }
    // 4 languages times 3 outcomes give 12 refusals, each logging the system's words once.
    EXPECT_EQ(logged.filter(systemText).size(), 12) << logged.join(u'\n').toStdString();
}

TEST_F(TrayWatchTest, Shutdown_AnsweredNoOrCancelled_LeavesNothingScheduled)
{
    boxes.inputs = {QStringLiteral("18:00")};
    // Answering No to the question schedules nothing and starts no watch.
    boxes.answers = {MessageBoxes::Answer::No};
    watch.mnuDesligar_Click();
    EXPECT_FALSE(watch.shutdown().isSet());
    EXPECT_EQ(shown().size(), 1) << "only the question";
    EXPECT_FALSE(host.watching);

    setShutdown(QStringLiteral("18:00"));
    ASSERT_TRUE(watch.shutdown().isSet());
    boxes.shown.clear();
    // Clicking the item while a shutdown is set cancels it without asking.
    watch.mnuDesligar_Click();
    EXPECT_FALSE(watch.shutdown().isSet());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Schedule Canceled"));
    // Past the cancelled time, neither timer asks for a power-off.
    at(18, 0, 1);
    watch.tmrTempo_Timer();
    watch.tmrTray_Timer();
    EXPECT_EQ(power.calls, 0);
}

TEST_F(TrayWatchTest, Blink_LastsFourteenTicksAndEndsOnTheNormalPicture)
{
    watch.startBlink();
    EXPECT_TRUE(host.blinkRunning);
    int ticks = 0;
    while (watch.blinking() && ticks < 100) {
        watch.tmrTray_Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 14);
    // Fifteen pictures for fourteen ticks, alternating normal (0) and 2, and ending on the normal
    // picture.
    const std::vector<int> expected = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
    EXPECT_EQ(host.pictures, expected);
    EXPECT_FALSE(host.blinkRunning);
    // A blink with nothing due does not beep.
    EXPECT_EQ(beeper.beeps, 0);
}

} // namespace
