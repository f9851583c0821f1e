#pragma once

#include "platform/exactsingleshot.h"

#include <QWidget>

// The small banner shown while the program loads. 100 ms after it loads it asks for the tray
// window; neither a click on it nor its closing cancels the start: it only hides, and lives on
// with its timer until whoever made it deletes it.
class frmStart : public QWidget
{
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

    // Its 100 ms have run out: Timer1_Timer has been sent, possibly before anyone was listening.
    bool timeUp() const { return m_timer.fired(); }

Q_SIGNALS:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    ExactSingleShot m_timer{std::chrono::milliseconds(100)};
};
