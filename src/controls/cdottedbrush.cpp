/*
 * Paints the brush's 16 x 8 two-colour pattern onto a DeviceContext through a raster operation.
 * DrawLine and Rectangle first set any colours given on the surface through applyColor, then call
 * patBlt, which clips to the surface and combines each pattern pixel with the pixel beneath it.
 * The colours changed are put back afterwards, except when Rectangle fills. Drawing happens only
 * between Create and Destroy, which just raise and lower a flag.
 */
#include "controls/cdottedbrush.h"

#include "controls/mdeclares.h"

#include <algorithm>

namespace
{

// Sets a colour on the surface unless it is "no colour"; returns what to put back, if anything.
struct ColorSwap {
    bool changed = false;
    quint32 previous = 0;
};

// With kNoColor nothing is set, and the default swap tells the caller to restore nothing;
// otherwise the translated colour goes to the surface and current is handed back for restoring.
ColorSwap applyColor(OleColor color, quint32 current, auto setter)
{
    if (color == kNoColor)
        return {};
    setter(static_cast<quint32>(mDeclares::TranslateColor(color)));
    return {true, current};
}

} // namespace

cDottedBrush::~cDottedBrush()
{
    Destroy();
}

void cDottedBrush::Create()
{
    Destroy();
    m_created = true;
}

void cDottedBrush::Destroy()
{
    m_created = false;
}

bool cDottedBrush::patternBit(int x, int y) const
{
    // Adding the period before the second modulo keeps negative coordinates in range: x = -1 gives
    // column 15, as if the pattern carried on to the left of the origin.
    const int column = ((x % 16) + 16) % 16;
    const int row = ((y % 8) + 8) % 8;
    // The four values laid out in memory, low byte first, give the bitmap's bytes.
    const int byteIndex = row * 2 + column / 8;
    const quint32 value = m_pattern[static_cast<size_t>(byteIndex / 4)];
    const quint32 byte = (value >> (8 * (byteIndex % 4))) & 0xFF;
    return (byte >> (7 - column % 8)) & 1;
}

void cDottedBrush::patBlt(DeviceContext& hdc, int x, int y, int width, int height, quint32 rop) const
{
    QImage* image = hdc.image();
    if (image == nullptr || width <= 0 || height <= 0)
        return;
    // Only bits 0x01, 0x02, 0x10 and 0x20 of the operation's index are read. kPatCopy's index 0xF0
    // sets 0x10 and 0x20, leaving the pattern; kDstInvert's 0x55 sets 0x01 and 0x10, leaving
    // ~target.
    const quint32 ropIndex = (rop >> 16) & 0xFF;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, hdc.width());
    const int bottom = std::min(y + height, hdc.height());
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const quint32 pattern = patternBit(column, row) ? hdc.backColor() : hdc.textColor();
            const quint32 target = hdc.pixel(column, row);
            // Each result bit is the operation's truth table at (pattern bit, target bit).
            quint32 result = 0;
            if (ropIndex & 0x01)
                result |= ~pattern & ~target;
            if (ropIndex & 0x02)
                result |= ~pattern & target;
            if (ropIndex & 0x10)
                result |= pattern & ~target;
            if (ropIndex & 0x20)
                result |= pattern & target;
            // Only the low 24 bits are kept, since the surface's colours are plain 0xBBGGRR.
            hdc.setPixel(column, row, result & 0xFFFFFF);
        }
    }
}

void cDottedBrush::DrawLine(DeviceContext& hdc, int xPixels, int yPixels, int widthPixels, int heightPixels,
                            quint32 eRop, OleColor oBackColor, OleColor oForeColor)
{
    if (!m_created)
        return;
    const ColorSwap back = applyColor(oBackColor, hdc.backColor(), [&](quint32 c) { hdc.setBackColor(c); });
    const ColorSwap fore = applyColor(oForeColor, hdc.textColor(), [&](quint32 c) { hdc.setTextColor(c); });
    patBlt(hdc, xPixels, yPixels, widthPixels, heightPixels, eRop);
    // The colours are put back only after patBlt, so the pattern is painted in the caller's
    // colours.
    if (back.changed)
        hdc.setBackColor(back.previous);
    if (fore.changed)
        hdc.setTextColor(fore.previous);
}

void cDottedBrush::Rectangle(DeviceContext& hdc, int xPixels, int yPixels, int widthRectPixels,
                             int heightRectPixels, int lineSizePixels, quint32 eRop, bool bFill,
                             OleColor oBackColor, OleColor oForeColor)
{
    if (!m_created)
        return;
    if (bFill) {
        // The returned swaps are dropped, so the colours set here stay on the surface after the
        // fill.
        applyColor(oBackColor, hdc.backColor(), [&](quint32 c) { hdc.setBackColor(c); });
        applyColor(oForeColor, hdc.textColor(), [&](quint32 c) { hdc.setTextColor(c); });
        patBlt(hdc, xPixels, yPixels, widthRectPixels, heightRectPixels, kPatCopy);
        return;
    }
    const ColorSwap back = applyColor(oBackColor, hdc.backColor(), [&](quint32 c) { hdc.setBackColor(c); });
    const ColorSwap fore = applyColor(oForeColor, hdc.textColor(), [&](quint32 c) { hdc.setTextColor(c); });
    patBlt(hdc, xPixels, yPixels, widthRectPixels, lineSizePixels, eRop);
    patBlt(hdc, xPixels + widthRectPixels, yPixels, lineSizePixels, heightRectPixels, eRop);
    patBlt(hdc, xPixels, yPixels + heightRectPixels, widthRectPixels, lineSizePixels, eRop);
    patBlt(hdc, xPixels, yPixels, lineSizePixels, heightRectPixels, eRop);
    if (back.changed)
        hdc.setBackColor(back.previous);
    if (fore.changed)
        hdc.setTextColor(fore.previous);
}
