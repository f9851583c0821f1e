#pragma once

#include <QImage>
#include <QList>

// Paints the 16 x 16 menu icons of the main window and of the tray window, in the order of their
// image numbers: the main window's numbers 1 to 44 (0 and 34 stand empty, as no item uses
// them), the tray menu's 0 to 8 (1 and 7 empty).
class MenuIconPainter
{
public:
    static QList<QImage> mainWindowIcons();
    static QList<QImage> trayIcons();
};
