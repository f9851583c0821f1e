// The image list file, byte for byte: what a save writes, what hand-made files of both forms
// read as, and what broken files do to the list.
#include "imagelistfixtures.h"

#include "imagelist/qornimagelist.h"
#include "support/failingfilesystem.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>

namespace
{

// Separates the keys in the key text; the fixture's 7 bytes are ab, kSep, cd and two kSep.
constexpr char kSep = char(0xFF);

// The record of a 16-pixel-wide icon as the format describes it, written out independently of
// the code: 32-bit colour rows bottom-up (alpha bytes zero for a picture without alpha), then a
// 1-bit mask whose rows take 4 bytes at this width.
QByteArray record16(const IconImage& icon, bool withAlpha = false)
{
    const int w = icon.color.width();
    const int h = icon.color.height();
    Bytes b;
    // The head is the value 1, then half the width and half the height (8 and 8 at 16 x 16), then
    // the colour description with rows of w × 4 = 64 bytes at 32 bits.
    b.i32(1).i32(w / 2).i32(h / 2).description(w, h, w * 4, 32);
    // Rows run from the bottom picture row up, so the first row written is y = 15.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = icon.color.pixel(x, y);
            // Each pixel is written blue, green, red, then alpha or a zero byte.
            b.u8(qBlue(p)).u8(qGreen(p)).u8(qRed(p)).u8(withAlpha ? qAlpha(p) : 0);
        }
    }
    b.description(w, h, 2, 1);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(4, '\0');
        for (int x = 0; x < w; ++x) {
            // Mask index 1 sets the pixel's bit, with the leftmost pixel in the high bit: x = 9
            // goes to byte 1 as 0x40.
            if (icon.mask.pixelIndex(x, y) == 1)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        b.raw(row);
    }
    return b;
}

// Saves into memory and returns whatever was written. A failed save is reported with the list's
// last error description, but the bytes are still returned.
QByteArray saved(qornImageList& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(list.SaveToDevice(buffer))
        << (list.lastError() ? list.lastError()->description.toStdString() : "");
    return buffer.data();
}

// Feeds the bytes to LoadFromDevice through a read-only buffer and returns its result.
bool load(qornImageList& list, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return list.LoadFromDevice(buffer);
}

// The two 16 x 16 images with the keys ab and cd.
struct TwoImages {
    IconImage first = patternIcon(16, 16, 1, {{0, 0}, {15, 3}, {7, 15}});
    IconImage second = patternIcon(16, 16, 2, {{3, 0}, {8, 8}});

    void fill(qornImageList& list) const
    {
        ASSERT_TRUE(list.AddFromHandle(&first, qornImageList::kImageIcon, QStringLiteral("ab")));
        ASSERT_TRUE(list.AddFromHandle(&second, qornImageList::kImageIcon, QStringLiteral("cd")));
    }
    QByteArray file() const
    {
        // Magic, version and the records' byte count make the 12-byte head; the key text length
        // and the key text follow the records.
        const QByteArray records = record16(first) + record16(second);
        return Bytes()
            .i32(qint32(0x5745E456))
            .i32(qornImageList::versionNumber(QVL_VERSION_MAJOR, QVL_VERSION_MINOR))
            .i32(qint32(records.size()))
            .raw(records)
            .i32(7)
            .raw(QByteArray("ab") + kSep + "cd" + kSep + kSep);
    }
};

TEST(ImageListFile, SaveOfTwoKeyedImages_IsByteExact)
{
    qornImageList list;
    const TwoImages images;
    images.fill(list);
    const QByteArray bytes = saved(list);
    // 2296 is two 16 x 16 records of 1148 bytes; 4 is the key text length field and 7 is the key
    // text.
    EXPECT_EQ(bytes.size(), 12 + 2296 + 4 + 7);
    EXPECT_TRUE(sameBytes(images.file(), bytes));
}

