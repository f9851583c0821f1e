/*
 * Runs the modal dialog where the user picks the printer for cheques and promissory notes, or
 * chooses to follow the system default printer. The controls are built in code as a single column.
 * PrinterChoice holds all the state. Each user action first changes it, through select or
 * chooseDefault, and then showChoice redraws the list, the port box and the option from it.
 * Nothing is stored until cmdOK_Click, which keeps the dialog open when the save fails.
 */
#include "documentwindows/frmimp.h"

#include "controls/optiongroup.h"
#include "platform/messageboxes.h"
#include "platform/settingsstore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

frmImp::frmImp(SettingsStore& settings, const PrinterList& printers, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_boxes(boxes), m_choice(settings, printers)
{
    setObjectName(QStringLiteral("frmImp"));
    setWindowTitle(QStringLiteral(" Selecionar Impressora"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Selecione a impressora apropriada para imprimir CHEQUES e NOTAS PROMISSÓRIAS"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    m_cbImpressora = new QComboBox(this);
    m_cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    layout->addWidget(m_cbImpressora);
    auto* portCaption = new QLabel(QStringLiteral("Local da Impressora"), this);
    layout->addWidget(portCaption);
    m_txtEndereco = new QLineEdit(this);
    m_txtEndereco->setObjectName(QStringLiteral("txtEndereco"));
    layout->addWidget(m_txtEndereco);
    // Screen readers speak the words above the list and the box as their captions.
    heading->setBuddy(m_cbImpressora);
    portCaption->setBuddy(m_txtEndereco);
    m_optPadrao = new QRadioButton(
        QStringLiteral("ou, marque aqui para &usar sempre a impressora padrão do sistema"), this);
    m_optPadrao->setObjectName(QStringLiteral("optPadrão"));
    // The lone option reads as the option it looks like, yet clears when a printer is picked.
    auto* options = new OptionGroup(this);
    options->addButton(m_optPadrao);
    layout->addWidget(m_optPadrao);
    auto* tipHeading = new QLabel(QStringLiteral("DICA"), this);
    tipHeading->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(tipHeading);
    auto* tip = new QLabel(PrinterChoice::kTip, this);
    tip->setObjectName(QStringLiteral("lblDica"));
    tip->setWordWrap(true);
    layout->addWidget(tip);
    auto* ok = new QPushButton(QStringLiteral("&Salvar Alterações"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The button never becomes the dialog's default on focus, so Enter alone does not store the
    // choice.
    ok->setAutoDefault(false);
    layout->addWidget(ok);

    // Kept above the others like the main window when the user asked for that.
    if (m_settings.GetSetting(QStringLiteral("Configura"), QStringLiteral("Visivel"), QStringLiteral("True"))
            .compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // The choice is loaded before the list is filled and shown, so the names and the selected row
    // come from the stored setting.
    m_choice.load();
    m_cbImpressora->addItems(m_choice.names());
    showChoice();

    // activated fires only when the user picks an entry, not when showChoice sets the index.
    connect(m_cbImpressora, &QComboBox::activated, this, &frmImp::cbImpressora_Click);
    connect(m_optPadrao, &QRadioButton::clicked, this, &frmImp::optPadrao_Click);
    connect(ok, &QPushButton::clicked, this, &frmImp::cmdOK_Click);
}

void frmImp::showChoice()
{
    // Setting the controls from the choice emits no signals while these blockers live, so
    // redrawing is never taken for a user action.
    const QSignalBlocker blockList(m_cbImpressora);
    const QSignalBlocker blockOption(m_optPadrao);
    m_cbImpressora->setCurrentIndex(m_choice.selected());
    m_txtEndereco->setText(m_choice.port());
    m_optPadrao->setChecked(m_choice.followsDefault());
}

void frmImp::cbImpressora_Click(int index)
{
    m_choice.select(index);
    showChoice();
}

void frmImp::optPadrao_Click()
{
    m_choice.chooseDefault();
    showChoice();
}

void frmImp::cmdOK_Click()
{
    // A false return means nothing was chosen. The message is shown, focus goes back to the list
    // so the user can pick, and the dialog stays open.
    if (!m_choice.save()) {
        m_boxes.show(PrinterChoice::kNothingChosen, MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Information);
        m_cbImpressora->setFocus();
        return;
    }
    accept();
}

void frmImp::showEvent(QShowEvent* event)
{
    // Focus is set after the base handling, so the printer list has it each time the dialog
    // appears.
    QDialog::showEvent(event);
    m_cbImpressora->setFocus();
}
