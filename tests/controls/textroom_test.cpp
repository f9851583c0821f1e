#include "controls/textroom.h"

#include "controls/xpbutton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// A window of 500 x 100 with a label too narrow for its caption at (200, 10), one line high,
// and whatever neighbours a case places around it.
TEST(TextRoom, ACaptionGrowsIntoFreeRoomAndNeverOverANeighbourOrOutOfItsWindow)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&)> neighbours;
        QRect expected; // the label's place after; the place before where it cannot grow
    };
    const QString caption = QStringLiteral("A caption much wider than its place");
    const int needs = QFontMetrics(QFont()).horizontalAdvance(caption);
    const int h = QFontMetrics(QFont()).height();
    ASSERT_LT(needs, 260) << "the caption fits neither side of the window with this font";
    const int extra = needs - 60;
    const auto box = [](QWidget& parent, QRect place) {
        auto* other = new QWidget(&parent);
        other->setGeometry(place);
    };
    const std::vector<Case> cases = {
        {"free on both sides: to the right", [](QWidget&) {}, QRect(200, 10, needs, h)},
        {"a neighbour to the right: to the left", [&](QWidget& w) { box(w, QRect(261, 0, 239, 40)); },
         QRect(200 - extra, 10, needs, h)},
        {"neighbours on both sides: as it was",
         [&](QWidget& w) {
             box(w, QRect(261, 0, 239, 40));
             box(w, QRect(0, 0, 199, 40));
         },
         QRect(200, 10, 60, h)},
        {"a neighbour below only: to the right", [&](QWidget& w) { box(w, QRect(0, 11 + h, 500, 20)); },
         QRect(200, 10, needs, h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(500, 100);
        auto* label = new QLabel(caption, &window);
        label->setGeometry(200, 10, 60, h);
        c.neighbours(window);
        const QList<QWidget*> unfitted = TextRoom::makeRoom(window);
        EXPECT_EQ(label->geometry(), c.expected);
        EXPECT_EQ(unfitted.contains(label), c.expected.width() == 60);
    }
}

// A flat button whose caption cannot grow wider breaks it into lines where there is room below.
TEST(TextRoom, AFlatButtonWithoutRoomBesideItGrowsDownForASecondLine)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new XPButton(&window);
    button->setCaption(QStringLiteral("Select Printer"));
    const int word = QFontMetrics(button->Font()).horizontalAdvance(QStringLiteral("Printer"));
    button->setGeometry(0, 0, word + 12, 20);
    auto* right = new QWidget(&window);
    right->setGeometry(word + 12, 0, 200 - word - 12, 100);
    EXPECT_TRUE(TextRoom::makeRoom(window).isEmpty());
    EXPECT_EQ(button->width(), word + 12);
    EXPECT_GE(button->height(), 2 * QFontMetrics(button->Font()).height() + 2);
}

} // namespace
