#pragma once

#include "app/programtoolwindows.h"
#include "core/calculatormodel.h"
#include "interestwindows/financingbox.h"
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
    {1, false, "Portuguese"}, {1, true, "Portuguese, large letters"},
    {2, false, "English"},    {2, true, "English, large letters"},
    {3, false, "Spanish"},    {3, true, "Spanish, large letters"},
    {4, false, "French"},     {4, true, "French, large letters"},
};

// The program's windows on fakes, in one look: the main window and the tool windows its menus
// open, over settings and folders of their own.
class ProgramRun
{
public:
    explicit ProgramRun(const Look& look) : values(windowValues(dir.path()))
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
        MainWindowServices made{values,       *settings,    *messages,      fakes->clipboard,
                                fakes->boxes, fakes->clock, fakes->options, backup};
        made.toolWindows = tools.get();
        window = std::make_unique<frmCalcula>(made);
        window->Form_Load();
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    // A value on the display, which the documents take (a tool window before clears it).
    void typeValue()
    {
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

// Runs open, and hands each dialog that comes up meanwhile to look as it shows, closing it then
// with the code look returns. A dialog that stays up too long is closed unlooked at.
class EachDialog : public QObject
{
public:
    explicit EachDialog(std::function<int(QDialog&)> look) : m_look(std::move(look)) {}

    int looked = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow())
            return false;
        ++looked;
        const int code = m_look(*dialog);
        QPointer<QDialog> shown = dialog;
        QTimer::singleShot(0, dialog, [shown, code] {
            if (shown && shown->isVisible())
                shown->done(code);
        });
        return false;
    }

private:
    std::function<int(QDialog&)> m_look;
};

inline int eachModalWindow(const std::function<void()>& open, const std::function<int(QDialog&)>& look)
{
    EachDialog watch(look);
    // The window closed before hands the focus back first: a tool window that closes when it
    // loses the focus would take that for its own.
    QTest::qWait(50);
    qApp->installEventFilter(&watch);
    // Whatever happens, a window left up is closed in the end: the test then fails, not hangs.
    QTimer guard;
    guard.setInterval(5000);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->done(0);
    });
    guard.start();
    open();
    qApp->removeEventFilter(&watch);
    return watch.looked;
}

// A loan of 1000 in 12 instalments of 100 typed into an interest window and calculated, as a
// user does it: the window shows its answers.
inline void calculateLoan(FinancingWindow& window)
{
    for (auto [box, text] : {std::pair{FinancingForm::Box::txtValVista, "1000"},
                             std::pair{FinancingForm::Box::txtValPrest, "100"},
                             std::pair{FinancingForm::Box::txtParcelas, "12"}}) {
        window.box(box)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(window.box(box), QString::fromLatin1(text));
    }
    auto* calculate = window.findChild<QWidget*>(QStringLiteral("cmdCalcular"));
    calculate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calculate, Qt::Key_Space);
}

// The tool windows as the main window's menus open them, each by its name.
struct Tool {
    const char* name;
    std::function<void(ProgramRun&)> open;
};

inline const std::vector<Tool>& tools()
{
    static const std::vector<Tool> all = {
        {"interest", [](ProgramRun& run) { run.tools->mnuJuro_Click(run.window.get(), run.window->port()); }},
        {"date", [](ProgramRun& run) { run.tools->mnuData_Click(run.window.get(), run.window->port()); }},
        {"rule-of-three", [](ProgramRun& run) { run.tools->mnuRegra_Click(run.window.get()); }},
        {"converter", [](ProgramRun& run) { run.tools->mnuConverte_Click(run.window.get()); }},
        {"cheque",
         [](ProgramRun& run) {
             run.typeValue();
             run.tools->mnuCheque_Click(run.window.get(), run.window->port());
         }},
        {"promissory-note",
         [](ProgramRun& run) {
             run.typeValue();
             run.fakes->boxes.inputs = {QStringLiteral("15/04/2024")}; // the due date asked for
             run.tools->mnuPromissoria_Click(run.window.get(), run.window->port());
         }},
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
