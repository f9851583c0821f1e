#include "platform/failurereasons.h"

#include "platform/messagetable.h"

#include <optional>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace
{

struct OwnReason {
    const QString* english;
    int group;
};

// The message groups of the reasons, in the order of FailureReasons' texts.
const OwnReason kOwnReasons[] = {
    {&FailureReasons::kNoDefaultPrinter, 262},   {&FailureReasons::kPrinterNotSetUp, 263},
    {&FailureReasons::kPrinterDidNotStart, 264}, {&FailureReasons::kPrinterRefused, 265},
    {&FailureReasons::kFileNotWritten, 266},     {&FailureReasons::kPrintingMissing, 267},
    {&FailureReasons::kNoPortDevice, 268},       {&FailureReasons::kPortNotOpen, 269},
    {&FailureReasons::kPortSilent, 270},         {&FailureReasons::kPortGone, 271},
    {&FailureReasons::kNoSoundFont, 272},        {&FailureReasons::kNoSynthesizer, 273},
    {&FailureReasons::kSynthesizerFailed, 274},  {&FailureReasons::kSoundFontUnread, 275},
    {&FailureReasons::kNoSoundDevice, 276},      {&FailureReasons::kNoLockdown, 349},
    {&FailureReasons::kNoLockdownKey, 350},      {&FailureReasons::kLockdownFixed, 351},
    {&FailureReasons::kLockdownRefused, 352},    {&FailureReasons::kModuleMissing, 286},
    {&FailureReasons::kModuleUnusable, 287},     {&FailureReasons::kPortNoPaper, 288},
    {&FailureReasons::kLargerThanRead, 549},     {&FailureReasons::kSymbolicLink, 297},
    {&FailureReasons::kNotAFolder, 298},         {&FailureReasons::kOtherUsersFolder, 299},
    {&FailureReasons::kSocketPathTooLong, 300},  {&FailureReasons::kPrinterNotAccepting, 301},
    {&FailureReasons::kPrinterGone, 302},        {&FailureReasons::kPrintingNotAllowed, 303},
    {&FailureReasons::kPrintServerBusy, 304},    {&FailureReasons::kPrintServerRefused, 305},
    {&FailureReasons::kNotReadAtStart, 311},
};

// The error numbers that writing a file, opening a port or a printer commonly meets.
struct SystemReason {
    int error;
    int group;
};
const SystemReason kSystemReasons[] = {
    {EACCES, 277}, {EPERM, 277}, {ENOSPC, 278}, {EDQUOT, 278}, {EROFS, 279}, {ENOENT, 280}, {ENOTDIR, 281},
    {EISDIR, 282}, {EIO, 283},   {ENXIO, 284},  {ENODEV, 284}, {EBUSY, 285}, {ELOOP, 548},
};

// The argument of a reason written after pattern ("%1" standing for it), or nothing when the
// reason is not one of pattern's.
std::optional<QString> argumentOf(const QString& reason, const QString& pattern)
{
    const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
    if (at < 0)
        return reason == pattern ? std::optional<QString>(QString()) : std::nullopt;
    const QString before = pattern.left(at);
    const QString after = pattern.mid(at + 2);
    if (reason.size() < before.size() + after.size() || !reason.startsWith(before) || !reason.endsWith(after))
        return std::nullopt;
    return reason.mid(before.size(), reason.size() - before.size() - after.size());
}

// The system's words for an error number in the C locale, which is how they come when no
// translation of the system is installed, and in the program's locale.
bool systemSays(const QString& reason, int error)
{
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (plain != locale_t(nullptr) && reason == QString::fromLocal8Bit(strerror_l(error, plain)))
        return true;
    char buffer[256] = {};
    return reason == QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

// The error numbers looked through for the system's words; Linux's end below 150, and past
// them the system says "Unknown error" and the number.
constexpr int kErrorNumbers = 256;

// The error number whose words reason is, if it is the system's words for one.
std::optional<int> errorSaying(const QString& reason)
{
    for (int error = 1; error < kErrorNumbers; ++error) {
        if (systemSays(reason, error))
            return error;
    }
    return std::nullopt;
}

// Told for an error number the table lacks (%1: the number).
constexpr int kOtherSystemReason = 296;

} // namespace

QString FailureReasons::inLanguage(const MessageTable& messages, const QString& reason)
{
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        return reason;
    for (const OwnReason& own : kOwnReasons) {
        if (const std::optional<QString> argument = argumentOf(trimmed, *own.english)) {
            // The argument may be a reason itself (why printing is missing).
            const QString told = messages.TextoRecurso(own.group, inLanguage(messages, *argument));
            return told.isEmpty() ? reason : told;
        }
    }
    if (const std::optional<int> error = errorSaying(trimmed)) {
        for (const SystemReason& system : kSystemReasons) {
            if (system.error == *error) {
                const QString told = messages.TextoRecurso(system.group);
                return told.isEmpty() ? reason : told;
            }
        }
        // The system's words come in its language, not necessarily the user's: the user is told
        // the number, and whoever reads the log finds the words.
        qWarning("System error %d: %s", *error, qUtf8Printable(trimmed));
        const QString told = messages.TextoRecurso(kOtherSystemReason, QString::number(*error));
        return told.isEmpty() ? reason : told;
    }
    // A failure on a path, as the adapters write it: the path, then the system's words.
    const qsizetype colon = trimmed.lastIndexOf(QLatin1String(": "));
    if (colon > 0 && errorSaying(trimmed.mid(colon + 2)))
        return trimmed.left(colon + 2) + inLanguage(messages, trimmed.mid(colon + 2));
    return reason;
}
