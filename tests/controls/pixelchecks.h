#pragma once

#include "colors/olecolor.h"
#include "controls/xpbutton.h"

#include <QString>

#include <string>

// A colour as the button's properties write it, &HBBGGRR, so a failure reads like the settings.
inline std::string hex(quint32 color)
{
    return QStringLiteral("&H%1").arg(color, 6, 16, QLatin1Char('0')).toUpper().toStdString();
}

// The colour of one pixel of the button's last drawn surface, in the same form.
inline quint32 pixelAt(const XPButton& button, int x, int y)
{
    return fromQRgb(button.surface().pixel(x, y));
}
