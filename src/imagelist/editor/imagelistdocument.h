#pragma once

#include <QString>

#include <functional>
#include <memory>

class CommonDialog;
class FileSystem;
class MessageBoxes;
class QWidget;
class qornImageList;

// The image list file the editor has open: the list itself, where it is kept, and whether it
// holds changes not yet saved. Opening reads the file into a new list and takes it only when
// the whole file was read; saving writes a new file in place of the old one only when it is
// complete, and says why when it is not.
class ImageListDocument
{
public:
    static constexpr const char* kFilter = "Image Lists (*.qil)|*.qil|All Files (*.*)|*.*";

    ImageListDocument(MessageBoxes& boxes, CommonDialog& dialogs, FileSystem& files);
    ~ImageListDocument();

    qornImageList& list() { return *m_list; }
    QString path() const { return m_path; }
    bool modified() const { return m_modified; }
    void setModified() { m_modified = true; }

    // Reads file into a new list, whose size is that of the file's first image. False, with
    // the user told why, when the file cannot be read; the list open so far stays.
    bool open(const QString& file);
    bool save(const QString& file);

    // The menu's commands: the file dialogs, the question about unsaved changes, the messages.
    bool mnuOpen_Click(QWidget* owner = nullptr);
    bool mnuSave_Click(QWidget* owner = nullptr);
    bool mnuSaveAs_Click(QWidget* owner = nullptr);
    // True when the list may be put away: it holds no unsaved changes, or the user saved them
    // or let them go.
    bool mayDiscard(QWidget* owner = nullptr);

    // Called after a new list was opened, so that the pages turn to it.
    std::function<void()> listReplaced;
    // Called before saving, so that edits still in the pages reach the list; false stops the save.
    std::function<bool()> commitEdits;

private:
    MessageBoxes& m_boxes;
    CommonDialog& m_dialogs;
    FileSystem& m_files;
    std::unique_ptr<qornImageList> m_list;
    QString m_path;
    bool m_modified = false;
};
