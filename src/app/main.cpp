#include "platform/qtmessageboxes.h"
#include "platform/settingsstore.h"
#include "platform/x11hotkey.h"
#include "shell/calculahandle.h"
#include "shell/programicon.h"
#include "shell/startprocedure.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvela"));
    QApplication::setOrganizationName(QStringLiteral("Quorvela"));
    // Every window, the main one above all, shows the calculator in the title bar and task bar.
    QApplication::setWindowIcon(ProgramIcon::calculator());
    // The tray window owns the run: closing the main window into the tray does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    SettingsStore settings;
    X11HotKey hotKey;
    StartProcedure start(StartupCommand::fromArguments(app.arguments().mid(1)), settings,
                         [&hotKey](AppValues& values, SettingsStore& store, const MessageTable& messages,
                                   TrayHost& tray, const StartupCommand&) -> std::unique_ptr<MainWindowHandle> {
                             return std::make_unique<CalculaHandle>(values, store, messages, tray, hotKey);
                         });
    QtMessageBoxes boxes;
    start.setMessageBoxes(&boxes);
    QObject::connect(&start, &StartProcedure::finished, &app, &QApplication::exit);
    start.Main();
    return app.exec();
}
