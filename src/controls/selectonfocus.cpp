#include "controls/selectonfocus.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

SelectOnFocus* SelectOnFocus::install(QLineEdit* edit, Arrival arrival)
{
    return new SelectOnFocus(edit, arrival);
}

SelectOnFocus::SelectOnFocus(QLineEdit* edit, Arrival arrival)
    : QObject(edit), m_edit(edit), m_arrival(arrival)
{
    edit->installEventFilter(this);
}

bool SelectOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::FocusIn || !m_enabled)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (m_arrival == Arrival::UsersMove &&
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
        return false;
    QTimer::singleShot(0, m_edit, &QLineEdit::selectAll);
    return false;
}
