#pragma once

#include <QColor>

// A window's own colour for a text (a motto's dark blue, the memory's red) stands on the
// desktop's background, which a dark theme turns dark. ReadableColour keeps the colour where it
// reads and otherwise lightens the same hue until it does, so a dark desktop still shows it.
class ReadableColour
{
public:
    // How far apart two colours read, from 1 (the same) to 21 (black on white), after their
    // relative luminance.
    static double contrast(const QColor& a, const QColor& b);
    // colour itself on a light background, as it was always drawn; on a dark one, the same hue
    // lightened until it reads (4.5:1).
    static QColor on(const QColor& colour, const QColor& background);
};
