// GIO's headers name a field "signals", which Qt's keyword macro would replace.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "adapters/giodesktoplockdown.h"

#include "platform/failurereasons.h"

#include <QFile>
#include <QLibrary>

#include <type_traits>

// The schema id the constructor takes by default.
const QString GioDesktopLockdown::kSchema = QStringLiteral("org.gnome.desktop.lockdown");

// GIO's functions, resolved when it is loaded, and the settings object made with them.
struct GioDesktopLockdown::Gio {
    // Each pointer has the type of GIO's own declaration, so every call through it is checked
    // against GIO's headers; all stay null until resolve() fills them.
    decltype(&::g_settings_schema_source_get_default) sourceDefault = nullptr;
    decltype(&::g_settings_schema_source_new_from_directory) sourceFromFolder = nullptr;
    decltype(&::g_settings_schema_source_lookup) lookup = nullptr;
    decltype(&::g_settings_schema_source_unref) sourceUnref = nullptr;
    decltype(&::g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&::g_settings_schema_get_key) schemaKey = nullptr;
    decltype(&::g_settings_schema_key_get_value_type) keyType = nullptr;
    decltype(&::g_settings_schema_key_unref) keyUnref = nullptr;
    decltype(&::g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&::g_settings_new_full) newSettings = nullptr;
    decltype(&::g_settings_get_user_value) getUserValue = nullptr;
    decltype(&::g_settings_set_boolean) setBoolean = nullptr;
    decltype(&::g_settings_reset) reset = nullptr;
    decltype(&::g_settings_is_writable) isWritable = nullptr;
    decltype(&::g_settings_sync) sync = nullptr;
    decltype(&::g_variant_get_boolean) variantBoolean = nullptr;
    decltype(&::g_variant_is_of_type) variantIsOfType = nullptr;
    decltype(&::g_variant_type_equal) typeEqual = nullptr;
    decltype(&::g_variant_unref) variantUnref = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;
    decltype(&::g_settings_backend_get_default) defaultBackend = nullptr;
    decltype(&::g_type_name) typeName = nullptr;

    // With version 0, QLibrary looks for the versioned file (libgio-2.0.so.0 on Linux), so the
    // development link is not needed.
    QLibrary library{QStringLiteral("gio-2.0"), 0};
    // Both are owned references, taken in open() and released in the destructor.
    GSettingsSchema* schema = nullptr;
    GSettings* settings = nullptr;

    Gio() = default;
    Gio(const Gio&) = delete;
    Gio& operator=(const Gio&) = delete;
    // Settings and schema are set only after resolve() succeeded, so the release functions are
    // there whenever either is non-null.
    ~Gio()
    {
        if (settings)
            objectUnref(settings);
        if (schema)
            schemaUnref(schema);
    }

    // Every name is resolved even after one fails; all turns false on the first miss, and a false
    // return makes open() fail, so no caller meets a null function.
    bool resolve()
    {
        if (!library.load())
            return false;
        bool all = true;
        auto get = [&](auto& function, const char* name) {
            // decltype of the auto& parameter is a reference type, so the reference is removed to
            // get the function pointer type to cast to.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            all = all && function;
        };
        get(sourceDefault, "g_settings_schema_source_get_default");
        get(sourceFromFolder, "g_settings_schema_source_new_from_directory");
        get(lookup, "g_settings_schema_source_lookup");
        get(sourceUnref, "g_settings_schema_source_unref");
        get(schemaHasKey, "g_settings_schema_has_key");
        get(schemaKey, "g_settings_schema_get_key");
        get(keyType, "g_settings_schema_key_get_value_type");
        get(keyUnref, "g_settings_schema_key_unref");
        get(schemaUnref, "g_settings_schema_unref");
        get(newSettings, "g_settings_new_full");
        get(getUserValue, "g_settings_get_user_value");
        get(setBoolean, "g_settings_set_boolean");
        get(reset, "g_settings_reset");
        get(isWritable, "g_settings_is_writable");
        get(sync, "g_settings_sync");
        get(variantBoolean, "g_variant_get_boolean");
        get(variantIsOfType, "g_variant_is_of_type");
        get(typeEqual, "g_variant_type_equal");
        get(variantUnref, "g_variant_unref");
        get(objectUnref, "g_object_unref");
        get(errorFree, "g_error_free");
        get(defaultBackend, "g_settings_backend_get_default");
        get(typeName, "g_type_name");
        return all;
    }

    // Without the desktop's settings store (dconf), GIO keeps settings in this process's memory:
    // a lock set there would lock nothing and be gone at the program's end.
    bool desktopStoresSettings()
    {
        // GIO hands back a reference of its own to the default backend, which is why it is
        // released once its type name is read.
        GSettingsBackend* backend = defaultBackend();
        if (!backend)
            return false;
        // The memory and null backends are told apart only by their type names.
        const QByteArray type = typeName(G_TYPE_FROM_INSTANCE(backend));
        objectUnref(backend);
        return type != "GMemorySettingsBackend" && type != "GNullSettingsBackend";
    }