TEST(ImageListFile, PictureWithAlpha_KeepsItsAlphaBytes)
{
    IconImage icon = patternIcon(16, 16, 3, {{1, 1}});
    // Row 5 gets alpha values 1, 17, ... 241 across its width, so the test sees each alpha byte
    // kept rather than zeroed.
    for (int x = 0; x < 16; ++x)
        icon.color.setPixel(x, 5, qRgba(10, 20, 30, x * 16 + 1));
    qornImageList list;
    ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon));
    const QByteArray records = record16(icon, true);
    const QByteArray bytes = saved(list);
    // The record follows the 12-byte head, so it is compared from offset 12.
    EXPECT_TRUE(sameBytes(records, bytes.mid(12, records.size())));

    qornImageList again;
    ASSERT_TRUE(load(again, bytes));
    EXPECT_TRUE(samePicture(list.hIml()->picture(0), again.hIml()->picture(0)));
}

TEST(ImageListFile, SavedFile_LoadsIntoAnEmptyListWithItsKeys)
{
    qornImageList list;
    const TwoImages images;
    ASSERT_TRUE(load(list, images.file()));
    ASSERT_EQ(list.ImageCount(), 2);
    EXPECT_EQ(list.ItemKey(1), QStringLiteral("ab"));
    EXPECT_EQ(list.ItemKey(2), QStringLiteral("cd"));
    EXPECT_TRUE(samePicture(images.first.picture(), list.hIml()->picture(0)));
    EXPECT_TRUE(samePicture(images.second.picture(), list.hIml()->picture(1)));
}

TEST(ImageListFile, Loading_AddsAfterTheImagesAlreadyThere)
{
    qornImageList list;
    const IconImage other = patternIcon(16, 16, 9);
    ASSERT_TRUE(list.AddFromHandle(&other, qornImageList::kImageIcon));
    // Image 2 takes the key ab, which the file will also bring.
    ASSERT_TRUE(list.AddFromHandle(&other, qornImageList::kImageIcon, QStringLiteral("ab")));
    ASSERT_TRUE(list.AddFromHandle(&other, qornImageList::kImageIcon));

    ASSERT_TRUE(load(list, TwoImages().file()));
    // The three images already there plus the file's two, which are numbered 4 and 5.
    ASSERT_EQ(list.ImageCount(), 5);
    EXPECT_EQ(list.ItemKey(4), QStringLiteral("ab"));
    EXPECT_EQ(list.ItemKey(5), QStringLiteral("cd"));
    // The file's keys are not checked against the list's: ab now names two images, and a
    // lookup finds the earlier.
    EXPECT_EQ(list.ItemIndex(QStringLiteral("ab")), 2);
}

// Two records of a 5 x 3 icon, by hand. At this width the 24-bit block is 18 bytes a row while
// the pixels take 16 (rows padded to 4 bytes), and the mask row takes 4 bytes: a reader that
// used the padded row length as the block length, or the block row as the pixel row, would
// misplace the second record or the rows.
struct HandMadeFile {
    // When set, the file leaves out the magic and version, so it starts at the records' byte
    // count.
    bool old;
    qint32 version;

    static QRgb colourAt(int seed, int x, int y) { return qRgb(40 * x + seed, 70 * y + 1, 200 - seed); }
    static bool maskedAt(int seed, int x, int y) { return (x + y + seed) % 4 == 0; }

