/*
 * Pins the painting and layout of XPButton to exact pixels and rectangles. ButtonBench builds a
 * shown window holding one button, with a fixed text measurer and a fake cursor probe, next to a
 * widget that takes the focus. checkLooks gives each case a bench of its own, applies the case's
 * arrangement and samples pixels. Other tests read the outline, mask, text and picture rectangles
 * and the kept surface. walkThroughLooks and firstDifference compare the looks a button kept
 * across a property change with those of a button given that property before it first drew.
 */
#include "buttonrecorder.h"
#include "pixelchecks.h"

#include "colors/olecolor.h"
#include "controls/fonttextmeasurer.h"
#include "controls/xpbutton.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// A shown window holding one 60 x 50 button with a grey face (&H808080) and an orange face under
// the pointer (&H40C0F0), no caption, and a second widget that holds the focus. With a height of
// 50 every odd row of the shade falls on a half, so rounding shows. Whatever prepare does to the
// button comes before it is first shown, and so before it first draws.
struct ButtonBench {
    // Width and height default to the 60 x 50 that the pixel tables assume; prepare runs after
    // every default is set, so it can override any of them, but before the window is shown.
    explicit ButtonBench(int width = 60, int height = 50, const std::function<void(XPButton&)>& prepare = {})
    {
        window.resize(200, 120);
        button = new XPButton(&window);
        // A fixed measurer reports every caption as 30 x 12, so the layout does not depend on the
        // installed fonts.
        button->setTextMeasurer(std::make_shared<FixedTextMeasurer>(30, 12));
        // The bench keeps the same probe that the button holds, so a test can still change it
        // after setCursorProbe; walkThroughLooks flips its over flag around a Leave event.
        button->setCursorProbe(probe);
        button->setCaption(QString());
        button->setBackColor(0x808080);
        button->setBackOver(0x40C0F0);
        button->setGeometry(10, 10, width, height);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(150, 10, 20, 20);
        if (prepare)
            prepare(*button);
        window.show();
        // The window is made active and the focus goes to other, so the button starts unfocused;
        // tests that want it focused call setFocus themselves.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QApplication::processEvents();
    }

    QWidget window;
    XPButton* button = nullptr;
    QWidget* other = nullptr;
    std::shared_ptr<FakeCursorProbe> probe = std::make_shared<FakeCursorProbe>();
};

// One expected pixel, given in button coordinates; the colour is compared through hex, so a
// failure shows both values in the same notation.
struct PixelProbe {
    int x;
    int y;
    quint32 color;
    const char* what;
};

struct LookCase {
    const char* name;
    std::function<void(ButtonBench&)> arrange;
    std::vector<PixelProbe> pixels;
};

// Events are processed after arrange, so the repaint it caused is finished before any pixel is
// read; the fresh bench per case keeps looks from leaking between cases.
void checkLooks(const std::vector<LookCase>& cases)
{
    for (const auto& look : cases) {
        SCOPED_TRACE(look.name);
        ButtonBench bench;
        look.arrange(bench);
        QApplication::processEvents();
        for (const auto& probe : look.pixels) {
            SCOPED_TRACE(QStringLiteral("%1 at (%2, %3)")
                             .arg(QLatin1String(probe.what))
                             .arg(probe.x)
                             .arg(probe.y)
                             .toStdString());
            EXPECT_EQ(hex(pixelAt(*bench.button, probe.x, probe.y)), hex(probe.color));
        }
    }
}

} // namespace

