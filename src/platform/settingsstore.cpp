#include "platform/settingsstore.h"

#include "platform/legacyconversions.h"
#include "platform/settingsiniformat.h"
#include "platform/xdgfolders.h"

#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <limits>

namespace
{

// QSettings reads "/" in a name as a step into a subgroup; our sections and keys are flat names
// that may hold anything (registry paths hold "\", old layouts hold blanks), so "/" and the
// escape character itself are hidden from it. The empty name, which QSettings cannot hold,
// becomes a lone "%", which no other name can encode to.
QString encodeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("%");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            out += QLatin1String("%2F");
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString& stored)
{
    if (stored == QLatin1String("%"))
        return {};
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == QLatin1Char('%') && i + 2 < stored.size()) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
                out += QLatin1Char('%');
                i += 2;
                continue;
            }
            if (code.compare(QLatin1String("2F"), Qt::CaseInsensitive) == 0) {
                out += QLatin1Char('/');
                i += 2;
                continue;
            }
        }
        out += stored.at(i);
    }
    return out;
}

bool sameName(const QString& storedEncoded, const QString& name)
{
    return decodeName(storedEncoded).compare(name, Qt::CaseInsensitive) == 0;
}

// Every value is text (SettingsIniFormat reads nothing else).
QString valueText(const QVariant& value)
{
    return value.toString();
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultPath())
{
}

SettingsStore::SettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, SettingsIniFormat::format()))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath()
{
    return XdgFolders::configHome() + QLatin1String("/Quorvela/QVL.ini");
}

QString SettingsStore::path() const
{
    return m_settings->fileName();
}

// Names are matched without regard to case, as the registry the settings came from matched
// them: a key written as "CalcHeight" is the same setting when read as "calcheight". The
// spelling first written is the one kept in the file.
namespace
{

QString findGroup(const QSettings& settings, const QString& section)
{
    const QString exact = encodeName(section);
    const QStringList groups = settings.childGroups();
    if (groups.contains(exact))
        return exact;
    for (const QString& group : groups) {
        if (sameName(group, section))
            return group;
    }
    return {};
}

QStringList findGroups(const QSettings& settings, const QString& section)
{
    QStringList found;
    for (const QString& group : settings.childGroups()) {
        if (sameName(group, section))
            found << group;
    }
    return found;
}

// Keys of the group currently entered.
QString findKey(const QSettings& settings, const QString& key)
{
    const QString exact = encodeName(key);
    if (settings.contains(exact))
        return exact;
    for (const QString& stored : settings.childKeys()) {
        if (sameName(stored, key))
            return stored;
    }
    return {};
}

} // namespace

QString SettingsStore::GetSetting(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    const QString group = findGroup(*m_settings, section);
    if (group.isEmpty())
        return defaultValue;
    m_settings->beginGroup(group);
    const QString stored = findKey(*m_settings, key);
    const QVariant value = stored.isEmpty() ? QVariant() : m_settings->value(stored);
    m_settings->endGroup();
    return value.isValid() ? valueText(value) : defaultValue;
}

void SettingsStore::SaveSetting(const QString& section, const QString& key, const QString& value)
{
    QString group = findGroup(*m_settings, section);
    if (group.isEmpty())
        group = encodeName(section);
    m_settings->beginGroup(group);
    QString stored = findKey(*m_settings, key);
    if (stored.isEmpty())
        stored = encodeName(key);
    m_settings->setValue(stored, value);
    m_settings->endGroup();
}

void SettingsStore::DeleteSetting(const QString& section, const QString& key)
{
    for (const QString& group : findGroups(*m_settings, section)) {
        m_settings->beginGroup(group);
        for (const QString& stored : m_settings->childKeys()) {
            if (sameName(stored, key))
                m_settings->remove(stored);
        }
        m_settings->endGroup();
    }
}

void SettingsStore::DeleteSection(const QString& section)
{
    for (const QString& group : findGroups(*m_settings, section))
        m_settings->remove(group);
}

QStringList SettingsStore::keys(const QString& section) const
{
    QStringList result;
    const QString group = findGroup(*m_settings, section);
    if (group.isEmpty())
        return result;
    m_settings->beginGroup(group);
    for (const QString& stored : m_settings->childKeys())
        result << decodeName(stored);
    m_settings->endGroup();
    return result;
}

// Booleans are read as the old runtime read them, so settings written by hand or by older
// versions keep their meaning: "True"/"False" in any case, or a number (zero is false).
bool SettingsStore::getBool(const QString& section, const QString& key, bool defaultValue) const
{
    return LegacyConversions::toFlag(GetSetting(section, key, QString())).value_or(defaultValue);
}

void SettingsStore::saveBool(const QString& section, const QString& key, bool value)
{
    SaveSetting(section, key, LegacyConversions::fromFlag(value));
}

// A number that does not fit or does not read gives the default: the caller's step then keeps
// what it had, which is what a failed conversion did before.
int SettingsStore::getInt(const QString& section, const QString& key, int defaultValue) const
{
    return LegacyConversions::toWholeNumber(GetSetting(section, key, QString())).value_or(defaultValue);
}

void SettingsStore::saveInt(const QString& section, const QString& key, int value)
{
    SaveSetting(section, key, QString::number(value));
}

bool SettingsStore::sync(QString* error)
{
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError:
        if (error)
            *error = QStringLiteral("%1 is not a settings file this program can read").arg(path());
        return false;
    case QSettings::AccessError:
        break;
    }
    if (error) {
        const QFileInfo folder(QFileInfo(path()).absolutePath());
        if (!folder.exists())
            *error = QStringLiteral("the folder %1 does not exist and could not be created")
                         .arg(folder.filePath());
        else if (!folder.isWritable())
            *error = QStringLiteral("the folder %1 is not writable").arg(folder.filePath());
        else
            *error = QStringLiteral("%1 could not be written").arg(path());
    }
    return false;
}
