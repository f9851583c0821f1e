/*
 * Checks Options, the typed view of the "Configura" section of a settings file, against a fresh
 * temporary QVL.ini in each test. The static table gives each key its name, type and first-start
 * default text, and the tests that read values call load() first. After that, flag(), number() and
 * text() answer from the loaded state, and each set call writes to the store and emits changed()
 * with its key. Some keys, like Oculte, only change the state and wait for save(key). Texts that
 * do not read as their type fall back to the key's default, or to nullopt when the key has none.
 */
#include "platform/options.h"

#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Members are built in declaration order: the temporary folder first, then the store on a file
// inside it, then Options on that store.
class OptionsTest : public testing::Test
{
protected:
    // Writes straight into the store, behind Options, the way a file left by an earlier run would
    // look.
    void store(const char* name, const char* text)
    {
        settings.SaveSetting(QStringLiteral("Configura"), QString::fromLatin1(name),
                             QString::fromLatin1(text));
    }
    // "<missing>" tells a key never written apart from one stored as empty text, such as
    // ImpDispo's default "".
    QString stored(const char* name) const
    {
        return settings.GetSetting(QStringLiteral("Configura"), QString::fromLatin1(name),
                                   QStringLiteral("<missing>"));
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    Options options{settings};
};

TEST_F(OptionsTest, EveryOptionHasOneRowInTheTableInItsOwnPlace)
{
    // A key's value indexes the table, so row i must carry key i; reordering either the enum or
    // the table fails here.
    for (int i = 0; i < Options::kCount; ++i) {
        const Options::Setting& s = Options::table()[std::size_t(i)];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(int(s.key), i);
        EXPECT_STREQ(s.section, "Configura");
    }
}

TEST_F(OptionsTest, FirstStartReadsEveryKeyAsItsDefaultAndWritesNothing)
{
    // nullptr: no fixed default; the caller supplies one from the screen or the program's folder.
    struct Case {
        Options::Key key;
        const char* name;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Options::Key::Formato, "Formato", "0"},
        {Options::Key::Cor, "Cor", "1"},
        {Options::Key::CalcHeight, "CalcHeight", nullptr},
        {Options::Key::CalcTop, "CalcTop", "0"},
        {Options::Key::CalcLeft2, "CalcLeft2", nullptr},
        {Options::Key::Letrona, "Letrona", "False"},
        {Options::Key::Sons, "Sons", "3"},
        {Options::Key::Instrumento, "Instrumento", "0"},
        {Options::Key::FicarSystray, "FicarSystray", "True"},
        {Options::Key::CalcEnter, "CalcEnter", "False"},
        {Options::Key::Visivel, "Visivel", "True"},
        {Options::Key::Backup, "Backup", "True"},
        {Options::Key::NumLock2, "NumLock2", "False"},
        {Options::Key::Monitor, "Monitor", "True"},
        {Options::Key::MenuXP, "MenuXP", "True"},
        {Options::Key::Oculte, "Oculte", "False"},
        {Options::Key::Idiomas2, "Idiomas2", "0"},
        {Options::Key::Porta, "Porta", "LPT1"},
        {Options::Key::UltimoArq, "UltimoArq", "Quorvax.txt"},
        {Options::Key::UltimoPath, "UltimoPath", nullptr},
        {Options::Key::Segur, "Segur", "False"},
        {Options::Key::ImpDispo, "ImpDispo", ""},
    };
    // Adding a key to the table without adding its first-start case here makes this count differ.
    ASSERT_EQ(int(cases.size()), Options::kCount)
        << "a key of the table without its first-start default here";
    options.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Options::Setting& s = Options::setting(c.key);
        EXPECT_STREQ(s.name, c.name);
        // Reading defaults after load() leaves the file untouched; the "<missing>" check below
        // confirms nothing was written.
        EXPECT_FALSE(options.isStored(c.key));
        // A key without a fixed default has a null defaultText and no number; the caller picks the
        // value.
        if (!c.text) {
            EXPECT_EQ(s.defaultText, nullptr);
            EXPECT_EQ(options.number(c.key), std::nullopt);
            continue;
        }
        EXPECT_EQ(options.text(c.key), QString::fromUtf8(c.text));
        if (s.type == Options::Type::Flag) {
            // Flags are stored as the texts "True" and "False"; here the default text decides the
            // expected flag.
            EXPECT_EQ(options.flag(c.key), QByteArray(c.text) == "True");
        }
        if (s.type == Options::Type::Number) {
            EXPECT_EQ(options.number(c.key), QByteArray(c.text).toInt());
        }
        EXPECT_EQ(stored(c.name), QStringLiteral("<missing>"));
    }
}

