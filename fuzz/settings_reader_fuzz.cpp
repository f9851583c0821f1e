// The reading of settings and start-up values from a settings file anybody may have edited:
// numbers, flags, the language digit, the window's place and size, the raw registry values, and
// the INI text under them.
// Any text gives values or the callers' defaults, never a crash; the flag and number readers
// of the settings store and of the main window agree; what is read writes back and reads the
// same.
//
// Input: the first byte picks the user's locale, the rest is the INI text, read through a
// settings file of its own.

#include "fuzzsupport.h"

#include "platform/legacyconversions.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsiniformat.h"
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <iterator>
#include <memory>

namespace
{

const char* const kLocales[] = {"pt_BR", "en_US", "es_ES", "fr_FR", "pt_PT", "de_DE", "ar_EG", "C"};
const QString kConfigura = QStringLiteral("Configura");
const QString kChaveReg = StartupValues::chaveReg();

// The sections whose values the round trip follows.
const QString kSections[] = {kConfigura,
                             QStringLiteral("Registro\\HKEY_CURRENT_USER\\Software\\Quorvela\\Run"),
                             QStringLiteral("Promissoria/1"), QStringLiteral("General")};

const QString kUnset = QStringLiteral("\x01unset");

// In memory where the system has a tmpfs: the store syncs every file it writes.
QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/qvl-settings-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qvl-settings-fuzz-XXXXXX"));
    return dir;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
}

QString withText(const Options::Setting& setting, const QString& text)
{
    return QString::fromLatin1(setting.name) + QStringLiteral(" = \"") + text + QLatin1Char('"');
}

// The options as the windows read them, and the store's own flag and number readers: the same
// text gives the same value through both, and a value read writes back as the same value.
void checkOptions(SettingsStore& store)
{
    Options options(store);
    options.load();
    for (const Options::Setting& setting : Options::table()) {
        const QString section = QString::fromLatin1(setting.section);
        const QString name = QString::fromLatin1(setting.name);
        const QString text = store.GetSetting(section, name, QString());
        switch (setting.type) {
        case Options::Type::Number: {
            const std::optional<int> number = options.number(setting.key);
            // A window's size and place have no default: they are read only when stored.
            fuzzCheck(number.has_value() || (!setting.defaultText && !LegacyConversions::toWholeNumber(text)),
                      "a number with a default always reads", withText(setting, text));
            if (number) {
                fuzzCheck(LegacyConversions::toWholeNumber(QString::number(*number)) == number,
                          "a number read writes back as the same number", withText(setting, text));
                fuzzCheck(store.getInt(section, name, *number) == *number,
                          "the store and the options read a number alike", withText(setting, text));
            }
            break;
        }
        case Options::Type::Flag: {
            const bool flag = options.flag(setting.key);
            const bool byDefault =
                LegacyConversions::toFlag(QString::fromLatin1(setting.defaultText)).value_or(false);
            fuzzCheck(store.getBool(section, name, byDefault) == flag,
                      "the store and the options read a flag alike", withText(setting, text));
            fuzzCheck(LegacyConversions::toFlag(LegacyConversions::fromFlag(flag)) == flag,
                      "a flag read writes back as the same flag", withText(setting, text));
            break;
        }
        case Options::Type::Text:
            fuzzCheck(options.text(setting.key) ==
                          (text.isEmpty() ? QString::fromLatin1(setting.defaultText) : text),
                      "a text option reads as stored or as its default", withText(setting, text));
            break;
        }
    }
}

void checkStartupValues(SettingsStore& store, const QLocale& locale)
{
    Options options(store);
    options.load();
    const QString idiomas2 = options.text(Options::Key::Idiomas2);
    const AppValues values =
        StartupValues::build(locale, idiomas2, QStringLiteral("/usr/bin/quorvela"), QStringLiteral("/data/"));
    fuzzCheck(values.Idioma >= 1 && values.Idioma <= 4, "the language digit is 1 to 4", idiomas2);
    fuzzCheck(values.SepDecimal.size() == 1, "the decimal symbol is one character", values.SepDecimal);
}

void checkRegistry(SettingsStore& store)
{
    RawRegistry registry(store, kChaveReg, QStringLiteral("/usr/bin/quorvela"),
                         folder().filePath("autostart"));
    for (const QString& name : {QStringLiteral("Quorvex"), QString(), QStringLiteral("Protecao")}) {
        const QString value =
            registry.LerRegistro(kChaveReg + QStringLiteral("\\Run"), name, RawRegistry::kCurrentUser);
        fuzzCheck(!value.contains(QChar(0)), "a registry value ends at its first zero character", value);
        if (const std::optional<qint32> number = RawRegistry::toNumber(value))
            fuzzCheck(RawRegistry::toNumber(QString::number(*number)) == number,
                      "a registry number writes back as the same number", value);
    }
}

// The names of a section, one spelling each: names are matched without regard to case, so a
// file edited by hand may hold one setting under two spellings, and the store reads it under
// the spelling asked for. The first spelling listed stands for the setting.
QStringList distinctKeys(const SettingsStore& store, const QString& section)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& key : store.keys(section)) {
        if (!seen.contains(key.toCaseFolded())) {
            seen.insert(key.toCaseFolded());
            names << key;
        }
    }
    return names;
}

