/*
 * Tests the layout editing of DocumentForm through the pointer moves of FormFixture. These cover
 * dragging and resizing fields, moving marked fields as a group, rows of fields that share one
 * top, the position readout and the adjust-mode switch. Each move goes to fieldMouseMove with the
 * field's current screen origin, so a drag is a hover with no button followed by moves with the
 * left button held. The hover decides whether the press arms a resize or a move. Expected places
 * come from the cheque and promissory-note tables of FormTable.
 */
#include "documentfixture.h"

#include <QString>

using namespace DocumentNames;

namespace
{

constexpr int kRight = DocumentForm::kRightButton;

// A field's place as the tests compare it; height is not part of it.
struct Place {
    float left;
    float top;
    float width;
};

Place placeOf(const DocumentForm& form, QStringView name)
{
    const DocumentField& f = form.field(name);
    return {f.left, f.top, f.width};
}

// Compared exactly: every move in these tests is a whole number of pixels, so places stay whole
// numbers.
void expectPlace(const DocumentForm& form, QStringView name, Place expected)
{
    const Place actual = placeOf(form, name);
    EXPECT_EQ(actual.left, expected.left) << name.toString().toStdString() << " Left";
    EXPECT_EQ(actual.top, expected.top) << name.toString().toStdString() << " Top";
    EXPECT_EQ(actual.width, expected.width) << name.toString().toStdString() << " Width";
}

// positionText rounds each coordinate and pads it to three digits: 12.5 gives 013 and −0.4 gives
// 000. For −5 the sign goes ahead of the padding, giving −005, and 1000 is written in full.
TEST(PositionReadout, WritesThreeDigitsWithLeadingZerosAndKeepsTheSign)
{
    struct Case {
        float left;
        float top;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {454, 10, " Posição:  454 / 010"},      {-5, 10, " Posição:  -005 / 010"},
        {8, 62, " Posição:  008 / 062"},        {1000, 0, " Posição:  1000 / 000"},
        {12.5f, -0.4f, " Posição:  013 / 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DocumentForm::positionText(c.left, c.top), QString::fromUtf8(c.expected));
    }
}

TEST(FieldAdjust, LastColumnArmsTheResizeInEitherModeAndTheDragWidensOnlyThatField)
{
    for (const bool adjust : {false, true}) {
        SCOPED_TRACE(adjust ? "adjust mode on" : "adjust mode off");
        FormFixture f(FormTable::cheque());
        f.form.setAdjustMode(adjust);
        const Place valor = placeOf(f.form, txtValor);
        const QPointF payeeList = f.form.payeeListPosition();

        // A width of 177 covers columns 0 to 176, so x 176 arms a resize in both modes. Hovering
        // alone leaves nothing unsaved.
        f.hover(txtValor, 176, 7); // Width 177: the last column is 176
        EXPECT_EQ(f.form.field(txtValor).shownPointer(), FieldPointer::Resize);
        EXPECT_FALSE(f.form.layoutUnsaved());

        const QPoint edge = f.origin(txtValor) + QPoint(176, 7);
        // Moving 5 to the right widens the field from 177 to 182 and leaves left and top as they
        // were. The readout stays empty and the payee list does not move.
        f.moveTo(txtValor, edge + QPoint(5, 3), kLeft);
        expectPlace(f.form, txtValor, {valor.left, valor.top, valor.width + 5});
        EXPECT_TRUE(f.form.layoutUnsaved());
        EXPECT_EQ(f.form.readout(), QString()) << "a resize step writes no readout";
        EXPECT_EQ(f.form.payeeListPosition(), payeeList);

        // Once armed the resize goes on wherever the pointer goes, also far outside the field.
        f.moveTo(txtValor, edge + QPoint(-100, 200), kLeft);
        EXPECT_EQ(f.form.field(txtValor).width, valor.width - 100);
        expectPlace(f.form, txtExtenso1, {68, 38, 563});
    }
}

// With adjust mode off, hovering away from the edge disarms the resize. A left drag from the
// middle then neither moves nor resizes, and 454, 10, 177 is txtValor's table place.
TEST(FieldAdjust, AdjustModeOff_ElsewhereOnAFieldShowsTheTextPointerAndNothingMoves)
{
    FormFixture f(FormTable::cheque());
    f.hover(txtValor, 176, 7);
    f.hover(txtValor, 50, 7); // off the edge, no button: disarmed, text pointer back
    EXPECT_EQ(f.form.field(txtValor).shownPointer(), FieldPointer::Default);

    f.drag(txtValor, 50, 7, 30, 20);
    expectPlace(f.form, txtValor, {454, 10, 177});
    EXPECT_FALSE(f.form.layoutUnsaved());
    EXPECT_EQ(f.form.field(txtValor).shownPointer(), FieldPointer::Default);
}

// Adjust mode shows the readout and hides the help. Hovering shows the move pointer, and the
// readout gives the field's left and top, so a left of −5 is written −005.
TEST(FieldAdjust, AdjustModeOn_HoverShowsTheMoveCursorAndTheFieldsPosition)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    EXPECT_TRUE(f.form.readoutVisible());
    EXPECT_FALSE(f.form.helpVisible());

    f.hover(txtValor, 40, 5);
    EXPECT_EQ(f.form.field(txtValor).shownPointer(), FieldPointer::Move);
    EXPECT_EQ(f.form.readout(), QStringLiteral(" Posição:  454 / 010"));

    f.form.field(txtReserva).left = -5;
    f.hover(txtReserva, 10, 5);
    EXPECT_EQ(f.form.readout(), QStringLiteral(" Posição:  -005 / 156"));
}

// Dragging an unmarked field moves only that field: (454, 10) moved by (−14, 7) gives (440, 17).
// The marks on other fields remain, the dragged field is not marked, and the readout follows it.
TEST(FieldAdjust, DragOfAnUnmarkedFieldMovesItAloneAndKeepsTheOtherMarks)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.form.field(txtExtenso1).selected = true;
    f.form.field(txtReserva).selected = true;

