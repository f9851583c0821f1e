#include "shell/settingsprotection.h"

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

} // namespace

SettingsProtection::SettingsProtection(SettingsStore& settings, RawRegistry& registry,
                                       const MessageTable& messages, MessageBoxes& boxes,
                                       const QString& chaveReg)
    : m_settings(settings), m_registry(registry), m_messages(messages), m_boxes(boxes), m_chaveReg(chaveReg)
{
    m_checked = m_settings.getBool(kConfigura, kSegur, false);
}

SettingsProtection::Value SettingsProtection::menuDelay()
{
    return {QStringLiteral("Control Panel\\Desktop"), QStringLiteral("MenuShowDelay")};
}

std::vector<SettingsProtection::Value> SettingsProtection::policyValues(const QString& chaveReg)
{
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
    int done = ShellNames::kLockOff;
    if (m_checked) {
        m_checked = false;
        unlock(errors);
    } else {
        if (m_boxes.show(m_messages.TextoRecurso(ShellNames::kAskLock), MessageBoxes::Buttons::YesNo,
                         MessageBoxes::Icon::Question) != MessageBoxes::Answer::Yes)
            return;
        m_checked = true;
        lock(errors);
        done = ShellNames::kLockOn;
    }
    m_settings.saveBool(kConfigura, kSegur, m_checked);
    QString error;
    if (!m_settings.sync(&error))
        errors << error;
    if (errors.isEmpty()) {
        m_boxes.show(m_messages.TextoRecurso(done), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Information);
        return;
    }
    errors.removeDuplicates();
    for (QString& error : errors)
        error = FailureReasons::inLanguage(m_messages, error);
    m_boxes.show(m_messages.TextoRecurso(ShellNames::kProtectNotSaved, m_settings.path(),
                                         errors.join(QLatin1Char('\n'))),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}
