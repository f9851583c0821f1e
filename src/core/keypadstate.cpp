/*
 * Stores each key's pressed and enabled flags and tells the view only on a real change, as the
 * view's calls require.
 */
#include "core/keypadstate.h"

#include "core/keypadview.h"

void KeypadState::setValue(const QString& keyName, bool pressed)
{
    if (value(keyName) == pressed)
        return;
    m_values.insert(keyName, pressed);
    if (m_view)
        m_view->setKeyValue(keyName, pressed);
}

void KeypadState::setEnabled(const QString& keyName, bool on)
{
    if (enabled(keyName) == on)
        return;
    m_enabled.insert(keyName, on);
    if (m_view)
        m_view->setKeyEnabled(keyName, on);
}
