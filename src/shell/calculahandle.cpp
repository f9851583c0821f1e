#include "shell/calculahandle.h"

#include "mainwindow/frmcalcula.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/appvalues.h"
#include "platform/commondialog.h"
#include "platform/desktopurlopener.h"
#include "platform/deviceportwriter.h"
#include "platform/numlockkeeper.h"
#include "platform/qtclipboard.h"
#include "platform/qtcolorpicker.h"
#include "platform/qtfilepicker.h"
#include "platform/qtprinttarget.h"
#include "platform/qtmessageboxes.h"
#include "platform/qttranslations.h"
#include "platform/rawregistry.h"
#include "platform/startupvalues.h"
#include "platform/systemclock.h"
#include "platform/hotkey.h"
#include "platform/x11keyboardleds.h"

struct CalculaHandle::Services
{
    Services(AppValues& values, SettingsStore& settings, const MessageTable& messages, TrayHost& tray)
        : registry(settings, StartupValues::chaveReg()), numLock(leds, values),
          dialogs(files, colors),
          services{values, settings, messages, clipboard, boxes, clock, &tray, &registry, &numLock}
    {
        services.dialogs = &dialogs;
        services.urlOpener = &opener;
        services.printer = &printer;
        services.ports = &ports;
        services.uiLanguage = &translations;
    }
    QtTranslations translations;
    QtClipboard clipboard;
    QtMessageBoxes boxes;
    SystemClock clock;
    X11KeyboardLeds leds;
    RawRegistry registry;
    NumLockKeeper numLock;
    QtFilePicker files;
    QtColorPicker colors;
    CommonDialog dialogs;
    DesktopUrlOpener opener;
    QtPrintTarget printer;
    DevicePortWriter ports;
    MainWindowServices services;
};

CalculaHandle::CalculaHandle(AppValues& values, SettingsStore& settings, const MessageTable& messages,
                             TrayHost& tray, HotKey& hotKey)
    : m_services(std::make_unique<Services>(values, settings, messages, tray)), m_hotKey(hotKey)
{
    // Ctrl+Shift+C belongs to the first copy's main window for the whole run, also while that
    // window is closed into the tray, so the key always brings the calculator back.
    if (values.instanceMark == QLatin1String("1"))
        m_hotKey.grab([this] { showRestoreFocus(); });
}

CalculaHandle::~CalculaHandle()
{
    m_hotKey.release();
    delete m_window;
}

bool CalculaHandle::isLoaded() const
{
    return m_window && m_window->isLoaded();
}

void CalculaHandle::ensureLoaded()
{
    if (m_window && !m_window->isLoaded()) {
        // Closed into the tray earlier: the next opening loads a fresh window, as it always did.
        m_window->deleteLater();
        m_window = nullptr;
    }
    if (!m_window) {
        m_window = new frmCalcula(m_services->services);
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

void CalculaHandle::saveStateNow()
{
    if (isLoaded())
        m_window->saveStateNow();
}

void CalculaHandle::saveStateQuietly()
{
    if (isLoaded())
        m_window->saveStateQuietly();
}