    QByteArray record(int seed) const
    {
        // Versions below 1, negative ones included, write 24-bit rows of 3 bytes a pixel; 1 and
        // above write 4.
        const bool wide = version >= 1;
        Bytes b;
        // The colour description is the same in both forms, 32 bits with 20-byte rows, so only the
        // version tells the reader each pixel's size.
        b.i32(1).i32(2).i32(1).description(5, 3, 20, 32);
        Bytes block;
        for (int y = 2; y >= 0; --y) {
            for (int x = 0; x < 5; ++x) {
                const QRgb c = colourAt(seed, x, y);
                block.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
                if (wide)
                    block.u8(0);
            }
            if (!wide)
                block.zeros(1); // 15 bytes of pixels padded to 16
        }
        if (!wide)
            block.zeros(3 * 18 - block.size()); // the block runs on to (3 x 5 + 3) x 3 bytes
        b.raw(block).description(5, 3, 2, 1);
        for (int y = 2; y >= 0; --y) {
            int bits = 0;
            for (int x = 0; x < 5; ++x) {
                if (maskedAt(seed, x, y))
                    bits |= 0x80 >> x;
            }
            // One mask byte holds the 5 pixels, then 3 zero bytes fill the 4-byte row.
            b.u8(bits).zeros(3);
        }
        return b;
    }
    QByteArray file() const
    {
        const QByteArray records = record(1) + record(2);
        Bytes b;
        // Only the newer form has the 8 bytes of magic and version before the byte count.
        if (!old)
            b.i32(qint32(0x5745E456)).i32(version);
        return b.i32(qint32(records.size()))
            .raw(records)
            .i32(7)
            .raw(QByteArray("xy") + kSep + "zw" + kSep + kSep);
    }
};

TEST(ImageListFile, HandMadeFilesOfBothColourFormats_ReadBothRecords)
{
    const struct {
        const char* name;
        HandMadeFile file;
        // The 24-bit record is 12 + 24 + 18 × 3 + 24 + 4 × 3 = 126 bytes; the 32-bit one has 5 × 4
        // × 3 = 60 colour bytes instead of 54.
        qsizetype recordSize;
    } cases[] = {
        {"older form without magic: 24-bit colour", {true, 0}, 12 + 24 + 54 + 24 + 12},
        {"version 0 with magic: 24-bit colour", {false, 0}, 12 + 24 + 54 + 24 + 12},
        {"negative version: 24-bit colour", {false, -5}, 12 + 24 + 54 + 24 + 12},
        {"version 9.0: 32-bit colour", {false, qornImageList::versionNumber(9, 0)}, 12 + 24 + 60 + 24 + 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file.record(1).size(), c.recordSize);
        qornImageList list;
        // The list is made 5 x 3 before loading, so the read pictures compare pixel for pixel with
        // the 5 x 3 expectation.
        list.setIconSizeX(5);
        list.setIconSizeY(3);
        ASSERT_TRUE(list.Create());
        ASSERT_TRUE(load(list, c.file.file())) << errorNumber(list);
        ASSERT_EQ(list.ImageCount(), 2);
        for (int seed : {1, 2}) {
            QImage expected(5, 3, QImage::Format_ARGB32);
            for (int y = 0; y < 3; ++y) {
                // Masked pixels read back as fully transparent 0, the others as the opaque colour.
                for (int x = 0; x < 5; ++x)
                    expected.setPixel(
                        x, y, HandMadeFile::maskedAt(seed, x, y) ? 0 : HandMadeFile::colourAt(seed, x, y));
            }
            // The pictures from hIml count from 0, while ItemKey numbers images from 1.
            EXPECT_TRUE(samePicture(expected, list.hIml()->picture(seed - 1))) << "record " << seed;
        }
        EXPECT_EQ(list.ItemKey(1), QStringLiteral("xy"));
        EXPECT_EQ(list.ItemKey(2), QStringLiteral("zw"));
    }
}

TEST(ImageListFile, KeysOfOneCharacterInAFile_LeaveTheirImageWithoutKey)
{
    HandMadeFile hand{false, 1};
    QByteArray bytes = hand.file();
    // Drops the 4-byte key length and the 7 key bytes, then appends a key text of 6 bytes: q,
    // kSep, rs and two kSep.
    bytes.chop(4 + 7);
    bytes += Bytes().i32(6).raw(QByteArray("q") + kSep + "rs" + kSep + kSep).bytes();
    qornImageList list;
    list.setIconSizeX(5);
    list.setIconSizeY(3);
    list.Create();
    ASSERT_TRUE(load(list, bytes));
    // The one-character key q is dropped, while rs still goes to image 2, so the keys keep their
    // places.
    EXPECT_EQ(list.ItemKey(1), QString());
    EXPECT_EQ(list.ItemKey(2), QStringLiteral("rs"));
}

