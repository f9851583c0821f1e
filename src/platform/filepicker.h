#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What the Open or Save dialog is asked to show.
struct FileDialogRequest {
    bool open = true;        // false: the Save dialog
    QString title;           // empty: the dialog's own title
    QString folder;          // initial folder; empty: the dialog's choice
    QString fileName;        // initial name, bare or with its folder
    QStringList nameFilters; // Qt name filters, "Text Files (*.txt)"
    int selectedFilter = 0;  // index into nameFilters
    QString defaultSuffix;   // added to a typed name without an extension
    bool fileMustExist = false;
    bool multiSelect = false;     // Open only
    bool overwritePrompt = false; // Save only: ask before replacing a file
    QWidget* owner = nullptr;
};

// Shows the file dialog and returns the user's choice.
class FilePicker
{
public:
    virtual ~FilePicker() = default;
    // The chosen files with their full paths; nullopt when the user cancelled.
    virtual std::optional<QStringList> pickFiles(const FileDialogRequest& request) = 0;
};
