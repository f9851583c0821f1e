#include "platform/localappendfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

LocalAppendFile::LocalAppendFile(const QString& path) : m_path(path)
{
}

LocalAppendFile::LocalAppendFile(std::function<QString()> pathOf) : m_pathOf(std::move(pathOf))
{
}

AppendFile::Result LocalAppendFile::append(const QByteArray& bytes)
{
    const QString filePath = path();
    Result result;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("the folder %1 could not be created").arg(folder);
        return result;
    }

    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        result.error = file.errorString();
        return result;
    }
    const qint64 before = file.size();

    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        result.error = file.errorString();
        if (result.error.isEmpty() || file.error() == QFileDevice::NoError)
            result.error =
                QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(bytes.size());
        // Half a record would run into the next one: take it back out.
        file.resize(before);
        return result;
    }
    // A backup that only sits in the system's cache is lost with the power.
    if (::fsync(file.handle()) != 0) {
        result.error = QString::fromLocal8Bit(std::strerror(errno));
        file.resize(before);
        return result;
    }
    result.written = true;
    result.size = file.size();
    return result;
}
