#pragma once

#include "documents/documentfield.h"

#include <QCursor>

// The program's own pointers of the document fields: 101, the four-headed move cross with its
// hot spot in the centre (10, 10), and 102, the two-headed resize arrow, hot spot (9, 4).
// Default gives the text pointer of an edit box.
QCursor documentCursor(FieldPointer pointer);
