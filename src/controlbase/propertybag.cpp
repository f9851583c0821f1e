/*
 * Keeps named values in insertion order, looked up by a case-insensitive linear scan, with the
 * caller's default returned for an absent name.
 */
#include "controlbase/propertybag.h"

#include <algorithm>

std::vector<std::pair<QString, QVariant>>::const_iterator PropertyBag::find(const QString& name) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto found = find(name);
    return found == m_entries.end() ? defaultValue : found->second;
}

// Names match without regard to case, so writing "Caption" after "caption" replaces the value but
// keeps the first spelling; names() lists each name once.
void PropertyBag::WriteProperty(const QString& name, const QVariant& value)
{
    const auto found = find(name);
    if (found == m_entries.end()) {
        m_entries.emplace_back(name, value);
        return;
    }
    m_entries[static_cast<size_t>(found - m_entries.begin())].second = value;
}

bool PropertyBag::contains(const QString& name) const
{
    return find(name) != m_entries.end();
}

QStringList PropertyBag::names() const
{
    QStringList list;
    for (const auto& entry : m_entries)
        list << entry.first;
    return list;
}
