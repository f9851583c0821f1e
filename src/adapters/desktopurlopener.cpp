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

qsizetype DesktopUrlOpener::running() const
{
    return m_running.findChildren<QProcess*>().size();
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
    // An opener taken as opened because it still ran may end in failure after all; that is told too.
    struct Answers {
        Done done;
        bool answered = false;
        bool takenAsOpened = false;
    };
    auto answers = std::make_shared<Answers>(Answers{std::move(done)});
    const auto ended = [answers](bool opened) {
        if (!std::exchange(answers->answered, true))
            answers->done(opened);
        else if (!opened && std::exchange(answers->takenAsOpened, false))
            answers->done(false);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended](int exitCode, QProcess::ExitStatus status) {
                         ended(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, ended](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         ended(false);
                         process->deleteLater();
                     });
    QTimer::singleShot(m_patience, process, [answers] {
        if (std::exchange(answers->answered, true))
            return;
        answers->takenAsOpened = true;
        answers->done(true);
    });
    // A file goes as its path, which every opener reads the same way; anything else as its address.
    const QString target = url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {target});
}
