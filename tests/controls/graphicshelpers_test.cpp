/*
 * Checks small drawing helpers one at a time. These are the colour shift, the translation of
 * system colours from the application palette, the dotted brush on a device context and image
 * tiling. Also covered are the memory surface that only grows and follows a pixel ratio, temporary
 * file names, and fonts made from font descriptions. Colours are written as 0xBBGGRR numbers and
 * compared as hex text, so a failing pixel prints readably. Tests that change the palette or
 * TMPDIR put the old value back at their end.
 */
#include "colors/olecolor.h"
#include "controls/cdottedbrush.h"
#include "controls/cmemdc.h"
#include "controls/cncmetrics.h"
#include "controls/devicecontext.h"
#include "controls/flatbuttonpalette.h"
#include "controls/mdeclares.h"
#include "pixelchecks.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace
{

QImage filled(int width, int height, quint32 color)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Converted by toQRgb, so the image holds the colour the test wrote as a number.
    image.fill(toQRgb(color));
    return image;
}

quint32 pixelAt(const QImage& image, int x, int y)
{
    // fromQRgb turns the Qt pixel back into the test's number order, so it compares with the
    // constants directly.
    return fromQRgb(image.pixel(x, y));
}

} // namespace

TEST(ColourShift, ShiftsRedAndGreenAndScalesBlueWithinRange)
{
    struct Case {
        quint32 color;
        int delta;
        bool soft;
        quint32 expected;
    };
    const std::vector<Case> cases{
        {0x808080, 48, false, 0xA0B0B0},  // blue 128 + 128 * 48 \ 192 = 160, red and green 176
        {0xFFFFFF, 48, false, 0xFFFFFF},  // capped
        {0x000000, -64, false, 0x000000}, // floored
        {0x808080, -2, false, 0x7F7E7E},  // blue 128 - 256 \ 192: the quotient is truncated toward zero
        {0x808080, 48, true, 0x909898},   // a soft bevel halves every shift
        {0x808080, -1, true, 0x808080},   // -1 halved truncates to 0
        {0x10FF00, 20, false, 0x11FF14},  // green already at the top stays there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.color) + " by " + std::to_string(c.delta) + (c.soft ? " soft" : ""));
        EXPECT_EQ(hex(FlatButtonPalette::AjustaCor(c.color, c.delta, c.soft)), hex(c.expected));
    }
}

TEST(ColourTranslation, PlainColoursPassAndSystemColoursComeFromThePalette)
{
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x44, 0x55, 0x66));
    // The colours come back with their bytes reversed: 0x112233 set as RGB reads as 0x332211.
    QApplication::setPalette(palette);

    struct Case {
        OleColor color;
        qint32 expected;
    };
    const std::vector<Case> cases{
        {0x123456, 0x123456},        {systemColor(kColorButtonFace), 0x332211},
        {systemColor(13), 0x665544}, {systemColor(25), -1}, // a system colour number that names none
        {systemColor(99), -1},       {0x01000005, -1},      // a palette index, with no palette
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.color));
        EXPECT_EQ(mDeclares::TranslateColor(c.color), c.expected);
    }
    EXPECT_EQ(FlatButtonPalette::ConverteCor(systemColor(99)), 0u)
        << "the button draws an unknown colour black";
    // Put back so later tests see the palette they started with.
    QApplication::setPalette(saved);
}

TEST(DottedBrush, PaintsACheckerboardAnchoredAtTheSurfaceOrigin)
{
    QImage image = filled(8, 4, 0xFFFFFF);
    DeviceContext dc(&image);
    cDottedBrush brush;
    brush.Create();
    brush.DrawLine(dc, 0, 0, 8, 4, cDottedBrush::kPatCopy, 0x00FF00, 0x0000FF);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(x).arg(y).toStdString());
            // 0 bits of the pattern take the text colour, 1 bits the background colour.
            EXPECT_EQ(hex(pixelAt(image, x, y)), hex((x + y) % 2 == 0 ? 0x0000FF : 0x00FF00));
        }
    }
    EXPECT_EQ(dc.textColor(), 0x000000u) << "colours are put back";
    EXPECT_EQ(dc.backColor(), 0xFFFFFFu);

    QImage second = filled(4, 2, 0x0F0F0F);
    DeviceContext other(&second);
    // The line starts at x = 1, yet (2, 0) is the pixel inverted: squares are counted from the
    // surface's (0, 0), not from the line's start. Inverting 0x0F0F0F gives 0xF0F0F0.
    brush.DrawLine(other, 1, 0, 3, 2, cDottedBrush::kPatInvert, 0x000000, 0xFFFFFF);
    EXPECT_EQ(hex(pixelAt(second, 0, 0)), hex(0x0F0F0F)) << "outside the line";
    EXPECT_EQ(hex(pixelAt(second, 1, 0)), hex(0x0F0F0F)) << "odd square: black pattern leaves it";
    EXPECT_EQ(hex(pixelAt(second, 2, 0)), hex(0xF0F0F0)) << "even square: white pattern inverts it";
    EXPECT_EQ(hex(pixelAt(second, 1, 1)), hex(0xF0F0F0));
}

