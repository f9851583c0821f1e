#pragma once

// Message groups of the tray window's Tools items (text = group * 10 + language digit).
namespace TrayMessages
{

constexpr int kScheduleCanceled = 38; // "Schedule Canceled" (critical icon)
constexpr int kAskShutdown = 39;      // "Do you really want to turn off the computer by ... hs. ?"
constexpr int kLockOff = 40;          // after unlocking
constexpr int kAskLock = 41;          // question before locking (Yes/No)
constexpr int kLockOn = 42;           // after locking
constexpr int kAlarmMessage = 43;     // the due alarm: time, reason
constexpr int kAlarmItemSet = 45;     // "Sound Alarm at hh:mm:ss hs."
constexpr int kAskAlarmTime = 66;     // "Enter time:"
constexpr int kAlarmTitle = 67;       // " Set Alarm (Scheduling)"; trimmed, a free item
constexpr int kAskAlarmReason = 68;   // "Describe Reason:"
constexpr int kAskShutdownTime = 69;  // the warning and "Enter time:"
constexpr int kShutdownTitle = 70;    // " Set Time to Turn Off the Computer"; trimmed, the item
constexpr int kShutdownItemSet = 80;  // "Turn off the Computer at hh:mm:ss hs. "
constexpr int kProtectItem = 84;      // the protection item's caption
constexpr int kPowerOffRefused = 260; // the system refused the power-off: its reason
constexpr int kProtectNotSaved = 261; // the protection could not be recorded: file, reason

} // namespace TrayMessages
