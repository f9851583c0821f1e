#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class UrlOpener;

// Opens a web address, a "mailto:" link or a file with the user's program for it.
class ShellOpen
{
public:
    // Results, kept as the callers test them: below 3 means nothing was opened.
    static constexpr int kOpened = 33;
    static constexpr int kNotOpened = 2;
    // What was told as opened failed after all (its opener ended in failure later).
    static constexpr int kFailedAfterAll = 1;

    explicit ShellOpen(UrlOpener& opener) : m_opener(opener) {}

    // Tells whenDone kOpened when the desktop opened target, kNotOpened when nothing was opened
    // (an empty target, a file that does not exist, no program for it, or an opener that gave
    // up): at once, or later when the desktop's opener has to be waited for. After kOpened it may
    // be told once more, kFailedAfterAll, when the opener ends in failure after all.
    void AbrirDocumento(const QString& target, const std::function<void(int result)>& whenDone);

    // The address target stands for: http(s), ftp, mailto and file addresses as they are, any
    // other text as a file path (made absolute); nullopt for an empty target or a missing file.
    static std::optional<QUrl> urlFor(const QString& target);

private:
    UrlOpener& m_opener;
};
