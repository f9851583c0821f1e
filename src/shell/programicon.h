#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's own pictures, drawn rather than shipped: a printing calculator with its paper
// roll for the tray and the windows, a blank one for the tray's blink, and the start-up banner.
class ProgramIcon
{
public:
    static QIcon calculator();
    static QIcon blank();
    static QPixmap banner(); // 200 x 56
    // The calculator drawn into a square of the given side from the painter's origin; the
    // windows' icon and the pictures installed for the desktop (paint_program_icon) are this.
    static void paintCalculator(QPainter& painter, qreal size);
};
