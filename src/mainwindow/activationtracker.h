#pragma once

class QWindow;

// Decides when the main window's activation and deactivation handlers run. They run only when
// the active window moves between this program's own windows: to the main window from another
// of ours (or at its first showing), and from it to another of ours. Moving to another program
// (no window of ours has the focus) runs neither, and coming back from it to the window that
// was active runs neither either. Popup menus, tooltips and the program's own boxes and dialogs
// (message, input, file and colour boxes, or a window marked with kBoxProperty) do not count as
// windows here: they belong to the window that opened them.
class ActivationTracker
{
public:
    enum class Change { None, Activate, Deactivate };

    // A top-level widget with this property set true is a box of its window, not a window.
    static constexpr const char* kBoxProperty = "quorvelaBox";

    explicit ActivationTracker(const QWindow* mainWindow = nullptr) : m_main(mainWindow) {}
    void setMainWindow(const QWindow* mainWindow) { m_main = mainWindow; }

    // The focus went to window (nullptr: to another program).
    Change focusMovedTo(const QWindow* window);
    // The main window was shown; when no other window of ours is active it counts as
    // activated, so a window shown without the focus still runs its activation once.
    Change mainWindowShown(const QWindow* focusWindow);
    // The main window was hidden or closed; the next showing activates it again.
    void mainWindowHidden();

    bool mainWindowActive() const { return m_main && m_active == m_main; }
    const QWindow* lastActive() const { return m_active; }

private:
    const QWindow* m_main;
    const QWindow* m_active = nullptr;
};
