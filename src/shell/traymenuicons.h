#pragma once

#include <QString>

class qornImageList;

// The pictures beside the tray menu's items: 9 images of 16 x 16, by the numbers the tray menu
// gives its items (0 show the calculator, 2 tools, 3 alarm, 4 shutdown, 5 protection of the
// settings, 6 shortcut, 8 exit; 1 and 7 stand empty), kept as an image list file in the
// program's resources.
class TrayMenuIcons
{
public:
    static QString resourcePath();
    // Adds the pictures to image1, a list of 16 x 16 images; false, with image1's error, when
    // they could not be read.
    static bool load(qornImageList& image1);
};
