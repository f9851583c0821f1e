#pragma once

#include <QString>
#include <QStringList>

// The manual installed with the program: one HTML page made from the repository's own texts
// (the README and the command line), so that Help works without a network. The texts are the
// plain Markdown the README is written in; only what it uses is understood: "#" headings,
// paragraphs, "- " lists with indented continuation lines, code blocks indented by four blanks
// and `code` spans. Everything else is shown as written, escaped.
class ManualPage
{
public:
    // A whole page in the given language ("pt", "en") with the title as its heading.
    static QString html(const QString& language, const QString& title, const QStringList& markdownTexts);
    // The body made from one text.
    static QString bodyFromMarkdown(const QString& markdown);
};