// What a section holds, read back from a store written by this program.
void checkWriteBack(const SettingsStore& store)
{
    struct Setting {
        QString section, key, value;
    };
    std::vector<Setting> settings;
    for (const QString& section : kSections) {
        for (const QString& key : distinctKeys(store, section)) {
            const QString value = store.GetSetting(section, key, kUnset);
            if (value != kUnset)
                settings.push_back({section, key, value});
        }
    }

    const QString copyPath = folder().filePath(QStringLiteral("QVL-copy.ini"));
    writeFile(copyPath, {});
    {
        SettingsStore copy(copyPath);
        for (const Setting& s : settings)
            copy.SaveSetting(s.section, s.key, s.value);
        QString error;
        fuzzCheck(copy.sync(&error), "the settings read write back", error);
    }
    const SettingsStore reread(copyPath);
    for (const Setting& s : settings) {
        const QString again = reread.GetSetting(s.section, s.key, kUnset);
        fuzzCheck(again == s.value, "a setting written back reads the same",
                  QStringLiteral("[%1] %2: %3 -> %4").arg(s.section, s.key, s.value, again));
    }
}

// The file's text itself: whatever it reads as writes out as text that reads the same, whole.
void checkText(QByteArrayView text)
{
    SettingsIniFormat::Map map;
    SettingsIniFormat::parse(text, map);
    const QByteArray rendered = SettingsIniFormat::render(map);
    SettingsIniFormat::Map again;
    fuzzCheck(SettingsIniFormat::parse(rendered, again), "written settings text reads whole",
              QString::fromUtf8(rendered));
    if (again != map) {
        QString differences;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (again.value(it.key(), kUnset) != it.value())
                differences += QStringLiteral("%1: [%2] -> [%3]\n")
                                   .arg(it.key(), it.value(), again.value(it.key(), kUnset));
        }
        for (auto it = again.cbegin(); it != again.cend(); ++it) {
            if (!map.contains(it.key()))
                differences += QStringLiteral("%1: new [%2]\n").arg(it.key(), it.value());
        }
        fuzzCheck(false, "written settings text reads the same", differences + QString::fromUtf8(rendered));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || !folder().isValid())
        return 0;
    const QLocale locale(QString::fromLatin1(kLocales[data[0] % std::size(kLocales)]));

    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    checkText(text);
    const QString path = folder().filePath(QStringLiteral("QVL.ini"));
    writeFile(path, text);
    SettingsStore store(path);
    checkOptions(store);
    checkStartupValues(store, locale);
    checkRegistry(store);
    checkWriteBack(store);
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    struct Entry {
        QString section, key, value;
    };
    // Settings as the program writes them, and as people have edited them by hand.
    const std::vector<std::vector<Entry>> files = {
        {{kConfigura, "Formato", "2"},
         {kConfigura, "Cor", "3"},
         {kConfigura, "CalcHeight", "5520"},
         {kConfigura, "CalcTop", "1200"},
         {kConfigura, "CalcLeft2", "9000"},
         {kConfigura, "Letrona", "True"},
         {kConfigura, "Sons", "1"},
         {kConfigura, "Instrumento", "12"},
         {kConfigura, "FicarSystray", "False"},
         {kConfigura, "Idiomas2", "3"},
         {kConfigura, "Visivel", "True"},
         {kConfigura, "Backup", "False"}},
        {{kConfigura, "CalcTop", "-300"},
         {kConfigura, "CalcLeft2", "1e9"},
         {kConfigura, "CalcHeight", "12.5"},
         {kConfigura, "Letrona", "-1"},
         {kConfigura, "Monitor", "0"},
         {kConfigura, "Idiomas2", "9"},
         {kConfigura, "Formato", "2147483648"},
         {kConfigura, "Oculte", "yes"}},
        {{kSections[1], "Quorvex", "/usr/bin/quorvela systray"},
         {kSections[1], "Protecao", "&HFFFFFFFF"},
         {kSections[1], "", "&O777"},
         {kConfigura, "ImpDispo", "HP LaserJet, rede"}},
        {{"Promissoria/1", "Top", "10"},
         {kConfigura, "lines", "one\r\ntwo\tthree"},
         {kConfigura, "variant", "@Variant(\\0\\0\\0\\x7f)"},
         {kConfigura, "Açúcar €", "ção €"},
         {kConfigura, "UltimoPath", "C:\\Meus Documentos\\"},
         {kConfigura, "", "empty name"},
         {kConfigura, "blanks", "  lead and trail  "}},
    };
    std::vector<QByteArray> seeds;
    for (const auto& entries : files) {
        const QString path = folder().filePath(QStringLiteral("QVL-seed.ini"));
        writeFile(path, {});
        {
            SettingsStore store(path);
            for (const Entry& e : entries)
                store.SaveSetting(e.section, e.key, e.value);
            store.sync();
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(QByteArray(1, char(seeds.size())) + file.readAll());
    }
    // Written by hand: unquoted lists, a variant, odd sections, no section at all.
    const char* const handMade[] = {
        "[Configura]\nImpDispo=HP LaserJet, rede\nCor=2\n",
        "[Configura]\nCalcTop=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nLetrona=@Invalid()\n",
        "[Configura]\nCalcLeft2=@Rect(1 2 3 4)\nCalcHeight=@DateTime(\\0\\0\\0\\x10)\n",
        "Formato=1\n[configura]\ncalcheight = 4000 ; comment\nIDIOMAS2=\"2\"\n",
        "[Configura\nCalcTop=1\n[]\n=x\n[Configura]\n%2F=1\nCalcTop=\"unterminated\n",
        "[Registro\\HKEY_CURRENT_USER\\Software\\Quorvela\\Run]\nQuorvex=\"a\\0b\"\n",
    };
    for (const char* text : handMade)
        seeds.push_back(QByteArray(1, char(seeds.size())) + QByteArray(text));
    return seeds;
}
