#include "platform/options.h"

#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class OptionsTest : public testing::Test
{
protected:
    void store(const char* name, const char* text)
    {
        settings.SaveSetting(QStringLiteral("Configura"), QString::fromLatin1(name), QString::fromLatin1(text));
    }
    QString stored(const char* name) const
    {
        return settings.GetSetting(QStringLiteral("Configura"), QString::fromLatin1(name), QStringLiteral("<missing>"));
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    Options options{settings};
};

TEST_F(OptionsTest, EveryOptionHasOneRowInTheTableInItsOwnPlace)
{
    for (int i = 0; i < Options::kCount; ++i) {
        const Options::Setting& s = Options::table()[std::size_t(i)];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(int(s.key), i);
        EXPECT_STREQ(s.section, "Configura");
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
    EXPECT_EQ(options.number(Options::Key::Formato), 20);
    EXPECT_EQ(options.number(Options::Key::CalcTop), 0);
    EXPECT_EQ(options.number(Options::Key::CalcHeight), std::nullopt) << "no default: the caller keeps its own";
    EXPECT_TRUE(options.isStored(Options::Key::CalcHeight));
    EXPECT_FALSE(options.isStored(Options::Key::CalcLeft2));
    EXPECT_EQ(options.text(Options::Key::Cor), QStringLiteral("3"));
    EXPECT_EQ(options.text(Options::Key::Sons), QStringLiteral("3"));
}

TEST_F(OptionsTest, LoadsOnceAndSavesEachChangeAtOnceWithASignal)
{
    options.load();
    store("NumLock2", "True"); // written behind its back: not state until the next run
    EXPECT_FALSE(options.flag(Options::Key::NumLock2));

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
    EXPECT_EQ(changed.count(), 3);

    // A default that was never stored is written when it is chosen.
    options.setFlag(Options::Key::Visivel, true);
    EXPECT_EQ(stored("Visivel"), QStringLiteral("True"));
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(OptionsTest, OptionsKeptUntilCloseChangeTheStateButWaitForSave)
{
    options.load();
    QSignalSpy changed(&options, &Options::changed);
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
