#include "controls/xpbutton.h"
#include "support/textfit.h"
#include "windowfixture.h"

#include <QImage>
#include <QMenuBar>

#include <cmath>
#include <map>

namespace
{

double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text reads where it is drawn: its background is the commonest colour of its place, its
// letters the colour that stands out from it most.
double readability(const QImage& picture, const QRect& place)
{
    std::map<QRgb, int> counts;
    const QRect inside = place & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    if (counts.empty())
        return 0;
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[background])
            background = colour;
    double best = 1;
    for (const auto& entry : counts)
        best = std::max(best, contrast(entry.first, background));
    return best;
}

QImage pictureOf(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage picture = widget->grab().toImage();
    return ratio == 1 ? picture : picture.scaled(widget->size());
}

// A dark desktop: light text on dark grey, as a dark theme sets the toolkit's palette.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor text(230, 230, 230);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(35, 35, 35));
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
        dark.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        dark.setColor(group, QPalette::Dark, QColor(35, 35, 35));
        dark.setColor(group, QPalette::Shadow, QColor(20, 20, 20));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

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

constexpr double kReadable = 4.5;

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
            if (!widget->isVisibleTo(&w) || qobject_cast<QMenuBar*>(widget) || qobject_cast<XPButton*>(widget))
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
                EXPECT_GE(readability(barPicture, bar->actionGeometry(action).adjusted(2, 2, -2, -2)), kReadable);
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
