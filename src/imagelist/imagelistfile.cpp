/*
 * Reads and writes the image list file as three parts: a header, a block of icon records and an
 * optional block of key text. read takes the first 32-bit value as the magic number or, in the
 * older form, as the record byte count. It then reads the records, and the key text if any bytes
 * follow. readExactly fetches every variable-length block and reports data that ends too soon.
 * write always emits the form with the magic number.
 */
#include "imagelist/imagelistfile.h"

#include "imagelist/imagelisterrors.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace
{

// Reads go in pieces of at most 1 MiB, so a huge claimed length costs memory only as fast as the
// device really delivers bytes.
constexpr qint64 kChunk = 1 << 20;

// Exactly count bytes, or nullopt when the data ends before them. Memory grows with what was
// really read, never with what a length in the file claims.
std::optional<QByteArray> readExactly(QIODevice& device, qint64 count)
{
    if (count < 0)
        return std::nullopt;
    // On a random-access device the remaining byte count is known, so a length that overshoots it
    // is refused before any read. A sequential device relies on the loop meeting an empty read.
    if (!device.isSequential() && count > device.size() - device.pos())
        return std::nullopt;
    QByteArray bytes;
    while (bytes.size() < count) {
        const QByteArray part = device.read(std::min(kChunk, count - bytes.size()));
        // An empty read means the data ended or failed before count bytes arrived.
        if (part.isEmpty())
            return std::nullopt;
        bytes.append(part);
    }
    return bytes;
}

std::optional<qint32> readInt(QIODevice& device)
{
    const auto bytes = readExactly(device, 4);
    if (!bytes)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes->constData());
}

QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

} // namespace

ImageListFile::ReadResult ImageListFile::read(QIODevice& device)
{
    ReadResult result;
    const auto first = readInt(device);
    if (!first) {
        result.error = ImageListErrors::kPastEndOfFile;
        return result;
    }
    qint32 count = *first;
    // An older file starting with, say, N = 500 does not match the magic number, so 500 is the
    // count and the version stays 0.
    if (quint32(*first) == kMagic) {
        const auto version = readInt(device);
        // When the version is missing, n stays empty too, so either gap gives error 62.
        const auto n = version ? readInt(device) : std::nullopt;
        if (!n) {
            result.error = ImageListErrors::kPastEndOfFile;
            return result;
        }
        result.contents.version = *version;
        count = *n;
    }
    // A count of zero or below is error 9, not 62.
    if (count < 1) {
        result.error = ImageListErrors::kSubscriptOutOfRange;
        return result;
    }
    auto records = readExactly(device, count);
    if (!records) {
        result.error = ImageListErrors::kPastEndOfFile;
        return result;
    }
    result.contents.records = std::move(*records);

    // The key text is optional: a file may end right after its records.
    if (device.atEnd())
        return result;
    const auto length = readInt(device);
    if (!length) {
        result.error = ImageListErrors::kPastEndOfFile;
        return result;
    }
    // A negative key length is a format error (321), while a negative record count is error 9
    // above.
    if (*length < 0) {
        result.error = ImageListErrors::kInvalidFileFormat;
        return result;
    }
    auto keys = readExactly(device, *length);
    if (!keys) {
        result.error = ImageListErrors::kPastEndOfFile;
        return result;
    }
    result.contents.keyText = std::move(*keys);
    return result;
}

bool ImageListFile::write(QIODevice& device, const Contents& contents)
{
    QByteArray head;
    head += int32Bytes(qint32(kMagic));
    head += int32Bytes(contents.version);
    head += int32Bytes(qint32(contents.records.size()));
    // Each write must accept its whole block. The && chain stops at the first short write and
    // returns false.
    const QByteArray tail = int32Bytes(qint32(contents.keyText.size()));
    return device.write(head) == head.size() && device.write(contents.records) == contents.records.size() &&
           device.write(tail) == tail.size() && device.write(contents.keyText) == contents.keyText.size();
}
