#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// Per-user settings of application "QVL": one INI file, $XDG_CONFIG_HOME/Quorvela/QVL.ini.
// Sections and keys are spelled exactly as the rest of the program spells them ("Configura",
// "Cheque1", ...). Every value is text; Booleans are "True"/"False", numbers decimal text.
// Every reader passes its default.
class SettingsStore
{
public:
    // The user's store (the path above).
    SettingsStore();
    // A store at an explicit INI path.
    explicit SettingsStore(const QString& iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static QString defaultPath();
    QString path() const;

    QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) const;
    void SaveSetting(const QString& section, const QString& key, const QString& value);
    void DeleteSetting(const QString& section, const QString& key);
    void DeleteSection(const QString& section);
    QStringList keys(const QString& section) const;

    bool getBool(const QString& section, const QString& key, bool defaultValue) const;
    void saveBool(const QString& section, const QString& key, bool value);
    int getInt(const QString& section, const QString& key, int defaultValue) const;
    void saveInt(const QString& section, const QString& key, int value);

    // Writes pending changes to disk; false (with the reason) when the file could not be written.
    bool sync(QString* error = nullptr);

private:
    std::unique_ptr<QSettings> m_settings;
};
