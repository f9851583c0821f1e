#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The system clipboard as the calculator uses it: plain text, plus what the clipboard monitor
// needs to tell a copy made in another program from its own. The real one is QtClipboard; tests
// use a fake that records what was put there and plays copies of other programs.
class Clipboard : public QObject
{
    Q_OBJECT
public:
    // Offered by password managers with a copied secret; such content never reaches the tape.
    static constexpr const char* kPasswordManagerHint = "x-kde-passwordManagerHint";

    ~Clipboard() override = default;

    // The clipboard's text; empty when it holds no text.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;

    // True while what the clipboard holds was put there by this program.
    virtual bool ownedByUs() const = 0;
    // The formats (MIME types) the clipboard's owner offers.
    virtual QStringList formats() const = 0;

Q_SIGNALS:
    // The clipboard's content changed (a copy in any program, this one included). The X11
    // selection, which changes at every highlight, does not count.
    void changed();
};
