#include "shell/frmsystray.h"

#include "controls/ownerdrawnmenus.h"
#include "platform/appvalues.h"
#include "platform/desktopentry.h"
#include "platform/messagetable.h"
#include "platform/notificationarea.h"
#include "platform/options.h"
#include "platform/settingsstore.h"
#include "shell/mainwindowhandle.h"
#include "shell/programicon.h"
#include "shell/settingsprotection.h"
#include "shell/shellnames.h"
#include "shell/traymenuicons.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QWidget>

namespace
{

// The windows the end of the run closes, in this order; the main window comes last, through
// its handle. A window that is not open is simply not found.
const char* const kClosingOrder[] = {"frmStart", "frmRegra", "frmCheque", "frmPromissoria",
                                     "frmData",  "frmJuro",  "frmJuro2",  "frmConverte"};

constexpr int kAlarmIcon = 3;

QAction* namedAction(QMenu* menu, const QString& name)
{
    auto* action = menu->addAction(QString());
    action->setObjectName(name);
    return action;
}

} // namespace

frmSysTray::frmSysTray(const Services& services, const StartupCommand& command, QObject* parent)
    : QObject(parent), m_services(services), m_values(services.values), m_settings(services.settings),
      m_messages(services.messages), m_command(command),
      m_watch(services.messages, services.boxes, services.clock, services.alarmBeep, services.power, *this),
      m_protection(std::make_unique<SettingsProtection>(services.settings, services.registry,
                                                        services.lockdown, services.messages, services.boxes,
                                                        services.values.ChaveReg))
{
    setObjectName(QStringLiteral("frmSysTray"));
    m_pictures[kPictureNormal] = ProgramIcon::calculator();
    m_pictures[kPictureBlank] = ProgramIcon::blank();
    buildMenu();
    m_menuBar = std::make_unique<QMenuBar>();
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->addMenu(m_menu);
    OwnerDrawnMenus::Marks marks;
    marks.icons = {
        {ShellNames::kShow, 0},         {ShellNames::kToolsMenu, 2},   {ShellNames::alarmItem(0), kAlarmIcon},
        {ShellNames::kShutdownItem, 4}, {ShellNames::kProtectItem, 5}, {ShellNames::kShortcutItem, 6},
        {ShellNames::kExitItem, 8}};
    marks.defaults = {ShellNames::kShow};
    m_officeMenus = std::make_unique<OwnerDrawnMenus>(
        this, [bar = m_menuBar.get()] { return bar; }, marks, &TrayMenuIcons::load);
    m_officeMenus->start(PopMenu::ownerDrawingWanted(m_values.commandLine, QString(),
                                                     services.options.flag(Options::Key::MenuXP)));
    m_blink.setInterval(200);
    connect(&m_blink, &QTimer::timeout, this, [this] { m_watch.tmrTray_Timer(); });
    m_tempo.setInterval(500);
    connect(&m_tempo, &QTimer::timeout, this, [this] { m_watch.tmrTempo_Timer(); });
    // Whatever the main window holds is written before the computer is turned off.
    m_watch.setTapeSaver([this] { return !m_main || m_main->saveStateNow(); });
}

frmSysTray::~frmSysTray()
{
    m_officeMenus.reset();
    m_menuBar.reset();
    delete m_menu;
}

void frmSysTray::buildMenu()
{
    m_menu = new QMenu;
    m_menu->setObjectName(ShellNames::kMenu);
    auto* show = namedAction(m_menu, ShellNames::kShow);
    connect(show, &QAction::triggered, this, &frmSysTray::mnuSystray_Click);
    m_menu->setDefaultAction(show);
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnux1"));

    m_util = m_menu->addMenu(QString());
    m_util->setObjectName(ShellNames::kToolsMenu);
    m_util->menuAction()->setObjectName(ShellNames::kToolsMenu);
    // The alarm items come first; showSchedule adds one whenever the last is set.
    m_desligar = namedAction(m_util, ShellNames::kShutdownItem);
    m_desligar->setCheckable(true);
    connect(m_desligar, &QAction::triggered, this, [this] { mnuDesligar_Click(); });
    m_proteger = namedAction(m_util, ShellNames::kProtectItem);
    m_proteger->setCheckable(true);
    connect(m_proteger, &QAction::triggered, this, [this] { mnuProteger_Click(); });
    // Whether the desktop has locks of its own is asked when the menu first opens, not at the
    // start: the asking loads the desktop's settings library.
    connect(m_util, &QMenu::aboutToShow, this, &frmSysTray::captionProtection);
    m_util->addSeparator()->setObjectName(QStringLiteral("mnux3"));
    auto* shortcut = namedAction(m_util, ShellNames::kShortcutItem);
    connect(shortcut, &QAction::triggered, this, &frmSysTray::mnuAtalho_Click);

    m_menu->addSeparator()->setObjectName(QStringLiteral("mnux4"));
    auto* quit = namedAction(m_menu, ShellNames::kExitItem);
    connect(quit, &QAction::triggered, this, &frmSysTray::mnuSair_Click);
    showSchedule();
}

