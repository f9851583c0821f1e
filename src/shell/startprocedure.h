#pragma once

#include "platform/appvalues.h"
#include "services/services.h"
#include "shell/startupcommand.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class AbruptExitHook;
class MainWindowHandle;
class MessageBoxes;
class ModalCloser;
class SingleInstance;
class TerminationWatcher;
class TrayHost;
class frmStart;
class frmSysTray;

// The start of the program and its end: the banner, the tray window that owns the run, the
// command-line words and the one running copy. The main window is made through a factory so
// the start can be exercised with a stand-in. The services come from the composition root; the
// start fills in their start-up values once it has read the environment.
class StartProcedure : public QObject
{
    Q_OBJECT
public:
    using MainWindowFactory =
        std::function<std::unique_ptr<MainWindowHandle>(const Services&, TrayHost&, const StartupCommand&)>;
    // Builds ahead, while the banner waits, what the factory will want for a main window that is
    // shown at once; it reads no user data and takes nothing only the running copy may hold.
    using MainWindowPreparer = std::function<void(const Services&, TrayHost&)>;
    // Loads the window built ahead (reads the tape state, lays it out, makes it ready to map)
    // once this start holds the running copy's lock and its data folder is usable.
    using MainWindowLoader = std::function<void()>;

    StartProcedure(const StartupCommand& command, const Services& services, MainWindowFactory factory,
                   QObject* parent = nullptr);
    ~StartProcedure() override;

    // The banner, shown unless the command starts hidden or only closes the running copy. Its
    // 100 ms start when it is made: the composition root makes it first, before the services.
    static frmStart* makeBanner(const StartupCommand& command);

    // Shows the banner (or takes the one made already, and owns it) and lets its time load the
    // tray window, at once when that time ran out before this call.
    void Main(frmStart* banner = nullptr);

    // How long a second start waits for the running copy to answer, and for it to end.
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kEndTimeoutMs = 15000;
    // How long a termination waits for the event loops it finds nested to end.
    static constexpr int kUnwindTimeoutMs = 5000;
    void setWaits(int answerMs, int endMs)
    {
        m_answerMs = answerMs;
        m_endMs = endMs;
    }

    void setMainWindowPreparer(MainWindowPreparer preparer, MainWindowLoader loader = {})
    {
        m_preparer = std::move(preparer);
        m_loader = std::move(loader);
    }

    frmSysTray* tray() const { return m_tray.get(); }
    const AppValues& values() const { return m_services.values; }

Q_SIGNALS:
    // The run is over with this exit code (the event loop should end).
    void finished(int exitCode);

private:
    void loadTray();
    void loadMainWindowAhead();
    void makeMain();
    void trayFormLoad();
    void watchForTheEnd();
    void endRun(int exitCode);
    void terminate();
    void endOnceUnwound();
    void removeLeftovers();
    void tell(int group, const QString& first, const QString& second = {});
    void tellSettingsNotRead();

    StartupCommand m_command;
    Services m_services;
    MainWindowFactory m_factory;
    MainWindowPreparer m_preparer;
    MainWindowLoader m_loader;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindowHandle> m_main;
    std::unique_ptr<frmSysTray> m_tray;
    std::unique_ptr<TerminationWatcher> m_termination;
    std::unique_ptr<AbruptExitHook> m_displayLoss;
    // From the termination on: no box waits for an answer any more.
    std::unique_ptr<ModalCloser> m_modalCloser;
    QDeadlineTimer m_unwindDeadline;
    QPointer<frmStart> m_start;
    // Loaded while the banner shows, kept until the main window has its own.
    std::vector<QFont> m_preloadedFonts;
    bool m_ended = false;
    bool m_leftoversRemoved = false;
    // The window loading ahead may ask something; the banner's time waits for it to end.
    bool m_loadingAhead = false;
    bool m_timerWaited = false;
    // The banner's time is acted on once, whichever way it arrived.
    bool m_trayLoaded = false;
    int m_answerMs = kAnswerTimeoutMs;
    int m_endMs = kEndTimeoutMs;
};
