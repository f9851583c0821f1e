/*
 * Drives a DocumentFormWidget built over the cheque form table with mouse and focus events. The
 * tests cover where the fields stand, the selection band, dragging and resizing fields, saving and
 * reloading layout models, and the field cursors. Each test gets a fresh fixture: a settings file
 * inside a temporary directory, a fake clock, recording message boxes, and a widget that is
 * already shown and has run loadLayout before the test body starts. Mouse input goes through send,
 * which delivers each event at once, so every expectation can follow its event directly.
 */
#include "documents/documentfixture.h"

#include "controls/xpbutton.h"
#include "documentwindows/documentcursors.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/selectionbandframe.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace DocumentNames;

namespace
{

// The Base colour a field takes while the selection band or adjust mode marks it; unmarked fields
// stay white.
const QColor kMark(0xC0, 0xFF, 0xFF);

// A cheque-shaped form on the offscreen screen, over its own settings file.
class FormWidget : public testing::Test
{
protected:
    FormWidget()
    {
        // Idioma is set before the widget is built, so the window's texts come out in the language
        // these expectations quote, such as the title below.
        values.Idioma = 1;
        widget = std::make_unique<DocumentFormWidget>(
            FormTable::cheque(), DocumentWindowServices{settings, messages, boxes, numbers, clock});
        widget->setWindowTitle(QStringLiteral(" Imprimir Cheque Bancário "));
        // A fixed size keeps the pixel expectations stable: the surface is 700 wide, so a band
        // dragged to x 700 reaches its right edge.
        widget->resize(700, 300);
        widget->move(40, 30);
        widget->show();
        // Places the fields from the first model, so every test starts with the amount field at
        // 454,10.
        widget->loadLayout();
    }

    void send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        // The global position is mapped from the local one so both stay consistent; button is the
        // one that changed, and buttons are those held after the event.
        QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                          Qt::NoModifier);
        // sendEvent delivers at once without the event queue, so the widget has reacted before the
        // next line runs.
        QApplication::sendEvent(target, &event);
    }

    // The pointer moves over a field to its pixel (x, y) with these buttons held.
    void overField(QStringView name, QPoint local, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // A move changes no button; a drag is expressed only by buttons holding LeftButton.
        send(widget->fieldEdit(name), QEvent::MouseMove, local, Qt::NoButton, buttons);
    }

    QColor background(QStringView name) const
    {
        return widget->fieldEdit(name)->palette().color(QPalette::Base);
    }

    // Members initialise in declaration order: settings builds its path from dir, and messages
    // reads values, so each of them must stay below what it uses.
    QTemporaryDir dir;
    SettingsStore settings{dir.path() + QStringLiteral("/QVL.ini")};
    NumberText numbers{u',', u'.'};
    // A fixed clock keeps any date the form fills in the same on every run.
    FakeClock clock{QDate(2026, 12, 12), QTime(10, 0)};
    AppValues values;
    MessageTable messages{values};
    RecordingBoxes boxes;
    // Declared last, so the widget is destroyed first, before the services it was handed.
    std::unique_ptr<DocumentFormWidget> widget;
};

TEST_F(FormWidget, FieldsStandWhereTheFirstModelPutsThem)
{
    EXPECT_EQ(widget->fieldEdit(txtValor)->geometry(), QRect(454, 10, 177, 20));
    EXPECT_EQ(widget->fieldEdit(txtAno)->geometry(), QRect(580, 112, 43, 20));
    EXPECT_FALSE(widget->fieldEdit(txtValor)->hasFrame());
    EXPECT_EQ(widget->cbModelo()->count(), 9);
    EXPECT_EQ(widget->cbModelo()->currentText(), QStringLiteral("Modelo 1"));
    // Nothing has changed yet, so saving is off; the drag test expects it to turn on.
    EXPECT_FALSE(widget->cmdSalvar()->Enabled());
    EXPECT_FALSE(widget->check2()->isChecked());
    EXPECT_TRUE(widget->cmdHelp()->isVisible());
    EXPECT_FALSE(widget->lblLocal()->isVisible());
}

