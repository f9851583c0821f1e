#include "adapters/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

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
