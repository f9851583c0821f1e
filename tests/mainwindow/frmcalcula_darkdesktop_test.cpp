#include "controls/xpbutton.h"
#include "support/contrast.h"
#include "support/textfit.h"
#include "windowfixture.h"

#include <QImage>
#include <QMenuBar>

#include <cmath>
#include <map>

namespace
{

using namespace Contrast;

class DarkDesktopTest : public WindowFixture
{
protected:
    DarkDesktopTest() : m_saved(QApplication::palette()) { QApplication::setPalette(darkPalette()); }
    ~DarkDesktopTest() override
    {
        window.reset();
        QApplication::setPalette(m_saved);
    }

    QPalette m_saved;
};

// The lines of the menu bar the window shows.
QList<QMenuBar*> menuLines(QMainWindow& window)
{
    QList<QMenuBar*> shown;
    if (QWidget* bar = window.menuWidget())
        for (QMenuBar* line : bar->findChildren<QMenuBar*>())
            if (line->isVisibleTo(&window))
                shown.append(line);
    return shown;
}

// Under a dark desktop every text of the main window reads against its background, in each
// colour scheme: the schemes keep their own light colours, and the texts on them stay dark.
TEST_F(DarkDesktopTest, EveryTextOfTheMainWindowReadsOnItsBackground)
{
    for (const char* scheme : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(std::string("scheme ") + scheme);
        setting(QStringLiteral("Cor"), QString::fromLatin1(scheme));
        frmCalcula& w = open();
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            // The keys draw their captions in their own fixed colours on their own faces.
            if (!widget->isVisibleTo(&w) || qobject_cast<QMenuBar*>(widget) ||
                qobject_cast<XPButton*>(widget))
                continue;
            const std::optional<TextFit::ShownText> shown = TextFit::shownText(widget);
            if (!shown || shown->text.trimmed().isEmpty())
                continue;
            SCOPED_TRACE(widget->objectName().toStdString() + " \"" + shown->text.toStdString() + "\"");
            EXPECT_GE(readability(pictureOf(widget), shown->drawn), kReadable);
        }
        const QList<QMenuBar*> lines = menuLines(w);
        ASSERT_FALSE(lines.isEmpty());
        for (QMenuBar* bar : lines) {
            const QImage barPicture = pictureOf(bar);
            for (QAction* action : bar->actions()) {
                if (!action->isVisible() || action->text().isEmpty())
                    continue;
                SCOPED_TRACE("menu bar \"" + action->text().toStdString() + "\"");
                EXPECT_GE(readability(barPicture, bar->actionGeometry(action).adjusted(2, 2, -2, -2)),
                          kReadable);
            }
        }
    }
}

// A menu under a dark desktop: its items read, and a disabled one reads plainly fainter than an
// enabled one.
TEST_F(DarkDesktopTest, AMenusItemsReadAndItsDisabledOnesLookDisabled)
{
    frmCalcula& w = open();
    const QList<QMenuBar*> lines = menuLines(w);
    ASSERT_FALSE(lines.isEmpty());
    QMenu* menu = lines.first()->actions().first()->menu();
    ASSERT_NE(menu, nullptr);
    QList<QAction*> items;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator() && !action->menu() && !action->text().isEmpty())
            items.append(action);
    ASSERT_GE(items.size(), 2);
    items[0]->setEnabled(true);
    items[1]->setEnabled(false);
    menu->popup(w.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage picture = pictureOf(menu);
    // The text, clear of the icon column at the left.
    auto place = [&](QAction* action) {
        const QRect item = menu->actionGeometry(action);
        return item.adjusted(item.height() + 6, 2, -2, -2);
    };
    const double enabled = readability(picture, place(items[0]));
    const double disabled = readability(picture, place(items[1]));
    menu->hide();
    EXPECT_GE(enabled, kReadable) << items[0]->text().toStdString();
    EXPECT_LT(disabled, enabled / 2) << items[1]->text().toStdString() << " looks enabled";
    EXPECT_GE(disabled, 1.5) << items[1]->text().toStdString() << " cannot be read at all";
}

} // namespace
