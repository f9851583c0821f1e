/*
 * Converts icons to and from the fixed-layout records of the image list file and persisted
 * properties, and computes the records' block lengths. colorBlockSize, maskBlockSize and
 * recordSize give the lengths that decide where each record ends. The pixel rows use colorStride
 * and maskStride, which never exceed those block rows, so padding stays inside the block.
 * IconToBytes writes a header, a colour description with its bottom-up BGR(A) pixels, and a mask
 * description with its bits. BytesToIcon reads the width and height from the colour description,
 * checks the whole record against the buffer, and rebuilds the icon.
 */
#include "imagelist/msaveicon.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace mSaveIcon
{

namespace
{

constexpr qint64 kMaxRecord = std::numeric_limits<qint32>::max();

// Each side must lie between 1 and the largest 32-bit value before any block arithmetic is done.
bool validSize(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= kMaxRecord && height <= kMaxRecord;
}

// (w + 7) / 8 rounded to the nearest whole number, halves to the even one.
qint64 maskRowUnits(qint64 width)
{
    const qint64 whole = (width + 7) / 8;
    const qint64 rest = (width + 7) % 8;
    if (rest > 4 || (rest == 4 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

qint64 colorStride(qint64 width, qint32 version)
{
    // At version 0 a row of w = 5 takes 15 bytes, rounded up to 16.
    return version >= 1 ? width * 4 : (width * 3 + 3) / 4 * 4;
}

qint64 maskStride(qint64 width)
{
    // One bit per pixel, rows padded to whole 32-bit words: w = 33 gives 8 bytes.
    return (width + 31) / 32 * 4;
}

void put32(QByteArray& buffer, qsizetype at, qint32 value)
{
    qToLittleEndian<qint32>(value, buffer.data() + at);
}

void put16(QByteArray& buffer, qsizetype at, qint16 value)
{
    qToLittleEndian<qint16>(value, buffer.data() + at);
}

qint32 get32(QByteArrayView buffer, qsizetype at)
{
    return qFromLittleEndian<qint32>(buffer.data() + at);
}

void writeDescription(QByteArray& buffer, qsizetype at, qint32 width, qint32 height, qint32 rowBytes,
                      qint16 bitsPixel)
{
    // The seven fields make up the 24-byte kDescriptionSize.
    put32(buffer, at, 0);          // bmType
    put32(buffer, at + 4, width);  // bmWidth
    put32(buffer, at + 8, height); // bmHeight
    put32(buffer, at + 12, rowBytes);
    put16(buffer, at + 16, 1); // bmPlanes
    put16(buffer, at + 18, bitsPixel);
    put32(buffer, at + 20, 0); // bmBits: nothing a record can use
}

// Uses alpha when some shown pixel is not fully opaque; a picture without it is written with
// zero alpha bytes, as the mask alone describes it.
bool usesAlpha(const IconImage& icon)
{
    for (int y = 0; y < icon.color.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(icon.color.constScanLine(y));
        for (int x = 0; x < icon.color.width(); ++x) {
            // A null mask counts as showing every pixel.
            const bool masked = !icon.mask.isNull() && icon.mask.pixelIndex(x, y) == 1;
            if (!masked && qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<qint64> colorBlockSize(qint64 width, qint64 height, qint32 version)
{
    if (!validSize(width, height))
        return std::nullopt;
    // The row length comes from the layout formula, not the stride. At version 0 w = 5 gives 18
    // bytes, and a height of 2 gives 36.
    const qint64 row = version >= 1 ? width * 4 : width * 3 + 3;
    // Dividing rather than multiplying keeps the overflow check itself from overflowing.
    if (row > kMaxRecord / height)
        return std::nullopt;
    return row * height;
}

std::optional<qint64> maskBlockSize(qint64 width, qint64 height)
{
    if (!validSize(width, height))
        return std::nullopt;
    // w = 16 gives R = 3, so each row takes 4 bytes.
    const qint64 row = 4 * ((maskRowUnits(width) + 3) / 4);
    if (row > kMaxRecord / height)
        return std::nullopt;
    return row * height;
}

std::optional<qint64> recordSize(qint64 width, qint64 height, qint32 version)
{
    const auto color = colorBlockSize(width, height, version);
    const auto mask = maskBlockSize(width, height);
    if (!color || !mask)
        return std::nullopt;
    // Header plus two descriptions plus both blocks. A 16 x 16 icon at version 1 gives 12 + 48 +
    // 1024 + 64 = 1148 bytes.
    const qint64 total = kIconHeaderSize + 2 * kDescriptionSize + *color + *mask;
    if (total > kMaxRecord)
        return std::nullopt;
    return total;
}

bool IconToBytes(const IconImage& icon, QByteArray& buffer, qsizetype offset, qsizetype& size, qint32 version)
{
    if (icon.isNull() || offset < 0)
        return false;
    const qint64 width = icon.color.width();
    const qint64 height = icon.color.height();
    const auto total = recordSize(width, height, version);
    if (!total)
        return false;
    // recordSize succeeded, so colorBlockSize has a value for the same arguments.
    const qint64 colorBlock = *colorBlockSize(width, height, version);
    const QImage color = icon.color.convertToFormat(QImage::Format_ARGB32);
    // A mask of another size than the picture is replaced by one that shows every pixel.
    const QImage mask = icon.mask.isNull() || icon.mask.size() != icon.color.size()
                            ? IconImage::opaqueMask(icon.color.size())
                            : icon.mask.convertToFormat(QImage::Format_Mono);
    if (color.isNull() || mask.isNull())
        return false;

    // The buffer is grown only when the record runs past its end. The record's range is then
    // zeroed so that padding and unset mask bits are 0.
    if (buffer.size() < offset + *total)
        buffer.append(QByteArray(offset + *total - buffer.size(), '\0'));
    std::fill(buffer.begin() + offset, buffer.begin() + offset + *total, '\0');

    // fIcon is stored as 1 or 0.
    put32(buffer, offset, icon.fIcon ? 1 : 0);
    put32(buffer, offset + 4, icon.xHotspot);
    put32(buffer, offset + 8, icon.yHotspot);

    const qsizetype colorAt = offset + kIconHeaderSize;
    const bool thirtyTwo = version >= 1;
    // The colour description says 32 bits and w x 4 row bytes at every version; how the pixels are
    // laid out depends on version alone.
    writeDescription(buffer, colorAt, qint32(width), qint32(height), qint32(width * 4), 32);
    // Alpha bytes carry values only at version 1 or more, and only when some shown pixel is not
    // opaque. Otherwise they stay zero, which BytesToIcon reads back as opaque.
    const bool alpha = thirtyTwo && usesAlpha(icon);
    const qint64 stride = colorStride(width, version);
    char* pixels = buffer.data() + colorAt + kDescriptionSize;
    for (qint64 row = 0; row < height; ++row) {
        // Block row 0 holds the picture's last line.
        const auto* line = reinterpret_cast<const QRgb*>(color.constScanLine(int(height - 1 - row)));
        char* out = pixels + row * stride;
        for (qint64 x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            *out++ = char(qBlue(pixel));
            *out++ = char(qGreen(pixel));
            *out++ = char(qRed(pixel));
            if (thirtyTwo)
                *out++ = alpha ? char(qAlpha(pixel)) : '\0';
        }
    }

    const qsizetype maskAt = colorAt + kDescriptionSize + colorBlock;
    // Mask row bytes in the description are w rounded up to 16-bit words: w = 20 gives 4.
    writeDescription(buffer, maskAt, qint32(width), qint32(height), qint32((width + 15) / 16 * 2), 1);
    const qint64 maskRow = maskStride(width);
    char* bits = buffer.data() + maskAt + kDescriptionSize;
    for (qint64 row = 0; row < height; ++row) {
        char* out = bits + row * maskRow;
        const int y = int(height - 1 - row);
        for (qint64 x = 0; x < width; ++x) {
            // A set bit marks a transparent pixel. The leftmost pixel of each byte is its high
            // bit.
            if (mask.pixelIndex(int(x), y) == 1)
                out[x / 8] = char(out[x / 8] | (0x80 >> (x % 8)));
        }
    }
    size = qsizetype(*total);
    return true;
}

bool BytesToIcon(IconImage& icon, QByteArrayView buffer, qsizetype offset, qsizetype& size, qint32 version)
{
    // available goes negative for an offset past the buffer's end, and the check below refuses
    // that.
    const qint64 available = qint64(buffer.size()) - offset;
    // The header and colour description must be present before the width and height can be read.
    if (offset < 0 || available < kIconHeaderSize + kDescriptionSize)
        return false;
    // Width and height sit at bytes 4 and 8 of the colour description.
    const qint32 width = get32(buffer, offset + kIconHeaderSize + 4);
    const qint32 height = get32(buffer, offset + kIconHeaderSize + 8);
    const auto colorBlock = colorBlockSize(width, height, version);
    const auto total = recordSize(width, height, version);
    // Every size is checked against the bytes actually there before any image is allocated.
    if (!colorBlock || !total || *total > available)
        return false;
    const qsizetype maskAt = offset + kIconHeaderSize + kDescriptionSize + qsizetype(*colorBlock);
    // An icon's mask covers its picture exactly.
    if (get32(buffer, maskAt + 4) != width || get32(buffer, maskAt + 8) != height)
        return false;

    IconImage result;
    result.fIcon = true; // whatever was stored: the record rebuilds an icon
    result.xHotspot = get32(buffer, offset + 4);
    result.yHotspot = get32(buffer, offset + 8);
    result.color = QImage(width, height, QImage::Format_ARGB32);
    result.mask = IconImage::opaqueMask(QSize(width, height));
    if (result.color.isNull() || result.mask.isNull())
        return false;

    const bool thirtyTwo = version >= 1;
    const qint64 stride = colorStride(width, version);
    const auto* pixels =
        reinterpret_cast<const uchar*>(buffer.data() + offset + kIconHeaderSize + kDescriptionSize);
    bool alpha = false;
    // A version-1 block has no row padding, so its alpha bytes lie every fourth byte. A single
    // nonzero alpha byte makes alpha count for every pixel.
    if (thirtyTwo) {
        for (qint64 i = 0; i < qint64(width) * height && !alpha; ++i)
            alpha = pixels[i * 4 + 3] != 0;
    }
    for (qint64 row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.color.scanLine(int(height - 1 - row)));
        const uchar* in = pixels + row * stride;
        for (qint64 x = 0; x < width; ++x) {
            const int blue = *in++;
            const int green = *in++;
            const int red = *in++;
            const int a = thirtyTwo ? *in++ : 255;
            // Without alpha each pixel is opaque, and the mask alone gives transparency.
            line[x] = qRgba(red, green, blue, alpha ? a : 255);
        }
    }

    const qint64 maskRow = maskStride(width);
    const auto* bits = reinterpret_cast<const uchar*>(buffer.data() + maskAt + kDescriptionSize);
    for (qint64 row = 0; row < height; ++row) {
        const uchar* in = bits + row * maskRow;
        const int y = int(height - 1 - row);
        for (qint64 x = 0; x < width; ++x) {
            // Set bits become masked pixels; clear bits keep the all-shown start.
            if (in[x / 8] & (0x80 >> (x % 8)))
                result.mask.setPixel(int(x), y, 1);
        }
    }
    // icon is assigned only here, so every earlier failure leaves it as it was.
    icon = std::move(result);
    size = qsizetype(*total);
    return true;
}

} // namespace mSaveIcon