// Face &H808080 gives light &HA0B0B0; the shade of row y is light shifted by round(-0.5 * y),
// halves to even: row 5 takes -2 (&H9FAEAE), where rounding halves away from zero would give -3.
TEST(FlatButtonLooks, EachLookPaintsItsFormulasPixelForPixel)
{
    const auto nothing = [](ButtonBench&) {};
    checkLooks({
        {"normal",
         nothing,
         {{20, 5, 0x9FAEAE, "shade, a half rounded to even"},
          {20, 46, 0x8D9999, "shade near the bottom"},
          {20, 1, 0xADC0C0, "top highlight"},
          {20, 2, 0xA8BABA, "second highlight"},
          {20, 48, 0x788080, "bottom bevel"},
          {20, 0, 0x733C00, "frame"},
          {0, 20, 0x733C00, "frame"},
          {1, 1, 0x7B4D10, "corner"},
          {58, 48, 0x7B4D10, "corner"}}},
        {"under the pointer",
         [](ButtonBench& b) { movePointer(b.button, QPoint(30, 25)); },
         {{20, 5, 0x50EEFD, "shade from BackOver"},
          {20, 1, 0xCEF3FF, "hover top line"},
          {20, 2, 0x8CDBFF, "hover second line"},
          {20, 48, 0x0096E7, "hover bottom line"},
          {1, 10, 0x31B2FF, "hover outline"},
          {2, 10, 0x6BCBFF, "hover left line"},
          {1, 1, 0x7B4D10, "corner"}}},
        {"pressed",
         [](ButtonBench& b) { holdMouse(b.button, Qt::LeftButton, QPoint(30, 25)); },
         {{20, 5, 0x838A8A, "pressed shade, -22.5 rounded to even"},
          {20, 25, 0x8A9494, "pressed shade mid-way"},
          {20, 1, 0x7B8080, "pressed top line"},
          {20, 0, 0x733C00, "frame"},
          {1, 1, 0x7B4D10, "corner"}}},
        {"focused",
         [](ButtonBench& b) { b.button->setFocus(); },
         {{20, 1, 0xFFE7CE, "focus top line"},
          {20, 48, 0xEF826B, "focus bottom line"},
          {1, 10, 0xE7AE8C, "focus outline"},
          {20, 5, 0x9FAEAE, "shade"}}},
        {"shown as the default button",
         [](ButtonBench& b) { b.button->setDisplayAsDefault(true); },
         {{20, 1, 0xFFE7CE, "focus top line"}}},
        {"focused without the focus border",
         [](ButtonBench& b) {
             // The focus border is switched off before the focus arrives, and the top line must
             // then keep the normal highlight instead of the focus colour.
             b.button->setShowFocusRect(false);
             b.button->setFocus();
         },
         {{20, 1, 0xADC0C0, "top highlight"}}},
        {"disabled",
         [](ButtonBench& b) { b.button->setEnabled(false); },
         {{20, 20, 0x8C9898, "disabled face"},
          {20, 0, 0x5A5C5C, "disabled frame"},
          {1, 1, 0x646868, "disabled corner"}}},
        {"two-state button down",
         [](ButtonBench& b) {
             // Value is set after the two-state behaviour is on, so the button reads as latched
             // down; a plain button with Value true is checked further down and expects the same
             // pressed shade.
             b.button->setCheckBoxBehaviour(true);
             b.button->setValue(true);
         },
         {{20, 5, 0x838A8A, "pressed shade"}, {20, 1, 0x7B8080, "pressed top line"}}},
        {"two-state button down and disabled",
         [](ButtonBench& b) {
             b.button->setCheckBoxBehaviour(true);
             b.button->setValue(true);
             b.button->setEnabled(false);
         },
         {{20, 20, 0x8C9898, "disabled face"}}},
        {"plain button with Value true",
         [](ButtonBench& b) { b.button->setValue(true); },
         {{20, 5, 0x838A8A, "pressed shade"}}},
        {"soft bevel",
         [](ButtonBench& b) { b.button->setSoftBevel(true); },
         {{20, 46, 0x888D8D, "shade over a halved range"}}},
    });
}

// The mask must equal the outline, and on the 60 x 50 bench each corner loses three pixels: the
// corner pixel and its neighbour along each edge. The next pixel inward on each of those lines
// stays inside.
TEST(FlatButtonLooks, CornersAreCutThreePixelsEach)
{
    ButtonBench bench;
    const QRegion outline = bench.button->outline();
    EXPECT_EQ(bench.button->mask(), outline);
    for (const QPoint cut :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(59, 0), QPoint(58, 0), QPoint(59, 1),
          QPoint(0, 49), QPoint(1, 49), QPoint(0, 48), QPoint(59, 49), QPoint(58, 49), QPoint(59, 48)}) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(cut.x()).arg(cut.y()).toStdString());
        EXPECT_FALSE(outline.contains(cut));
    }
    for (const QPoint kept :
         {QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(57, 0), QPoint(58, 1), QPoint(59, 47)}) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(kept.x()).arg(kept.y()).toStdString());
        EXPECT_TRUE(outline.contains(kept));
    }
}