TEST_F(FormWidget, BandDrawnOnTheSurfaceMarksFieldsAndSwitchesAdjustModeOn)
{
    // The press lands on the surface itself rather than on a field, which starts the band frame
    // sh1.
    send(widget.get(), QEvent::MouseButtonPress, QPoint(440, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(widget->sh1()->isVisible());
    send(widget.get(), QEvent::MouseMove, QPoint(700, 70), Qt::NoButton, Qt::LeftButton);
    // A band from (440,2) to (700,70) is 700 - 440 = 260 wide and 70 - 2 = 68 tall.
    EXPECT_EQ(widget->sh1()->geometry(), QRect(440, 2, 260, 68));
    // Drawing a band alone turns adjust mode on and swaps the help button for the position label.
    EXPECT_TRUE(widget->check2()->isChecked());
    EXPECT_TRUE(widget->lblLocal()->isVisible());
    EXPECT_FALSE(widget->cmdHelp()->isVisible());
    // The amount field (454..631 across, 10..30 down) lies inside the band, while the payee field
    // stays white.
    EXPECT_EQ(background(txtValor), kMark);
    EXPECT_EQ(background(txtExtenso2), kMark);
    EXPECT_EQ(background(txtFavorecido), QColor(Qt::white));
    // Releasing hides the band, but the marks stay until adjust mode ends.
    send(widget.get(), QEvent::MouseButtonRelease, QPoint(700, 70), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(widget->sh1()->isVisible());
    EXPECT_EQ(background(txtValor), kMark);

    // Clearing the box ends adjust mode and every mark.
    widget->check2()->click();
    EXPECT_FALSE(widget->form().adjustMode());
    EXPECT_EQ(background(txtValor), QColor(Qt::white));
    EXPECT_FALSE(widget->lblLocal()->isVisible());
}

TEST_F(FormWidget, DraggingAFieldMovesItAndShowsItsPosition)
{
    widget->check2()->click();
    overField(txtValor, QPoint(20, 5));
    EXPECT_EQ(widget->fieldEdit(txtValor)->shownPointer(), FieldPointer::Move);
    // The same hot spot as the move cursor image checked at the end of this file.
    EXPECT_EQ(widget->fieldEdit(txtValor)->cursor().hotSpot(), QPoint(10, 10));
    // The label shows the field's left and top, the top padded to three digits: 10 shows as 010.
    EXPECT_EQ(widget->lblLocal()->text(), QStringLiteral(" Posição:  454 / 010"));

    // The press at (20,5) is the grab point; the move to (26,9) is a shift of 6 and 4, so 454,10
    // becomes 460,14 and the size stays 177 by 20.
    overField(txtValor, QPoint(20, 5), Qt::LeftButton);
    overField(txtValor, QPoint(26, 9), Qt::LeftButton);
    EXPECT_EQ(widget->fieldEdit(txtValor)->geometry(), QRect(460, 14, 177, 20));
    EXPECT_EQ(widget->lblLocal()->text(), QStringLiteral(" Posição:  460 / 014"));
    // Moving a field leaves the layout unsaved, which turns saving on.
    EXPECT_TRUE(widget->cmdSalvar()->Enabled());
}

TEST_F(FormWidget, LastColumnShowsTheResizeCursorAndTheDragWidens)
{
    // x 96 is the spare field's last pixel column: the widening below shows the field is 107 - 10
    // = 97 wide.
    overField(txtReserva, QPoint(96, 5));
    EXPECT_EQ(widget->fieldEdit(txtReserva)->shownPointer(), FieldPointer::Resize);
    EXPECT_EQ(widget->fieldEdit(txtReserva)->cursor().hotSpot(), QPoint(9, 4));
    // The left-button drag from 96 to 106 adds 10 pixels to the width, giving 97 + 10 = 107.
    overField(txtReserva, QPoint(106, 5), Qt::LeftButton);
    EXPECT_EQ(widget->fieldEdit(txtReserva)->width(), 107);
    // Back inside the field the pointer is Default, which shows the usual text I-beam.
    overField(txtReserva, QPoint(40, 5));
    EXPECT_EQ(widget->fieldEdit(txtReserva)->shownPointer(), FieldPointer::Default);
    EXPECT_EQ(widget->fieldEdit(txtReserva)->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(FormWidget, SavingAModelRenamesTheEntryAndLoadingAnotherPutsItsPlacesBack)
{
    // Index 1 is the second model, which settings keep under the Cheque1 group, as the check below
    // reads back.
    widget->cbModelo_Click(1);
    widget->check2()->click();
    overField(txtValor, QPoint(20, 5));
    overField(txtValor, QPoint(20, 5), Qt::LeftButton);
    // A drag 10 pixels right moves the amount field from 454 to 464.
    overField(txtValor, QPoint(30, 5), Qt::LeftButton);
    ASSERT_TRUE(widget->cmdSalvar()->Enabled());

    // The recorded box answers the name prompt in lowercase; the list shows the name upper-cased.
    boxes.answers = {QStringLiteral("itaú")};
    widget->cmdSalvar_Click();
    EXPECT_EQ(widget->cbModelo()->itemText(1), QStringLiteral("ITAÚ"));
    EXPECT_EQ(widget->cbModelo()->currentIndex(), 1);
    EXPECT_FALSE(widget->cmdSalvar()->Enabled());
    EXPECT_FALSE(widget->check2()->isChecked());
    // The amount field's left is stored as text under lblValorL.
    EXPECT_EQ(settings.GetSetting(u"Cheque1"_qs, u"lblValorL"_qs, {}), QStringLiteral("464"));

    // Switching models reloads the positions: the first model keeps 454, and the saved one gives
    // 464.
    widget->cbModelo_Click(0);
    EXPECT_EQ(widget->fieldEdit(txtValor)->x(), 454);
    widget->cbModelo_Click(1);
    EXPECT_EQ(widget->fieldEdit(txtValor)->x(), 464);
}

TEST_F(FormWidget, ReloadShowsModelsThatChangedUnderneath)
{
    widget->cbModelo_Click(4);
    // The settings change underneath the widget with nothing telling it; only reloadLayout picks
    // up the change, and it keeps index 4 selected.
    settings.SaveSetting(u"Cheque4"_qs, u"Banco"_qs, u"SANTANDER"_qs);
    settings.SaveSetting(u"Cheque4"_qs, u"lblValorT"_qs, u"30"_qs);
    widget->reloadLayout();
    EXPECT_EQ(widget->cbModelo()->itemText(4), QStringLiteral("SANTANDER"));
    EXPECT_EQ(widget->cbModelo()->currentIndex(), 4);
    // lblValorT holds the amount field's top, here 30.
    EXPECT_EQ(widget->fieldEdit(txtValor)->y(), 30);
}

TEST_F(FormWidget, FieldsThatAskForItSelectTheirWholeTextOnFocus)
{
    // Both fields start with the same text and the caret at 0, so only a select-on-focus handler
    // can select the whole text.
    for (QStringView name : {txtCidade, txtValor}) {
        widget->fieldEdit(name)->setText(QStringLiteral("Goiânia - GO"));
        widget->fieldEdit(name)->setCursorPosition(0);
    }
    // The same FocusIn event is sent straight to each field, so only the fields' own handling can
    // differ.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widget->fieldEdit(txtCidade), &focusIn);
    EXPECT_EQ(widget->fieldEdit(txtCidade)->selectedText(), QStringLiteral("Goiânia - GO"));
    QApplication::sendEvent(widget->fieldEdit(txtValor), &focusIn);
    EXPECT_EQ(widget->fieldEdit(txtValor)->selectedText(), QString()) << "the amount has no such handler";
}

TEST(DocumentCursors, MoveAndResizeImagesAreThirtyTwoPixelsWithTheirHotSpots)
{
    const QCursor move = documentCursor(FieldPointer::Move);
    const QCursor resize = documentCursor(FieldPointer::Resize);
    // The size and the hot spot together decide where a click lands; these hot spots are the ones
    // the form widget tests read from the fields.
    EXPECT_EQ(move.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(move.hotSpot(), QPoint(10, 10));
    EXPECT_EQ(resize.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(resize.hotSpot(), QPoint(9, 4));
    // Drawn in black with a white outline: the hot spot itself is black.
    EXPECT_EQ(move.pixmap().toImage().pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(resize.pixmap().toImage().pixelColor(9, 4), QColor(Qt::black));
}

} // namespace
