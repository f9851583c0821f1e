/*
 * Draws the program's pictures with QPainter at run time instead of loading files. paintCalculator
 * holds the one vector drawing on a 16-unit grid. calculator() renders it at five sizes into one
 * QIcon, and banner() puts a 40-pixel copy on a gradient beside the name. blank() is a transparent
 * 16 x 16 picture.
 */
#include "shell/programicon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace
{

// The pixmap starts transparent, so only the drawn shapes show against the tray or window.
QPixmap drawCalculator(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    ProgramIcon::paintCalculator(p, size);
    return pm;
}

} // namespace

void ProgramIcon::paintCalculator(QPainter& p, qreal size)
{
    // Save and restore leave the caller's pen, brush and hints as they were, which matters when
    // the painter is the caller's own.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is in sixteenths of the side. At size 32, u is 2, so the body's rectangle
    // lands at (3, 11) and is 26 x 20 pixels.
    const qreal u = size / 16.0;
    // Paper roll and its strip of tape.
    p.setPen(QPen(QColor(90, 90, 90), u * 0.6));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(5 * u, 0.5 * u, 6 * u, 6 * u));
    p.setPen(QPen(QColor(150, 150, 150), u * 0.5));
    p.drawLine(QPointF(6 * u, 2.5 * u), QPointF(10 * u, 2.5 * u));
    p.drawLine(QPointF(6 * u, 4.2 * u), QPointF(10 * u, 4.2 * u));
    // Body.
    p.setPen(QPen(QColor(30, 40, 70), u * 0.6));
    p.setBrush(QColor(60, 90, 150));
    p.drawRoundedRect(QRectF(1.5 * u, 5.5 * u, 13 * u, 10 * u), 1.5 * u, 1.5 * u);
    // Keys.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    // There are three rows of four keys. Key c starts at (3 + 2.6c)u, so the last one ends at
    // 12.6u, inside the body's right edge at 14.5u.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF((3 + c * 2.6) * u, (7.5 + r * 2.5) * u, 1.8 * u, 1.6 * u));
    p.restore();
}

QIcon ProgramIcon::calculator()
{
    QIcon icon;
    // Each size is drawn at its own resolution, so the icon picks a ready pixmap instead of
    // scaling one.
    for (int size : {16, 22, 32, 48, 64})
        icon.addPixmap(drawCalculator(size));
    return icon;
}

QIcon ProgramIcon::blank()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    return QIcon(pm);
}

QPixmap ProgramIcon::banner()
{
    // The gradient fills the whole rectangle, so the banner needs no transparent fill first.
    QPixmap pm(200, 56);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 200, 56);
    g.setColorAt(0, QColor(40, 70, 130));
    g.setColorAt(1, QColor(90, 130, 200));
    p.fillRect(pm.rect(), g);
    p.drawPixmap(8, 8, drawCalculator(40));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(56, 0, 140, 56), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quorvela"));
    return pm;
}
