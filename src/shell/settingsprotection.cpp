/*
 * Turns the tray's protection item on and off. The on or off state is kept under Configura/Segur.
 * Turning it on writes a menu delay and a set of policy values through RawRegistry and sets
 * whichever desktop lockdown keys exist. Before it sets a lock, it stores each lock's earlier
 * value under SegurDesktop, and turning it off puts back only the locks that still hold what it
 * set. mnuProteger_Click drives the whole sequence: it asks the user, calls lock or unlock and
 * lockDesktop or unlockDesktop, saves the flag, syncs the store, then shows a single result box.
 */
#include "shell/settingsprotection.h"

#include "platform/desktoplockdown.h"
#include "platform/failurereasons.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "shell/shellnames.h"

namespace
{

const QString kConfigura = QStringLiteral("Configura");
const QString kSegur = QStringLiteral("Segur");
// What each desktop lock held before the protection set it: "true", "false", or "default" when
// the user had never set it.
const QString kSegurDesktop = QStringLiteral("SegurDesktop");
const QString kAtDefault = QStringLiteral("default");

// A missing value becomes "default". decode turns "default", or any other text, back into an empty
// optional, which means the user's value is unset.
QString encode(std::optional<bool> value)
{
    if (!value)
        return kAtDefault;
    return *value ? QStringLiteral("true") : QStringLiteral("false");
}

std::optional<bool> decode(const QString& text)
{
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

SettingsProtection::SettingsProtection(SettingsStore& settings, RawRegistry& registry,
                                       DesktopLockdown& lockdown, const MessageTable& messages,
                                       MessageBoxes& boxes, const QString& chaveReg)
    : m_settings(settings), m_registry(registry), m_lockdown(lockdown), m_messages(messages), m_boxes(boxes),
      m_chaveReg(chaveReg)
{
    // The check mark starts from the stored flag, or off if the flag was never saved.
    m_checked = m_settings.getBool(kConfigura, kSegur, false);
}

const std::vector<SettingsProtection::DesktopLock>& SettingsProtection::desktopLocks()
{
    // The order of this table sets the order of the names in the messages and the order in which
    // locks are restored.
    static const std::vector<DesktopLock> locks = {
        {QStringLiteral("user-administration-disabled"), ShellNames::kLockUserAdministration},
        {QStringLiteral("disable-print-setup"), ShellNames::kLockPrintSetup},
        {QStringLiteral("disable-command-line"), ShellNames::kLockCommandLine},
    };
    return locks;
}

std::vector<SettingsProtection::DesktopLock> SettingsProtection::presentLocks()
{
    std::vector<DesktopLock> present;
    // Without lockdown support the list is empty. The caption then stays kProtect, and lockDesktop
    // receives nothing to set.
    if (!m_lockdown.available())
        return present;
    for (const DesktopLock& lock : desktopLocks()) {
        if (m_lockdown.hasKey(lock.key))
            present.push_back(lock);
    }
    return present;
}

int SettingsProtection::captionGroup()
{
    return presentLocks().empty() ? ShellNames::kProtect : ShellNames::kProtectDesktop;
}

// One line per lock, each under the other.
QString SettingsProtection::names(const std::vector<DesktopLock>& locks) const
{
    QStringList lines;
    for (const DesktopLock& lock : locks)
        lines << QStringLiteral("- ") + m_messages.TextoRecurso(lock.nameGroup);
    return lines.join(QStringLiteral("\r\n"));
}

// A lock already remembered keeps what it held before the first protection: a lock left set by
// an earlier run that ended unexpectedly must not pass for the user's own value. What each held
// is on the disk before any is set: a run killed in between then leaves nothing that "unprotect"
// does not know how to lift.
void SettingsProtection::lockDesktop(const std::vector<DesktopLock>& locks, std::vector<DesktopLock>& locked,
                                     QStringList& refused)
{
    QStringList recordedNow;
    for (const DesktopLock& lock : locks) {
        // A non-empty record means an earlier value is already remembered, and this call never
        // overwrites it.
        if (!m_settings.GetSetting(kSegurDesktop, lock.key, QString()).isEmpty())
            continue;
        m_settings.SaveSetting(kSegurDesktop, lock.key, encode(m_lockdown.userValue(lock.key)));
        recordedNow << lock.key;
    }
    // Only a record made by this call is deleted, so a record left by an earlier run survives a
    // refusal.
    auto refuse = [&](const DesktopLock& lock, const QString& error) {
        refused << m_messages.TextoRecurso(lock.nameGroup) + QStringLiteral(": ") +
                       FailureReasons::inLanguage(m_messages, error);
        if (recordedNow.contains(lock.key))
            m_settings.DeleteSetting(kSegurDesktop, lock.key);
    };
    QString error;
    // The store is synced only when something new was recorded. If the sync fails, every lock is
    // refused and none is set. For example, two new records and a failed sync give two refusals
    // and two deleted records.
    if (!recordedNow.isEmpty() && !m_settings.sync(&error)) {
        for (const DesktopLock& lock : locks)
            refuse(lock, error);
        return;
    }
    for (const DesktopLock& lock : locks) {
        // An empty optional means success; otherwise it carries the desktop's reason.
        if (const std::optional<QString> problem = m_lockdown.setUserValue(lock.key, true)) {
            refuse(lock, *problem);
            continue;
        }
        locked.push_back(lock);
    }
}

// Only the locks the protection set are put back, and only while they still hold what it set:
// one the user has lifted or changed since stays as the user left it.
void SettingsProtection::unlockDesktop(std::vector<DesktopLock>& restored, std::vector<DesktopLock>& left,
                                       QStringList& refused)
{
    const QStringList remembered = m_settings.keys(kSegurDesktop);
    // With nothing remembered, both lists stay empty, and the caller shows the plain "off"
    // message.
    if (remembered.isEmpty())
        return;
    const bool available = m_lockdown.available();
    for (const DesktopLock& lock : desktopLocks()) {
        if (!remembered.contains(lock.key))
            continue;
        // A missing record reads as "default", which resets the lock to unset.
        const QString before = m_settings.GetSetting(kSegurDesktop, lock.key, kAtDefault);
        // A key the desktop no longer has, or any key when lockdown is unavailable, is reported as
        // left, and its record is still deleted below.
        if (!available || !m_lockdown.hasKey(lock.key)) {
            left.push_back(lock);
        } else if (m_lockdown.userValue(lock.key) != std::optional<bool>(true)) {
            left.push_back(lock);
        } else if (const std::optional<QString> error = m_lockdown.setUserValue(lock.key, decode(before))) {
            refused << m_messages.TextoRecurso(lock.nameGroup) + QStringLiteral(": ") +
                           FailureReasons::inLanguage(m_messages, *error);
            // Kept, so that the next unlock tries again.
            continue;
        } else {
            restored.push_back(lock);
        }
        // The record is deleted for restored and left locks alike. Only a refused restore keeps
        // its record.
        m_settings.DeleteSetting(kSegurDesktop, lock.key);
    }
}

SettingsProtection::Value SettingsProtection::menuDelay()
{
    // lock writes this as the string "10". unlock does not touch it.
    return {QStringLiteral("Control Panel\\Desktop"), QStringLiteral("MenuShowDelay")};
}

std::vector<SettingsProtection::Value> SettingsProtection::policyValues(const QString& chaveReg)
{
    // All three paths hang off chaveReg: 3 Explorer, 3 Network and 10 System names, 16 values in
    // all.
    const QString explorer = chaveReg + QStringLiteral("\\Policies\\Explorer");
    const QString network = chaveReg + QStringLiteral("\\Policies\\Network");
    const QString system = chaveReg + QStringLiteral("\\Policies\\System");
    std::vector<Value> values;
    for (const char* name : {"NoSetFolders", "NoSetTaskbar", "NoSaveSettings"})
        values.push_back({explorer, QString::fromLatin1(name)});
    for (const char* name : {"NoNetSetup", "NoNetSetupIDPage", "NoNetSetupSecurityPage"})
        values.push_back({network, QString::fromLatin1(name)});
    for (const char* name : {"DisableRegistryTools", "NoSecCPL", "NoPwdPage", "NoAdminPage", "NoProfilePage",
                             "NoDevMgrPage", "NoConfigPage", "NoFileSysPage", "NoVirtMemPage", "NoDispCPL"})
        values.push_back({system, QString::fromLatin1(name)});
    return values;
}

void SettingsProtection::lock(QStringList& errors)
{
    QString error;
    const Value delay = menuDelay();
    // One error string is shared by all the writes, and each failed write appends its current
    // text.
    if (!m_registry.GravarRegistro(delay.key, delay.name, QStringLiteral("10"), RawRegistry::kCurrentUser,
                                   RawRegistry::kString, &error))
        errors << error;
    for (const Value& value : policyValues(m_chaveReg)) {
        if (!m_registry.GravarRegistro(value.key, value.name, QStringLiteral("1"), RawRegistry::kCurrentUser,
                                       RawRegistry::kNumber, &error))
            errors << error;
    }
}

void SettingsProtection::unlock(QStringList& errors)
{
    QString error;
    for (const Value& value : policyValues(m_chaveReg)) {
        if (!m_registry.ApagarRegistro(value.key, value.name, RawRegistry::kCurrentUser, &error))
            errors << error;
    }
}

// A value that cannot be written does not stop the others, and the check mark follows the
// user's choice all the same; but the success message is shown only when everything was
// recorded, and otherwise the user learns why it was not.
void SettingsProtection::mnuProteger_Click()
{
    QStringList errors;
    QStringList refused;
    std::vector<DesktopLock> changed;
    std::vector<DesktopLock> left;
    QString done;
    // Turning protection off asks nothing and goes straight to the unlocking.
    if (m_checked) {
        m_checked = false;
        unlock(errors);
        unlockDesktop(changed, left, refused);
        if (changed.empty() && left.empty()) {
            done = m_messages.TextoRecurso(ShellNames::kLockOff);
        } else {
            const QString leftText =
                left.empty() ? QString() : m_messages.TextoRecurso(ShellNames::kDesktopLockLeft, names(left));
            done = m_messages.TextoRecurso(ShellNames::kDesktopLockOff, names(changed), leftText);
        }
    } else {
        const std::vector<DesktopLock> present = presentLocks();
        const QString question = present.empty()
                                     ? m_messages.TextoRecurso(ShellNames::kAskLock)
                                     : m_messages.TextoRecurso(ShellNames::kAskDesktopLock, names(present));
        // Any answer but Yes returns before anything is written, so the flag and the stored
        // settings stay untouched.
        if (m_boxes.show(question, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) !=
            MessageBoxes::Answer::Yes)
            return;
        m_checked = true;
        lock(errors);
        lockDesktop(present, changed, refused);
        // With locks present, the message names only the locks actually set, which are those in
        // changed.
        done = present.empty() ? m_messages.TextoRecurso(ShellNames::kLockOn)
                               : m_messages.TextoRecurso(ShellNames::kDesktopLockOn, names(changed));
    }
    m_settings.saveBool(kConfigura, kSegur, m_checked);
    QString error;
    // A failed sync is reported like any failed registry write.
    if (!m_settings.sync(&error))
        errors << error;
    // Write errors take precedence over refusals. Duplicates are removed before translation, so
    // one repeated failure is listed only once.
    if (!errors.isEmpty()) {
        errors.removeDuplicates();
        for (QString& error : errors)
            error = FailureReasons::inLanguage(m_messages, error);
        m_boxes.show(m_messages.TextoRecurso(ShellNames::kProtectNotSaved, m_settings.path(),
                                             errors.join(QLatin1Char('\n'))),
                     MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return;
    }
    if (!refused.isEmpty()) {
        // What was done, if anything, then what the desktop refused and why.
        QString text =
            m_messages.TextoRecurso(ShellNames::kDesktopLockRefused, refused.join(QStringLiteral("\r\n")));
        // The "done" text comes first only when something changed or was left. If every lock is
        // refused while protecting, only the refusals are shown.
        if (!changed.empty() || !left.empty())
            text = done + QStringLiteral("\r\n\r\n") + text;
        m_boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return;
    }
    m_boxes.show(done, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
}
