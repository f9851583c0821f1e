// The protection on a desktop with its own per-user locks, through GIO's settings on a keyfile
// in the test's folder (never the machine's settings) and schemas compiled there.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "adapters/giodesktoplockdown.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "shell/settingsprotection.h"
#include "shell/shellnames.h"
#include "support/fakes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace
{

// The key path handed to each SettingsProtection and to the RawRegistry, so both point at the same
// place in the test's own settings store.
const QString kChaveReg = QStringLiteral("Software\\Quorvela");
// The three lock keys are boolean keys in the desktop schema; the partial schema carries only the
// first two, which lets a test see how a missing key is handled.
const QString kUserAdministration = QStringLiteral("user-administration-disabled");
const QString kPrintSetup = QStringLiteral("disable-print-setup");
const QString kCommandLine = QStringLiteral("disable-command-line");
// The desktop's schema, and one of an older desktop that lacks the command-line lock.
const QString kPartialSchema = QStringLiteral("org.quorvela.test.lockdown");

// Builds a schema list with one schema in which every named key is a boolean defaulting to false,
// plus one string key; for example, keys {a, b} give two keys of type "b" and the string key,
// three in all.
QByteArray schema(const QString& id, const QString& path, const QStringList& keys)
{
    // The id and path go into the XML unescaped, so they must hold no quotes or markup characters.
    QByteArray xml = "<schemalist><schema id=\"" + id.toUtf8() + "\" path=\"" + path.toUtf8() + "\">";
    for (const QString& key : keys)
        xml += "<key name=\"" + key.toUtf8() + "\" type=\"b\"><default>false</default></key>";
    // Not a lock, and not a truth value: never taken for one.
    xml += "<key name=\"disable-lock-screen-message\" type=\"s\"><default>''</default></key>";
    return xml + "</schema></schemalist>\n";
}

// What a lock holds for the user: "default" (never set), "true" or "false".
using Locks = std::map<QString, QString>;

// Each test gets a fresh temporary folder holding the compiled schemas, the keyfile behind every
// desktop store and the program's ini file, so nothing carries over between tests.
class DesktopProtectionTest : public testing::Test
{
protected:
    DesktopProtectionTest()
    {
        // The message table is built from values, so this is in place before any test asks it for
        // text.
        values.Idioma = 2;
        // Every question box answers Yes, so a request to lock always goes ahead.
        boxes.answer = MessageBoxes::Answer::Yes;
        // Both schema files land in one folder, which is compiled below in a single run.
        writeSchema(QStringLiteral("desktop.gschema.xml"),
                    schema(GioDesktopLockdown::kSchema, QStringLiteral("/org/gnome/desktop/lockdown/"),
                           {kUserAdministration, kPrintSetup, kCommandLine}));
        writeSchema(QStringLiteral("partial.gschema.xml"),
                    schema(kPartialSchema, QStringLiteral("/org/quorvela/test/lockdown/"),
                           {kUserAdministration, kPrintSetup}));
        QProcess compiler;
        // glib-compile-schemas compiles the schema files in the folder it is given, and every
        // store made later loads its schemas from that folder.
        compiler.start(QStringLiteral("glib-compile-schemas"), {schemas()});
        // Waits up to 20 seconds; on failure the compiler's error output is printed with the
        // failure, and the stores made afterwards find no schema.
        EXPECT_TRUE(compiler.waitForFinished(20000) && compiler.exitCode() == 0)
            << "glib-compile-schemas (Debian package libglib2.0-bin): "
            << compiler.readAllStandardError().toStdString();
    }
    // Drops the reference each backend got from g_keyfile_settings_backend_new; the stores in
    // m_desktops are destroyed only after this body has run.
    ~DesktopProtectionTest() override
    {
        for (GSettingsBackend* backend : m_backends)
            g_object_unref(backend);
    }

    QString schemas() const { return dir.filePath(QStringLiteral("schemas")); }
    // Creates the folder first; a failed open makes ASSERT_TRUE return from this helper only, not
    // from the test.
    void writeSchema(const QString& name, const QByteArray& xml)
    {
        QDir().mkpath(schemas());
        QFile file(schemas() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    // The desktop's store as a new run of the program finds it: the same file, read anew. A
    // root other than "/" makes the store refuse every change under the lockdown's path.
    GioDesktopLockdown& desktop(const QString& schemaId = GioDesktopLockdown::kSchema, const char* root = "/")
    {
        // Each call opens a new backend on the same keyfile, so a store made later reads whatever
        // earlier stores wrote, as a fresh run would.
        GSettingsBackend* backend = g_keyfile_settings_backend_new(
            QFile::encodeName(dir.filePath(QStringLiteral("keyfile"))).constData(), root, nullptr);
        // Backends and stores live until the fixture ends, so the references returned stay valid
        // for the whole test.
        m_backends.push_back(backend);
        m_desktops.push_back(std::make_unique<GioDesktopLockdown>(schemaId, schemas(), backend));
        return *m_desktops.back();
    }
    std::unique_ptr<SettingsProtection> protection(DesktopLockdown& lockdown)
    {
        // Each protection shares the fixture's settings, registry, message table and boxes, so its
        // effects show in those fields.
        return std::make_unique<SettingsProtection>(settings, registry, lockdown, messages, boxes, kChaveReg);
    }

    // The keys default to all three; a test on the partial schema passes just the two keys that
    // schema has.
    Locks locks(DesktopLockdown& lockdown,
                const QStringList& keys = {kUserAdministration, kPrintSetup, kCommandLine})
    {
        Locks held;
        for (const QString& key : keys) {
            const std::optional<bool> value = lockdown.userValue(key);
            // An empty optional becomes "default": a key set to false reads "false", and one never
            // written reads "default".
            held[key] = !value   ? QStringLiteral("default")
                        : *value ? QStringLiteral("true")
                                 : QStringLiteral("false");
        }
        return held;
    }
    QString shownText(int i) const { return boxes.shown.value(i).text; }
    // In the shown messages each lock name carries a "- " prefix, and the tests join several names
    // with "\r\n".
    QString lockName(int group) const { return QStringLiteral("- ") + messages.TextoRecurso(group); }

    QTemporaryDir dir;
    // dir is declared first, so its folder exists when these members are built from its paths.
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    RawRegistry registry{settings, kChaveReg};
    AppValues values;
    MessageTable messages{values};
    FakeMessageBoxes boxes;

private:
    std::vector<GSettingsBackend*> m_backends;
    std::vector<std::unique_ptr<GioDesktopLockdown>> m_desktops;
};

TEST_F(DesktopProtectionTest, ProtectThenUnprotectAfterARestart_PutsBackExactlyWhatWasThere)
{
    GioDesktopLockdown& before = desktop();
    ASSERT_TRUE(before.available());
    // setUserValue gives back an empty optional when the write succeeds.
    ASSERT_EQ(before.setUserValue(kPrintSetup, false), std::nullopt);
    ASSERT_EQ(before.setUserValue(kCommandLine, true), std::nullopt);
    const Locks original = locks(before);
    EXPECT_EQ(original,
              (Locks{{kUserAdministration, "default"}, {kPrintSetup, "false"}, {kCommandLine, "true"}}));

    // desktop() returns a second store on the same keyfile, so the protection sees what `before`
    // wrote.
    auto first = protection(desktop());
    EXPECT_EQ(first->captionGroup(), ShellNames::kProtectDesktop);
    first->mnuProteger_Click();
    const QString names = lockName(ShellNames::kLockUserAdministration) + "\r\n" +
                          lockName(ShellNames::kLockPrintSetup) + "\r\n" +
                          lockName(ShellNames::kLockCommandLine);
    // Two boxes: the question, answered Yes, then the confirmation.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kAskDesktopLock, names));
    EXPECT_TRUE(shownText(0).contains(QStringLiteral("the same user can lift these locks")));
    EXPECT_EQ(shownText(1), messages.TextoRecurso(ShellNames::kDesktopLockOn, names));
    EXPECT_EQ(locks(desktop()),
              (Locks{{kUserAdministration, "true"}, {kPrintSetup, "true"}, {kCommandLine, "true"}}));
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", {}), QStringLiteral("True"));

    // The program ends and starts again: what was there before comes from its own settings.
    first.reset();
    // Reading the ini file anew from its path shows the earlier values reached disk, with one
    // entry under SegurDesktop per lock, three here.
    SettingsStore reread(settings.path());
    EXPECT_EQ(reread.keys(QStringLiteral("SegurDesktop")).size(), 3);
    boxes.shown.clear();
    // The new protection has only the ini file and the keyfile to go on, so its check mark must
    // come from them.
    auto second = protection(desktop());
    ASSERT_TRUE(second->isChecked());
    second->mnuProteger_Click();
    // User administration had no user value before, so it goes back to having none, not to false.
    EXPECT_EQ(locks(desktop()), original) << "the lock never set by the user is at its default again";
    ASSERT_EQ(boxes.shown.size(), 1) << "unlocking asks nothing";
    // The empty third argument means no lock was left as the user changed it.
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kDesktopLockOff, names, QString()));
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);
    EXPECT_TRUE(settings.keys(QStringLiteral("SegurDesktop")).isEmpty());
    EXPECT_EQ(settings.GetSetting("Configura", "Segur", {}), QStringLiteral("False"));
}

