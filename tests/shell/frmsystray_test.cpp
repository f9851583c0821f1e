/*
 * Tests for the tray menu of frmSysTray. A fixture builds a settings store in a temporary folder,
 * the app values, the message table, a recording main window and fake services, then hands them to
 * a tray built with an empty startup command. Each test picks a language by setting Idioma and
 * calling fTraduzir, then triggers menu actions or calls the click and timer handlers directly. It
 * checks captions, check marks, the owner-drawn menu records, the shortcut file and a shared log
 * that records the order of saves, power-offs and window closes.
 */
#include "shell/frmsystray.h"
#include "shell/shellnames.h"

#include "controls/ownerdrawnmenus.h"
#include "platform/appvalues.h"
#include "platform/desktopentry.h"
#include "platform/messagetable.h"
#include "platform/options.h"
#include "platform/settingsstore.h"
#include "shell/mainwindowhandle.h"

#include "support/desktopexec.h"
#include "support/fakeservices.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

// Main window that writes each call into the shared log, so a test sees its calls in order among
// the other logged events. showRestoreFocus sets loaded and unload clears it. saveStateNow always
// reports success.
class FakeMain : public MainWindowHandle
{
public:
    // Only a reference is kept, so the list must outlive this object; the fixture declares log
    // before main for that reason.
    explicit FakeMain(QStringList& log) : m_log(log) {}
    bool isLoaded() const override { return loaded; }
    void showRestoreFocus() override
    {
        m_log << "show";
        loaded = true;
    }
    void mnuTempo_Click() override { m_log << "tempo"; }
    void unload() override
    {
        m_log << "frmCalcula";
        loaded = false;
    }
    bool saveStateNow() override
    {
        m_log << "save";
        return true;
    }
    // Public so a test can mark the window as loaded before exit or shutdown, without calling
    // showRestoreFocus.
    bool loaded = false;

private:
    QStringList& m_log;
};

// A stand-in for a tool window that records when it is closed.
class RecordingWindow : public QWidget
{
public:
    // The object name is what gets logged, so tests match closes by name.
    RecordingWindow(const QString& name, QStringList& log) : m_log(log) { setObjectName(name); }

protected:
    // Logs the name and leaves the event as it came, so the close is not refused.
    void closeEvent(QCloseEvent*) override { m_log << objectName(); }

private:
    QStringList& m_log;
};

// Members are built in declaration order, and that order matters: settings needs dir, messages
// needs values, main needs log, fakes needs the first three, and tray needs fakes.
class TrayTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // The ini file lives in the temporary folder, so each test starts from empty settings.
    SettingsStore settings{dir.filePath("QVL.ini")};
    AppValues values;
    MessageTable messages{values};
    QStringList log;
    FakeMain main{log};
    FakeServices fakes{settings, values, messages};
    frmSysTray tray{fakes.services, StartupCommand::parse({})};

    // The main window is attached before each test body runs, after the tray is built.
    void SetUp() override { tray.setMainWindow(&main); }

    // Returns "<missing>" instead of crashing on a null action, so a missing item fails as a
    // readable text mismatch.
    QString caption(const char* name) const
    {
        auto* a = tray.trayMenu()->findChild<QAction*>(QString::fromLatin1(name));
        return a ? a->text() : QStringLiteral("<missing>");
    }
};

