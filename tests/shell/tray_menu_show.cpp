// Pops the tray menu up at (20, 20) as a right click on the tray icon does, and keeps it open
// until the program is ended, for a look at the menu on a desktop without a notification area:
//   tray_menu_show [language 1-4]
// Runs on fakes in a folder of its own; it touches no settings of the user.

#include "controls/ownerdrawnmenus.h"
#include "shell/frmsystray.h"
#include "support/fakeservices.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("QVL.ini")));
    AppValues values;
    values.Idioma = quint8(argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 1, 4) : 2);
    MessageTable messages(values);
    FakeServices fakes(settings, values, messages);
    frmSysTray tray(fakes.services, StartupCommand::parse({}));
    tray.fTraduzir();
    tray.trayMenu()->popup(QPoint(20, 20));
    return app.exec();
}
