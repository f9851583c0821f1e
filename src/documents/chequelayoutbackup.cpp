/*
 * Saves the cheque layouts held in the settings to a file the user picks, and puts such a file's
 * values back into the settings. The two click handlers only ask for a path through the file
 * picker and pass it to writeBackup or restoreFrom, which do the work and report the result in a
 * message box. Those two can be called without any dialog. LayoutBackup builds and parses the
 * file's bytes, so this class only moves them between the disk and the settings.
 */
#include "documents/chequelayoutbackup.h"

#include "documents/documentmessages.h"
#include "documents/layoutbackup.h"
#include "platform/appvalues.h"
#include "platform/atomicfilewriter.h"
#include "platform/failurereasons.h"
#include "platform/filepicker.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "platform/userfile.h"
#include "platform/xdgfolders.h"

#include <QDir>
#include <QFile>

namespace
{

// Both dialogs offer this one filter, so a backup saved here is the kind of file the restore
// dialog lists.
const QString kFilter = QStringLiteral("Registro do Windows (*.reg)");

} // namespace

ChequeLayoutBackup::ChequeLayoutBackup(SettingsStore& settings, const MessageTable& messages,
                                       MessageBoxes& boxes, FilePicker& files, const AppValues& values,
                                       const NumberText& numbers, FileSystem& disk)
    : m_settings(settings), m_messages(messages), m_boxes(boxes), m_files(files), m_values(values),
      m_numbers(numbers), m_disk(disk)
{
}

QString ChequeLayoutBackup::successText(const QString& path, const AppValues& values)
{
    // Opening the file restores it on the other system; here the cheque window reads it.
    return QStringLiteral("Backup das configurações concluído com sucesso!") + values.DuasLinhas +
           QStringLiteral("Para restaurar as configurações, escolha este arquivo no botão "
                          "Restaurar da janela do cheque (no Windows, basta abri-lo):") +
           QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
}

bool ChequeLayoutBackup::cmdBackup_Click(const QString& height, const QString& width, QWidget* owner)
{
    FileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral(" Salvar BACKUP das configurações dos cheques");
    request.folder = XdgFolders::documents() + QLatin1Char('/');
    request.fileName = LayoutBackup::defaultFileName();
    request.nameFilters = {kFilter};
    request.defaultSuffix = QStringLiteral("reg");
    request.overwritePrompt = true;
    request.owner = owner;
    const std::optional<QStringList> chosen = m_files.pickFiles(request);
    // A cancelled dialog (no value) or an empty choice writes nothing and returns false. When
    // several paths come back, only the first is used.
    if (!chosen || chosen->isEmpty())
        return false;
    return writeBackup(chosen->front(), height, width);
}

bool ChequeLayoutBackup::writeBackup(const QString& path, const QString& height, const QString& width)
{
    // The whole file or nothing: a backup that fails half way keeps the file that was there.
    const AtomicFileWriter::Result saved =
        AtomicFileWriter(m_disk).write(path, LayoutBackup::bytes(m_settings, height, width));
    // The error message names the path and gives the reason in the user's language. False tells
    // the window that nothing was saved.
    if (!saved.written) {
        m_boxes.show(m_messages.TextoRecurso(DocumentMessages::kBackupNotWritten,
                                             QDir::toNativeSeparators(path),
                                             FailureReasons::inLanguage(m_messages, saved.error)),
                     MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
        return false;
    }
    m_boxes.show(successText(path, m_values), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    return true;
}

bool ChequeLayoutBackup::cmdRestaurar_Click(QWidget* owner)
{
    FileDialogRequest request;
    request.open = true;
    request.title = QStringLiteral(" Restaurar BACKUP das configurações dos cheques");
    request.folder = XdgFolders::documents() + QLatin1Char('/');
    request.fileName = LayoutBackup::defaultFileName();
    request.nameFilters = {kFilter};
    request.fileMustExist = true;
    request.owner = owner;
    const std::optional<QStringList> chosen = m_files.pickFiles(request);
    if (!chosen || chosen->isEmpty())
        return false;
    return restoreFrom(chosen->front());
}

bool ChequeLayoutBackup::restoreFrom(const QString& path)
{
    // Every refusal of the file ends the same way, with one invalid-data message and false, and
    // the settings are not touched.
    const auto invalid = [this] {
        m_boxes.show(m_messages.TextoRecurso(DocumentMessages::kInvalidData), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Critical);
        return false;
    };
    // Anything but a plain file of a backup's size is refused whole, and never waited for.
    const UserFile::Contents file = UserFile::read(path, LayoutBackup::kMaxBytes);
    if (file.problem != UserFile::Problem::None)
        return invalid();
    // The whole file is parsed before anything is saved, so a file that fails to parse leaves
    // every setting as it was.
    const auto values = LayoutBackup::read(file.bytes, m_numbers);
    if (!values)
        return invalid();

    // Each value goes into the store under its own section and key; sync then writes them to disk.
    for (const LayoutBackup::Value& v : *values)
        m_settings.SaveSetting(v.section, v.key, v.value);
    QString error;
    if (!m_settings.sync(&error)) {
        m_boxes.show(m_messages.TextoRecurso(DocumentMessages::kModelNotWritten,
                                             QDir::toNativeSeparators(m_settings.path()),
                                             FailureReasons::inLanguage(m_messages, error)),
                     MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
        // This returns true even though the disk write failed, because the values are already in
        // the store and the window must still list the names and reload its model.
        return true;
    }
    m_boxes.show(QStringLiteral("Configurações dos cheques restauradas com sucesso!"),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    return true;
}
