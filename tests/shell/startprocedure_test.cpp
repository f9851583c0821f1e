/*
 * Tests the whole start (`StartProcedure::Main`) inside this test process. Each run uses the
 * fixture's own settings file and `FakeServices`, and gets a factory that makes the main window.
 * `run` parses a command line such as "outra", "tempo", "systray" or "fechar" and records the exit
 * code from `finished`. The tests then spin the event loop until the log, the tray or the exit
 * code shows the result. `RecordingMain` stands in for the main window and logs "show", "tempo"
 * and "unload", while `SingleInstance` objects made in the tests play a copy already running.
 * Other tests cover banner timing, the window built ahead, signals during boxes and prints, and
 * the start-time reports on runtime and data folders and on settings that did not read.
 */
#include "shell/startprocedure.h"

#include "adapters/deviceportwriter.h"
#include "adapters/singleinstance.h"
#include "core/calculatormodel.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/tapeoutput.h"
#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "shell/calculahandle.h"
#include "shell/frmstart.h"
#include "shell/frmsystray.h"
#include "shell/mainwindowhandle.h"
#include "shell/settingsprotection.h"
#include "support/fakeservices.h"
#include "support/pseudoterminal.h"
#include "support/scopedenvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

namespace
{

// A main window that only records what the start asks of it.
class RecordingMain : public MainWindowHandle
{
public:
    // The log is held by reference, so entries land in the fixture's own `log` or in a test's
    // local list.
    explicit RecordingMain(QStringList& log) : m_log(log) {}
    // Loaded becomes true at "show" and false again at "unload". The printer test checks that the
    // run ended with the window unloaded.
    bool isLoaded() const override { return m_loaded; }
    void showRestoreFocus() override
    {
        m_log << QStringLiteral("show");
        m_loaded = true;
    }
    void mnuTempo_Click() override { m_log << QStringLiteral("tempo"); }
    void unload() override
    {
        m_log << QStringLiteral("unload");
        m_loaded = false;
    }
    // Saving always reports success, so ending a run never stops on a failed save.
    bool saveStateNow() override { return true; }

private:
    QStringList& m_log;
    bool m_loaded = false;
};

// A whole start in this process, on its own settings file, ended through the tray's exit.
class StartRun : public testing::Test
{
protected:
    // The run is ended through the tray's exit, as a user would end it. Then the start is
    // destroyed while the fakes it uses still exist.
    ~StartRun() override
    {
        if (start && start->tray())
            start->tray()->mnuSair_Click();
        start.reset();
    }

    void run(const QString& commandLine, StartProcedure::MainWindowFactory factory)
    {
        // `Main` returns before the start is through, so each caller waits with `QTest::qWaitFor`
        // on the log, the tray or `exitCode`.
        start = std::make_unique<StartProcedure>(StartupCommand::parse(commandLine), fakes.services,
                                                 std::move(factory));
        QObject::connect(start.get(), &StartProcedure::finished, [this](int code) { exitCode = code; });
        start->Main();
    }

    // A plain start with the real main window, until it shows; handle is that window's.
    void runToTheMainWindow(CalculaHandle** handle)
    {
        *handle = nullptr;
        // Builds the real `CalculaHandle` and hands its address back through `handle` when the
        // factory runs. The wait then lasts until that window is visible, for up to 3000 ms.
        run(QString(),
            [handle](const Services& services, TrayHost& tray,
                     const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
                auto made = std::make_unique<CalculaHandle>(services, tray);
                *handle = made.get();
                return made;
            });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return *handle && (*handle)->window() && (*handle)->window()->isVisible(); }, 3000))
            << "the main window never showed";
    }

    StartProcedure::MainWindowFactory recordingFactory()
    {
        return [this](const Services& services, TrayHost&,
                      const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
            // Captures the instance mark at the moment the window is made. The tests expect "1"
            // for the running copy and "2" for a second window beside it.
            markAtMaking = services.values.instanceMark;
            return std::make_unique<RecordingMain>(log);
        };
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    AppValues values;
    MessageTable messages{values};
    FakeServices fakes{settings, values, messages}; // outlive the start and the main window it makes
    FakeMessageBoxes& boxes = fakes.boxes;
    std::unique_ptr<StartProcedure> start;
    QStringList log;
    QString markAtMaking;
    std::optional<int> exitCode;
};

