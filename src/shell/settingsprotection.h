#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class DesktopLockdown;
class MessageBoxes;
class MessageTable;
class RawRegistry;
class SettingsStore;

// The tray's "protect settings" item. It keeps the values that locked the old desktop's settings
// (the menu delay and sixteen policy values), written into and deleted from the program's own
// store under their key paths, and its check mark in the setting "Segur".
//
// Where the desktop has per-user locks of its own (GNOME's lockdown settings), the ones that
// stand for part of the old lock are set too: user administration for the password and profile
// pages, printer set-up for the printer part, the command line for the registry editor's block.
// Locking remembers what each held before (in the section "SegurDesktop" of the program's
// settings, so a restart keeps it); unlocking puts that back, except where the user has changed
// a lock since. Elsewhere nothing outside the program is locked, and the item's texts say so.
class SettingsProtection
{
public:
    struct Value {
        QString key;
        QString name;
    };
    // A desktop lock and the message group of its name.
    struct DesktopLock {
        QString key;
        int nameGroup;
    };

    // Reads "Segur" (default false) into the check mark, as the start does; the stored values
    // themselves are not read, and the desktop is not asked.
    SettingsProtection(SettingsStore& settings, RawRegistry& registry, DesktopLockdown& lockdown,
                       const MessageTable& messages, MessageBoxes& boxes, const QString& chaveReg);

    bool isChecked() const { return m_checked; }
    // The item's caption: plain where the desktop has locks of its own, else saying that nothing
    // is locked. Asks the desktop the first time.
    int captionGroup();

    // Locks after the user's yes, or unlocks at once when locked.
    void mnuProteger_Click();

    // The menu delay: written when locking, never deleted.
    static Value menuDelay();
    // The sixteen policy values, in the order they are written and deleted.
    static std::vector<Value> policyValues(const QString& chaveReg);
    // The desktop's locks, in the order they are set.
    static const std::vector<DesktopLock>& desktopLocks();

private:
    void lock(QStringList& errors);
    void unlock(QStringList& errors);
    // The desktop's locks this desktop has.
    std::vector<DesktopLock> presentLocks();
    QString names(const std::vector<DesktopLock>& locks) const;
    void lockDesktop(const std::vector<DesktopLock>& locks, std::vector<DesktopLock>& locked,
                     QStringList& refused);
    void unlockDesktop(std::vector<DesktopLock>& restored, std::vector<DesktopLock>& left,
                       QStringList& refused);

    SettingsStore& m_settings;
    RawRegistry& m_registry;
    DesktopLockdown& m_lockdown;
    const MessageTable& m_messages;
    MessageBoxes& m_boxes;
    QString m_chaveReg;
    bool m_checked = false;
};