// After locking, three changes are made outside the protection: print setup lifted, the
// command-line lock reset, and user administration rewritten with the value the lock gave it.
TEST_F(DesktopProtectionTest, ALockTheUserChangedSince_IsLeftAsTheUserSetIt)
{
    GioDesktopLockdown& store = desktop();
    auto p = protection(store);
    p->mnuProteger_Click();
    // The user lifts one lock in the desktop's settings editor, and sets another back to default.
    ASSERT_EQ(store.setUserValue(kPrintSetup, false), std::nullopt);
    ASSERT_EQ(store.setUserValue(kCommandLine, std::nullopt), std::nullopt);
    // Rewriting the value the lock set counts as unchanged, so this lock is still put back.
    ASSERT_EQ(store.setUserValue(kUserAdministration, true), std::nullopt); // as the lock left it
    boxes.shown.clear();
    p->mnuProteger_Click();
    // User administration returns to default; the other two keep the user's values, since they no
    // longer hold what the lock wrote.
    EXPECT_EQ(locks(desktop()),
              (Locks{{kUserAdministration, "default"}, {kPrintSetup, "false"}, {kCommandLine, "default"}}));
    const QString left =
        messages.TextoRecurso(ShellNames::kDesktopLockLeft, lockName(ShellNames::kLockPrintSetup) + "\r\n" +
                                                                lockName(ShellNames::kLockCommandLine));
    // The restored names fill the first slot, and the names left alone go in the second, wrapped
    // in kDesktopLockLeft.
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kDesktopLockOff,
                                                  lockName(ShellNames::kLockUserAdministration), left));
}

