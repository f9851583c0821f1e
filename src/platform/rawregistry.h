#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

// The raw registry values the program reads and writes (the start-with-the-desktop entry and
// the protection values), kept in the settings store: one section per root and key path,
// "Registro\HKEY_CURRENT_USER\<key path>", one key per value name ("" is the key's default
// value). Paths and names match without regard to case, as the registry matched them.
//
// The one value with an effect outside the program is the start-with-the-desktop entry,
// value "Quorvex" under ChaveReg + "\Run" of the current user: writing it writes the desktop
// session's autostart file, deleting it removes that file.
class RawRegistry
{
public:
    static constexpr int kCurrentUser = 7;
    static constexpr int kString = 1; // REG_SZ
    static constexpr int kNumber = 4; // REG_DWORD

    // chaveReg: the key prefix whose "\Run" subkey holds the start-with-the-desktop entry.
    // programPath: the program the autostart file starts (empty: this running program).
    // autostartPath: where that file goes (empty: DesktopEntry::autostartPath()).
    RawRegistry(SettingsStore& store, const QString& chaveReg, const QString& programPath = {},
                const QString& autostartPath = {});
    // Tests watch the order of the writes through a subclass.
    virtual ~RawRegistry() = default;

    // Writes one value: valueType 1 as text, any other type as a 32-bit number (data that does
    // not read as one writes nothing). Data holding "A:\" writes nothing at all. False when
    // nothing was written or the store could not be saved, with the reason in error.
    virtual bool GravarRegistro(const QString& key, const QString& valueName, const QString& data,
                                int hiveDigit, int valueType, QString* error = nullptr);
    // The value as text, up to its first zero character; empty when the value is missing.
    QString LerRegistro(const QString& key, const QString& valueName, int hiveDigit) const;
    // Deletes one value; a missing value is no error. False when the store could not be saved,
    // with the reason in error.
    virtual bool ApagarRegistro(const QString& key, const QString& valueName, int hiveDigit,
                                QString* error = nullptr);

    // The section of a key path under a root digit (8, 7, 6, 5); empty for any other digit.
    static QString sectionFor(const QString& key, int hiveDigit);
    // data read as the old runtime read a 32-bit whole number: blanks ignored, "&H" hex and
    // "&O" octal, decimals rounded half to even; nullopt when it does not read or does not fit.
    static std::optional<qint32> toNumber(const QString& data);

    QString autostartPath() const { return m_autostartPath; }
    // The reason the last autostart file change failed; empty when it succeeded.
    QString lastError() const { return m_lastError; }

private:
    bool isAutostartValue(const QString& key, const QString& valueName, int hiveDigit) const;
    // The program and its arguments that the entry data stands for, and the same as one line.
    QStringList autostartArguments(const QString& data) const;
    QString autostartCommand(const QString& data) const;
    void writeAutostart(const QString& data);
    void removeAutostart();

    SettingsStore& m_store;
    QString m_chaveReg;
    QString m_programPath;
    QString m_autostartPath;
    QString m_lastError;
};
