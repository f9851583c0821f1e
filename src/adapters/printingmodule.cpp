#include "adapters/printingmodule.h"

#include "platform/failurereasons.h"
#include "platform/programinstallation.h"
#include "printing/printingfunctions.h"

#include <QFileInfo>

PrintingModule::PrintingModule(QString path) : m_path(std::move(path))
{
}

const PrintingFunctions* PrintingModule::functions(QString* error)
{
    if (!m_functions && m_error.isEmpty()) {
        const QString path = m_path.isEmpty() ? ProgramInstallation::running().printingModule() : m_path;
        using Entry = const PrintingFunctions* (*)();
        // Given a file that is not there, QLibrary goes on to try other names ("lib" before it,
        // the hardware folders beside it) and its message names the last of those, in the
        // loader's English. The user is told of the one file this program looks for.
        if (!QFileInfo(path).isFile()) {
            m_error = FailureReasons::kPrintingMissing.arg(FailureReasons::kModuleMissing.arg(path));
        } else {
            m_library.setFileName(QFileInfo(path).absoluteFilePath());
            if (!m_library.load()) {
                // The loader's reason (a library the module needs, a wrong architecture) is for
                // whoever mends the installation.
                qWarning("%s", qPrintable(m_library.errorString()));
                m_error = FailureReasons::kPrintingMissing.arg(FailureReasons::kModuleUnusable.arg(path));
            } else if (const auto entry = reinterpret_cast<Entry>(m_library.resolve(kPrintingEntry))) {
                m_functions = entry();
            } else {
                qWarning("%s", qPrintable(m_library.errorString()));
                m_error = FailureReasons::kPrintingMissing.arg(FailureReasons::kModuleUnusable.arg(path));
            }
        }
    }
    if (error)
        *error = m_error;
    return m_functions;
}
