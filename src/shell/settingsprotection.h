#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class MessageBoxes;
class MessageTable;
class RawRegistry;
class SettingsStore;

// The tray's "protect settings" item. It keeps the values that locked the old desktop's settings
// (the menu delay and sixteen policy values), written into and deleted from the program's own
// store under their key paths, and its check mark in the setting "Segur". This desktop has no
// such policies: nothing outside the program is locked, and the item's texts say so.
class SettingsProtection
{
public:
    struct Value {
        QString key;
        QString name;
    };

    // Reads "Segur" (default false) into the check mark, as the start does; the stored values
    // themselves are not read.
    SettingsProtection(SettingsStore& settings, RawRegistry& registry, const MessageTable& messages,
                       MessageBoxes& boxes, const QString& chaveReg);

    bool isChecked() const { return m_checked; }

    // Locks after the user's yes, or unlocks at once when locked.
    void mnuProteger_Click();

    // The menu delay: written when locking, never deleted.
    static Value menuDelay();
    // The sixteen policy values, in the order they are written and deleted.
    static std::vector<Value> policyValues(const QString& chaveReg);

private:
    void lock(QStringList& errors);
    void unlock(QStringList& errors);

    SettingsStore& m_settings;
    RawRegistry& m_registry;
    const MessageTable& m_messages;
    MessageBoxes& m_boxes;
    QString m_chaveReg;
    bool m_checked = false;
};
