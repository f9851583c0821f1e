/*
 * Tests the selection band drawn with the mouse on a DocumentForm. SelectionBand::touches decides
 * whether a band rectangle meets a field, or a row of linked fields through the row's right end.
 * The form tests drive Form_MouseDown, Form_MouseMove and Form_MouseUp, and check the band's
 * geometry and the anchor's rounding. They also check which fields end up marked, and the adjust
 * mode and readout that a drag switches on.
 */
#include "documentfixture.h"

#include <QString>

using namespace DocumentNames;

namespace
{

// Names of the selected fields, in the form's field order.
std::vector<QString> marked(const DocumentForm& form)
{
    std::vector<QString> names;
    for (int i = 0; i < form.fieldCount(); ++i) {
        if (form.field(i).selected)
            names.push_back(form.field(i).name);
    }
    return names;
}

// Turns name views into QStrings so they compare with marked().
std::vector<QString> names(std::initializer_list<QStringView> list)
{
    std::vector<QString> out;
    for (QStringView n : list)
        out.push_back(n.toString());
    return out;
}

// A band drawn from one point to another with the left button, released at the end.
void band(DocumentForm& form, QPointF from, QPointF to)
{
    // One press, one move and a release, with the left button.
    form.Form_MouseDown(kLeft, from);
    form.Form_MouseMove(kLeft, to);
    form.Form_MouseUp();
}

// Checks the edge rule of touches(); its last argument is the right end used for the field.
TEST(BandTouch, EdgesCountOnTheFieldsBottomAndRightButNotOnItsTopAndLeft)
{
    DocumentField field; // Left 100, Top 50, Width 40, Height 20: right 140, bottom 70
    field.left = 100;
    field.top = 50;
    field.width = 40;
    field.height = 20;
    struct Case {
        const char* what;
        float left, top, width, height;
        bool touched;
    };
    // A band whose top or left lies exactly on the field's bottom (70) or right (140) touches it.
    // A band whose bottom or right lies exactly on the field's top (50) or left (100) does not; it
    // must pass that edge, as at 50.25 or 100.5.
    const std::vector<Case> cases = {
        {"inside", 110, 55, 5, 5, true},
        {"band top on the field's bottom edge", 90, 70, 30, 10, true},
        {"band top one below the bottom", 90, 70.5f, 30, 10, false},
        {"band bottom on the field's top edge", 90, 30, 30, 20, false},
        {"band bottom just past the top edge", 90, 30, 30, 20.25f, true},
        {"band left on the field's right edge", 140, 40, 30, 20, true},
        {"band left one past the right edge", 141, 40, 30, 20, false},
        {"band right on the field's left edge", 60, 40, 40, 20, false},
        {"band right just past the left edge", 60, 40, 40.5f, 20, true},
        {"zero-size band on the bottom-right corner", 140, 70, 0, 0, true},
        {"zero-size band on the top-left corner", 100, 50, 0, 0, false},
        {"band around the field", 0, 0, 500, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SelectionBand::touches(c.left, c.top, c.width, c.height, field, 140), c.touched);
    }
}

// Checks that a lead field counts from its own left to the group's right end.
TEST(BandTouch, GroupSpanReachesFromTheLeadsLeftToTheLastFieldsRight)
{
    DocumentField lead; // 10..60, the group ends at 200
    lead.left = 10;
    lead.top = 0;
    lead.width = 50;
    lead.height = 20;
    // Between the lead's right at 60 and the group's end at 200, a band at the lead's height still
    // counts, up to 200 inclusive.
    EXPECT_TRUE(SelectionBand::touches(150, 5, 10, 5, lead, 200)) << "in the gap, level with the lead";
    EXPECT_TRUE(SelectionBand::touches(200, 5, 10, 5, lead, 200)) << "on the group's right end";
    EXPECT_FALSE(SelectionBand::touches(201, 5, 10, 5, lead, 200));
    // A lead reaching further right than the group's end still counts up to its own right edge.
    EXPECT_TRUE(SelectionBand::touches(55, 5, 10, 5, lead, 40));
    EXPECT_FALSE(SelectionBand::touches(61, 5, 10, 5, lead, 40));
}

// Checks how the band's edges follow the mouse once a move crosses the anchor.
TEST(Band, KeepsTheFarEdgeWhenOneMoveCrossesTheAnchor)
{
    DocumentForm form(FormTable::cheque());
    form.Form_MouseDown(kLeft, QPointF(100, 300));
    EXPECT_TRUE(form.band().visible());
    EXPECT_EQ(form.band().anchorX(), 100);
    form.Form_MouseMove(kLeft, QPointF(150, 310));
    EXPECT_EQ(form.band().left(), 100);
    EXPECT_EQ(form.band().width(), 50);
    // Crossing the anchor keeps the far edge from the last move: a press at 100, then moves to 150
    // and to 80, give a band from 80 to 150.
    form.Form_MouseMove(kLeft, QPointF(80, 310));
    EXPECT_EQ(form.band().left(), 80);
    EXPECT_EQ(form.band().width(), 70) << "80 to 150, not 80 to the anchor";
    // Now 120 becomes the right edge and 80 stays as the left; vertically, 290 against the kept
    // 310 gives top 290 and height 20.
    form.Form_MouseMove(kLeft, QPointF(120, 290));
    EXPECT_EQ(form.band().left(), 80);
    EXPECT_EQ(form.band().width(), 40);
    EXPECT_EQ(form.band().top(), 290);
    EXPECT_EQ(form.band().height(), 20);
    // The release hides the band and zeroes its top and height only.
    form.Form_MouseUp();
    EXPECT_FALSE(form.band().visible());
    EXPECT_EQ(form.band().top(), 0);
    EXPECT_EQ(form.band().height(), 0);
    EXPECT_EQ(form.band().left(), 80) << "Left and Width stay until the next press";
}

// Checks the rounding of the press position into the anchor.
TEST(Band, AnchorIsThePressRoundedHalfToEven)
{
    DocumentForm form(FormTable::cheque());
    // Halves go to the even neighbour: 100.5 → 100, 20.5 → 20, 101.5 → 102, −3.5 → −4.
    form.Form_MouseDown(kLeft, QPointF(100.5, 20.5));
    EXPECT_EQ(form.band().anchorX(), 100);
    EXPECT_EQ(form.band().anchorY(), 20);
    form.Form_MouseDown(kLeft, QPointF(101.5, -3.5));
    EXPECT_EQ(form.band().anchorX(), 102);
    EXPECT_EQ(form.band().anchorY(), -4);
}

// Checks that a press and release without a move clear every mark and leave adjust mode off.
TEST(Band, ClickWithoutMovingClearsTheMarksAndLeavesAdjustModeAlone)
{
    DocumentForm form(FormTable::cheque());
    form.field(txtValor).selected = true;
    form.Form_MouseDown(kLeft, QPointF(5, 5));
    EXPECT_TRUE(form.band().visible());
    EXPECT_EQ(form.band().width(), 0);
    form.Form_MouseUp();
    EXPECT_TRUE(marked(form).empty());
    EXPECT_FALSE(form.adjustMode());
    EXPECT_FALSE(form.band().visible());
}

// Checks that a drag switches adjust mode on and marks, then unmarks, what the band covers.
TEST(Band, DragSwitchesAdjustModeOnAndMarksWhatItCovers_ShrinkingUnmarks)
{
    DocumentForm form(FormTable::cheque());
    form.Form_MouseDown(kLeft, QPointF(440, 0));
    form.Form_MouseMove(kLeft, QPointF(700, 70)); // over txtValor, txtExtenso1, txtExtenso2
    EXPECT_TRUE(form.adjustMode());
    EXPECT_TRUE(form.readoutVisible());
    EXPECT_EQ(marked(form), names({txtValor, txtExtenso1, txtExtenso2}));
    // Marks are recomputed on each move, so shrinking the band unmarks the fields it no longer
    // covers.
    form.Form_MouseMove(kLeft, QPointF(700, 30)); // back above txtExtenso1's top (38)
    EXPECT_EQ(marked(form), names({txtValor}));
    form.Form_MouseUp();
    EXPECT_EQ(marked(form), names({txtValor})) << "the release keeps the marks";
}

// Checks that other buttons leave the band and the marks alone, while any move clears the readout.
TEST(Band, OtherButtonsDoNothingButAnyMoveEmptiesTheReadout)
{
    FormFixture f(FormTable::cheque());
    f.form.setAdjustMode(true);
    f.hover(txtValor, 5, 5);
    f.form.field(txtReserva).selected = true;
    // A right press shows no band and leaves the marks as they were.
    f.form.Form_MouseDown(DocumentForm::kRightButton, QPointF(0, 0));
    EXPECT_FALSE(f.form.band().visible());
    EXPECT_EQ(marked(f.form), names({txtReserva}));

    f.form.Form_MouseDown(kLeft, QPointF(440, 0));
    f.form.Form_MouseMove(kLeft, QPointF(700, 20));
    EXPECT_EQ(marked(f.form), names({txtValor}));
    const float width = f.form.band().width();
    // hover() puts text in the readout; the move that follows holds more than the left button, so
    // the band and the marks stay put while the readout is emptied.
    f.hover(txtValor, 5, 5);
    ASSERT_NE(f.form.readout(), QString());
    f.form.Form_MouseMove(kLeft | DocumentForm::kMiddleButton, QPointF(700, 400));
    EXPECT_EQ(f.form.band().width(), width);
    EXPECT_EQ(marked(f.form), names({txtValor}));
    EXPECT_EQ(f.form.readout(), QString());
}

// Checks that linked rows are marked as one unit, and that a field outside a row is marked alone.
TEST(Band, LinkedRowsAreTestedAsOneUnit)
{
    struct Case {
        const char* what;
        FormTable table;
        QPointF from;
        QPointF to;
        std::vector<QString> expected;
    };
    // Touching any part of a row, even the gap from 429 to 444 between city and day, marks the
    // whole row, because the lead's span reaches the year's right at 623. A band starting at 630
    // marks nothing. On the note, the creditor pair and the due-date fields are rows, while the
    // place of payment is alone.
    const std::vector<Case> cases = {
        // Cheque row: city 262..429, day 444..469, month 480..577, year 580..623, Top 112.
        {"cheque: only the year",
         FormTable::cheque(),
         {600, 115},
         {610, 120},
         names({txtCidade, txtDia, txtMes, txtAno})},
        {"cheque: only the city",
         FormTable::cheque(),
         {270, 115},
         {280, 120},
         names({txtCidade, txtDia, txtMes, txtAno})},
        {"cheque: the gap between city and day",
         FormTable::cheque(),
         {432, 115},
         {440, 120},
         names({txtCidade, txtDia, txtMes, txtAno})},
        {"cheque: right of the year", FormTable::cheque(), {630, 115}, {640, 120}, {}},
        // Note creditor row: creditor 162..513, tax number 546..751, Top 110.
        {"note: the creditor's tax number",
         FormTable::promissoria(),
         {600, 112},
         {610, 118},
         names({txtCredor, txtCredor2})},
        // Note place of payment 200..437 at Top 206: alone.
        {"note: the place of payment", FormTable::promissoria(), {300, 210}, {310, 215}, names({txtCidade})},
        {"note: the due month",
         FormTable::promissoria(),
         {600, 12},
         {602, 14},
         names({txtDia, txtMes, txtAno})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so marks never carry over.
        DocumentForm form(c.table);
        band(form, c.from, c.to);
        EXPECT_EQ(marked(form), c.expected);
    }
}

} // namespace
