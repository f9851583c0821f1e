/*
 * Checks how LayoutModels keeps the named layout slots of a cheque or promissory-note form in the
 * settings store. fillList builds the names, cbModelo_Click loads a slot into the DocumentForm's
 * fields and derives the dependent places, and cmdSalvar_Click asks for a name and writes the
 * loaded slot back. Each test opens a form through the fixture, which loads slot 0 first, then
 * checks field places, stored keys and the form's adjust and unsaved flags. Bad stored numbers,
 * cancelled names and a settings file that cannot be written are covered as well.
 */
#include "documentfixture.h"

#include "documents/documentmessages.h"
#include "documents/layoutmodels.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>

using namespace DocumentNames;

namespace
{

// One form with its models over a settings file of its own; Portuguese messages.
class Models : public testing::Test
{
protected:
    // The steps run in this order: the form defines its cursors, LayoutModels binds to it, the
    // list is filled, and slot 0 is loaded so that every test starts from a loaded layout.
    void open(FormTable table)
    {
        form = std::make_unique<DocumentForm>(std::move(table));
        form->DefineCursores();
        models = std::make_unique<LayoutModels>(*form, settings, numbers, clock);
        models->fillList();
        models->cbModelo_Click(0);
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.path() + QStringLiteral("/QVL.ini")};
    NumberText numbers{u',', u'.'};
    // The fake clock sets the year that txtAno shows.
    FakeClock clock{QDate(2026, 12, 12), QTime(10, 0)};
    AppValues values = [] {
        AppValues v;
        v.Idioma = 1;
        return v;
    }();
    MessageTable messages{values};
    RecordingBoxes boxes;
    std::unique_ptr<DocumentForm> form;
    std::unique_ptr<LayoutModels> models;
};

TEST_F(Models, FreshInstallationListsModelo1To9AndEverySlotLoadsTheDesignLayout)
{
    open(FormTable::cheque());
    QStringList expected;
    for (int k = 1; k <= 9; ++k)
        expected << QStringLiteral("Modelo %1").arg(k);
    EXPECT_EQ(models->names(), expected);
    for (int slot = 0; slot < LayoutModels::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        // Stray values are set before each load, so the expected numbers show the load overwrote
        // them. Left 454 is the design lblValorL, and txtAno's top of 112 is the city's design
        // top.
        form->field(txtValor).left = 1;
        form->field(txtAno).width = 1;
        models->cbModelo_Click(slot);
        // SufixoModelo gives the settings section's suffix: none for slot 0 and the slot number
        // otherwise, so slot 2 is Cheque2.
        EXPECT_EQ(models->SufixoModelo(), slot == 0 ? QString() : QString::number(slot));
        EXPECT_EQ(form->field(txtValor).left, 454);
        EXPECT_EQ(form->field(txtAno).width, 43);
        EXPECT_EQ(form->field(txtAno).top, 112);
    }
}

TEST_F(Models, SaveWritesTheUpperCaseNameIntoTheLoadedSlotAndReloadsIt)
{
    open(FormTable::cheque());
    // With slot 2 loaded, the save goes to section Cheque2 and proposes the name Modelo 3.
    models->cbModelo_Click(2);
    form->setAdjustMode(true);
    form->field(txtValor).left = 460;
    form->field(txtValor).width = 1234;
    form->field(txtCidade).top = 120;
    form->setLayoutUnsaved(true);
    boxes.answers = {QStringLiteral("banco do brasil")};

    EXPECT_TRUE(models->cmdSalvar_Click(boxes, messages, QStringLiteral(" Imprimir Cheque Bancário ")));

    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].prompt, QStringLiteral("Informe o nome do Banco deste Modelo de Cheque:"));
    EXPECT_EQ(boxes.asked[0].title, QStringLiteral(" Salvar Modelo"));
    EXPECT_EQ(boxes.asked[0].defaultText, QStringLiteral("Modelo 3"));
    EXPECT_TRUE(boxes.shown.empty());

    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"Banco"_qs, {}), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"lblValorL"_qs, {}), QStringLiteral("460"));
    // The value is stored as 1234; with the dot group sign it would otherwise read 1.234.
    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"lblValorW"_qs, {}), QStringLiteral("1234"))
        << "numbers are stored without group separators";
    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"txtCidadeT"_qs, {}), QStringLiteral("120"));
    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"chkAno"_qs, {}), QStringLiteral("0"));
    // lblDiaT follows the city's top on each load, so it is never stored.
    EXPECT_EQ(settings.GetSetting(u"Cheque2"_qs, u"lblDiaT"_qs, QStringLiteral("absent")),
              QStringLiteral("absent"))
        << "derived places are not written";
    // The base section Cheque, which belongs to slot 0, stays empty.
    EXPECT_TRUE(settings.keys(u"Cheque"_qs).isEmpty()) << "only the loaded slot is written";

    EXPECT_EQ(models->names().at(2), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(models->selected(), 2);
    // A successful save leaves adjust mode and clears the unsaved flag. The reload then moves the
    // date row onto the city's new top of 120.
    EXPECT_FALSE(form->adjustMode());
    EXPECT_FALSE(form->layoutUnsaved());
    EXPECT_EQ(form->field(txtDia).top, 120) << "the reload puts the date on the city's line";

    // Another form reading the same settings sees the model.
    DocumentForm other(FormTable::cheque());
    LayoutModels otherModels(other, settings, numbers, clock);
    otherModels.fillList();
    otherModels.cbModelo_Click(2);
    EXPECT_EQ(otherModels.names().at(2), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(other.field(txtValor).left, 460);
    EXPECT_EQ(other.field(txtValor).width, 1234);
}

TEST_F(Models, BlankEmptyOrCancelledNameWritesNothingAndSaysSo)
{
    // Spaces, a null string and control characters alone all count as no name.
    for (const QString& answer : {QStringLiteral("   "), QString(), QStringLiteral("\t\r\n")}) {
        SCOPED_TRACE(answer.toStdString());
        open(FormTable::cheque());
        form->setLayoutUnsaved(true);
        form->setAdjustMode(true);
        boxes.shown.clear();
        boxes.answers = {answer};
        EXPECT_FALSE(models->cmdSalvar_Click(boxes, messages, QStringLiteral("caption")));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Alterações canceladas pelo usuário"));
        EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("caption"));
        // After a cancel nothing is stored and both flags stay set, so the layout can still be
        // adjusted and saved.
        EXPECT_TRUE(settings.keys(u"Cheque"_qs).isEmpty());
        EXPECT_TRUE(form->layoutUnsaved());
        EXPECT_TRUE(form->adjustMode());
        EXPECT_EQ(models->names().at(0), QStringLiteral("Modelo 1"));
    }
}

