#include "adapters/printingmodule.h"

#include "platform/failurereasons.h"
#include "platform/programinstallation.h"
#include "printing/printingfunctions.h"

PrintingModule::PrintingModule(QString path) : m_path(std::move(path))
{
}

const PrintingFunctions* PrintingModule::functions(QString* error)
{
    if (!m_functions && m_error.isEmpty()) {
        const QString path = m_path.isEmpty() ? ProgramInstallation::running().printingModule() : m_path;
        m_library.setFileName(path);
        using Entry = const PrintingFunctions* (*)();
        if (!m_library.load()) {
            m_error = FailureReasons::kPrintingMissing.arg(m_library.errorString());
        } else if (const auto entry = reinterpret_cast<Entry>(m_library.resolve(kPrintingEntry))) {
            m_functions = entry();
        } else {
            m_error = FailureReasons::kPrintingMissing.arg(m_library.errorString());
        }
    }
    if (error)
        *error = m_error;
    return m_functions;
}