    f.drag(txtValor, 40, 5, -14, 7);
    expectPlace(f.form, txtValor, {440, 17, 177});
    expectPlace(f.form, txtExtenso1, {68, 38, 563});
    expectPlace(f.form, txtReserva, {12, 156, 97});
    EXPECT_TRUE(f.form.field(txtExtenso1).selected);
    EXPECT_TRUE(f.form.field(txtReserva).selected);
    EXPECT_FALSE(f.form.field(txtValor).selected);
    EXPECT_TRUE(f.form.layoutUnsaved());
    EXPECT_EQ(f.form.readout(), QStringLiteral(" Posição:  440 / 017"));
}

// Dragging a marked field moves every marked field by the same (6, −4): txtValor goes from (454,
// 10) to (460, 6) and txtReserva from (12, 156) to (18, 152). txtExtenso2 keeps its width of 300,
// and the unmarked txtExtenso1 stays put.
TEST(FieldAdjust, DragOfAMarkedFieldMovesTheWholeGroupByTheSameAmounts)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.form.field(txtValor).selected = true;
    f.form.field(txtReserva).selected = true;
    f.form.field(txtExtenso2).selected = true;
    // A marked field that was narrowed stays marked and moves with the group at its new width.
    f.form.field(txtExtenso2).width = 300;

    f.drag(txtReserva, 10, 5, 6, -4);
    expectPlace(f.form, txtValor, {460, 6, 177});
    expectPlace(f.form, txtReserva, {18, 152, 97});
    expectPlace(f.form, txtExtenso2, {14, 58, 300});
    expectPlace(f.form, txtExtenso1, {68, 38, 563});
    EXPECT_TRUE(f.form.field(txtExtenso2).selected);
}

// Pressing at x 90 in a field of width 97 arms a move. When the held pointer reaches x 96, the
// last column, the move turns into a resize and the field does not move. At x 100 the width grows
// by 4, from 97 to 101.
TEST(FieldAdjust, MoveDragThatLandsOnTheLastColumnTurnsIntoAResize)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.hover(txtReserva, 90, 5);
    const QPoint start = f.origin(txtReserva) + QPoint(90, 5);
    f.moveTo(txtReserva, start, kLeft);
    // The pointer reaches the last column (96) while the field stands still.
    f.moveTo(txtReserva, start + QPoint(6, 0), kLeft);
    EXPECT_EQ(f.form.field(txtReserva).shownPointer(), FieldPointer::Resize);
    expectPlace(f.form, txtReserva, {12, 156, 97});
    f.moveTo(txtReserva, start + QPoint(10, 8), kLeft);
    expectPlace(f.form, txtReserva, {12, 156, 101});
}

// Left and right held together are ignored, and that move away from the edge disarms the resize
// armed at x 96. So the later drag moves the field by 4 instead of widening it.
TEST(FieldAdjust, LeftAndRightTogetherNeitherMoveNorResizeAndDisarmOffTheEdge)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.hover(txtReserva, 96, 5); // armed
    f.hover(txtReserva, 50, 5, kLeft | kRight);
    f.hover(txtReserva, 60, 9, kLeft | kRight);
    expectPlace(f.form, txtReserva, {12, 156, 97});
    EXPECT_FALSE(f.form.layoutUnsaved());
    // Disarmed: a left drag now moves the field instead of widening it.
    f.drag(txtReserva, 50, 5, 4, 0);
    expectPlace(f.form, txtReserva, {16, 156, 97});
}