TEST_F(StartRun, OutraTempoWithNoCopyRunningIsAnOrdinaryFirstStart)
{
    // With no copy holding the lock, "outra tempo" is an ordinary start: mark "1", one "show", and
    // no time mode.
    run(QStringLiteral("outra tempo"), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log == QStringList{QStringLiteral("show")}; }, 3000))
        << log.join(u'|').toStdString();
    EXPECT_EQ(markAtMaking, QStringLiteral("1"));
    EXPECT_EQ(start->values().instanceMark, QStringLiteral("1"));
    // The extra 50 ms gives a late "tempo" or a second window the time to appear before the log is
    // checked again.
    QTest::qWait(50);
    EXPECT_EQ(log, QStringList{QStringLiteral("show")}) << "no time mode and no second window";
    EXPECT_FALSE(exitCode.has_value());
}

TEST_F(StartRun, OutraTempoBesideARunningCopyOpensASecondWindowInTimeMode)
{
    SingleInstance runningCopy;
    // This object takes the lock, so the start under test meets a copy that is already running.
    ASSERT_TRUE(runningCopy.tryBecomeFirst());
    run(QStringLiteral("outra tempo"), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return log == (QStringList{QStringLiteral("show"), QStringLiteral("tempo")});
        },
        3000))
        << log.join(u'|').toStdString();
    EXPECT_EQ(markAtMaking, QStringLiteral("2"));
    // The second window adds no tray icon of its own.
    EXPECT_FALSE(start->tray()->iconVisible());
    EXPECT_FALSE(exitCode.has_value());
}

TEST_F(StartRun, SystrayStartWithoutANotificationAreaShowsTheMainWindow)
{
    // Without a notification area there is nowhere to put the icon, so even "systray" must show
    // the main window.
    fakes.notificationArea.present = false;
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("FicarSystray"),
                         QStringLiteral("False"));
    run(QStringLiteral("systray"), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log == QStringList{QStringLiteral("show")}; }, 3000))
        << log.join(u'|').toStdString();
    EXPECT_FALSE(start->tray()->iconVisible());
    EXPECT_FALSE(start->tray()->blinking());
    EXPECT_FALSE(exitCode.has_value());
}

TEST_F(StartRun, SystrayStart_BlinksTheIconFourteenTicksWithoutShowingTheMainWindow)
{
    fakes.notificationArea.present = true;
    // `Segur` is "True", so the tray's protection item must start checked.
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("Segur"), QStringLiteral("True"));
    run(QStringLiteral("systray"), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->tray() && start->tray()->iconVisible(); }, 3000))
        << "the tray icon never showed";
    frmSysTray& tray = *start->tray();
    EXPECT_TRUE(log.isEmpty()) << "the main window stays hidden";
    EXPECT_TRUE(tray.protection().isChecked()) << "the protection's check mark follows Segur";
    EXPECT_TRUE(tray.trayMenu()->findChild<QAction*>(QStringLiteral("mnuProteger"))->isChecked());

    ASSERT_TRUE(tray.blinking());
    std::vector<int> pictures;
    // The timer is stepped by hand instead of waiting for real ticks. The 20-tick cap keeps a
    // blink that never stops from hanging the test.
    for (int tick = 0; tick < 20 && tray.blinking(); ++tick) {
        tray.watch().tmrTray_Timer();
        pictures.push_back(tray.shownPicture());
    }
    // Each tick pushes one picture while blinking, so the size counts the ticks the blink lasted.
    EXPECT_EQ(pictures.size(), 14u);
    EXPECT_FALSE(tray.blinking());
    EXPECT_EQ(tray.shownPicture(), 0) << "the blink ends on the normal picture";
    EXPECT_EQ(fakes.beeper.beeps, 0);
    EXPECT_EQ(fakes.alarmBeep.beeps, 0) << "a blink with nothing due is silent";
}