TEST(DottedBrush, RectangleOutlineLiesOnTheRightAndBottomEdgesAndLeavesTheFarCorner)
{
    QImage image = filled(12, 8, 0xFFFFFF);
    DeviceContext dc(&image);
    cDottedBrush brush;
    brush.Create();
    brush.Rectangle(dc, 0, 0, 10, 5, 1, cDottedBrush::kPatCopy, false, 0x000000, 0x000000);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Rectangle (0, 0, 10, 5) paints rows 0 and 5 for x 0 to 9, and columns 0 and 10 for y
            // 0 to 4, so (10, 5) is left white.
            const bool painted =
                (y == 0 && x <= 9) || (x == 10 && y <= 4) || (y == 5 && x <= 9) || (x == 0 && y <= 4);
            SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(x).arg(y).toStdString());
            EXPECT_EQ(hex(pixelAt(image, x, y)), hex(painted ? 0x000000 : 0xFFFFFF));
        }
    }

    brush.Rectangle(dc, 0, 0, 4, 4, 1, cDottedBrush::kPatCopy, true, 0x00FF00, 0x0000FF);
    EXPECT_EQ(dc.backColor(), 0x00FF00u) << "a filled rectangle leaves its colours set";
    EXPECT_EQ(dc.textColor(), 0x0000FFu);

    // Without Create there is no pattern, and DrawLine leaves the image as it was.
    cDottedBrush none;
    QImage untouched = filled(2, 2, 0xFFFFFF);
    DeviceContext blank(&untouched);
    none.DrawLine(blank, 0, 0, 2, 2, cDottedBrush::kPatCopy, 0, 0);
    EXPECT_EQ(hex(pixelAt(untouched, 0, 0)), hex(0xFFFFFF)) << "no brush made, nothing drawn";
}