// A list that already holds one keyed image, to show that a refused file changes nothing.
void prime(qornImageList& list)
{
    // Drawn at the list's icon size, so it fits the lists of either size used below.
    const IconImage kept = patternIcon(list.IconSizeX(), list.IconSizeY(), 7);
    ASSERT_TRUE(list.AddFromHandle(&kept, qornImageList::kImageIcon, QStringLiteral("kept")));
}

void expectUnchanged(qornImageList& list)
{
    ASSERT_EQ(list.ImageCount(), 1);
    EXPECT_EQ(list.ItemKey(1), QStringLiteral("kept"));
    EXPECT_TRUE(
        samePicture(patternIcon(list.IconSizeX(), list.IconSizeY(), 7).picture(), list.hIml()->picture(0)));
}

TEST(ImageListFile, EveryPrefixOfAFile_IsRefusedOrReadWhole)
{
    const struct {
        const char* name;
        QByteArray file;
        QSize iconSize;
        qsizetype recordsEnd; // a file may end right after its records: it then has no keys
        const char* firstKey;
    } cases[] = {
        {"with magic, 32-bit", TwoImages().file(), QSize(16, 16), 12 + 2296, "ab"},
        {"older form, 24-bit", HandMadeFile{true, 0}.file(), QSize(5, 3), 4 + 2 * 126, "xy"},
    };
    for (const auto& c : cases) {
        // Lengths run from 0 to the whole file, so cuts are tried inside the head, inside each
        // record, inside the key length and inside the key text.
        for (qsizetype length = 0; length <= c.file.size(); ++length) {
            SCOPED_TRACE(testing::Message() << c.name << ", first " << length << " bytes");
            qornImageList list;
            list.setIconSizeX(c.iconSize.width());
            list.setIconSizeY(c.iconSize.height());
            ASSERT_TRUE(list.Create());
            prime(list);
            const bool read = load(list, c.file.left(length));
            // Only two lengths read: right after the records (2308 bytes in the first case, 256 in
            // the second) and the whole file.
            if (length == c.recordsEnd || length == c.file.size()) {
                EXPECT_TRUE(read) << errorNumber(list);
                // The primed image plus the file's two.
                EXPECT_EQ(list.ImageCount(), 3);
                EXPECT_EQ(list.ItemKey(2),
                          length == c.recordsEnd ? QString() : QString::fromLatin1(c.firstKey));
                continue;
            }
            EXPECT_FALSE(read);
            // Every other cut is refused with error 62, and the primed image and its key stay as
            // they were, so nothing of a partly read file is added.
            EXPECT_EQ(errorNumber(list), 62);
            expectUnchanged(list);
        }
    }
}

