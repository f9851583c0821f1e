#pragma once

class QUrl;

// Hands an address to the desktop, which opens it with the user's chosen program
// (browser, mail program, text viewer).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not start anything for it.
    virtual bool openUrl(const QUrl& url) = 0;
};
