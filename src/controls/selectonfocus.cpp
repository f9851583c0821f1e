/*
 * Selects a line edit's whole text as the focus enters it, through an event filter that the object
 * installs on the edit, whose child it is.
 */
#include "controls/selectonfocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

SelectOnFocus* SelectOnFocus::install(QLineEdit* edit, Arrival arrival, Click click)
{
    return new SelectOnFocus(edit, arrival, click);
}

SelectOnFocus::SelectOnFocus(QLineEdit* edit, Arrival arrival, Click click)
    : QObject(edit), m_edit(edit), m_arrival(arrival), m_click(click)
{
    edit->installEventFilter(this);
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::FocusIn || !m_enabled)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Under UsersMove, the focus coming back with the window or after a closed popup leaves the
    // selection as it was.
    if (m_arrival == Arrival::UsersMove &&
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return false;
    // The box's own handling of the focus keeps a selection it finds; a click's comes after.
    m_edit->selectAll();
    // A click's mouse press is handled after this focus event and places the caret; the zero-delay
    // timer selects again once that press has been handled.
    if (m_click == Click::Selects)
        QTimer::singleShot(0, m_edit, &QLineEdit::selectAll);
    // The event always goes on to the edit, so its own focus handling still runs.
    return false;
}