TEST(ImageListFile, LengthsBeyondTheData_AreRefusedWithTheListUnchanged)
{
    const QByteArray good = TwoImages().file();
    // The two records without the 12-byte head, 2296 bytes.
    const QByteArray records = good.mid(12, 2296);
    const auto withRecords = [](const QByteArray& recs, qint32 n, qint32 keyLength, const QByteArray& keys) {
        // Version 1 form: magic, version, byte count n, records, key text length and key text.
        return Bytes().i32(qint32(0x5745E456)).i32(1).i32(n).raw(recs).i32(keyLength).raw(keys).bytes();
    };
    // One 16 x 16 record with its colour width and height replaced.
    const auto sized = [&](qint32 width, qint32 height) {
        // Takes the first record, 1148 bytes. With height 17 it would need 60 + 1088 + 68 = 1216
        // bytes, more than the count of 1148 allows.
        QByteArray rec = records.left(1148);
        // Width and height sit 4 and 8 bytes into the colour description, which starts after the
        // 12-byte head.
        qToLittleEndian<qint32>(width, rec.data() + 12 + 4);
        qToLittleEndian<qint32>(height, rec.data() + 12 + 8);
        return rec;
    };
    const auto maskSized = [&](qint32 width) {
        QByteArray rec = records.left(1148);
        // 12 + 24 + 1024 skips the head, the colour description and the 16 x 16 colour block to
        // reach the mask description, whose width is 4 bytes in.
        qToLittleEndian<qint32>(width, rec.data() + 12 + 24 + 1024 + 4);
        return rec;
    };
    const qint32 kMax = std::numeric_limits<qint32>::max();
    const struct {
        const char* name;
        QByteArray file;
        // A byte count or key length that runs past the data gives 62, and a byte count of 0 or
        // below gives 9. A negative key length and any record that does not fit its count or has
        // sizes no record can hold give 321.
        int error;
    } cases[] = {
        {"byte count of the records far beyond the file", withRecords(records, kMax, 3, "ab\xff"), 62},
        {"byte count one beyond the file",
         Bytes().i32(qint32(0x5745E456)).i32(1).i32(2297).raw(records).bytes(), 62},
        {"byte count 0", withRecords({}, 0, 0, {}), 9},
        {"negative byte count", withRecords(records, -2296, 0, {}), 9},
        {"older form with a negative byte count", Bytes().i32(-4).raw(records).bytes(), 9},
        {"key text length beyond the file", withRecords(records, 2296, kMax, "ab\xff"), 62},
        {"negative key text length", withRecords(records, 2296, -1, {}), 321},
        {"key text length cut short", withRecords(records, 2296, 0, {}).chopped(2), 62},
        {"a record longer than the byte count", withRecords(records.left(1000), 1000, 0, {}), 321},
        {"width 0", withRecords(sized(0, 16), 1148, 0, {}), 321},
        {"negative height", withRecords(sized(16, -16), 1148, 0, {}), 321},
        {"width and height whose product overflows", withRecords(sized(65536, 65536), 1148, 0, {}), 321},
        {"largest width", withRecords(sized(kMax, 1), 1148, 0, {}), 321},
        {"a record bigger than the data", withRecords(sized(16, 17), 1148, 0, {}), 321},
        {"a mask of another width", withRecords(maskSized(17), 1148, 0, {}), 321},
        {"a second record cut off", withRecords(records.left(2000), 2000, 0, {}), 321},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qornImageList list;
        prime(list);
        EXPECT_FALSE(load(list, c.file));
        EXPECT_EQ(errorNumber(list), c.error);
        ASSERT_TRUE(list.lastError());
        // The error names the list type as its source.
        EXPECT_TRUE(list.lastError()->source.endsWith(QStringLiteral(".qornImageList")));
        // Even where the first record is whole, as in the last case, the list ends with only its
        // primed image.
        expectUnchanged(list);
    }
}

TEST(ImageListFile, SaveOverALongerFile_LeavesNoStaleBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.qil"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 100000 bytes is far more than the 2319 the save writes, so a save that did not shorten
        // the file would leave x bytes at its end.
        old.write(QByteArray(100000, 'x'));
    }
    qornImageList list;
    const TwoImages images;
    images.fill(list);
    ASSERT_TRUE(list.SaveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sameBytes(images.file(), file.readAll()));
}