TEST_F(Models, ControlCharactersOfANameAreRemovedSoItStaysOneValue)
{
    open(FormTable::cheque());
    // CR, LF and the \x01 byte are dropped so the name stays one value on one line. The rest is
    // upper-cased, so x becomes X and the brackets and backslash stay.
    boxes.answers = {QStringLiteral("itaú\r\n[HKEY_LOCAL_MACHINE\\x]\r\n\"a\"=\"b\"\x01")};
    ASSERT_TRUE(models->cmdSalvar_Click(boxes, messages, {}));
    EXPECT_EQ(settings.GetSetting(u"Cheque"_qs, u"Banco"_qs, {}),
              QStringLiteral("ITAÚ[HKEY_LOCAL_MACHINE\\X]\"A\"=\"B\""));
}

TEST_F(Models, NoteSaveKeepsTheBoldOptionInTheBaseSectionWhateverTheSlot)
{
    open(FormTable::promissoria());
    // Slot 5 saves to section Promissoria5, yet the bold option goes to the base section
    // Promissoria.
    models->cbModelo_Click(5);
    models->setChkNegrito(1);
    boxes.answers = {QStringLiteral("nota")};
    ASSERT_TRUE(models->cmdSalvar_Click(boxes, messages, {}));
    EXPECT_EQ(boxes.asked.at(0).prompt, QStringLiteral("Informe o nome deste Modelo de Promissória:"));
    EXPECT_EQ(settings.GetSetting(u"Promissoria"_qs, u"Negrito"_qs, {}), QStringLiteral("1"));
    EXPECT_EQ(settings.GetSetting(u"Promissoria5"_qs, u"Negrito"_qs, QStringLiteral("absent")),
              QStringLiteral("absent"));
    EXPECT_EQ(settings.GetSetting(u"Promissoria5"_qs, u"Modelo"_qs, {}), QStringLiteral("NOTA"));
    EXPECT_EQ(settings.GetSetting(u"Promissoria5"_qs, u"lblMêsW"_qs, {}), QStringLiteral("105"));
    // 46 keys: the name and 45 places, with no Negrito among them.
    EXPECT_EQ(settings.keys(u"Promissoria5"_qs).size(), 46) << "the name and 45 places";
}

