/*
 * Carries out the tape menu's output items: saving the tape as a text file, opening the backup
 * file, printing on the desktop's printer, and sending lines to a printer port. Each item returns
 * at once when the service it needs is null, and it reports its outcome in message boxes whose
 * texts come from message groups. m_printing keeps a second print from starting while one runs,
 * and printingChanged reports each change of it. While a port print runs, m_portJob points at the
 * job so that cancelPrint can stop it.
 */
#include "mainwindow/tapeoutput.h"

#include "core/portprintjob.h"
#include "core/tapeprintout.h"
#include "platform/appvalues.h"
#include "platform/atomicfilewriter.h"
#include "platform/commondialog.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/options.h"
#include "platform/portwriter.h"
#include "platform/printdocument.h"
#include "platform/printtarget.h"
#include "platform/shellopen.h"
#include "platform/xdgfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

TapeOutput::TapeOutput(const Services& services, QObject* parent) : QObject(parent), m_services(services)
{
}

void TapeOutput::inform(int group, MessageBoxes::Icon icon, const QString& a1, const QString& a2,
                        const QString& a3)
{
    // The group's text is filled with up to three arguments and shown with a single OK button.
    m_services.boxes.show(m_services.messages.TextoRecurso(group, a1, a2, a3), MessageBoxes::Buttons::Ok,
                          icon);
}

void TapeOutput::setPrinting(bool printing)
{
    m_printing = printing;
    emit printingChanged(printing);
}

void TapeOutput::cancelPrint()
{
    if (m_portJob)
        m_portJob->cancel();
}

void TapeOutput::mnuSalvar_Click(const QString& tape, QWidget* owner)
{
    if (!m_services.dialogs)
        return;
    Options& options = m_services.options;
    // fileName and fileTitle go to the dialog; the code after it takes them as the chosen path and
    // its bare name.
    QString fileName = options.text(Options::Key::UltimoArq);
    QString fileTitle;
    // The first save starts among the user's own files, not in the program's hidden data folder.
    const QString folder = options.isStored(Options::Key::UltimoPath)
                               ? options.text(Options::Key::UltimoPath)
                               : XdgFolders::documents() + QLatin1Char('/');
    const QString description =
        m_services.values.Idioma == 2 ? QStringLiteral("Text Document") : QStringLiteral("Documento Texto");
    const QString filter = description + QStringLiteral(" (*.txt)|*.txt");
    // The leading space matches the caption that mnuMatricial_Click builds for its input box.
    const QString title = QLatin1Char(' ') + m_services.messages.TextoRecurso(kSaveTitleGroup);
    if (!m_services.dialogs->ShowFileDialog(
            fileName, fileTitle, false, false, false, true, filter, 1, folder, title, QStringLiteral("txt"),
            owner, CommonDialog::kOverwritePrompt | CommonDialog::kPathMustExist, false))
        return;

    // With no disk handed in, the tape is written to the local disk.
    FileSystem& disk = m_services.files ? *m_services.files : FileSystem::local();
    const AtomicFileWriter::Result saved =
        AtomicFileWriter(disk).write(fileName, TapePrintout::fileBytes(tape));
    // On failure the stored name and folder stay as they were, so the next dialog offers the
    // previous file again.
    if (!saved.written) {
        inform(kNotSavedGroup, MessageBoxes::Icon::Critical, QDir::toNativeSeparators(fileName),
               FailureReasons::inLanguage(m_services.messages, saved.error));
        return;
    }
    options.setText(Options::Key::UltimoArq, fileName);
    // The folder is the path less its bare name: "/home/u/Docs/fita.txt" with the title "fita.txt"
    // (8 characters) leaves "/home/u/Docs/", which keeps the trailing "/".
    options.setText(Options::Key::UltimoPath, fileName.left(fileName.size() - fileTitle.size()));
}

