/*
 * Keeps a list of images at one fixed size and colour depth and hands them out for drawing. Every
 * image enters through addIcon, which passes it to fitted: colour goes to ARGB32, the mask to one
 * bit per pixel, both are scaled to the list's size, fully transparent pixels become masked and
 * the rest are reduced to the depth. addMasked cuts a bitmap strip into frames, feeds each to
 * addIcon, and removes every frame it added if one fails. Indices here start at 0, and every
 * accessor checks them with contains.
 */
#include "imagelist/imagelisthandle.h"

#include "imagelist/msaveicon.h"

#include <QPainter>

#include <array>
#include <utility>

namespace
{

// The sixteen colours a 4-bit list keeps.
constexpr std::array<QRgb, 16> kSixteenColours{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Squared RGB distance with alpha ignored: black against white gives 3 x 255 x 255 = 195075.
int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

QRgb nearestOfSixteen(QRgb colour)
{
    QRgb best = kSixteenColours[0];
    for (QRgb candidate : kSixteenColours) {
        // The strict < keeps the earlier table entry when two are equally near, so the table's
        // order decides ties.
        if (distance(colour, candidate) < distance(colour, best))
            best = candidate;
    }
    return best;
}

// 256 colours: the 6 x 6 x 6 colour cube, or one of the sixteen where that is nearer.
QRgb nearestOfPalette(QRgb colour)
{
    // step rounds a channel to the nearest multiple of 51: 25 gives 0, 26 gives 51, 130 gives 153.
    const auto step = [](int value) { return ((value + 25) / 51) * 51; };
    const QRgb cube = qRgb(step(qRed(colour)), step(qGreen(colour)), step(qBlue(colour)));
    const QRgb sixteen = nearestOfSixteen(colour);
    // On a tie the cube colour is chosen.
    return distance(colour, sixteen) < distance(colour, cube) ? sixteen : cube;
}

QRgb fiveBits(QRgb colour)
{
    // cut keeps the top five bits and repeats the top three in the low bits: 0xFF stays 0xFF, 0x80
    // becomes 0x84.
    const auto cut = [](int value) { return (value & 0xF8) | (value >> 5); };
    return qRgb(cut(qRed(colour)), cut(qGreen(colour)), cut(qBlue(colour)));
}

// Below 32 bits a list keeps no alpha: a pixel is shown whole or masked.
QRgb reduced(QRgb colour, int depth)
{
    switch (depth) {
    case 4:
        return nearestOfSixteen(colour);
    case 8:
        return nearestOfPalette(colour);
    case 16:
        return fiveBits(colour);
    case 24:
        // Depth 24 only forces full alpha. The 4-, 8- and 16-bit results are built with qRgb and
        // are opaque as well. Depths 0 and 32 keep the colour, partial alpha included.
        return colour | 0xFF000000u;
    default:
        return colour;
    }
}

} // namespace

bool ImageListHandle::isColourDepth(int depth)
{
    return depth == 0 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

ImageListHandle::ImageListHandle(int width, int height, int depth)
    : m_width(width), m_height(height), m_depth(depth)
{
}

std::unique_ptr<ImageListHandle> ImageListHandle::create(int width, int height, int flags)
{
    // The mask bit is stripped from flags to leave the depth: flags 9 give depth 8.
    const int depth = flags & ~kMaskFlag;
    // The size must also give an icon record that fits a file, checked at the 32-bit layout.
    if (width < 1 || height < 1 || !isColourDepth(depth) || !mSaveIcon::recordSize(width, height, 1))
        return nullptr;
    return std::unique_ptr<ImageListHandle>(new ImageListHandle(width, height, depth));
}

std::optional<IconImage> ImageListHandle::fitted(const IconImage& icon) const
{
    if (icon.isNull())
        return std::nullopt;
    const QSize size(m_width, m_height);
    IconImage image;
    image.color = icon.color.convertToFormat(QImage::Format_ARGB32);
    // An icon without a mask shows every pixel.
    image.mask = icon.mask.isNull() ? IconImage::opaqueMask(icon.color.size())
                                    : icon.mask.convertToFormat(QImage::Format_Mono);
    if (image.color.isNull() || image.mask.isNull())
        return std::nullopt;
    // The mask is first brought to the colour's size so that the scaling below treats both alike.
    if (image.mask.size() != image.color.size())
        image.mask = image.mask.scaled(image.color.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image.color.size() != size) {
        image.color = image.color.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.mask = image.mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (image.color.isNull() || image.mask.isNull())
        return std::nullopt;
    // The mask gets a fixed two-entry table; the code below uses only the index, 1 meaning masked.
    image.mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.color.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            // A pixel already masked keeps its colour untouched.
            if (image.mask.pixelIndex(x, y) == 1)
                continue;
            // A shown pixel with zero alpha becomes masked and keeps its colour. Every other shown
            // pixel is reduced to the list's depth.
            if (qAlpha(line[x]) == 0)
                image.mask.setPixel(x, y, 1);
            else
                line[x] = reduced(line[x], m_depth);
        }
    }
    // The hotspot is always reset to the middle, whatever the incoming icon carried.
    image.xHotspot = m_width / 2;
    image.yHotspot = m_height / 2;
    return image;
}

int ImageListHandle::addIcon(const IconImage& icon)
{
    // The count cap keeps ImageCount within 16 bits.
    if (imageCount() >= kMaxImages)
        return -1;
    auto image = fitted(icon);
    if (!image)
        return -1;
    m_images.push_back(std::move(*image));
    return imageCount() - 1;
}

int ImageListHandle::addMasked(const QImage& bitmap, std::optional<QRgb> maskColor)
{
    if (bitmap.isNull())
        return -1;
    // Columns left over past the last whole frame are ignored: a 50-pixel strip in a 16-pixel list
    // gives 3 frames. A strip narrower than one image adds nothing.
    const int frames = bitmap.width() / m_width;
    if (frames < 1 || imageCount() + frames > kMaxImages)
        return -1;
    const QImage colours = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (colours.isNull())
        return -1;
    // first is both the returned index and the point the list is cut back to on failure.
    const int first = imageCount();
    for (int frame = 0; frame < frames; ++frame) {
        IconImage icon;
        // A bitmap is opaque: alpha plays no part in it.
        icon.color = QImage(m_width, m_height, QImage::Format_ARGB32);
        icon.mask = IconImage::opaqueMask(QSize(m_width, m_height));
        if (icon.color.isNull() || icon.mask.isNull()) {
            // Frames already added by earlier passes are removed again, so a failed call adds
            // nothing.
            m_images.resize(first);
            return -1;
        }
        icon.color.fill(qRgb(0, 0, 0));
        // Rows below the strip's height keep the black fill; the loop after this one masks them.
        for (int y = 0; y < m_height && y < colours.height(); ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(colours.constScanLine(y)) + frame * m_width;
            auto* target = reinterpret_cast<QRgb*>(icon.color.scanLine(y));
            for (int x = 0; x < m_width; ++x) {
                // Alpha is forced opaque before the compare, so a transparent source pixel counts
                // by its RGB alone.
                const QRgb colour = source[x] | 0xFF000000u;
                if (maskColor && (colour & 0xFFFFFF) == (*maskColor & 0xFFFFFF)) {
                    target[x] = qRgb(0, 0, 0);
                    icon.mask.setPixel(x, y, 1);
                } else {
                    target[x] = colour;
                }
            }
        }
        // A strip lower than the list's images leaves their lower rows clear, not black.
        for (int y = colours.height(); y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                icon.mask.setPixel(x, y, 1);
        // Each frame still passes through fitted, which reduces its colours to the depth. It is
        // already the list's size, so no scaling happens.
        if (addIcon(icon) < 0) {
            m_images.resize(first);
            return -1;
        }
    }
    return first;
}

std::optional<IconImage> ImageListHandle::icon(int index) const
{
    if (!contains(index))
        return std::nullopt;
    return m_images[index];
}

bool ImageListHandle::remove(int index)
{
    if (!contains(index))
        return false;
    m_images.erase(m_images.begin() + index);
    return true;
}

// Copying or swapping an image with itself leaves the list unchanged and returns true.
bool ImageListHandle::copy(int destination, int source, bool swap)
{
    if (!contains(destination) || !contains(source))
        return false;
    if (swap)
        std::swap(m_images[destination], m_images[source]);
    else
        m_images[destination] = m_images[source];
    return true;
}

QImage ImageListHandle::picture(int index) const
{
    // An index outside the list gives a null image rather than an error.
    return contains(index) ? m_images[index].picture() : QImage();
}

QRect ImageListHandle::imageRect(int index) const
{
    return contains(index) ? QRect(0, 0, m_width, m_height) : QRect();
}

void ImageListHandle::draw(QPainter& painter, int index, int x, int y) const
{
    // An index outside the list draws nothing.
    if (contains(index))
        painter.drawImage(x, y, m_images[index].picture());
}
