#pragma once

#include <QColor>
#include <QtGlobal>

// A colour as the controls keep it: a plain colour 0x00BBGGRR (red in the low byte) or a
// reference to a system colour, 0x80000000 plus the system colour index. Values are stored
// exactly as set and turned into plain colours only when something is drawn.
using OleColor = quint32;

inline constexpr OleColor kSystemColorFlag = 0x80000000u;
// -1: "no colour" for the drawing helpers (leave the surface's colour as it is), and the
// answer of a colour that cannot be translated.
inline constexpr OleColor kNoColor = 0xFFFFFFFFu;

inline constexpr int kColorButtonFace = 15;
inline constexpr int kColorButtonText = 18;

constexpr OleColor systemColor(int index)
{
    return kSystemColorFlag | static_cast<quint32>(index);
}

// Plain 0xBBGGRR colours against Qt's 0xAARRGGBB.
constexpr QRgb toQRgb(quint32 bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

constexpr quint32 fromQRgb(QRgb rgb)
{
    return static_cast<quint32>(qRed(rgb)) | (static_cast<quint32>(qGreen(rgb)) << 8) |
           (static_cast<quint32>(qBlue(rgb)) << 16);
}
