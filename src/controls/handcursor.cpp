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

QCursor HandCursor::cursor()
{
    constexpr int kSize = 32;
    QImage shape(kSize, kSize, QImage::Format_MonoLSB);
    QImage mask(kSize, kSize, QImage::Format_MonoLSB);
    shape.setColorCount(2);
    mask.setColorCount(2);
    shape.setColor(0, qRgb(255, 255, 255));
    shape.setColor(1, qRgb(0, 0, 0));
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    shape.fill(0);
    mask.fill(0);
    for (int y = 0; y < static_cast<int>(kHand.size()); ++y) {
        for (int x = 0; kHand[static_cast<size_t>(y)][x] != '\0' && x < kSize; ++x) {
            const char c = kHand[static_cast<size_t>(y)][x];
            if (c == '#') {
                shape.setPixel(x, y, 1);
                mask.setPixel(x, y, 1);
            } else if (c == '.') {
                mask.setPixel(x, y, 1);
            }
        }
    }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), 10, 1);
}
