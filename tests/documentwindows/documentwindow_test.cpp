#include "core/amountinwords.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/documentwindowfixture.h"
#include "documentwindows/frmpromissoria.h"

#include <QDialog>

#include <functional>
#include <memory>

using namespace DocumentNames;
using namespace Qt::StringLiterals;

namespace
{

// Both document windows, each opened modally over a main window as the menu opens it.
class DocumentWindowTest : public DocumentWindowFixture
{
protected:
    DocumentWindowTest()
    {
        owner.resize(200, 100);
        activate(&owner);
    }

    std::unique_ptr<DocumentWindow> openCheque()
    {
        auto cheque = std::make_unique<frmCheque>(chequeServices(fakes.printer), &owner);
        cheque->handOff({u"***1.234,56 "_s, u"(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS)"_s});
        return cheque;
    }
    std::unique_ptr<DocumentWindow> openNote()
    {
        auto note = std::make_unique<frmPromissoria>(
            frmPromissoria::Services{{settings, messages, fakes.boxes, numbers, fakes.clock},
                                     values,
                                     words,
                                     fakes.printers,
                                     fakes.printer},
            NoteHandOff{QDate(2024, 3, 15), u"***250,00"_s, u"(DUZENTOS E CINQUENTA REAIS)"_s}, &owner);
        note->setScreenWidthForTest(1024);
        return note;
    }

    AmountInWords words{values, numbers, fakes.boxes};
    QWidget owner;
};

// A document form closes when another window of the program takes over from it, and only then:
// its own boxes, the user turning to another program, and a click on the main window under it
// (which takes no input while the form is up) all leave it open with what was typed into it.
TEST_F(DocumentWindowTest, ClosesOnlyWhenAnotherWindowOfTheProgramTakesOver)
{
    struct Form {
        const char* name;
        std::function<std::unique_ptr<DocumentWindow>()> open;
        // A field the user edits: coming back to the form keeps the edit. The cheque's words
        // lines are laid out once, at the first activation.
        QStringView edited;
    };
    const std::vector<Form> forms = {
        {"cheque", [this] { return openCheque(); }, txtExtenso1},
        {"promissory note", [this] { return openNote(); }, txtCidade},
    };
    // A box of the program shown over everything once the form is up: it can take the focus
    // from the modal form (a reminder, say).
    QDialog other;
    other.setWindowModality(Qt::ApplicationModal);
    other.resize(100, 100);
    struct Case {
        const char* name;
        std::function<void(DocumentWindow&)> turnAway;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"its own box takes the focus while it is up",
         [&](DocumentWindow& form) {
             fakes.boxes.whileShown = [&] {
                 activate(&other);
                 QTest::qWait(20);
                 EXPECT_FALSE(form.isActiveWindow());
                 other.hide();
             };
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
             fakes.boxes.whileShown = nullptr;
             ASSERT_EQ(fakes.boxes.shown.size(), 1);
             EXPECT_TRUE(fakes.boxes.shown.front().text.startsWith(u"DICAS:"_s));
         },
         false},
        {"the user turns to another program",
         [](DocumentWindow&) {
             QApplication::setActiveWindow(nullptr);
             QTest::qWait(20);
         },
         false},
        {"the desktop hands the focus to the main window under it",
         [&](DocumentWindow&) {
             QApplication::setActiveWindow(&owner);
             QTest::qWait(20);
         },
         false},
        {"another window of the program takes over",
         [&](DocumentWindow&) {
             activate(&other);
             QTest::qWait(20);
         },
         true},
    };
    for (const Form& f : forms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.name);
            fakes.boxes.shown.clear();
            std::unique_ptr<DocumentWindow> form = f.open();
            activate(form.get());
            DocumentFieldEdit* edited = form->surface()->fieldEdit(f.edited);
            edited->setFocus();
            edited->selectAll();
            QTest::keyClicks(edited, u"(MIL E POUCO)"_s);
            ASSERT_EQ(form->surface()->form().field(f.edited).text, u"(MIL E POUCO)"_s);

            c.turnAway(*form);
            EXPECT_EQ(form->unloaded(), c.closes);
            EXPECT_EQ(form->isVisible(), !c.closes);
            if (c.closes) {
                EXPECT_EQ(QApplication::activeWindow(), &other)
                    << "the window that took over keeps the focus";
            } else {
                activate(form.get());
                EXPECT_FALSE(form->unloaded());
                EXPECT_EQ(edited->text(), u"(MIL E POUCO)"_s);
            }
            other.hide();
            form.reset();
            activate(&owner);
        }
    }
}

// F1 opens the help once, on the release of a press made in the form; the release of an F1
// pressed elsewhere before the form took the focus opens nothing.
TEST_F(DocumentWindowTest, HelpComesOnlyForAnF1PressedInTheForm)
{
    for (const bool cheque : {true, false}) {
        SCOPED_TRACE(cheque ? "cheque" : "promissory note");
        fakes.boxes.shown.clear();
        std::unique_ptr<DocumentWindow> form = cheque ? openCheque() : openNote();
        activate(form.get());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyRelease(focus, Qt::Key_F1);
        EXPECT_TRUE(fakes.boxes.shown.empty()) << "a release without its press";
        QTest::keyClick(focus, Qt::Key_F1);
        ASSERT_EQ(fakes.boxes.shown.size(), 1);
        EXPECT_TRUE(fakes.boxes.shown.front().text.startsWith(u"DICAS:"_s));
        form.reset();
        activate(&owner);
    }
}

} // namespace
