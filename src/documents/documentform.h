#pragma once

#include "documents/documentfield.h"
#include "documents/formtable.h"
#include "documents/selectionband.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <vector>

// The layout side of one document form, without a window: its fields with their places and
// marks, the adjust mode, the position readout, the mark of unsaved layout changes, the engine
// that drags and widens fields, and the selection band. A window turns its mouse events into
// the calls below and shows what this holds.
class DocumentForm
{
public:
    // Button states as mouse events carry them, added together.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;

    explicit DocumentForm(FormTable table);

    const FormTable& table() const { return m_table; }
    int fieldCount() const { return int(m_fields.size()); }
    const DocumentField& field(int index) const { return m_fields.at(size_t(index)); }
    DocumentField& field(int index) { return m_fields.at(size_t(index)); }
    // The field of that name; the form's table names every field it has.
    DocumentField& field(QStringView name);
    const DocumentField& field(QStringView name) const;

    // Adjust mode, the check box Check2. Changing it runs what its click runs.
    bool adjustMode() const { return m_adjustMode; }
    void setAdjustMode(bool on);

    const QString& readout() const { return m_readout; }
    bool readoutVisible() const { return m_readoutVisible; }
    bool helpVisible() const { return m_helpVisible; }
    // The enabled state of cmdSalvar: the layout was changed and is not saved.
    bool layoutUnsaved() const { return m_layoutUnsaved; }
    void setLayoutUnsaved(bool unsaved) { m_layoutUnsaved = unsaved; }

    // Where the payee list stands, on a form that has one: under its field, as last placed.
    QPointF payeeListPosition() const { return m_payeeList; }
    void placePayeeList();

    const SelectionBand& band() const { return m_band; }

    // The move cursor on every field, shown only once the engine switches a field to it.
    void DefineCursores();
    // Every field white again: no marks.
    void LimpaSelecao();

    // A mouse move over a field: the engine, then the field's row lines up on its Top.
    // pointer is the pointer in screen pixels; origin is the field's top-left corner on screen.
    void fieldMouseMove(int field, int button, QPoint pointer, QPoint origin);

    // Mouse activity on the form's own surface, in client pixels.
    void Form_MouseDown(int button, QPointF point);
    void Form_MouseMove(int button, QPointF point);
    void Form_MouseUp();

    // " Posição:  454 / 010" for a field at Left 454, Top 10.
    static QString positionText(float left, float top);

private:
    void MoveCampo(int campo, int button, QPoint pointer, QPoint origin);
    void moveField(DocumentField& field, int dx, int dy);
    void markTouchedFields();

    FormTable m_table;
    std::vector<DocumentField> m_fields;
    bool m_adjustMode = false;
    QString m_readout;
    bool m_readoutVisible = false;
    bool m_helpVisible = true;
    bool m_layoutUnsaved = false;
    QPointF m_payeeList;
    SelectionBand m_band;
    qint32 m_xAnterior = 0;
    qint32 m_yAnterior = 0;
    bool m_redimensionando = false;
};
