#pragma once

#include <QString>

// The main window's message groups and the names (objectNames) of its controls and of the menu
// items its code reaches by name; the keys are in core/keynames.h.
namespace MainWindowNames
{

constexpr int kTips = 7;                 // handling tips, then "visit our website?"
constexpr int kBrowserFailed = 8;        // the browser did not open
constexpr int kAbout = 10;               // about the program, then "visit our website?"
constexpr int kMailFailed = 13;          // the mail program did not open (the address)
constexpr int kEnterKeyChosen = 14;      // "+" now works as Enter
constexpr int kNoCalculator = 19;        // no desktop calculator is installed
constexpr int kClearEntryTip = 161;      // the tooltip of the clear-entry key
constexpr int kMenuLookNextStart = 218;  // the menu look changes at the next start
constexpr int kAutostartNotSaved = 236;  // the start-with-the-desktop entry could not be written
constexpr int kNoManual = 270;           // the manual is not installed with the program
constexpr int kNoReviewPage = 271;       // this build has no review page address
constexpr int kNoSupportAddress = 272;   // this build has no support mail address

inline const QString kTape = QStringLiteral("txtFita");
inline const QString kEntry = QStringLiteral("txtEntrada");
inline const QString kKeypad = QStringLiteral("fraTeclado");

inline const QString kMenuUndo = QStringLiteral("mnuUndo");
inline const QString kMenuRedo = QStringLiteral("mnuRedo");
inline const QString kMenuTempo = QStringLiteral("mnuTempo");
inline const QString kMenuGrande = QStringLiteral("mnuGrande");
inline const QString kMenuEnter = QStringLiteral("mnuEnter");
inline const QString kMenuIgual = QStringLiteral("mnuIgual");
inline const QString kMenuEditar = QStringLiteral("mnuEditar");
inline const QString kMenuUtil = QStringLiteral("mnuUtil");
inline const QString kMenuMonit = QStringLiteral("mnuMonit");
inline const QString kMenuSalvar = QStringLiteral("mnuSalvar");
inline const QString kMenuMostraBack = QStringLiteral("mnuMostraBack");
inline const QString kMenuMatricial = QStringLiteral("mnuMatricial");
inline const QString kMenuSemSom = QStringLiteral("mnuSemSom");
inline const QString kMenuBeep = QStringLiteral("mnuBeep");
inline const QString kMenuSom = QStringLiteral("mnuSom");

// "lblVisor(0)" value, "(1)" counter, "(2)" time.
inline QString visor(int index)
{
    return QStringLiteral("lblVisor(%1)").arg(index);
}

} // namespace MainWindowNames