TEST_F(DesktopProtectionTest, ALockMissingFromTheSchema_IsNeitherOfferedNorSet)
{
    GioDesktopLockdown& partial = desktop(kPartialSchema);
    auto p = protection(partial);
    p->mnuProteger_Click();
    const QString names =
        lockName(ShellNames::kLockUserAdministration) + "\r\n" + lockName(ShellNames::kLockPrintSetup);
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kAskDesktopLock, names));
    EXPECT_EQ(shownText(1), messages.TextoRecurso(ShellNames::kDesktopLockOn, names));
    // hasKey is false both for a key the schema lacks and for the string key, so only the two
    // boolean keys are offered.
    EXPECT_FALSE(partial.hasKey(kCommandLine));
    EXPECT_FALSE(partial.hasKey(QStringLiteral("disable-lock-screen-message"))) << "not a truth value";
    EXPECT_EQ(locks(partial, {kUserAdministration, kPrintSetup}),
              (Locks{{kUserAdministration, "true"}, {kPrintSetup, "true"}}));
    // Only the two keys that were set are remembered, here in alphabetical order.
    EXPECT_EQ(settings.keys(QStringLiteral("SegurDesktop")), (QStringList{kPrintSetup, kUserAdministration}));

    // The second click unlocks; neither key had a user value, so both return to default.
    p->mnuProteger_Click();
    EXPECT_EQ(locks(partial, {kUserAdministration, kPrintSetup}),
              (Locks{{kUserAdministration, "default"}, {kPrintSetup, "default"}}));
}

TEST_F(DesktopProtectionTest, WithoutTheSchema_TheProtectionIsOnlyRecordedAndSaysSo)
{
    // No compiled schema has this id, so the store reports itself unavailable.
    GioDesktopLockdown& none = desktop(QStringLiteral("org.quorvela.test.absent"));
    auto p = protection(none);
    EXPECT_FALSE(none.available());
    // Without the desktop's locks the caption falls back to the plain protection group.
    EXPECT_EQ(p->captionGroup(), ShellNames::kProtect);
    p->mnuProteger_Click();
    p->mnuProteger_Click();
    // Question, on and off across the two clicks, all with the plain texts.
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kAskLock));
    EXPECT_EQ(shownText(1), messages.TextoRecurso(ShellNames::kLockOn));
    EXPECT_EQ(shownText(2), messages.TextoRecurso(ShellNames::kLockOff));
    // The keyfile is never created, so no write reached the backend.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("keyfile")))) << "nothing written to the desktop";
}

TEST_F(DesktopProtectionTest, RefusedWrites_AreToldWithTheirReasonAndNothingIsRemembered)
{
    // With this root the backend refuses every write under the lockdown's path, so each lock's
    // write fails.
    GioDesktopLockdown& locked = desktop(GioDesktopLockdown::kSchema, "/org/elsewhere/");
    auto p = protection(locked);
    p->mnuProteger_Click();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(shownText(1).startsWith(QStringLiteral("The desktop did not accept these changes:")))
        << shownText(1).toStdString();
    // Each failure is listed under the lock's own name, followed by the reason the store gave.
    EXPECT_TRUE(
        shownText(1).contains(messages.TextoRecurso(ShellNames::kLockPrintSetup) +
                              QStringLiteral(": The desktop does not let disable-print-setup be changed")))
        << shownText(1).toStdString();
    EXPECT_EQ(boxes.shown[1].icon, MessageBoxes::Icon::Exclamation);
    // The check mark is on even though no lock was written.
    EXPECT_TRUE(p->isChecked()) << "the check mark follows the user's choice";
    // Failed writes are not remembered, so there is nothing to put back later.
    EXPECT_TRUE(settings.keys(QStringLiteral("SegurDesktop")).isEmpty());
    EXPECT_EQ(locks(locked),
              (Locks{{kUserAdministration, "default"}, {kPrintSetup, "default"}, {kCommandLine, "default"}}));

    // Nothing was set, so unlocking puts nothing back.
    boxes.shown.clear();
    p->mnuProteger_Click();
    // With nothing remembered, unlocking shows the plain off text rather than the desktop's.
    EXPECT_EQ(shownText(0), messages.TextoRecurso(ShellNames::kLockOff));
}

} // namespace
