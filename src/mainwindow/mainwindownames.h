#pragma once

#include <QString>

// The main window's message groups and the names (objectNames) of its controls and of the menu
// items its code reaches by name; the keys are in core/keynames.h.
namespace MainWindowNames
{

constexpr int kTips = 7;                // handling tips, then "visit our website?"
constexpr int kBrowserFailed = 8;       // the browser did not open
constexpr int kAbout = 10;              // about the program, then "visit our website?"
constexpr int kMailFailed = 13;         // the mail program did not open (the address)
constexpr int kEnterKeyChosen = 14;     // "+" now works as Enter
constexpr int kNoCalculator = 19;       // no desktop calculator is installed
constexpr int kClearEntryTip = 161;     // the tooltip of the clear-entry key
constexpr int kMenuLookNextStart = 218; // the menu look changes at the next start
constexpr int kAutostartNotSaved = 236; // the start-with-the-desktop entry could not be written
constexpr int kNoManual = 290;          // the manual is not installed with the program
constexpr int kNoReviewPage = 291;      // this build has no review page address
constexpr int kNoSupportAddress = 292;  // this build has no support mail address
// What a screen reader calls the keys whose captions are signs ("Plus" for "+"), from 600 "Plus"
// to 613 "Memory plus", in the order of the keys below; 614 "Enter" for "+" working as Enter.
constexpr int kKeyNamePlus = 600;
constexpr int kKeyNameEnter = 614;
constexpr int kDisplayName = 615;       // "Display"
constexpr int kCounterName = 616;       // "Counter"
constexpr int kTimeDisplayName = 617;   // "Time display"
constexpr int kTapeName = 618;          // "Calculation tape"
constexpr int kEntryName = 619;         // "Entry"
constexpr int kKeypadName = 620;        // "Keypad"
constexpr int kMemoryDescription = 621; // "Memory: " and the memory's value
constexpr int kMenuBarName = 622;       // "Main menu"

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
