#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

class SettingsStoreTest : public testing::Test
{
protected:
    // Each test gets a store in a folder that does not exist yet, as on a first start.
    QString freshPath() const { return m_dir.path() + QStringLiteral("/Quorvela/QVL.ini"); }

    // A second store reading only what reached the disk (a copy, so no in-process cache helps).
    std::unique_ptr<SettingsStore> reopenFromDisk(SettingsStore& store)
    {
        EXPECT_TRUE(store.sync());
        const QString copy = m_dir.path() + QStringLiteral("/copy%1.ini").arg(++m_copies);
        EXPECT_TRUE(QFile::copy(store.path(), copy));
        return std::make_unique<SettingsStore>(copy);
    }

    QTemporaryDir m_dir;
    int m_copies = 0;
};

struct Entry {
    const char* name;
    QString section;
    QString key;
    QString value;
};

// Names and texts that the INI layer would mangle if given to it unguarded.
std::vector<Entry> awkwardEntries()
{
    return {
        {"plain setting", "Configura", "Formato", "3"},
        {"layout key", "Cheque1", "Height", "1234"},
        {"key with blanks", "Cheque", "Nome do Favorecido", "Ana Maria"},
        {"key with slash", "Configura", "a/b", "slash"},
        {"key with backslash", "Configura", "a\\b", "backslash"},
        {"key spelling an escape", "Configura", "a%2Fb", "not a slash"},
        {"key of one percent", "Configura", "%", "percent"},
        {"empty key", "Configura", "", "default value"},
        {"key with equals and brackets", "Configura", "x=[y]", "eq"},
        {"key like a comment", "Configura", ";#note", "comment"},
        {"section General", "General", "General", "g"},
        {"section with backslashes", "Registro\\HKEY_CURRENT_USER\\Software\\Quorvela\\Run", "Quorvex",
         "p systray"},
        {"section with slash", "Promissoria/1", "Top", "10"},
        {"value with comma", "Configura", "UltimoArq", "a, b"},
        {"value with lone comma", "Configura", "c", ","},
        {"value with blanks around", "Configura", "blanks", "  lead and trail  "},
        {"value with semicolon", "Configura", "semi", "a;b"},
        {"value like a variant", "Configura", "variant", "@Variant(\\0\\0\\0\\x7f)"},
        {"value with line breaks", "Configura", "lines", "one\r\ntwo\tthree"},
        {"value with quotes", "Configura", "quotes", "\"quoted\" 'single'"},
        {"value with equals", "Configura", "equals", "x=y"},
        {"empty value", "Configura", "empty", ""},
        {"accents and symbols", "Configura", "Açúcar €", QString::fromUtf8("ção € \xF0\x9D\x84\x9E")},
        {"windows path", "Configura", "UltimoPath", "C:\\Meus Documentos\\"},
    };
}

TEST_F(SettingsStoreTest, AwkwardSectionsKeysAndValues_RoundTripThroughTheFile)
{
    SettingsStore store(freshPath());
    for (const Entry& e : awkwardEntries())
        store.SaveSetting(e.section, e.key, e.value);
    auto reread = reopenFromDisk(store);
    for (const Entry& e : awkwardEntries()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(store.GetSetting(e.section, e.key, "missing"), e.value);
        EXPECT_EQ(reread->GetSetting(e.section, e.key, "missing"), e.value);
    }
}

TEST_F(SettingsStoreTest, Keys_ListsTheNamesAsWritten)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "a/b", "1");
    store.SaveSetting("Configura", "Nome do Favorecido", "2");
    store.SaveSetting("Configura", "", "3");
    store.SaveSetting("Outra", "x", "4");
    auto reread = reopenFromDisk(store);
    QStringList keys = reread->keys("Configura");
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"", "Nome do Favorecido", "a/b"}));
    EXPECT_TRUE(reread->keys("Nenhuma").isEmpty());
}

TEST_F(SettingsStoreTest, MissingSectionOrKey_GivesTheCallersDefault)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "Cor", "2");
    EXPECT_EQ(store.GetSetting("Configura", "Formato", "0"), "0");
    EXPECT_EQ(store.GetSetting("Cheque5", "Height", "975"), "975");
    EXPECT_TRUE(store.getBool("Configura", "FicarSystray", true));
    EXPECT_FALSE(store.getBool("Configura", "Letrona", false));
    EXPECT_EQ(store.getInt("Configura", "Instrumento", 7), 7);
}

