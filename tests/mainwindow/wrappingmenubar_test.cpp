#include "controls/popmenu.h"
#include "controls/popmenustyle.h"
#include "controls/textmeasurer.h"
#include "mainwindow/wrappingmenubar.h"

#include "../support/printers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Every character 5 wide, every line 13 high, whatever the fonts installed.
class EvenMeasurer : public TextMeasurer
{
public:
    QSize measure(const QString& caption, const QFont&, int) const override
    {
        return caption.isEmpty() ? QSize(0, 0) : QSize(5 * int(caption.size()), 13);
    }
};

QStringList titlesByLine(const WrappingMenuBar& lines)
{
    QStringList shown;
    for (QMenuBar* line : lines.findChildren<QMenuBar*>()) {
        QStringList titles;
        for (QAction* title : line->actions())
            titles << title->menu()->objectName();
        if (!titles.isEmpty())
            shown << titles.join(QLatin1Char(' '));
    }
    return shown;
}

} // namespace

// The titles drawn by the menu control still wrap as the window narrows, and when the control
// goes first the bar goes on with Qt's own titles.
TEST(WrappingMenuBarTest, TitlesDrawnByTheMenuControlWrapAndOutliveIt)
{
    QWidget window;
    QMenuBar source(&window);
    source.hide();
    for (const char* name : {"mnuA", "mnuB", "mnuC", "mnuD"}) {
        auto* menu = new QMenu(&window);
        menu->setObjectName(QString::fromLatin1(name));
        // 9 characters, 45 wide: 47 with the 2, 57 with the room.
        menu->setTitle(QStringLiteral("&Menu ") + QString::fromLatin1(name).right(1) + QStringLiteral(".."));
        menu->addAction(QStringLiteral("&Item"));
        source.addMenu(menu);
    }
    EvenMeasurer measurer;
    auto control = std::make_unique<PopMenu>(&window, [&source] { return &source; });
    control->setTextMeasurer(&measurer);
    control->start(true);
    control->SubClassMenu(&window);
    auto* style = static_cast<PopMenuStyle*>(control->menuBarStyle());
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->itemRoom(), 10);

    window.resize(300, 200);
    window.show(); // so that the bar hears of its width at once
    WrappingMenuBar lines(&window);
    lines.show();
    lines.setMenus(source.actions());
    lines.setLineStyle(style);
    struct Case {
        int width;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {240, {"mnuA mnuB mnuC mnuD"}},
        {171, {"mnuA mnuB mnuC", "mnuD"}},
        {120, {"mnuA mnuB", "mnuC mnuD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        lines.resize(c.width, 80);
        EXPECT_EQ(titlesByLine(lines), c.expected);
        for (QMenuBar* line : lines.findChildren<QMenuBar*>()) {
            if (!line->actions().isEmpty()) {
                EXPECT_EQ(line->style(), style);
            }
        }
    }

    // Captions measured again after a change of language (here one grows) move the titles.
    lines.resize(240, 80);
    PopMenu::ItemChange longer;
    longer.caption = QStringLiteral("&Menu A and more"); // 80 + 2 + 10
    control->ReplaceItem(QStringLiteral("mnuA"), longer);
    EXPECT_EQ(titlesByLine(lines), (QStringList{"mnuA mnuB mnuC", "mnuD"}));

    lines.resize(120, 80);
    EXPECT_EQ(titlesByLine(lines), (QStringList{"mnuA", "mnuB mnuC", "mnuD"}));

    // Titles changed under a hold (a new language, every title at once) move when the hold ends.
    lines.resize(240, 80);
    {
        const WrappingMenuBar::Hold hold(&lines);
        PopMenu::ItemChange longerB;
        longerB.caption = QStringLiteral("&Menu B and more");
        control->ReplaceItem(QStringLiteral("mnuB"), longerB);
        EXPECT_EQ(titlesByLine(lines), (QStringList{"mnuA mnuB mnuC", "mnuD"})) << "held as they were";
    }
    EXPECT_EQ(titlesByLine(lines), (QStringList{"mnuA mnuB", "mnuC mnuD"}));
    lines.resize(120, 80);

    // The control going gives the lines back to Qt's titles, wider here, so a fourth line is
    // made as it goes: that one too takes Qt's titles.
    control.reset();
    EXPECT_EQ(titlesByLine(lines), (QStringList{"mnuA", "mnuB", "mnuC", "mnuD"}));
    for (QMenuBar* line : lines.findChildren<QMenuBar*>()) {
        if (!line->actions().isEmpty()) {
            EXPECT_NE(line->style(), static_cast<QStyle*>(style))
                << "no title is left on a style that is gone";
            EXPECT_FALSE(line->styleSheet().isEmpty()) << "Qt's titles, padded";
        }
    }
}
