#pragma once

class CalculatorPort;

// The tray window's hold on the main window. The program wires the real main window in; the
// main window is made only when it is first shown, and can be closed and made again later.
class MainWindowHandle
{
public:
    virtual ~MainWindowHandle() = default;

    virtual bool isLoaded() const = 0;
    // Loads the main window if needed, shows it, restores it from minimized and focuses it.
    virtual void showRestoreFocus() = 0;
    // Switches the (loaded) main window into time mode.
    virtual void mnuTempo_Click() = 0;
    // Closes the main window, running its own unload (which saves the tape state).
    virtual void unload() = 0;
    // Writes the tape state now, without closing (the session is ending under us, or the
    // computer is about to be turned off). False when the write failed; the user was told why.
    // Nothing to write (no window loaded) is success.
    virtual bool saveStateNow() = 0;
    // What other windows may ask of the calculator; null while the main window is not loaded.
    virtual CalculatorPort* calculator() { return nullptr; }
    // Writes the tape state with the display gone: nothing is shown, nothing on screen changes.
    virtual void saveStateQuietly() { saveStateNow(); }
};
