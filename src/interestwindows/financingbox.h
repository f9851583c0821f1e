#pragma once

#include <QLineEdit>

#include <functional>

// A box of the financing window: a line edit that tells the window when the user moves the
// focus into or out of it. Focus that comes and goes with the whole window (a message box
// opening over it, the window being activated again) is not the user's move and is not told.
class FinancingBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit FinancingBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::function<void()> gotFocus;
    std::function<void()> lostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
