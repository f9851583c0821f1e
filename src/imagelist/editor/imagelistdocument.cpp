/*
 * Holds the image list being edited, together with its file path and modified flag, and runs the
 * open, save and discard prompts around it. open builds a fresh list and replaces the current one
 * only on success, then signals listReplaced. The menu handlers run the optional commitEdits
 * callback before any save, and ask mayDiscard before opening another file. Failures show a
 * message box and return false, leaving the document's state unchanged.
 */
#include "imagelist/editor/imagelistdocument.h"

#include "imagelist/imagelistfile.h"
#include "imagelist/msaveicon.h"
#include "imagelist/qornimagelist.h"
#include "platform/commondialog.h"
#include "platform/messageboxes.h"
#include "platform/userfile.h"

#include <QBuffer>

#include <QDir>
#include <QFile>
#include <QFileInfo>

ImageListDocument::ImageListDocument(MessageBoxes& boxes, CommonDialog& dialogs, FileSystem& files)
    : m_boxes(boxes), m_dialogs(dialogs), m_files(files), m_list(std::make_unique<qornImageList>(files))
{
}

ImageListDocument::~ImageListDocument() = default;

bool ImageListDocument::open(const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    // Shows the native-separator path with the reason, and returns false so each failure reads as
    // a single return.
    auto fail = [&](const QString& reason) {
        m_boxes.show(QStringLiteral("The file '%1' could not be opened.\r\n\r\n%2").arg(shown, reason),
                     MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
        return false;
    };
    // The file keeps no size of its own: the list takes that of its first image, so that
    // opening and saving again changes nothing.
    UserFile::Contents contents = UserFile::read(file, qornImageList::kMaxFileBytes);
    if (contents.problem != UserFile::Problem::None)
        return fail(UserFile::systemReason(contents));
    QBuffer input(&contents.bytes);
    input.open(QIODevice::ReadOnly);
    const ImageListFile::ReadResult read = ImageListFile::read(input);
    input.close();
    auto list = std::make_unique<qornImageList>(m_files);
    IconImage first;
    qsizetype size = 0;
    // Only the first record is decoded, just for its size. If parsing or decoding fails, the list
    // keeps its default size and LoadFromFile decides whether the file is usable.
    if (!read.error && mSaveIcon::BytesToIcon(first, read.contents.records, 0, size, read.contents.version)) {
        list->setIconSizeX(first.color.width());
        list->setIconSizeY(first.color.height());
        list->Clear();
    }
    // The list loads the file again by path, separately from the bytes read above. With no error
    // object, the message falls back to a format error.
    if (!list->LoadFromFile(file))
        return fail(list->lastError() ? list->lastError()->description
                                      : QStringLiteral("Invalid file format"));
    list->clearChangedProperties();
    // The current list, path and flag change only after a successful load, so a failed open leaves
    // the open document untouched.
    m_list = std::move(list);
    m_path = QFileInfo(file).absoluteFilePath();
    m_modified = false;
    if (listReplaced)
        listReplaced();
    return true;
}

bool ImageListDocument::save(const QString& file)
{
    const QString shown = QDir::toNativeSeparators(file);
    // An empty list is refused before anything touches the disk.
    if (m_list->ImageCount() == 0) {
        m_boxes.show(
            QStringLiteral("The image list holds no images, and an image list file needs at least one: "
                           "'%1' was not written.")
                .arg(shown),
            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
        return false;
    }
    if (!m_list->SaveToFile(file)) {
        m_boxes.show(QStringLiteral("The file '%1' could not be saved.\r\n\r\n%2")
                         .arg(shown, m_list->lastError() ? m_list->lastError()->description : QString()),
                     MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return false;
    }
    // The path and clean flag change only after a successful write, so a failed Save As keeps the
    // previous path.
    m_path = QFileInfo(file).absoluteFilePath();
    m_modified = false;
    return true;
}

bool ImageListDocument::mnuOpen_Click(QWidget* owner)
{
    if (!mayDiscard(owner))
        return false;
    QString fileName;
    QString fileTitle;
    if (!m_dialogs.ShowFileDialog(fileName, fileTitle, true, false, false, false,
                                  QString::fromLatin1(kFilter), 1,
                                  m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath(),
                                  QStringLiteral("Open Image List"), QStringLiteral("qil"), owner,
                                  CommonDialog::kFileMustExist, true))
        return false;
    return open(fileName);
}

bool ImageListDocument::mnuSave_Click(QWidget* owner)
{
    // A list that was never saved goes through Save As to get a file name.
    if (m_path.isEmpty())
        return mnuSaveAs_Click(owner);
    // When commitEdits is set and returns false, the save is abandoned before any file is touched.
    if (commitEdits && !commitEdits())
        return false;
    return save(m_path);
}

bool ImageListDocument::mnuSaveAs_Click(QWidget* owner)
{
    if (commitEdits && !commitEdits())
        return false;
    // The dialog starts from the current path, if there is one.
    QString fileName = m_path;
    QString fileTitle;
    if (!m_dialogs.ShowFileDialog(fileName, fileTitle, false, false, false, true,
                                  QString::fromLatin1(kFilter), 1,
                                  m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath(),
                                  QStringLiteral("Save Image List As"), QStringLiteral("qil"), owner,
                                  CommonDialog::kOverwritePrompt, false))
        return false;
    return save(fileName);
}

bool ImageListDocument::mayDiscard(QWidget* owner)
{
    if (!m_modified)
        return true;
    const QString name =
        m_path.isEmpty() ? QStringLiteral("the new image list") : QFileInfo(m_path).fileName();
    // Yes saves, and allows the discard only if that save succeeds. No allows the discard at once.
    // Cancel, or any other answer, stops the caller.
    switch (m_boxes.show(QStringLiteral("Do you want to save the changes to %1?").arg(name),
                         MessageBoxes::Buttons::YesNoCancel, MessageBoxes::Icon::Question)) {
    case MessageBoxes::Answer::Yes:
        return mnuSave_Click(owner);
    case MessageBoxes::Answer::No:
        return true;
    default:
        return false;
    }
}
