#pragma once

#include <QString>

// The system clipboard as the calculator uses it: plain text only. The real one is QtClipboard;
// tests use a fake that records what was put there.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // The clipboard's text; empty when it holds no text.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;
};