TEST_F(StartRun, LanguagePickedInTheMainWindowRecaptionsTheTrayMenu)
{
    // The run starts in language 2. The cases then switch away from it and back.
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("Idiomas2"), QStringLiteral("2"));
    CalculaHandle* handle = nullptr;
    ASSERT_NO_FATAL_FAILURE(runToTheMainWindow(&handle));

    auto trayCaption = [this](const char* name) {
        auto* a = start->tray()->trayMenu()->findChild<QAction*>(QString::fromLatin1(name));
        return a ? a->text() : QStringLiteral("<missing>");
    };
    struct Case {
        const char* item;
        quint8 digit;
    };
    // Each item is paired with the language digit its `MessageTable` is built with: Portuguese 1,
    // French 4, English 2.
    const std::vector<Case> cases = {{"mnuPortuguese", 1}, {"mnuFrench", 4}, {"mnuEnglish", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        handle->window()->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        AppValues inLanguage;
        inLanguage.Idioma = c.digit;
        const MessageTable expected(inLanguage);
        // Each expected caption is built by a `MessageTable` in the picked language. The tray must
        // re-read its texts when the window's language changes.
        EXPECT_EQ(trayCaption("mnuSair"), expected.TextoRecurso(87));
        EXPECT_EQ(trayCaption("mnuSystray"), expected.TextoRecurso(81, QStringLiteral("   Ctrl+Shift+C")));
        EXPECT_EQ(start->tray()->trayMenu()->findChild<QMenu*>(QStringLiteral("mnuUtil"))->title(),
                  expected.TextoRecurso(83));
    }
}

// Saves cut short by a kill leave their half-made files behind. The start that becomes the
// running copy removes them, also when it starts in the tray; a second window beside a running
// copy, whose saves may be under way, leaves them alone.
TEST_F(StartRun, LeftoversOfKilledSavesGoOnlyWithTheStartThatBecomesTheRunningCopy)
{
    fakes.notificationArea.present = true;
    // Only the start that becomes the running copy removes the half-made files. The "outra" start
    // beside a running copy must leave them.
    const struct {
        const char* line;
        bool anotherCopyRuns;
        bool removed;
    } cases[] = {
        {"systray", false, true},
        {"outra", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.clear();
        QTemporaryDir data;
        ScopedEnvironment env;
        // Points the data folder into this case's temporary folder, so the leftover in `Quorvela`
        // is where the start looks.
        env.set("XDG_DATA_HOME", QFile::encodeName(data.path()));
        ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("Quorvela"))));
        // One leftover sits in the data folder and one beside the settings file, both with the
        // ".quorvela-part" suffix.
        const QStringList leftovers = {
            data.filePath(QStringLiteral("Quorvela/.calc1.fita.k3x.quorvela-part")),
            dir.filePath(QStringLiteral(".QVL.ini.a1b.quorvela-part"))};
        for (const QString& path : leftovers) {
            QFile half(path);
            ASSERT_TRUE(half.open(QIODevice::WriteOnly)) << path.toStdString();
            half.write("half");
        }
        std::optional<SingleInstance> runningCopy;
        if (c.anotherCopyRuns) {
            runningCopy.emplace();
            ASSERT_TRUE(runningCopy->tryBecomeFirst());
        }
        run(QString::fromLatin1(c.line), recordingFactory());
        // A tray start brings up its icon, while a second window shows. Either one means the start
        // is up.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return (start->tray() && start->tray()->iconVisible()) ||
                       log.contains(QStringLiteral("show"));
            },
            3000))
            << "the start never came up";
        for (const QString& path : leftovers)
            EXPECT_EQ(QFile::exists(path), !c.removed) << path.toStdString();
        start->tray()->mnuSair_Click();
        start.reset();
        // Removes any leftover that was rightly kept, so it cannot carry into the next case.
        for (const QString& path : leftovers)
            QFile::remove(path);
    }
}

TEST_F(StartRun, FecharReportsFailureWhenTheRunningCopyDoesNotEnd)
{
    // A copy that holds the lock but never answers nor ends.
    SingleInstance stuck;
    // The lock is held, but this object never answers nor ends, so "fechar" has nothing to end.
    ASSERT_TRUE(stuck.tryBecomeFirst());
    start = std::make_unique<StartProcedure>(StartupCommand::parse(QStringLiteral("fechar")), fakes.services,
                                             recordingFactory());
    // Short waits keep the test quick. With 200 and 300 ms the start must give up well within the
    // 5000 ms below.
    start->setWaits(200, 300);
    QObject::connect(start.get(), &StartProcedure::finished, [this](int code) { exitCode = code; });
    start->Main();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exitCode.has_value(); }, 5000)) << "the start never ended";
    EXPECT_EQ(*exitCode, 1);
    EXPECT_TRUE(log.isEmpty()) << "fechar never shows a main window";
}

