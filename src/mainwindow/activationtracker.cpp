#include "mainwindow/activationtracker.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace
{

// The program's own boxes and dialogs: messages, questions, the input box, the file, colour
// and printer choosers. They belong to the window that opened them, so opening and closing one
// is no change of window: the find's input box must not send the tape's caret to its end.
bool isBox(const QWindow* window)
{
    static const char* const kBoxClasses[] = {
        "QMessageBox",   "QInputDialog",    "QFileDialog",  "QColorDialog",     "QFontDialog",
        "QErrorMessage", "QProgressDialog", "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
    };
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (const QWidget* widget : topLevels) {
        if (widget->windowHandle() != window)
            continue;
        if (widget->property(ActivationTracker::kBoxProperty).toBool())
            return true;
        for (const char* name : kBoxClasses) {
            if (widget->inherits(name))
                return true;
        }
        return false;
    }
    return false;
}

bool countsAsWindow(const QWindow* window)
{
    if (!window)
        return false;
    const Qt::WindowType type = window->type();
    return type != Qt::Popup && type != Qt::ToolTip && !isBox(window);
}

} // namespace

ActivationTracker::Change ActivationTracker::focusMovedTo(const QWindow* window)
{
    if (!countsAsWindow(window) || window == m_active)
        return Change::None;
    const QWindow* before = m_active;
    m_active = window;
    if (m_main && window == m_main)
        return Change::Activate;
    if (m_main && before == m_main)
        return Change::Deactivate;
    return Change::None;
}

ActivationTracker::Change ActivationTracker::mainWindowShown(const QWindow* focusWindow)
{
    if (!m_main || m_active == m_main)
        return Change::None;
    if (countsAsWindow(focusWindow) && focusWindow != m_main)
        return Change::None;
    m_active = m_main;
    return Change::Activate;
}

void ActivationTracker::mainWindowHidden()
{
    if (m_main && m_active == m_main)
        m_active = nullptr;
}