    bool open(const QString& schemaId, const QString& schemaFolder, void* backend)
    {
        if (!resolve())
            return false;
        // A backend given by the caller skips the check: it is used as it is, whatever it stores
        // in.
        if (!backend && !desktopStoresSettings())
            return false;
        GSettingsSchemaSource* source = nullptr;
        if (schemaFolder.isEmpty()) {
            // The system's source is GIO's own, and not ours to release.
            source = sourceDefault();
            if (!source)
                return false;
            // Recursive lookup: the system source also searches the sources it was built on.
            schema = lookup(source, schemaId.toUtf8().constData(), TRUE);
        } else {
            GError* error = nullptr;
            // The error's text is not used: a failure shows as a null source, which ends the open.
            source = sourceFromFolder(QFile::encodeName(schemaFolder).constData(), nullptr, FALSE, &error);
            if (error)
                errorFree(error);
            if (!source)
                return false;
            // Not recursive, so only the given folder counts and a system copy of the schema
            // cannot stand in; the folder's source is ours and is released right after the lookup,
            // while the schema reference is kept until the destructor.
            schema = lookup(source, schemaId.toUtf8().constData(), FALSE);
            sourceUnref(source);
        }
        if (!schema)
            return false;
        // A null backend makes GIO use its default store; a null path uses the schema's own path.
        settings = newSettings(schema, static_cast<GSettingsBackend*>(backend), nullptr);
        return settings != nullptr;
    }

    // A key of the schema that holds a truth value: anything else is not a lockdown switch.
    bool isSwitch(const QString& key) const
    {
        // The key is checked first because GIO treats asking a schema for a key it lacks as an
        // error rather than a null answer.
        const QByteArray name = key.toUtf8();
        if (!schemaHasKey(schema, name.constData()))
            return false;
        GSettingsSchemaKey* schemaKeyHandle = schemaKey(schema, name.constData());
        const bool boolean = typeEqual(keyType(schemaKeyHandle), G_VARIANT_TYPE_BOOLEAN);
        keyUnref(schemaKeyHandle);
        return boolean;
    }
};

// Only stores the arguments: GIO is loaded at the first call that needs it.
GioDesktopLockdown::GioDesktopLockdown(const QString& schemaId, const QString& schemaFolder, void* backend)
    : m_schemaId(schemaId), m_schemaFolder(schemaFolder), m_backend(backend)
{
}

GioDesktopLockdown::~GioDesktopLockdown() = default;

// Tried once: m_tried stays set after a failure, so GIO is not loaded again and every later call
// gets null; a Gio that failed to open is destroyed here, releasing whatever it took.
GioDesktopLockdown::Gio* GioDesktopLockdown::gio()
{
    if (!m_tried) {
        m_tried = true;
        auto gio = std::make_unique<Gio>();
        if (gio->open(m_schemaId, m_schemaFolder, m_backend))
            m_gio = std::move(gio);
    }
    return m_gio.get();
}

bool GioDesktopLockdown::available()
{
    return gio() != nullptr;
}

bool GioDesktopLockdown::hasKey(const QString& key)
{
    Gio* g = gio();
    return g && g->isSwitch(key);
}

// Empty both for a key that is not a switch and for a switch the user never set, which GIO reports
// as a null value.
std::optional<bool> GioDesktopLockdown::userValue(const QString& key)
{
    Gio* g = gio();
    if (!g || !g->isSwitch(key))
        return std::nullopt;
    GVariant* value = g->getUserValue(g->settings, key.toUtf8().constData());
    if (!value)
        return std::nullopt;
    std::optional<bool> result;
    if (g->variantIsOfType(value, G_VARIANT_TYPE_BOOLEAN))
        result = g->variantBoolean(value) != FALSE;
    g->variantUnref(value);
    return result;
}

// The checks run from broadest to narrowest so the message names the first thing missing: no GIO,
// then no such switch, then a key the system will not let change.
std::optional<QString> GioDesktopLockdown::setUserValue(const QString& key, std::optional<bool> value)
{
    Gio* g = gio();
    if (!g)
        return FailureReasons::kNoLockdown;
    if (!g->isSwitch(key))
        return FailureReasons::kNoLockdownKey.arg(key);
    const QByteArray name = key.toUtf8();
    // A key can be unwritable though the schema has it, e.g. when a system setting fixes it.
    if (!g->isWritable(g->settings, name.constData()))
        return FailureReasons::kLockdownFixed.arg(key);
    if (value) {
        if (!g->setBoolean(g->settings, name.constData(), *value ? TRUE : FALSE))
            return FailureReasons::kLockdownRefused.arg(key);
    } else {
        // Removing the user value lets the default apply again; GIO gives no result to check here.
        g->reset(g->settings, name.constData());
    }
    // The desktop's store writes in the background: the change is on its way before the
    // message says it is done.
    g->sync();
    // Empty means the change was made.
    return std::nullopt;
}
