#include "colors/translatecolor.h"

#include "colors/systemcolors.h"

namespace mDeclares
{

qint32 TranslateColor(OleColor color, quintptr /*palette*/)
{
    switch (color >> 24) {
    case 0x00: // plain colour
    case 0x02: // palette-relative colour: with no palette, its RGB part
        return static_cast<qint32>(color & 0xFFFFFF);
    case 0x80: {
        const auto rgb = SystemColors::rgb(static_cast<int>(color & 0xFFFFFF));
        return rgb ? static_cast<qint32>(*rgb) : -1;
    }
    default:
        return -1;
    }
}

} // namespace mDeclares