// While refresh is disabled, a colour change must leave the sampled pixel at its normal shade;
// after Refresh the same pixel must differ, so the change was held back, not dropped.
TEST(FlatButtonLooks, NothingIsDrawnAfterDisableRefreshUntilRefresh)
{
    ButtonBench bench;
    bench.button->DisableRefresh();
    bench.button->setBackColor(0x000000);
    EXPECT_EQ(hex(pixelAt(*bench.button, 20, 5)), hex(0x9FAEAE));
    bench.button->Refresh();
    EXPECT_NE(hex(pixelAt(*bench.button, 20, 5)), hex(0x9FAEAE));
}

// A 4 x 4 red picture whose top-left pixel is the mask colour, centred at (28, 23).
TEST(FlatButtonLooks, PictureIsFadedPressedGreyedAndLiftedAsTheLookAsks)
{
    // Format_RGB32 has no alpha channel, so any transparency can come only from the mask colour
    // placed in the top-left pixel.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
    const auto withPicture = [picture](ButtonBench& b) { b.button->setPictureNormal(picture); };
    checkLooks({
        {"normal: two parts picture, one part face; the mask colour shows the face",
         withPicture,
         {{29, 24, 0x3236E0, "faded picture"}, {28, 23, 0x96A4A4, "transparent pixel"}}},
        {"normal without the mask colour",
         [&](ButtonBench& b) {
             withPicture(b);
             // With UseMaskColor off, the top-left pixel is faded like any other pixel instead of
             // letting the face show through.
             b.button->setUseMaskColor(false);
         },
         {{28, 23, 0xB2B6B6, "faded mask-coloured pixel"}}},
        {"pressed: own colours one pixel down and right",
         [&](ButtonBench& b) {
             withPicture(b);
             holdMouse(b.button, Qt::LeftButton, QPoint(10, 10));
         },
         {{30, 25, 0x0000FF, "picture"}, {29, 24, 0x8A9393, "transparent pixel over the pressed shade"}}},
        {"disabled: grey one pixel down and right",
         [&](ButtonBench& b) {
             withPicture(b);
             b.button->setEnabled(false);
         },
         {{30, 25, 0x4C4C4C, "grey picture"}}},
        {"under the pointer: lifted over its shadow",
         [&](ButtonBench& b) {
             withPicture(b);
             // Under the pointer, the picture's own colour is expected at (28, 23) and (29, 24),
             // and a shadow at (31, 26), below and to the right of it.
             movePointer(b.button, QPoint(10, 10));
         },
         {{31, 26, 0x2B80B0, "shadow"},
          {28, 23, 0x0000FF, "lifted picture"},
          {29, 24, 0x0000FF, "lifted picture"}}},
    });
}

TEST(FlatButtonLayout, CaptionAndPictureStandWherePicturePositionSays)
{
    // The expected rectangles show position 0 putting the picture left of the caption, 1 right, 2
    // above, 3 below and 4 centred with it; a caption of blanks keeps the position-0 text
    // rectangle, but the picture is centred.
    struct Case {
        qint32 position;
        QString caption;
        QRect text;
        QPoint picture;
    };
    // 100 x 40 button, 16 x 16 picture, every caption 30 x 12.
    const std::vector<Case> cases{
        {0, QStringLiteral("OK"), QRect(43, 14, 30, 12), QPoint(23, 12)},
        {1, QStringLiteral("OK"), QRect(25, 14, 30, 12), QPoint(59, 12)},
        {2, QStringLiteral("OK"), QRect(35, 22, 30, 12), QPoint(42, 4)},
        {3, QStringLiteral("OK"), QRect(35, 4, 30, 12), QPoint(42, 18)},
        {4, QStringLiteral("OK"), QRect(35, 14, 30, 12), QPoint(42, 12)},
        {0, QStringLiteral("   "), QRect(43, 14, 30, 12), QPoint(42, 12)},
    };
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("position %1, caption \"%2\"").arg(c.position).arg(c.caption).toStdString());
        ButtonBench bench(100, 40);
        bench.button->setPictureNormal(picture);
        bench.button->setCaption(c.caption);
        bench.button->setPicturePosition(c.position);
        EXPECT_EQ(bench.button->textRect(), c.text);
        EXPECT_EQ(bench.button->pressedTextRect(), c.text.translated(1, 1));
        EXPECT_EQ(bench.button->pictureOrigin(), c.picture);
    }
}

