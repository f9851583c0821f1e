/*
 * Draws a one-pixel dotted black outline inside its bounds, with no background fill, while mouse
 * events pass through it.
 */
#include "documentwindows/selectionbandframe.h"

#include <QPainter>

SelectionBandFrame::SelectionBandFrame(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SelectionBandFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
