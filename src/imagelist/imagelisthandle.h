#pragma once

#include "imagelist/iconimage.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// The list of equally sized images, each with its mask, that an image list control owns and
// that the menus draw from (the control's hIml). Every image is kept at the list's size and
// colour depth: icons of another size are scaled to it, and colours are reduced to the depth.
class ImageListHandle
{
public:
    static constexpr int kMaskFlag = 1;
    // ImageCount and the key count are kept in 16 bits.
    static constexpr int kMaxImages = 32767;

    // A new empty list of width x height pixels; flags are the colour depth (0 for the
    // display's, 4, 8, 16, 24 or 32) plus kMaskFlag. nullptr for a size or depth it cannot keep.
    static std::unique_ptr<ImageListHandle> create(int width, int height, int flags);
    // 0 (the display's, 32 bits with alpha here), 4, 8, 16, 24 or 32.
    static bool isColourDepth(int depth);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int colourDepth() const { return m_depth; }
    int imageCount() const { return static_cast<int>(m_images.size()); }

    // Adds one image from an icon; its index, or -1 when the list cannot take it.
    int addIcon(const IconImage& icon);
    // Adds bitmap as a strip of images, each the list's width, cut from the left; the pixels of
    // maskColor (RGB compared, alpha ignored) become transparent and black. No mask colour when
    // maskColor is nullopt. The index of the first image, or -1 when nothing was added.
    int addMasked(const QImage& bitmap, std::optional<QRgb> maskColor);
    // The image as a new icon (hotspot in its middle); nullopt outside the list.
    std::optional<IconImage> icon(int index) const;
    bool remove(int index);
    // Copies image source over image destination, or with swap lets the two trade places.
    bool copy(int destination, int source, bool swap);

    // What drawing image index shows (masked pixels transparent); null outside the list.
    QImage picture(int index) const;
    QRect imageRect(int index) const;
    // Draws image index with its top left corner at (x, y).
    void draw(QPainter& painter, int index, int x, int y) const;

private:
    ImageListHandle(int width, int height, int depth);
    bool contains(int index) const { return index >= 0 && index < imageCount(); }
    // The icon brought to the list's size and depth, every fully transparent pixel masked.
    std::optional<IconImage> fitted(const IconImage& icon) const;

    int m_width;
    int m_height;
    int m_depth;
    std::vector<IconImage> m_images;
};