// lastWidth records the width the caption was last measured against; once both picture and caption
// are set, that width must be 100 - 8 - 17 = 75.
TEST(FlatButtonLayout, CaptionIsMeasuredAgainstTheWidthLeftBesideThePicture)
{
    ButtonBench bench(100, 40);
    auto measurer = std::make_shared<FixedTextMeasurer>(30, 12);
    bench.button->setTextMeasurer(measurer);
    QImage picture(16, 16, QImage::Format_RGB32);
    bench.button->setPictureNormal(picture);
    bench.button->setCaption(QStringLiteral("OK"));
    EXPECT_EQ(measurer->lastWidth, 100 - 8 - 17);
}

namespace
{

// Scans the kept surface row by row and stops at the first match; fromQRgb puts each pixel in the
// same integer form as the test colours.
bool surfaceHolds(const XPButton& button, quint32 color)
{
    const QImage& image = button.surface();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (fromQRgb(image.pixel(x, y)) == color)
                return true;
    return false;
}

} // namespace

// The pressed caption keeps the colour of the look before it: pressed from under the pointer it
// stays in ForeOver, pressed by the keyboard it stays in ForeColor.
TEST(FlatButtonLooks, PressedCaptionKeepsTheColourOfThePreviousLook)
{
    struct Case {
        const char* name;
        bool fromHover;
        quint32 shown;
        quint32 absent;
    };
    for (const Case& c : std::vector<Case>{{"pressed from under the pointer", true, 0x0000FF, 0x000000},
                                           {"pressed by the space bar", false, 0x000000, 0x0000FF}}) {
        SCOPED_TRACE(c.name);
        ButtonBench bench(140, 50);
        // A real font measurer and a large bold caption make the caption cover enough pixels for
        // its colour to show up in the surface.
        bench.button->setTextMeasurer(std::make_shared<FontTextMeasurer>());
        QFont font = bench.button->Font();
        font.setPointSize(22);
        font.setBold(true);
        bench.button->setFont(font);
        bench.button->setForeColor(0x000000);
        bench.button->setForeOver(0x0000FF);
        bench.button->setCaption(QStringLiteral("MWM"));
        if (c.fromHover) {
            // The pointer arrives before the press, so the pressed look follows the
            // under-the-pointer look; the other case reaches the press by keyboard without it.
            movePointer(bench.button, QPoint(30, 25));
            holdMouse(bench.button, Qt::LeftButton, QPoint(30, 25));
        } else {
            bench.button->setFocus();
            QTest::keyPress(bench.button, Qt::Key_Space);
        }
        EXPECT_TRUE(surfaceHolds(*bench.button, c.shown)) << "caption colour " << hex(c.shown);
        EXPECT_FALSE(surfaceHolds(*bench.button, c.absent)) << "caption colour " << hex(c.absent);
    }
}

namespace
{

// Where two drawings part, as "(x, y): &H... instead of &H...", or empty when they agree.
std::string firstDifference(const QImage& actual, const QImage& expected)
{
    // Sizes are compared first, since the pixel loop below would read outside the smaller image.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2 instead of %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height())
            .toStdString();
    // Only the first differing pixel is reported; the empty string means the images agree, which
    // the caller's comparison against "" relies on.
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): ").arg(x).arg(y).toStdString() +
                       hex(fromQRgb(actual.pixel(x, y))) + " instead of " +
                       hex(fromQRgb(expected.pixel(x, y)));
    return {};
}

