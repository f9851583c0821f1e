/*
 * Starts the editor: builds the Qt-backed message box, file picker and colour picker services
 * once, hands them to the editor window, opens the file named by the first argument if there is
 * one, and runs the event loop.
 */
#include "adapters/qtcolorpicker.h"
#include "adapters/qtfilepicker.h"
#include "adapters/qtmessageboxes.h"
#include "imagelist/editor/editorservices.h"
#include "imagelist/editor/imagelisteditor.h"
#include "imagelist/editor/imagelisteditornames.h"
#include "platform/filesystem.h"

#include <QApplication>

// The image list editor's composition root: its real services are built here, once.
//   qil-editor [file.qil]
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ImageListEditorNames::kApplicationName);
    QApplication::setOrganizationName(QStringLiteral("Quorvela"));

    QtMessageBoxes boxes;
    QtFilePicker files;
    QtColorPicker colors;
    const EditorServices services{
        .boxes = boxes, .files = files, .colors = colors, .fileSystem = FileSystem::local()};

    ImageListEditor editor(services);
    // Drops the program's own name; any arguments after the first are ignored.
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty())
        editor.openFile(arguments.first());
    editor.show();
    return app.exec();
}
