// The image list file reader: any bytes give either the images and keys of the file, added to
// the list, or the list's error with the list as it was; never a crash, a hang or a read past
// the data. A list that was read writes back to a file that reads as the same list.
//
// Input: the first byte picks the list's image size (bits 0-1) and colour depth (bits 2-4); the
// rest is the file.

#include "fuzzsupport.h"

#include "controlbase/propertybag.h"
#include "imagelist/qornimagelist.h"

#include <QBuffer>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace
{

constexpr std::array<QSize, 4> kSizes{QSize(16, 16), QSize(5, 3), QSize(1, 1), QSize(32, 32)};
constexpr std::array<int, 8> kDepths{0, 4, 8, 16, 24, 32, 0, 32};

void setUp(qornImageList& list, uint8_t choice)
{
    const QSize size = kSizes[choice & 3];
    list.setIconSizeX(size.width());
    list.setIconSizeY(size.height());
    list.setColourDepth(kDepths[(choice >> 2) & 7]);
    fuzzCheck(list.Create(), "a list of every size and depth is made");
}

QString describe(qornImageList& list)
{
    QString text = QString::number(list.ImageCount()) + QStringLiteral(" images; keys");
    for (int n = 1; n <= list.ImageCount(); ++n)
        text += QStringLiteral(" [") + list.ItemKey(n) + QLatin1Char(']');
    return text;
}

bool sameList(qornImageList& a, qornImageList& b)
{
    if (a.ImageCount() != b.ImageCount())
        return false;
    for (int n = 1; n <= a.ImageCount(); ++n) {
        if (a.ItemKey(n) != b.ItemKey(n) || a.hIml()->picture(n - 1) != b.hIml()->picture(n - 1))
            return false;
    }
    return true;
}

bool load(qornImageList& list, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return list.LoadFromDevice(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // A list that already holds a keyed image, which a refused file must leave alone.
    qornImageList list;
    setUp(list, data[0]);
    IconImage kept =
        IconImage::fromPicture(QImage(list.IconSizeX(), list.IconSizeY(), QImage::Format_ARGB32));
    kept.color.fill(qRgb(10, 200, 30));
    kept.mask.fill(0);
    fuzzCheck(list.AddFromHandle(&kept, qornImageList::kImageIcon, QStringLiteral("kept")),
              "the first image is added");
    const QImage keptPicture = list.hIml()->picture(0);

    if (!load(list, file)) {
        const int error = list.lastError() ? list.lastError()->number : 0;
        fuzzCheck(error == 7 || error == 9 || error == 62 || error == 321,
                  "a refused file gives the list's error", QString::number(error));
        fuzzCheck(list.ImageCount() == 1 && list.ItemKey(1) == QStringLiteral("kept") &&
                      list.hIml()->picture(0) == keptPicture,
                  "a refused file leaves the list as it was", describe(list));
        return 0;
    }
    fuzzCheck(list.ImageCount() >= 2, "a file that was read adds at least one image", describe(list));

    // Written back, as a file and as persisted properties, it reads as the same list.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    fuzzCheck(list.SaveToDevice(out), "a list that was read is saved");
    qornImageList again;
    setUp(again, data[0]);
    fuzzCheck(load(again, out.data()), "a saved list reads back");
    fuzzCheck(sameList(list, again), "a saved list reads back the same",
              describe(list) + QStringLiteral(" / ") + describe(again));

    PropertyBag bag;
    list.WriteProperties(bag);
    qornImageList fromBag;
    fromBag.ReadProperties(bag);
    fuzzCheck(!fromBag.lastError() && sameList(list, fromBag), "the persisted properties read back the same",
              describe(list) + QStringLiteral(" / ") + describe(fromBag));
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    std::vector<QByteArray> seeds;
    // Files the image list writes: keyed and unkeyed images, masks, alpha, several sizes.
    for (const uint8_t choice : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(0x14)}) {
        qornImageList list;
        setUp(list, choice);
        const int w = list.IconSizeX();
        const int h = list.IconSizeY();
        for (int seed = 0; seed < 3; ++seed) {
            QImage picture(w, h, QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x)
                    picture.setPixel(
                        x, y,
                        qRgba(x * 40 + seed * 9, y * 30, seed * 80, (x + y + seed) % 3 ? 255 : seed * 60));
            }
            const IconImage icon = IconImage::fromPicture(picture);
            list.AddFromHandle(&icon, qornImageList::kImageIcon,
                               seed == 1 ? QVariant() : QStringLiteral("k%1").arg(seed));
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        list.SaveToDevice(buffer);
        seeds.push_back(QByteArray(1, char(choice)) + buffer.data());
        // The older form: no magic and no version, the byte count first, 24-bit colour.
        QByteArray old = buffer.data().mid(8);
        seeds.push_back(QByteArray(1, char(choice)) + old);
    }
    // A hand-made older-form record of 5 x 3 in 24-bit colour, with its keys.
    QByteArray record;
    const auto i32 = [&record](qint32 v) {
        char raw[4];
        qToLittleEndian<qint32>(v, raw);
        record.append(raw, 4);
    };
    const auto description = [&](qint32 rowBytes, qint16 bits) {
        i32(0), i32(5), i32(3), i32(rowBytes);
        record.append(char(1)).append(char(0)).append(char(bits)).append(char(0));
        i32(0);
    };
    i32(1), i32(2), i32(1);
    description(20, 32);
    record.append(QByteArray(54, char(0x5A)));
    description(2, 1);
    record.append(QByteArray(12, char(0x90)));
    QByteArray old(4, '\0');
    qToLittleEndian<qint32>(qint32(record.size()), old.data());
    old += record;
    old += QByteArray("\x03\x00\x00\x00xy\xff", 7);
    seeds.push_back(QByteArray(1, char(1)) + old);
    return seeds;
}
