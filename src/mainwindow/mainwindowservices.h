#pragma once

struct AppValues;
class AppendFile;
class Beeper;
class Clipboard;
class Clock;
class CommonDialog;
class FileSystem;
class KeySounds;
class MessageBoxes;
class MessageTable;
class NumLockKeeper;
class Options;
class PortWriter;
class PrintTarget;
class ProgramLauncher;
class RawRegistry;
class SettingsStore;
class ToolWindows;
class TrayHost;
class UiLanguage;
class UrlOpener;

// Everything the main window reaches outside itself, handed in by whoever makes it (the
// program's start, or a test with fakes). The optional ones may be null: without a tray host
// closing the window ends nothing but the window; without a registry or NumLock
// keeper those features simply stay off.
struct MainWindowServices {
    AppValues& values;
    SettingsStore& settings;
    const MessageTable& messages;
    Clipboard& clipboard;
    MessageBoxes& boxes;
    Clock& clock;
    // The options, the state of record of every check mark (loaded once by the start).
    Options& options;
    // The tape's backup file.
    AppendFile& backupFile;
    TrayHost* tray = nullptr;
    RawRegistry* registry = nullptr;
    NumLockKeeper* numLock = nullptr;
    // The toolkit's own texts follow the chosen language; null: they stay as they are.
    UiLanguage* uiLanguage = nullptr;
    // The disk the tape state file is written to; null: the local disk.
    FileSystem* files = nullptr;
    // The key sounds of the run; null: the window is soundless and its sound items do nothing.
    KeySounds* keySounds = nullptr;
    // The desktop's beep; null: none.
    Beeper* beeper = nullptr;
    // Another copy of the program and the desktop's calculator; null: those items do nothing.
    ProgramLauncher* launcher = nullptr;
    // The help's web site, mail and review page; null: those items do nothing.
    UrlOpener* urls = nullptr;
    // The tool windows the menus open; null: their items are not offered.
    ToolWindows* toolWindows = nullptr;
    // The tape's ways out: the Save dialog, the printer and the printer ports (the backup file is
    // shown through urls). Without one, its menu item does nothing.
    CommonDialog* dialogs = nullptr;
    PrintTarget* printer = nullptr;
    PortWriter* ports = nullptr;
};
