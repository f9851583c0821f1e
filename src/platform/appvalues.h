#pragma once

#include <QString>
#include <QtGlobal>

// The program-wide values fixed at start-up and read by every window. One instance is made at
// start-up and handed to whoever needs it (never a global); names are the established ones.
struct AppValues {
    QString SepDecimal;  // the decimal symbol the program uses ("," or ".")
    QString FormatoData; // "dd/mm/yyyy" or "mm/dd/yyyy"
    QString CaminhoApp;  // program folder (where we write), ends in "/"
    QString DuasLinhas = QStringLiteral("\r\n\r\n");
    quint16 IdLingua = 0; // language id as the old LANGID: 0x0416 pt-BR, 0x0816 pt-PT, ...
    QString DirWindows;   // folder of the tape state file, ends in "/"
    quint8 SistemaOp = 2; // always the NT family here
    quint8 Idioma = 2;    // language digit: 1 Portuguese, 2 English, 3 Spanish, 4 French
    bool NumLockLigado = false;
    QString ChaveReg;                           // registry key prefix of the start-with-desktop value
    QString NomeExe;                            // executable name followed by ".exe", as callers expect
    QString commandLine;                        // the whole command line after the program name
    QString instanceMark = QStringLiteral("1"); // "1" normal start, "2" a second main window
    // Where help leads: the manual pages installed with the program (empty when not there), the
    // review page and the support mail address this build was given (empty: none).
    QString manualPortuguese;
    QString manualInternational;
    QString reviewPage;
    QString supportAddress;
};
