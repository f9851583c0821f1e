// The keyed image list's members: keys and lookups, adding, moving and removing images, and the
// persisted properties.
#include "imagelistfixtures.h"

#include "controlbase/propertybag.h"
#include "imagelist/qornimagelist.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace
{

// A list of count 16 x 16 images, image n drawn with seed n and keyed keys[n - 1].
void fill(qornImageList& list, const QStringList& keys)
{
    // Image n is drawn with seed n, so seedsOf can later tell which image ended up where.
    for (int n = 1; n <= keys.size(); ++n) {
        const IconImage icon = patternIcon(16, 16, n);
        ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon, keys[n - 1]));
    }
}

QStringList keysOf(qornImageList& list)
{
    QStringList keys;
    for (int n = 1; n <= list.ImageCount(); ++n)
        keys << list.ItemKey(n);
    return keys;
}

// Which seed drew each image, read from its pixels.
QList<int> seedsOf(const qornImageList& list)
{
    // Compares each picture with the pattern icons of seeds 1 to 9 and records 0 when none
    // matches; hIml's pictures count from 0.
    QList<int> seeds;
    for (int i = 0; i < list.ImageCount(); ++i) {
        int found = 0;
        // The loop stops at the first matching seed.
        for (int seed = 1; seed <= 9 && !found; ++seed) {
            if (list.hIml()->picture(i) == patternIcon(16, 16, seed).picture())
                found = seed;
        }
        seeds << found;
    }
    return seeds;
}

