#include "documents/backgroundpicture.h"

#include "platform/userfile.h"

#include <QDir>
#include <QFileInfo>

QString BackgroundPicture::find(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QString wanted = QString::fromUtf16(kFileName);
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    QString found;
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (name == wanted)
            return dir.filePath(name);
        if (found.isEmpty())
            found = dir.filePath(name);
    }
    return found;
}

QImage BackgroundPicture::load(const QString& folder)
{
    const QString path = find(folder);
    if (path.isEmpty())
        return {};
    // A file that is not a picture leaves the note without one, as a missing file does; so does
    // one that is no plain file or is larger than any form's picture.
    const UserFile::Contents file = UserFile::read(path, kMaxBytes);
    if (file.problem != UserFile::Problem::None)
        return {};
    return QImage::fromData(file.bytes);
}
