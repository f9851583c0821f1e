#pragma once

#include "imagelist/qornimagelist.h"
#include "platform/commondialog.h"
#include "support/fakes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

// A picture of one colour.
inline QImage solid(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// A bitmap strip of frames, frame i drawn in colours[i], with the top left pixel of the strip
// (and only that pixel) in corner.
inline QImage strip(int frameWidth, int height, const std::vector<QRgb>& colours, QRgb corner)
{
    QImage picture(frameWidth * int(colours.size()), height, QImage::Format_RGB32);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                picture.setPixel(int(i) * frameWidth + x, y, colours[i]);
    }
    picture.setPixel(0, 0, corner);
    return picture;
}

// The bytes of an icon file holding picture.
inline QByteArray iconBytes(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    return buffer.data();
}

// An animated cursor: RIFF "ACON" with its header, one icon per frame, and the order of play.
inline QByteArray aniBytes(const std::vector<QImage>& frames, const std::vector<quint32>& sequence = {})
{
    auto u32 = [](quint32 value) {
        char raw[4];
        qToLittleEndian(value, raw);
        return QByteArray(raw, 4);
    };
    auto chunk = [&](const QByteArray& id, const QByteArray& data) {
        QByteArray out = id + u32(quint32(data.size())) + data;
        if (data.size() % 2)
            out.append('\0');
        return out;
    };
    QByteArray header;
    const quint32 steps = sequence.empty() ? quint32(frames.size()) : quint32(sequence.size());
    for (quint32 value :
         {36u, quint32(frames.size()), steps, 0u, 0u, 0u, 0u, 10u, sequence.empty() ? 1u : 3u})
        header += u32(value);
    QByteArray icons = "fram";
    for (const QImage& frame : frames)
        icons += chunk("icon", iconBytes(frame));
    QByteArray body = "ACON" + chunk("anih", header) + chunk("LIST", icons);
    if (!sequence.empty()) {
        QByteArray seq;
        for (quint32 step : sequence)
            seq += u32(step);
        body += chunk("seq ", seq);
    }
    return "RIFF" + u32(quint32(body.size())) + body;
}

// A folder of the test's own with the files a test writes, and the boxes and dialogs the
// editor's classes are handed.
class EditorFixture : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    QString writeImage(const QString& name, const QImage& picture, const char* format) const
    {
        EXPECT_TRUE(picture.save(path(name), format));
        return path(name);
    }

    QTemporaryDir m_dir;
    FakeMessageBoxes boxes;
    FakeFilePicker files;
    FakeColorPicker colors;
    CommonDialog dialogs{files, colors};
};

inline QStringList keysOf(qornImageList& list)
{
    QStringList keys;
    for (int n = 1; n <= list.ImageCount(); ++n)
        keys << list.ItemKey(n);
    return keys;
}

// The colour of each image's middle pixel, to tell images apart.
inline std::vector<QRgb> middlesOf(const qornImageList& list)
{
    std::vector<QRgb> middles;
    for (int i = 0; i < list.ImageCount(); ++i) {
        const QImage picture = list.hIml()->picture(i);
        middles.push_back(picture.pixel(picture.width() / 2, picture.height() / 2));
    }
    return middles;
}
