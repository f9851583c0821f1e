#pragma once

#include "platform/filesystem.h"
#include "platform/settingsiniformat.h"
#include "platform/userfile.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <vector>

class MessageBoxes;
class MessageTable;

// Per-user settings of application "QVL": one INI file, $XDG_CONFIG_HOME/Quorvela/QVL.ini.
// Sections and keys are spelled exactly as the rest of the program spells them ("Configura",
// "Cheque1", ...). Every value is text; Booleans are "True"/"False", numbers decimal text.
// Every reader passes its default.
//
// The settings are held in memory and the whole file is replaced at each write (a new file,
// then a rename), so a full disk never leaves a cut or empty file: the old one stays as it
// was. A change is written soon after it is made, when the event loop next runs, at sync() and
// when the store goes. Another copy of the program may write the same file meanwhile: a write
// reads the file again when it changed on the disk and puts this copy's changes on top, so
// neither copy loses what the other wrote.
//
// A file that is there but cannot be read when the store is made (a chain of links that goes
// round, a folder under the name, no permission) holds the user's choices out of reach: the run
// goes on with the defaults and never writes the file, not even once it reads again meanwhile,
// or the defaults would take the place of the user's choices. Its changes hold for the run only.
class SettingsStore
{
public:
    // The message of a failed write nobody else reports (path, reason).
    static constexpr int kNotSavedGroup = 237;
    // The message of a file that could not be read at the start (path, reason): the run uses the
    // defaults and leaves the file as it is.
    static constexpr int kNotReadGroup = 310;
    // Many times the largest settings file the program writes: a larger one is not read.
    static constexpr qint64 kMaxBytes = 16 << 20;

    // The user's store (the path above).
    SettingsStore();
    // A store at an explicit INI path, written through files.
    explicit SettingsStore(const QString& iniPath, FileSystem& files = FileSystem::local());
    // Writes what is still pending; a failure then goes to the error output only.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    static QString defaultPath();
    QString path() const { return m_path; }

    // Where a failed write that no caller asked about is told (the writes after a change, and
    // sync() without an error to fill): a box with the system's reason, once, until a write
    // succeeds again. Until this is called such a failure goes to the error output only.
    void tellFailuresThrough(const MessageTable& messages, MessageBoxes& boxes);

    QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) const;
    void SaveSetting(const QString& section, const QString& key, const QString& value);
    void DeleteSetting(const QString& section, const QString& key);
    void DeleteSection(const QString& section);
    QStringList keys(const QString& section) const;

    bool getBool(const QString& section, const QString& key, bool defaultValue) const;
    void saveBool(const QString& section, const QString& key, bool value);
    int getInt(const QString& section, const QString& key, int defaultValue) const;
    void saveInt(const QString& section, const QString& key, int value);

    // Reads the file again when another program changed it and writes the pending changes.
    // False when the file could not be written; the file is then as it was. With error given
    // the reason goes there and the caller tells the user; without it the store tells them.
    // A store whose file could not be read at its start writes nothing: without error that is no
    // failure (the writes after a change, the close); with it, the caller is saving something
    // the user asked to keep and learns that it was not (FailureReasons::kNotReadAtStart).
    bool sync(QString* error = nullptr);

    // The file was there when the store was made but could not be read: what the program holds
    // are the defaults, not the user's choices, so nothing outside the file may be set from them,
    // and the file itself is left as it is for the whole run.
    bool unreadableAtStart() const { return m_startRead.problem != UserFile::Problem::None; }
    // Why the file could not be read at the start, in the language of messages; empty when it
    // could. The start tells the user with kNotReadGroup.
    QString unreadableReason(const MessageTable& messages) const;

private:
    // One change made here since the last write, to be put again on a file that changed on the
    // disk meanwhile. A removed group takes every key below it.
    struct Change {
        QString name;
        std::optional<QString> value; // none: removed
        bool group = false;
    };
    // What tells the file on the disk apart from the one last read or written.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    enum class OnFailure { Tell, Quiet };

    Stamp stampNow() const;
    // Reads the file when it is not the one last read or written; false with the reason when it
    // is there but cannot be read (and what the read met in failure, when given).
    bool reload(QString* error, UserFile::Contents* failure = nullptr);
    void apply(const Change& change);
    void record(Change change);
    bool write(QString* error, OnFailure onFailure);
    void failed(const QString& error, OnFailure onFailure);

    QString m_path;
    FileSystem& m_files;
    SettingsIniFormat::Map m_values; // "section/key" as the file names them, to the value
    std::vector<Change> m_changes;   // not written yet
    Stamp m_stamp;                   // of the file as last read or written
    const MessageTable* m_messages = nullptr;
    MessageBoxes* m_boxes = nullptr;
    bool m_failureShown = false;
    UserFile::Contents m_startRead; // what went wrong reading the file at the start, if anything
    QTimer m_writeSoon;
};
