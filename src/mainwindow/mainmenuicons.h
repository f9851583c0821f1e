#pragma once

#include <QString>

class qornImageList;

// The pictures beside the main window's menu items: 45 images of 16 x 16, image n for the items
// the menus give number n (1 to 44; 0 and 34 stand empty), kept as an image list file in the
// program's resources.
class MainMenuIcons
{
public:
    static QString resourcePath();
    // Adds the pictures to image1, a list of 16 x 16 images; false, with image1's error, when
    // they could not be read.
    static bool load(qornImageList& image1);
};