TEST(ImageListKeys, SettingKeys_FollowsTheKeyRules)
{
    // Each case starts from a fresh list keyed ab, old and none. A refused key leaves old in
    // place, and image 1 is never touched.
    const struct {
        const char* name;
        QVariant key;
        int error;        // 0: stored
        QString expected; // image 2's key afterwards
    } cases[] = {
        {"a new key", QStringLiteral("cd"), 0, QStringLiteral("cd")},
        {"image 1's key", QStringLiteral("ab"), 457, QStringLiteral("old")},
        {"image 1's key in other case", QStringLiteral("AB"), 0, QStringLiteral("AB")},
        {"no key, as image 3 has", QString(), 0, QString()},
        {"a blank key", QStringLiteral("   "), 0, QStringLiteral("   ")},
        {"a key of one character, which no file keeps", QStringLiteral("q"), 5, QStringLiteral("old")},
        {"a number of one digit, as text", 7, 5, QStringLiteral("old")},
        {"a number of two digits", 42, 0, QStringLiteral("42")},
        {"the separator character", QStringLiteral("a\u00FFb"), 5, QStringLiteral("old")},
        {"a character outside the file's code page", QStringLiteral("\u65E5\u672C"), 5,
         QStringLiteral("old")},
        {"characters the code page holds", QStringLiteral("\u20ACuro \u00E7\u00E3o"), 0,
         QStringLiteral("\u20ACuro \u00E7\u00E3o")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qornImageList list;
        fill(list, {QStringLiteral("ab"), QStringLiteral("old"), QString()});
        // Keys compare by case, so AB is accepted beside ab. The empty key may repeat, as image 3
        // already has none. Numbers become their text, so 7 is refused as one character while 42
        // is stored as 42.
        list.setItemKey(2, c.key);
        // 457 for a key another image holds, 5 for a key the case names say a file cannot keep, 0
        // when stored.
        EXPECT_EQ(errorNumber(list), c.error);
        EXPECT_EQ(list.ItemKey(2), c.expected);
        EXPECT_EQ(list.ItemKey(1), QStringLiteral("ab"));
    }
}

TEST(ImageListKeys, KeysThatWereAccepted_SurviveASaveAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keys.qil"));
    // Includes an empty key between keyed images, blank text, two-digit numeric text and two C1
    // control characters.
    const QStringList keys = {QStringLiteral("ab"),
                              QString(),
                              QStringLiteral("\u20ACuro \u00E7\u00E3o"),
                              QStringLiteral("  "),
                              QStringLiteral("x\u0081\u009Dy"),
                              QStringLiteral("12")};
    qornImageList list;
    fill(list, keys);
    ASSERT_TRUE(list.SaveToFile(path));
    qornImageList again;
    ASSERT_TRUE(again.LoadFromFile(path));
    // The keys come back in the same order, with empty and blank keys kept apart.
    EXPECT_EQ(keysOf(again), keys);
}

TEST(ImageListKeys, Lookups_TakeNumbersAsImageNumbersAndTextAsKeys)
{
    qornImageList list;
    fill(list, {QStringLiteral("2x"), QStringLiteral("5"), QString()});
    // "5" could only be given as a key by a file; images there take keys of two characters.
    list.setItemKey(2, QStringLiteral("10"));
    const struct {
        const char* name;
        QVariant key;
        int index;
    } cases[] = {
        {"a key", QStringLiteral("2x"), 1},
        {"numeric text is a number, even where an image has it as key", QStringLiteral("10"), -1},
        {"numeric text in range", QStringLiteral("2"), 2},
        {"a number", 3, 3},
        {"a fraction, halves to even", 2.5, 2},
        {"zero", 0, -1},
        {"past the last image", 4, -1},
        {"a key of another case", QStringLiteral("2X"), -1},
        {"the empty key finds the first image without key", QString(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text that parses as a number is taken as an image number, so 10 finds nothing even
        // though image 2 carries it as its key; 2.5 rounds half to even, to 2.
        EXPECT_EQ(list.ItemIndex(c.key), c.index);
        // The cases share one list, so a 0 after a failing lookup shows that a successful lookup
        // clears the last error.
        EXPECT_EQ(errorNumber(list), c.index < 0 ? 9 : 0);
    }
    // KeyExists matches 10 as text, unlike ItemIndex.
    EXPECT_TRUE(list.KeyExists(QStringLiteral("10")));
    // An image without key makes the empty key exist.
    EXPECT_TRUE(list.KeyExists(QString()));
    EXPECT_FALSE(list.KeyExists(QStringLiteral("2X")));
    // An image number past the end gives no key and error 9.
    EXPECT_EQ(list.ItemKey(4), QString());
    EXPECT_EQ(errorNumber(list), 9);
    ASSERT_TRUE(list.lastError());
    EXPECT_TRUE(list.lastError()->source.endsWith(QStringLiteral(".qornImageList")));
}

TEST(ImageListAdding, AfterAGivenImage_TheNewImageTakesItsPlaceWithItsKey)
{
    const struct {
        const char* name;
        QVariant after;
        QList<int> seeds;
        QStringList keys;
    } cases[] = {
        {"after image 1", 1, {1, 4, 2, 3}, {"aa", "new", "bb", "cc"}},
        {"after a key", QStringLiteral("bb"), {1, 2, 4, 3}, {"aa", "bb", "new", "cc"}},
        {"after the last", 3, {1, 2, 3, 4}, {"aa", "bb", "cc", "new"}},
        {"0: at the end", 0, {1, 2, 3, 4}, {"aa", "bb", "cc", "new"}},
        {"none: at the end", QVariant(), {1, 2, 3, 4}, {"aa", "bb", "cc", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qornImageList list;
        fill(list, {QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc")});
        const IconImage icon = patternIcon(16, 16, 4);
        ASSERT_TRUE(
            list.AddFromHandle(&icon, qornImageList::kImageIcon, QStringLiteral("new"), kNoColor, c.after));
        // The new image, seed 4, takes the place right after the named one, and the later images
        // move up with their keys.
        EXPECT_EQ(seedsOf(list), c.seeds);
        EXPECT_EQ(keysOf(list), c.keys);
    }
}

TEST(ImageListAdding, RefusedAdditions_LeaveTheListAsItWas)
{
    qornImageList list;
    fill(list, {QStringLiteral("aa")});
    const IconImage icon = patternIcon(16, 16, 4);
    // An after key that names no image is refused with error 9, and nothing is added.
    EXPECT_FALSE(list.AddFromHandle(&icon, qornImageList::kImageIcon, QStringLiteral("bb"), kNoColor,
                                    QStringLiteral("zz")));
    EXPECT_EQ(errorNumber(list), 9);
    // No image, and a type number of 3, are refused as well.
    EXPECT_FALSE(list.AddFromHandle(nullptr, qornImageList::kImageIcon));
    EXPECT_FALSE(list.AddFromHandle(&icon, 3));
    EXPECT_EQ(list.ImageCount(), 1);

    // A duplicate key: the image stays, without key.
    EXPECT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon, QStringLiteral("aa")));
    EXPECT_EQ(errorNumber(list), 457);
    EXPECT_EQ(keysOf(list), (QStringList{QStringLiteral("aa"), QString()}));
}

TEST(ImageListAdding, ABitmapStrip_BecomesOneImagePerFrameWithTheBackColourMasked)
{
    // Three frames of 16 x 16 side by side on a magenta ground, each with a square of its own
    // colour; the top left pixel is the ground.
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    const QRgb squares[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    for (int frame = 0; frame < 3; ++frame) {
        for (int y = 4; y < 12; ++y) {
            for (int x = 4; x < 12; ++x)
                strip.setPixel(frame * 16 + x, y, squares[frame]);
        }
    }
    const IconImage bitmap{true, 0, 0, strip.convertToFormat(QImage::Format_ARGB32), QImage()};
    const struct {
        const char* name;
        // 0xFF00FF is magenta whichever of red and blue the value holds in its low byte, so this
        // case does not depend on byte order.
        OleColor backColor;
        bool groundMasked;
    } cases[] = {
        {"the top left pixel's colour", kNoColor, true},
        {"magenta given", 0xFF00FF, true},
        {"a colour not in the bitmap", 0x123456, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qornImageList list;
        fill(list, {QStringLiteral("aa")});
        // The strip goes in after image 1 and is cut at the list's width into 48 / 16 = 3 frames;
        // only the first frame takes the key.
        ASSERT_TRUE(list.AddFromHandle(&bitmap, qornImageList::kImageBitmap, QStringLiteral("strip"),
                                       c.backColor, 1));
        ASSERT_EQ(list.ImageCount(), 4);
        EXPECT_EQ(keysOf(list),
                  (QStringList{QStringLiteral("aa"), QStringLiteral("strip"), QString(), QString()}));
        for (int frame = 0; frame < 3; ++frame) {
            // The frames sit at pictures 1 to 3, behind the first image at picture 0.
            const QImage picture = list.hIml()->picture(frame + 1);
            EXPECT_EQ(picture.pixel(8, 8), squares[frame]) << "frame " << frame;
            // Pixels of the back colour become transparent 0; with a colour absent from the
            // bitmap, the magenta ground stays.
            EXPECT_EQ(picture.pixel(0, 0), c.groundMasked ? 0u : qRgb(255, 0, 255)) << "frame " << frame;
        }
    }
}

// A strip lower than the list's images fills their upper rows; the rows below it stay clear, as
// the parts of an icon it does not cover would.
TEST(ImageListAdding, AStripLowerThanTheImages_LeavesTheirLowerRowsClear)
{
    // 32 x 10 gives two frames of 16 x 10 for images of 16 x 16.
    QImage strip(32, 10, QImage::Format_ARGB32);
    strip.fill(qRgb(0, 0, 200));
    const IconImage bitmap{true, 0, 0, strip, QImage()};
    qornImageList list;
    fill(list, {QStringLiteral("aa")});
    ASSERT_TRUE(list.AddFromHandle(&bitmap, qornImageList::kImageBitmap, QStringLiteral("low"), 0x123456, 1));
    ASSERT_EQ(list.ImageCount(), 3);
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        const QImage picture = list.hIml()->picture(frame);
        ASSERT_EQ(picture.height(), 16);
        EXPECT_EQ(picture.pixel(8, 9), qRgb(0, 0, 200)) << "the strip's last row";
        EXPECT_EQ(qAlpha(picture.pixel(8, 10)), 0) << "the first row below the strip";
        EXPECT_EQ(qAlpha(picture.pixel(15, 15)), 0) << "the last row";
    }
}

TEST(ImageListAdding, FromFiles_ReadsBitmapsIconsAndCursors)
{
    QTemporaryDir dir;
    // An icon file with a 32 x 32 and a 16 x 16 picture: the list takes the one of its size.
    const QString ico = dir.filePath(QStringLiteral("two.ico"));
    {
        QImage big(32, 32, QImage::Format_ARGB32);
        big.fill(qRgba(0, 0, 255, 255));
        QImage small = patternIcon(16, 16, 3).picture();
        small.setPixel(2, 2, 0);
        // The icon writer keeps one picture a file; two files joined make the directory.
        QImage(big).save(dir.filePath(QStringLiteral("big.ico")), "ico");
        small.save(dir.filePath(QStringLiteral("small.ico")), "ico");
    }
    QFile bigFile(dir.filePath(QStringLiteral("big.ico")));
    QFile smallFile(dir.filePath(QStringLiteral("small.ico")));
    ASSERT_TRUE(bigFile.open(QIODevice::ReadOnly) && smallFile.open(QIODevice::ReadOnly));
    const QByteArray bigBytes = bigFile.readAll();
    const QByteArray smallBytes = smallFile.readAll();
    {
        // Header (6 bytes) and two 16-byte entries, then both images.
        const auto entry = [](const QByteArray& single, qint32 offset) {
            // An entry is the 16 bytes after a single-icon file's 6-byte header; its 4 bytes at
            // offset 12 hold the picture's position in the file.
            QByteArray e = single.mid(6, 16);
            qToLittleEndian<qint32>(offset, e.data() + 12);
            return e;
        };
        // Images start after the 6-byte header and two 16-byte entries, at 38. The small one
        // follows the big one's data, which is its file less its 22-byte head.
        const qint32 firstAt = 6 + 32;
        const qint32 secondAt = firstAt + qint32(bigBytes.size() - 22);
        QByteArray joined = bigBytes.left(4);
        // Keeps the first 4 header bytes and sets the entry count to 2.
        joined += Bytes().i16(2).bytes();
        joined += entry(bigBytes, firstAt) + entry(smallBytes, secondAt);
        joined += bigBytes.mid(22) + smallBytes.mid(22);
        QFile out(ico);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(joined);
        // The same as a cursor: type 2 in the header.
        QByteArray cursor = joined;
        cursor[2] = 2;
        QFile cur(dir.filePath(QStringLiteral("two.cur")));
        ASSERT_TRUE(cur.open(QIODevice::WriteOnly));
        cur.write(cursor);
    }
    const QString bmp = dir.filePath(QStringLiteral("strip.bmp"));
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(qRgb(192, 192, 192));
    // Only the top left pixel is magenta; later it reads back as transparent 0 while the grey is
    // mapped.
    strip.setPixel(0, 0, qRgb(255, 0, 255));
    ASSERT_TRUE(strip.save(bmp, "bmp"));

    QImage expectedSmall = patternIcon(16, 16, 3).picture();
    expectedSmall.setPixel(2, 2, 0);

    qornImageList list;
    EXPECT_TRUE(list.AddFromFile(ico, qornImageList::kImageIcon, QStringLiteral("ico")));
    EXPECT_TRUE(list.AddFromFile(dir.filePath(QStringLiteral("two.cur")), qornImageList::kImageCursor));
    EXPECT_TRUE(list.AddFromFile(bmp, qornImageList::kImageBitmap, QStringLiteral("bmp"), true));
    // The wrong kind of file, and no file, add nothing.
    EXPECT_FALSE(list.AddFromFile(bmp, qornImageList::kImageIcon));
    EXPECT_FALSE(list.AddFromFile(dir.filePath(QStringLiteral("none.bmp")), qornImageList::kImageBitmap));
    // One picture each from the icon and the cursor, both the 16 x 16 one, and two frames from the
    // 32 x 16 bitmap, only the first keyed bmp.
    ASSERT_EQ(list.ImageCount(), 4);
    EXPECT_TRUE(samePicture(expectedSmall, list.hIml()->picture(0)));
    EXPECT_TRUE(samePicture(expectedSmall, list.hIml()->picture(1)));
    // The button-face grey was mapped to the current button face.
    const QRgb face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button).rgb();
    EXPECT_EQ(list.hIml()->picture(2).pixel(5, 5), face);
    EXPECT_EQ(list.hIml()->picture(2).pixel(0, 0), 0u);
    EXPECT_EQ(keysOf(list),
              (QStringList{QStringLiteral("ico"), QString(), QStringLiteral("bmp"), QString()}));
    // Adding marks the Images property as changed.
    EXPECT_TRUE(list.changedProperties().contains(QStringLiteral("Images")));
}

TEST(ImageListEditing, RemoveSwapAndCopy_MoveKeysWithTheirImages)
{
    const QStringList keys = {QStringLiteral("aa"), QStringLiteral("bb"), QStringLiteral("cc")};
    const struct {
        const char* name;
        std::function<void(qornImageList&)> edit;
        QList<int> seeds;
        QStringList keys;
        int error;
    } cases[] = {
        {"remove by key",
         [](qornImageList& l) { l.RemoveImage(QStringLiteral("bb")); },
         {1, 3},
         {"aa", "cc"},
         0},
        {"remove by number", [](qornImageList& l) { l.RemoveImage(1); }, {2, 3}, {"bb", "cc"}, 0},
        {"remove a key that names nothing",
         [](qornImageList& l) { l.RemoveImage(QStringLiteral("zz")); },
         {1, 2, 3},
         {"aa", "bb", "cc"},
         9},
        {"swap",
         [](qornImageList& l) { l.SwapOrCopyImage(1, QStringLiteral("cc")); },
         {3, 2, 1},
         {"cc", "bb", "aa"},
         0},
        {"copy",
         [](qornImageList& l) { l.SwapOrCopyImage(1, 3, qornImageList::kCopyImage); },
         {1, 2, 1},
         {"cc", "bb", "aa"},
         0},
        {"swap with an image that is not there",
         [](qornImageList& l) { l.SwapOrCopyImage(1, 4); },
         {1, 2, 3},
         {"aa", "bb", "cc"},
         9},
        {"clear", [](qornImageList& l) { l.Clear(); }, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qornImageList list;
        fill(list, keys);
        // Swapping moves keys with pictures. Copying puts image 1's picture on image 3 but still
        // exchanges the two keys, so image 1 keeps seed 1 and takes key cc.
        c.edit(list);
        // A key or number that names no image gives error 9 and leaves the list as it was.
        EXPECT_EQ(errorNumber(list), c.error);
        EXPECT_EQ(seedsOf(list), c.seeds);
        EXPECT_EQ(keysOf(list), c.keys);
    }
}

TEST(ImageListSize, IconsOfAnotherSizeAndDepth_AreFittedToTheList)
{
    qornImageList list;
    list.setIconSizeX(8);
    list.setIconSizeY(8);
    list.setColourDepth(4);
    // A list of 8 x 8 at 4 bits, so the 16 x 16 icon is scaled to half.
    ASSERT_TRUE(list.Create());
    IconImage icon = patternIcon(16, 16, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    icon.color.setPixel(4, 4, qRgba(250, 10, 10, 255));
    ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon));
    const QImage picture = list.hIml()->picture(0);
    EXPECT_EQ(picture.size(), QSize(8, 8));
    // The masked 2 x 2 corner at 16 x 16 becomes the transparent pixel (0, 0) at 8 x 8, and pixel
    // (4, 4) maps to (2, 2).
    EXPECT_EQ(picture.pixel(0, 0), 0u);
    // At 4 bits the colour (250, 10, 10) comes back as pure red.
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 0, 0));

    // Sizes and depths a list cannot keep make no list.
    for (const auto& [x, y, depth] :
         {std::tuple{0, 16, 0}, {16, -1, 0}, {16, 16, 12}, {16, 16, 5}, {16, 16, 1}, {40000, 40000, 32}}) {
        SCOPED_TRACE(testing::Message() << x << " x " << y << " at " << depth);
        list.setIconSizeX(x);
        list.setIconSizeY(y);
        list.setColourDepth(depth);
        // A refused Create also drops the image added above: hIml is null and the count is 0.
        EXPECT_FALSE(list.Create());
        EXPECT_EQ(list.hIml(), nullptr);
        EXPECT_EQ(list.ImageCount(), 0);
    }
}

TEST(ImageListProperties, WrittenAndReadBack_GiveTheSameList)
{
    qornImageList list;
    fill(list, {QStringLiteral("aa"), QString(), QStringLiteral("cc")});
    PropertyBag bag;
    list.WriteProperties(bag);
    // Version is written only when there are images, as the empty list's names below show.
    EXPECT_EQ(bag.names(), (QStringList{"IconSizeX", "IconSizeY", "ColourDepth", "Size", "Images", "Version",
                                        "KeyCount", "Keys"}));
    // Size is the records' byte count: three 16 x 16 records of 1148.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Size")).toInt(), 3 * 1148);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Images")).toByteArray().size(), 3 * 1148);
    // KeyCount counts images, the keyless one included.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("KeyCount")).toInt(), 3);
    // Keys are joined with U+00FF between them, so image 2's empty key shows as two separators
    // together.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Keys")).toString(), QStringLiteral("aa\u00FF\u00FFcc"));

    qornImageList again;
    again.ReadProperties(bag);
    // Reading the written bag sets no error.
    EXPECT_FALSE(again.lastError());
    EXPECT_EQ(seedsOf(again), (QList<int>{1, 2, 3}));
    EXPECT_EQ(keysOf(again), (QStringList{QStringLiteral("aa"), QString(), QStringLiteral("cc")}));
}

TEST(ImageListProperties, AnEmptyList_WritesTheEmptyValues)
{
    qornImageList list;
    PropertyBag bag;
    list.WriteProperties(bag);
    EXPECT_EQ(bag.names(),
              (QStringList{"IconSizeX", "IconSizeY", "ColourDepth", "Size", "Images", "KeyCount", "Keys"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Size")).toInt(), 0);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Images")).toInt(), 0);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Keys")).toString(), QString());
}

TEST(ImageListProperties, BadImages_LoadNoImage)
{
    qornImageList source;
    fill(source, {QStringLiteral("aa"), QStringLiteral("bb")});
    PropertyBag good;
    source.WriteProperties(good);
    // Two records, 2296 bytes.
    const QByteArray images = good.ReadProperty(QStringLiteral("Images")).toByteArray();
    const struct {
        const char* name;
        QVariant size;
        QVariant images;
        // Each case leaves the list with no image at all, even where the first 1148-byte record is
        // whole, as with size 2000.
        int error;
    } cases[] = {
        {"a size beyond the images", 3000, images, 62},
        {"a second record cut short", 2000, images, 321},
        {"no images at all", 1148, QVariant(), 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyBag bag = good;
        // Size and Images are overwritten in a copy of the good bag, so only these values differ.
        bag.WriteProperty(QStringLiteral("Size"), c.size);
        bag.WriteProperty(QStringLiteral("Images"), c.images);
        qornImageList list;
        list.ReadProperties(bag);
        EXPECT_EQ(errorNumber(list), c.error);
        EXPECT_EQ(list.ImageCount(), 0);
    }
}

} // namespace
