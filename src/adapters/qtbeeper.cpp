/*
 * Rings the desktop's bell through QApplication::beep.
 */
#include "adapters/qtbeeper.h"

#include <QApplication>

void QtBeeper::beep()
{
    QApplication::beep();
}
