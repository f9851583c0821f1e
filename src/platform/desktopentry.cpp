/*
 * Builds and writes freedesktop.org desktop entry files. forProgram assembles an entry from the
 * program's path, its installation's icon and its installed entry; text() renders the fields in a
 * fixed order; write and remove save or delete the file at autostartPath or applicationsPath. The
 * Exec value passes through two layers: quoteArgument and execLine apply the Exec quoting rules to
 * each argument, then escapeValue applies the file's string escaping on top. carriedLines picks
 * out lines of an installed entry that text() does not produce itself, and text() appends them
 * after the entry's own keys.
 */
#include "platform/desktopentry.h"

#include "platform/atomicfilewriter.h"
#include "platform/programinstallation.h"
#include "platform/xdgfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

bool isReserved(QChar c)
{
    // Any one of these characters in an Exec argument makes quoteArgument wrap that argument in
    // double quotes.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

const QString kFileName = QStringLiteral("quorvela.desktop");

} // namespace

DesktopEntry::DesktopEntry(const QString& name, const QStringList& execArguments)
    : m_name(name), m_exec(execArguments)
{
}

const QString DesktopEntry::kProgramWindowClass = QStringLiteral("Quorvela");

const QStringList& DesktopEntry::programCategories()
{
    static const QStringList categories = {QStringLiteral("Utility"), QStringLiteral("Calculator")};
    return categories;
}

DesktopEntry DesktopEntry::forProgram(const QStringList& execArguments)
{
    // The name is fixed. Icon, TryExec and carried lines are set only when a program path is
    // given, while categories and window class are always set.
    DesktopEntry entry(QStringLiteral("Quorvela"), execArguments);
    if (!execArguments.isEmpty()) {
        // The first argument is taken as the program; its folder locates the installation the icon
        // and installed entry come from.
        const QFileInfo program(execArguments.first());
        const ProgramInstallation installation(program.absolutePath());
        entry.setIcon(installation.entryIcon());
        entry.setTryExec(program.absoluteFilePath());
        QFile installed(installation.desktopEntry());
        // An empty file name means the installation has no installed entry, and a failed open is
        // skipped too; either way the entry carries no lines.
        if (!installed.fileName().isEmpty() && installed.open(QIODevice::ReadOnly))
            entry.setCarriedLines(carriedLines(QString::fromUtf8(installed.readAll())));
    }
    entry.setCategories(programCategories());
    entry.setStartupWMClass(kProgramWindowClass);
    return entry;
}

QStringList DesktopEntry::carriedLines(const QString& fileText)
{
    static const QStringList ownKeys = {
        QStringLiteral("Type"),       QStringLiteral("Name"),           QStringLiteral("Exec"),
        QStringLiteral("TryExec"),    QStringLiteral("Path"),           QStringLiteral("Icon"),
        QStringLiteral("Categories"), QStringLiteral("StartupWMClass"), QStringLiteral("Terminal"),
    };
    QStringList lines;
    bool mainGroup = false;
    for (QString line : fileText.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            // Every group header resets the flag, so only lines under "[Desktop Entry]" are kept;
            // lines before any header are dropped as well.
            mainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips comment lines, lines without '=' and lines starting with '=' (equals 0, an empty
        // key).
        if (!mainGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        // "Name[pt]" is a translation of the name, not the name this entry writes.
        const QString key = line.left(equals).trimmed();
        // The trimmed key is compared exactly, so "Comment=..." and "Name[pt]=..." are kept while
        // "Exec=..." is dropped.
        if (!ownKeys.contains(key))
            lines << line;
    }
    return lines;
}

QString DesktopEntry::quoteArgument(const QString& argument)
{
    // An empty argument is quoted as "" so it still counts as an argument.
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (isReserved(c)) {
            quote = true;
            break;
        }
    }
    QString out;
    out.reserve(argument.size() + 8);
    if (quote)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('%')) {
            out += QLatin1String("%%");
            continue;
        }
        // Escapes apply only inside quotes: a$b becomes "a\$b", and escapeValue later doubles that
        // backslash in the file.
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

QString DesktopEntry::execLine(const QStringList& arguments)
{
    QStringList quoted;
    quoted.reserve(arguments.size());
    for (const QString& argument : arguments)
        quoted << quoteArgument(argument);
    return quoted.join(QLatin1Char(' '));
}

QString DesktopEntry::escapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    // Only a blank at index 0 becomes "\s"; later blanks stay as they are.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QLatin1String("\\s"); // readers trim blanks after "="
        else
            out += c;
    }
    return out;
}

QString DesktopEntry::text() const
{
    // Keys come in fixed order; Type and Terminal=false are always written.
    QString out = QStringLiteral("[Desktop Entry]\nType=Application\n");
    out += QLatin1String("Name=") + escapeValue(m_name) + QLatin1Char('\n');
    out += QLatin1String("Exec=") + escapeValue(execLine(m_exec)) + QLatin1Char('\n');
    if (!m_tryExec.isEmpty())
        out += QLatin1String("TryExec=") + escapeValue(m_tryExec) + QLatin1Char('\n');
    if (!m_workingFolder.isEmpty())
        out += QLatin1String("Path=") + escapeValue(m_workingFolder) + QLatin1Char('\n');
    if (!m_icon.isEmpty())
        out += QLatin1String("Icon=") + escapeValue(m_icon) + QLatin1Char('\n');
    if (!m_categories.isEmpty())
        out += QLatin1String("Categories=") + escapeValue(m_categories.join(QLatin1Char(';'))) +
               QLatin1String(";\n");
    if (!m_startupWMClass.isEmpty())
        out += QLatin1String("StartupWMClass=") + escapeValue(m_startupWMClass) + QLatin1Char('\n');
    out += QLatin1String("Terminal=false\n");
    // Carried lines are appended as read, without escaping again.
    for (const QString& line : m_carried)
        out += line + QLatin1Char('\n');
    return out;
}

bool DesktopEntry::write(const QString& filePath, QString* error) const
{
    // The error text is filled only on failure and only when a pointer was given.
    const AtomicFileWriter::Result saved = AtomicFileWriter().write(filePath, text().toUtf8());
    if (!saved.written && error)
        *error = saved.error;
    return saved.written;
}

bool DesktopEntry::remove(const QString& filePath, QString* error)
{
    QFile file(filePath);
    // A missing file counts as success; remove is only tried on an existing file.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString DesktopEntry::autostartPath()
{
    // Both paths end in the same file name, one under the config folder, one under the data
    // folder.
    return XdgFolders::configHome() + QLatin1String("/autostart/") + kFileName;
}

QString DesktopEntry::applicationsPath()
{
    return XdgFolders::dataHome() + QLatin1String("/applications/") + kFileName;
}
