// The lengths of an icon record's blocks, which decide where the next record starts.
#include "imagelistfixtures.h"

#include "imagelist/msaveicon.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

// Each block is its padded row length times the height. For 16 x 16 the 32-bit block is 16 × 4 ×
// 16 = 1024 bytes and the 24-bit row is 3 × 16 + 3 = 51 bytes. The 32-wide mask row is (32 + 7) /
// 8 = 4.875, rounded to 5 and padded to 8, so 8 × 32 = 256.
TEST(IconRecord, BlockSizes_FollowTheFormatsRowLengths)
{
    const struct {
        qint64 width;
        qint64 height;
        qint64 color32;
        qint64 color24;
        qint64 mask;
    } cases[] = {
        // The mask row: 4 bytes for widths 16, 20 and 24, 8 for 32 (whose pixels need 4).
        {16, 16, 1024, 51 * 16, 64},
        {20, 1, 80, 63, 4},
        {24, 2, 192, 150, 8},
        {32, 32, 4096, 99 * 32, 256},
        // (w + 7) / 8 exactly half-way rounds to the even neighbour: 4.5 -> 4, 5.5 -> 6.
        {29, 1, 116, 90, 4},
        {37, 1, 148, 114, 8},
        {1, 1, 4, 6, 4},
        {5, 3, 60, 54, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(mSaveIcon::colorBlockSize(c.width, c.height, 1), c.color32);
        EXPECT_EQ(mSaveIcon::colorBlockSize(c.width, c.height, 0), c.color24);
        EXPECT_EQ(mSaveIcon::maskBlockSize(c.width, c.height), c.mask);
        // The 60 bytes before the blocks are the 12-byte head and the two 24-byte block
        // descriptions that record16 in the file test writes.
        EXPECT_EQ(mSaveIcon::recordSize(c.width, c.height, 1), 60 + c.color32 + c.mask);
    }
    // A large third argument picks the 32-bit colour block just as 1 does: 60 + 1024 + 64 = 1148.
    EXPECT_EQ(mSaveIcon::recordSize(16, 16, 589824), 1148);
}

TEST(IconRecord, SizesNoRecordCanHold_HaveNoLength)
{
    // The 23170 square's colour block of 2,147,395,600 bytes still fits in a qint32, but with its
    // mask and head the record passes kMax. The 22000 square totals 1,996,544,060 bytes and is
    // accepted.
    const qint64 kMax = std::numeric_limits<qint32>::max();
    for (const auto& [w, h] :
         {std::pair<qint64, qint64>{0, 1}, {1, 0}, {-3, 4}, {kMax, 1}, {65536, 65536}, {23170, 23170}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        EXPECT_FALSE(mSaveIcon::recordSize(w, h, 1));
    }
    EXPECT_TRUE(mSaveIcon::recordSize(22000, 22000, 1));
}

TEST(IconRecord, ARecord_ReadsBackAsItsIconAndNothingOutsideIt)
{
    IconImage icon = patternIcon(7, 5, 2, {{0, 0}, {6, 4}});
    icon.xHotspot = 3;
    icon.yHotspot = 1;
    // The six bytes of prefix put the record at offset 6, and the buffer's size afterwards shows
    // the record was appended after them.
    QByteArray buffer("prefix");
    qsizetype size = 0;
    ASSERT_TRUE(mSaveIcon::IconToBytes(icon, buffer, 6, size, 1));
    EXPECT_EQ(size, *mSaveIcon::recordSize(7, 5, 1));
    EXPECT_EQ(buffer.size(), 6 + size);

    IconImage read;
    qsizetype readSize = 0;
    ASSERT_TRUE(mSaveIcon::BytesToIcon(read, buffer, 6, readSize, 1));
    EXPECT_EQ(readSize, size);
    EXPECT_EQ(read.xHotspot, 3);
    EXPECT_EQ(read.yHotspot, 1);
    EXPECT_TRUE(samePicture(icon.picture(), read.picture()));
    // One byte short of the record, it is not read.
    EXPECT_FALSE(
        mSaveIcon::BytesToIcon(read, QByteArrayView(buffer).first(buffer.size() - 1), 6, readSize, 1));
}

} // namespace
