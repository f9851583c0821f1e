#pragma once

#include "platform/filesystem.h"

#include <QByteArray>
#include <QString>

// Replaces a file of user data in one step: the new content goes to a fresh file beside it,
// reaches the disk, and only then takes the old file's name. Any failure on the way (a full
// disk at write, at sync or at close, a rename refused) keeps the old file byte for byte and
// answers the reason in the system's words ("No space left on device").
//
//     const AtomicFileWriter::Result saved = AtomicFileWriter().write(path, bytes);
//     if (!saved.written) tellTheUser(saved.error);
class AtomicFileWriter
{
public:
    struct Result {
        bool written = false;
        QString error; // why the file could not be replaced; empty when written
    };

    explicit AtomicFileWriter(FileSystem& files = FileSystem::local()) : m_files(files) {}

    // Writes bytes as the whole of the file at path, creating its folder when missing (for the
    // user alone). A path that is a symbolic link, or a chain of them, replaces the file at the
    // chain's end and keeps every link; a chain that goes round is refused (the system's "Too
    // many levels of symbolic links"). A new file is for the user alone (0600); one that
    // replaces another keeps its permissions.
    Result write(const QString& path, const QByteArray& bytes) const;

    // Removes from folder the new contents' files a write left behind when the program was
    // killed in the middle of it. A write holds its file (an advisory lock) from its making to
    // its rename, and a held file is passed by: another process may be writing it right now.
    // Answers how many were removed.
    static int removeLeftovers(const QString& folder);

    // How the name of a new content's file ends: ".<name>.<random>" and this, a mark no user
    // gives a file of their own, so that removeLeftovers() knows the writer's files from theirs.
    static constexpr QLatin1StringView kTemporaryEnd{".quorvela-part"};

private:
    FileSystem& m_files;
};