TEST_F(OptionsTest, StoredTextsReadAsTheirTypeAndWhatDoesNotReadIsTheDefault)
{
    store("Backup", "0");
    store("FicarSystray", "abc");
    store("Formato", "20.5"); // half to even
    store("CalcTop", "oops");
    store("CalcHeight", "x");
    store("Cor", "3");
    options.load();

    EXPECT_FALSE(options.flag(Options::Key::Backup));
    EXPECT_TRUE(options.flag(Options::Key::FicarSystray)) << "unreadable: the default";
    EXPECT_TRUE(options.flag(Options::Key::Visivel)) << "missing: the default";
    EXPECT_FALSE(options.flag(Options::Key::Letrona));
    // 20.5 lies halfway between 20 and 21, and the even neighbour is 20.
    EXPECT_EQ(options.number(Options::Key::Formato), 20);
    // "oops" does not read as a number, so CalcTop falls back to its default "0".
    EXPECT_EQ(options.number(Options::Key::CalcTop), 0);
    EXPECT_EQ(options.number(Options::Key::CalcHeight), std::nullopt)
        << "no default: the caller keeps its own";
    // isStored reports that text is present even when it does not read: CalcHeight holds "x" yet
    // number() still gives nullopt.
    EXPECT_TRUE(options.isStored(Options::Key::CalcHeight));
    EXPECT_FALSE(options.isStored(Options::Key::CalcLeft2));
    EXPECT_EQ(options.text(Options::Key::Cor), QStringLiteral("3"));
    EXPECT_EQ(options.text(Options::Key::Sons), QStringLiteral("3"));
}

TEST_F(OptionsTest, LoadsOnceAndSavesEachChangeAtOnceWithASignal)
{
    options.load();
    store("NumLock2", "True"); // written behind its back: not state until the next run
    // State comes from the single load(), so the value stored afterwards is not seen.
    EXPECT_FALSE(options.flag(Options::Key::NumLock2));

    // The spy is attached after load(), so only the set calls below are counted.
    QSignalSpy changed(&options, &Options::changed);
    options.setFlag(Options::Key::Monitor, false);
    options.setNumber(Options::Key::CalcTop, -120);
    options.setText(Options::Key::Cor, QStringLiteral("2"));
    EXPECT_EQ(stored("Monitor"), QStringLiteral("False"));
    EXPECT_EQ(stored("CalcTop"), QStringLiteral("-120"));
    EXPECT_EQ(stored("Cor"), QStringLiteral("2"));
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed[0][0].value<Options::Key>(), Options::Key::Monitor);

    // The same value again is no change: nothing is written or signalled.
    options.setFlag(Options::Key::Monitor, false);
    // Equal to the state and already stored, so the set is skipped.
    EXPECT_EQ(changed.count(), 3);

    // A default that was never stored is written when it is chosen.
    options.setFlag(Options::Key::Visivel, true);
    // Visivel's default is already True, yet this set is written and signalled because the value
    // had never been stored.
    EXPECT_EQ(stored("Visivel"), QStringLiteral("True"));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(OptionsTest, OptionsKeptUntilCloseChangeTheStateButWaitForSave)
{
    options.load();
    QSignalSpy changed(&options, &Options::changed);
    // Oculte changes state and signals at once, but the file keeps "<missing>" until save() is
    // called for it.
    options.setFlag(Options::Key::Oculte, true);
    EXPECT_TRUE(options.flag(Options::Key::Oculte));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stored("Oculte"), QStringLiteral("<missing>"));
    options.save(Options::Key::Oculte);
    EXPECT_EQ(stored("Oculte"), QStringLiteral("True"));

    // save() writes the state even when it is the default that was never stored.
    options.save(Options::Key::Backup);
    EXPECT_EQ(stored("Backup"), QStringLiteral("True"));
}

} // namespace
