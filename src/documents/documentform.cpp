#include "documents/documentform.h"

#include <cmath>
#include <stdexcept>

namespace
{

// "000": at least three digits with leading zeros, rounded half away from zero; a negative
// value keeps its sign, one that rounds to zero loses it.
QString threeDigits(float value)
{
    const double rounded = std::round(double(value));
    if (!std::isfinite(rounded))
        return QStringLiteral("000");
    const qint64 whole = qint64(rounded);
    const QString digits = QString::number(whole < 0 ? -whole : whole).rightJustified(3, u'0');
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

DocumentForm::DocumentForm(FormTable table) : m_table(std::move(table))
{
    for (const FormTable::Field& f : m_table.fields) {
        DocumentField field;
        field.name = f.name;
        field.left = f.left;
        field.top = f.top;
        field.width = f.width;
        field.height = f.height;
        m_fields.push_back(field);
    }
    placePayeeList();
}

DocumentField& DocumentForm::field(QStringView name)
{
    const int index = m_table.indexOf(name);
    if (index < 0)
        throw std::out_of_range("no such field");
    return m_fields[size_t(index)];
}

const DocumentField& DocumentForm::field(QStringView name) const
{
    return const_cast<DocumentForm*>(this)->field(name);
}

void DocumentForm::setAdjustMode(bool on)
{
    if (on == m_adjustMode)
        return;
    m_adjustMode = on;
    if (on) {
        // The readout and the help button stand at the same place: the readout takes it over,
        // and the button stays hidden until the form opens again.
        m_readoutVisible = true;
        m_helpVisible = false;
    } else {
        m_readoutVisible = false;
        LimpaSelecao();
    }
}

void DocumentForm::placePayeeList()
{
    if (m_table.payeeAnchor < 0)
        return;
    const DocumentField& anchor = m_fields[size_t(m_table.payeeAnchor)];
    m_payeeList = QPointF(anchor.left, double(anchor.top) + double(anchor.height));
}

void DocumentForm::DefineCursores()
{
    for (DocumentField& f : m_fields)
        f.image = FieldPointer::Move;
}

void DocumentForm::LimpaSelecao()
{
    for (DocumentField& f : m_fields)
        f.selected = false;
}

QString DocumentForm::positionText(float left, float top)
{
    return QStringLiteral(" Posição:  ") + threeDigits(left) + QStringLiteral(" / ") + threeDigits(top);
}

void DocumentForm::fieldMouseMove(int field, int button, QPoint pointer, QPoint origin)
{
    if (field < 0 || field >= fieldCount())
        return;
    MoveCampo(field, button, pointer, origin);
    // Merely passing over a field of a row lines the row up on that field's Top.
    if (const std::vector<int>* row = m_table.rowOf(field)) {
        for (int other : *row)
            m_fields[size_t(other)].top = m_fields[size_t(field)].top;
    }
}

void DocumentForm::MoveCampo(int campo, int button, QPoint pointer, QPoint origin)
{
    DocumentField& f = m_fields[size_t(campo)];
    // Left and right together count as no left button.
    const bool leftDown = button == kLeftButton;

    if (leftDown && m_redimensionando) {
        const float width = float(double(f.width) - (double(m_xAnterior) - pointer.x()));
        // A text box refuses a negative width; the pointer still moves on, so the field widens
        // again as soon as the pointer comes back right.
        if (width >= 0)
            f.width = width;
        m_xAnterior = pointer.x();
        m_layoutUnsaved = true;
        return;
    }

    // The last pixel column of the field, at any height.
    const bool onRightEdge = double(pointer.x()) == double(origin.x()) + double(f.width) - 1;
    if (onRightEdge) {
        f.image = FieldPointer::Resize;
        f.customPointer = true;
        m_redimensionando = true;
        m_yAnterior = pointer.y();
        m_xAnterior = pointer.x();
        return;
    }

    if (!leftDown) {
        m_redimensionando = false;
        if (!m_adjustMode)
            f.customPointer = false;
    }
    if (!m_adjustMode)
        return;

    f.image = FieldPointer::Move;
    f.customPointer = true;
    const int x = pointer.x();
    const int y = pointer.y();

    if (leftDown) {
        const int dx = x - m_xAnterior;
        const int dy = y - m_yAnterior;
        if (!f.selected) {
            moveField(f, dx, dy);
        } else {
            for (DocumentField& other : m_fields) {
                if (other.selected)
                    moveField(other, dx, dy);
            }
        }
        m_layoutUnsaved = true;
        placePayeeList();
    }

    m_readout = positionText(f.left, f.top);
    m_yAnterior = y;
    m_xAnterior = x;
}

void DocumentForm::moveField(DocumentField& field, int dx, int dy)
{
    field.left = float(double(field.left) + dx);
    field.top = float(double(field.top) + dy);
}

void DocumentForm::Form_MouseDown(int button, QPointF point)
{
    if (button != kLeftButton)
        return;
    m_band.press(point);
    LimpaSelecao();
}

void DocumentForm::Form_MouseMove(int button, QPointF point)
{
    m_readout.clear();
    if (button != kLeftButton)
        return;
    setAdjustMode(true);
    m_band.stretch(point);
    markTouchedFields();
}

void DocumentForm::Form_MouseUp()
{
    m_band.release();
}

void DocumentForm::markTouchedFields()
{
    for (const FormTable::BandUnit& unit : m_table.bandUnits) {
        const DocumentField& lead = m_fields[size_t(unit.lead)];
        const DocumentField& last = m_fields[size_t(unit.spanEnd)];
        const float spanRight = float(double(last.left) + double(last.width));
        const bool touched = SelectionBand::touches(m_band.left(), m_band.top(), m_band.width(),
                                                    m_band.height(), lead, spanRight);
        m_fields[size_t(unit.lead)].selected = touched;
        for (int other : unit.others)
            m_fields[size_t(other)].selected = touched;
    }
}
