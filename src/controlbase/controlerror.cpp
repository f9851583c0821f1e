/*
 * Builds the control library's error values: a description chosen by run-time number, or a
 * component number shifted onto the object-error base, each with the program's file name as
 * source.
 */
#include "controlbase/controlerror.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ControlError::programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Numbers not in the switch fall to the generic application-defined description, so runtime(13)
// keeps number 13 with that text.
ControlError ControlError::runtime(int number)
{
    QString description;
    switch (number) {
    case 5:
        description = QStringLiteral("Invalid procedure call or argument");
        break;
    case 7:
        description = QStringLiteral("Out of memory");
        break;
    case 9:
        description = QStringLiteral("Subscript out of range");
        break;
    case 53:
        description = QStringLiteral("File not found");
        break;
    case 62:
        description = QStringLiteral("Input past end of file");
        break;
    case 75:
        description = QStringLiteral("Path/File access error");
        break;
    case 91:
        description = QStringLiteral("Object variable or With block variable not set");
        break;
    case 321:
        description = QStringLiteral("Invalid file format");
        break;
    case 457:
        description = QStringLiteral("This key is already associated with an element of this collection");
        break;
    default:
        description = QStringLiteral("Application-defined or object-defined error");
        break;
    }
    return {number, description, programName()};
}

// For example n = 1 gives -2147221503, and the tag is appended directly to the program name,
// giving the name followed by ".WindowProc".
ControlError ControlError::component(int n, const QString& description, const QString& componentTag)
{
    return {kObjectErrorBase + n, description, programName() + componentTag};
}
