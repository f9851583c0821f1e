#include "interestwindows/financingbox.h"

#include <QFocusEvent>

namespace
{

bool usersMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

void FinancingBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event); // selects what it likes first; the window's rule then holds
    if (usersMove(event->reason()) && gotFocus)
        gotFocus();
}

void FinancingBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (usersMove(event->reason()) && lostFocus)
        lostFocus();
}
