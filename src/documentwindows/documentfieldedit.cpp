#include "documentwindows/documentfieldedit.h"

#include "controls/readablecolour.h"
#include "documentwindows/documentcursors.h"

#include <QMouseEvent>

#include <cmath>

namespace
{

// The selection mark, &HFFFFC0 in the old blue-green-red order.
const QColor kSelected(0xC0, 0xFF, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);

} // namespace

DocumentFieldEdit::DocumentFieldEdit(int index, const QString& name, QWidget* parent)
    : QLineEdit(parent), m_index(index),
      m_selectOnFocus(
          SelectOnFocus::install(this, SelectOnFocus::Arrival::Any, SelectOnFocus::Click::PlacesCaret))
{
    m_selectOnFocus->setEnabled(false);
    setObjectName(name);
    setFrame(false);
    setMouseTracking(true);
    ReadableColour::fixColours(this, kWhite);
}

int DocumentFieldEdit::buttonState(Qt::MouseButtons buttons)
{
    int state = 0;
    if (buttons & Qt::LeftButton)
        state += 1;
    if (buttons & Qt::RightButton)
        state += 2;
    if (buttons & Qt::MiddleButton)
        state += 4;
    return state;
}

void DocumentFieldEdit::showSelected(bool selected)
{
    if (selected == m_selectedShown)
        return;
    m_selectedShown = selected;
    ReadableColour::fixColours(this, selected ? kSelected : kWhite);
}

void DocumentFieldEdit::showPointer(FieldPointer pointer)
{
    if (pointer == m_pointer)
        return;
    m_pointer = pointer;
    // The default is the edit box's own text pointer (unsetting would give the parent's arrow).
    setCursor(documentCursor(pointer));
}

void DocumentFieldEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF global = event->globalPosition();
    const QPoint pointer(int(std::floor(global.x())), int(std::floor(global.y())));
    emit fieldMouseMove(m_index, buttonState(event->buttons()), pointer, mapToGlobal(QPoint(0, 0)));
    QLineEdit::mouseMoveEvent(event);
}

void DocumentFieldEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit fieldFocused(m_index);
}

void DocumentFieldEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A field left with its caret at the end stays scrolled there, and a long text (the amount in
    // words) would show only its tail until printed. A menu opened over the field or a turn to
    // another window leaves the caret where the user will come back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}
