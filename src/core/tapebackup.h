#pragma once

#include <QString>
#include <QtGlobal>

struct AppValues;
class AppendFile;
class Clock;
class MessageTable;

// The backup of the tape made when it is cleared: with the option on, the tape, closed by a
// record of the time, is appended to the backup file before it goes.
class TapeBackup
{
public:
    // A backup file grown past this many bytes is shown to the user after the clearing.
    static constexpr qint64 kWarningSize = 3200000;

    // Where the tape is backed up: the program folder's "calcula.txt".
    static QString filePath(const AppValues& values);

    TapeBackup(const AppValues& values, const MessageTable& messages, Clock& clock);

    // The file may be null: no backup is then written.
    void setFile(AppendFile* file) { m_file = file; }
    // The backup option (the check mark of the backup menu item).
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // True when clearing tape must first back it up: the option on, a file, and more on the
    // tape than its date header, which alone holds nothing worth keeping.
    bool wanted(const QString& tape) const;

    struct Result {
        bool written = false;
        bool grownLarge = false; // written, and the file is now past kWarningSize
        QString failure;         // not written: the question to ask, with the file and the reason
    };
    Result write(const QString& tape) const;

    // The tape as the backup file keeps it, closed by the time it was cleared.
    QString record(const QString& tape) const;

private:
    QString failureText(const QString& reason) const;

    const AppValues& m_values;
    const MessageTable& m_messages;
    Clock& m_clock;
    AppendFile* m_file = nullptr;
    bool m_enabled = false;
};