TEST(ImageListFile, FileErrors_AreReportedWithTheirReason)
{
    QTemporaryDir dir;
    qornImageList list;
    EXPECT_FALSE(list.LoadFromFile(dir.filePath(QStringLiteral("missing.qil"))));
    // A missing file gives error 53.
    EXPECT_EQ(errorNumber(list), 53);

    // A list without images writes no file.
    const QString path = dir.filePath(QStringLiteral("empty.qil"));
    EXPECT_FALSE(list.SaveToFile(path));
    EXPECT_EQ(errorNumber(list), 9);
    EXPECT_FALSE(QFile::exists(path));

    const TwoImages images;
    images.fill(list);
    // A file stands where the folder should be.
    QFile(dir.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(list.SaveToFile(dir.filePath(QStringLiteral("plain/menu.qil"))));
    // Writing below a plain file fails with error 75, and the description carries the system's
    // reason.
    EXPECT_EQ(errorNumber(list), 75);
    ASSERT_TRUE(list.lastError());
    EXPECT_FALSE(list.lastError()->description.isEmpty());
}

// Opened from the editor or added as a picture: a FIFO would block for ever and a device would
// never end; both are refused at once as files that cannot be read.
TEST(ImageListFile, FilesThatAreNoPlainFiles_AreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("menu.qil"));
    // mkfifo returns 0 on success; the FIFO gets the list file's name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.qil"));
    // A symbolic link to /dev/zero: a device reached through a name that looks like a list file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& path : {fifo, zero}) {
        SCOPED_TRACE(path.toStdString());
        qornImageList list;
        EXPECT_FALSE(list.LoadFromFile(path));
        EXPECT_EQ(errorNumber(list), 75);
        // Adding the same paths as any of the three image types is refused too, and no image is
        // added.
        for (int type : {qornImageList::kImageBitmap, qornImageList::kImageIcon, qornImageList::kImageCursor})
            EXPECT_FALSE(list.AddFromFile(path, type));
        EXPECT_EQ(list.ImageCount(), 0);
    }
}

TEST(ImageListFile, SaveOnAFullDisk_KeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.qil"));
    const QByteArray old = TwoImages().file();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    FailingFileSystem disk;
    // 1000 bytes is less than one 16 x 16 record of 1148, so the new file cannot be written whole.
    disk.spaceLeft = 1000;
    // The list writes through the given file system, which runs out of space.
    qornImageList list(disk);
    const IconImage other = patternIcon(16, 16, 6);
    ASSERT_TRUE(list.AddFromHandle(&other, qornImageList::kImageIcon));
    EXPECT_FALSE(list.SaveToFile(path));
    EXPECT_EQ(errorNumber(list), 75);
    ASSERT_TRUE(list.lastError());
    EXPECT_EQ(list.lastError()->description, QStringLiteral("No space left on device"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old file of two records is still there byte for byte after the failed save.
    EXPECT_TRUE(sameBytes(old, file.readAll()));
}

TEST(ImageListFile, LargeIcons_AreSavedWholeAndReadBack)
{
    // 100 x 100 at 32 bits takes more than 16 KiB a record.
    for (const int size : {1, 63, 100}) {
        SCOPED_TRACE(size);
        qornImageList list;
        list.setIconSizeX(size);
        list.setIconSizeY(size);
        ASSERT_TRUE(list.Create());
        const IconImage big = patternIcon(size, size, 4, {{0, 0}});
        const IconImage other = patternIcon(size, size, 5);
        ASSERT_TRUE(list.AddFromHandle(&big, qornImageList::kImageIcon, QStringLiteral("big")));
        ASSERT_TRUE(list.AddFromHandle(&other, qornImageList::kImageIcon));
        qornImageList again;
        again.setIconSizeX(size);
        again.setIconSizeY(size);
        ASSERT_TRUE(again.Create());
        // Each size is loaded into a list of the same size, so the pictures compare pixel for
        // pixel.
        ASSERT_TRUE(load(again, saved(list))) << errorNumber(again);
        ASSERT_EQ(again.ImageCount(), 2);
        EXPECT_TRUE(samePicture(big.picture(), again.hIml()->picture(0)));
        EXPECT_TRUE(samePicture(other.picture(), again.hIml()->picture(1)));
        EXPECT_EQ(again.ItemKey(1), QStringLiteral("big"));
    }
}

} // namespace
