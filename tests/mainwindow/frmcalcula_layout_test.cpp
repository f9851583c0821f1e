/*
 * Checks the calculator's layout in twips, first on CalculatorLayout alone and then on the open
 * window in pixels. The unit tests scale the layout between normal and large letters, reshape the
 * plus key as Enter, and restack the tape, display and keypad bands for a client height. They
 * compare rectangles and font sizes with fixed figures or with a freshly built layout. The window
 * tests open the real window through WindowFixture and check what resizing, hiding the keypad and
 * switching letter size do to the widgets, the window's size and position, the tape's scroll
 * position and the saved Letrona setting.
 */
#include "windowfixture.h"

#include "controls/xpbutton.h"
#include "mainwindow/calculatorlayout.h"

#include <QScreen>

#include <functional>

namespace
{

using TwipRect = CalculatorLayout::TwipRect;

// Each edge is compared within a tolerance because scaled twips can carry fractions; the default
// is 0.01 twip.
void expectRect(const TwipRect& actual, const TwipRect& expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(CalculatorLayoutTest, LargeLettersScaleEveryBandAndKeyByOnePointSix)
{
    CalculatorLayout layout;
    layout.scale(true);
    struct Case {
        const char* control;
        TwipRect expected; // top of the bands is the resize's business
        bool checkTop;
    };
    // The large figures are the design's times 1.6, for example 624 / 1.6 = 390 and 504 / 1.6 =
    // 315 for a key's width and height.
    const std::vector<Case> cases = {
        {"MC", {240, 384, 624, 504}, true},           {"chkNum(7)", {1056, 384, 624, 504}, true},
        {"chkNum(8)", {1776, 384, 624, 504}, true},   {"chkNum(9)", {2496, 384, 624, 504}, true},
        {"chkDividir", {3312, 384, 624, 504}, true},  {"chkBack", {4128, 384, 624, 504}, true},
        {"chkIgual", {4128, 2112, 624, 504}, true},   {"Mmais", {240, 2112, 624, 504}, true},
        {"chkPercent", {4128, 1536, 624, 504}, true}, {"chkCE", {4128, 960, 624, 504}, true},
        {"fraTeclado", {48, 0, 4992, 2856}, false},   {"lblVisor(0)", {624, 0, 4440, 504}, false},
        {"lblVisor(1)", {48, 0, 552, 504}, false},    {"lblVisor(2)", {624, 0, 4440, 504}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TwipRect actual = layout.rect(QString::fromLatin1(c.control));
        TwipRect expected = c.expected;
        // Band tops come from restacking, so the actual top is copied in and only left, width and
        // height are compared.
        if (!c.checkTop)
            expected.top = actual.top;
        expectRect(actual, expected);
    }
    EXPECT_NEAR(layout.rect(QStringLiteral("txtFita")).width, 5112, 0.01);
    EXPECT_EQ(layout.windowWidth(), CalculatorLayout::kLargeWidth);
    EXPECT_EQ(layout.fontSize(QStringLiteral("chkNum(0)")), 13);
    // Fonts land on sizes the desktop draws: whole pixels at 96 dpi.
    EXPECT_EQ(layout.fontSize(QStringLiteral("lblVisor(0)")), 15.75);
    EXPECT_EQ(layout.fontSize(QStringLiteral("txtFita")), 15);

    // Scaling back must bring every key within half a twip of a fresh layout and back to font size
    // 8.
    layout.scale(false);
    CalculatorLayout normal;
    for (const QString& control : CalculatorLayout::keyNames()) {
        SCOPED_TRACE(control.toStdString());
        expectRect(layout.rect(control), normal.rect(control), 0.5);
        EXPECT_EQ(layout.fontSize(control), 8);
    }
    EXPECT_EQ(layout.windowWidth(), CalculatorLayout::kNormalWidth);
    EXPECT_EQ(layout.fontSize(QStringLiteral("txtFita")), 9);
    EXPECT_EQ(layout.fontSize(QStringLiteral("lblVisor(0)")), 9.75);
}

TEST(CalculatorLayoutTest, AnyNumberOfSwitchesComesBackToExactlyTheDesign)
{
    // Rounding that piles up over switches, or the Enter key's tall shape scaled back by 1/1.6
    // (1095 twips make 684.375, not 675), would show here as a drift from the design.
    struct Case {
        const char* name;
        int roundTrips;
        bool enterFirst;      // the plus key is the Enter key before the first switch
        bool enterWhileLarge; // ... or becomes it while large
    };
    const std::vector<Case> cases = {
        {"one round trip", 1, false, false},
        {"many round trips", 25, false, false},
        {"enter key before", 7, true, false},
        {"enter key chosen while large", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // designed is never scaled; it is the reference that layout must match exactly after
        // switching back and forth.
        CalculatorLayout designed;
        CalculatorLayout layout;
        if (c.enterFirst) {
            designed.shapePlusAsEnter(false);
            layout.shapePlusAsEnter(false);
        }
        for (int i = 0; i < c.roundTrips; ++i) {
            layout.scale(true);
            // In this case the plus key becomes Enter on the first large pass, and the reference
            // gets the Enter shape unscaled, so both should end the same.
            if (c.enterWhileLarge && i == 0) {
                layout.shapePlusAsEnter(true);
                designed.shapePlusAsEnter(false);
            }
            const TwipRect plus = layout.rect(QStringLiteral("chkMais"));
            // While large, the plus key is 1095 twips tall as Enter and 504 as a plain key.
            EXPECT_EQ(plus.height, layout.plusIsEnter() ? 1095 : 504);
            layout.scale(false);
        }
        for (const QString& control : CalculatorLayout::keyNames() + CalculatorLayout::bandNames()) {
            SCOPED_TRACE(control.toStdString());
            const TwipRect a = layout.rect(control);
            const TwipRect d = designed.rect(control);
            // Exact equality with no tolerance, so rounding that drifts over many round trips
            // fails here.
            EXPECT_EQ(a.left, d.left);
            EXPECT_EQ(a.top, d.top);
            EXPECT_EQ(a.width, d.width);
            EXPECT_EQ(a.height, d.height);
            EXPECT_EQ(layout.fontSize(control), designed.fontSize(control));
        }
        EXPECT_EQ(layout.windowWidth(), CalculatorLayout::kNormalWidth);
    }
}

TEST(CalculatorLayoutTest, RestackGivesTheTapeWhatTheDisplayAndKeypadLeave)
{
    struct Case {
        const char* name;
        double clientHeight;
        bool keypadShown;
        bool fits;
        double tapeHeight;
        double displayTop;
    };
    // With 6000 twips and the keypad shown, the tape gets 6000 - 55 - 315 - 1785 = 3845, the
    // display starts 60 lower at 3905, and the keypad starts 315 + 15 lower at 4235. Hiding the
    // keypad gives its 1785 twips to the tape. At 1000 twips restack reports no fit and the bands
    // sit at tape height 4500 and display top 4560.
    const std::vector<Case> cases = {
        {"keypad shown", 6000, true, true, 6000 - 55 - 315 - 1785, 6000 - 55 - 315 - 1785 + 60},
        {"keypad hidden", 6000, false, true, 6000 - 55 - 315, 6000 - 55 - 315 + 60},
        {"too short", 1000, true, false, 4500, 4560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorLayout layout;
        EXPECT_EQ(layout.restack(c.clientHeight, c.keypadShown), c.fits);
        EXPECT_EQ(layout.rect(QStringLiteral("txtFita")).height, c.tapeHeight);
        EXPECT_EQ(layout.rect(QStringLiteral("lblVisor(0)")).top, c.displayTop);
        EXPECT_EQ(layout.rect(QStringLiteral("lblVisor(1)")).top, c.displayTop);
        EXPECT_EQ(layout.rect(QStringLiteral("lblVisor(2)")).top, c.displayTop);
        // The keypad sits below the 315-twip display with a 15-twip gap.
        EXPECT_EQ(layout.rect(QStringLiteral("fraTeclado")).top, c.displayTop + 315 + 15);
    }
}

class WindowLayoutTest : public WindowFixture
{
protected:
    QWidget* widget(const char* name) const { return child<QWidget>(QString::fromLatin1(name)); }
};

TEST_F(WindowLayoutTest, BandsAreStackedTapeDisplayKeypadAndTheKeysSitInTheirGrid)
{
    open();
    QWidget* tape = widget("txtFita");
    QWidget* display = widget("lblVisor(0)");
    QWidget* keypad = widget("fraTeclado");
    EXPECT_EQ(tape->geometry().top(), 0);
    // At 15 twips per pixel the 60-twip gap is 4 pixels; bottom() is inclusive, hence the + 1.
    EXPECT_EQ(display->geometry().top(), tape->geometry().bottom() + 1 + 4); // 60 twips
    // The 15-twip gap above the keypad is one pixel.
    EXPECT_EQ(keypad->geometry().top(), display->geometry().bottom() + 1 + 1);
    EXPECT_GT(tape->height(), 100);
    // Keys of 390 by 315 twips make 26 by 21 pixels.
    EXPECT_EQ(widget("chkNum(7)")->geometry(), QRect(44, 16, 26, 21));
    EXPECT_EQ(widget("chkIgual")->geometry(), QRect(172, 88, 26, 21));
    // The entry box stands above the client area, out of sight.
    EXPECT_LT(widget("txtEntrada")->geometry().bottom(), 0);
}

TEST_F(WindowLayoutTest, WidthIsTheProgramsOnlyTheHeightFollowsTheUser)
{
    open();
    const int width = window->width();
    // The added width is undone, while the added height stays.
    window->resize(width + 150, window->height() + 60);
    EXPECT_EQ(window->width(), width);
    const int tapeBefore = widget("txtFita")->height();
    window->resize(width, window->height() + 30);
    // All 30 extra pixels go to the tape, and the other bands keep their height.
    EXPECT_EQ(widget("txtFita")->height(), tapeBefore + 30);
}

TEST_F(WindowLayoutTest, AWindowTallerThanTheScreenIsCutToTheScreenLessAMargin)
{
    open();
    const int screenHeight = window->screen()->geometry().height();
    // Asks for 200 pixels more than the screen, and the window is cut back instead.
    window->resize(window->width(), screenHeight + 200);
    EXPECT_EQ(window->height(), screenHeight - 32); // 480 twips
    // The bands are stacked for the cut height: the keypad's bottom stays in the client area.
    QWidget* keypad = widget("fraTeclado");
    // The keypad's bottom may lie up to two pixels past the client height.
    EXPECT_LE(keypad->geometry().bottom(), keypad->parentWidget()->height() + 2);
}

TEST_F(WindowLayoutTest, HidingTheKeypadShortensTheWindowAndKeepsTheTape)
{
    open();
    const int height = window->height();
    const int tape = widget("txtFita")->height();
    window->mnuOcultar_Click();
    EXPECT_TRUE(widget("fraTeclado")->isHidden());
    // 1785 / 15 = 119 pixels leave the window with the keypad, and the tape keeps its height both
    // ways.
    EXPECT_EQ(window->height(), height - 119); // 1785 twips
    EXPECT_EQ(widget("txtFita")->height(), tape);
    window->mnuOcultar_Click();
    EXPECT_FALSE(widget("fraTeclado")->isHidden());
    EXPECT_EQ(window->height(), height);
    EXPECT_EQ(widget("txtFita")->height(), tape);
}

TEST_F(WindowLayoutTest, TheTapesLastLineStaysWhollyInViewWhateverTheLayout)
{
    open();
    QString tape;
    // 81 lines make the tape longer than the box, so the last line stays in view only if the box
    // scrolls.
    for (int i = 1; i <= 80; ++i)
        tape += tapeLine(QStringLiteral("%1,00").arg(i), QStringLiteral(" +"));
    tape += tapeLine(QStringLiteral("999,00"), QStringLiteral(" +"));
    window->model().restoreTape(tape);
    auto* box = child<QPlainTextEdit>(QStringLiteral("txtFita"));

    // The last line's rectangle lies inside the box's view, not below it and not cut.
    auto lastLineInView = [box]() {
        // Pending events run first, so the box has laid out and scrolled before the line is
        // measured.
        QCoreApplication::processEvents();
        QTextCursor end(box->document());
        // The tape ends with a line break: its last line is the block before the empty one.
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::PreviousBlock);
        const QRect line = box->cursorRect(end);
        return line.top() >= 0 && line.bottom() < box->viewport()->height();
    };
    // A step written brings the newest line into view.
    QTest::keyClick(window.get(), '5');
    QTest::keyClick(window.get(), '+');
    ASSERT_TRUE(lastLineInView());

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const int width = window->width();
    // The changes apply one after another to the same window, each checked on the state the
    // previous one left; the keypad and letter-size changes come in pairs that undo each other.
    const std::vector<Change> changes = {
        {"taller by 37 pixels", [&] { window->resize(width, window->height() + 37); }},
        {"shorter by 100 pixels", [&] { window->resize(width, window->height() - 100); }},
        {"shorter by 13 pixels", [&] { window->resize(width, window->height() - 13); }},
        {"keypad hidden", [&] { window->mnuOcultar_Click(); }},
        {"taller with the keypad hidden", [&] { window->resize(width, window->height() + 51); }},
        {"keypad shown", [&] { window->mnuOcultar_Click(); }},
        {"large letters", [&] { window->mnuGrande_Click(); }},
        {"normal letters", [&] { window->mnuGrande_Click(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_TRUE(lastLineInView());
    }
}

TEST_F(WindowLayoutTest, LargeLettersFillTheScreenHeightAndCentreTheWindow)
{
    open();
    window->mnuGrande_Click();
    const QRect screen = window->screen()->geometry();
    // The large width is 5220 twips less the border, and the normal width 3300 less the border,
    // both converted by toPixels.
    EXPECT_EQ(window->width(), CalculatorLayout::toPixels(5220 - CalculatorLayout::kBorderWidth));
    EXPECT_EQ(window->height(), screen.height() - 32);
    // The window moves to the top of the screen, and the middle of its frame lies within a pixel
    // of the screen's middle.
    EXPECT_EQ(window->pos().y(), 0);
    EXPECT_NEAR(window->pos().x() + window->frameGeometry().width() / 2, screen.width() / 2, 1);
    // Each switch saves the mode as Letrona.
    EXPECT_EQ(setting(QStringLiteral("Letrona")), QStringLiteral("True"));
    // A key grows from 26 by 21 to 42 by 33 pixels.
    EXPECT_EQ(widget("chkNum(7)")->geometry().size(), QSize(42, 33));

    window->mnuGrande_Click();
    EXPECT_EQ(window->width(), CalculatorLayout::toPixels(3300 - CalculatorLayout::kBorderWidth));
    EXPECT_EQ(widget("chkNum(7)")->geometry().size(), QSize(26, 21));
    EXPECT_EQ(setting(QStringLiteral("Letrona")), QStringLiteral("False"));
}

TEST_F(WindowLayoutTest, ClosingInLargeLettersSavesTheModeAndReturnsToNormalSize)
{
    setting(QStringLiteral("Letrona"), QStringLiteral("True"));
    open();
    EXPECT_TRUE(item(QStringLiteral("mnuGrande"))->isChecked());
    EXPECT_EQ(child<XPButton>(QStringLiteral("chkNum(0)"))->FontSize(), 13);
    // Unloading keeps Letrona at True for the next start but returns the layout and the key fonts
    // to normal size.
    window->unload();
    EXPECT_EQ(setting(QStringLiteral("Letrona")), QStringLiteral("True"));
    EXPECT_EQ(window->layout().windowWidth(), CalculatorLayout::kNormalWidth);
    EXPECT_EQ(child<XPButton>(QStringLiteral("chkNum(0)"))->FontSize(), 8);
}

} // namespace
