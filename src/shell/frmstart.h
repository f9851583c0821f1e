#pragma once

#include "platform/exactsingleshot.h"

#include <QWidget>

// The small banner shown while the program loads. 100 ms after it loads it asks for the tray
// window; a click on it does not cancel the start.
class frmStart : public QWidget
{
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

Q_SIGNALS:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    ExactSingleShot m_timer{std::chrono::milliseconds(100)};
};
