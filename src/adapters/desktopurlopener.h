#pragma once

#include "platform/urlopener.h"

#include <QObject>

#include <chrono>

// The desktop's own opener, xdg-open, run on the address. It answers as it ends: anything but a
// clean exit means nothing was opened (no browser set, no program for the file). An opener that
// hands the address on and returns at once has opened it; one that is still running after a
// while runs the browser itself, in the foreground, and has opened it too. Openers still running
// when this ends are stopped.
class DesktopUrlOpener : public UrlOpener
{
public:
    static constexpr std::chrono::milliseconds kPatience{3000};

    explicit DesktopUrlOpener(std::chrono::milliseconds patience = kPatience);
    ~DesktopUrlOpener() override;

    void openUrl(const QUrl& url, Done done) override;

private:
    std::chrono::milliseconds m_patience;
    QObject m_running; // the openers not yet ended
};
