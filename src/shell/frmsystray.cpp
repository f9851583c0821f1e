#include "shell/frmsystray.h"

#include "platform/appvalues.h"
#include "platform/desktopentry.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "shell/mainwindowhandle.h"
#include "shell/programicon.h"
#include "shell/shellnames.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// The windows the end of the run closes, in this order; the main window comes last, through
// its handle. A window that is not open is simply not found.
const char* const kClosingOrder[] = {"frmStart", "frmRegra",  "frmCheque",   "frmPromissoria",
                                     "frmData",  "frmJuro",   "frmJuro2",    "frmConverte"};

QAction* namedAction(QMenu* menu, const QString& name)
{
    auto* action = menu->addAction(QString());
    action->setObjectName(name);
    return action;
}

} // namespace

frmSysTray::frmSysTray(const Services& services, const StartupCommand& command, QObject* parent)
    : QObject(parent), m_services(services), m_values(services.values), m_settings(services.settings),
      m_messages(services.messages), m_command(command)
{
    setObjectName(QStringLiteral("frmSysTray"));
    m_pictures[kPictureNormal] = ProgramIcon::calculator();
    m_pictures[kPictureBlank] = ProgramIcon::blank();
    buildMenu();
    m_blink.setInterval(200);
    connect(&m_blink, &QTimer::timeout, this, &frmSysTray::tmrTray_Timer);
}

frmSysTray::~frmSysTray()
{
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
    // The alarm clock, the scheduled shutdown and the settings lock are not in this build yet:
    // their items stand in the menu, captioned, but do nothing.
    for (const QString& name : {ShellNames::kAlarmItem, ShellNames::kShutdownItem, ShellNames::kProtectItem})
        namedAction(m_util, name)->setEnabled(false);
    m_util->addSeparator()->setObjectName(QStringLiteral("mnux3"));
    auto* shortcut = namedAction(m_util, ShellNames::kShortcutItem);
    connect(shortcut, &QAction::triggered, this, &frmSysTray::mnuAtalho_Click);

    m_menu->addSeparator()->setObjectName(QStringLiteral("mnux4"));
    auto* quit = namedAction(m_menu, ShellNames::kExitItem);
    connect(quit, &QAction::triggered, this, &frmSysTray::mnuSair_Click);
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
    caption(kAlarmItem, m_messages.TextoRecurso(kAlarm).trimmed());
    caption(kShutdownItem, m_messages.TextoRecurso(kShutdown).trimmed());
    caption(kProtectItem, m_messages.TextoRecurso(kProtect));
    caption(kShortcutItem, m_messages.TextoRecurso(kShortcut));
    caption(kExitItem, m_messages.TextoRecurso(kExit));
}

bool frmSysTray::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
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
    m_blink.start();
}

// A blink that nothing keeps alive lasts 14 ticks and ends on the normal picture.
void frmSysTray::tmrTray_Timer()
{
    if (m_blinkPhase.isEmpty())
        m_blinkCount = 0;
    if (m_blinkPhase == QLatin1String("0")) {
        m_blinkPhase = QStringLiteral("1");
        SysTray(kPictureBlank);
    } else {
        m_blinkPhase = QStringLiteral("0");
        SysTray(kPictureNormal);
    }
    if (m_blinkCount < 255)
        ++m_blinkCount;
    if (m_blinkCount > 13) {
        m_blink.stop();
        m_blinkPhase.clear();
        SysTray(kPictureNormal);
    }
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
    SysTray(kRemoveIcon);
    unloadWindows();
    Q_EMIT finished();
}

// The program's entry in the desktop's applications menu: "Quorvela", this program, started in
// the program folder. Like the rest of the tray, it reports nothing either way.
void frmSysTray::mnuAtalho_Click()
{
    const QString program = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    DesktopEntry entry(QStringLiteral("Quorvela"), {program});
    entry.setWorkingFolder(m_values.CaminhoApp);
    entry.write(shortcutPath());
}

QString frmSysTray::shortcutPath()
{
    return DesktopEntry::applicationsPath();
}
