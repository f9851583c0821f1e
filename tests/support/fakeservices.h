/*
 * Gathers a fake for each service the program asks for, together with the platform classes
 * RawRegistry, NumLockKeeper, NumberText, Options, KeySounds and CommonDialog built over those
 * fakes, and hands the lot out as one Services value. A test constructs it over its own settings
 * store, start-up values and message table, passes services to the code under test, then drives or
 * reads the fakes as members. No call order is needed after construction; the members' declaration
 * order does all the sequencing.
 */
#pragma once

#include "core/keysounds.h"
#include "platform/appvalues.h"
#include "platform/commondialog.h"
#include "platform/filesystem.h"
#include "platform/localappendfile.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"
#include "platform/xdgfolders.h"
#include "services/services.h"
#include "support/fakeprogramlauncher.h"
#include "support/fakes.h"
#include "support/recordingmidiout.h"

// The services bundle on fakes, over a test's own settings store, start-up values and message
// table. Each fake is a member the test sets and reads.
class FakeServices
{
public:
    // Members are built in the order they are declared below, not in the order of this list, so
    // each one named here must be declared after everything it is built from. The file system is
    // the one service taken from the local machine rather than from a member of this class.
    FakeServices(SettingsStore& settings, AppValues& values, const MessageTable& messages)
        : registry(settings, StartupValues::chaveReg()), numLock(leds, values),
          numbers(StartupValues::numberText(values)), options(settings),
          keySounds(midi, boxes, messages, options), services{.settings = settings,
                                                              .values = values,
                                                              .messages = messages,
                                                              .numbers = numbers,
                                                              .options = options,
                                                              .boxes = boxes,
                                                              .clipboard = clipboard,
                                                              .clock = clock,
                                                              .tapeBackup = tapeBackup,
                                                              .fileSystem = FileSystem::local(),
                                                              .leds = leds,
                                                              .numLock = numLock,
                                                              .registry = registry,
                                                              .lockdown = lockdown,
                                                              .hotKey = hotKey,
                                                              .urls = urls,
                                                              .uiLanguage = uiLanguage,
                                                              .files = files,
                                                              .colors = colors,
                                                              .midi = midi,
                                                              .keySounds = keySounds,
                                                              .beeper = beeper,
                                                              .alarmBeep = alarmBeep,
                                                              .launcher = launcher,
                                                              .dialogs = dialogs,
                                                              .printer = printer,
                                                              .printers = printers,
                                                              .payees = payees,
                                                              .ports = ports,
                                                              .notificationArea = notificationArea,
                                                              .power = power}
    {
    }

    FakeMessageBoxes boxes;
    FakeClipboard clipboard;
    FakeClock clock{QDate(2024, 3, 15), QTime(10, 0)};
    FakeAppendFile tapeBackup;
    FakeKeyboardLeds leds;
    FakeHotKey hotKey;
    FakeUrlOpener urls;
    FakeUiLanguage uiLanguage;
    FakeFilePicker files;
    FakeColorPicker colors;
    // Built from files and colors, which must stay declared above it.
    CommonDialog dialogs{files, colors};
    FakePrintTarget printer;
    FakePrinterList printers;
    // In the test's own data folder.
    LocalAppendFile payees{
        [] { return XdgFolders::dataHome() + QStringLiteral("/Quorvela/favorecidos.txt"); }};
    FakePortWriter ports;
    FakeNotificationArea notificationArea;
    FakePowerManager power;
    RawRegistry registry;
    FakeDesktopLockdown lockdown;
    // Uses leds, which must stay declared above it.
    NumLockKeeper numLock;
    NumberText numbers;
    Options options;
    RecordingMidiOut midi;
    // Two separate beepers, so a test can tell an alarm beep from an ordinary one.
    FakeBeeper beeper;
    FakeBeeper alarmBeep;
    FakeProgramLauncher launcher;
    // Built from midi, boxes and options, so it must stay declared after all three.
    KeySounds keySounds;
    // Built from every member above, so it must stay declared last. Being const, it cannot be
    // reseated; tests change behaviour through the fakes themselves.
    const Services services;
};
