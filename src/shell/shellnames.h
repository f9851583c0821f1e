#pragma once

#include <QString>

// The tray window's message groups and the names (objectNames) of its menu items.
namespace ShellNames
{

constexpr int kShowCalculator = 81; // "Show Calculator" and the hot key
constexpr int kTools = 83;          // the Tools submenu
constexpr int kAlarm = 67;
constexpr int kShutdown = 70;
constexpr int kProtect = 84;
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
inline const QString kShutdownItem = QStringLiteral("mnuDesligar");
inline const QString kProtectItem = QStringLiteral("mnuProteger");
inline const QString kShortcutItem = QStringLiteral("mnuAtalho");
inline const QString kExitItem = QStringLiteral("mnuSair");

} // namespace ShellNames
