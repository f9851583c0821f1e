#pragma once

// The checks shared by the menu icon files (the main window's and the tray menu's): each is an
// image list file in the program's resources, read through the image list, holding the very
// pictures the icon painter paints.

#include "imagelist/qornimagelist.h"
#include "menuiconpainter.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

struct MenuIconSet {
    const char* name;
    std::function<bool(qornImageList&)> load;
    std::function<QString()> path;
    std::function<QList<QImage>()> paint;
    int count;
    QList<int> empty;
};

namespace MenuIconChecks
{

inline bool transparent(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Where a stored picture differs from the one painted now, the first pixel that tells; nothing
// when they match. Qt's raster blending rounds the edges it antialiases one way or the other by
// the processor's instructions (AVX-512 machines take another path), so a partly transparent
// pixel may be one off in any channel; fully transparent and opaque pixels must match exactly,
// as must the size.
inline std::optional<std::string> pictureDifference(const QImage& stored, const QImage& painted)
{
    if (stored.size() != painted.size())
        return testing::PrintToString(stored.size().width()) + "x" +
               testing::PrintToString(stored.size().height()) + " stored, " +
               testing::PrintToString(painted.size().width()) + "x" +
               testing::PrintToString(painted.size().height()) + " painted";
    const QImage a = stored.convertToFormat(QImage::Format_ARGB32);
    const QImage b = painted.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const bool partlyTransparent =
                qAlpha(p) > 0 && qAlpha(p) < 255 && qAlpha(q) > 0 && qAlpha(q) < 255;
            const int allowed = partlyTransparent ? 1 : 0;
            const int channels[][2] = {
                {qAlpha(p), qAlpha(q)}, {qRed(p), qRed(q)}, {qGreen(p), qGreen(q)}, {qBlue(p), qBlue(q)}};
            for (const auto& c : channels) {
                if (std::abs(c[0] - c[1]) > allowed) {
                    return QStringLiteral("pixel (%1,%2): stored #%3, painted #%4")
                        .arg(x)
                        .arg(y)
                        .arg(p, 8, 16, QLatin1Char('0'))
                        .arg(q, 8, 16, QLatin1Char('0'))
                        .toStdString();
                }
            }
        }
    }
    return std::nullopt;
}

inline void expectLoadedAsPainted(const MenuIconSet& set)
{
    SCOPED_TRACE(set.name);
    qornImageList image1;
    ASSERT_TRUE(set.load(image1)) << (image1.lastError() ? image1.lastError()->description.toStdString()
                                                         : "");
    ASSERT_EQ(image1.ImageCount(), set.count);
    const QList<QImage> painted = set.paint();
    ASSERT_EQ(painted.size(), set.count);
    for (int i = 0; i < set.count; ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        const QImage picture = image1.hIml()->picture(i);
        EXPECT_EQ(picture.size(), QSize(16, 16));
        EXPECT_EQ(transparent(picture), set.empty.contains(i));
        EXPECT_EQ(image1.ItemKey(i + 1), QString());
        // A stale file shows here: paint_menu_icons writes it anew.
        const std::optional<std::string> difference =
            pictureDifference(picture, IconImage::fromPicture(painted[i]).picture());
        EXPECT_FALSE(difference.has_value()) << difference.value_or("");
    }
}

inline void expect32BitRecordsWithoutKeys(const MenuIconSet& set)
{
    SCOPED_TRACE(set.name);
    qornImageList image1;
    ASSERT_TRUE(set.load(image1)); // registers the resources
    QFile file(set.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto at = [&](int offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset); };
    EXPECT_EQ(quint32(at(0)), 0x5745E456u);
    EXPECT_GE(at(4), 1);
    const qint32 n = at(8);
    EXPECT_EQ(n, set.count * 1148);
    EXPECT_EQ(at(12 + n), set.count + 1);
    EXPECT_EQ(bytes.mid(16 + n), QByteArray(set.count + 1, char(0xFF)));
}

} // namespace MenuIconChecks
