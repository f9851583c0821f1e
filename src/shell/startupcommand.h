#pragma once

#include <QString>
#include <QStringList>

// The words of the command line. They are tested exactly and case-sensitively against the
// whole command line (the arguments after the program name joined by one blank), as the
// program has always done: "SYSTRAY" or "systray now" are not the word "systray".
struct StartupCommand {
    QString line;
    bool systray = false;  // start hidden in the tray
    bool fechar = false;   // close the running copy and end
    bool atualiza = false; // close the running copy, then start as usual
    bool outra = false;    // begins with "outra": one more main window beside a running copy
    bool tempo = false;    // ends with "tempo": that window opens in time mode
    bool debugar = false;  // plain menus

    static StartupCommand parse(const QString& commandLine);
    static StartupCommand fromArguments(const QStringList& argumentsAfterProgram);
};
