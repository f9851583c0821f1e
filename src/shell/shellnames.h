#pragma once

#include <QString>

// The tray window's message groups and the names (objectNames) of its menu items.
namespace ShellNames
{

constexpr int kShowCalculator = 81;   // "Show Calculator" and the hot key
constexpr int kTools = 83;            // the Tools submenu
constexpr int kAlarm = 67;            // the alarm boxes' title; trimmed, a free alarm item
constexpr int kShutdown = 70;         // the shutdown box's title; trimmed, its item
constexpr int kProtect = 84;          // the protection item, saying that nothing is locked
constexpr int kScheduleCanceled = 38; // "Schedule Canceled" (critical icon)
constexpr int kAskShutdown = 39;      // "Do you really want to turn off the computer by ... hs. ?"
constexpr int kLockOff = 40;          // after unlocking
constexpr int kAskLock = 41;          // the question before locking (Yes/No)
constexpr int kLockOn = 42;           // after locking
constexpr int kAlarmMessage = 43;     // the due alarm: its time and reason
constexpr int kAlarmItemSet = 45;     // "Sound Alarm at hh:mm:ss hs."
constexpr int kAskAlarmTime = 66;     // "Enter time:"
constexpr int kAskAlarmReason = 68;   // "Describe Reason:"
constexpr int kAskShutdownTime = 69;  // the warning and "Enter time:"
constexpr int kShutdownItemSet = 80;  // "Turn off the Computer at hh:mm:ss hs. "
constexpr int kPowerOffRefused = 260; // the power-off was not done: why, one of the three below
constexpr int kProtectNotSaved = 261; // the protection could not be recorded: file, reason
// Why the power-off was not done, in the program's words (the system's go to the log).
constexpr int kPowerOffNotReached = 293; // no power manager answered
constexpr int kPowerOffNotAllowed = 294; // not for this user, at least not without a password
constexpr int kPowerOffDenied = 295;     // the power manager said no for another reason
// The protection where the desktop has its own per-user locks (GNOME's lockdown settings).
constexpr int kProtectDesktop = 340;         // the item's caption there
constexpr int kAskDesktopLock = 341;         // the question, with the locks it sets
constexpr int kDesktopLockOn = 342;          // after locking: the locks set
constexpr int kDesktopLockOff = 343;         // after unlocking: those put back, those left
constexpr int kDesktopLockLeft = 344;        // the paragraph naming the locks the user changed since
constexpr int kDesktopLockRefused = 345;     // the desktop refused some of them: names and reasons
constexpr int kLockUserAdministration = 346; // the names of the three locks
constexpr int kLockPrintSetup = 347;
constexpr int kLockCommandLine = 348;
constexpr int kShortcut = 85;
constexpr int kExit = 87;
constexpr int kOneCopyUnsafe = 232;          // the runtime folder is no safe place for the lock
constexpr int kCopyUnreachable = 233;        // this copy cannot be found by later starts
constexpr int kRunningCopyUnreachable = 234; // the running copy cannot be spoken to
constexpr int kDataFolderUnwritable = 235;   // the data folder cannot be written

inline const QString kMenu = QStringLiteral("mnu0");
inline const QString kShow = QStringLiteral("mnuSystray");
inline const QString kToolsMenu = QStringLiteral("mnuUtil");
inline const QString kAlarmItem = QStringLiteral("mnuAlarme(0)");
// Item index of the alarm array: "mnuAlarme(1)" and on are added as alarms are set.
inline QString alarmItem(int index)
{
    return QStringLiteral("mnuAlarme(%1)").arg(index);
}
inline const QString kShutdownItem = QStringLiteral("mnuDesligar");
inline const QString kProtectItem = QStringLiteral("mnuProteger");
inline const QString kShortcutItem = QStringLiteral("mnuAtalho");
inline const QString kExitItem = QStringLiteral("mnuSair");

} // namespace ShellNames
