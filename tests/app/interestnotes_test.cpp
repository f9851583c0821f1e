#include "interest/financingfixture.h"

#include "app/interestnotes.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/frmpromissoria.h"
#include "documentwindows/promissorynotewindows.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

class NoPrinters : public PrinterList
{
public:
    std::vector<Printer> printers() const override { return {}; }
};

// What one note showed before it was printed.
struct ShownNote {
    QString numero, valor, dia, mes, ano, extenso1;
};

// frmJuro2's notes through the program's wiring: the note window shows each instalment's note
// in turn; the test prints each one as it comes up.
class InterestNotesTest : public FinancingFixture
{
protected:
    InterestNotesTest() : FinancingFixture(1) { values.CaminhoApp = dir.path() + QLatin1Char('/'); }

    // Prints every note as soon as it is the window in front, noting what it showed.
    void printEachNote()
    {
        // The timer is the fixture's: the last look, scheduled after the last note, must not
        // outlive the test and run in the next one's event loop.
        QTimer::singleShot(0, &m_timers, [this] {
            auto* note = qobject_cast<frmPromissoria*>(QApplication::activeModalWidget());
            if (!note || !note->isVisible()) {
                if (++m_waits < 200)
                    printEachNote();
                return;
            }
            auto text = [note](QStringView field) { return note->surface()->fieldEdit(field)->text(); };
            using namespace DocumentNames;
            shown.push_back({text(txtNumero), text(txtValor), text(txtDia), text(txtMes), text(txtAno),
                             text(txtExtenso1)});
            note->cmdImprimir_Click();
            printEachNote();
        });
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    FakeMessageBoxes noteBoxes;
    NoPrinters printers;
    FakePrintTarget target;
    PromissoryNoteWindows windows{
        {{settings, *messages, noteBoxes, numbers, clock}, values, printers, target}};
    InterestNotes interestNotes{windows};
    std::vector<ShownNote> shown;
    int m_waits = 0;
    QObject m_timers;
};

TEST_F(InterestNotesTest, OneNotePerInstalmentEachWithItsOwnDueDateAndNumber)
{
    FinancingForm form(FinancingVariant::Juro2, FinancingFormServices{*messages, values, numbers, boxes,
                                                                      clock, *port, &interestNotes});
    form.Form_Load();
    form.setText(FinancingForm::Box::txtValVista, QStringLiteral("400"));
    form.setText(FinancingForm::Box::txtParcelas, QStringLiteral("3"));
    form.setText(FinancingForm::Box::txtValPrest, QStringLiteral("100"));
    form.setText(FinancingForm::Box::txt1Parcela, QStringLiteral("250"));
    form.cmdCalcular_Click();
    ASSERT_EQ(form.calculatedState(), QStringLiteral("ok"));

    printEachNote();
    form.Command1_Click();

    ASSERT_EQ(shown.size(), 3u);
    const std::vector<ShownNote> expected = {
        {QStringLiteral("00001"), QStringLiteral("***250,00"), QStringLiteral("31"), QStringLiteral("março"),
         QStringLiteral("2026"), QStringLiteral("(DUZENTOS E CINQUENTA REAIS)")},
        {QStringLiteral("00002"), QStringLiteral("***100,00"), QStringLiteral("30"), QStringLiteral("abril"),
         QStringLiteral("2026"), QStringLiteral("(CEM REAIS)")},
        {QStringLiteral("00003"), QStringLiteral("***100,00"), QStringLiteral("30"), QStringLiteral("maio"),
         QStringLiteral("2026"), QStringLiteral("(CEM REAIS)")},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(shown[i].numero, expected[i].numero);
        EXPECT_EQ(shown[i].valor, expected[i].valor);
        EXPECT_EQ(shown[i].dia, expected[i].dia);
        EXPECT_EQ(shown[i].mes, expected[i].mes);
        EXPECT_EQ(shown[i].ano, expected[i].ano);
        EXPECT_TRUE(shown[i].extenso1.startsWith(expected[i].extenso1 + QStringLiteral("* *")))
            << shown[i].extenso1.toStdString();
    }
    EXPECT_EQ(target.documents.size(), 3u);
    EXPECT_EQ(noteBoxes.texts(), QStringList(3, QStringLiteral("Enviado para impressora")));
}

// A note opened from the main window's menu that closes because another window of the program
// took over leaves that window the focus; closed by the user, it gives the main window the focus
// back.
TEST_F(InterestNotesTest, NoteFromTheMenuLeavesTheFocusWhereItBelongs)
{
    type("250+");
    QWidget main;
    main.resize(200, 100);
    // A box of the program shown over everything (a reminder, say): it can take over from the
    // modal note.
    QDialog other;
    other.setWindowModality(Qt::ApplicationModal);
    other.resize(100, 100);
    const struct {
        const char* name;
        bool otherTakesOver;
        QWidget* focused;
    } cases[] = {
        {"closed with Esc", false, &main},
        {"another window took over", true, &other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        noteBoxes.inputs = {QStringLiteral("31/03/2026")};
        bool closed = false;
        QTimer::singleShot(0, [&] {
            frmPromissoria* note = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                note = qobject_cast<frmPromissoria*>(QApplication::activeModalWidget());
                return note && note->isVisible();
            })) << noteBoxes.texts().join(u'|').toStdString();
            QApplication::setActiveWindow(note);
            QTest::qWait(20);
            if (c.otherTakesOver) {
                other.show();
                QApplication::setActiveWindow(&other);
            } else {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : note,
                                Qt::Key_Escape);
            }
            QTest::qWait(20);
            closed = !note->isVisible();
            if (!closed)
                note->done(0); // not to hang the test; the check below fails
        });
        windows.mnuPromissoria_Click(&main, *port);
        QTest::qWait(20);
        EXPECT_TRUE(closed) << noteBoxes.texts().join(u'|').toStdString();
        EXPECT_EQ(QApplication::activeWindow(), c.focused);
        other.hide();
    }
}

} // namespace
