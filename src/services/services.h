#pragma once

class AppendFile;
class Beeper;
class Clipboard;
class Clock;
class ColorPicker;
class CommonDialog;
class DesktopLockdown;
class FilePicker;
class FileSystem;
class HotKey;
class KeySounds;
class KeyboardLeds;
class MessageBoxes;
class MessageTable;
class MidiOut;
class NotificationArea;
class NumLockKeeper;
class NumberText;
class Options;
class PortWriter;
class PrinterList;
class PrintTarget;
class PowerManager;
class ProgramLauncher;
class RawRegistry;
class SettingsStore;
class UiLanguage;
class UrlOpener;
struct AppValues;

// Every service of the run, built once by the composition root (src/app/main.cpp) and handed
// to the start, the tray window, the main window and every other window; tests hand in fakes
// (tests/support/fakeservices.h). Nothing below the root builds a real one.
//
// The start-up values, the program's number text and the message table that reads them are
// filled by the start once it has read the environment; until then they hold their defaults.
// Built with designated initializers, so a service added later goes in by name.
struct Services {
    SettingsStore& settings;
    AppValues& values;
    const MessageTable& messages;
    NumberText& numbers;
    // The user's options: the state of record every window binds to (loaded by the start).
    Options& options;
    // The boxes silence a sounding key note before each box they show.
    MessageBoxes& boxes;
    Clipboard& clipboard;
    Clock& clock;
    // The tape's backup file (calcula.txt in the program folder).
    AppendFile& tapeBackup;
    // The disk the user's data is written to.
    FileSystem& fileSystem;
    KeyboardLeds& leds;
    NumLockKeeper& numLock;
    RawRegistry& registry;
    // The desktop's own per-user locks, which the settings protection sets where they exist.
    DesktopLockdown& lockdown;
    // Ctrl+Shift+C for the whole run.
    HotKey& hotKey;
    UrlOpener& urls;
    // The toolkit's own texts (the boxes' buttons) in the program's language.
    UiLanguage& uiLanguage;
    FilePicker& files;
    ColorPicker& colors;
    // The key sounds' MIDI output, and the key sounds of the run (core/keysounds.h): the boxes
    // above stop their note.
    MidiOut& midi;
    KeySounds& keySounds;
    // The desktop's warning beep.
    Beeper& beeper;
    // The beep of a due alarm and of the shutdown's warning: a note of the program's synthesizer,
    // else the desktop's bell.
    Beeper& alarmBeep;
    // Other programs: another copy of this one, the desktop's calculator.
    ProgramLauncher& launcher;
    // The Open, Save and colour dialogs as the windows call them (one for the run: it keeps the
    // custom colours).
    CommonDialog& dialogs;
    // The desktop's printers; the documents and the rule of three print through it too.
    PrintTarget& printer;
    // The desktop's installed printers, among which the documents' printer is chosen.
    const PrinterList& printers;
    // The cheque's known payees (favorecidos.txt in the program folder), only ever added to.
    AppendFile& payees;
    // The printer ports, written to directly (roll printers).
    PortWriter& ports;
    // The desktop's notification area, where the tray icon lives (if the desktop has one).
    NotificationArea& notificationArea;
    // Turns the computer off at the scheduled time.
    PowerManager& power;
};
