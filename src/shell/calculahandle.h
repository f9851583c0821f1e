#pragma once

#include "mainwindow/frmcalcula.h"
#include "mainwindow/mainwindowservices.h"
#include "services/services.h"
#include "shell/mainwindowhandle.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class ToolWindows;
class TrayHost;

// The tray window's hold on the real main window and on the services it runs with. The window
// is made when it is first shown and made anew after it was closed into the tray.
class CalculaHandle : public MainWindowHandle
{
public:
    // The services' hot key is Ctrl+Shift+C for the whole run: the first copy grabs it, a
    // second window does not.
    // toolWindows: the windows the main window's menus open; null: those items stay off.
    // prepared: a window built ahead by prepareWindow() with these services, maybe loaded ahead.
    CalculaHandle(const Services& services, TrayHost& tray, ToolWindows* toolWindows = nullptr,
                  std::unique_ptr<frmCalcula> prepared = nullptr);
    ~CalculaHandle() override;

    bool isLoaded() const override;
    void showRestoreFocus() override;
    void mnuTempo_Click() override;
    void unload() override;
    bool saveStateNow() override;
    CalculatorPort* calculator() override;
    void saveStateQuietly() override;

    frmCalcula* window() const { return m_window; }

    // How often a closed window still busy is looked at again.
    static constexpr int kRetiredSweepMs = 250;

    // The main window's widgets, built before the start knows whether it is the running copy:
    // nothing is read from the user's files and no key is taken until it is loaded.
    static std::unique_ptr<frmCalcula> prepareWindow(const Services& services, TrayHost& tray,
                                                     ToolWindows* toolWindows = nullptr);
    // Loads a window built ahead, once the start knows it is the running copy: the tape state
    // is read and the window made ready to map, so showing it later is all that is left.
    static void loadAhead(frmCalcula& window);

private:
    void ensureLoaded();
    // A window closed into the tray is deleted once nothing of it runs any more: not while its
    // print to a port or a modal box keeps an event loop of its own under it.
    void retire(frmCalcula* window);
    void deleteRetired();
    static bool mayDelete(const frmCalcula& window);

    Services m_services;
    MainWindowServices m_windowServices;
    QPointer<frmCalcula> m_window;
    // m_window was built ahead and has not been loaded yet.
    bool m_prepared = false;
    std::vector<QPointer<frmCalcula>> m_retired;
    // Windows handed to the event loop for deletion, until it has deleted them: the handle's
    // end deletes what it has not, as they use services that end with the handle.
    std::vector<QPointer<frmCalcula>> m_deleting;
    QTimer m_retiredSweep;
};
