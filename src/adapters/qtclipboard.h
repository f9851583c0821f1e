#pragma once

#include "platform/clipboard.h"

// The desktop clipboard, through the application's QClipboard. Needs a running QGuiApplication.
class QtClipboard : public Clipboard
{
public:
    QtClipboard();

    QString text() const override;
    void setText(const QString& text) override;
    void clear() override;
    bool ownedByUs() const override;
    QStringList formats() const override;
};
