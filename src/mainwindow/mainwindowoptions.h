#pragma once

#include <QString>

#include <optional>

class SettingsStore;

// The main window's options in section "Configura" of the settings store: one reader per key,
// each with its default. A stored value that does not convert reads as nullopt, and the caller
// then leaves what it would have set as it was.
class MainWindowOptions
{
public:
    static constexpr const char* kSection = "Configura";

    explicit MainWindowOptions(SettingsStore& store) : m_store(store) {}

    std::optional<int> formato() const { return number("Formato", 0); }
    QString cor() const { return text("Cor", QStringLiteral("1")); }
    // nullopt also when the key is missing: the window keeps its designed height.
    std::optional<int> calcHeight() const { return storedNumber("CalcHeight"); }
    std::optional<int> calcTop() const { return number("CalcTop", 0); }
    // nullopt also when missing: the default depends on the screen.
    std::optional<int> calcLeft2() const { return storedNumber("CalcLeft2"); }
    std::optional<bool> letrona() const { return flag("Letrona", false); }
    QString sons() const { return text("Sons", QStringLiteral("3")); }
    std::optional<int> instrumento() const { return number("Instrumento", 0); }
    std::optional<bool> ficarSystray() const { return flag("FicarSystray", true); }
    std::optional<bool> calcEnter() const { return flag("CalcEnter", false); }
    std::optional<bool> visivel() const { return flag("Visivel", true); }
    std::optional<bool> backup() const { return flag("Backup", true); }
    std::optional<bool> numLock2() const { return flag("NumLock2", false); }
    std::optional<bool> monitor() const { return flag("Monitor", true); }
    std::optional<bool> menuXP() const { return flag("MenuXP", true); }
    std::optional<bool> oculte() const { return flag("Oculte", false); }
    // The last tape file saved, its folder (ending in "/"), and the last printer port used.
    QString ultimoArq() const { return text("UltimoArq", QStringLiteral("Quorvax.txt")); }
    QString ultimoPath(const QString& programFolder) const { return text("UltimoPath", programFolder); }
    QString porta() const { return text("Porta", QStringLiteral("LPT1")); }

    // True when the key holds a value at all (one that may not convert).
    bool isStored(const char* key) const { return !text(key, QString()).isEmpty(); }

    void save(const char* key, const QString& value);
    void saveFlag(const char* key, bool value);
    void saveNumber(const char* key, int value);

    // The conversions the readers use, as the settings have always been read: "True"/"False"
    // in any case or a number (non-zero is true); a whole number, a decimal rounded half to even.
    static std::optional<bool> toFlag(const QString& text);
    static std::optional<int> toNumber(const QString& text);

private:
    QString text(const char* key, const QString& defaultValue) const;
    std::optional<bool> flag(const char* key, bool defaultValue) const;
    std::optional<int> number(const char* key, int defaultValue) const;
    std::optional<int> storedNumber(const char* key) const;

    SettingsStore& m_store;
};
