/*
 * Keeps each option as the raw text read from the settings store, or nothing, and converts it on
 * each read, falling back to the table's default when it does not convert. The table is indexed by
 * Key, so its rows must stay in the enum's order. Reads reflect the store only after load();
 * setters update the text, write it through save() only for rows saved at once, then emit changed.
 */
#include "platform/options.h"

#include "platform/legacyconversions.h"
#include "platform/settingsstore.h"

const std::array<Options::Setting, Options::kCount>& Options::table()
{
    // setting() picks a row by the key's position, so a reordered or missing row would give
    // another option's section, name and default.
    static const std::array<Setting, kCount> settings = {{
        {Key::Formato, "Configura", "Formato", Type::Number, "0", true},
        {Key::Cor, "Configura", "Cor", Type::Text, "1", true},
        {Key::CalcHeight, "Configura", "CalcHeight", Type::Number, nullptr, true},
        {Key::CalcTop, "Configura", "CalcTop", Type::Number, "0", true},
        {Key::CalcLeft2, "Configura", "CalcLeft2", Type::Number, nullptr, true},
        {Key::Letrona, "Configura", "Letrona", Type::Flag, "False", true},
        {Key::Sons, "Configura", "Sons", Type::Text, "3", true},
        {Key::Instrumento, "Configura", "Instrumento", Type::Number, "0", true},
        {Key::FicarSystray, "Configura", "FicarSystray", Type::Flag, "True", true},
        {Key::CalcEnter, "Configura", "CalcEnter", Type::Flag, "False", true},
        {Key::Visivel, "Configura", "Visivel", Type::Flag, "True", true},
        {Key::Backup, "Configura", "Backup", Type::Flag, "True", false},
        {Key::NumLock2, "Configura", "NumLock2", Type::Flag, "False", true},
        {Key::Monitor, "Configura", "Monitor", Type::Flag, "True", true},
        {Key::MenuXP, "Configura", "MenuXP", Type::Flag, "True", true},
        {Key::Oculte, "Configura", "Oculte", Type::Flag, "False", false},
        {Key::Idiomas2, "Configura", "Idiomas2", Type::Text, "0", false},
        {Key::Porta, "Configura", "Porta", Type::Text, "LPT1", true},
        {Key::UltimoArq, "Configura", "UltimoArq", Type::Text, "Quorvax.txt", true},
        {Key::UltimoPath, "Configura", "UltimoPath", Type::Text, nullptr, true},
        {Key::Segur, "Configura", "Segur", Type::Flag, "False", true},
        {Key::ImpDispo, "Configura", "ImpDispo", Type::Text, "", true},
    }};
    return settings;
}

Options::Options(SettingsStore& store, QObject* parent) : QObject(parent), m_store(store)
{
}

void Options::load()
{
    for (const Setting& s : table()) {
        const QString section = QString::fromLatin1(s.section);
        const QString name = QString::fromLatin1(s.name);
        // A key that is there but empty reads as missing: it holds nothing to convert.
        const QString stored = m_store.GetSetting(section, name, QString());
        m_texts[std::size_t(s.key)] = stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
    }
}

QString Options::text(Key key) const
{
    if (const std::optional<QString>& stored = m_texts[std::size_t(key)])
        return *stored;
    // A row without a default (CalcHeight, CalcLeft2, UltimoPath) reads as an empty text when
    // nothing is stored.
    const char* fallback = setting(key).defaultText;
    return fallback ? QString::fromLatin1(fallback) : QString();
}

bool Options::flag(Key key) const
{
    const char* fallback = setting(key).defaultText;
    // The default is converted the same way as a stored text; a null default or one that does not
    // convert counts as false.
    const bool byDefault =
        fallback && LegacyConversions::toFlag(QString::fromLatin1(fallback)).value_or(false);
    // Under FicarSystray, whose default is "True", a stored text that is not a flag gives true.
    if (const std::optional<QString>& stored = m_texts[std::size_t(key)])
        return LegacyConversions::toFlag(*stored).value_or(byDefault);
    return byDefault;
}

std::optional<int> Options::number(Key key) const
{
    const char* fallback = setting(key).defaultText;
    const std::optional<int> byDefault =
        fallback ? LegacyConversions::toWholeNumber(QString::fromLatin1(fallback)) : std::nullopt;
    if (const std::optional<QString>& stored = m_texts[std::size_t(key)]) {
        // A stored text that does not convert gives the default, so nullopt comes only from a row
        // without one.
        if (const std::optional<qint32> value = LegacyConversions::toWholeNumber(*stored))
            return *value;
    }
    return byDefault;
}

void Options::setText(Key key, const QString& text)
{
    std::optional<QString>& stored = m_texts[std::size_t(key)];
    // An unchanged text is neither saved nor signalled; a missing one always counts as a change,
    // even when it equals the default.
    if (stored && *stored == text)
        return;
    stored = text;
    // Backup, Oculte and Idiomas2 keep the change only in memory until save() is called for them.
    if (setting(key).savedAtOnce)
        save(key);
    Q_EMIT changed(key);
}

void Options::save(Key key)
{
    const Setting& s = setting(key);
    // With nothing stored this writes the default, or an empty text for a row without one.
    m_store.SaveSetting(QString::fromLatin1(s.section), QString::fromLatin1(s.name), text(key));
}

void Options::setFlag(Key key, bool value)
{
    setText(key, LegacyConversions::fromFlag(value));
}

void Options::setNumber(Key key, int value)
{
    setText(key, QString::number(value));
}
