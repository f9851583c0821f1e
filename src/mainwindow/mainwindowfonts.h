#pragma once

#include <QFont>

#include <vector>

// The main window's fonts, made in one place. The window sets them on its boxes; the start loads
// them while the banner shows, because finding the desktop's stand-in for a font it lacks
// (Courier New, Verdana, Tahoma, Arial) and reading its file take longer than anything else the
// window's first paint does.
class MainWindowFonts
{
public:
    // The tape box's: bold, fixed pitch.
    static QFont tape();
    // The display bands' (lblVisor(0..2)): the value and the time in Verdana, the counter in Arial.
    static QFont display(int index);
    // What the value and the time take where the desktop has no Verdana.
    static QFont displayStandIn(int index);
    // The keypad frame's, which the keys start from.
    static QFont keypad();

    // Each of the fonts loaded, the keys' and the menus' sizes too; while they are kept, the
    // loaded faces stay for the window to find.
    static std::vector<QFont> preload();
};
