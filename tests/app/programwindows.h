#pragma once

#include "app/programtoolwindows.h"
#include "interestwindows/financingwindow.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/mainwindowservices.h"
#include "platform/localappendfile.h"
#include "support/fakeservices.h"
#include "support/windowvalues.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace ProgramWindows
{

// A language and a letter size the windows are tried in.
struct Look {
    int language;
    bool large;
    const char* name;
};

inline const std::vector<Look> kLooks = {
    {1, false, "Portuguese"}, {1, true, "Portuguese, large letters"}, {2, false, "English"},
    {2, true, "English, large letters"}, {3, false, "Spanish"}, {3, true, "Spanish, large letters"},
    {4, false, "French"}, {4, true, "French, large letters"},
};

// The program's windows on fakes, in one look: the main window and the tool windows its menus
// open, over settings and folders of their own.
class Run
{
public:
    explicit Run(const Look& look) : values(windowValues(dir.path()))
    {
        values.Idioma = look.language;
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
        settings->SaveSetting(QStringLiteral("Configura"), QStringLiteral("Letrona"),
                              look.large ? QStringLiteral("True") : QStringLiteral("False"));
        messages = std::make_unique<MessageTable>(values);
        fakes = std::make_unique<FakeServices>(*settings, values, *messages);
        fakes->options.load();
        fakes->printers.installed = {{QStringLiteral("Office laser printer on the second floor"),
                                      QStringLiteral("ipp://printer.local/")}};
        tools = std::make_unique<ProgramToolWindows>(fakes->services);
        MainWindowServices made{values,         *settings,        *messages,        fakes->clipboard,
                                fakes->boxes,   fakes->clock,     fakes->options,   backup};
        made.toolWindows = tools.get();
        window = std::make_unique<frmCalcula>(made);
        window->Form_Load();
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
        // A value on the display, which the documents take.
        for (char key : QByteArrayLiteral("1234"))
            if (key)
                window->model().typeKey(key);
    }

    QTemporaryDir dir;
    AppValues values;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MessageTable> messages;
    std::unique_ptr<FakeServices> fakes;
    LocalAppendFile backup{[this] { return dir.filePath(QStringLiteral("calcula.txt")); }};
    std::unique_ptr<ProgramToolWindows> tools;
    std::unique_ptr<frmCalcula> window;
    bool exposed = false;
};

// Runs open, and hands each modal window that comes up meanwhile to look once it shows, closing
// it with the code look returns. A window that stays up too long is closed unlooked at.
inline int eachModalWindow(const std::function<void()>& open, const std::function<int(QDialog&)>& look)
{
    QPointer<QDialog> seen;
    int looked = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == seen) {
            if (++ticks > 250)
                dialog->done(0);
            return;
        }
        seen = dialog;
        ticks = 0;
        ++looked;
        dialog->done(look(*dialog));
    });
    timer.start();
    open();
    return looked;
}

// The tool windows as the main window's menus open them, each by its name.
struct Tool {
    const char* name;
    std::function<void(Run&)> open;
};

inline const std::vector<Tool>& tools()
{
    static const std::vector<Tool> all = {
        {"interest", [](Run& run) { run.tools->mnuJuro_Click(run.window.get(), run.window->port()); }},
        {"date", [](Run& run) { run.tools->mnuData_Click(run.window.get(), run.window->port()); }},
        {"rule-of-three", [](Run& run) { run.tools->mnuRegra_Click(run.window.get()); }},
        {"converter", [](Run& run) { run.tools->mnuConverte_Click(run.window.get()); }},
        {"cheque", [](Run& run) { run.tools->mnuCheque_Click(run.window.get(), run.window->port()); }},
        {"promissory-note",
         [](Run& run) { run.tools->mnuPromissoria_Click(run.window.get(), run.window->port()); }},
    };
    return all;
}

// The code that closes a tool window once looked at: the second interest window opens the first
// one in its place.
inline int closingCode(const QDialog& dialog)
{
    return dialog.objectName() == QStringLiteral("frmJuro2") ? FinancingWindow::kSwitchToSimple : 0;
}

} // namespace ProgramWindows
