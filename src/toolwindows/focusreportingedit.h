#pragma once

#include <QLineEdit>

#include <functional>

// A line edit that tells its window when it took or lost the focus, after its own handling (so
// a selection made on taking the focus is not undone by the edit's own).
class FocusReportingEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    std::function<void(Qt::FocusReason)> gotFocus;
    std::function<void(Qt::FocusReason)> lostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
