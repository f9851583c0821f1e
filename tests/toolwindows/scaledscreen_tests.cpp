// The tool windows on a screen scaled to twice its size (the scale factor 2 is chosen by this
// program's own start): every picture is drawn at the screen's pixels, not a small one scaled up.
#include "toolwindows/frmregra.h"

#include "controls/xpbutton.h"
#include "toolwindowfixture.h"

#include <QTest>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace
{

class ScaledScreenTest : public ToolWindowFixture
{
};

TEST_F(ScaledScreenTest, TheRuleOfThreesPicturesAreDrawnAtTheScreensPixels)
{
    frmRegra window(fakes->services, fakes->printer);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.devicePixelRatioF(), 2.0) << "the program runs without its scale factor";

    // The guided example ends on an answer, which shows its arrows.
    fakes->boxes.answer = MessageBoxes::Answer::Yes;
    QTest::mouseClick(window.findChild<XPButton*>(u"cmdExemplo"_s), Qt::LeftButton);
    QTest::mouseClick(window.findChild<XPButton*>(u"cmdCalcular"_s), Qt::LeftButton);

    for (const QString& name : {u"Image1"_s, u"imgVal(0)"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* label = window.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        const QPixmap picture = label->pixmap();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), label->size()) << "the picture fills its place";
    }
}

// A picture of a caption drawn at one pixel per point and scaled up by two repeats each pixel in
// a square of four; one drawn at the screen's pixels has squares whose pixels differ.
TEST_F(ScaledScreenTest, AFlatButtonsCaptionIsWrittenAtTheScreensPixels)
{
    frmRegra window(fakes->services, fakes->printer);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = window.findChild<XPButton*>(u"cmdCalcular"_s);
    ASSERT_NE(button, nullptr);
    const QImage picture = button->grab().toImage();
    ASSERT_EQ(picture.devicePixelRatio(), 2.0);
    int mixedSquares = 0;
    // The caption's band, clear of the frame.
    for (int y = 6; y + 1 < picture.height() - 6; y += 2)
        for (int x = 6; x + 1 < picture.width() - 16; x += 2) {
            const QRgb corner = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != corner || picture.pixel(x, y + 1) != corner ||
                picture.pixel(x + 1, y + 1) != corner)
                ++mixedSquares;
        }
    EXPECT_GT(mixedSquares, 0) << "the caption is a small picture scaled up";
}

// The face the button keeps is itself at the screen's pixels: its frame covers whole points, two
// by two pixels each, and its caption has edges finer than a point.
TEST_F(ScaledScreenTest, AFlatButtonsFaceIsDrawnAtTheScreensPixels)
{
    frmRegra window(fakes->services, fakes->printer);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* button = window.findChild<XPButton*>(u"cmdCalcular"_s);
    ASSERT_NE(button, nullptr);
    const QImage& face = button->surface();
    ASSERT_EQ(face.devicePixelRatio(), 2.0);
    ASSERT_EQ(face.size(), button->size() * 2);
    const auto square = [&](int x, int y) {
        return std::array<QRgb, 4>{face.pixel(2 * x, 2 * y), face.pixel(2 * x + 1, 2 * y),
                                   face.pixel(2 * x, 2 * y + 1), face.pixel(2 * x + 1, 2 * y + 1)};
    };
    const auto even = [](const std::array<QRgb, 4>& pixels) {
        return std::all_of(pixels.begin(), pixels.end(), [&](QRgb p) { return p == pixels[0]; });
    };
    const int w = button->width();
    const int h = button->height();
    const QRgb frame = face.pixel(2, 0);
    for (int x = 1; x < w - 1; ++x)
        for (int y : {0, h - 1}) {
            SCOPED_TRACE(testing::Message() << "frame at (" << x << ", " << y << ")");
            EXPECT_TRUE(even(square(x, y)));
            EXPECT_EQ(square(x, y)[0], frame);
        }
    for (int y = 1; y < h - 1; ++y)
        for (int x : {0, w - 1}) {
            SCOPED_TRACE(testing::Message() << "frame at (" << x << ", " << y << ")");
            EXPECT_TRUE(even(square(x, y)));
            EXPECT_EQ(square(x, y)[0], frame);
        }
    int mixedSquares = 0;
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            mixedSquares += even(square(x, y)) ? 0 : 1;
    EXPECT_GT(mixedSquares, 0) << "the caption is a small picture scaled up";
}

} // namespace
