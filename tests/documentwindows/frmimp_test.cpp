#include "controls/comboboxaccessible.h"
#include "documents/documentfixture.h"
#include "support/listreading.h"
#include "support/tabwalk.h"

#include "documents/printerchoice.h"
#include "documentwindows/frmimp.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class TwoPrinters : public PrinterList
{
public:
    std::vector<Printer> printers() const override
    {
        return {{QStringLiteral("Escritorio"), QStringLiteral("Sala 2")},
                {QStringLiteral("Cheques"), QStringLiteral("Caixa")}};
    }
};

class PrinterWindow : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    TwoPrinters printers;
    RecordingBoxes boxes;
    QString stored() const
    {
        return settings.GetSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"),
                                   QStringLiteral("<none>"));
    }
};

TEST_F(PrinterWindow, PickingShowsThePortAndTheButtonStoresTheName)
{
    frmImp window(settings, printers, boxes);
    EXPECT_TRUE(window.optPadrao()->isChecked());
    EXPECT_EQ(window.cbImpressora()->currentIndex(), -1);
    window.cbImpressora_Click(1);
    EXPECT_EQ(window.txtEndereco()->text(), QStringLiteral("Caixa"));
    EXPECT_FALSE(window.optPadrao()->isChecked());
    window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_EQ(stored(), QStringLiteral("Cheques"));
    EXPECT_EQ(window.result(), QDialog::Accepted);

    frmImp again(settings, printers, boxes);
    EXPECT_EQ(again.cbImpressora()->currentText(), QStringLiteral("Cheques"));
    again.optPadrao()->click();
    EXPECT_EQ(again.cbImpressora()->currentIndex(), -1);
    EXPECT_EQ(again.txtEndereco()->text(), QString());
    again.cmdOK_Click();
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PrinterWindow, EscStoresNothing)
{
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"),
                         QStringLiteral("Escritorio"));
    frmImp window(settings, printers, boxes);
    window.cbImpressora_Click(1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &esc);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(stored(), QStringLiteral("Escritorio"));
}

// The printer list and the port box are named by the words above them, so every stop of the
// Tab order has a name.
TEST_F(PrinterWindow, TabOrder_VisitsOnlyNamedControls)
{
    frmImp window(settings, printers, boxes);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.cbImpressora()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    EXPECT_GE(stops.size(), 4u) << describeStops(stops);
}

// Each control reads as what it looks like: the list tells the printer it shows, with the words
// above it as its caption, and the lone option drawn as an option reads as an option.
TEST_F(PrinterWindow, ControlsReadAsWhatTheyLookLike)
{
    ComboBoxAccessible::install();
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Cheques"));
    frmImp window(settings, printers, boxes);
    const QString heading =
        QStringLiteral("Selecione a impressora apropriada para imprimir CHEQUES e NOTAS PROMISSÓRIAS");
    ListReading read = readList(window.cbImpressora());
    EXPECT_EQ(read.caption, heading);
    EXPECT_EQ(read.chosen, QStringLiteral("Cheques"));
    window.cbImpressora_Click(0);
    read = readList(window.cbImpressora());
    EXPECT_EQ(read.caption, heading);
    EXPECT_EQ(read.chosen, QStringLiteral("Escritorio"));

    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(window.optPadrao());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_EQ(option->text(QAccessible::Name),
              QStringLiteral("ou, marque aqui para usar sempre a impressora padrão do sistema"));
    // Read as an option, it still clears when a printer is picked and comes back when chosen.
    window.optPadrao()->click();
    EXPECT_TRUE(window.optPadrao()->isChecked());
    window.cbImpressora_Click(0);
    EXPECT_FALSE(window.optPadrao()->isChecked());
}

// The message of a choice left empty names the option as the window shows it.
TEST_F(PrinterWindow, NothingChosenMessageNamesTheDefaultOptionAsShown)
{
    frmImp window(settings, printers, boxes);
    QString option = window.optPadrao()->text().remove(QLatin1Char('&'));
    option = option.mid(option.indexOf(QStringLiteral("usar")));
    EXPECT_TRUE(PrinterChoice::kNothingChosen.contains(option.toUpper()))
        << PrinterChoice::kNothingChosen.toStdString() << " does not name " << option.toUpper().toStdString();
}

} // namespace
