#include "shell/startprocedure.h"

#include "adapters/singleinstance.h"
#include "adapters/terminationwatcher.h"
#include "mainwindow/mainwindowfonts.h"
#include "platform/abruptexithook.h"
#include "platform/atomicfilewriter.h"
#include "platform/failurereasons.h"
#include "platform/hotkey.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/options.h"
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"
#include "shell/frmstart.h"
#include "shell/frmsystray.h"
#include "shell/mainwindowhandle.h"
#include "shell/modalcloser.h"
#include "shell/shellnames.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <QThread>
#include <QTimer>

using namespace ShellNames;

StartProcedure::StartProcedure(const StartupCommand& command, const Services& services,
                               MainWindowFactory factory, QObject* parent)
    : QObject(parent), m_command(command), m_services(services), m_factory(std::move(factory))
{
}

StartProcedure::~StartProcedure()
{
    // The main window goes before the tray it reports to.
    m_main.reset();
    m_tray.reset();
    if (m_start)
        delete m_start;
}

frmStart* StartProcedure::makeBanner(const StartupCommand& command)
{
    auto* banner = new frmStart;
    if (!command.systray && !command.fechar)
        banner->show();
    return banner;
}

void StartProcedure::Main(frmStart* banner)
{
    m_services.values.DuasLinhas = QStringLiteral("\r\n\r\n");
    m_start = banner ? banner : makeBanner(m_command);
    // From the first moment: a signal while a box of the start waits for the user still ends
    // the run the ordinary way.
    m_termination = std::make_unique<TerminationWatcher>();
    connect(m_termination.get(), &TerminationWatcher::terminationRequested, this, &StartProcedure::terminate);
    connect(m_start, &frmStart::Timer1_Timer, this, &StartProcedure::trayFormLoad);
    // The banner's time may already be up: its one signal then went out before anyone listened
    // (events handled inside its show(), or a busy machine making the services for longer than
    // its 100 ms), and the start goes on from here instead, after the loading ahead queued below.
    const bool timeAlreadyUp = m_start->timeUp();
    // While the banner waits, what the main window's first paint would otherwise wait for: its
    // fonts, the image readers Qt loads to read its style's pictures for a menu bar, the tray
    // window, which every start makes before it knows whether it is the running copy, and the
    // hot key's connection (the key itself is taken only by the running copy's main window).
    // The main window's widgets too, when a window is to be shown at once, and when this start
    // turns out to be the running copy, its load.
    if (!m_command.fechar) {
        QTimer::singleShot(0, this, [this] {
            if (m_trayLoaded || m_ended)
                return;
            m_preloadedFonts = MainWindowFonts::preload();
            QMenuBar probe;
            loadTray();
            m_services.hotKey.prepare();
            if (m_preparer && !m_command.systray) {
                m_preparer(m_services, *m_tray);
                loadMainWindowAhead();
            }
        });
    }
    if (timeAlreadyUp)
        QTimer::singleShot(0, this, &StartProcedure::trayFormLoad);
}

// The lock is taken now rather than when the banner's time is up: a start that gets it is the
// running copy either way, and can load its main window (read the tape state, take the hot key)
// while the banner shows, leaving only the showing to the banner's time. One that does not get
// it (another copy runs, or the runtime folder is not safe) or whose data folder has a problem
// to tell leaves everything to the banner's time, as before.
void StartProcedure::loadMainWindowAhead()
{
    if (!m_loader || m_instance)
        return;
    m_instance = std::make_unique<SingleInstance>();
    if (!m_instance->tryBecomeFirst() ||
        !StartupValues::folderProblem(m_services.values.CaminhoApp).isEmpty())
        return;
    removeLeftovers();
    m_loadingAhead = true;
    m_loader();
    if (!m_ended)
        makeMain();
    m_loadingAhead = false;
    if (m_timerWaited) {
        m_timerWaited = false;
        trayFormLoad();
    }
}

