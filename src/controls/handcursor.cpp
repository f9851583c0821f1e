/*
 * Builds the buttons' hand pointer from a character drawing. drawHand turns each row of the
 * drawing into pixels of a shape image and a mask image, and cursor() makes one QCursor from the
 * two bitmaps the first time it is asked, with its hot spot at (10, 1), then returns copies of it
 * on every later call.
 */
#include "controls/handcursor.h"

#include <QBitmap>
#include <QImage>

#include <array>

namespace
{

// '#' black, '.' white, anything else transparent. Rows past the drawing are transparent.
constexpr std::array<const char*, 24> kHand{
    "         ##",
    "        #..#",
    "        #..#",
    "        #..#",
    "        #..#",
    "        #..###",
    "        #..#..###",
    "        #..#..#..##",
    "    ##  #..#..#..#.#",
    "   #..# #........#.#",
    "   #...##..........#",
    "    #..............#",
    "     #.............#",
    "     #.............#",
    "      #............#",
    "      #...........#",
    "       #..........#",
    "       #.........#",
    "        #........#",
    "        #........#",
    "        ##########",
    "",
    "",
    "",
};

} // namespace

namespace
{

// The two 32 x 32 one-bit images a bitmap cursor is made from.
struct HandImages {
    QImage shape;
    QImage mask;
};

HandImages drawHand()
{
    constexpr int kSize = 32;
    HandImages hand{QImage(kSize, kSize, QImage::Format_MonoLSB),
                    QImage(kSize, kSize, QImage::Format_MonoLSB)};
    for (QImage* image : {&hand.shape, &hand.mask}) {
        image->setColorCount(2);
        image->setColor(0, qRgb(255, 255, 255));
        image->setColor(1, qRgb(0, 0, 0));
        // Both images start with every pixel at index 0, so anything the drawing leaves out stays
        // clear in both.
        image->fill(0);
    }
    for (int y = 0; y < static_cast<int>(kHand.size()); ++y) {
        // A row stops at the end of its string or at column 32, whichever comes first; the empty
        // rows at the bottom draw nothing.
        for (int x = 0; kHand[static_cast<size_t>(y)][x] != '\0' && x < kSize; ++x) {
            const char c = kHand[static_cast<size_t>(y)][x];
            // A '#' is set in both the shape and the mask, and a '.' only in the mask; with a
            // bitmap cursor, shape and mask both set draw black, mask alone draws white, and no
            // mask bit is transparent.
            if (c == '#') {
                hand.shape.setPixel(x, y, 1);
                hand.mask.setPixel(x, y, 1);
            } else if (c == '.') {
                hand.mask.setPixel(x, y, 1);
            }
        }
    }
    return hand;
}

} // namespace

// Every button asks for the pointer each time it is shown: the hand is made once, and the
// copies share it.
QCursor HandCursor::cursor()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const QCursor hand = [] {
        const HandImages images = drawHand();
        return QCursor(QBitmap::fromImage(images.shape), QBitmap::fromImage(images.mask), 10, 1);
    }();
    return hand;
}
