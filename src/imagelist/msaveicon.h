#pragma once

#include "imagelist/iconimage.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// An icon as bytes and back: the record that both the image list file and the image list's
// persisted properties are made of. All integers little-endian, signed 32-bit:
//   fIcon, xHotspot, yHotspot, then the colour bitmap, then the mask bitmap, each bitmap a
//   24-byte description (type, width, height, bytes per row, planes, bits per pixel, bits)
//   followed by its pixels, rows bottom-up.
// The pixel blocks have fixed lengths that decide where the next record starts: colour
// w x h x 4 bytes at 32 bits (version 1 or more), (3w + 3) x h at 24 bits (version 0 or less);
// mask 4 x ((R + 3) div 4) x h with R = (w + 7) / 8 rounded half to even. A block may be longer
// than its pixels; the rest is zero.
namespace mSaveIcon
{

inline constexpr int kDescriptionSize = 24;
inline constexpr int kIconHeaderSize = 12;

// Block lengths for a bitmap of width x height; nullopt for a size no record can hold.
std::optional<qint64> colorBlockSize(qint64 width, qint64 height, qint32 version);
std::optional<qint64> maskBlockSize(qint64 width, qint64 height);
// Bytes of a whole icon record of width x height; nullopt when it would not fit in the 32-bit
// byte count of the file.
std::optional<qint64> recordSize(qint64 width, qint64 height, qint32 version);

// Writes the record of icon at offset (the buffer grows as needed); size is its length.
// False for an icon without colour picture or of a size no record can hold.
bool IconToBytes(const IconImage& icon, QByteArray& buffer, qsizetype offset, qsizetype& size,
                 qint32 version);

// Rebuilds an icon from the record at offset, reading nothing outside buffer; size is the
// record's length. False, with icon untouched, when the record does not fit in the buffer or
// does not describe an icon. A colour block whose alpha bytes are all zero is opaque (the
// mask alone says what is transparent); otherwise its alpha counts.
bool BytesToIcon(IconImage& icon, QByteArrayView buffer, qsizetype offset, qsizetype& size, qint32 version);

} // namespace mSaveIcon
