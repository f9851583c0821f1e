#include "adapters/qtmessageboxes.h"
#include "app/programwindows.h"
#include "controls/xpbutton.h"
#include "documentwindows/frmimp.h"
#include "imagelist/editor/editorservices.h"
#include "imagelist/editor/imagelisteditor.h"
#include "platform/filesystem.h"
#include "shell/frmsystray.h"
#include "support/contrast.h"
#include "support/readabletexts.h"
#include "support/requiredtools.h"
#include "support/textfit.h"

#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace
{

using namespace ProgramWindows;
using namespace Contrast;

// Under a dark desktop every label, check box and option of the tool windows reads on its
// background: a text on a colour of the window's own (a light cyan box) keeps a dark colour of
// its own, and a text on the desktop's colours takes the desktop's. The flat buttons draw their
// captions in their own colours on their own faces.
TEST(DarkDesktop, EveryTextOfTheToolWindowsReadsOnItsBackground)
{
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        ProgramRun run(kLooks.front());
        for (const Tool& tool : ProgramWindows::tools()) {
            SCOPED_TRACE(tool.name);
            eachModalWindow([&] { tool.open(run); },
                            [](QDialog& dialog) {
                                for (QWidget* widget : dialog.findChildren<QWidget*>()) {
                                    if (!widget->isVisibleTo(&dialog) || qobject_cast<XPButton*>(widget))
                                        continue;
                                    const std::optional<TextFit::ShownText> shown =
                                        TextFit::shownText(widget);
                                    if (!shown || shown->text.trimmed().isEmpty())
                                        continue;
                                    SCOPED_TRACE(dialog.objectName().toStdString() + " " +
                                                 widget->objectName().toStdString() + " \"" +
                                                 shown->text.toStdString() + "\"");
                                    EXPECT_GE(readability(pictureOf(widget), shown->drawn), kReadable);
                                }
                                return closingCode(dialog);
                            });
        }
    }
    QApplication::setPalette(saved);
}

// Every window of the program in one language, each text of it measured as drawn: the main
// window and its menus, the tray menu, both interest windows with an answer shown, the tool
// windows, the cheque and the note with every field filled, the printer choice, a message box, an
// input box and the image list editor's pages.
std::vector<std::string> unreadableTextsOfEveryWindow(const Look& look)
{
    using ReadableTexts::unreadable;
    std::vector<std::string> found;
    auto note = [&found](const std::string& window, const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            found.push_back(window + ": " + text);
    };
    ProgramRun run(look);
    if (!run.exposed)
        return {"the main window did not come up"};
    note("main window", unreadable(*run.window));
    int menus = 0;
    for (QMenuBar* line : run.window->menuWidget()->findChildren<QMenuBar*>()) {
        if (!line->isVisibleTo(run.window.get()))
            continue;
        for (QAction* top : line->actions())
            if (top->menu() && top->isVisible()) {
                ++menus;
                note("main window", unreadable(*top->menu(), run.window->mapToGlobal(QPoint(0, 0))));
            }
    }
    if (menus == 0)
        found.push_back("the main window showed no menu");

    {
        frmSysTray tray(run.fakes->services, StartupCommand::parse({}));
        QMenu* menu = tray.trayMenu();
        if (menu->actions().isEmpty())
            found.push_back("the tray menu has no items");
        note("tray", unreadable(*menu, QPoint(40, 40)));
        for (QAction* item : menu->actions())
            if (item->menu())
                note("tray", unreadable(*item->menu(), QPoint(40, 40)));
    }

    // The interest windows with the answer of a loan of 1000 in 12 instalments of 100.
    for (FinancingVariant variant : {FinancingVariant::Juro, FinancingVariant::Juro2}) {
        FinancingWindow window(variant, run.fakes->services, run.window->port(), nullptr, run.window.get());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            found.push_back(window.objectName().toStdString() + " did not come up");
            continue;
        }
        calculateLoan(window);
        if (window.box(FinancingForm::Box::txtValFinal)->text().isEmpty())
            found.push_back(window.objectName().toStdString() + " showed no answer");
        note(window.objectName().toStdString(), unreadable(window));
        window.close();
    }

    for (const Tool& tool : ProgramWindows::tools()) {
        const int looked = eachModalWindow(
            [&] { tool.open(run); },
            [&](QDialog& dialog) {
                // The converter shows its answers once it has a value and a unit.
                if (auto* value = dialog.findChild<QLineEdit*>(QStringLiteral("txtValor1")))
                    value->setText(QStringLiteral("12"));
                if (auto* units = dialog.findChild<QListWidget*>(QStringLiteral("lstTipo")))
                    units->setCurrentRow(0);
                ReadableTexts::fillEmptyBoxes(dialog);
                note(std::string(tool.name) + " " + dialog.objectName().toStdString(), unreadable(dialog));
                return closingCode(dialog);
            });
        if (looked < 1)
            found.push_back(std::string(tool.name) + " did not come up");
    }

    {
        frmImp choice(*run.settings, run.fakes->printers, run.fakes->boxes);
        choice.show();
        if (QTest::qWaitForWindowExposed(&choice))
            note("printer choice", unreadable(choice));
        else
            found.push_back("the printer choice did not come up");
    }

    QtMessageBoxes boxes;
    auto lookAtBox = [&](QDialog& dialog) {
        note("message box", unreadable(dialog));
        return 0;
    };
    if (eachModalWindow(
            [&] {
                boxes.show(QStringLiteral("Mil duzentos e trinta e quatro reais foi copiado para a área de "
                                          "transferência."),
                           MessageBoxes::Buttons::YesNoCancel, MessageBoxes::Icon::Information,
                           QStringLiteral("Quorvela"));
            },
            lookAtBox) < 1)
        found.push_back("the message box did not come up");
    if (eachModalWindow(
            [&] {
                boxes.inputBox(QStringLiteral("Vencimento:"), QStringLiteral("Quorvela"),
                               QStringLiteral("15/04/2024"));
            },
            lookAtBox) < 1)
        found.push_back("the input box did not come up");

    {
        FakeMessageBoxes editorBoxes;
        FakeFilePicker files;
        FakeColorPicker colors;
        ImageListEditor editor({editorBoxes, files, colors, FileSystem::local()});
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            found.push_back("the image list editor did not come up");
        else if (auto* pages = editor.findChild<QTabWidget*>())
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                note("image list editor " + pages->tabText(page).toStdString(), unreadable(editor));
            }
        else
            found.push_back("the image list editor showed no pages");
    }
    return found;
}

