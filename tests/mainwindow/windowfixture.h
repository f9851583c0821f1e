#pragma once

#include "core/calculatormodel.h"
#include "core/tapestatefile.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindowservices.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/trayhost.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/localappendfile.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/windowvalues.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Fakes of the window's outside world, and a fixture that opens the main window on them with
// its own settings file and state folder.
class FakeTray : public TrayHost
{
public:
    void fTraduzir() override { ++translations; }
    void SysTray(int mode) override { sysTrayCalls.push_back(mode); }
    void AbrirUtil() override { ++utilities; }
    void mnuSair_Click() override { ++exits; }
    void startBlink() override { ++blinks; }
    void hideTrayWindow() override { ++trayWindowHides; }
    bool trayAvailable() const override { return available; }

    int translations = 0;
    std::vector<int> sysTrayCalls;
    int utilities = 0;
    int exits = 0;
    int blinks = 0;
    int trayWindowHides = 0; // one at every activation of the main window
    bool available = true;
};

// The line of the tape for value and marker, CR LF included.
inline QString tapeLine(const QString& value, const QString& marker)
{
    return value.rightJustified(24, QLatin1Char(' ')) + marker + QStringLiteral("\r\n");
}

inline QString dateHeader(const QString& date)
{
    return QLatin1Char(' ') + date + QStringLiteral(" ==============\r\n");
}

inline QString countLine(const QString& counter)
{
    return QLatin1Char(' ') + counter + QString(22, QLatin1Char(' ')) + QStringLiteral("\r\n");
}

inline QString blockEnd()
{
    return QStringLiteral(" =========================\r\n");
}

// A state record from its seven fields in the file's order.
inline TapeState recordOf(const QStringList& f)
{
    return {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6)};
}

class WindowFixture : public testing::Test
{
protected:
    WindowFixture()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        values = windowValues(dir.path());
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        messages = std::make_unique<MessageTable>(values);
        registry = windowRegistry(*settings, values, dir.path());
    }

    ~WindowFixture() override
    {
        window.reset();
        QLocale::setDefault(QLocale::c());
    }

    MainWindowServices services()
    {
        MainWindowServices made{values,
                                *settings,
                                *messages,
                                clipboard,
                                windowBoxes ? *windowBoxes : boxes,
                                clock,
                                *options,
                                backupFile ? *backupFile : programFolderBackup,
                                &tray,
                                registry.get(),
                                nullptr};
        made.files = files;
        made.uiLanguage = &uiLanguage;
        made.keySounds = keySounds;
        made.beeper = &beeper;
        made.launcher = launcher;
        made.urls = urls;
        made.toolWindows = toolWindows;
        made.printer = printer;
        made.ports = ports;
        return made;
    }

    // Makes and loads the window without showing it.
    // The options are loaded anew for each window, as the start loads them once per run.
    frmCalcula& load()
    {
        window.reset();
        options = std::make_unique<Options>(*settings);
        options->load();
        window = std::make_unique<frmCalcula>(services());
        window->Form_Load();
        return *window;
    }

    // Loads the window with these tool windows; without any, the items that open them are off.
    frmCalcula& loadWith(ToolWindows* tools)
    {
        toolWindows = tools;
        return load();
    }

    // Makes, loads, shows and activates the window, as the tray window does at start-up.
    frmCalcula& open()
    {
        load();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    void setting(const QString& key, const QString& value)
    {
        settings->SaveSetting(QStringLiteral("Configura"), key, value);
    }
    QString setting(const QString& key) const
    {
        return settings->GetSetting(QStringLiteral("Configura"), key, QStringLiteral("<missing>"));
    }

    QString today() const { return clock.date.toString(QStringLiteral("dd/MM/yyyy")); }
    QString statePath() const { return dir.filePath(QStringLiteral("calc1.fita")); }
    QByteArray stateBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    template <typename T> T* child(const QString& name) const { return window->findChild<T*>(name); }
    QAction* item(const QString& name) const { return child<QAction>(name); }
    QMenu* menu(const QString& name) const { return child<QMenu>(name); }
    QString tapeShown() const { return child<QPlainTextEdit>(QStringLiteral("txtFita"))->toPlainText(); }
    QString visor(int index) const
    {
        return child<QLabel>(QStringLiteral("lblVisor(%1)").arg(index))->text();
    }

    QTemporaryDir dir;
    AppValues values;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageTable> messages;
    std::unique_ptr<RawRegistry> registry;
    std::unique_ptr<Options> options;
    // The real backup file in the test's own folder, where the tests read it.
    LocalAppendFile programFolderBackup{[this] { return CalculatorModel::backupFilePath(values); }};
    FakeClipboard clipboard;
    FakeClock clock{QDate(2026, 12, 12), QTime(10, 0, 0)};
    FakeMessageBoxes boxes;
    FakeTray tray;
    FakeUiLanguage uiLanguage;
    AppendFile* backupFile = nullptr; // none: the program folder's calcula.txt
    PrintTarget* printer = nullptr;   // none: the print items do nothing
    PortWriter* ports = nullptr;      // none: the roll printer item does nothing
    FileSystem* files = nullptr;      // none: the local disk
    FakeBeeper beeper;
    // What a test hands the window besides the fakes above; null: the window goes without.
    MessageBoxes* windowBoxes = nullptr; // in place of `boxes`
    KeySounds* keySounds = nullptr;
    ProgramLauncher* launcher = nullptr;
    UrlOpener* urls = nullptr;
    // The tool windows the menus open; null: their items are not offered.
    ToolWindows* toolWindows = nullptr;
    std::unique_ptr<frmCalcula> window;
};