// What keeps the program from running as it should is told at start, not discovered at the end
// of the day.
// The reason is told in the chosen language, the program's words as well as the system's.
TEST_F(StartRun, RuntimeFolderPlantedAsALinkIsRefusedWithTheReason)
{
    QTemporaryDir runtime;
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The runtime folder's `quorvela` entry is a link to a real folder. The start must refuse it
    // rather than follow it.
    ASSERT_TRUE(QDir().mkpath(runtime.filePath("target")));
    ASSERT_TRUE(QFile::link(runtime.filePath("target"), runtime.filePath("quorvela")));
    struct Case {
        const char* name;
        int language;
        QString refusal;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"English", 2, QStringLiteral("only one copy runs"), QStringLiteral(" is a symbolic link.")},
        {"French", 4, QStringLiteral("une seule copie"), QStringLiteral(" est un lien symbolique.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("Idiomas2"),
                             QString::number(c.language));
        boxes.shown.clear();
        exitCode.reset();
        // Each case starts again with a new language saved, so the refusal and the reason are
        // checked in that language.
        run(QString(), recordingFactory());
        ASSERT_TRUE(QTest::qWaitFor([&] { return exitCode.has_value(); }, 3000)) << "the start never ended";
        EXPECT_EQ(*exitCode, 1);
        // Without a sure single-instance lock, the start makes no window and ends with code 1.
        EXPECT_TRUE(log.isEmpty()) << "no window of a copy that cannot make sure it is the only one";
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.contains(c.refusal)) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[0].text.contains(runtime.filePath("quorvela") + c.reason))
            << boxes.shown[0].text.toStdString();
        start.reset();
    }
}

TEST_F(StartRun, SocketPathTooLongIsToldOnceAndTheCopyRunsAlone)
{
    QTemporaryDir base;
    // A folder name of 120 characters makes the socket path too long for a Unix socket address, so
    // this copy cannot listen.
    const QString runtime = base.filePath(QString(120, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ScopedEnvironment env;
    env.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    run(QString(), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log == QStringList{QStringLiteral("show")}; }, 3000))
        << log.join(u'|').toStdString();
    QTest::qWait(50);
    // One box tells that later starts cannot reach this copy. The copy still runs and shows its
    // window.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("cannot reach this copy")))
        << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(exitCode.has_value()) << "it runs as the only copy";

    // A later start does not wait for an answer that cannot come: it says why and ends.
    AppValues laterValues;
    MessageTable laterMessages{laterValues};
    // The later start uses the same settings file but its own values, messages and boxes, so its
    // single box can be counted alone.
    FakeServices laterFakes{settings, laterValues, laterMessages};
    FakeMessageBoxes& laterBoxes = laterFakes.boxes;
    QStringList laterLog;
    std::optional<int> laterExit;
    StartProcedure later(
        StartupCommand::parse(QString()), laterFakes.services,
        [&laterLog](const Services&, TrayHost&, const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
            return std::make_unique<RecordingMain>(laterLog);
        });
    // Waits of 60000 ms, against the 5000 ms allowed below, prove that the later start ends
    // without waiting for an answer.
    later.setWaits(60000, 60000);
    QObject::connect(&later, &StartProcedure::finished, [&laterExit](int code) { laterExit = code; });
    later.Main();
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterExit.has_value(); }, 5000))
        << "the later start never ended";
    EXPECT_EQ(*laterExit, 1);
    EXPECT_TRUE(laterLog.isEmpty());
    ASSERT_EQ(laterBoxes.shown.size(), 1);
    EXPECT_TRUE(laterBoxes.shown[0].text.contains(QStringLiteral("already running")))
        << laterBoxes.shown[0].text.toStdString();
}

TEST_F(StartRun, DataFolderThatCannotBeWrittenIsToldAtStart)
{
    QTemporaryDir base;
    {
        QFile plain(base.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    ScopedEnvironment env;
    // The data folder would lie inside a regular file, so making it fails with the system's "Not a
    // directory" reason.
    env.set("XDG_DATA_HOME", QFile::encodeName(base.filePath("plain/data")));
    run(QString(), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log == QStringList{QStringLiteral("show")}; }, 3000))
        << log.join(u'|').toStdString();
    // The start still shows its window and tells the problem in exactly one box, which names the
    // folder and the reason.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("cannot write to its data folder")))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(base.filePath("plain/data")))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Not a directory")))
        << boxes.shown[0].text.toStdString();
}

