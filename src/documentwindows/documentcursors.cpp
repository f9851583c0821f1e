/*
 * Picks the pointer a document field shows, loading the program's cursor pictures.
 */
#include "documentwindows/documentcursors.h"

#include <QPixmap>

static void initCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

QCursor documentCursor(FieldPointer pointer)
{
    // Registers the cursor resources so the ":/cursors" paths resolve.
    initCursorResources();
    switch (pointer) {
    case FieldPointer::Move:
        return QCursor(QPixmap(QStringLiteral(":/cursors/101.xpm")), 10, 10);
    case FieldPointer::Resize:
        return QCursor(QPixmap(QStringLiteral(":/cursors/102.xpm")), 9, 4);
    case FieldPointer::Default:
        break;
    }
    return QCursor(Qt::IBeamCursor);
}
