#pragma once

#include <QHash>
#include <QString>

class KeypadView;

// The keypad's keys as the calculator sees them: which are drawn pressed and which take clicks.
// A key never set is released and enabled. The view, when there is one, is told of each change.
class KeypadState
{
public:
    void setView(KeypadView* view) { m_view = view; }

    bool value(const QString& keyName) const { return m_values.value(keyName, false); }
    void setValue(const QString& keyName, bool pressed);
    bool enabled(const QString& keyName) const { return m_enabled.value(keyName, true); }
    void setEnabled(const QString& keyName, bool enabled);

private:
    KeypadView* m_view = nullptr;
    QHash<QString, bool> m_values;
    QHash<QString, bool> m_enabled;
};
