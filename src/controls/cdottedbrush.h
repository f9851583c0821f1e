#pragma once

#include "colors/olecolor.h"
#include "controls/devicecontext.h"

#include <array>

// A two-colour checkerboard brush for dotted lines and rectangles (selection frames, drag
// marks). The pattern's 0 bits take the surface's text colour and its 1 bits its background
// colour; the pattern is anchored at the surface's (0, 0), so pieces drawn separately join up.
class cDottedBrush
{
public:
    // Raster operations of the pattern against the surface.
    static constexpr quint32 kPatCopy = 0x00F00021;
    static constexpr quint32 kPatInvert = 0x005A0049;
    static constexpr quint32 kDstInvert = 0x00550009;
    static constexpr quint32 kBlackness = 0x00000042;
    static constexpr quint32 kWhiteness = 0x00FF0062;

    cDottedBrush() = default;
    ~cDottedBrush();
    cDottedBrush(const cDottedBrush&) = delete;
    cDottedBrush& operator=(const cDottedBrush&) = delete;

    void Create();
    void Destroy();
    bool hasBrush() const { return m_created; }

    // Fills the rectangle with the pattern by eRop. Colours kNoColor leave the surface's colour;
    // the colours changed are put back afterwards.
    void DrawLine(DeviceContext& hdc, int xPixels, int yPixels, int widthPixels, int heightPixels,
                  quint32 eRop = kPatCopy, OleColor oBackColor = kNoColor, OleColor oForeColor = kNoColor);

    // bFill true: sets the colours on the surface (they stay set) and fills the rectangle with the
    // pattern, eRop unused. bFill false: four pattern lines lineSizePixels thick by eRop: top,
    // right, bottom, left; the right and bottom lines lie just outside the rectangle and the
    // corner square beyond both stays unpainted.
    void Rectangle(DeviceContext& hdc, int xPixels, int yPixels, int widthRectPixels, int heightRectPixels,
                   int lineSizePixels = 1, quint32 eRop = kPatCopy, bool bFill = false,
                   OleColor oBackColor = kNoColor, OleColor oForeColor = kNoColor);

    // Bit of the pattern at a surface pixel.
    bool patternBit(int x, int y) const;

private:
    void patBlt(DeviceContext& hdc, int x, int y, int width, int height, quint32 rop) const;

    // A 16 x 8 monochrome bitmap, 2 bytes a row: rows alternate 01010101 and 10101010.
    std::array<quint32, 4> m_pattern{0xAAAA5555u, 0xAAAA5555u, 0xAAAA5555u, 0xAAAA5555u};
    bool m_created = false;
};