TEST_F(TrayTest, MenuIsCaptionedInEachLanguage)
{
    QStringList exitCaptions;
    for (quint8 idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(idioma);
        values.Idioma = idioma;
        // Captions are only re-read by fTraduzir; setting Idioma alone changes nothing in the
        // menu.
        tray.fTraduzir();
        for (const char* name :
             {"mnuSystray", "mnuAlarme(0)", "mnuDesligar", "mnuProteger", "mnuAtalho", "mnuSair"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(caption(name).trimmed().isEmpty());
        }
        // The second argument to TextoRecurso is the shortcut text the tray appends to message 81.
        EXPECT_EQ(caption("mnuSystray"), messages.TextoRecurso(81, QStringLiteral("   Ctrl+Shift+C")));
        EXPECT_TRUE(caption("mnuSystray").endsWith(QStringLiteral("   Ctrl+Shift+C")));
        // The alarm and shutdown captions are stored with blanks around them for the menu.
        EXPECT_EQ(caption("mnuAlarme(0)"), messages.TextoRecurso(67).trimmed());
        EXPECT_EQ(caption("mnuDesligar"), messages.TextoRecurso(70).trimmed());
        exitCaptions << caption("mnuSair");
    }
    // Captions are appended in loop order 1 to 4, so index 1 holds language 2, the English one.
    EXPECT_EQ(exitCaptions.at(1), QStringLiteral("Exit"));
    values.Idioma = 2;
    tray.fTraduzir();
    EXPECT_EQ(caption("mnuSystray"), QStringLiteral("Show Calculator    Ctrl+Shift+C"));
    // Four distinct captions left after removing duplicates means no two languages share the Exit
    // text.
    exitCaptions.removeDuplicates();
    EXPECT_EQ(exitCaptions.size(), 4) << "each language has its own caption for Exit";
}

// The desktop is asked about its own locks only when the Tools menu opens, never at the start.
TEST_F(TrayTest, ProtectItem_SaysNothingIsLockedUnlessTheDesktopHasLocksOfItsOwn)
{
    values.Idioma = 2;
    tray.fTraduzir();
    // Translating alone must not query the desktop's locks; the count stays 0 until the Tools menu
    // opens.
    EXPECT_EQ(fakes.lockdown.asked, 0);
    EXPECT_EQ(caption("mnuProteger"), messages.TextoRecurso(ShellNames::kProtect));
    QMenu* tools = tray.trayMenu()->findChild<QMenu*>(ShellNames::kToolsMenu);
    ASSERT_NE(tools, nullptr);
    // Emitting the signal stands in for the user opening the Tools menu.
    emit tools->aboutToShow();
    EXPECT_GT(fakes.lockdown.asked, 0);
    EXPECT_EQ(caption("mnuProteger"), QStringLiteral("Protect Settings (nothing is locked on Linux)"));

    // Once the desktop reports locks of its own, the caption drops the "nothing is locked" note.
    fakes.lockdown.present = true;
    emit tools->aboutToShow();
    EXPECT_EQ(caption("mnuProteger"), QStringLiteral("Protect Settings"));
    values.Idioma = 3;
    tray.fTraduzir();
    EXPECT_EQ(caption("mnuProteger"), messages.TextoRecurso(ShellNames::kProtectDesktop))
        << "kept in a new language";
}

TEST_F(TrayTest, ToolsItems_ShowTheScheduleInTheCurrentLanguage)
{
    values.Idioma = 2;
    tray.fTraduzir();
    auto item = [this](const char* name) {
        return tray.trayMenu()->findChild<QAction*>(QString::fromLatin1(name));
    };
    ASSERT_NE(item("mnuAlarme(0)"), nullptr);
    // At the start there is exactly one alarm item; a second appears only after an alarm is set.
    EXPECT_EQ(item("mnuAlarme(1)"), nullptr);

    // Refused entries leave the items as they were, though a picked item toggles itself.
    fakes.boxes.inputs = {QStringLiteral("never")};
    item("mnuAlarme(0)")->trigger();
    fakes.boxes.inputs = {QStringLiteral("18:00")};
    fakes.boxes.answers = {MessageBoxes::Answer::No};
    item("mnuDesligar")->trigger();
    fakes.boxes.answers = {MessageBoxes::Answer::No};
    item("mnuProteger")->trigger();
    for (const char* name : {"mnuAlarme(0)", "mnuDesligar", "mnuProteger"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(item(name)->isChecked());
    }
    EXPECT_EQ(item("mnuAlarme(1)"), nullptr);

    // An alarm takes two inputs: the time, then a description.
    fakes.boxes.inputs = {QStringLiteral("14:30"), QStringLiteral("dentist")};
    item("mnuAlarme(0)")->trigger();
    ASSERT_NE(item("mnuAlarme(1)"), nullptr) << "a free item is offered below the set one";
    EXPECT_TRUE(item("mnuAlarme(0)")->isChecked());
    EXPECT_FALSE(item("mnuAlarme(1)")->isChecked());
    // "14:30" is shown with seconds as 14:30:00.
    EXPECT_EQ(caption("mnuAlarme(0)"), QStringLiteral("Sound Alarm at 14:30:00 hs."));
    EXPECT_TRUE(tray.watching());

    fakes.boxes.inputs = {QStringLiteral("18:00")};
    fakes.boxes.answers = {MessageBoxes::Answer::Yes};
    item("mnuDesligar")->trigger();
    EXPECT_TRUE(item("mnuDesligar")->isChecked());
    // The shutdown caption keeps a trailing blank after "hs.".
    EXPECT_EQ(caption("mnuDesligar"), QStringLiteral("Turn off the Computer at 18:00:00 hs. "));

    // A change of language keeps saying what is set.
    values.Idioma = 1;
    tray.fTraduzir();
    EXPECT_EQ(caption("mnuAlarme(0)"), messages.TextoRecurso(45, QStringLiteral("14:30:00")));
    EXPECT_EQ(caption("mnuAlarme(1)"), messages.TextoRecurso(67).trimmed());
    EXPECT_EQ(caption("mnuDesligar"), messages.TextoRecurso(80, QStringLiteral("18:00:00")));
    EXPECT_TRUE(item("mnuAlarme(0)")->isChecked());
}

// The shutdown is due at 09:00:03. At 09:00:01 the minute timer starts the warning blink; at
// 09:00:03.200, two tray ticks are enough to save, power off and unload.
TEST_F(TrayTest, DueShutdown_SavesTheTapeThenPowersOffOnceAndEndsTheRun)
{
    main.loaded = true;
    bool finished = false;
    QObject::connect(&tray, &frmSysTray::finished, [&] { finished = true; });
    fakes.power.onCall = [this] { log << "powerOff"; };
    fakes.boxes.inputs = {QStringLiteral("09:00:03")};
    fakes.boxes.answers = {MessageBoxes::Answer::Yes};
    tray.mnuDesligar_Click();
    fakes.clock.time = QTime(9, 0, 1);
    tray.watch().tmrTempo_Timer();
    EXPECT_TRUE(tray.blinking());
    fakes.clock.time = QTime(9, 0, 3, 200);
    tray.watch().tmrTray_Timer();
    tray.watch().tmrTray_Timer();
    // The save comes before the power-off, and the main window is unloaded only after both.
    EXPECT_EQ(log, (QStringList{"save", "powerOff", "frmCalcula"}));
    EXPECT_EQ(fakes.power.calls, 1);
    // The warning uses the alarm beeper; the plain beeper must stay silent.
    EXPECT_EQ(fakes.alarmBeep.beeps, 1) << "the warning beeps with the alarm's own sound";
    EXPECT_EQ(fakes.beeper.beeps, 0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(tray.watching());
    EXPECT_FALSE(tray.blinking());
}

// Fourteen ticks at 200 ms each make 2800 ms. After six ticks (1200 ms) the icon is still
// blinking, and it must stop within 3000 ms.
TEST_F(TrayTest, BlinkLastsFourteenTicksAndEndsOnTheNormalPicture)
{
    tray.startBlink();
    EXPECT_TRUE(tray.blinking());
    QTest::qWait(200 * 6);
    EXPECT_TRUE(tray.blinking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.blinking(); }, 3000)) << "the icon never stopped blinking";
    // Picture 0 is the normal icon, so the blink ends on it.
    EXPECT_EQ(tray.shownPicture(), 0);
}

TEST_F(TrayTest, ExitClosesTheWindowsInOrderAndTheMainWindowLast)
{
    main.loaded = true;
    // Opened in another order than they close.
    RecordingWindow converte("frmConverte", log), data("frmData", log), regra("frmRegra", log),
        juro("frmJuro", log);
    // Shown in one order so the test proves the close order does not follow the show order.
    for (QWidget* w : std::initializer_list<QWidget*>{&converte, &data, &regra, &juro})
        w->show();
    bool finished = false;
    QObject::connect(&tray, &frmSysTray::finished, [&] { finished = true; });
    tray.mnuSair_Click();
    // frmCalcula is FakeMain's unload, logged last after every tool window.
    EXPECT_EQ(log, (QStringList{"frmRegra", "frmData", "frmJuro", "frmConverte", "frmCalcula"}));
    EXPECT_TRUE(finished);
}

TEST_F(TrayTest, ShowCalculatorBringsTheMainWindowUp)
{
    tray.mnuSystray_Click();
    EXPECT_EQ(log, QStringList{"show"});
}

TEST_F(TrayTest, ShortcutStartsThisProgramInTheProgramFolder)
{
    for (const QString& program :
         {QCoreApplication::applicationFilePath(), QStringLiteral("/opt/my apps/$HOME \"q\"/quorvela")}) {
        SCOPED_TRACE(program.toStdString());
        tray.setProgramPath(program);
        // The data folder also holds a space and a $HOME, to exercise the escaping of Path.
        values.CaminhoApp = dir.filePath("my data $HOME/");
        tray.mnuAtalho_Click();
        // shortcutPath is static, so the file is found without asking the tray.
        QFile file(frmSysTray::shortcutPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << frmSysTray::shortcutPath().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains("Name=Quorvela\n")) << text.toStdString();
        // Parsing the Exec value must yield exactly one argument, the program path itself.
        EXPECT_EQ(parseExec(execValueOf(text)), QStringList{program}) << text.toStdString();
        // Once the program is gone, the menu leaves the shortcut out.
        EXPECT_TRUE(text.contains("\nTryExec=" + DesktopEntry::escapeValue(program) + "\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Path=" + DesktopEntry::escapeValue(values.CaminhoApp)))
            << text.toStdString();
        // Found in the menu with the installed entry's categories, and tied to the windows.
        EXPECT_TRUE(text.contains("\nCategories=Utility;Calculator;\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nStartupWMClass=Quorvela\n")) << text.toStdString();
    }
}

} // namespace