// Settings that were there but did not read give the run the defaults. A start that runs a main
// window says so once its start is through (its window up and, for the running copy, later
// starts answered), with the file and the reason in the run's language; fechar says nothing.
TEST_F(StartRun, SettingsThatDidNotReadAreToldOnceTheStartIsThrough)
{
    const QString path = dir.filePath(QStringLiteral("unread/QVL.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    // The two links point at each other, so the settings file fails to read, with the system
    // reason for `ELOOP`.
    ASSERT_TRUE(QFile::link(path + QStringLiteral(".other"), path));
    ASSERT_TRUE(QFile::link(path, path + QStringLiteral(".other")));
    struct Case {
        const char* what;
        QString commandLine;
        bool anotherCopyRuns;
        bool told;
    };
    // The running copy and the second window tell the failure, while "fechar", which makes no
    // window, stays silent and ends with code 0.
    const std::vector<Case> cases = {
        {"the running copy", QString(), false, true},
        {"a second window beside the running copy", QStringLiteral("outra"), true, true},
        {"fechar with no copy running", QStringLiteral("fechar"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore unread(path);
        AppValues unreadValues;
        MessageTable unreadMessages{unreadValues};
        FakeServices unreadFakes{unread, unreadValues, unreadMessages};
        std::optional<SingleInstance> other;
        if (c.anotherCopyRuns) {
            other.emplace();
            ASSERT_TRUE(other->tryBecomeFirst());
        }
        QStringList unreadLog;
        QStringList logAtTheBox;
        bool listeningAtTheBox = false;
        // When the box shows, this records what the window had logged and whether the socket file
        // exists. This proves the box came after "show" and, for the running copy, after it
        // started listening.
        unreadFakes.boxes.whileShown = [&] {
            logAtTheBox = unreadLog;
            listeningAtTheBox = QFile::exists(SingleInstance::socketPath());
        };
        std::optional<int> unreadExit;
        StartProcedure unreadStart(StartupCommand::parse(c.commandLine), unreadFakes.services,
                                   [&unreadLog](const Services&, TrayHost&,
                                                const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
                                       return std::make_unique<RecordingMain>(unreadLog);
                                   });
        QObject::connect(&unreadStart, &StartProcedure::finished,
                         [&unreadExit](int code) { unreadExit = code; });
        unreadStart.Main();
        if (c.told) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !unreadFakes.boxes.shown.isEmpty(); }, 3000))
                << "nothing was told";
            QTest::qWait(50);
            ASSERT_EQ(unreadFakes.boxes.shown.size(), 1)
                << unreadFakes.boxes.texts().join(u'\n').toStdString();
            // The expected text is built the way the start must build it: the `kNotReadGroup`
            // message, the native path, and the `ELOOP` reason put into the run's language.
            EXPECT_EQ(unreadFakes.boxes.shown[0].text,
                      unreadMessages.TextoRecurso(
                          SettingsStore::kNotReadGroup, QDir::toNativeSeparators(path),
                          FailureReasons::inLanguage(unreadMessages,
                                                     QString::fromLocal8Bit(std::strerror(ELOOP)))));
            EXPECT_EQ(unreadFakes.boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
            EXPECT_EQ(logAtTheBox, QStringList{QStringLiteral("show")}) << "told before the window was up";
            EXPECT_EQ(listeningAtTheBox, !c.anotherCopyRuns) << "told before later starts are answered";
            EXPECT_FALSE(unreadExit.has_value());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return unreadExit.has_value(); }, 3000))
                << "the start never ended";
            EXPECT_EQ(*unreadExit, 0);
            EXPECT_TRUE(unreadFakes.boxes.shown.isEmpty())
                << unreadFakes.boxes.texts().join(u'\n').toStdString();
        }
        // Only starts that made a tray are ended through it, so a "fechar" run is left as it
        // finished.
        if (unreadStart.tray())
            unreadStart.tray()->mnuSair_Click();
    }
}

