// The tray menu's icons: an image list file in the program's resources, read through the image
// list, and the very pictures the icon painter paints.
#include "shell/traymenuicons.h"
#include "support/menuiconchecks.h"

namespace
{

// Each entry names a set, its loader, the resource path of its image list and the painter whose
// pictures it must match. The remaining numbers go to MenuIconChecks as they stand.
const MenuIconSet kSets[] = {
    {"tray window", TrayMenuIcons::load, TrayMenuIcons::resourcePath, MenuIconPainter::trayIcons, 9, {1, 7}},
};

TEST(MenuIcons, LoadThroughTheImageListAsTheIconPainterPaintsThem)
{
    // For every set, the pictures read through the image list must equal the ones the painter
    // paints.
    for (const MenuIconSet& set : kSets)
        MenuIconChecks::expectLoadedAsPainted(set);
}

// The comparison forgives the one step of rounding that blending may take on the edges, and
// nothing a changed picture in the painter would show.
TEST(MenuIcons, AChangedPictureStillDiffersFromTheStoredOne)
{
    const QList<QImage> painted = MenuIconPainter::trayIcons();
    const QImage stored = IconImage::fromPicture(painted[0]).picture();
    // (-1, -1) means no pixel found yet. Each scan keeps the first fitting pixel in row order.
    QPoint edge(-1, -1);
    QPoint solid(-1, -1);
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            const int alpha = qAlpha(stored.pixel(x, y));
            const int green = qGreen(stored.pixel(x, y));
            // Alpha and green both strictly between 1 and 254 leave room for the nudges below:
            // alpha minus 1 stays partly transparent, and green plus 2 stays within 255.
            if (edge.x() < 0 && alpha > 1 && alpha < 254 && green > 1 && green < 254)
                edge = QPoint(x, y);
            // A fully opaque pixel with green below 254 can take one more step of green without
            // overflowing.
            if (solid.x() < 0 && alpha == 255 && green < 254)
                solid = QPoint(x, y);
        }
    }
    ASSERT_GE(edge.x(), 0) << "the icon has no partly transparent pixel to change";
    ASSERT_GE(solid.x(), 0) << "the icon has no opaque pixel to change";
    // Copies the stored picture and shifts one pixel's green and alpha. For example, (edge, 0, 2)
    // raises green by two and leaves alpha as it is.
    const auto changed = [&stored](QPoint at, int alpha, int green) {
        QImage picture = stored;
        const QRgb p = picture.pixel(at);
        picture.setPixel(at, qRgba(qRed(p), qGreen(p) + green, qBlue(p), qAlpha(p) + alpha));
        return picture;
    };
    QImage transparentTouched = stored;
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            // Only the first fully transparent pixel gets alpha 1. Setting y to the height and
            // breaking ends both loops at once.
            if (qAlpha(stored.pixel(x, y)) == 0) {
                transparentTouched.setPixel(x, y, qRgba(0, 0, 0, 1));
                y = stored.height();
                break;
            }
        }
    }
    const struct {
        const char* name;
        QImage now;
        bool same;
    } cases[] = {
        {"the same picture", stored, true},
        {"an edge pixel one off in green", changed(edge, 0, 1), true},
        {"an edge pixel one off in alpha", changed(edge, -1, 0), true},
        {"an edge pixel two off in green", changed(edge, 0, 2), false},
        {"an opaque pixel one off in green", changed(solid, 0, 1), false},
        {"a transparent pixel no longer transparent", transparentTouched, false},
        {"another icon in its place", IconImage::fromPicture(painted[2]).picture(), false},
        {"another size", stored.scaled(8, 8), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No value means the pictures match within the allowed rounding. Otherwise the text
        // describes the difference and is printed if the expectation fails.
        const std::optional<std::string> difference = MenuIconChecks::pictureDifference(stored, c.now);
        EXPECT_EQ(!difference.has_value(), c.same) << difference.value_or("no difference found");
    }
}

TEST(MenuIcons, FilesHold32BitRecordsOf1148BytesWithoutKeys)
{
    for (const MenuIconSet& set : kSets)
        MenuIconChecks::expect32BitRecordsWithoutKeys(set);
}

} // namespace