// The start-up values, the options and the tray window with its menus, made once. Nothing here
// writes a file or takes the lock: a start that turns out to be a second copy has lost nothing.
void StartProcedure::loadTray()
{
    if (m_tray)
        return;
    m_services.values = StartupValues::fromEnvironment(m_services.settings);
    m_services.values.commandLine = m_command.line;
    m_services.numbers = StartupValues::numberText(m_services.values);
    m_services.options.load();
    m_tray = std::make_unique<frmSysTray>(m_services, m_command);
    m_tray->fTraduzir();
    connect(m_tray.get(), &frmSysTray::finished, this, [this] { endRun(0); });
}

// Every box and dialog open now closes, as do those opened later, the end's own among them; the
// run then ends from the outermost event loop, once the code that waited in a box has gone on.
void StartProcedure::terminate()
{
    if (m_modalCloser || m_ended)
        return;
    m_modalCloser = std::make_unique<ModalCloser>();
    m_unwindDeadline = QDeadlineTimer(kUnwindTimeoutMs);
    endOnceUnwound();
}

// The tray window's Exit when it is there (the main window, loaded or not, saves what it holds);
// before, nothing of the user's is held yet and the start just ends where it stands. The
// outermost loop is the application's (level 1), or none for a caller that hands out the events
// itself. A nested loop that is no box, and does not end, holds the end only so long.
void StartProcedure::endOnceUnwound()
{
    if (m_ended)
        return;
    if (QThread::currentThread()->loopLevel() > 1 && !m_unwindDeadline.hasExpired()) {
        QTimer::singleShot(10, this, &StartProcedure::endOnceUnwound);
        return;
    }
    if (m_tray)
        m_tray->mnuSair_Click();
    endRun(0);
}

// Files a save left half-made when a run was killed in the middle of it. Only the running copy
// does this, once it holds the lock; a copy that runs beside it without the lock (another tape's)
// may be saving meanwhile, and the files its saves hold are passed by.
void StartProcedure::removeLeftovers()
{
    if (m_leftoversRemoved)
        return;
    m_leftoversRemoved = true;
    QStringList folders = {m_services.values.CaminhoApp, m_services.values.DirWindows,
                           QFileInfo(m_services.settings.path()).absolutePath()};
    folders.removeAll(QString());
    folders.removeDuplicates();
    for (const QString& folder : folders)
        AtomicFileWriter::removeLeftovers(folder);
}

void StartProcedure::endRun(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_start)
        m_start->close();
    // Let the caller's event loop start before it is asked to end.
    QTimer::singleShot(0, this, [this, exitCode] { Q_EMIT finished(exitCode); });
}

void StartProcedure::tell(int group, const QString& first, const QString& second)
{
    const QString text = m_services.messages.TextoRecurso(group, first, second);
    qWarning("%s", qPrintable(text.simplified()));
    m_services.boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

// Settings that did not read leave this run on the defaults and the file as it is. The user is
// told so, with the reason, once the start is through: a box before would keep later starts
// waiting on the user.
void StartProcedure::tellSettingsNotRead()
{
    const SettingsStore& settings = m_services.settings;
    if (!settings.unreadableAtStart())
        return;
    tell(SettingsStore::kNotReadGroup, QDir::toNativeSeparators(settings.path()),
         settings.unreadableReason(m_services.messages));
}

// A logout, a shutdown or a kill ends the run the ordinary way, so the tape is saved. A lost
// display ends it inside Qt, with nothing of ours left to run but the exit handlers: the tape
// is saved there.
void StartProcedure::watchForTheEnd()
{
    m_displayLoss = std::make_unique<AbruptExitHook>([this] {
        if (m_main && m_main->isLoaded())
            m_main->saveStateQuietly();
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
            if (m_main && m_main->isLoaded())
                m_main->saveStateNow();
        });
    }
}

// The main window through the factory, reporting to the tray, and the run's end watched.
void StartProcedure::makeMain()
{
    // Better told now than at the end of the day, when the tape cannot be saved.
    const QString problem = StartupValues::folderProblem(m_services.values.CaminhoApp);
    if (!problem.isEmpty())
        tell(kDataFolderUnwritable, QDir::toNativeSeparators(m_services.values.CaminhoApp),
             FailureReasons::inLanguage(m_services.messages, problem));
    // Ended while the box waited: no window is made to be thrown away.
    if (m_ended)
        return;
    m_main = m_factory(m_services, *m_tray, m_command);
    m_tray->setMainWindow(m_main.get());
    watchForTheEnd();
}

