#pragma once

#include <QString>

struct AppValues;
class FilePicker;
class FileSystem;
class MessageBoxes;
class MessageTable;
class NumberText;
class QWidget;
class SettingsStore;

// The cheque window's backup of its nine layouts, and reading such a backup back: on Linux no
// registry editor imports the file, so the window restores it itself.
class ChequeLayoutBackup
{
public:
    // disk: where the backup is written; the local disk unless a test makes it fail.
    ChequeLayoutBackup(SettingsStore& settings, const MessageTable& messages, MessageBoxes& boxes,
                       FilePicker& files, const AppValues& values, const NumberText& numbers,
                       FileSystem& disk);

    // Asks where to save the backup and writes it. height and width are the window's current
    // size as stored, the defaults of a model that has none. True when the file was written.
    bool cmdBackup_Click(const QString& height, const QString& width, QWidget* owner = nullptr);

    // Asks for a backup file and puts its models into the settings. True when the settings
    // changed: the window then lists the names again and reloads its model.
    bool cmdRestaurar_Click(QWidget* owner = nullptr);

    // The parts of the work without the dialogs, for the window and for tests.
    bool writeBackup(const QString& path, const QString& height, const QString& width);
    bool restoreFrom(const QString& path);

    static QString successText(const QString& path, const AppValues& values);

private:
    SettingsStore& m_settings;
    const MessageTable& m_messages;
    MessageBoxes& m_boxes;
    FilePicker& m_files;
    const AppValues& m_values;
    const NumberText& m_numbers;
    FileSystem& m_disk;
};