void TapeOutput::mnuMostraBack_Click(const QString& backupPath,
                                     const std::function<void(bool aside)>& stepAside)
{
    // A missing backup gets its own message instead of going to the opener.
    if (!QFileInfo::exists(backupPath)) {
        inform(kNoBackupGroup, MessageBoxes::Icon::Information);
        return;
    }
    // The callback may run after this object is gone, so it holds a QPointer. stepAside is still
    // called, but the message is shown only while the object lives. A result of 3 or more counts
    // as opened; kFailedAfterAll brings the window back before the user is told.
    const auto opened = [self = QPointer<TapeOutput>(this), backupPath, stepAside](int result) {
        if (result >= 3) {
            stepAside(true);
            return;
        }
        if (result == ShellOpen::kFailedAfterAll)
            stepAside(false);
        if (self)
            self->inform(kBackupNotOpenedGroup, MessageBoxes::Icon::Critical,
                         QDir::toNativeSeparators(backupPath));
    };
    // Without an opener, this is handled as an open that failed, so the user still hears of it.
    if (!m_services.opener) {
        opened(ShellOpen::kNotOpened);
        return;
    }
    ShellOpen(*m_services.opener).AbrirDocumento(backupPath, opened);
}

void TapeOutput::mnuImprimir_Click(int sizeIndex, const QString& tape)
{
    // Returns while another print runs, so a click during a print does nothing.
    if (!m_services.printer || m_printing)
        return;
    // The print call blocks; printing is flagged around it so that listeners can show that a print
    // is under way.
    setPrinting(true);
    const PrintTarget::Result result = m_services.printer->print(TapePrintout::document(tape, sizeIndex));
    setPrinting(false);
    if (!result.printed) {
        // The failure text joins the group's message, the separator from values, and the reason in
        // the current language.
        m_services.boxes.show(m_services.messages.TextoRecurso(kPrinterFailedGroup) +
                                  m_services.values.DuasLinhas +
                                  FailureReasons::inLanguage(m_services.messages, result.error),
                              MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
        return;
    }
    inform(kSentToPrinterGroup, MessageBoxes::Icon::Information);
}

void TapeOutput::mnuMatricial_Click(const QString& tape, const QString& windowCaption,
                                    const std::function<void()>& afterLine)
{
    if (!m_services.ports || m_printing)
        return;
    // The box offers the last port used.
    const QString answer = m_services.boxes.inputBox(m_services.messages.TextoRecurso(kPortPromptGroup),
                                                     QLatin1Char(' ') + windowCaption,
                                                     m_services.options.text(Options::Key::Porta));
    const std::optional<QString> port = TapePrintout::portName(answer);
    // An answer that portName rejects is neither stored nor printed to.
    if (!port) {
        inform(kInvalidDataGroup, MessageBoxes::Icon::Critical);
        return;
    }
    // The port is stored before printing, so it is kept even when the print fails or is cancelled.
    m_services.options.setText(Options::Key::Porta, *port);

    setPrinting(true);
    PortPrintJob job(*m_services.ports, m_services.boxes);
    // The job lives on this stack frame. m_portJob points at it only while run executes and is
    // cleared before the job goes out of scope.
    m_portJob = &job;
    const PortPrintJob::Result result = job.run(*port, TapePrintout::portLines(tape), afterLine);
    m_portJob = nullptr;
    setPrinting(false);
    switch (result.outcome) {
    case PortPrintJob::Outcome::Sent:
        inform(kSentToPrinterGroup, MessageBoxes::Icon::Information);
        break;
    case PortPrintJob::Outcome::Failed:
        inform(kPortFailedGroup, MessageBoxes::Icon::Critical, *port, m_services.ports->devicePath(*port),
               FailureReasons::inLanguage(m_services.messages, result.error));
        break;
    // A cancelled print tells the user nothing, as cancelPrint promises.
    case PortPrintJob::Outcome::Cancelled:
        break;
    }
}
