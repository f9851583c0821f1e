#pragma once

#include "platform/urlopener.h"

#include <QObject>

#include <chrono>

// The desktop's own opener, xdg-open, run on the address. It answers as it ends: anything but a
// clean exit means nothing was opened (no browser set, no program for the file). An opener that
// hands the address on and returns at once has opened it; one that is still running after a
// while runs the browser itself, in the foreground, and has opened it too; should it then end in
// failure after all, that is told as a second answer. Openers still running when this ends are
// stopped, and tell nothing more.
class DesktopUrlOpener : public UrlOpener
{
public:
    static constexpr std::chrono::milliseconds kPatience{3000};

    explicit DesktopUrlOpener(std::chrono::milliseconds patience = kPatience);
    ~DesktopUrlOpener() override;

    void openUrl(const QUrl& url, Done done) override;
    // The openers started that have not ended yet, answered or not.
    qsizetype running() const;

private:
    std::chrono::milliseconds m_patience;
    QObject m_running; // the openers not yet ended
};
