#pragma once

#include "controls/selectonfocus.h"
#include "documents/documentfield.h"

#include <QLineEdit>
#include <QPoint>

// A fill field of a document form: a borderless edit box that hands every mouse move over it,
// with the buttons held and where it and the pointer stand on the screen, to the move engine.
class DocumentFieldEdit : public QLineEdit
{
    Q_OBJECT

public:
    DocumentFieldEdit(int index, const QString& name, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Whether the whole text is selected when the field gets the focus.
    void setSelectsOnFocus(bool selects) { m_selectOnFocus->setEnabled(selects); }
    // Shows the selection mark (light cyan) or the plain white background.
    void showSelected(bool selected);
    void showPointer(FieldPointer pointer);
    FieldPointer shownPointer() const { return m_pointer; }

    // Mouse buttons as the forms count them: 1 left, 2 right, 4 middle, added together.
    static int buttonState(Qt::MouseButtons buttons);

signals:
    void fieldMouseMove(int index, int button, QPoint pointer, QPoint origin);
    // After the field's own focus handling, for what a form does besides (the cheque hides its
    // payee list when the city gets the focus).
    void fieldFocused(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_index;
    FieldPointer m_pointer = FieldPointer::Default;
    bool m_selectedShown = false;
    SelectOnFocus* m_selectOnFocus;
};
