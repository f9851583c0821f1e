#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// The persisted properties of a control, as the window that holds the control stores them:
// named values kept in the order they were first written. Names compare without regard to case.
class PropertyBag
{
public:
    // The value stored under name, or defaultValue when there is none.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores value under name, in place when the name is already there.
    void WriteProperty(const QString& name, const QVariant& value);

    bool contains(const QString& name) const;
    QStringList names() const;
    void clear() { m_entries.clear(); }

private:
    std::vector<std::pair<QString, QVariant>>::const_iterator find(const QString& name) const;

    std::vector<std::pair<QString, QVariant>> m_entries;
};