// Tiles of a 4 x 4 source whose pixel (c, r) is coloured (40c, 40r, 200).
TEST(Tiling, GridIsAnchoredToTheDestinationNotToTheRectangle)
{
    QImage source(4, 4, QImage::Format_RGB32);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            source.setPixel(c, r, qRgb(40 * c, 40 * r, 200));
    const auto tile = [&](int c, int r) { return fromQRgb(source.pixel(c, r)); };

    struct Case {
        int offset;
        QPoint at;
        std::optional<QPoint> from; // none: left as it was
    };
    // The rectangle covers x 3 to 12 and y 0 to 9, and a pixel takes source column x % 4 and row
    // (y + offset) % 4. E.g. offset 1 at (5, 9) gives column 1, row 2. (2, 0), (13, 0) and (3, 10)
    // lie outside and stay black.
    const std::vector<Case> cases{
        {0, {2, 0}, std::nullopt},  {0, {3, 0}, QPoint(3, 0)},  {0, {4, 0}, QPoint(0, 0)},
        {0, {7, 0}, QPoint(3, 0)},  {0, {8, 0}, QPoint(0, 0)},  {0, {12, 0}, QPoint(0, 0)},
        {0, {13, 0}, std::nullopt}, {0, {3, 3}, QPoint(3, 3)},  {0, {3, 4}, QPoint(3, 0)},
        {0, {3, 9}, QPoint(3, 1)},  {0, {3, 10}, std::nullopt}, {1, {3, 0}, QPoint(3, 1)},
        {1, {3, 2}, QPoint(3, 3)},  {1, {3, 3}, QPoint(3, 0)},  {1, {5, 9}, QPoint(1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("offset %1 at (%2, %3)").arg(c.offset).arg(c.at.x()).arg(c.at.y()).toStdString());
        QImage destination = filled(16, 12, 0x000000);
        mDeclares::LadrilhaImagem(destination, 3, 0, 10, 10, source, 4, 4, c.offset);
        const quint32 expected = c.from ? tile(c.from->x(), c.from->y()) : 0x000000u;
        EXPECT_EQ(hex(pixelAt(destination, c.at.x(), c.at.y())), hex(expected));
    }

    QImage destination = filled(4, 4, 0x000000);
    mDeclares::LadrilhaImagem(destination, 0, 0, 4, 4, source, 0, 4, 0);
    EXPECT_EQ(pixelAt(destination, 0, 0), 0u) << "a tile without width draws nothing";
}

TEST(MemorySurface, OnlyGrowsAndLosesItsDrawingWhenItDoes)
{
    cMemDC surface;
    // No surface exists before a size is set.
    EXPECT_EQ(surface.hdc(), nullptr);
    surface.setWidth(100);
    surface.setHeight(20);
    ASSERT_NE(surface.hdc(), nullptr);
    surface.hdc()->setPixel(5, 5, 0x123456);

    // A smaller width is ignored and the drawing kept; only growing, as the height does next,
    // rebuilds the image at 100 x 30 and clears it to black.
    surface.setWidth(50);
    EXPECT_EQ(surface.Width(), 100);
    EXPECT_EQ(surface.Height(), 20);
    EXPECT_EQ(hex(surface.hdc()->pixel(5, 5)), hex(0x123456)) << "kept";

    surface.setHeight(30);
    EXPECT_EQ(surface.Width(), 100);
    EXPECT_EQ(surface.Height(), 30);
    EXPECT_EQ(surface.hdc()->image()->size(), QSize(100, 30));
    EXPECT_EQ(hex(surface.hdc()->pixel(5, 5)), hex(0x000000)) << "rebuilt";
}

// On a screen scaled up the surface keeps its size in points and has the screen's pixels: every
// point a drawing writes covers ratio x ratio pixels, and the points tile the pixels without gaps.
TEST(MemorySurface, AtMorePixelsPerPointEveryPointCoversItsSquare)
{
    cMemDC surface;
    surface.setWidth(6);
    surface.setHeight(4);
    surface.hdc()->setPixel(1, 1, 0x123456);
    // A new ratio keeps 6 x 4 in points but rebuilds the image at 12 x 8 pixels with
    // devicePixelRatio 2, losing the pixel drawn before.
    surface.setPixelRatio(2);
    ASSERT_NE(surface.hdc(), nullptr);
    EXPECT_EQ(surface.pixelRatio(), 2.0);
    EXPECT_EQ(surface.Width(), 6);
    const QImage& image = *surface.hdc()->image();
    EXPECT_EQ(image.size(), QSize(12, 8));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(hex(surface.hdc()->pixel(1, 1)), hex(0x000000)) << "a new ratio rebuilds the surface";

    DeviceContext& dc = *surface.hdc();
    EXPECT_EQ(dc.width(), 6);
    EXPECT_EQ(dc.height(), 4);
    dc.setPixel(1, 1, 0x0000FF);
    // Only points 4 to 5 across and 2 to 3 down land inside; the rest is clipped.
    dc.fillRect(4, 2, 5, 5, 0x00FF00); // runs past the right and bottom edges
    dc.line(0, 3, 3, 3, 0xFF0000);
    cDottedBrush brush;
    brush.Create();
    // Two points wide and one high from (2, 0). Point (2, 0), with an even sum, takes the last
    // colour, 0x808080, and point (3, 0) takes the first; each shows as a 2 x 2 block of pixels.
    brush.DrawLine(dc, 2, 0, 2, 1, cDottedBrush::kPatCopy, 0xFFFFFF, 0x808080);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel is expected to show the point at half its coordinates, e.g. pixels 2 to 3
            // across and down show point (1, 1).
            const int px = x / 2;
            const int py = y / 2;
            quint32 expected = 0x000000;
            if (px == 1 && py == 1)
                expected = 0x0000FF;
            else if (px >= 4 && py >= 2)
                expected = 0x00FF00;
            else if (py == 3 && px < 3)
                expected = 0xFF0000;
            else if (py == 0 && (px == 2 || px == 3))
                expected = (px + py) % 2 == 0 ? 0x808080 : 0xFFFFFF; // the pattern counts points
            SCOPED_TRACE(QStringLiteral("pixel (%1, %2)").arg(x).arg(y).toStdString());
            EXPECT_EQ(hex(pixelAt(image, x, y)), hex(expected));
        }
    EXPECT_EQ(hex(dc.pixel(4, 3)), hex(0x00FF00)) << "read back in points";

    // At a ratio between whole numbers the points share the pixels out, each pixel to one point.
    cMemDC between;
    // Here the ratio is set before the size: 5 points at 1.5 make 7.5, and the image is 8 pixels
    // wide. The expected row gives points 0, 2 and 4 two pixels each and points 1 and 3 one each.
    between.setPixelRatio(1.5);
    between.setWidth(5);
    between.setHeight(1);
    const QImage& shared = *between.hdc()->image();
    ASSERT_EQ(shared.width(), 8);
    for (int x = 0; x < 5; ++x)
        between.hdc()->setPixel(x, 0, x % 2 == 0 ? 0xFFFFFF : 0x0000FF);
    QString row;
    for (int x = 0; x < shared.width(); ++x)
        row += pixelAt(shared, x, 0) == 0xFFFFFF ? u'w' : pixelAt(shared, x, 0) == 0x0000FF ? u'r' : u'?';
    EXPECT_EQ(row.toStdString(), "wwrwwrww");
}

