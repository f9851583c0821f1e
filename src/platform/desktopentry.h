#pragma once

#include <QString>
#include <QStringList>

// A desktop launcher file (freedesktop.org Desktop Entry): the start-with-the-desktop entry and
// the program's entry in the applications menu. The command is kept as an argument list and
// quoted only when written, so a program path with blanks, quotes or "$" starts that program
// and nothing else.
class DesktopEntry
{
public:
    DesktopEntry(const QString& name, const QStringList& execArguments);

    // The folder the program starts in ("Path="); none when empty.
    void setWorkingFolder(const QString& folder) { m_workingFolder = folder; }
    // The icon name or file ("Icon="); none when empty.
    void setIcon(const QString& icon) { m_icon = icon; }
    // The menu categories ("Categories=", each followed by ';'); none when empty.
    void setCategories(const QStringList& categories) { m_categories = categories; }
    // The window class the program's windows carry ("StartupWMClass="), so that the desktop
    // ties the running windows to this entry; none when empty.
    void setStartupWMClass(const QString& windowClass) { m_startupWMClass = windowClass; }
    // The program whose absence hides the entry ("TryExec="): a menu leaves out, and a session
    // does not start, an entry whose program is gone; none when empty.
    void setTryExec(const QString& program) { m_tryExec = program; }
    // Further "key=value" lines, written as they stand after the entry's own keys: the installed
    // entry's comment, keywords and translations.
    void setCarriedLines(const QStringList& lines) { m_carried = lines; }

    // The lines of a desktop file's main group other than the keys an entry of the program's
    // writes itself (its name, command, folder, icon, categories, window class, the program it
    // tries and the terminal); the file's comments and other groups are left out.
    static QStringList carriedLines(const QString& fileText);

    // Quorvela's own entry starting the program with these arguments: its name, the icon of the
    // installation the program lies in, the calculator's categories and its window class, the
    // same as the entry installed with the program, and the program itself as TryExec. An
    // installed program's entry carries all the rest of the installed entry too, translations
    // included, as it takes that entry's place in the menu.
    static DesktopEntry forProgram(const QStringList& execArguments);
    static const QStringList& programCategories(); // Utility, Calculator
    static const QString kProgramWindowClass;      // "Quorvela", the application's name

    QString name() const { return m_name; }
    QStringList execArguments() const { return m_exec; }

    // The whole file, UTF-8 text with "\n" line ends.
    QString text() const;

    // Writes the file in one piece (a crash leaves the old file or the new one, never half),
    // creating its folder. False, with the reason, when it could not be written.
    bool write(const QString& filePath, QString* error = nullptr) const;
    // Removes the file; a file that is not there is no error.
    static bool remove(const QString& filePath, QString* error = nullptr);

    // One argument of the Exec line: double-quoted when it holds a reserved character, with
    // '"', '`', '$' and '\' escaped inside the quotes; '%' doubled so it is never a field code.
    static QString quoteArgument(const QString& argument);
    // The arguments quoted and joined by blanks (before the string escaping of the file).
    static QString execLine(const QStringList& arguments);
    // A value escaped by the file's string rules: '\' as "\\", new line "\n", tab "\t",
    // carriage return "\r", a leading blank "\s".
    static QString escapeValue(const QString& value);

    // $XDG_CONFIG_HOME/autostart/quorvela.desktop: started with the user's desktop session.
    static QString autostartPath();
    // $XDG_DATA_HOME/applications/quorvela.desktop: the program's entry in the menu.
    static QString applicationsPath();

private:
    QString m_name;
    QStringList m_exec;
    QString m_workingFolder;
    QString m_icon;
    QStringList m_categories;
    QString m_startupWMClass;
    QString m_tryExec;
    QStringList m_carried;
};
