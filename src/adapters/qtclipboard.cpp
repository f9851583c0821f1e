#include "adapters/qtclipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

QtClipboard::QtClipboard()
{
    if (QClipboard* board = QGuiApplication::clipboard()) {
        connect(board, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                emit changed();
        });
    }
}

QString QtClipboard::text() const
{
    const QClipboard* board = QGuiApplication::clipboard();
    return board ? board->text() : QString();
}

void QtClipboard::setText(const QString& text)
{
    QClipboard* board = QGuiApplication::clipboard();
    if (!board)
        return;
    board->setText(text);
    // The X server gives the clipboard only to a claim newer than the last owner's. Right after
    // another program copied, the claim can carry an older time than that copy until the
    // program has taken the change in; it is then refused, and the other text stays. Reading
    // back asks the server who holds the clipboard: once the pending events are in, claim again.
    for (int attempt = 0; attempt < 3 && board->text() != text; ++attempt) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        board->setText(text);
    }
}

void QtClipboard::clear()
{
    if (QClipboard* board = QGuiApplication::clipboard())
        board->clear();
}

bool QtClipboard::ownedByUs() const
{
    const QClipboard* board = QGuiApplication::clipboard();
    return board && board->ownsClipboard();
}

QStringList QtClipboard::formats() const
{
    const QClipboard* board = QGuiApplication::clipboard();
    const QMimeData* data = board ? board->mimeData() : nullptr;
    return data ? data->formats() : QStringList();
}
