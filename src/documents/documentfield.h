#pragma once

#include <QString>

// Which pointer a field shows: the text pointer, or its own image, the move or the resize cursor.
enum class FieldPointer { Default, Move, Resize };

// One fill field of a document form as the layout work sees it. Positions are pixels of the
// form's client area, held in single precision as the stored layouts hold them.
struct DocumentField {
    QString name;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    // The selection mark; a window shows it as the light cyan background.
    bool selected = false;
    // The field's own pointer image and whether the field shows it instead of the text pointer.
    FieldPointer image = FieldPointer::Default;
    bool customPointer = false;
    QString text;

    FieldPointer shownPointer() const { return customPointer ? image : FieldPointer::Default; }
};
