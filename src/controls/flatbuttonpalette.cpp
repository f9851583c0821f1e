/*
 * Turns a flat button's colour properties into the plain 0xBBGGRR colours it draws with:
 * CalculaCores converts each property through ConverteCor and derives the light and shadow tones
 * from the face with AjustaCor.
 */
#include "controls/flatbuttonpalette.h"

#include "controls/mdeclares.h"

#include <algorithm>

quint32 FlatButtonPalette::AjustaCor(quint32 color, int delta, bool softBevel)
{
    if (softBevel)
        delta /= 2;
    int blue = static_cast<int>((color >> 16) & 0xFF);
    int green = static_cast<int>((color >> 8) & 0xFF);
    int red = static_cast<int>(color & 0xFF);
    // Blue moves by a share of delta that grows with blue itself; for example face 0x808080 with
    // delta 48 gives blue 128 + 128 * 48 / 192 = 160, and green and red 176.
    blue += (blue * delta) / 192;
    green += delta;
    red += delta;
    // Each channel is clamped only on the side it moved towards, so a delta of 0 returns the
    // colour unchanged.
    if (delta >= 1) {
        blue = std::min(blue, 255);
        green = std::min(green, 255);
        red = std::min(red, 255);
    } else if (delta < 0) {
        blue = std::max(blue, 0);
        green = std::max(green, 0);
        red = std::max(red, 0);
    }
    return static_cast<quint32>(red) | (static_cast<quint32>(green) << 8) |
           (static_cast<quint32>(blue) << 16);
}

quint32 FlatButtonPalette::ConverteCor(OleColor color)
{
    const qint32 rgb = mDeclares::TranslateColor(color);
    // A negative translation result means the property names no colour, and it becomes black.
    return rgb < 0 ? 0u : static_cast<quint32>(rgb);
}

FlatButtonPalette FlatButtonPalette::CalculaCores(OleColor backColor, OleColor foreColor, OleColor foreOver,
                                                  OleColor maskColor, bool softBevel)
{
    FlatButtonPalette palette;
    palette.face = ConverteCor(backColor);
    palette.light = AjustaCor(palette.face, 48, softBevel);
    palette.shadow = AjustaCor(palette.face, -64, softBevel);
    palette.text = ConverteCor(foreColor);
    palette.textOver = ConverteCor(foreOver);
    palette.mask = ConverteCor(maskColor);
    return palette;
}
