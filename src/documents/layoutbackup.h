#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class NumberText;
class SettingsStore;

// The backup of the nine cheque layouts: a REGEDIT4 script in Windows-1252 with CR LF line
// ends, which the other system's registry editor imports as it stands, and which the cheque
// window reads back here. Each model is a block of seventeen values under its section line.
class LayoutBackup
{
public:
    struct Value {
        QString section; // "Cheque" ... "Cheque8"
        QString key;
        QString value;
    };

    // "BackupCheques.reg": the name the save dialog proposes.
    static QString defaultFileName();
    // "[HKEY_CURRENT_USER\Software\VB and VBA Program Settings\QVL\Cheque3]" for slot 3.
    static QString sectionLine(int slot);
    // The seventeen keys of a block, in order.
    static const std::vector<QString>& keys();

    // Where the blocks' values come from: (section, key, default) to the stored value.
    using Lookup =
        std::function<QString(const QString& section, const QString& key, const QString& fallback)>;

    // The whole script as text: every block read from the settings, with the window's current
    // height and width as the defaults of "Height" and "Width".
    static QString text(const SettingsStore& settings, const QString& height, const QString& width);
    static QString text(const Lookup& lookup, const QString& height, const QString& width);
    // The script as written to disk.
    static QByteArray bytes(const SettingsStore& settings, const QString& height, const QString& width);
    static QByteArray bytes(const Lookup& lookup, const QString& height, const QString& width);

    // Reads a backup back. Only our own sections and keys, with values the layouts can take,
    // are accepted: anything else, or a file that holds no value at all, gives nullopt, and
    // nothing of such a file may be used.
    static std::optional<std::vector<Value>> read(const QByteArray& bytes, const NumberText& numbers);

    // The largest file read() accepts; a backup is a few kilobytes.
    static constexpr qsizetype kMaxBytes = 1 << 20;
};
