#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

class MessageTable;

// Reads a file the user's folder holds, within a bound that fits what such a file holds. A
// FIFO, a device, a socket or a folder standing under the name (itself or through a link) is
// refused at once: it is opened without waiting for a writer and never read from. A file
// larger than the bound is refused, or only its first `limit` bytes are taken. The program's
// own resources (":/...") are read as they are.
//
//     const UserFile::Contents read = UserFile::read(path, 1 << 20);
//     if (read.problem != UserFile::Problem::None) tell(UserFile::reason(read, messages));
class UserFile
{
public:
    enum class Problem {
        None,
        Missing,     // nothing stands under the name
        NotAFile,    // a folder, FIFO, device or socket
        TooLarge,    // more than the limit, and the caller wants all or nothing
        Unreadable,  // the system refused to open or read it (errorNumber says why)
        LineTooLong, // a file of lines whose first line runs past the limit: nothing to take
    };
    enum class Excess { Refuse, Cut };

    struct Contents {
        QByteArray bytes;
        Problem problem = Problem::None;
        int errorNumber = 0; // for Unreadable, and the system's view of the other problems
        bool cut = false;    // Excess::Cut took only the first `limit` bytes
        qint64 limit = 0;
    };

    // status, when given, receives what the system says of the file that was read.
    static Contents read(const QString& path, qint64 limit, Excess excess = Excess::Refuse,
                         struct stat* status = nullptr);

    // Why the file was not read (or read only in part), in the user's language.
    static QString reason(const Contents& contents, const MessageTable& messages);
    // The same in the system's words, for code that has no message table.
    static QString systemReason(const Contents& contents);

    // The message groups of the reasons: not a plain file; larger than the bound (the bound);
    // only the first part read (the bound).
    static constexpr int kNotAFileGroup = 980;
    static constexpr int kTooLargeGroup = 981;
    static constexpr int kCutGroup = 982;
    // The file (its path) could not be read in full: the reason.
    static constexpr int kNotReadGroup = 983;
    // The first line is longer than the bound (the bound).
    static constexpr int kLineTooLongGroup = 551;
    // Whether the read leaves something to tell: a problem other than a missing file, or a cut.
    static bool worthTelling(const Contents& contents)
    {
        return contents.cut || (contents.problem != Problem::None && contents.problem != Problem::Missing);
    }
};
