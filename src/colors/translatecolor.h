#pragma once

#include "colors/olecolor.h"

// The one translation of a colour value into a plain colour, shared by every control that draws
// and by the image list. It keeps the name and the namespace of the drawing helpers it belongs to.
namespace mDeclares
{

// Plain 0xBBGGRR colour of a colour value (plain, or a system colour reference read from the
// application palette); -1 when the value names no colour. palette: every caller passes 0.
qint32 TranslateColor(OleColor color, quintptr palette = 0);

} // namespace mDeclares