TEST_F(SettingsStoreTest, FreshStore_CreatesItsFolderAndFileOnSync)
{
    SettingsStore store(freshPath());
    EXPECT_FALSE(QFile::exists(freshPath()));
    store.SaveSetting("Configura", "Cor", "1");
    QString error;
    ASSERT_TRUE(store.sync(&error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(freshPath()));
    EXPECT_EQ(store.path(), freshPath());
}

TEST_F(SettingsStoreTest, NamesDifferingOnlyInCase_AreTheSameSetting)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "CalcHeight", "5000");
    store.SaveSetting("CONFIGURA", "calcheight", "6000");
    EXPECT_EQ(store.GetSetting("configura", "CALCHEIGHT", "0"), "6000");
    auto reread = reopenFromDisk(store);
    EXPECT_EQ(reread->keys("Configura"), QStringList{"CalcHeight"}) << "the first spelling is kept";
    store.DeleteSetting("configura", "CALCHEIGHT");
    EXPECT_EQ(store.GetSetting("Configura", "CalcHeight", "gone"), "gone");
}

TEST_F(SettingsStoreTest, DeleteSettingAndSection_RemoveOnlyWhatWasNamed)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Cheque1", "Height", "1");
    store.SaveSetting("Cheque1", "Width", "2");
    store.SaveSetting("Cheque2", "Height", "3");
    store.DeleteSetting("Cheque1", "Height");
    store.DeleteSetting("Cheque1", "NoSuchKey");
    store.DeleteSetting("NoSuchSection", "Height");
    EXPECT_EQ(store.GetSetting("Cheque1", "Height", "-"), "-");
    EXPECT_EQ(store.GetSetting("Cheque1", "Width", "-"), "2");
    store.DeleteSection("cheque1");
    store.DeleteSection("NoSuchSection");
    auto reread = reopenFromDisk(store);
    EXPECT_TRUE(reread->keys("Cheque1").isEmpty());
    EXPECT_EQ(reread->GetSetting("Cheque2", "Height", "-"), "3");
}

TEST_F(SettingsStoreTest, Booleans_AreWrittenAsTrueFalseAndReadAsTheOldRuntimeDid)
{
    SettingsStore store(freshPath());
    store.saveBool("Configura", "Visivel", true);
    store.saveBool("Configura", "Backup", false);
    EXPECT_EQ(store.GetSetting("Configura", "Visivel", ""), "True");
    EXPECT_EQ(store.GetSetting("Configura", "Backup", ""), "False");

    struct Case {
        const char* stored;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    const std::vector<Case> cases = {
        {"True", true, true},   {"False", false, false}, {"TRUE", true, true}, {"false", false, false},
        {" True ", true, true}, {"-1", true, true},      {"0", false, false},  {"1", true, true},
        {"2.5", true, true},    {"0.0", false, false},   {"abc", false, true}, {"", false, true},
        {"yes", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        store.SaveSetting("Configura", "Flag", c.stored);
        EXPECT_EQ(store.getBool("Configura", "Flag", false), c.whenDefaultFalse);
        EXPECT_EQ(store.getBool("Configura", "Flag", true), c.whenDefaultTrue);
    }
}

TEST_F(SettingsStoreTest, Numbers_AreDecimalTextAndUnreadableOnesGiveTheDefault)
{
    SettingsStore store(freshPath());
    store.saveInt("Configura", "CalcTop", -120);
    EXPECT_EQ(store.GetSetting("Configura", "CalcTop", ""), "-120");

    struct Case {
        const char* stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {"42", 42},    {"-7", -7},  {" 12 ", 12}, {"2.5", 2},          {"3.5", 4},
        {"1e3", 1000}, {"abc", 99}, {"", 99},     {"99999999999", 99}, {"12abc", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        store.SaveSetting("Configura", "N", c.stored);
        EXPECT_EQ(store.getInt("Configura", "N", 99), c.expected);
    }
}

TEST_F(SettingsStoreTest, ValueWrittenByHandWithAComma_ReadsAsTheWholeText)
{
    const QString path = m_dir.path() + "/hand.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Configura]\nImpDispo=HP LaserJet, rede\nCor=2\n");
    file.close();
    SettingsStore store(path);
    EXPECT_EQ(store.GetSetting("Configura", "ImpDispo", ""), "HP LaserJet, rede");
    EXPECT_EQ(store.GetSetting("Configura", "Cor", ""), "2");
}

TEST_F(SettingsStoreTest, UnwritableFolder_SyncFailsWithAReason)
{
    const QString blocker = m_dir.path() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SettingsStore store(blocker + "/QVL.ini");
    store.SaveSetting("Configura", "Cor", "1");
    QString error;
    EXPECT_FALSE(store.sync(&error));
    EXPECT_FALSE(error.isEmpty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had = false;
};

TEST(SettingsStorePath, FollowsXdgConfigHomeAndFallsBackToDotConfig)
{
    {
        ScopedEnv env("XDG_CONFIG_HOME", "/tmp/qvl-config-test");
        EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/qvl-config-test/Quorvela/QVL.ini");
    }
    const QString fallback = QDir::homePath() + "/.config/Quorvela/QVL.ini";
    {
        ScopedEnv env("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(SettingsStore::defaultPath(), fallback);
    }
    {
        ScopedEnv env("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(SettingsStore::defaultPath(), fallback) << "a relative XDG_CONFIG_HOME is ignored";
    }
}

} // namespace
