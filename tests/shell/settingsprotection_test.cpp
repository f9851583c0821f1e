#include "shell/settingsprotection.h"

#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "shell/traymessages.h"
#include "trayfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kChaveReg = QStringLiteral("Software\\Quorvela");

// The store as the protection leaves it: every value it knows, "" when absent.
QStringList storedValues(const RawRegistry& registry)
{
    QStringList values;
    const SettingsProtection::Value delay = SettingsProtection::menuDelay();
    values << registry.LerRegistro(delay.key, delay.name, RawRegistry::kCurrentUser);
    for (const SettingsProtection::Value& v : SettingsProtection::policyValues(kChaveReg))
        values << registry.LerRegistro(v.key, v.name, RawRegistry::kCurrentUser);
    return values;
}

class ProtectionTest : public testing::Test
{
protected:
    ProtectionTest() { values.Idioma = 2; }

    std::unique_ptr<SettingsProtection> make(SettingsStore& store, RawRegistry& registry)
    {
        return std::make_unique<SettingsProtection>(store, registry, messages, boxes, kChaveReg);
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    RawRegistry registry{settings, kChaveReg};
    AppValues values;
    MessageTable messages{values};
    ScriptedBoxes boxes;
};

TEST_F(ProtectionTest, PolicyValues_AreTheSixteenInTheirOrder)
{
    QStringList names;
    for (const SettingsProtection::Value& v : SettingsProtection::policyValues(kChaveReg))
        names << v.key.mid(kChaveReg.size()) + QLatin1Char('\\') + v.name;
    EXPECT_EQ(names, (QStringList{
                         "\\Policies\\Explorer\\NoSetFolders", "\\Policies\\Explorer\\NoSetTaskbar",
                         "\\Policies\\Explorer\\NoSaveSettings", "\\Policies\\Network\\NoNetSetup",
                         "\\Policies\\Network\\NoNetSetupIDPage", "\\Policies\\Network\\NoNetSetupSecurityPage",
                         "\\Policies\\System\\DisableRegistryTools", "\\Policies\\System\\NoSecCPL",
                         "\\Policies\\System\\NoPwdPage", "\\Policies\\System\\NoAdminPage",
                         "\\Policies\\System\\NoProfilePage", "\\Policies\\System\\NoDevMgrPage",
                         "\\Policies\\System\\NoConfigPage", "\\Policies\\System\\NoFileSysPage",
                         "\\Policies\\System\\NoVirtMemPage", "\\Policies\\System\\NoDispCPL"}))
        << names.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ProtectionTest, Lock_AsksThenWritesEverythingAndSegur_UnlockDeletesTheSixteenOnly)
{
    auto protection = make(settings, registry);
    ASSERT_FALSE(protection->isChecked());

    protection->mnuProteger_Click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, messages.TextoRecurso(TrayMessages::kAskLock));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Linux"))) << "it says plainly that nothing is locked";
    EXPECT_FALSE(boxes.shown[0].text.contains(QStringLiteral("Windows")));
    EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[1].text, messages.TextoRecurso(TrayMessages::kLockOn));
    EXPECT_EQ(boxes.shown[1].icon, MessageBoxes::Icon::Information);
    EXPECT_TRUE(protection->isChecked());
    QStringList locked(1, QStringLiteral("10"));
    for (int i = 0; i < 16; ++i)
        locked << QStringLiteral("1");
    EXPECT_EQ(storedValues(registry), locked);
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", {}), QStringLiteral("True"));

    // The check mark comes back from Segur at the next start, whatever the values say.
    registry.ApagarRegistro(kChaveReg + "\\Policies\\System", "NoDispCPL", RawRegistry::kCurrentUser);
    protection = make(settings, registry);
    EXPECT_TRUE(protection->isChecked());

    boxes.shown.clear();
    protection->mnuProteger_Click();
    ASSERT_EQ(boxes.shown.size(), 1u) << "unlocking asks nothing, and a missing value is no error";
    EXPECT_EQ(boxes.shown[0].text, messages.TextoRecurso(TrayMessages::kLockOff));
    EXPECT_FALSE(protection->isChecked());
    QStringList unlocked(1, QStringLiteral("10"));
    for (int i = 0; i < 16; ++i)
        unlocked << QString();
    EXPECT_EQ(storedValues(registry), unlocked) << "the menu delay stays";
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", {}), QStringLiteral("False"));
}

TEST_F(ProtectionTest, AnsweringNo_ChangesNothing)
{
    auto protection = make(settings, registry);
    boxes.answers = {MessageBoxes::Answer::No};
    protection->mnuProteger_Click();
    EXPECT_FALSE(protection->isChecked());
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(storedValues(registry), QStringList(17, QString()));
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", QStringLiteral("<none>")), QStringLiteral("<none>"));
}

TEST_F(ProtectionTest, AStoreThatCannotBeWritten_GetsNoSuccessMessageButTheReason)
{
    // A folder that cannot be made, even by root: its parent is a file.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore broken(dir.filePath(QStringLiteral("blocker/Quorvela/QVL.ini")));
    RawRegistry brokenRegistry(broken, kChaveReg);
    auto protection = make(broken, brokenRegistry);

    protection->mnuProteger_Click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[1].text, messages.TextoRecurso(TrayMessages::kLockOn));
    EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("The protection could not be saved in ") + broken.path()))
        << boxes.shown[1].text.toStdString();
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("blocker"))) << boxes.shown[1].text.toStdString();
    EXPECT_EQ(boxes.shown[1].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_TRUE(protection->isChecked()) << "the check mark follows the user's choice";

    boxes.shown.clear();
    protection->mnuProteger_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text, messages.TextoRecurso(TrayMessages::kLockOff));
}

} // namespace
