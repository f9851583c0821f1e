/*
 * Stores and restores the documents' printer as one setting, holding a printer's exact name or
 * empty for the default printer. load fills the names from the PrinterList and selects the stored
 * name. select and chooseDefault change the state, and save writes it back. printerForPrinting is
 * the read path at print time, and it falls back to empty when the stored printer is not
 * installed.
 */
#include "documents/printerchoice.h"

#include "platform/settingsstore.h"

namespace
{
const QString kSection = QStringLiteral("Configura");
const QString kKey = QStringLiteral("ImpDispo");
} // namespace

const QString PrinterChoice::kNothingChosen = QStringLiteral(
    "Selecione o dispositivo de impressão apropriado para imprimir os cheques e promissórias ou "
    "marque a opção USAR SEMPRE A IMPRESSORA PADRÃO DO SISTEMA.");

// Linux has no printers folder in a control panel: the tip names the desktop's printer settings.
const QString PrinterChoice::kTip = QStringLiteral(
    "Vá nas configurações de impressoras do sistema e adicione sua impressora novamente, ficando "
    "então com duas impressoras repetidas, sendo a sua padrão para imprimir documentos em geral e a "
    "segunda impressora devidamente configurada para imprimir seus CHEQUES e NOTAS PROMISSÓRIAS");

PrinterChoice::PrinterChoice(SettingsStore& settings, const PrinterList& printers)
    : m_settings(settings), m_printers(printers)
{
}

QString PrinterChoice::printerForPrinting(const SettingsStore& settings, const PrinterList& printers)
{
    const QString stored = settings.GetSetting(kSection, kKey, {});
    if (stored.isEmpty())
        return {};
    for (const PrinterList::Printer& printer : printers.printers()) {
        // This is an exact, case-sensitive comparison, so "hp" does not match "HP".
        if (printer.name == stored)
            return printer.name;
    }
    // A printer that is gone leaves the documents on the default printer.
    return {};
}

void PrinterChoice::load()
{
    m_list = m_printers.printers();
    m_names.clear();
    for (const PrinterList::Printer& printer : m_list)
        m_names.append(printer.name);
    m_selected = -1;
    m_port.clear();
    m_followsDefault = false;
    // indexOf gives -1 when the stored name is empty or not installed, select ignores -1, and the
    // next line then turns on the default printer.
    select(int(m_names.indexOf(m_settings.GetSetting(kSection, kKey, {}))));
    if (m_selected < 0)
        m_followsDefault = true;
}

void PrinterChoice::select(int index)
{
    if (index < 0 || index >= m_names.size())
        return;
    m_selected = index;
    // m_list and m_names are in the same order, so the index picks the port of the printer whose
    // name was chosen.
    m_port = m_list.at(size_t(index)).port;
    m_followsDefault = false;
}

void PrinterChoice::chooseDefault()
{
    m_followsDefault = true;
    m_selected = -1;
    m_port.clear();
}

bool PrinterChoice::save()
{
    if (m_selected < 0 && !m_followsDefault)
        return false;
    // The default printer is stored as an empty name, which printerForPrinting reads as the
    // default.
    m_settings.SaveSetting(kSection, kKey, m_selected < 0 ? QString() : m_names.at(m_selected));
    return true;
}
