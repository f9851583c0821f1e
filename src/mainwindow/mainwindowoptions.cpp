/*
 * Reads and writes the main window's keys in one settings section as text, converting flags and
 * numbers to and from that text. The readers pass their defaults as text, so a missing key goes
 * through the same conversion as a stored one. storedNumber asks with an empty default so that it
 * can tell a missing key from a stored one. The writers store "True"/"False" and decimal digits.
 */
#include "mainwindow/mainwindowoptions.h"

#include "platform/legacyconversions.h"
#include "platform/settingsstore.h"

#include <cmath>
#include <limits>

namespace
{

QString section()
{
    return QString::fromLatin1(MainWindowOptions::kSection);
}

} // namespace

std::optional<bool> MainWindowOptions::toFlag(const QString& text)
{
    return LegacyConversions::toFlag(text);
}

std::optional<int> MainWindowOptions::toNumber(const QString& text)
{
    return LegacyConversions::toWholeNumber(text);
}

QString MainWindowOptions::text(const char* key, const QString& defaultValue) const
{
    return m_store.GetSetting(section(), QString::fromLatin1(key), defaultValue);
}

std::optional<bool> MainWindowOptions::flag(const char* key, bool defaultValue) const
{
    // The default is converted as well: flag("Backup", true) on a missing key reads "True", which
    // converts to true.
    return toFlag(text(key, defaultValue ? QStringLiteral("True") : QStringLiteral("False")));
}

std::optional<int> MainWindowOptions::number(const char* key, int defaultValue) const
{
    return toNumber(text(key, QString::number(defaultValue)));
}

std::optional<int> MainWindowOptions::storedNumber(const char* key) const
{
    const QString stored = text(key, QString());
    // A blank value counts as missing, so nullopt here means absent or empty, just as it means a
    // value that does not convert.
    if (stored.isEmpty())
        return std::nullopt;
    return toNumber(stored);
}

void MainWindowOptions::save(const char* key, const QString& value)
{
    m_store.SaveSetting(section(), QString::fromLatin1(key), value);
}

void MainWindowOptions::saveFlag(const char* key, bool value)
{
    save(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void MainWindowOptions::saveNumber(const char* key, int value)
{
    save(key, QString::number(value));
}
