#pragma once

#include "platform/failurereasons.h"

#include <QString>

#include <optional>

// The desktop's own per-user lockdown switches (GNOME's "org.gnome.desktop.lockdown"): Boolean
// keys that the desktop's programs honour, true meaning locked. The same user may set them back,
// so they keep a desk's settings from casual change, not from the user.
class DesktopLockdown
{
public:
    virtual ~DesktopLockdown() = default;

    // The desktop has the switches at all; without them nothing below does anything.
    virtual bool available() = 0;
    virtual bool hasKey(const QString& key) = 0;
    // What the user has set, or nothing when the key stands at the desktop's default.
    virtual std::optional<bool> userValue(const QString& key) = 0;
    // Sets the user's value, or takes it away (nothing) so the default applies again; nothing
    // when done, else why it was refused.
    virtual std::optional<QString> setUserValue(const QString& key, std::optional<bool> value) = 0;
};

// A desktop without such switches.
class NoDesktopLockdown : public DesktopLockdown
{
public:
    bool available() override { return false; }
    bool hasKey(const QString&) override { return false; }
    std::optional<bool> userValue(const QString&) override { return std::nullopt; }
    std::optional<QString> setUserValue(const QString&, std::optional<bool>) override
    {
        return FailureReasons::kNoLockdown;
    }
};
