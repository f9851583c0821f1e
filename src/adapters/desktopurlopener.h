#pragma once

#include "platform/urlopener.h"

// The desktop's own opener (xdg-open, portals) through QDesktopServices.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl& url) override;
};