TEST(TemporaryFiles, NewEmptyFileWithThePrefixInTheTemporaryFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray saved = qgetenv("TMPDIR");
    // TMPDIR is pointed at a fresh folder, so the files land where they can be checked and are
    // removed along with the folder.
    qputenv("TMPDIR", folder.path().toLocal8Bit());

    EXPECT_EQ(mDeclares::ObtemPastaTemp(), folder.path() + QLatin1Char('/'));
    const QString first = mDeclares::ObtemArquivoTemp(QStringLiteral("ILS"));
    const QString second = mDeclares::ObtemArquivoTemp(QStringLiteral("ILS"));
    // Two calls with the same prefix must give two different files, each made at once and empty.
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String("ILS")));
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    }

    // qgetenv returns a null array when the variable was unset, so it is unset again rather than
    // set to nothing.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
}

TEST(DesktopFonts, FontsAreMadeOnceFromTheDescriptionsAndConvertedForASurface)
{
    std::map<int, LogFont> descriptions{
        {1, LogFont{-12, 400, false, false, false, 0, QStringLiteral("Icons")}},
        {2, LogFont{0, 700, false, false, false, 0, QStringLiteral("Caption")}},
        {3, LogFont{12, 800, true, false, false, 0, QStringLiteral("Small")}},
        {4, LogFont{-13, 400, false, true, false, 0, QStringLiteral("Tahoma")}},
        {5, LogFont{-11, 400, false, false, true, 0, QStringLiteral("Status")}},
        {6, LogFont{-11, 400, false, false, false, 0, QStringLiteral("Message")}},
    };
    bool iconReadable = true;
    // The reader captures descriptions and iconReadable by reference, so changes made later in the
    // test reach the next GetMetrics.
    cNCMetrics metrics([&](int number) -> std::optional<LogFont> {
        if (number == 1 && !iconReadable)
            return std::nullopt;
        return descriptions.at(number);
    });
    ASSERT_TRUE(metrics.GetMetrics());

    QImage surface(1, 1, QImage::Format_RGB32);
    // At 96 per inch, a height of -13 gives 13 * 72 / 96 = 9.75 points, as the first case expects.
    surface.setDotsPerMeterY(3780); // 96 pixels per inch
    struct Case {
        int number;
        double points;
        bool bold;
    };
    for (const Case c : {Case{4, 9.75, false}, Case{2, 8.0, true}, Case{3, 12.0, true}}) {
        SCOPED_TRACE(c.number);
        const QFont font = metrics.Font(&surface, c.number);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
    }
    EXPECT_TRUE(metrics.Font(&surface, 4).underline());
    EXPECT_EQ(metrics.Font(&surface, 4).family(), QStringLiteral("Tahoma"));

    // Weight 400 becomes Bold, while 700 and 800 both become Black.
    EXPECT_EQ(metrics.BoldenedFontHandle(4).weight(), QFont::Bold);
    EXPECT_EQ(metrics.BoldenedFontHandle(2).weight(), QFont::Black);
    EXPECT_EQ(metrics.BoldenedFontHandle(3).weight(), QFont::Black);

    const QFont* menu = metrics.FontHandle(4);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(metrics.FontHandle(4), menu) << "kept, not made again";
    EXPECT_EQ(menu->pixelSize(), 13);
    // 0 and 7, one on either side of the six described numbers, give null.
    EXPECT_EQ(metrics.FontHandle(0), nullptr);
    EXPECT_EQ(metrics.FontHandle(7), nullptr);

    descriptions[4].height = -16;
    ASSERT_TRUE(metrics.GetMetrics());
    // GetMetrics rereads the descriptions, so the font is made again at 16 pixels.
    EXPECT_EQ(metrics.FontHandle(4)->pixelSize(), 16) << "made again from the fresh description";

    iconReadable = false;
    // One unreadable description makes the whole GetMetrics fail.
    EXPECT_FALSE(metrics.GetMetrics());
}
