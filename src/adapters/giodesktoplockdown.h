#pragma once

#include "platform/desktoplockdown.h"

#include <QString>

#include <memory>

// The lockdown switches through GIO's settings (GSettings), so they land wherever the desktop
// keeps its settings (dconf on GNOME). GIO is loaded when first asked, not at the start: the
// program does not otherwise need it. Where GIO or the schema is missing, nothing is available.
class GioDesktopLockdown : public DesktopLockdown
{
public:
    static const QString kSchema;

    // schemaFolder: compiled schemas to look in instead of the system's; backend: a
    // GSettingsBackend* to use instead of the desktop's (tests keep their settings in a private
    // file with it). It is referenced, not taken.
    explicit GioDesktopLockdown(const QString& schemaId = kSchema, const QString& schemaFolder = {},
                                void* backend = nullptr);
    ~GioDesktopLockdown() override;
    GioDesktopLockdown(const GioDesktopLockdown&) = delete;
    GioDesktopLockdown& operator=(const GioDesktopLockdown&) = delete;

    bool available() override;
    bool hasKey(const QString& key) override;
    std::optional<bool> userValue(const QString& key) override;
    std::optional<QString> setUserValue(const QString& key, std::optional<bool> value) override;

private:
    struct Gio;
    Gio* gio();

    const QString m_schemaId;
    const QString m_schemaFolder;
    void* m_backend;
    std::unique_ptr<Gio> m_gio;
    bool m_tried = false;
};
