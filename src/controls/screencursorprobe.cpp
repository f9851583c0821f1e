/*
 * True only when the widget itself, not a child over it, is the widget under the pointer.
 */
#include "controls/screencursorprobe.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

bool ScreenCursorProbe::isOver(const QWidget& widget) const
{
    return QApplication::widgetAt(QCursor::pos()) == &widget;
}
