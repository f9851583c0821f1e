#include "platform/shellopen.h"

#include "platform/urlopener.h"

#include <QFileInfo>

#include <memory>
#include <utility>

namespace
{

bool hasAddressScheme(const QString& target)
{
    static const char* const kSchemes[] = {"http:", "https:", "ftp:", "mailto:", "file:"};
    for (const char* scheme : kSchemes) {
        if (target.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

std::optional<QUrl> ShellOpen::urlFor(const QString& target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (hasAddressScheme(text)) {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid())
            return std::nullopt;
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return std::nullopt;
        return url;
    }
    // A file: the desktop's opener would start a viewer that then complains about a missing
    // file, and the caller would believe it opened; refuse here so the caller can tell the user.
    const QFileInfo file(target);
    if (!file.exists())
        return std::nullopt;
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

void ShellOpen::AbrirDocumento(const QString& target, const std::function<void(int result)>& whenDone)
{
    const std::optional<QUrl> url = urlFor(target);
    if (!url) {
        whenDone(kNotOpened);
        return;
    }
    m_opener.openUrl(*url, [whenDone, answered = std::make_shared<bool>(false)](bool opened) {
        // A second answer only ever takes back one that said opened.
        const bool late = std::exchange(*answered, true);
        whenDone(opened ? kOpened : late ? kFailedAfterAll : kNotOpened);
    });
}
