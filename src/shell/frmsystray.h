#pragma once

#include "mainwindow/trayhost.h"
#include "services/services.h"
#include "shell/shellnames.h"
#include "shell/startupcommand.h"
#include "shell/traywatch.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class OwnerDrawnMenus;
class QAction;
class QMenuBar;
class QMenu;
class QSystemTrayIcon;
class MainWindowHandle;
class MessageTable;
class SettingsProtection;
class SettingsStore;
struct AppValues;

// The hidden window that owns the whole run: the tray icon and its menu, the blink, the alarm
// clock, the scheduled shutdown, the settings protection, and the end of the program. It has no
// window of its own on this desktop: the menu is a popup of the icon, the boxes stand alone.
class frmSysTray : public QObject, public TrayHost, private TrayWatchHost
{
    Q_OBJECT
public:
    frmSysTray(const Services& services, const StartupCommand& command, QObject* parent = nullptr);
    ~frmSysTray() override;

    // TrayHost
    void fTraduzir() override;
    void SysTray(int mode) override;
    void AbrirUtil() override;
    void mnuSair_Click() override;
    void startBlink() override;
    void hideTrayWindow() override {}
    bool trayAvailable() const override;

    // The main window this tray brings up and closes last; set once it can be made.
    void setMainWindow(MainWindowHandle* mainWindow) { m_main = mainWindow; }

    void mnuSystray_Click();
    void mnuAtalho_Click();
    void mnuAlarme_Click(int index);
    void mnuDesligar_Click();
    void mnuProteger_Click();

    // The program the shortcut starts: this executable unless told otherwise.
    void setProgramPath(const QString& path) { m_programPath = path; }

    QMenu* trayMenu() const { return m_menu; }
    // The menu control and the icons that draw the tray menu in the office look.
    OwnerDrawnMenus& officeMenus() { return *m_officeMenus; }
    bool iconVisible() const;
    int shownPicture() const { return m_picture; }
    bool blinking() const { return m_blink.isActive(); }
    bool watching() const { return m_tempo.isActive(); }
    TrayWatch& watch() { return m_watch; }
    const SettingsProtection& protection() const { return *m_protection; }

    // The desktop-file folder of the program-group shortcut; tests point it elsewhere.
    static QString shortcutPath();

Q_SIGNALS:
    // The run is over: every window was closed in order.
    void finished();

private:
    // TrayWatchHost
    void startWatch() override;
    void setBlinkRunning(bool running) override;
    void scheduleChanged() override;
    void endRun() override;

    void buildMenu();
    void showSchedule();
    // The protection item's caption, once the desktop has been asked about its locks.
    void captionProtection();
    void handOverMenus();
    void unloadWindows();

    Services m_services;
    AppValues& m_values;
    SettingsStore& m_settings;
    const MessageTable& m_messages;
    StartupCommand m_command;
    MainWindowHandle* m_main = nullptr;

    QMenu* m_menu = nullptr;
    // Never shown: holds the tray menu as the window's one menu, as a menu bar holds its menus.
    std::unique_ptr<QMenuBar> m_menuBar;
    std::unique_ptr<OwnerDrawnMenus> m_officeMenus;
    QMenu* m_util = nullptr;
    std::vector<QAction*> m_alarmItems;
    QAction* m_desligar = nullptr;
    QAction* m_proteger = nullptr;
    // Saying that nothing is locked until the desktop is known to have locks of its own.
    int m_protectGroup = ShellNames::kProtect;
    QSystemTrayIcon* m_icon = nullptr;
    QIcon m_pictures[3];
    int m_picture = 0;
    QTimer m_blink; // tmrTray
    QTimer m_tempo; // tmrTempo
    TrayWatch m_watch;
    std::unique_ptr<SettingsProtection> m_protection;
    bool m_ending = false;
    QString m_programPath;
};