TEST_F(Models, AValueThatIsNotANumberLeavesItsFieldAndTheRestStillLoads)
{
    // abc is no number, -3 is a negative width and 1e60 is too large. 12,5 uses the decimal comma
    // and is accepted, as is 500.
    settings.SaveSetting(u"Cheque1"_qs, u"lblValorT"_qs, u"abc"_qs);
    settings.SaveSetting(u"Cheque1"_qs, u"lblValorL"_qs, u"500"_qs);
    settings.SaveSetting(u"Cheque1"_qs, u"lblValorW"_qs, u"-3"_qs);
    settings.SaveSetting(u"Cheque1"_qs, u"txtReservaW"_qs, u"12,5"_qs);
    settings.SaveSetting(u"Cheque1"_qs, u"txtReservaL"_qs, u"1e60"_qs);
    open(FormTable::cheque());
    // Stray values that the refused entries must leave in place; the refused negative width leaves
    // the design width of 177.
    form->field(txtValor).top = 33;
    form->field(txtReserva).left = 7;
    models->cbModelo_Click(1);
    EXPECT_EQ(form->field(txtValor).top, 33);
    EXPECT_EQ(form->field(txtValor).left, 500);
    EXPECT_EQ(form->field(txtValor).width, 177) << "a negative width is refused";
    EXPECT_EQ(form->field(txtReserva).width, 12.5f);
    EXPECT_EQ(form->field(txtReserva).left, 7) << "too large for a field's place";
    // numberText writes a float with the decimal comma of NumberText.
    EXPECT_EQ(LayoutModels::numberText(12.5f, numbers), QStringLiteral("12,5"));
}

TEST_F(Models, LoadDerivesTheRowTopsAndThePayeeList)
{
    struct Case {
        const char* what;
        FormTable table;
        QStringView lead;
        std::vector<QStringView> followers;
    };
    // Each case names the field whose top the listed followers copy on load.
    const std::vector<Case> cases = {
        {"cheque date row", FormTable::cheque(), txtCidade, {txtDia, txtMes, txtAno}},
        {"note date row", FormTable::promissoria(), txtDia, {txtMes, txtAno}},
        {"note creditor row", FormTable::promissoria(), txtCredor, {txtCredor2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.table);
        // Followers are moved away first, so the equality proves that the load set them.
        for (QStringView f : c.followers)
            form->field(f).top = 999;
        models->cbModelo_Click(0);
        for (QStringView f : c.followers)
            EXPECT_EQ(form->field(f).top, form->field(c.lead).top) << f.toString().toStdString();
    }
    // The payee list is placed at the saved left of 30 and 20 below the saved top of 90.
    settings.SaveSetting(u"Cheque"_qs, u"txtFavorecidoL"_qs, u"30"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"txtFavorecidoT"_qs, u"90"_qs);
    open(FormTable::cheque());
    EXPECT_EQ(form->payeeListPosition(), QPointF(30, 110));
}

TEST_F(Models, YearOptionOfAModelShowsFourDigitsAndTheLoadStillEndsSaved)
{
    // chkAno 1 makes txtAno show the year in four digits, and setting it during the load does not
    // mark the layout unsaved.
    settings.SaveSetting(u"Cheque4"_qs, u"chkAno"_qs, u"1"_qs);
    open(FormTable::cheque());
    models->cbModelo_Click(4);
    EXPECT_EQ(models->chkAno(), 1);
    EXPECT_EQ(form->field(txtAno).text, QStringLiteral("2026"));
    EXPECT_FALSE(form->layoutUnsaved());
    // The user's own switch of the option marks the layout unsaved.
    models->setChkAno(0);
    EXPECT_EQ(form->field(txtAno).text, QStringLiteral("26"));
    EXPECT_TRUE(form->layoutUnsaved());
}

TEST_F(Models, SettingsThatCannotBeWrittenAreReportedWithTheReason)
{
    // A regular file named file makes its path unusable as a folder, so the settings beneath it
    // cannot be written.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore unwritable(dir.path() + QStringLiteral("/file/QVL.ini"));
    DocumentForm cheque(FormTable::cheque());
    LayoutModels broken(cheque, unwritable, numbers, clock);
    broken.fillList();
    broken.cbModelo_Click(0);
    cheque.setLayoutUnsaved(true);
    boxes.answers = {QStringLiteral("x")};
    // The save fails with a message naming the settings path, and the unsaved flag stays set.
    EXPECT_FALSE(broken.cmdSalvar_Click(boxes, messages, QStringLiteral("caption")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Não foi possível gravar os modelos em ")))
        << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("/file")));
    EXPECT_TRUE(cheque.layoutUnsaved()) << "closing the form will offer the save again";
}

} // namespace
