#include "adapters/desktopurlopener.h"
#include "adapters/deviceportwriter.h"
#include "adapters/fluidsynthmidiout.h"
#include "adapters/giodesktoplockdown.h"
#include "adapters/logindpowermanager.h"
#include "adapters/qprocesslauncher.h"
#include "adapters/qtbeeper.h"
#include "adapters/qtclipboard.h"
#include "adapters/qtcolorpicker.h"
#include "adapters/qtfilepicker.h"
#include "adapters/qtmessageboxes.h"
#include "adapters/qtnotificationarea.h"
#include "adapters/qtprinterlist.h"
#include "adapters/qtprinttarget.h"
#include "adapters/qttranslations.h"
#include "adapters/systemclock.h"
#include "adapters/terminationwatcher.h"
#include "adapters/x11hotkey.h"
#include "adapters/x11keyboardleds.h"
#include "app/programtoolwindows.h"
#include "controls/comboboxaccessible.h"
#include "controls/xpbuttonaccessible.h"
#include "core/calculatormodel.h"
#include "core/keysounds.h"
#include "core/silencingmessageboxes.h"
#include "mainwindow/calculatorwindowaccessible.h"
#include "mainwindow/wrappingmenubaraccessible.h"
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
#include "services/services.h"
#include "shell/alarmbeep.h"
#include "shell/calculahandle.h"
#include "shell/frmstart.h"
#include "shell/programicon.h"
#include "shell/startprocedure.h"

#include <QApplication>

// The composition root: every real service is built here, once, and handed down. The launcher
// calls it once it has loaded this module.
extern "C" Q_DECL_EXPORT int quorvelaMain(int argc, char** argv)
{
    // A logout or a kill at any instant of the start ends the run the ordinary way: the signal
    // waits until the start's event loop can answer it.
    TerminationWatcher::catchSignals();
    QApplication app(argc, argv);
    // Named before the first window: the display server learns the program's class from it.
    QApplication::setApplicationName(QStringLiteral("Quorvela"));
    QApplication::setOrganizationName(QStringLiteral("Quorvela"));
    // Screen readers see the program's own controls as what they are, before any is made.
    XPButtonAccessible::install();
    ComboBoxAccessible::install();
    WrappingMenuBarAccessible::install();
    CalculatorWindowAccessible::install();
    // The banner first: its designed 100 ms run while everything below is made.
    const StartupCommand command = StartupCommand::fromArguments(app.arguments().mid(1));
    frmStart* banner = StartProcedure::makeBanner(command);
    // Every window, the main one above all, shows the calculator in the title bar and task bar.
    QApplication::setWindowIcon(ProgramIcon::calculator());
    // The tray window owns the run: closing the main window into the tray does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    SettingsStore settings;
    AppValues values;
    MessageTable messages(values);
    NumberText numbers = StartupValues::numberText(values);
    Options options(settings);
    QtMessageBoxes qtBoxes;
    // Opened by the first window's load, in the background: the window never waits for it, and
    // the synthesizer is loaded only by the first key that sounds.
    FluidSynthMidiOut midi(FluidSynthMidiOut::Output::SoundDevice, FluidSynthMidiOut::kDefaultSoundFont,
                           FluidSynthMidiOut::Loading::AtFirstNote);
    // The key sounds ask and warn through the plain boxes: they silence their own note.
    KeySounds keySounds(midi, qtBoxes, messages, options);
    SilencingMessageBoxes boxes(qtBoxes, keySounds);
    // A settings file that cannot be written (a full disk) is told once, with the reason.
    settings.tellFailuresThrough(messages, boxes);
    QtBeeper beeper;
    // The alarm's synthesizer is its own: the key sounds may be off, or close theirs meanwhile.
    FluidSynthMidiOut alarmMidi;
    AlarmBeep alarmBeep(alarmMidi, beeper);
    QProcessLauncher launcher;
    QtClipboard clipboard;
    SystemClock clock;
    LocalAppendFile tapeBackup([&values] { return CalculatorModel::backupFilePath(values); });
    X11KeyboardLeds leds;
    NumLockKeeper numLock(leds, values);
    RawRegistry registry(settings, StartupValues::chaveReg());
    GioDesktopLockdown lockdown;
    X11HotKey hotKey;
    DesktopUrlOpener urls;
    QtTranslations translations;
    QtFilePicker files;
    QtColorPicker colors;
    CommonDialog dialogs(files, colors);
    QtPrintTarget printer;
    QtPrinterList printers;
    LocalAppendFile payees([&values] { return values.CaminhoApp + QStringLiteral("favorecidos.txt"); });
    DevicePortWriter ports;
    QtNotificationArea notificationArea;
    LogindPowerManager power;
    const Services services{.settings = settings,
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
                            .uiLanguage = translations,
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
                            .power = power};

    ProgramToolWindows toolWindows(services);

    // The main window built while the banner waits, for the first copy's window only: a second
    // window ("outra") is made for its own instance mark.
    std::unique_ptr<frmCalcula> preparedWindow;
    QString preparedMark;
    StartProcedure start(command, services,
                         [&](const Services& services, TrayHost& tray,
                             const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
                             std::unique_ptr<frmCalcula> prepared = std::move(preparedWindow);
                             if (services.values.instanceMark != preparedMark)
                                 prepared.reset();
                             return std::make_unique<CalculaHandle>(services, tray, &toolWindows,
                                                                    std::move(prepared));
                         });
    start.setMainWindowPreparer(
        [&](const Services& services, TrayHost& tray) {
            preparedMark = services.values.instanceMark;
            preparedWindow = CalculaHandle::prepareWindow(services, tray, &toolWindows);
        },
        [&] {
            if (preparedWindow && services.values.instanceMark == preparedMark)
                CalculaHandle::loadAhead(*preparedWindow);
        });
    QObject::connect(&start, &StartProcedure::finished, &app, &QApplication::exit);
    start.Main(banner);
    const int exitCode = app.exec();
    // An unused one goes before the tray window and the tool windows it would report to.
    preparedWindow.reset();
    return exitCode;
}
