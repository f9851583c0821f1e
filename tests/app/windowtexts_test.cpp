/*
 * Opens the program's windows in every look in kLooks and checks that no text in them is cut off.
 * The windows are the main window, the dialogs each tool brings up, the printer choice and each
 * page of the image list editor. Each check hands a shown window to TextFit::faults and expects an
 * empty list, so a failure prints whatever was reported. The image list editor is tried by
 * changing the application font instead, and the desktop font is put back at the end.
 */
#include "app/programwindows.h"
#include "documentwindows/frmimp.h"
#include "imagelist/editor/editorservices.h"
#include "imagelist/editor/imagelisteditor.h"
#include "platform/filesystem.h"
#include "support/textfitflatbutton.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace
{

using namespace ProgramWindows;

// Every test below compares this with an empty vector, and gtest prints the vector when they
// differ.
std::vector<std::string> cutTexts(const QWidget& window)
{
    return TextFit::faults(window, TextFit::flatButtonText);
}

// The caption, labels, check boxes, options and buttons of a window, each measured with its own
// font, fit their controls and run into none of the others, in every language and letter size.
TEST(WindowTexts, TheMainWindowShowsEveryTextWhole)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        // A fresh run for each look; the ASSERT ends the test if its main window never became
        // exposed, so no texts are checked on a window that never showed.
        ProgramRun run(look);
        ASSERT_TRUE(run.exposed);
        EXPECT_EQ(cutTexts(*run.window), std::vector<std::string>{});
    }
}

TEST(WindowTexts, TheToolWindowsShowEveryTextWhole)
{
    for (const Look& look : kLooks) {
        ProgramRun run(look);
        for (const Tool& tool : ProgramWindows::tools()) {
            SCOPED_TRACE(std::string(look.name) + ", " + tool.name);
            // The first lambda opens the tool. The second checks a dialog and returns
            // closingCode(dialog). looked must be at least one, or the failure lists the texts of
            // the fake message boxes.
            const int looked = eachModalWindow([&] { tool.open(run); },
                                               [](QDialog& dialog) {
                                                   SCOPED_TRACE(dialog.objectName().toStdString());
                                                   EXPECT_EQ(cutTexts(dialog), std::vector<std::string>{});
                                                   return closingCode(dialog);
                                               });
            EXPECT_GE(looked, 1) << "the window did not come up; boxes: "
                                 << run.fakes->boxes.texts().join(QStringLiteral(" | ")).toStdString();
        }
    }
}

TEST(WindowTexts, ThePrinterChoiceShowsEveryTextWhole)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        ProgramRun run(look);
        frmImp choice(*run.settings, run.fakes->printers, run.fakes->boxes);
        choice.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&choice));
        EXPECT_EQ(cutTexts(choice), std::vector<std::string>{});
    }
}

// The image list editor speaks English only; its pages are tried in the desktop's letters and in
// letters half as large again.
TEST(WindowTexts, TheImageListEditorsPagesShowEveryTextWhole)
{
    const QFont desktop = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale == 1.0 ? "desktop letters" : "large letters");
        QFont letters = desktop;
        letters.setPointSizeF(desktop.pointSizeF() * scale);
        // Set before the editor is built, so its widgets start out with the scaled font; e.g. a
        // 9-point desktop font becomes 13.5 points at 1.5.
        QApplication::setFont(letters);
        FakeMessageBoxes boxes;
        FakeFilePicker files;
        FakeColorPicker colors;
        ImageListEditor editor({boxes, files, colors, FileSystem::local()});
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        auto* pages = editor.findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(pages->tabText(page).toStdString());
            // Making the page current is what makes currentWidget return it.
            pages->setCurrentIndex(page);
            EXPECT_EQ(cutTexts(*pages->currentWidget()), std::vector<std::string>{});
        }
    }
    QApplication::setFont(desktop);
}

} // namespace
