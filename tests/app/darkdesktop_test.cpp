#include "app/programwindows.h"
#include "controls/xpbutton.h"
#include "support/contrast.h"
#include "support/textfit.h"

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

} // namespace
