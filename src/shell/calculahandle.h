#pragma once

#include "mainwindow/frmcalcula.h"
#include "shell/mainwindowhandle.h"

#include <QPointer>

#include <memory>

class HotKey;
class MessageTable;
class SettingsStore;
class TrayHost;

struct AppValues;

// The tray window's hold on the real main window and on the services it runs with. The window
// is made when it is first shown and made anew after it was closed into the tray.
class CalculaHandle : public MainWindowHandle
{
public:
    // hotKey: Ctrl+Shift+C for the whole run (the first copy grabs it, a second window does not).
    CalculaHandle(AppValues& values, SettingsStore& settings, const MessageTable& messages, TrayHost& tray,
                  HotKey& hotKey);
    ~CalculaHandle() override;

    bool isLoaded() const override;
    void showRestoreFocus() override;
    void mnuTempo_Click() override;
    void unload() override;
    void saveStateNow() override;
    void saveStateQuietly() override;

    frmCalcula* window() const { return m_window; }

private:
    struct Services;
    void ensureLoaded();

    std::unique_ptr<Services> m_services;
    HotKey& m_hotKey;
    QPointer<frmCalcula> m_window;
};
