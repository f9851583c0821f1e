#pragma once

#include "platform/printerlist.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// The printer the documents go to: the setting "ImpDispo" of "Configura", a printer's exact
// name (letter case counts) or empty for the desktop's default printer. PrinterChoice is the
// choosing window's state without the window.
class PrinterChoice
{
public:
    PrinterChoice(SettingsStore& settings, const PrinterList& printers);

    // The printer a document is printed on: the stored name when a printer has exactly that
    // name, else the default printer (empty).
    static QString printerForPrinting(const SettingsStore& settings, const PrinterList& printers);

    // The window's load: the names, and the stored choice selected when it is installed.
    void load();

    const QStringList& names() const { return m_names; }
    int selected() const { return m_selected; }
    QString port() const { return m_port; }
    bool followsDefault() const { return m_followsDefault; }

    // A printer picked in the list (-1: none).
    void select(int index);
    // The "use the default printer" option clicked.
    void chooseDefault();
    // The save button: false when neither a printer nor the default is chosen (the window
    // shows kNothingChosen and stays); otherwise stores the choice.
    bool save();

    static const QString kNothingChosen;
    static const QString kTip;

private:
    SettingsStore& m_settings;
    const PrinterList& m_printers;
    QStringList m_names;
    std::vector<PrinterList::Printer> m_list;
    int m_selected = -1;
    QString m_port;
    bool m_followsDefault = false;
};