// The menu shows what the watch and the protection hold: one item per alarm with its check mark
// and caption, the shutdown's and the protection's. A check mark is never read back.
void frmSysTray::showSchedule()
{
    const AlarmSchedule& alarms = m_watch.alarms();
    const size_t itemsBefore = m_alarmItems.size();
    while (int(m_alarmItems.size()) < alarms.count()) {
        const int index = int(m_alarmItems.size());
        auto* item = new QAction(m_util);
        item->setObjectName(ShellNames::alarmItem(index));
        item->setCheckable(true);
        m_util->insertAction(m_desligar, item);
        connect(item, &QAction::triggered, this, [this, index] { mnuAlarme_Click(index); });
        m_alarmItems.push_back(item);
    }
    for (int i = 0; i < alarms.count(); ++i) {
        m_alarmItems[size_t(i)]->setChecked(alarms.isSet(i));
        m_alarmItems[size_t(i)]->setText(alarms.caption(i, m_messages));
    }
    m_desligar->setChecked(m_watch.shutdown().isSet());
    m_desligar->setText(m_watch.shutdown().caption(m_messages));
    m_proteger->setChecked(m_protection->isChecked());
    // A new alarm item is drawn like its neighbours from the start.
    if (m_officeMenus && m_alarmItems.size() != itemsBefore)
        handOverMenus();
}

// Once the menus are drawn here, every new caption is handed over too, or they would show the old
// language; whether they are drawn here at all was settled when the tray window was made.
void frmSysTray::handOverMenus()
{
    m_officeMenus->handOver(this);
    // Every alarm item, the free ones added below a set alarm too, carries the alarm's picture.
    if (m_officeMenus->PopMenu1().ownerDrawing())
        for (size_t i = 1; i < m_alarmItems.size(); ++i)
            m_officeMenus->PopMenu1().setItemIcon(ShellNames::alarmItem(int(i)), kAlarmIcon);
}

void frmSysTray::fTraduzir()
{
    using namespace ShellNames;
    auto caption = [this](const QString& name, const QString& text) {
        if (auto* a = m_menu->findChild<QAction*>(name))
            a->setText(text);
    };
    caption(kShow, m_messages.TextoRecurso(kShowCalculator, QStringLiteral("   Ctrl+Shift+C")));
    m_util->setTitle(m_messages.TextoRecurso(kTools));
    // A set alarm or shutdown keeps saying so, in the new language.
    showSchedule();
    caption(kProtectItem, m_messages.TextoRecurso(m_protectGroup));
    caption(kShortcutItem, m_messages.TextoRecurso(kShortcut));
    caption(kExitItem, m_messages.TextoRecurso(kExit));
    handOverMenus();
}

void frmSysTray::captionProtection()
{
    const int group = m_protection->captionGroup();
    if (group == m_protectGroup)
        return;
    m_protectGroup = group;
    m_proteger->setText(m_messages.TextoRecurso(group));
    if (m_officeMenus)
        handOverMenus();
}

bool frmSysTray::trayAvailable() const
{
    return m_services.notificationArea.available();
}

bool frmSysTray::iconVisible() const
{
    return m_icon && m_icon->isVisible();
}

void frmSysTray::SysTray(int mode)
{
    if (mode == kRemoveIcon) {
        if (m_icon)
            m_icon->hide();
        return;
    }
    if (mode == kAddIcon) {
        if (!m_icon) {
            m_icon = new QSystemTrayIcon(this);
            m_icon->setContextMenu(m_menu);
            connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger)
                    mnuSystray_Click();
            });
        }
        m_picture = 0;
        m_icon->setIcon(m_pictures[kPictureNormal]);
        m_icon->setToolTip(QStringLiteral("Quorvela"));
        m_icon->show();
        return;
    }
    if (mode < kPictureNormal || mode > kPictureBlank || m_pictures[mode].isNull())
        return;
    m_picture = mode;
    if (m_icon)
        m_icon->setIcon(m_pictures[mode]);
}

void frmSysTray::AbrirUtil()
{
    m_util->popup(QCursor::pos());
}

void frmSysTray::mnuSystray_Click()
{
    if (m_main)
        m_main->showRestoreFocus();
}

void frmSysTray::startBlink()
{
    m_watch.startBlink();
}

void frmSysTray::startWatch()
{
    if (!m_tempo.isActive())
        m_tempo.start();
}

void frmSysTray::setBlinkRunning(bool running)
{
    if (!running)
        m_blink.stop();
    else if (!m_blink.isActive())
        m_blink.start();
}

void frmSysTray::scheduleChanged()
{
    showSchedule();
}

// The power-off was accepted: end as the Exit item does, so the tape is written once more.
void frmSysTray::endRun()
{
    mnuSair_Click();
}

// A checkable item toggles itself when picked; what it shows afterwards is what the watch holds,
// also when the user answered no or typed nothing usable.
void frmSysTray::mnuAlarme_Click(int index)
{
    m_watch.mnuAlarme_Click(index);
    showSchedule();
}

void frmSysTray::mnuDesligar_Click()
{
    m_watch.mnuDesligar_Click();
    showSchedule();
}

void frmSysTray::mnuProteger_Click()
{
    m_protection->mnuProteger_Click();
    showSchedule();
}

void frmSysTray::unloadWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const char* name : kClosingOrder) {
        for (QWidget* w : windows) {
            if (w->objectName() == QLatin1String(name))
                w->close();
        }
    }
    if (m_main && m_main->isLoaded())
        m_main->unload();
}

void frmSysTray::mnuSair_Click()
{
    if (m_ending)
        return;
    m_ending = true;
    m_tempo.stop();
    m_blink.stop();
    SysTray(kRemoveIcon);
    unloadWindows();
    Q_EMIT finished();
}

// The program's entry in the desktop's applications menu: "Quorvela", this program, started in
// the program folder. Like the rest of the tray, it reports nothing either way.
void frmSysTray::mnuAtalho_Click()
{
    const QString program = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    DesktopEntry entry = DesktopEntry::forProgram({program});
    entry.setWorkingFolder(m_values.CaminhoApp);
    entry.write(shortcutPath());
}

QString frmSysTray::shortcutPath()
{
    return DesktopEntry::applicationsPath();
}
