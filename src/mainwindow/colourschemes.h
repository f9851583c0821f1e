#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The window's four colour schemes (the colour menu, and a double click on the keypad's frame
// to go round them). A part without a colour keeps the one it has.
class ColourSchemes
{
public:
    struct Scheme {
        // The window and the keypad frame take the desktop's button face in the first scheme.
        bool buttonFace = false;
        std::optional<QColor> window;
        std::optional<QColor> frame;
        std::optional<QColor> tape;
        std::optional<QColor> operators; // the four operator keys
        std::optional<QColor> labels;    // the displays
    };

    // Schemes 1 to 4; nothing for another number.
    static std::optional<Scheme> scheme(int number);
    // The scheme a stored setting names: "1" to "4" exactly; nothing for anything else.
    static std::optional<int> stored(const QString& setting);
    // The scheme after the stored one in the keypad's cycle: 1, 2, 4, 3, then 1 again; anything
    // else (none stored yet) starts at 1.
    static int next(const QString& stored);
};
