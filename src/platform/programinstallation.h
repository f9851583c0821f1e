#pragma once

#include <QString>

// Where the program's own files lie around it. Installed, the program is <prefix>/bin/quorvela
// with its printing module in <prefix>/lib/quorvela (the folder the binary's run path names) and
// its manual and icons under <prefix>/share; in the build folder the module sits beside the
// program and the built manual and icons under <build>/share, so both are found the same way:
// relative to the program's folder, whatever the prefix or DESTDIR.
class ProgramInstallation
{
public:
    // The folder the program lies in.
    explicit ProgramInstallation(const QString& programFolder);
    // The running program's.
    static ProgramInstallation running();

    // These paths relative to the program's folder; the install rules use the same ones.
    static const QString kModuleFolder; // "../lib/quorvela"
    static const QString kDataFolder;   // "../share"
    static const QString kManualFolder; // "../share/doc/quorvela"
    static const QString kModuleFile;   // "libquorvela-printing.so"
    static const QString kIconName;     // "quorvela", the icon's name in the icon theme

    QString programFolder() const { return m_folder; }
    // True when the printing module lies in the private library folder, as installed.
    bool installed() const;
    // The printing module: from the private library folder when installed, else the one
    // beside the program (the build folder).
    QString printingModule() const;
    // The manual page in Portuguese or in English for every other language; empty when the
    // manual is not there.
    QString manualPage(bool portuguese) const;
    // The Icon value of the desktop entries the program writes: the theme's name when
    // installed, the built picture's full path in the build folder, empty when neither.
    QString entryIcon() const;
    // The desktop entry installed with the program (<prefix>/share/applications/quorvela.desktop);
    // empty when the program does not run installed or the entry is not there.
    QString desktopEntry() const;

private:
    QString path(const QString& relative) const;

    QString m_folder;
};