// Leads the button through its looks (under the pointer, pressed, released, pointer gone, held
// down by Value, focused, pressed by the space bar) and back to the normal look, noting each.
std::vector<std::pair<const char*, QImage>> walkThroughLooks(ButtonBench& bench)
{
    XPButton* b = bench.button;
    std::vector<std::pair<const char*, QImage>> looks;
    // Each note stores the surface as an image of its own, so later drawing cannot alter a look
    // already noted.
    const auto note = [&](const char* step) { looks.emplace_back(step, b->surface()); };
    note("as it stands");
    movePointer(b, QPoint(30, 25));
    note("under the pointer");
    holdMouse(b, Qt::LeftButton, QPoint(30, 25));
    note("pressed from under the pointer");
    // The release is sent straight to the button at the same point as the press, so the button
    // sees a matched press and release at (30, 25).
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 25), b->mapToGlobal(QPointF(30, 25)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
    note("released");
    // over is false only while the Leave event is handled, so the button takes the pointer as
    // gone; it is then set true for the steps that follow.
    bench.probe->over = false;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    bench.probe->over = true;
    note("pointer gone");
    b->setValue(true);
    note("held down by Value");
    b->setValue(false);
    note("let go by Value");
    b->setFocus();
    note("focused");
    QTest::keyPress(b, Qt::Key_Space);
    note("pressed by the space bar");
    QTest::keyRelease(b, Qt::Key_Space);
    note("space bar released");
    bench.other->setFocus();
    note("focus gone");
    return looks;
}

} // namespace

// The looks a button keeps must never outlive the properties they were drawn with: a button that
// has shown every look, then had a property changed, shows what a button given that property
// from the start draws afresh, look for look.
TEST(FlatButtonLooks, KeptLooksMatchAFreshDrawingAfterEachPropertyChange)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
    struct Change {
        const char* name;
        std::function<void(XPButton&)> apply;
    };
    const std::vector<Change> changes{
        {"caption", [](XPButton& b) { b.setCaption(QStringLiteral("&Zw")); }},
        {"BackColor", [](XPButton& b) { b.setBackColor(0x30A060); }},
        {"BackOver", [](XPButton& b) { b.setBackOver(0x2040F0); }},
        {"ForeColor", [](XPButton& b) { b.setForeColor(0x0000C0); }},
        {"ForeOver", [](XPButton& b) { b.setForeOver(0x00C000); }},
        {"MaskColor with a picture",
         [&](XPButton& b) {
             b.setPictureNormal(picture);
             b.setMaskColor(0x0000FF);
         }},
        {"disabled", [](XPButton& b) { b.setEnabled(false); }},
        {"disabled and enabled again",
         [](XPButton& b) {
             b.setEnabled(false);
             b.setEnabled(true);
         }},
        {"size", [](XPButton& b) { b.resize(67, 41); }},
        {"font size", [](XPButton& b) { b.setFontSize(15); }},
        {"bold", [](XPButton& b) { b.setFontBold(true); }},
        {"soft bevel", [](XPButton& b) { b.setSoftBevel(true); }},
        {"raised caption", [](XPButton& b) { b.setSpecialEffect(1); }},
        {"picture", [&](XPButton& b) { b.setPictureNormal(picture); }},
        {"picture above",
         [&](XPButton& b) {
             b.setPictureNormal(picture);
             b.setPicturePosition(2);
         }},
        {"picture without the mask colour",
         [&](XPButton& b) {
             b.setPictureNormal(picture);
             b.setUseMaskColor(false);
         }},
        {"no focus border", [](XPButton& b) { b.setShowFocusRect(false); }},
        {"shown as the default button", [](XPButton& b) { b.setDisplayAsDefault(true); }},
        {"two-state", [](XPButton& b) { b.setCheckBoxBehaviour(true); }},
    };
    // Applied first on both benches, so kept and fresh differ only in when the change is made; the
    // & in each caption marks an access key.
    const auto captioned = [](XPButton& b) {
        b.setTextMeasurer(std::make_shared<FontTextMeasurer>());
        b.setForeOver(0xFF0000);
        b.setCaption(QStringLiteral("&7"));
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // kept has drawn every look once before the change, so any look it kept from then must be
        // redrawn; the second walk records what it shows after that.
        ButtonBench kept(60, 50, captioned);
        walkThroughLooks(kept);
        change.apply(*kept.button);
        const auto shown = walkThroughLooks(kept);

        // Changed before it first draws: nothing kept from before the change.
        ButtonBench fresh(60, 50, [&](XPButton& b) {
            captioned(b);
            change.apply(b);
        });
        const auto drawn = walkThroughLooks(fresh);

        // Both walks take the same steps, so their looks line up index by index, and the step name
        // labels any difference.
        ASSERT_EQ(shown.size(), drawn.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(firstDifference(shown[i].second, drawn[i].second), "") << shown[i].first;
    }
}