// A logout or a kill while a box of the start waits for the user: the run ends the ordinary way,
// at once, and no window is made afterwards to be thrown away. (Without its handler in place,
// the signal would end this whole test program.)
TEST_F(StartRun, SignalWhileAStartBoxWaitsEndsTheRunCleanly)
{
    QTemporaryDir base;
    {
        QFile plain(base.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    ScopedEnvironment env;
    // The broken data folder makes the start show a box, and the signal is raised while that box
    // waits.
    env.set("XDG_DATA_HOME", QFile::encodeName(base.filePath("plain/data")));
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        log.clear();
        exitCode.reset();
        boxes.shown.clear();
        // Raises the signal from inside the box and keeps spinning events there until the run
        // ends, as the box's own loop would.
        boxes.whileShown = [&] {
            ::raise(signalNumber);
            // The box's own event loop, as long as the run takes to end.
            EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode.has_value(); }, 3000))
                << "the run did not end while its box waited";
        };
        run(QString(), recordingFactory());
        ASSERT_TRUE(QTest::qWaitFor([&] { return exitCode.has_value(); }, 3000)) << "the run never ended";
        // A signal ends the run the ordinary way, with code 0 and not a crash.
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(boxes.shown.size(), 1);
        // A window made late, after the box returned, would reach the log within these 200 ms.
        QTest::qWait(200);
        EXPECT_EQ(log, QStringList()) << "no main window is made after the run was ended";
        boxes.whileShown = nullptr;
        start.reset();
    }
}

// A signal while a window's own box waits (a real one, in its own event loop inside the
// application's): the box closes, the code that opened it goes on, and only then, back in the
// application's loop, does the run end, unloading the main window that code may still use.
TEST_F(StartRun, SignalWhileABoxWaitsClosesItAndEndsTheRunOnceItsCodeHasGoneOn)
{
    run(QString(), recordingFactory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log == QStringList{QStringLiteral("show")}; }, 5000))
        << log.join(' ').toStdString();

    QEventLoop application;
    // This loop plays the application's loop. The run's end quits it.
    QObject::connect(start.get(), &StartProcedure::finished, &application, &QEventLoop::quit);
    bool timedOut = false;
    // If the run never ends, this guard closes any modal box and leaves the loop after 15 s, so
    // the test can fail instead of hanging.
    QTimer::singleShot(15000, &application, [&] {
        timedOut = true;
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->done(QDialog::Rejected);
        application.quit();
    });
    QTimer::singleShot(0, &application, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvela"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        // The signal is raised once the box's own loop is running.
        QTimer::singleShot(0, &box, [] { ::raise(SIGTERM); });
        box.exec();
        log << QStringLiteral("box returned");
    });
    application.exec();

    EXPECT_FALSE(timedOut) << "the run did not end";
    EXPECT_EQ(exitCode, 0);
    // The order proves that the box returned and its code went on before the window was unloaded.
    EXPECT_EQ(
        log, (QStringList{QStringLiteral("show"), QStringLiteral("box returned"), QStringLiteral("unload")}));
}

// A logout or a kill while a roll printer takes nothing: the print ends within one wait for the
// printer, untold, and the run ends the ordinary way, long before the printer's time limit.
TEST_F(StartRun, SignalWhileThePrinterTakesNothingEndsThePrintAndTheRunAtOnce)
{
    PseudoTerminal printer; // nobody reads its other side
    ASSERT_FALSE(printer.port().isEmpty());
    // Port "LPT1" is mapped to the pseudo terminal, and nothing reads its other side.
    DevicePortWriter device({{QStringLiteral("LPT1"), QStringList{printer.port()}}});
    fakes.ports.device = &device;
    CalculaHandle* handle = nullptr;
    ASSERT_NO_FATAL_FAILURE(runToTheMainWindow(&handle));
    QString block;
    // 4000 lines of 29 characters: 24 for the right-aligned "5,00", then " +\r\n". That is far
    // more than the unread terminal takes, so the print stalls.
    for (int i = 0; i < 4000; ++i)
        block += QStringLiteral("5,00").rightJustified(24, u' ') + QStringLiteral(" +\r\n");
    handle->window()->model().appendTapeBlock(block);
    boxes.shown.clear();
    // The answer to the port prompt, so the print goes to the stalled terminal.
    boxes.input = QStringLiteral("LPT1");

    QElapsedTimer sinceSignal;
    // Raises SIGTERM the first time the writer reports a stall, and starts the clock used for the
    // time check below.
    fakes.ports.whileStalled = [&] {
        if (!sinceSignal.isValid()) {
            sinceSignal.start();
            ::raise(SIGTERM);
        }
    };
    QEventLoop application;
    QObject::connect(start.get(), &StartProcedure::finished, &application, &QEventLoop::quit);
    bool timedOut = false;
    QTimer::singleShot(15000, &application, [&] {
        timedOut = true;
        application.quit();
    });
    bool printReturned = false;
    QTimer::singleShot(0, &application, [&] {
        handle->window()->mnuMatricial_Click();
        printReturned = true;
    });
    application.exec();

    ASSERT_TRUE(sinceSignal.isValid()) << "the printer never kept a line waiting";
    EXPECT_FALSE(timedOut) << "the run did not end";
    EXPECT_TRUE(printReturned);
    EXPECT_EQ(exitCode, 0);
    // The run must end well within half of the writer's default time limit, counted from the
    // signal.
    EXPECT_LT(sinceSignal.elapsed(), DevicePortWriter::kDefaultTimeLimitMs / 2);
    // A signalled print ends as `Cancelled` with no error text, and no box reports it.
    EXPECT_EQ(fakes.ports.lastResult, (PortWriter::Result{PortWriter::Outcome::Cancelled, {}}));
    // The port prompt is the only box: the cancelled print is not told to the user.
    EXPECT_EQ(boxes.texts(), QStringList{messages.TextoRecurso(TapeOutput::kPortPromptGroup)});
    EXPECT_FALSE(handle->isLoaded()) << "the run ended without closing the main window";
}