void StartProcedure::trayFormLoad()
{
    if (m_loadingAhead) {
        m_timerWaited = true;
        return;
    }
    if (m_ended || m_trayLoaded)
        return;
    m_trayLoaded = true;
    if ((m_command.systray || m_command.fechar) && m_start)
        m_start->close();

    loadTray();

    if (!m_instance)
        m_instance = std::make_unique<SingleInstance>();
    // A runtime folder someone else could have made or planted is no place for the lock.
    if (!m_instance->tryBecomeFirst() && !m_instance->error().isEmpty()) {
        tell(kOneCopyUnsafe, FailureReasons::inLanguage(m_services.messages, m_instance->error()));
        m_instance.reset();
        endRun(1);
        return;
    }
    // A running copy that cannot be spoken to is not waited for.
    const auto unreachable = [] { return SingleInstance::socketProblem(); };

    // "fechar" and "atualiza" ask the running copy to close, then wait until it has saved its
    // tape and ended (it lets go of the lock last).
    if (m_command.fechar || m_command.atualiza) {
        bool ended = true;
        if (!m_instance->tryBecomeFirst()) {
            if (const QString problem = unreachable(); !problem.isEmpty()) {
                tell(kRunningCopyUnreachable, FailureReasons::inLanguage(m_services.messages, problem));
                m_instance.reset();
                endRun(1);
                return;
            }
            SingleInstance::send(SingleInstance::Request::Close, m_answerMs);
            ended = m_instance->waitToBecomeFirst(m_endMs);
        }
        if (m_command.fechar) {
            // A copy that is still running was not closed: say so to whoever asked.
            m_instance.reset();
            endRun(ended ? 0 : 1);
            return;
        }
    }

    // The main window's load ends the banner.
    auto closeBanner = [this] {
        if (m_start)
            m_start->close();
    };

    if (!m_instance->tryBecomeFirst()) {
        if (m_command.outra) {
            // One more main window in this process, beside the running copy, which stays the
            // one that later starts find.
            m_services.values.instanceMark = QStringLiteral("2");
            m_instance.reset();
            makeMain();
            if (!m_main)
                return;
            m_main->showRestoreFocus();
            closeBanner();
            if (m_command.tempo)
                m_main->mnuTempo_Click();
            tellSettingsNotRead();
            return;
        }
        if (const QString problem = unreachable(); !problem.isEmpty()) {
            tell(kRunningCopyUnreachable, FailureReasons::inLanguage(m_services.messages, problem));
            m_instance.reset();
            endRun(1);
            return;
        }
        const bool delivered = SingleInstance::send(SingleInstance::Request::Show, m_answerMs);
        m_instance.reset();
        endRun(delivered ? 0 : 1);
        return;
    }

    removeLeftovers();
    if (!m_main)
        makeMain();
    if (m_ended || !m_main)
        return;

    // The window first, then the tray's icon: the window is what the user waits for.
    const bool trayWanted = m_services.options.flag(Options::Key::FicarSystray) || m_command.systray;
    if (!m_command.systray) {
        m_main->showRestoreFocus();
        if (trayWanted && m_tray->trayAvailable())
            m_tray->SysTray(TrayHost::kAddIcon);
    } else if (m_tray->trayAvailable()) {
        m_tray->SysTray(TrayHost::kAddIcon);
        m_tray->startBlink();
    } else {
        // Without a notification area a hidden start would leave a copy nobody can reach.
        m_main->showRestoreFocus();
    }
    closeBanner();
    m_preloadedFonts.clear();

    connect(m_instance.get(), &SingleInstance::requested, this, [this](SingleInstance::Request request) {
        if (request == SingleInstance::Request::Show)
            m_tray->mnuSystray_Click();
        else
            m_tray->mnuSair_Click();
    });
    // Last: only a complete start is found by later starts. One that cannot be found says so
    // once and runs on as the only copy.
    QString error;
    if (!m_instance->listen(&error))
        tell(kCopyUnreachable, FailureReasons::inLanguage(m_services.messages, error));
    tellSettingsNotRead();
}
