/*
 * Turns the joined command line into its words: four are compared whole, outra by prefix and tempo
 * by suffix.
 */
#include "shell/startupcommand.h"

StartupCommand StartupCommand::parse(const QString& commandLine)
{
    StartupCommand c;
    c.line = commandLine;
    c.systray = commandLine == QLatin1String("systray");
    c.fechar = commandLine == QLatin1String("fechar");
    c.atualiza = commandLine == QLatin1String("atualiza");
    c.outra = commandLine.startsWith(QLatin1String("outra"));
    c.tempo = commandLine.endsWith(QLatin1String("tempo"));
    c.debugar = commandLine == QLatin1String("debugar");
    return c;
}

StartupCommand StartupCommand::fromArguments(const QStringList& argumentsAfterProgram)
{
    // The arguments "outra" and "tempo" join to "outra tempo", so outra and tempo are both set.
    return parse(argumentsAfterProgram.join(QLatin1Char(' ')));
}
