#pragma once

#include "platform/appendfile.h"
#include "platform/filesystem.h"

// A file on the local disk, appended to and synced at every write.
class LocalAppendFile : public AppendFile
{
public:
    explicit LocalAppendFile(const QString& path, FileSystem& files = FileSystem::local());

    QString path() const override { return m_path; }
    Result append(const QByteArray& bytes) override;

private:
    QString m_path;
    FileSystem& m_files;
};