// The resize adds each step taken since the last pointer position. A step that would make the
// width negative is dropped, but the pointer position is still taken: −30 would give −5, so the
// width stays 25. The next +10 then gives 35, and −35 gives exactly 0, which is allowed.
TEST(FieldAdjust, NegativeWidthIsRefusedAndTheFieldWidensAgainWhenThePointerComesBack)
{
    FormFixture f(FormTable::cheque());
    f.hover(txtDia, 24, 3); // Width 25
    const QPoint edge = f.origin(txtDia) + QPoint(24, 3);
    f.moveTo(txtDia, edge - QPoint(30, 0), kLeft);
    EXPECT_EQ(f.form.field(txtDia).width, 25) << "a negative width is refused, not made zero";
    f.moveTo(txtDia, edge - QPoint(20, 0), kLeft);
    EXPECT_EQ(f.form.field(txtDia).width, 35) << "the pointer moved on while the width stood";
    f.moveTo(txtDia, edge - QPoint(55, 0), kLeft);
    EXPECT_EQ(f.form.field(txtDia).width, 0) << "a width of exactly zero is taken";
}

// Fields in one row share a top. Dragging one of them by (3, 11) sets the others to its new top
// and keeps their left and width, while fields outside the row keep their top. On the promissory
// note the city belongs to no row.
TEST(FieldAdjust, RowFieldsFollowTheTopOfTheFieldUnderThePointer)
{
    struct Case {
        const char* what;
        FormTable table;
        QStringView dragged;
        std::vector<QStringView> followers;
        std::vector<QStringView> stay;
    };
    const std::vector<Case> cases = {
        {"cheque date row", FormTable::cheque(), txtDia, {txtCidade, txtMes, txtAno}, {txtReserva}},
        {"note creditor row", FormTable::promissoria(), txtCredor2, {txtCredor}, {txtDia}},
        {"note date row", FormTable::promissoria(), txtAno, {txtDia, txtMes}, {txtCredor}},
        {"note city is in no row", FormTable::promissoria(), txtCidade, {}, {txtDia, txtCredor, txtEmitente}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormFixture f(c.table);
        f.form.setAdjustMode(true);
        std::vector<Place> before;
        for (QStringView name : c.followers)
            before.push_back(placeOf(f.form, name));
        std::vector<float> stayTops;
        for (QStringView name : c.stay)
            stayTops.push_back(f.form.field(name).top);

        f.drag(c.dragged, 5, 5, 3, 11);
        const float top = f.form.field(c.dragged).top;
        for (size_t i = 0; i < c.followers.size(); ++i) {
            SCOPED_TRACE(c.followers[i].toString().toStdString());
            expectPlace(f.form, c.followers[i], {before[i].left, top, before[i].width});
        }
        for (size_t i = 0; i < c.stay.size(); ++i)
            EXPECT_EQ(f.form.field(c.stay[i]).top, stayTops[i]) << c.stay[i].toString().toStdString();
    }
}

// Hovering over txtCidade with no button and adjust mode off sets txtMes to the row's top of 112.
TEST(FieldAdjust, PassingOverARowFieldLinesTheRowUpInAnyMode)
{
    FormFixture f(FormTable::cheque());
    f.form.field(txtMes).top = 140; // left behind by a group move
    f.hover(txtCidade, 5, 5);
    EXPECT_EQ(f.form.field(txtMes).top, 112);
}

// The payee list sits at the payee field's left and 20 below its top. After any drag it is put
// back there, here at (30, 110).
TEST(FieldAdjust, PayeeListStaysUnderThePayeeFieldAfterAnyMove)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.form.field(txtFavorecido).left = 30;
    f.form.field(txtFavorecido).top = 90;
    f.drag(txtValor, 20, 5, 1, 1);
    EXPECT_EQ(f.form.payeeListPosition(), QPointF(30, 90 + 20));
}

// Switching adjust mode off hides the readout and clears every mark. The help is visible only
// until adjust mode is first switched on, and it stays hidden after that.
TEST(AdjustMode, SwitchingOffClearsEveryMarkAndHidesTheReadout_HelpStaysHidden)
{
    FormFixture f(FormTable::cheque());
    EXPECT_TRUE(f.form.helpVisible());
    f.form.setAdjustMode(true);
    for (int i = 0; i < f.form.fieldCount(); ++i)
        f.form.field(i).selected = true;
    f.form.setAdjustMode(false);
    EXPECT_FALSE(f.form.readoutVisible());
    for (int i = 0; i < f.form.fieldCount(); ++i)
        EXPECT_FALSE(f.form.field(i).selected) << f.form.field(i).name.toStdString();
    f.form.setAdjustMode(true);
    EXPECT_FALSE(f.form.helpVisible());
    EXPECT_TRUE(f.form.readoutVisible());
}

} // namespace
