/*
 * Tests the menu toggle that locks and unlocks settings, which is `mnuProteger_Click` on
 * `SettingsProtection`. It runs over a settings file in a temporary folder, with `RawRegistry` on
 * top of that file. A first click asks a yes/no question, writes the menu delay and sixteen policy
 * values, and saves `Segur` as "True" in group `Configura`. A second click deletes only the
 * sixteen and saves "False". `RecordingRegistry` logs every write and deletion so each test can
 * check their exact order. The later tests check the messages shown when the store cannot be
 * written or did not read at start. They also check that desktop locks are recorded on disk before
 * they are set.
 */
#include "shell/settingsprotection.h"

#include "platform/appvalues.h"
#include "platform/desktoplockdown.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "shell/shellnames.h"
#include "support/fakes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The same key is handed to every registry and protection built here, so all of them address one
// tree in the store.
const QString kChaveReg = QStringLiteral("Software\\Quorvela");

// The real registry over the store, which also notes every write and deletion in order:
// "write <key>\<name>=<data>/<type>" and "delete <key>\<name>".
class RecordingRegistry : public RawRegistry
{
public:
    using RawRegistry::RawRegistry;
    bool GravarRegistro(const QString& key, const QString& valueName, const QString& data, int hiveDigit,
                        int valueType, QString* error = nullptr) override
    {
        // The last field is the hive digit, after the value type, so "MenuShowDelay=10/1/7" reads
        // as data 10, type 1, hive digit 7.
        calls << QStringLiteral("write %1\\%2=%3/%4/%5")
                     .arg(key, valueName, data)
                     .arg(valueType)
                     .arg(hiveDigit);
        // The call is logged before the real write runs, so a write that fails still shows up in
        // `calls`.
        return RawRegistry::GravarRegistro(key, valueName, data, hiveDigit, valueType, error);
    }
    bool ApagarRegistro(const QString& key, const QString& valueName, int hiveDigit,
                        QString* error = nullptr) override
    {
        // Deleting a value that is absent is still logged, which lets a test expect all sixteen
        // deletions even when one value is missing.
        calls << QStringLiteral("delete %1\\%2/%3").arg(key, valueName).arg(hiveDigit);
        return RawRegistry::ApagarRegistro(key, valueName, hiveDigit, error);
    }
    QStringList calls;
};

// The sixteen policy values in the order the old desktop's lock wrote them.
const QStringList kPolicies = {
    "Software\\Quorvela\\Policies\\Explorer\\NoSetFolders",
    "Software\\Quorvela\\Policies\\Explorer\\NoSetTaskbar",
    "Software\\Quorvela\\Policies\\Explorer\\NoSaveSettings",
    "Software\\Quorvela\\Policies\\Network\\NoNetSetup",
    "Software\\Quorvela\\Policies\\Network\\NoNetSetupIDPage",
    "Software\\Quorvela\\Policies\\Network\\NoNetSetupSecurityPage",
    "Software\\Quorvela\\Policies\\System\\DisableRegistryTools",
    "Software\\Quorvela\\Policies\\System\\NoSecCPL",
    "Software\\Quorvela\\Policies\\System\\NoPwdPage",
    "Software\\Quorvela\\Policies\\System\\NoAdminPage",
    "Software\\Quorvela\\Policies\\System\\NoProfilePage",
    "Software\\Quorvela\\Policies\\System\\NoDevMgrPage",
    "Software\\Quorvela\\Policies\\System\\NoConfigPage",
    "Software\\Quorvela\\Policies\\System\\NoFileSysPage",
    "Software\\Quorvela\\Policies\\System\\NoVirtMemPage",
    "Software\\Quorvela\\Policies\\System\\NoDispCPL",
};

