/*
 * Turns filter strings of the form "description|pattern|..." into Qt name filters such as "Text
 * (*.txt)". patterns splits a pattern part on ';' and blanks and maps "*.*" to "*". toNameFilters
 * walks the description and pattern pairs, using samePatterns to avoid repeating patterns that a
 * description already ends with.
 */
#include "platform/filefilter.h"

#include <QRegularExpression>

namespace
{

bool samePatterns(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Order matters and case does not, so "(*.TXT)" matches "*.txt".
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

QStringList FileFilter::patterns(const QString& patternText)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList result;
    // "*.txt; *.log" yields *.txt and *.log, and "*.*" becomes "*".
    for (const QString& pattern : patternText.split(separators, Qt::SkipEmptyParts))
        result << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    return result;
}

QStringList FileFilter::toNameFilters(const QString& filter)
{
    static const QRegularExpression separators(QStringLiteral("[|:]"));
    // A description that already ends with its patterns in parentheses.
    static const QRegularExpression trailingPatterns(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));

    // ':' separates parts as well as '|', e.g. "Text:*.txt".
    const QStringList parts = filter.split(separators);
    QStringList result;
    // An unpaired last part is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QStringList list = patterns(parts.at(i + 1));
        // The untrimmed description is tested, so a description of only blanks does not end the
        // list.
        if (parts.at(i).isEmpty() || list.isEmpty())
            break; // an empty part was the end of the list
        const QString joined = list.join(QLatin1Char(' '));
        const QRegularExpressionMatch match = trailingPatterns.match(description);
        // "Text (*.txt)|*.txt" gives "Text (*.txt)", not "Text (*.txt) (*.txt)"; a bare "(*.txt)"
        // gives "*.txt (*.txt)".
        if (match.hasMatch() && samePatterns(patterns(match.captured(2)), list)) {
            const QString head = match.captured(1);
            result << (head.isEmpty() ? joined : head) + QLatin1String(" (") + joined + QLatin1Char(')');
        } else {
            // A blank description is replaced by the patterns themselves.
            result << (description.isEmpty() ? joined : description) + QLatin1String(" (") + joined +
                          QLatin1Char(')');
        }
    }
    return result;
}
