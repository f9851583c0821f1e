#include "mainwindow/activationtracker.h"

#include <QWindow>

namespace
{

bool countsAsWindow(const QWindow* window)
{
    if (!window)
        return false;
    const Qt::WindowType type = window->type();
    return type != Qt::Popup && type != Qt::ToolTip;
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
