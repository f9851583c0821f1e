#include "adapters/desktopurlopener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

DesktopUrlOpener::DesktopUrlOpener(std::chrono::milliseconds patience) : m_patience(patience)
{
}

DesktopUrlOpener::~DesktopUrlOpener()
{
    // Their answers have been given; what they started runs on without them.
    for (QProcess* process : m_running.findChildren<QProcess*>()) {
        process->disconnect();
        process->kill();
        process->waitForFinished();
    }
}

void DesktopUrlOpener::openUrl(const QUrl& url, Done done)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(false);
        return;
    }
    auto* process = new QProcess(&m_running);
    // The first answer counts: the opener's end, its failure to start, or the patience running out.
    auto answer = [done = std::move(done), answered = false](bool opened) mutable {
        if (std::exchange(answered, true))
            return;
        done(opened);
    };
    auto shared = std::make_shared<decltype(answer)>(std::move(answer));
    QObject::connect(process, &QProcess::finished, process,
                     [process, shared](int exitCode, QProcess::ExitStatus status) {
                         (*shared)(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, shared](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         (*shared)(false);
                         process->deleteLater();
                     });
    QTimer::singleShot(m_patience, process, [shared] { (*shared)(true); });
    // A file goes as its path, which every opener reads the same way; anything else as its address.
    const QString target = url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {target});
}
