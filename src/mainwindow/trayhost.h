#pragma once

#include <QString>

// What the main window asks of the hidden tray window that owns the run. The tray window
// implements it; the main window only ever talks to this, so it does not depend on the shell.
class TrayHost
{
public:
    virtual ~TrayHost() = default;

    // Re-captions the tray menus in the current language.
    virtual void fTraduzir() = 0;
    // The modes of SysTray: add the icon, remove it, or show one of its pictures.
    static constexpr int kPictureNormal = 0;
    static constexpr int kPictureBlank = 2;
    static constexpr int kAddIcon = 3;
    static constexpr int kRemoveIcon = 4;

    // kAddIcon adds the tray icon, kRemoveIcon removes it, a picture number shows that picture.
    virtual void SysTray(int mode) = 0;
    // Pops up the tray's Tools submenu at the pointer.
    virtual void AbrirUtil() = 0;
    // Ends the program: closes every window in order, the main window last.
    virtual void mnuSair_Click() = 0;
    // Starts the icon's blink (the main window closed into the tray).
    virtual void startBlink() = 0;
    // Hides the tray window's own (off-screen) window, if it has one showing.
    virtual void hideTrayWindow() = 0;
    // True when the desktop has a notification area; without one, closing the main window ends
    // the program so a running copy is never left unreachable.
    virtual bool trayAvailable() const = 0;
};
