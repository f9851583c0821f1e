#include "controls/steadytextlayout.h"
#include "support/sidebyside.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Notes how much of the box each repaint covers.
class PaintHeights : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            tallest = std::max(tallest, static_cast<QPaintEvent*>(event)->region().boundingRect().height());
        return false;
    }
    int tallest = 0;
};

QString tapeLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1 +\n").arg(i * 1.25, 20, 'f', 2);
    return text;
}

// Two boxes of 200 lines side by side, one on the steady layout and one on the plain layout,
// shown at their end.
struct TwoBoxes : SideBySide<QPlainTextEdit> {
    TwoBoxes()
    {
        window.resize(420, 240);
        steady = new QPlainTextEdit(&window);
        SteadyTextLayout::install(*steady);
        plain = new QPlainTextEdit(&window);
        steady->setGeometry(5, 5, 200, 220);
        plain->setGeometry(215, 5, 200, 220);
        forBoth([](QPlainTextEdit& box) {
            box.setFocusPolicy(Qt::NoFocus); // no caret blinking in one of them
            box.setLineWrapMode(QPlainTextEdit::NoWrap);
            box.setPlainText(tapeLines(200));
            box.moveCursor(QTextCursor::End);
            box.ensureCursorVisible();
        });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const auto [before, plainBefore] = shown();
        EXPECT_EQ(before, plainBefore) << "the boxes differ before any change";
        steady->viewport()->installEventFilter(&heights);
    }

    PaintHeights heights;
};

void insertAt(QPlainTextEdit& box, int position, const QString& text, int removed = 0)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

int endOf(QPlainTextEdit& box)
{
    return box.document()->characterCount() - 1;
}

} // namespace

// Lines written at the end, a block of them, many one by one, the last line replaced, a line
// written in the middle, lines removed: each time the screen shows what the plain layout shows, and lines
// written at the end repaint a strip of the box, not all of it (other edits repaint as the
// plain layout does).
TEST(SteadyTextLayout, ScreenMatchesThePlainLayoutAndALineAtTheEndRepaintsAStrip)
{
    struct Step {
        const char* name;
        std::function<void(QPlainTextEdit&)> change;
        bool strip; // repaints less than half the box
    };
    const auto scrollToEnd = [](QPlainTextEdit& box) {
        box.moveCursor(QTextCursor::End);
        box.ensureCursorVisible();
    };
    const std::vector<Step> steps{
        {"a line at the end",
         [&](QPlainTextEdit& box) {
             insertAt(box, endOf(box), QStringLiteral("                5,00 +\n"));
             scrollToEnd(box);
         },
         true},
        {"a total block at the end",
         [&](QPlainTextEdit& box) {
             insertAt(box, endOf(box), QStringLiteral("         ----------\n            8,00 *\n ====\n\n"));
             scrollToEnd(box);
         },
         true},
        {"a line at the end, the box not scrolled",
         [](QPlainTextEdit& box) { insertAt(box, endOf(box), QStringLiteral("                7,00 -\n")); },
         true},
        {"the last line's text replaced",
         [](QPlainTextEdit& box) {
             const QTextBlock last = box.document()->lastBlock().previous();
             insertAt(box, last.position(), QStringLiteral("                9,00 +"), last.length() - 1);
         },
         false},
        {"the last line removed",
         [&](QPlainTextEdit& box) {
             const QTextBlock last = box.document()->lastBlock().previous();
             insertAt(box, last.position(), QString(), last.length());
             scrollToEnd(box);
         },
         false},
        {"a line written in the middle of the view",
         [](QPlainTextEdit& box) {
             const QTextBlock middle = box.document()->findBlockByNumber(box.document()->blockCount() - 6);
             insertAt(box, middle.position(), QStringLiteral("                1,00 +\n"));
         },
         false},
        // The oldest of these lose the shaped text the newest keep, and are shown again.
        {"sixty lines written one by one, then scrolled back over them",
         [&](QPlainTextEdit& box) {
             for (int line = 0; line < 60; ++line) {
                 insertAt(box, endOf(box), QStringLiteral("%1 x\n").arg(line, 20));
                 scrollToEnd(box);
             }
             box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() - 55);
         },
         false},
        {"scrolled up, a line at the end",
         [](QPlainTextEdit& box) {
             box.moveCursor(QTextCursor::Start);
             box.ensureCursorVisible();
             QApplication::processEvents();
             insertAt(box, endOf(box), QStringLiteral("                2,00 +\n"));
         },
         false},
    };
    TwoBoxes boxes;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        boxes.heights.tallest = 0;
        boxes.forBoth(step.change);
        const auto [steady, plain] = boxes.shown();
        EXPECT_EQ(steady, plain) << "the steady box shows old text";
        if (step.strip)
            EXPECT_LT(boxes.heights.tallest, boxes.steady->viewport()->height() / 2);
    }
}
