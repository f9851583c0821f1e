// The animated cursor reader: any bytes give either the pictures of the cursor's steps, every
// one of them a picture, or nothing; never a crash, a hang or a read past the data.

#include "fuzzsupport.h"

#include "imagelist/editor/anicursor.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <cstdint>

namespace
{

// Writes the value as four little-endian bytes, the byte order of every RIFF size and field built
// here.
QByteArray u32(quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

// Lays out the chunk as id, size, then data, adding one zero byte after odd-sized data so the next
// chunk starts at an even offset; the size field keeps the unpadded count, so 5 data bytes make a
// 14-byte chunk.
QByteArray chunk(const QByteArray& id, const QByteArray& data)
{
    QByteArray out = id + u32(quint32(data.size())) + data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}

QByteArray icon(int size, QRgb colour)
{
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "ico").write(picture);
    return buffer.data();
}

// The first header value, 36, is the header's own length (nine four-byte values); the frame and
// sequence counts follow the real lists.
QByteArray ani(const QList<QByteArray>& frames, const QList<quint32>& sequence)
{
    QByteArray header;
    for (quint32 value : {36u, quint32(frames.size()), quint32(sequence.size()), 0u, 0u, 0u, 0u, 10u, 1u})
        header += u32(value);
    QByteArray icons = "fram";
    for (const QByteArray& frame : frames)
        icons += chunk("icon", frame);
    QByteArray body = "ACON" + chunk("anih", header) + chunk("LIST", icons);
    if (!sequence.isEmpty()) {
        QByteArray seq;
        for (quint32 step : sequence)
            seq += u32(step);
        body += chunk("seq ", seq);
    }
    // The RIFF size counts only the body, not the eight bytes of "RIFF" and the size itself.
    return "RIFF" + u32(quint32(body.size())) + body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QImage> steps = AniCursor::steps(file);
    // An empty list passes; only a null picture among the steps breaks the property.
    for (const QImage& step : steps)
        fuzzCheck(!step.isNull(), "every step is a picture");
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    const QByteArray red = icon(16, qRgb(255, 0, 0));
    const QByteArray green = icon(32, qRgb(0, 255, 0));
    // Seeds cover two frames played in order, a sequence that revisits frames, a sequence naming
    // step 2 of a single frame, an icon cut to 30 bytes, and a RIFF whose size covers "ACON"
    // alone.
    return {ani({red, green}, {}), ani({red, green}, {1, 0, 1}), ani({red}, {0, 2}), ani({red.left(30)}, {}),
            QByteArray("RIFF\x04\0\0\0ACON", 12)};
}