TEST_F(TrayTest, OfficeMenus_IconsAndTheBoldDefaultFollowEachCaptionAndNewAlarm)
{
    values.Idioma = 2;
    tray.fTraduzir();
    PopMenu& control = tray.officeMenus().PopMenu1();
    ASSERT_TRUE(control.ownerDrawing());
    // The image list holds nine icons, indexed from 0.
    EXPECT_EQ(tray.officeMenus().Image1().ImageCount(), 9);
    auto expectMarks = [&] {
        const std::vector<std::pair<const char*, int>> icons{
            {"mnuSystray", 0},  {"mnuUtil", 2},   {"mnuAlarme(0)", 3}, {"mnuDesligar", 4},
            {"mnuProteger", 5}, {"mnuAtalho", 6}, {"mnuSair", 8},      {"mnuAlarme(1)", 3}};
        for (const auto& [name, image] : icons)
            EXPECT_EQ(control.ItemIcon(QString::fromLatin1(name)),
                      control.MenuIndex(QString::fromLatin1(name)) > 0 ? image : 0)
                << name;
        EXPECT_TRUE(control.MenuDefault(QStringLiteral("mnuSystray")));
        EXPECT_FALSE(control.MenuDefault(QStringLiteral("mnuSair")));
        for (QAction* action : tray.trayMenu()->findChildren<QAction*>()) {
            if (action->objectName().startsWith(QLatin1String("mnu")) && !action->isSeparator()) {
                const int index = control.MenuIndex(action->objectName());
                // Every named, non-separator action must have a drawn record whose caption matches
                // the action's text.
                ASSERT_GT(index, 0) << action->objectName().toStdString();
                EXPECT_EQ(control.item(index).caption, action->text()) << action->objectName().toStdString();
            }
        }
    };
    expectMarks();
    // The count is kept so the tests below can check that setting an alarm adds one record and
    // translating adds none.
    const int recorded = control.count();

    fakes.boxes.inputs = {QStringLiteral("14:30"), QStringLiteral("dentist")};
    tray.trayMenu()->findChild<QAction*>(QStringLiteral("mnuAlarme(0)"))->trigger();
    EXPECT_EQ(control.count(), recorded + 1) << "the new alarm item, nothing twice";
    expectMarks();

    values.Idioma = 1;
    tray.fTraduzir();
    EXPECT_EQ(control.count(), recorded + 1);
    expectMarks();

    // Cancelling the alarm and setting a shutdown change captions and checks without a new item:
    // the drawn menu says so all the same.
    tray.trayMenu()->findChild<QAction*>(QStringLiteral("mnuAlarme(0)"))->trigger();
    fakes.boxes.inputs = {QStringLiteral("18:00")};
    fakes.boxes.answers = {MessageBoxes::Answer::Yes};
    tray.trayMenu()->findChild<QAction*>(QStringLiteral("mnuDesligar"))->trigger();
    // Cancelling and setting a shutdown change checks and captions only; the record count stays at
    // one above the start.
    ASSERT_EQ(control.count(), recorded + 1);
    expectMarks();
    for (const char* name : {"mnuAlarme(0)", "mnuDesligar"}) {
        SCOPED_TRACE(name);
        const DadosItemMenu& record = control.item(control.MenuIndex(QString::fromLatin1(name)));
        const QAction* action = tray.trayMenu()->findChild<QAction*>(QString::fromLatin1(name));
        // The drawn record's check mark must follow the action's own state.
        EXPECT_EQ(record.checked, action->isChecked());
    }
}

TEST_F(TrayTest, OfficeMenus_PlainWithDebugarOrTheOptionOff)
{
    struct Case {
        const char* name;
        const char* commandLine;
        const char* menuXP;
    };
    // A debugar command line, or the MenuXP option set to False, each leaves the menu plain.
    for (const Case& c : std::vector<Case>{{"debugar", "debugar", "True"}, {"option off", "", "False"}}) {
        SCOPED_TRACE(c.name);
        values.commandLine = QString::fromLatin1(c.commandLine);
        fakes.services.options.setFlag(Options::Key::MenuXP,
                                       QString::fromLatin1(c.menuXP) == QLatin1String("True"));
        // A new tray is built for each case, after that case's command line and flag are set.
        frmSysTray plain(fakes.services, StartupCommand::parse({}));
        plain.fTraduzir();
        EXPECT_FALSE(plain.officeMenus().PopMenu1().ownerDrawing());
        EXPECT_EQ(plain.officeMenus().PopMenu1().count(), 0);
        // A plain menu keeps the application's style, with no drawn records.
        EXPECT_EQ(plain.trayMenu()->style(), QApplication::style());
    }
}
