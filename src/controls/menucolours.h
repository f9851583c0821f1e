#pragma once

#include <QtGlobal>

// The colour arithmetic of the owner-drawn menus, on plain 0xBBGGRR colours.
namespace MenuColours
{

// a weighted by weight / 255 and b by the rest, channel by channel, halves rounded to even.
quint32 mix(quint32 a, quint32 b, int weight);
// The colour a fifth lighter in HLS terms; a colour already at full lightness is darkened by a
// fifth instead, so that a white menu still shows its mark boxes.
quint32 lightened(quint32 color);

} // namespace MenuColours
