/*
 * Forwards each focus gain or loss, with its reason, to the optional callbacks after QLineEdit has
 * handled it.
 */
#include "toolwindows/focusreportingedit.h"

#include <QFocusEvent>

void FocusReportingEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (gotFocus)
        gotFocus(event->reason());
}

void FocusReportingEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (lostFocus)
        lostFocus(event->reason());
}
