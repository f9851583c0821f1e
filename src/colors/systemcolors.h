#pragma once

#include "colors/olecolor.h"

#include <QPalette>

#include <optional>

// The system colours the controls may refer to (button face, button text, highlight, ...),
// taken from the application palette. This is the one place that says which palette role
// stands for which system colour, so a test fixes them all by setting the palette.
class SystemColors
{
public:
    // Plain 0xBBGGRR colour of system colour index; nullopt for an index that names none.
    static std::optional<quint32> rgb(int index);

    // The palette group and role standing for a system colour index.
    static std::optional<std::pair<QPalette::ColorGroup, QPalette::ColorRole>> role(int index);
};
