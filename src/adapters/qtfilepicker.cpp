/*
 * Shows Qt's file dialog set up from an open or save request, and returns the chosen paths, or
 * nothing when cancelled.
 */
#include "adapters/qtfilepicker.h"

#include <QFileDialog>

std::optional<QStringList> QtFilePicker::pickFiles(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Saving takes any name, opening several files needs them to exist, and a single open needs it
    // only when the request asks.
    if (!request.open)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        // An out-of-range selectedFilter falls back to the first filter: index 5 of two filters
        // selects the first.
        dialog.selectNameFilter(
            request.nameFilters.value(request.selectedFilter, request.nameFilters.first()));
    }
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no file counts as no choice.
    if (files.isEmpty())
        return std::nullopt;
    return files;
}
