#pragma once

#include <functional>

class QUrl;

// Hands an address to the desktop, which opens it with the user's chosen program
// (browser, mail program, text viewer).
class UrlOpener
{
public:
    // Told whether the desktop opened the address: at once, or later from the event loop when the
    // desktop's opener has to be waited for. An opener taken as having opened while it still ran
    // may fail after all: done is then told a second time, not opened.
    using Done = std::function<void(bool opened)>;

    virtual ~UrlOpener() = default;
    // Not opened when the desktop could not start anything for it, or its opener gave up.
    virtual void openUrl(const QUrl& url, Done done) = 0;
};
