#pragma once

#include "platform/appendfile.h"
#include "platform/filesystem.h"

#include <functional>

// A file on the local disk, appended to and synced at every write.
class LocalAppendFile : public AppendFile
{
public:
    explicit LocalAppendFile(const QString& path, FileSystem& files = FileSystem::local());
    // A file whose place is known only later (the program folder, once the start has read it):
    // pathOf is asked at every write.
    explicit LocalAppendFile(std::function<QString()> pathOf, FileSystem& files = FileSystem::local());

    QString path() const override { return m_pathOf ? m_pathOf() : m_path; }
    Result append(const QByteArray& bytes) override;

private:
    QString m_path;
    std::function<QString()> m_pathOf;
    FileSystem& m_files;
};
