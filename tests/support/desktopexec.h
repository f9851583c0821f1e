/*
 * Turns a desktop entry's Exec value into the program and arguments a launcher would run, or
 * nullopt when any pass meets something it refuses. Each pass feeds the next: file escapes, then
 * "%%", then quote-aware splitting. execValueOf picks the raw value out of a whole file's text.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Reads an Exec value back as a launcher does: the file's string escapes first, then "%%",
// then the quoting rules. nullopt for a value a launcher would refuse.
inline std::optional<QStringList> parseExec(const QString& fileValue)
{
    QString value;
    // File-level escapes first: the file text a\sb becomes "a b" here, which the splitting pass
    // later cuts into two arguments; a trailing backslash or any other escaped letter is refused.
    for (qsizetype i = 0; i < fileValue.size(); ++i) {
        const QChar c = fileValue.at(i);
        if (c != QLatin1Char('\\')) {
            value += c;
            continue;
        }
        if (++i >= fileValue.size())
            return std::nullopt;
        switch (fileValue.at(i).toLatin1()) {
        case 's':
            value += QLatin1Char(' ');
            break;
        case 'n':
            value += QLatin1Char('\n');
            break;
        case 't':
            value += QLatin1Char('\t');
            break;
        case 'r':
            value += QLatin1Char('\r');
            break;
        case '\\':
            value += QLatin1Char('\\');
            break;
        default:
            return std::nullopt;
        }
    }
    // Only "%%" survives, as one "%"; any other percent sign, a lone trailing one included,
    // refuses the whole value.
    QString expanded;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('%')) {
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('%')) {
                expanded += QLatin1Char('%');
                ++i;
                continue;
            }
            return std::nullopt; // a field code we never write
        }
        expanded += value.at(i);
    }
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded.at(i);
        // Only a plain space separates arguments and runs of spaces collapse; tab or newline are
        // reserved and refuse the value.
        if (c == QLatin1Char(' ')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            continue;
        }
        // Set before a quote opens, so "" yields one empty argument rather than none.
        inArgument = true;
        if (c == QLatin1Char('"')) {
            for (++i; i < expanded.size() && expanded.at(i) != QLatin1Char('"'); ++i) {
                QChar q = expanded.at(i);
                if (q == QLatin1Char('\\')) {
                    // Inside quotes a backslash may escape only ", `, $ or itself.
                    if (++i >= expanded.size())
                        return std::nullopt;
                    q = expanded.at(i);
                    if (!QStringLiteral("\"`$\\").contains(q))
                        return std::nullopt;
                } else if (q == QLatin1Char('`') || q == QLatin1Char('$')) {
                    return std::nullopt; // must be escaped inside quotes
                }
                current += q;
            }
            if (i >= expanded.size())
                return std::nullopt; // unterminated quote
            continue;
        }
        if (reserved.contains(c))
            return std::nullopt; // a reserved character outside quotes
        current += c;
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

inline QString execValueOf(const QString& fileText)
{
    // The first line starting with Exec= wins, whatever group holds it; no such line gives an
    // empty string.
    for (const QString& line : fileText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return {};
}
