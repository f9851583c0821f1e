#pragma once

#include <QString>

class MessageTable;

// Why a print, a port, a file or the sound failed reaches the user inside a message of the
// table. The services give the reason in this program's own English words, or in the system's
// words for an error number; here it is told in the user's language. The system's words for an
// error number not known here are told by the number, the words going to the log; another reason
// not known here is shown as it came.
class FailureReasons
{
public:
    // This program's own reasons; %1 stands for a name, a path or a number.
    static inline const QString kNoDefaultPrinter = QStringLiteral("No default printer is set up.");
    static inline const QString kPrinterNotSetUp = QStringLiteral("The printer \"%1\" is not set up.");
    static inline const QString kPrinterDidNotStart =
        QStringLiteral("The printer could not start the document.");
    static inline const QString kPrinterRefused = QStringLiteral("The printer did not take the document.");
    // The print server turned the job away (%1: the printer's name where it is told).
    static inline const QString kPrinterNotAccepting =
        QStringLiteral("The printer \"%1\" is not accepting documents at the moment.");
    static inline const QString kPrinterGone =
        QStringLiteral("The printer \"%1\" is no longer on its print server.");
    static inline const QString kPrintingNotAllowed =
        QStringLiteral("The print server does not let this user print on \"%1\".");
    static inline const QString kPrintServerBusy =
        QStringLiteral("The print server is busy or not available; try again in a moment.");
    static inline const QString kPrintServerRefused = QStringLiteral(
        "The print server refused the document (its reason, in the print server's words, goes to the "
        "session's log).");
    static inline const QString kFileNotWritten = QStringLiteral("The file %1 could not be written.");
    static inline const QString kPrintingMissing = QStringLiteral("Printing is not available: %1");
    static inline const QString kModuleMissing = QStringLiteral("The module %1 is not installed.");
    static inline const QString kModuleUnusable = QStringLiteral("The module %1 could not be loaded.");
    static inline const QString kNoPortDevice = QStringLiteral("There is no device for the port %1.");
    static inline const QString kPortNotOpen = QStringLiteral("The port is not open.");
    static inline const QString kPortSilent = QStringLiteral("The printer took nothing for %1 seconds.");
    static inline const QString kPortGone = QStringLiteral("The printer went away.");
    static inline const QString kPortNoPaper = QStringLiteral("The printer is out of paper.");
    static inline const QString kNoSoundFont = QStringLiteral("There is no sound font at %1.");
    static inline const QString kNoSynthesizer =
        QStringLiteral("The software synthesizer FluidSynth is not installed.");
    static inline const QString kSynthesizerFailed =
        QStringLiteral("The software synthesizer could not start.");
    static inline const QString kSoundFontUnread = QStringLiteral("The sound font %1 could not be read.");
    static inline const QString kNoSoundDevice = QStringLiteral("No sound device could be opened.");
    static inline const QString kNoLockdown = QStringLiteral("The desktop has no lockdown settings.");
    static inline const QString kNoLockdownKey = QStringLiteral("The desktop has no setting %1.");
    static inline const QString kLockdownFixed =
        QStringLiteral("The desktop does not let %1 be changed (an administrator fixed it).");
    static inline const QString kLockdownRefused = QStringLiteral("The desktop refused to change %1.");
    // The folder or the socket that keeps one copy running (%1: its path).
    static inline const QString kSymbolicLink = QStringLiteral("%1 is a symbolic link.");
    static inline const QString kNotAFolder = QStringLiteral("%1 is not a folder.");
    static inline const QString kOtherUsersFolder = QStringLiteral("%1 belongs to another user.");
    static inline const QString kSocketPathTooLong =
        QStringLiteral("%1 is too long to be the path of a local socket.");
    // A settings file that did not read when the run started is left as it is for the whole run.
    static inline const QString kNotReadAtStart =
        QStringLiteral("Quorvela could not read this file when it started, so it leaves the file as it is "
                       "until it starts again.");
    // A file is not written larger than the program reads back (%1: the bound).
    static inline const QString kLargerThanRead =
        QStringLiteral("The file would hold more than %1, more than Quorvela reads back at its next start.");

    // The reason in the current language of messages.
    static QString inLanguage(const MessageTable& messages, const QString& reason);
};
