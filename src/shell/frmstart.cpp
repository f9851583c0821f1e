#include "shell/frmstart.h"

#include "shell/programicon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmStart::frmStart(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmStart"));
    setFixedSize(200, 56);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The 100 ms count from the banner's making, to the microsecond.
    connect(&m_timer, &ExactSingleShot::timeout, this, &frmStart::Timer1_Timer);
}

void frmStart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, ProgramIcon::banner());
}

// Clicking the banner only hides it; the start goes on behind it.
void frmStart::mousePressEvent(QMouseEvent*)
{
    hide();
}
