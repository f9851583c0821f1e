/*
 * Converts between an icon's colour image with a 1-bit mask and one ARGB picture, where mask index
 * 1 marks transparent pixels and 0 opaque ones. picture clears masked pixels; fromPicture builds
 * the mask from fully transparent pixels and centres the hotspot.
 */
#include "imagelist/iconimage.h"

QImage IconImage::opaqueMask(QSize size)
{
    QImage mask(size, QImage::Format_Mono);
    // A size that cannot be allocated yields a null mask, which callers check.
    if (mask.isNull())
        return mask;
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Every pixel starts opaque.
    mask.fill(0);
    return mask;
}

QImage IconImage::picture() const
{
    if (color.isNull())
        return {};
    QImage shown = color.convertToFormat(QImage::Format_ARGB32);
    // A missing or mismatched mask is ignored rather than applied.
    if (mask.isNull() || mask.size() != shown.size())
        return shown;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (mask.pixelIndex(x, y) == 1)
                line[x] = 0;
        }
    }
    return shown;
}

IconImage IconImage::fromPicture(const QImage& picture)
{
    IconImage icon;
    icon.color = picture.convertToFormat(QImage::Format_ARGB32);
    icon.mask = opaqueMask(icon.color.size());
    if (icon.mask.isNull())
        return icon;
    // The hotspot is the centre, so a 32 x 32 picture gets (16, 16).
    icon.xHotspot = icon.color.width() / 2;
    icon.yHotspot = icon.color.height() / 2;
    for (int y = 0; y < icon.color.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(icon.color.constScanLine(y));
        for (int x = 0; x < icon.color.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                icon.mask.setPixel(x, y, 1);
        }
    }
    return icon;
}
