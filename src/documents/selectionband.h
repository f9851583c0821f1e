#pragma once

#include "documents/documentfield.h"

#include <QPointF>
#include <QtGlobal>

// The rectangle the user draws on a document form to mark several fields at once, with the
// anchor of its press. It follows the pointer by keeping the edge opposite the pointer, so a
// single move that crosses the anchor leaves the far edge where the band last had it.
class SelectionBand
{
public:
    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    bool visible() const { return m_visible; }
    qint16 anchorX() const { return m_xInicial; }
    qint16 anchorY() const { return m_yInicial; }

    // A left press: a zero-size band at the point, anchored at the point's whole pixel.
    void press(QPointF point);
    // One move with the left button: stretches the band towards the point.
    void stretch(QPointF point);
    // Any release: the band goes away; its Left and Width stay until the next press.
    void release();

    // Whether a band touches a unit of fields: the lead's Top and Height and its Left, and
    // spanRight, the right end of the unit. A band reaching a field's bottom or right edge
    // exactly touches it; one ending exactly on its top or left edge does not.
    static bool touches(float bandLeft, float bandTop, float bandWidth, float bandHeight,
                        const DocumentField& lead, float spanRight);

private:
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = false;
    qint16 m_xInicial = 0;
    qint16 m_yInicial = 0;
};
