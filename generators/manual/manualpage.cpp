/*
 * Turns a small subset of Markdown into one HTML page. bodyFromMarkdown splits a text into lines,
 * strips carriage returns and feeds the lines in order to Writer. Writer is a small state machine:
 * it collects the current paragraph, list or code block and writes it out as HTML when a blank
 * line or a different kind of line ends it. take() must be called last so the final block is
 * written. inlineText escapes heading, paragraph and list text and marks backquoted spans, while
 * code blocks are only escaped.
 */
#include "manualpage.h"

#include <QRegularExpression>

namespace
{

// Escapes the text and turns `code` spans into <code>; an unmatched backquote stays as it is.
QString inlineText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('`'));
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Odd parts lie between backquotes, but they count as code only when a later part exists,
        // that is, when a closing backquote was found. "a `b` c" splits into "a ", "b" and " c",
        // and part 1 becomes <code>b</code>; "a `b" gives only two parts, so part 1 is written
        // back as "`b".
        const bool code = i % 2 == 1 && i + 1 < parts.size();
        const QString escaped = parts[i].toHtmlEscaped();
        if (code)
            out += QLatin1String("<code>") + escaped + QLatin1String("</code>");
        else
            out += (i % 2 == 1 ? QLatin1String("`") : QLatin1String("")) + escaped;
    }
    return out;
}

class Writer
{
public:
    QString take()
    {
        flush();
        return m_out;
    }

    void line(const QString& raw)
    {
        // A blank line ends a paragraph or list. Inside a code block it is kept as an empty line,
        // so gaps within the block survive; flush drops the trailing ones.
        if (raw.trimmed().isEmpty()) {
            if (m_kind == Kind::Code)
                m_code << QString();
            else
                flush();
            return;
        }
        static const QRegularExpression heading(QStringLiteral("^(#{1,3})\\s+(.*)$"));
        // An indented line starts or continues code only outside paragraphs and lists. Under a
        // paragraph it joins that paragraph, and under a list item it extends the item. This test
        // runs before the heading test, so "    # x" becomes code.
        if (raw.startsWith(QLatin1String("    ")) && (m_kind == Kind::None || m_kind == Kind::Code)) {
            m_kind = Kind::Code;
            m_code << raw.mid(4);
            return;
        }
        if (const QRegularExpressionMatch m = heading.match(raw); m.hasMatch()) {
            flush();
            const QString level = QString::number(m.captured(1).size());
            m_out += QLatin1String("<h") + level + QLatin1Char('>') + inlineText(m.captured(2).trimmed()) +
                     QLatin1String("</h") + level + QLatin1String(">\n");
            return;
        }
        if (raw.startsWith(QLatin1String("- "))) {
            if (m_kind != Kind::List)
                flush();
            m_kind = Kind::List;
            m_items << raw.mid(2).trimmed();
            return;
        }
        if (m_kind == Kind::List && raw.startsWith(QLatin1Char(' '))) {
            m_items.last() += QLatin1Char(' ') + raw.trimmed();
            return;
        }
        if (m_kind != Kind::Paragraph)
            flush();
        m_kind = Kind::Paragraph;
        m_paragraph << raw.trimmed();
    }

private:
    enum class Kind { None, Paragraph, List, Code };

    void flush()
    {
        switch (m_kind) {
        case Kind::Paragraph:
            m_out += QLatin1String("<p>") + inlineText(m_paragraph.join(QLatin1Char(' '))) +
                     QLatin1String("</p>\n");
            break;
        case Kind::List:
            m_out += QLatin1String("<ul>\n");
            for (const QString& item : std::as_const(m_items))
                m_out += QLatin1String("<li>") + inlineText(item) + QLatin1String("</li>\n");
            m_out += QLatin1String("</ul>\n");
            break;
        case Kind::Code:
            // Blank lines recorded just before the block ended would otherwise show as empty lines
            // at the foot of the <pre>.
            while (!m_code.isEmpty() && m_code.last().isEmpty())
                m_code.removeLast();
            m_out += QLatin1String("<pre>") + m_code.join(QLatin1Char('\n')).toHtmlEscaped() +
                     QLatin1String("</pre>\n");
            break;
        case Kind::None:
            break;
        }
        m_kind = Kind::None;
        m_paragraph.clear();
        m_items.clear();
        m_code.clear();
    }

    Kind m_kind = Kind::None;
    QStringList m_paragraph;
    QStringList m_items;
    QStringList m_code;
    QString m_out;
};

} // namespace

QString ManualPage::bodyFromMarkdown(const QString& markdown)
{
    Writer writer;
    for (const QString& line : markdown.split(QLatin1Char('\n')))
        writer.line(QString(line).remove(QLatin1Char('\r')));
    return writer.take();
}

QString ManualPage::html(const QString& language, const QString& title, const QStringList& markdownTexts)
{
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"") + language.toHtmlEscaped() +
        QStringLiteral("\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title.toHtmlEscaped() +
        QStringLiteral("</title>\n<style>\n"
                       "body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; "
                       "line-height: 1.4; }\n"
                       "pre, code { font-family: monospace; background: #f0f0f0; }\n"
                       "pre { padding: 0.5em; overflow-x: auto; }\n"
                       "</style>\n</head>\n<body>\n");
    for (const QString& text : markdownTexts)
        out += bodyFromMarkdown(text);
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}
