#pragma once

#include <optional>

// Where the main window goes when it loads, in twips: its stored place, kept on the screen. A
// window that would not fit goes to the screen's edge; a first run puts it near the right edge.
// The window takes its stored height first, and its place follows the height it then has.
class WindowPlacement
{
public:
    struct Stored {
        std::optional<int> top;
        std::optional<int> left;
        bool leftStored = false; // a left edge was stored, even one that does not read
    };
    struct Place {
        double left = 0;
        double top = 0;
    };

    // The space kept right of a first run's window.
    static constexpr double kRightMargin = 900;

    // stored: the settings; currentLeft, currentTop: where the window is now; width, height: its
    // size.
    static Place place(const Stored& stored, double currentLeft, double currentTop, double width,
                       double height, double screenWidth, double screenHeight);
};