// What the store holds: the menu delay and the sixteen, "" when absent.
QStringList storedValues(const RawRegistry& registry)
{
    // The result always has seventeen entries: index 0 is the menu delay and 1 to 16 follow
    // `kPolicies`. The tests compare it with whole lists such as `QStringList(17, QString())`.
    QStringList values;
    values << registry.LerRegistro(QStringLiteral("Control Panel\\Desktop"), QStringLiteral("MenuShowDelay"),
                                   RawRegistry::kCurrentUser);
    for (const QString& path : kPolicies) {
        // Splits at the last backslash, so ".\\Policies\\System\\NoDispCPL" gives the key
        // ".\\Policies\\System" and the value name "NoDispCPL".
        const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
        values << registry.LerRegistro(path.left(cut), path.mid(cut + 1), RawRegistry::kCurrentUser);
    }
    return values;
}

class ProtectionTest : public testing::Test
{
protected:
    ProtectionTest()
    {
        // Language 2 gives the English texts that the failure test matches with `startsWith`.
        values.Idioma = 2;
        // By default the lock question is answered Yes. A test that wants another answer sets
        // `boxes.answers`.
        boxes.answer = MessageBoxes::Answer::Yes;
    }

    // The message boxes shown so far (every one of them has an icon).
    QList<FakeMessageBoxes::Shown> shown() const
    {
        // Boxes without an icon are left out, so indexes 0 and 1 mean the question and then the
        // outcome message.
        QList<FakeMessageBoxes::Shown> boxesShown;
        for (const FakeMessageBoxes::Shown& s : boxes.shown)
            if (s.icon != MessageBoxes::Icon::None)
                boxesShown.append(s);
        return boxesShown;
    }

    std::unique_ptr<SettingsProtection> make(SettingsStore& store, RawRegistry& registry)
    {
        // The store and registry are parameters so that a test can pass broken ones. The fake
        // desktop lock, the messages and the boxes always come from the fixture.
        return std::make_unique<SettingsProtection>(store, registry, lockdown, messages, boxes, kChaveReg);
    }

    // Members are built in declaration order: the folder before the file inside it, the store
    // before the registry over it, and `values` before `messages`.
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    RecordingRegistry registry{settings, kChaveReg};
    AppValues values;
    MessageTable messages{values};
    FakeMessageBoxes boxes;
    NoDesktopLockdown lockdown;
};

