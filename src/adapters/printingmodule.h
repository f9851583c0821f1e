#pragma once

#include <QLibrary>
#include <QString>

struct PrintingFunctions;

// The printing module (Qt's print support), loaded the first time it is asked for: from the
// installation's private library folder (beside the program in the build folder), or from the
// path given.
class PrintingModule
{
public:
    explicit PrintingModule(QString path = {});

    PrintingModule(const PrintingModule&) = delete;
    PrintingModule& operator=(const PrintingModule&) = delete;

    // The module's functions; null when it cannot be loaded, with the reason in words for the
    // user in error.
    const PrintingFunctions* functions(QString* error = nullptr);

private:
    QString m_path;
    QLibrary m_library;
    const PrintingFunctions* m_functions = nullptr;
    QString m_error;
};