TEST_F(StartRun, MainWindowIsBuiltAheadWhileTheBannerWaitsOnlyForAStartThatShowsItAtOnce)
{
    fakes.notificationArea.present = true;
    const struct {
        const char* line;
        QStringList log;
    } cases[] = {
        {"", {QStringLiteral("prepare 1"), QStringLiteral("show")}},
        {"systray", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.clear();
        markAtMaking.clear();
        start = std::make_unique<StartProcedure>(StartupCommand::parse(QString::fromLatin1(c.line)),
                                                 fakes.services, recordingFactory());
        // Built after the start-up values are read, so with the window's real folders and marks.
        start->setMainWindowPreparer([this](const Services& services, TrayHost&) {
            // An empty `CaminhoApp` would mean the preparer ran before the start-up values were
            // read.
            log << (services.values.CaminhoApp.isEmpty()
                        ? QStringLiteral("prepare before the values")
                        : QStringLiteral("prepare ") + services.values.instanceMark);
        });
        start->Main();
        // The factory runs in both cases, so the wait ends once the start has made the window,
        // shown or not.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !markAtMaking.isEmpty(); }, 3000));
        QTest::qWait(20);
        EXPECT_EQ(log, c.log);
        start->tray()->mnuSair_Click();
        start.reset();
    }
}

} // namespace

namespace
{

// The banner is found by its object name among the visible top-level widgets.
bool bannerShowing()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmStart") && widget->isVisible())
            return true;
    }
    return false;
}

// The start that will be the running copy loads its main window while the banner shows, holding
// the lock already; one that will not, or that has a data folder problem to tell first, leaves
// it all to the banner's time.
TEST_F(StartRun, OnlyTheRunningCopyLoadsItsWindowWhileTheBannerShows)
{
    QTemporaryDir base;
    {
        QFile plain(base.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    enum class Other { None, RunningCopy, UnusableDataFolder };
    const struct {
        const char* name;
        Other other;
        QStringList log;
    } cases[] = {
        {"first copy",
         Other::None,
         {QStringLiteral("prepare"), QStringLiteral("load, banner showing, lock held"),
          QStringLiteral("made"), QStringLiteral("show")}},
        {"another copy runs", Other::RunningCopy, {QStringLiteral("prepare")}},
        {"data folder unusable",
         Other::UnusableDataFolder,
         {QStringLiteral("prepare"), QStringLiteral("made"), QStringLiteral("show")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        boxes.shown.clear();
        exitCode.reset();
        std::optional<SingleInstance> runningCopy;
        if (c.other == Other::RunningCopy) {
            runningCopy.emplace();
            ASSERT_TRUE(runningCopy->tryBecomeFirst());
        }
        ScopedEnvironment env;
        if (c.other == Other::UnusableDataFolder)
            env.set("XDG_DATA_HOME", QFile::encodeName(base.filePath("plain/data")));

        // The factory logs "made", so the log shows when the window is made compared with the
        // load.
        start = std::make_unique<StartProcedure>(StartupCommand::parse(QString()), fakes.services,
                                                 [this](const Services&, TrayHost&, const StartupCommand&) {
                                                     log << QStringLiteral("made");
                                                     return std::make_unique<RecordingMain>(log);
                                                 });
        start->setWaits(200, 300);
        start->setMainWindowPreparer(
            [this](const Services&, TrayHost&) { log << QStringLiteral("prepare"); },
            [this] {
                SingleInstance another;
                log << QStringLiteral("load, banner %1, lock %2")
                           .arg(bannerShowing() ? QStringLiteral("showing") : QStringLiteral("gone"),
                                another.tryBecomeFirst() ? QStringLiteral("free") : QStringLiteral("held"));
            });
        QObject::connect(start.get(), &StartProcedure::finished, [this](int code) { exitCode = code; });
        start->Main();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return log.contains(QStringLiteral("show")) || exitCode; }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(log, c.log);
        // Only the unusable data folder shows a box, and its load waits until that box is through.
        EXPECT_EQ(boxes.shown.size(), c.other == Other::UnusableDataFolder ? 1 : 0);
        if (start->tray())
            start->tray()->mnuSair_Click();
        start.reset();
    }
}

// Keeps the banner's show() busy until its time is up, as a busy display connection or a slow
// machine may: the timer is then handled inside show(), before the start listens.
class TimeUpInsideShow : public QObject
{
public:
    // On a banner's show event, this spins events until the banner's time is up, so that time
    // passes inside `show()`.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* banner = qobject_cast<frmStart*>(watched)) {
                delivered = QTest::qWaitFor([banner] { return banner->timeUp(); }, 3000);
            }
        }
        // Returning false lets the show event go on to the banner.
        return false;
    }
    bool delivered = false;
};

