/*
 * Reads an animated cursor file into its pictures. The RIFF body is split into chunks, and each
 * "icon" inside a "fram" list is decoded as a cursor or icon image. The frames are then arranged
 * by the "seq " list when there is one, otherwise in stored order. Any malformed chunk, missing
 * frame or unreadable frame turns the result empty.
 */
#include "imagelist/editor/anicursor.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <optional>

namespace
{

struct Chunk {
    QByteArray id;
    QByteArray data;
    QByteArray listType; // of a "LIST" chunk
};

// The caller must ensure that at plus 4 is within bytes.
quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The chunks of a RIFF body; nullopt when a chunk runs past the end.
std::optional<QList<Chunk>> chunks(const QByteArray& body)
{
    QList<Chunk> out;
    qsizetype at = 0;
    // Each chunk has an 8-byte header: a 4-byte id and a 4-byte little-endian size.
    while (at + 8 <= body.size()) {
        Chunk chunk;
        chunk.id = body.mid(at, 4);
        const quint32 size = u32(body, at + 4);
        // The comparison is done in 64 bits, so a size near 4 GiB cannot wrap around. A size
        // larger than the bytes left after the header rejects the whole body.
        if (size > quint64(body.size() - at - 8))
            return std::nullopt;
        chunk.data = body.mid(at + 8, size);
        // A LIST chunk starts with its 4-byte list type, which is split off so that data holds
        // only the inner chunks.
        if (chunk.id == "LIST" && chunk.data.size() >= 4) {
            chunk.listType = chunk.data.left(4);
            chunk.data = chunk.data.mid(4);
        }
        out.append(chunk);
        // Chunks with an odd size carry a pad byte. For example, a size of 5 advances at by 8 + 5
        // + 1 = 14.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return out;
}

QImage frameImage(const QByteArray& data)
{
    // The format is forced, first as cur and then as ico, because content detection is turned off.
    // The first format that reads a non-null image wins.
    for (const char* format : {"cur", "ico"}) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setDecideFormatFromContent(false);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace

QList<QImage> AniCursor::steps(const QByteArray& file)
{
    // The 12-byte header must be "RIFF", a size, and "ACON". The chunks start after it.
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "ACON")
        return {};
    const auto top = chunks(file.mid(12));
    if (!top)
        return {};
    QList<QImage> frames;
    QList<quint32> sequence;
    for (const Chunk& chunk : *top) {
        if (chunk.id == "LIST" && chunk.listType == "fram") {
            const auto icons = chunks(chunk.data);
            if (!icons)
                return {};
            for (const Chunk& icon : *icons) {
                if (icon.id == "icon")
                    frames.append(frameImage(icon.data));
            }
        } else if (chunk.id == "seq ") {
            // Each step is a 4-byte frame index; trailing bytes fewer than 4 are ignored.
            for (qsizetype at = 0; at + 4 <= chunk.data.size(); at += 4)
                sequence.append(u32(chunk.data, at));
        }
    }
    if (sequence.isEmpty()) {
        // Without a sequence, each frame plays once in order: 0, 1, ..., n-1.
        for (quint32 i = 0; i < quint32(frames.size()); ++i)
            sequence.append(i);
    }
    QList<QImage> steps;
    for (quint32 frame : sequence) {
        // A step that points past the frames, or at a frame that failed to decode, empties the
        // whole result.
        if (frame >= quint32(frames.size()) || frames[qsizetype(frame)].isNull())
            return {};
        steps.append(frames[qsizetype(frame)]);
    }
    return steps;
}
