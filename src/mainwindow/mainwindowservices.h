#pragma once

struct AppValues;
class AppendFile;
class Clipboard;
class Clock;
class CommonDialog;
class FileSystem;
class MessageBoxes;
class MessageTable;
class NumLockKeeper;
class Options;
class PortWriter;
class PrintTarget;
class RawRegistry;
class SettingsStore;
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
    // The tape's ways out: the Save dialog, the viewer of the backup file, the printer and the
    // printer ports. Without one, its menu item does nothing.
    CommonDialog* dialogs = nullptr;
    UrlOpener* urlOpener = nullptr;
    PrintTarget* printer = nullptr;
    PortWriter* ports = nullptr;
};
