#pragma once

#include <QString>
#include <QtGlobal>

// A numbered error of the control library, as its callers receive it: a standard run-time
// number (up to 1000), or the object-error base -2147221504 plus the component's own number;
// the source is the program's file name followed by the component's tag (".WindowProc", ...).
struct ControlError {
    static constexpr qint32 kObjectErrorBase = -2147221504;

    qint32 number = 0;
    QString description;
    QString source;

    // A standard run-time error with the run time's own description.
    static ControlError runtime(int number);
    // A component error n, reported as kObjectErrorBase + n.
    static ControlError component(int n, const QString& description, const QString& componentTag);
    // The program's file name without its extension.
    static QString programName();
};