// The banner's 100 ms are the only thing that moves the start on: however early they run out,
// and whatever happens to the banner meanwhile, the main window shows, once.
TEST_F(StartRun, TheBannersTimeMovesTheStartOnHoweverEarlyItRunsOut)
{
    enum class Before { Nothing, TimeUpBeforeMain, TimeUpInsideShow, BannerClosed };
    const struct {
        const char* name;
        Before before;
    } cases[] = {
        {"time up after Main", Before::Nothing},
        {"time up before Main", Before::TimeUpBeforeMain},
        {"time up inside the banner's show()", Before::TimeUpInsideShow},
        {"banner closed before its time, Main after it", Before::BannerClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        TimeUpInsideShow slowShow;
        if (c.before == Before::TimeUpInsideShow)
            qApp->installEventFilter(&slowShow);
        const StartupCommand command = StartupCommand::parse(QString());
        // As the composition root does: the banner first, the services and the start after it.
        QPointer<frmStart> banner = StartProcedure::makeBanner(command);
        // The filter is needed only while the banner is made, so it never sees later show events.
        qApp->removeEventFilter(&slowShow);
        if (c.before == Before::TimeUpInsideShow)
            ASSERT_TRUE(slowShow.delivered) << "the banner's time never came inside show()";
        if (c.before == Before::TimeUpBeforeMain)
            ASSERT_TRUE(QTest::qWaitFor([&banner] { return banner->timeUp(); }, 3000));
        if (c.before == Before::BannerClosed) {
            banner->close();
            // After 150 ms any late deletion would have run, and the pointer must still be valid.
            QTest::qWait(150);
            ASSERT_TRUE(banner) << "a closed banner is still the start's to delete";
        }
        start = std::make_unique<StartProcedure>(command, fakes.services, recordingFactory());
        // Receiving a banner that has already timed out or closed, `Main` must still move on and
        // show the window.
        start->Main(banner);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !log.isEmpty(); }, 3000))
            << "the main window never showed";
        QTest::qWait(150);
        // The main window showed exactly once in every ordering.
        EXPECT_EQ(log, QStringList{QStringLiteral("show")});
        start->tray()->mnuSair_Click();
        start.reset();
        // The `QPointer` is null after the start is destroyed, so the start deleted its banner.
        EXPECT_FALSE(banner) << "the start deletes its banner";
    }
}

// The load may ask something (a box with an event loop of its own) past the banner's time: the
// window is shown once, after the load.
TEST_F(StartRun, ALoadThatOutlastsTheBannersTimeIsWaitedFor)
{
    start = std::make_unique<StartProcedure>(StartupCommand::parse(QString()), fakes.services,
                                             recordingFactory());
    start->setMainWindowPreparer([](const Services&, TrayHost&) {},
                                 [this] {
                                     log << QStringLiteral("load begins");
                                     QTest::qWait(250);
                                     log << QStringLiteral("load ends");
                                 });
    start->Main();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("show")); }, 5000))
        << "the main window never showed";
    QTest::qWait(50);
    // "show" comes only after "load ends", once.
    EXPECT_EQ(log, (QStringList{QStringLiteral("load begins"), QStringLiteral("load ends"),
                                QStringLiteral("show")}));
}

} // namespace
