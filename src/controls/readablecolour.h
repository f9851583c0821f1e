#pragma once

#include <QColor>

class QWidget;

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
    // text faded toward background as far as it still reads (4.5:1): a disabled text on a
    // background of the window's own.
    static QColor faded(const QColor& text, const QColor& background);
    // A box or label whose background the window chooses (a form's white field, a light cyan
    // answer) takes its text colour from the window too, in every state: the desktop's text
    // colour is light under a dark theme and would vanish on it. A disabled or read-only box
    // keeps its background and shows a fainter text that still reads; a selection keeps the
    // desktop's own pair of colours.
    static void fixColours(QWidget* widget, const QColor& background, const QColor& text = Qt::black);
};
