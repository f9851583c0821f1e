#pragma once

#include "imagelist/iconimage.h"
#include "imagelist/qornimagelist.h"
#include "support/printers.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

// Little-endian bytes written out by hand, the way the file format is described, so that a
// fixture does not depend on the code under test.
class Bytes
{
public:
    Bytes& i32(qint32 value)
    {
        char raw[4];
        qToLittleEndian<qint32>(value, raw);
        m_bytes.append(raw, 4);
        return *this;
    }
    Bytes& i16(qint16 value)
    {
        char raw[2];
        qToLittleEndian<qint16>(value, raw);
        m_bytes.append(raw, 2);
        return *this;
    }
    Bytes& u8(int value)
    {
        m_bytes.append(char(value));
        return *this;
    }
    Bytes& zeros(qsizetype count)
    {
        m_bytes.append(QByteArray(count, '\0'));
        return *this;
    }
    Bytes& raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // A bitmap description: type 0, width, height, row bytes, 1 plane, bits per pixel, bits 0.
    Bytes& description(qint32 width, qint32 height, qint32 rowBytes, qint16 bitsPixel)
    {
        return i32(0).i32(width).i32(height).i32(rowBytes).i16(1).i16(bitsPixel).i32(0);
    }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A picture whose every pixel differs from its neighbours and whose rows differ, so a picture
// read upside down, shifted or with the wrong row length shows; seed tells two pictures apart.
inline QImage patternPicture(int width, int height, int seed)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, qRgb((x * 13 + seed * 50) & 0xFF, (y * 17 + seed * 30) & 0xFF, (x * y + seed) & 0xFF));
    }
    return picture;
}

// An icon of patternPicture with the given pixels masked out.
inline IconImage patternIcon(int width, int height, int seed,
                             std::initializer_list<std::pair<int, int>> masked = {})
{
    IconImage icon;
    icon.color = patternPicture(width, height, seed);
    icon.mask = IconImage::opaqueMask(QSize(width, height));
    for (const auto& [x, y] : masked)
        icon.mask.setPixel(x, y, 1);
    icon.xHotspot = width / 2;
    icon.yHotspot = height / 2;
    return icon;
}

// Where two byte strings first differ, for a failure message a person can read.
inline ::testing::AssertionResult sameBytes(const QByteArray& expected, const QByteArray& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const auto around = [at](const QByteArray& bytes) {
        return bytes.mid(std::max<qsizetype>(0, at - 4), 12).toHex(' ').toStdString();
    };
    return ::testing::AssertionFailure()
           << "sizes " << expected.size() << " expected, " << actual.size()
           << " actual; first difference at byte " << at << ": expected [" << around(expected) << "] actual ["
           << around(actual) << "] (from byte " << std::max<qsizetype>(0, at - 4) << ")";
}

// Pixels of two pictures, for the same purpose.
inline ::testing::AssertionResult samePicture(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << "size " << expected.width() << "x" << expected.height() << " expected, " << actual.width()
               << "x" << actual.height() << " actual";
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            const QRgb a = actual.pixel(x, y);
            if (e != a)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): expected #"
                                                     << QString::number(e, 16).toStdString() << ", actual #"
                                                     << QString::number(a, 16).toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

// The number of the list's last error, 0 when there is none.
inline int errorNumber(const qornImageList& list)
{
    return list.lastError() ? list.lastError()->number : 0;
}
