#pragma once

#include "platform/appvalues.h"
#include "shell/startupcommand.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AbruptExitHook;
class MainWindowHandle;
class MessageBoxes;
class MessageTable;
class SettingsStore;
class SingleInstance;
class TerminationWatcher;
class TrayHost;
class frmStart;
class frmSysTray;

// The start of the program and its end: the banner, the tray window that owns the run, the
// command-line words and the one running copy. The main window is made through a factory so
// the start can be exercised with a stand-in.
class StartProcedure : public QObject
{
    Q_OBJECT
public:
    using MainWindowFactory = std::function<std::unique_ptr<MainWindowHandle>(
        AppValues&, SettingsStore&, const MessageTable&, TrayHost&, const StartupCommand&)>;

    StartProcedure(const StartupCommand& command, SettingsStore& settings, MainWindowFactory factory,
                   QObject* parent = nullptr);
    ~StartProcedure() override;

    // Shows the banner (or loads it hidden) and lets its timer load the tray window.
    void Main();

    // How long a second start waits for the running copy to answer, and for it to end.
    static constexpr int kAnswerTimeoutMs = 5000;
    static constexpr int kEndTimeoutMs = 15000;
    void setWaits(int answerMs, int endMs)
    {
        m_answerMs = answerMs;
        m_endMs = endMs;
    }

    // Where the start tells the user what keeps it from running as it should; without boxes it
    // only writes to the error output.
    void setMessageBoxes(MessageBoxes* boxes) { m_boxes = boxes; }

    frmSysTray* tray() const { return m_tray.get(); }
    const AppValues& values() const { return m_values; }

Q_SIGNALS:
    // The run is over with this exit code (the event loop should end).
    void finished(int exitCode);

private:
    void trayFormLoad();
    void watchForTheEnd();
    void endRun(int exitCode);
    void tell(int group, const QString& first, const QString& second = {});

    StartupCommand m_command;
    SettingsStore& m_settings;
    MainWindowFactory m_factory;
    AppValues m_values;
    std::unique_ptr<MessageTable> m_messages;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<MainWindowHandle> m_main;
    std::unique_ptr<frmSysTray> m_tray;
    std::unique_ptr<TerminationWatcher> m_termination;
    std::unique_ptr<AbruptExitHook> m_displayLoss;
    MessageBoxes* m_boxes = nullptr;
    QPointer<frmStart> m_start;
    bool m_ended = false;
    int m_answerMs = kAnswerTimeoutMs;
    int m_endMs = kEndTimeoutMs;
};
