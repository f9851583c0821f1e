#pragma once

#include "colors/olecolor.h"

// The colours a flat button draws with, derived from its colour properties; plain 0xBBGGRR.
struct FlatButtonPalette {
    quint32 face = 0;     // the face colour itself
    quint32 light = 0;    // face lifted by 48: the base of every look and of the relief
    quint32 shadow = 0;   // face lowered by 64: the picture's shadow under the pointer
    quint32 text = 0;     // caption
    quint32 textOver = 0; // caption under the pointer
    quint32 mask = 0;     // the pictures' transparent colour

    bool operator==(const FlatButtonPalette&) const = default;

    static FlatButtonPalette CalculaCores(OleColor backColor, OleColor foreColor, OleColor foreOver,
                                          OleColor maskColor, bool softBevel);

    // Shifts a colour by delta: red and green move by delta, blue by its own share of it
    // (blue * delta / 192), each channel kept within 0..255. A soft bevel halves delta first.
    static quint32 AjustaCor(quint32 color, int delta, bool softBevel);

    // Plain colour of a colour property; black when it names no colour.
    static quint32 ConverteCor(OleColor color);
};