TEST_F(ProtectionTest, Lock_AsksThenWritesEverythingAndSegur_UnlockDeletesTheSixteenOnly)
{
    auto protection = make(settings, registry);
    ASSERT_FALSE(protection->isChecked());

    // With the default Yes answer, this click shows the question and then the "lock on" notice.
    protection->mnuProteger_Click();
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown()[0].text, messages.TextoRecurso(ShellNames::kAskLock));
    EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("Linux")))
        << "it says plainly that nothing is locked";
    EXPECT_FALSE(shown()[0].text.contains(QStringLiteral("Windows")));
    EXPECT_EQ(shown()[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(shown()[1].text, messages.TextoRecurso(ShellNames::kLockOn));
    EXPECT_EQ(shown()[1].icon, MessageBoxes::Icon::Information);
    EXPECT_TRUE(protection->isChecked());
    // The expected store after locking is "10" for the menu delay, then "1" for each of the
    // sixteen policies, in `kPolicies` order.
    QStringList locked(1, QStringLiteral("10"));
    for (int i = 0; i < 16; ++i)
        locked << QStringLiteral("1");
    EXPECT_EQ(storedValues(registry), locked);
    // The menu delay is written first with type 1, then each policy with data 1 and type 4, all
    // with hive digit 7.
    QStringList writes{"write Control Panel\\Desktop\\MenuShowDelay=10/1/7"};
    for (const QString& path : kPolicies)
        writes << "write " + path + "=1/4/7";
    EXPECT_EQ(registry.calls, writes) << registry.calls.join('\n').toStdString();
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", {}), QStringLiteral("True"));

    // The check mark comes back from Segur at the next start, whatever the values say.
    registry.RawRegistry::ApagarRegistro(kChaveReg + "\\Policies\\System", "NoDispCPL",
                                         RawRegistry::kCurrentUser);
    // A fresh protection reads its check mark from `Segur` alone, so the missing `NoDispCPL` does
    // not clear it.
    protection = make(settings, registry);
    EXPECT_TRUE(protection->isChecked());

    boxes.shown.clear();
    registry.calls.clear();
    protection->mnuProteger_Click();
    QStringList deletions;
    for (const QString& path : kPolicies)
        deletions << "delete " + path + "/7";
    // Unlocking deletes all sixteen policy values, the already missing one included, and never
    // touches `MenuShowDelay`.
    EXPECT_EQ(registry.calls, deletions) << registry.calls.join('\n').toStdString();
    ASSERT_EQ(shown().size(), 1) << "unlocking asks nothing, and a missing value is no error";
    EXPECT_EQ(shown()[0].text, messages.TextoRecurso(ShellNames::kLockOff));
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
    // The queued No answers the question. Nothing else is asked.
    boxes.answers = {MessageBoxes::Answer::No};
    protection->mnuProteger_Click();
    EXPECT_FALSE(protection->isChecked());
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(storedValues(registry), QStringList(17, QString()));
    EXPECT_TRUE(registry.calls.isEmpty());
    // Reading with a sentinel default shows that `Segur` was never written, rather than written as
    // empty.
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", QStringLiteral("<none>")), QStringLiteral("<none>"));
}

TEST_F(ProtectionTest, AStoreThatCannotBeWritten_GetsNoSuccessMessageButTheReason)
{
    // A folder that cannot be made, even by root: its parent is a file.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder for the settings file would have to be made inside a regular file, so every save
    // to this store fails.
    SettingsStore broken(dir.filePath(QStringLiteral("blocker/Quorvela/QVL.ini")));
    RawRegistry brokenRegistry(broken, kChaveReg);
    auto protection = make(broken, brokenRegistry);

    protection->mnuProteger_Click();
    ASSERT_EQ(shown().size(), 2);
    EXPECT_NE(shown()[1].text, messages.TextoRecurso(ShellNames::kLockOn));
    EXPECT_TRUE(
        shown()[1].text.startsWith(QStringLiteral("The protection could not be saved in ") + broken.path()))
        << shown()[1].text.toStdString();
    EXPECT_TRUE(shown()[1].text.contains(QStringLiteral("blocker"))) << shown()[1].text.toStdString();
    EXPECT_EQ(shown()[1].icon, MessageBoxes::Icon::Exclamation);
    // The check mark changes even though the save failed.
    EXPECT_TRUE(protection->isChecked()) << "the check mark follows the user's choice";

    boxes.shown.clear();
    protection->mnuProteger_Click();
    ASSERT_EQ(shown().size(), 1);
    // Unlocking the same broken store again reports the failure instead of the "lock off" notice.
    EXPECT_NE(shown()[0].text, messages.TextoRecurso(ShellNames::kLockOff));
}

// A run killed right after a desktop lock is set must leave on the disk what the lock held
// before, or "unprotect" would never lift it. The fake desktop looks at the settings file each
// time a lock is set; with a store that cannot be written no lock is set at all.
TEST_F(ProtectionTest, WhatALockHeldIsOnTheDiskBeforeTheLockIsSet)
{
    // A fake desktop that, at each lock set to true, reads a new `SettingsStore` on the same path.
    // This captures what the group `SegurDesktop` held on disk for that key at that moment.
    class DiskCheckingLockdown : public FakeDesktopLockdown
    {
    public:
        explicit DiskCheckingLockdown(QString iniPath) : m_iniPath(std::move(iniPath)) { present = true; }
        std::optional<QString> setUserValue(const QString& key, std::optional<bool> value) override
        {
            // Only setting a lock is checked. Lifting it with false or nullopt records nothing.
            if (value == std::optional<bool>(true)) {
                // Only what reached the file: a store of its own reads it.
                SettingsStore onDisk(m_iniPath);
                recordedFirst[key] = onDisk.GetSetting(QStringLiteral("SegurDesktop"), key, QString());
            }
            return FakeDesktopLockdown::setUserValue(key, value);
        }
        QHash<QString, QString> recordedFirst;

    private:
        QString m_iniPath;
    };
    struct Case {
        const char* name;
        std::optional<bool> before;
        QString recorded;
    };
    // A lock the user never set must be recorded as "default", and one set off as "false".
    // Unprotecting restores from these strings.
    for (const Case& c : std::vector<Case>{{"never set by the user", std::nullopt, QStringLiteral("default")},
                                           {"set off by the user", false, QStringLiteral("false")}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        SettingsStore store(folder.filePath(QStringLiteral("QVL.ini")));
        RawRegistry raw(store, kChaveReg);
        DiskCheckingLockdown desktop(store.path());
        for (const SettingsProtection::DesktopLock& lock : SettingsProtection::desktopLocks())
            desktop.values[lock.key] = c.before;
        SettingsProtection protection(store, raw, desktop, messages, boxes, kChaveReg);
        protection.mnuProteger_Click();
        // One entry per lock means each lock key was set to true, and each time the record was
        // already on disk.
        ASSERT_EQ(desktop.recordedFirst.size(), qsizetype(SettingsProtection::desktopLocks().size()));
        for (const SettingsProtection::DesktopLock& lock : SettingsProtection::desktopLocks()) {
            SCOPED_TRACE(lock.key.toStdString());
            EXPECT_EQ(desktop.recordedFirst.value(lock.key), c.recorded);
            EXPECT_EQ(desktop.values.value(lock.key), std::optional<bool>(true));
        }
    }

    // The record cannot reach the disk: not one lock is set that could not be lifted again.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore broken(dir.filePath(QStringLiteral("blocker/QVL.ini")));
    RawRegistry brokenRegistry(broken, kChaveReg);
    DiskCheckingLockdown desktop(broken.path());
    SettingsProtection protection(broken, brokenRegistry, desktop, messages, boxes, kChaveReg);
    protection.mnuProteger_Click();
    // No set-to-true call happened, so the fake's values for these keys stay empty.
    EXPECT_TRUE(desktop.recordedFirst.isEmpty());
    for (const SettingsProtection::DesktopLock& lock : SettingsProtection::desktopLocks())
        EXPECT_FALSE(desktop.values.value(lock.key).has_value()) << lock.key.toStdString();

    // Nor when the settings did not read at the start: that run writes nothing, the record
    // included, and the user learns why nothing was locked.
    const QString loop = dir.filePath(QStringLiteral("loop/QVL.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(loop).path()));
    // The two links point at each other, so opening either one fails. The store then counts as
    // unreadable at start.
    ASSERT_TRUE(QFile::link(loop + QStringLiteral(".other"), loop));
    ASSERT_TRUE(QFile::link(loop, loop + QStringLiteral(".other")));
    SettingsStore unread(loop);
    ASSERT_TRUE(unread.unreadableAtStart());
    RawRegistry unreadRegistry(unread, kChaveReg);
    DiskCheckingLockdown unreadDesktop(unread.path());
    boxes.shown.clear();
    SettingsProtection unreadProtection(unread, unreadRegistry, unreadDesktop, messages, boxes, kChaveReg);
    unreadProtection.mnuProteger_Click();
    EXPECT_TRUE(unreadDesktop.recordedFirst.isEmpty());
    for (const SettingsProtection::DesktopLock& lock : SettingsProtection::desktopLocks())
        EXPECT_FALSE(unreadDesktop.values.value(lock.key).has_value()) << lock.key.toStdString();
    ASSERT_FALSE(shown().isEmpty());
    // The last box names the reason, so the user learns why nothing was locked.
    EXPECT_TRUE(shown().back().text.contains(FailureReasons::kNotReadAtStart))
        << shown().back().text.toStdString();
    // The link still points at its partner, so the run did not replace it with a new file.
    EXPECT_TRUE(QFileInfo(loop).isSymLink() &&
                QFileInfo(loop).symLinkTarget() == loop + QStringLiteral(".other"));
}

} // namespace
