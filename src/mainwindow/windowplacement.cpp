/*
 * Works out where the main window goes when it loads, from the stored top and left or its current
 * place, and moves it to 0 on any axis where it would leave the screen.
 */
#include "mainwindow/windowplacement.h"

WindowPlacement::Place WindowPlacement::place(const Stored& stored, double currentLeft, double currentTop,
                                              double width, double height, double screenWidth,
                                              double screenHeight)
{
    Place place;
    place.top = stored.top ? *stored.top : currentTop;
    if (place.top + height > screenHeight || place.top < 0)
        place.top = 0;

    place.left = currentLeft;
    // No stored left means a first run: for example, screenWidth 15360 and width 4000 give 15360 −
    // 900 − 4000 = 10460. A left that is stored but does not read keeps currentLeft.
    if (!stored.leftStored)
        place.left = screenWidth - kRightMargin - width;
    else if (stored.left)
        place.left = *stored.left;
    if (place.left + width > screenWidth || place.left < 0)
        place.left = 0;
    return place;
}
