#include "controls/steadyscrollbar.h"
#include "support/sidebyside.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A steady bar and a plain one side by side, each 16 x 200, on a long range scrolled to its end.
struct TwoBars : SideBySide<QScrollBar> {
    TwoBars()
    {
        window.resize(60, 220);
        steady = new SteadyScrollBar(Qt::Vertical, &window);
        plain = new QScrollBar(Qt::Vertical, &window);
        steady->setGeometry(5, 10, 16, 200);
        plain->setGeometry(35, 10, 16, 200);
        forBoth([](QScrollBar& bar) {
            bar.setRange(0, 36000);
            bar.setPageStep(16);
            bar.setValue(36000);
        });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        steady->installEventFilter(&counter);
    }

    PaintCounter counter;
};

} // namespace

TEST(SteadyScrollBar, RepaintsOnlyWhenTheSliderMovesOnScreen)
{
    TwoBars bars;
    struct Step {
        const char* name;
        std::function<void(QScrollBar&)> change;
        bool repaints;
    };
    const std::vector<Step> steps{
        {"one line more, scrolled to the end",
         [](QScrollBar& bar) {
             bar.setMaximum(bar.maximum() + 1);
             bar.setValue(bar.maximum());
         },
         false},
        {"the same page step again", [](QScrollBar& bar) { bar.setPageStep(16); }, false},
        // The slider keeps its pixels, but some styles grey out the arrow at either end.
        {"one line up from the end", [](QScrollBar& bar) { bar.setValue(bar.maximum() - 1); }, true},
        {"back at the end", [](QScrollBar& bar) { bar.setValue(bar.maximum()); }, true},
        {"a short range: a long slider", [](QScrollBar& bar) { bar.setRange(0, 40); }, true},
        {"one line more on the short range",
         [](QScrollBar& bar) {
             bar.setMaximum(bar.maximum() + 1);
             bar.setValue(bar.maximum());
         },
         true},
        {"back to the top", [](QScrollBar& bar) { bar.setValue(0); }, true},
        {"nothing to scroll", [](QScrollBar& bar) { bar.setRange(0, 0); }, true},
        {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        bars.counter.paints = 0;
        bars.forBoth(step.change);
        const auto [steady, plain] = bars.shown();
        EXPECT_EQ(bars.counter.paints > 0, step.repaints) << bars.counter.paints << " paints";
        EXPECT_EQ(steady, plain) << "the steady bar shows an old picture";
    }
}

// A tape grows line by line, read at its end or from a line further up, short or long: the
// slider creeps a pixel now and then (on a short tape it also shrinks). Whatever the bar left
// unpainted, the screen shows what a plain bar shows.
TEST(SteadyScrollBar, ScreenMatchesAPlainBarWhileTheRangeGrowsLineByLine)
{
    struct Case {
        const char* name;
        int lines;
        bool atEnd;
        int fewestRepaints;
        int mostRepaints;
    };
    const std::vector<Case> cases{
        {"short tape read at the end", 20, true, 1, 300},
        {"short tape read further up", 20, false, 1, 300},
        {"long tape read at the end", 2000, true, 0, 10},
        {"long tape read further up", 2000, false, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBars bars;
        bars.forBoth([&](QScrollBar& bar) {
            bar.setRange(0, c.lines);
            bar.setValue(c.atEnd ? c.lines : c.lines / 2);
        });
        int repaints = 0;
        for (int line = 0; line < 300; ++line) {
            bars.counter.paints = 0;
            bars.forBoth([&](QScrollBar& bar) {
                bar.setMaximum(bar.maximum() + 1);
                if (c.atEnd)
                    bar.setValue(bar.maximum());
            });
            const auto [steady, plain] = bars.shown();
            repaints += bars.counter.paints > 0 ? 1 : 0;
            ASSERT_EQ(steady, plain) << "after line " << line;
        }
        EXPECT_GE(repaints, c.fewestRepaints);
        EXPECT_LE(repaints, c.mostRepaints);
    }
}
