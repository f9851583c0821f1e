#pragma once

#include "platform/messageboxes.h"

#include <QObject>
#include <QString>

#include <functional>

struct AppValues;
class CommonDialog;
class FileSystem;
class MessageTable;
class PortPrintJob;
class PortWriter;
class PrintTarget;
class QWidget;
class Options;
class UrlOpener;

// The tape menu's ways out of the program: save the tape as a text file, show the backup file,
// print on the desktop's printer in three sizes, and print straight to a roll printer's port.
// Only one print runs at a time.
class TapeOutput : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSentToPrinterGroup = 16;
    static constexpr int kPrinterFailedGroup = 17;
    static constexpr int kInvalidDataGroup = 30;
    static constexpr int kNoBackupGroup = 171;
    static constexpr int kBackupNotOpenedGroup = 172;
    static constexpr int kPortPromptGroup = 176;
    static constexpr int kSaveTitleGroup = 208;
    static constexpr int kNotSavedGroup = 230;
    static constexpr int kPortFailedGroup = 250;

    // Any of the pointers may be null: the item it serves then does nothing.
    struct Services {
        AppValues& values;
        Options& options;
        const MessageTable& messages;
        MessageBoxes& boxes;
        CommonDialog* dialogs = nullptr;
        UrlOpener* opener = nullptr;
        PrintTarget* printer = nullptr;
        PortWriter* ports = nullptr;
        FileSystem* files = nullptr; // the disk the tape file is saved to; null: the local disk
    };

    explicit TapeOutput(const Services& services, QObject* parent = nullptr);

    // Asks for a file name and replaces that file with the tape in one step. A write that fails
    // keeps the file that was there and tells the user why.
    void mnuSalvar_Click(const QString& tape, QWidget* owner = nullptr);
    // Opens the backup file in the user's viewer. Once it has opened, which the desktop may tell a
    // moment later, stepAside(true) is called (the window gets out of the way); otherwise the user
    // is told, after stepAside(false) (the window comes back) when it had been told opened.
    void mnuMostraBack_Click(const QString& backupPath, const std::function<void(bool aside)>& stepAside);
    // Prints the tape on the default printer; sizeIndex 0, 1 or 2 for small, medium, large.
    void mnuImprimir_Click(int sizeIndex, const QString& tape);
    // Asks for the port and sends the tape there. afterLine runs after each line sent.
    void mnuMatricial_Click(const QString& tape, const QString& windowCaption,
                            const std::function<void()>& afterLine = {});

    bool printing() const { return m_printing; }
    // Ends a print to a port where it stands, a line the printer keeps waiting included (the
    // window is closing, or the run ending). Nothing more is said to the user of that print.
    void cancelPrint();

Q_SIGNALS:
    void printingChanged(bool printing);

private:
    void setPrinting(bool printing);
    void inform(int group, MessageBoxes::Icon icon, const QString& a1 = {}, const QString& a2 = {},
                const QString& a3 = {});

    Services m_services;
    bool m_printing = false;
    PortPrintJob* m_portJob = nullptr; // the print to a port that is running, if any
};