void expectAllRead(const std::vector<std::string>& unreadable)
{
    std::string listed;
    for (const std::string& text : unreadable)
        listed += "\n  " + text;
    EXPECT_TRUE(unreadable.empty()) << "texts that do not read:" << listed;
}

// The languages in the program's own letters: the colours are the same in large ones.
std::vector<Look> normalLetters()
{
    std::vector<Look> looks;
    for (const Look& look : kLooks)
        if (!look.large)
            looks.push_back(look);
    return looks;
}

// Under a dark palette every text of every window reads on its background: a box whose
// background the window fixes (a white form field, a light cyan answer) has a text colour of
// the window's too, and one on the desktop's colours takes the desktop's text colour.
TEST(DarkDesktop, EveryTextOfEveryWindowReadsUnderADarkPalette)
{
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
    for (const Look& look : normalLetters()) {
        SCOPED_TRACE(look.name);
        expectAllRead(unreadableTextsOfEveryWindow(look));
    }
    QApplication::setPalette(saved);
}

// The same under GNOME's dark style as it reaches the toolkit: through the GTK platform theme,
// which wants a real X server. The test program runs itself there for this test alone.
TEST(DarkDesktop, EveryTextOfEveryWindowReadsUnderTheGtkDarkStyle)
{
    if (qEnvironmentVariableIsSet("QVL_UNDER_GTK_DARK")) {
        const QPalette desktop = QApplication::palette();
        ASSERT_LT(desktop.color(QPalette::Window).lightness(), 128)
            << "the GTK dark style did not reach the toolkit (Debian: qt6-gtk-platformtheme)";
        for (const Look& look : normalLetters()) {
            SCOPED_TRACE(look.name);
            expectAllRead(unreadableTextsOfEveryWindow(look));
        }
        return;
    }
    ASSERT_TRUE(toolsPresent({"Xvfb"}, "xvfb"));
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(server.waitForReadyRead(20000)) << "Xvfb reported no display";
    const QString display = QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();

    QProcess self;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QVL_UNDER_GTK_DARK"), QStringLiteral("1"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    environment.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
    environment.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    self.setProcessEnvironment(environment);
    self.setProcessChannelMode(QProcess::MergedChannels);
    self.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=DarkDesktop.EveryTextOfEveryWindowReadsUnderTheGtkDarkStyle")});
    const bool ended = self.waitForFinished(240000);
    if (!ended) {
        self.kill();
        EXPECT_TRUE(self.waitForFinished(5000)) << "the run under the GTK dark style did not end when killed";
    }
    const std::string said = QString::fromLocal8Bit(self.readAll()).toStdString();
    server.terminate();
    EXPECT_TRUE(server.waitForFinished(5000)) << "the X server did not end";
    ASSERT_TRUE(ended) << "the run under the GTK dark style did not end:\n" << said;
    EXPECT_TRUE(self.exitStatus() == QProcess::NormalExit && self.exitCode() == 0 &&
                said.find("[  PASSED  ] 1 test") != std::string::npos)
        << said;
}

} // namespace
