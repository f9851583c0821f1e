/*
 * Holds the tray's main window through a QPointer and makes it on demand: a window prepared ahead
 * is loaded on first use, and a window found unloaded is retired and replaced. Retired windows go
 * to deleteLater only once mayDelete allows it, and stay in m_deleting until the event loop has
 * deleted them, while a timer repeats the check as long as any still wait. Calls passed on to the
 * window do nothing while it is not loaded.
 */
#include "shell/calculahandle.h"

#include "mainwindow/frmcalcula.h"
#include "platform/appvalues.h"
#include "platform/hotkey.h"

#include <QApplication>

namespace
{

// Every window this handle makes, prepared ahead or built later, gets the same services through
// this one mapping; the optional ones go in as pointers.
MainWindowServices windowServices(const Services& services, TrayHost& tray, ToolWindows* toolWindows)
{
    return MainWindowServices{.values = services.values,
                              .settings = services.settings,
                              .messages = services.messages,
                              .clipboard = services.clipboard,
                              .boxes = services.boxes,
                              .clock = services.clock,
                              .options = services.options,
                              .backupFile = services.tapeBackup,
                              .tray = &tray,
                              .registry = &services.registry,
                              .numLock = &services.numLock,
                              .uiLanguage = &services.uiLanguage,
                              .files = &services.fileSystem,
                              .keySounds = &services.keySounds,
                              .beeper = &services.beeper,
                              .launcher = &services.launcher,
                              .urls = &services.urls,
                              .toolWindows = toolWindows,
                              .dialogs = &services.dialogs,
                              .printer = &services.printer,
                              .ports = &services.ports};
}

} // namespace

// The prepared window is released into a QPointer; from then on the handle deletes it itself, in
// its destructor or through retire().
CalculaHandle::CalculaHandle(const Services& services, TrayHost& tray, ToolWindows* toolWindows,
                             std::unique_ptr<frmCalcula> prepared)
    : m_services(services), m_windowServices(windowServices(services, tray, toolWindows)),
      m_window(prepared.release()), m_prepared(m_window != nullptr)
{
    // Ctrl+Shift+C belongs to the first copy's main window for the whole run, also while that
    // window is closed into the tray, so the key always brings the calculator back.
    if (services.values.instanceMark == QLatin1String("1"))
        m_services.hotKey.grab([this] { showRestoreFocus(); });
    // The timer is not started here; deleteRetired starts it only while a retired window cannot be
    // deleted yet.
    m_retiredSweep.setInterval(kRetiredSweepMs);
    QObject::connect(&m_retiredSweep, &QTimer::timeout, [this] { deleteRetired(); });
}

CalculaHandle::~CalculaHandle()
{
    // The hot key's callback captures this, so it is released before anything else goes.
    m_services.hotKey.release();
    // Run after the event loops have ended: nothing of the windows runs any more.
    for (const QPointer<frmCalcula>& window : m_retired)
        delete window.data();
    // A window whose deleteLater already ran has a null QPointer here, and deleting null does
    // nothing.
    for (const QPointer<frmCalcula>& window : m_deleting)
        delete window.data();
    delete m_window;
}

bool CalculaHandle::mayDelete(const frmCalcula& window)
{
    // Any modal widget of the application blocks deletion, not only one of this window.
    return !window.printing() && QApplication::activeModalWidget() == nullptr;
}

void CalculaHandle::retire(frmCalcula* window)
{
    m_retired.emplace_back(window);
    deleteRetired();
}

void CalculaHandle::deleteRetired()
{
    // Entries the event loop has already deleted have turned null and are dropped.
    std::erase_if(m_deleting, [](const QPointer<frmCalcula>& window) { return !window; });
    std::erase_if(m_retired, [this](const QPointer<frmCalcula>& window) {
        if (!window)
            return true;
        if (!mayDelete(*window))
            return false;
        // Kept in m_deleting so that, should the loop never get to it, the destructor still
        // deletes it before the services end.
        window->deleteLater();
        m_deleting.push_back(window);
        return true;
    });
    if (m_retired.empty())
        m_retiredSweep.stop();
    else if (!m_retiredSweep.isActive())
        m_retiredSweep.start();
}

bool CalculaHandle::isLoaded() const
{
    return m_window && m_window->isLoaded();
}

std::unique_ptr<frmCalcula> CalculaHandle::prepareWindow(const Services& services, TrayHost& tray,
                                                         ToolWindows* toolWindows)
{
    return std::make_unique<frmCalcula>(windowServices(services, tray, toolWindows));
}

void CalculaHandle::loadAhead(frmCalcula& window)
{
    window.Form_Load();
    window.prepareToShow();
}

void CalculaHandle::ensureLoaded()
{
    // m_prepared is cleared first, so the prepared window takes this branch only once.
    if (m_prepared) {
        m_prepared = false;
        m_window->Form_Load();
        return;
    }
    if (m_window && !m_window->isLoaded()) {
        // Closed into the tray earlier: the next opening loads a fresh window, as it always did.
        retire(m_window);
        m_window = nullptr;
    }
    if (!m_window) {
        m_window = new frmCalcula(m_windowServices);
        m_window->Form_Load();
    }
}

void CalculaHandle::showRestoreFocus()
{
    ensureLoaded();
    m_window->showRestoreFocus();
}

void CalculaHandle::mnuTempo_Click()
{
    if (isLoaded())
        m_window->mnuTempo_Click();
}

void CalculaHandle::unload()
{
    if (isLoaded())
        m_window->unload();
}

bool CalculaHandle::saveStateNow()
{
    // With no window loaded there is nothing to save, which counts as success.
    return !isLoaded() || m_window->saveStateNow();
}

CalculatorPort* CalculaHandle::calculator()
{
    return isLoaded() ? &m_window->port() : nullptr;
}

void CalculaHandle::saveStateQuietly()
{
    if (isLoaded())
        m_window->saveStateQuietly();
}
