/*
 * Wraps the application's system clipboard and answers empty or false when there is none. Qt's
 * clipboard changes are passed on as changed() only for the main clipboard, not for the selection
 * or the find buffer.
 */
#include "platform/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QtClipboard::QtClipboard()
{
    if (QClipboard* board = QGuiApplication::clipboard()) {
        // The connection has this object as its context, so it ends when the wrapper is destroyed.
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
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setText(text);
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
