/*
 * Paints the small menu icons as 16×16 images, one list for the main window and one for the tray.
 * Each public method lists drawing functions in item order, and paintAll hands them one by one to
 * paint. paint gives each function a fresh transparent antialiased image, and the images come back
 * in the same order; a nullptr entry yields a blank image, so later positions do not shift.
 * QPainter keeps the pen and brush that the helpers set, so a lambda's later strokes use whatever
 * the last helper left unless the lambda sets its own.
 */
#include "menuiconpainter.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace
{

using Paint = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 48);
const QColor kPaper(252, 252, 244);
const QColor kBlue(52, 96, 172);
const QColor kLightBlue(150, 190, 240);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 150, 60);
const QColor kYellow(240, 200, 40);
const QColor kGrey(150, 150, 150);
const QColor kBrown(150, 100, 50);

// Every image starts fully transparent, so a null entry still gives a 16×16 image. The painter
// ends when p leaves scope, before the image is returned.
QImage paint(const Paint& draw)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (draw) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return image;
}

// Replaces the painter's pen and leaves the brush unchanged. Round caps extend each line by half
// its width past its end points, with rounded ends.
void pen(QPainter& p, const QColor& colour, qreal width = 1.0)
{
    QPen line(colour, width);
    line.setCapStyle(Qt::RoundCap);
    line.setJoinStyle(Qt::RoundJoin);
    p.setPen(line);
}

// A sheet of paper with a folded corner and some lines of text.
void page(QPainter& p, qreal x, qreal y, qreal w, qreal h, int lines = 3)
{
    pen(p, kInk);
    p.setBrush(kPaper);
    QPainterPath sheet;
    sheet.moveTo(x, y);
    // The top edge stops 3 short of the right side, and the next segment cuts diagonally across
    // the corner.
    sheet.lineTo(x + w - 3, y);
    sheet.lineTo(x + w, y + 3);
    sheet.lineTo(x + w, y + h);
    sheet.lineTo(x, y + h);
    sheet.closeSubpath();
    p.drawPath(sheet);
    // Text lines start 4 below the top, lie 2.5 apart and are inset 2 from each side. For page(p,
    // 1.5, 0.5, 13, 15, 4) they fall at y 4.5, 7, 9.5 and 12, and lines = 0 draws the bare sheet.
    pen(p, kGrey);
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(x + 2, y + 4 + i * 2.5), QPointF(x + w - 2, y + 4 + i * 2.5));
}

// A small calculator: body, display and keys.
void calculator(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& body = kBlue)
{
    pen(p, kInk);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(x, y, w, h), 1.5, 1.5);
    // The display and keys have no outline. The display is a strip 3 high, inset 1.5 from the top
    // and sides.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 235, 210));
    p.drawRect(QRectF(x + 1.5, y + 1.5, w - 3, 3));
    p.setBrush(Qt::white);
    // Three key slots share the width left after a margin of 1.5 on each side, and each key is one
    // narrower than its slot to leave a gap. For w = 13, keyW = 10 / 3, about 3.33. Rows split the
    // height below the display, h - 7.5, the same way.
    const qreal keyW = (w - 3) / 3;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QRectF key(x + 1.5 + c * keyW, y + 6 + r * ((h - 7.5) / 3), keyW - 1, (h - 7.5) / 3 - 1);
            // A key is skipped if its bottom would come nearer than one unit to the body's lower
            // edge.
            if (key.bottom() <= y + h - 1)
                p.drawRect(key);
        }
    }
}

// The printing calculator with its paper roll, the program's own picture.
void printingCalculator(QPainter& p)
{
    // The paper is drawn first, so the body starting at y 5.5 covers the paper's lower edge from
    // 5.5 to 6.5.
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 0.5, 6, 6));
    pen(p, kGrey);
    p.drawLine(QPointF(7, 2.5), QPointF(10, 2.5));
    p.drawLine(QPointF(7, 4.5), QPointF(10, 4.5));
    calculator(p, 1.5, 5.5, 13, 10);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 1.6)
{
    pen(p, colour, width);
    p.drawLine(from, to);
    // The head is built from the reversed line, so it starts at the tip. A copy is cut to length 4
    // and turned 35 degrees each way from the shaft's angle, and both barbs then start at to.
    const QLineF shaft(to, from);
    QLineF head = shaft;
    head.setLength(4);
    head.setAngle(shaft.angle() + 35);
    p.drawLine(head);
    head.setAngle(shaft.angle() - 35);
    p.drawLine(head);
}

// A curved arrow for undo (turning left) and redo (turning right).
void turnArrow(QPainter& p, bool left)
{
    pen(p, kBlue, 2);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Undo and redo are mirror images about x = 8: each x in one branch is 16 minus the other's
    // (13 and 3, 6 and 10, 3.5 and 12.5). The two short lines at the curve's end make the head.
    if (left) {
        path.moveTo(13, 12);
        path.cubicTo(13, 5, 6, 4, 3.5, 7);
        p.drawPath(path);
        p.drawLine(QPointF(3.5, 7), QPointF(3.5, 2.5));
        p.drawLine(QPointF(3.5, 7), QPointF(8, 7.5));
    } else {
        path.moveTo(3, 12);
        path.cubicTo(3, 5, 10, 4, 12.5, 7);
        p.drawPath(path);
        p.drawLine(QPointF(12.5, 7), QPointF(12.5, 2.5));
        p.drawLine(QPointF(12.5, 7), QPointF(8, 7.5));
    }
}

void clock(QPainter& p, qreal cx, qreal cy, qreal r)
{
    pen(p, kInk);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx, cy), r, r);
    pen(p, kInk, 1.2);
    // The hands start at the centre. One goes straight up to 0.7 of the radius, and the other goes
    // to the lower right, since y grows downwards.
    p.drawLine(QPointF(cx, cy), QPointF(cx, cy - r * 0.7));
    p.drawLine(QPointF(cx, cy), QPointF(cx + r * 0.55, cy + r * 0.2));
}

void printer(QPainter& p, int size)
{
    // The page coming out shows text of the chosen size.
    pen(p, kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 0.5, 7, 6));
    p.setBrush(QColor(180, 180, 190));
    p.drawRoundedRect(QRectF(0.5, 6.5, 15, 6), 1, 1);
    p.setBrush(kPaper);
    // The output sheet is drawn after the grey body, so it covers the body's lower part from 10.5
    // down.
    p.drawRect(QRectF(3.5, 10.5, 9, 5));
    pen(p, kInk, 0.6 + 0.5 * size);
    // size is 0, 1 or 2. Integer division gives 3, 3 and 2 lines. Pen widths are 0.6, 1.1 and 1.6,
    // spacing is 1.3, 1.9 and 2.5, and the right ends fall at 8.5, 9.5 and 10.5. Size 0 puts lines
    // at y 12.3, 13.6 and 14.9.
    for (int i = 0; i < 3 - size / 2; ++i)
        p.drawLine(QPointF(5.5, 12.3 + i * (1.3 + size * 0.6)),
                   QPointF(10.5 - (2 - size), 12.3 + i * (1.3 + size * 0.6)));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(13, 8.5), 0.8, 0.8);
}

void speaker(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(kGrey);
    QPainterPath cone;
    // A single closed outline: a box from x 1.5 to 4.5, then a flare that widens to span y 2.5 to
    // 13.5 at x 8.5. Callers draw their marks to its right.
    cone.moveTo(1.5, 6);
    cone.lineTo(4.5, 6);
    cone.lineTo(8.5, 2.5);
    cone.lineTo(8.5, 13.5);
    cone.lineTo(4.5, 10);
    cone.lineTo(1.5, 10);
    cone.closeSubpath();
    p.drawPath(cone);
}

void flagStripes(QPainter& p, const QList<QColor>& colours, bool vertical)
{
    // All flags share this 15×11 area, and each stripe gets an equal share of it, so repeating a
    // colour widens it. {kGreen, kRed, kRed} gives a green stripe 5 wide and 10 of red. The border
    // is drawn last, over the stripe edges.
    const QRectF area(0.5, 2.5, 15, 11);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < colours.size(); ++i) {
        p.setBrush(colours[i]);
        if (vertical)
            p.drawRect(QRectF(area.left() + i * area.width() / colours.size(), area.top(),
                              area.width() / colours.size(), area.height()));
        else
            p.drawRect(QRectF(area.left(), area.top() + i * area.height() / colours.size(), area.width(),
                              area.height() / colours.size()));
    }
    pen(p, kInk, 0.8);
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
}

void circleBadge(QPainter& p, const QColor& colour)
{
    // The outline is the fill colour darkened by a factor of 1.4, so the badge works with any
    // colour passed in.
    pen(p, colour.darker(140));
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 8), 7, 7);
}

void magnifier(QPainter& p)
{
    pen(p, kInk, 1.2);
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    pen(p, kBrown, 2.5);
    // The handle starts at 10, 10, just outside the lens rim at 45 degrees.
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

void disk(QPainter& p)
{
    pen(p, kInk);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    p.setBrush(Qt::white);
    // A white rectangle on the top edge and a grey one on the bottom edge, both drawn over the
    // blue body.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void toolsWrench(QPainter& p)
{
    pen(p, QColor(90, 90, 100), 2.6);
    p.drawLine(QPointF(4, 12), QPointF(10, 6));
    pen(p, kInk);
    p.setBrush(QColor(170, 170, 180));
    QPainterPath head;
    head.addEllipse(QPointF(11, 5), 3.5, 3.5);
    QPainterPath jaw;
    jaw.addRect(QRectF(11, 0, 5, 4.5));
    // The head is a circle with a rectangle cut from its upper right, which leaves an open jaw;
    // subtracted returns a new path. The head covers the upper end of the handle drawn before it,
    // and the red grip is drawn last over the handle's lower end.
    p.drawPath(head.subtracted(jaw));
    pen(p, kRed, 2.6);
    p.drawLine(QPointF(2.5, 13.5), QPointF(5, 11));
}

QList<QImage> paintAll(const QList<Paint>& painters)
{
    // One image per entry, in the same order as the list.
    QList<QImage> icons;
    for (const Paint& draw : painters)
        icons << paint(draw);
    return icons;
}

} // namespace

QList<QImage> MenuIconPainter::mainWindowIcons()
{
    // Positions match the item numbers in the comments. The nullptr entries at 0 and 34 still
    // produce blank images, so later numbers keep their places.
    const QList<Paint> painters = {
        nullptr,          // 0: no item
        [](QPainter& p) { // 1 another calculator
            // The lighter calculator is drawn first, so the second one covers its lower right.
            calculator(p, 0.5, 0.5, 10, 11, QColor(110, 140, 190));
            calculator(p, 5.5, 4.5, 10, 11);
        },
        [](QPainter& p) { // 2 the desktop's calculator: a screen with a calculator on it
            pen(p, kInk);
            p.setBrush(QColor(60, 60, 70));
            // The stand below y 12.5 uses the same dark brush. The calculator at 4.5, 2.5 with
            // size 7×9 fits inside the screen face.
            p.drawRoundedRect(QRectF(0.5, 1.5, 15, 11), 1, 1);
            p.drawRect(QRectF(5.5, 12.5, 5, 2.5));
            calculator(p, 4.5, 2.5, 7, 9, kLightBlue);
        },
        [](QPainter& p) { // 3 date calculator: a calendar page
            pen(p, kInk);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.setBrush(kRed);
            p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            // Twelve day marks sit in 3 rows of 4, spaced 3 across and 2.3 down, below the red
            // header that ends at y 6. The two rings drawn last cross the header's top edge.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    p.drawRect(QRectF(3 + c * 3, 7.5 + r * 2.3, 1.6, 1.4));
            pen(p, kInk, 1.2);
            p.drawLine(QPointF(5, 1), QPointF(5, 4));
            p.drawLine(QPointF(11, 1), QPointF(11, 4));
        },
        [](QPainter& p) { clock(p, 8, 8, 7); }, // 4 time calculation
        [](QPainter& p) {                       // 5 interest: a coin and a percent sign
            pen(p, QColor(150, 110, 20));
            p.setBrush(kYellow);
            p.drawEllipse(QPointF(6, 10), 5.5, 5.5);
            pen(p, kGreen, 1.6);
            // The percent sign is a green slash from 9, 7 to 15, 1, with a small circle on each
            // side of it.
            p.drawLine(QPointF(9, 7), QPointF(15, 1));
            p.setBrush(Qt::NoBrush);
            pen(p, kGreen, 1.2);
            p.drawEllipse(QPointF(10, 2), 1.3, 1.3);
            p.drawEllipse(QPointF(14, 6), 1.3, 1.3);
        },
        [](QPainter& p) { // 6 rule of three: two ratios pointing at the unknown
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            // The three known values are blue and the unknown at the lower right is red. Each
            // arrow runs from y 7 to 9.5, between circle edges at 6 and 10.
            p.drawEllipse(QPointF(3.5, 3.5), 2.5, 2.5);
            p.drawEllipse(QPointF(3.5, 12.5), 2.5, 2.5);
            p.drawEllipse(QPointF(12.5, 3.5), 2.5, 2.5);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(12.5, 12.5), 2.5, 2.5);
            arrow(p, QPointF(3.5, 7), QPointF(3.5, 9.5), kInk, 1);
            arrow(p, QPointF(12.5, 7), QPointF(12.5, 9.5), kInk, 1);
        },
        [](QPainter& p) { // 7 copy the display: two sheets
            page(p, 0.5, 0.5, 9, 11);
            // The second sheet, drawn later, overlaps the lower right of the first.
            page(p, 6.5, 4.5, 9, 11);
        },
        [](QPainter& p) { // 8 the display in words: a sheet of long lines
            page(p, 1.5, 0.5, 13, 15, 4);
            pen(p, kBlue, 1.4);
            // Sits at y 13, below the last grey line at 12.
            p.drawLine(QPointF(3.5, 13), QPointF(12.5, 13));
        },
        [](QPainter& p) { // 9 cheque
            pen(p, kInk);
            p.setBrush(QColor(220, 240, 220));
            p.drawRect(QRectF(0.5, 3.5, 15, 9));
            pen(p, kGreen);
            p.drawLine(QPointF(2.5, 6), QPointF(9, 6));
            p.drawLine(QPointF(2.5, 8.5), QPointF(13.5, 8.5));
            pen(p, kBlue);
            QPainterPath signature;
            signature.moveTo(8, 11);
            signature.cubicTo(9, 9, 10, 12, 11, 10.5);
            signature.cubicTo(12, 9.5, 12.5, 11.5, 14, 10.5);
            // The brush still holds the cheque's green. Without clearing it, the open signature
            // curve would be filled as if closed.
            p.setBrush(Qt::NoBrush);
            p.drawPath(signature);
        },
        [](QPainter& p) { // 10 promissory note: a sheet with a seal
            page(p, 1.5, 0.5, 12, 15, 3);
            pen(p, QColor(140, 20, 20));
            p.setBrush(kRed);
            p.drawEllipse(QPointF(10.5, 11.5), 3, 3);
        },
        [](QPainter& p) { toolsWrench(p); }, // 11 tools
        [](QPainter& p) {                    // 12 the tape: a paper roll
            pen(p, kInk);
            p.setBrush(kPaper);
            // The sheet is drawn before the roll's top ellipse, so the ellipse covers the sheet's
            // upper edge. The small grey ellipse is drawn inside it.
            p.drawRect(QRectF(3.5, 5.5, 9, 10));
            p.setBrush(QColor(230, 230, 215));
            p.drawEllipse(QRectF(2.5, 0.5, 11, 6));
            p.setBrush(kGrey);
            p.drawEllipse(QRectF(6.5, 2.5, 3, 2));
            pen(p, kGrey);
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(5, 9 + i * 2.3), QPointF(11, 9 + i * 2.3));
        },
        [](QPainter& p) { // 13 edit: a pencil
            pen(p, kInk);
            p.setBrush(kYellow);
            QPainterPath body;
            // The body is a band at 45 degrees. The tip triangle shares its lower-left edge, and a
            // pink square sits at the upper-right end.
            body.moveTo(3, 11);
            body.lineTo(11, 3);
            body.lineTo(13, 5);
            body.lineTo(5, 13);
            body.closeSubpath();
            p.drawPath(body);
            p.setBrush(QColor(240, 200, 160));
            QPainterPath tip;
            tip.moveTo(3, 11);
            tip.lineTo(5, 13);
            tip.lineTo(1, 15);
            tip.closeSubpath();
            p.drawPath(tip);
            p.setBrush(QColor(230, 130, 140));
            p.drawRect(QRectF(11.5, 0.5, 3, 3));
        },
        [](QPainter& p) { magnifier(p); }, // 14 search
        [](QPainter& p) {                  // 15 group the totals: a brace joining lines into one
            pen(p, kGrey, 1.4);
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(1, 2 + i * 3.5), QPointF(7, 2 + i * 3.5));
            pen(p, kInk, 1.2);
            p.setBrush(Qt::NoBrush);
            QPainterPath brace;
            brace.moveTo(8, 1.5);
            brace.quadTo(10, 1.5, 10, 4);
            brace.lineTo(10, 6.5);
            // Two quadratic curves meet at 12, 7.5 to form the brace's point, where the blue line
            // then starts.
            brace.quadTo(10, 7.5, 12, 7.5);
            brace.quadTo(10, 7.5, 10, 9);
            brace.lineTo(10, 12);
            brace.quadTo(10, 14.5, 8, 14.5);
            p.drawPath(brace);
            pen(p, kBlue, 2);
            p.drawLine(QPointF(13, 7.5), QPointF(15, 7.5));
        },
        [](QPainter& p) { // 16 clean: an eraser
            pen(p, kInk);
            p.setBrush(QColor(240, 120, 140));
            QPainterPath eraser;
            eraser.moveTo(1.5, 10);
            eraser.lineTo(8, 3.5);
            eraser.lineTo(14.5, 10);
            eraser.lineTo(10, 14.5);
            eraser.lineTo(6, 14.5);
            eraser.closeSubpath();
            p.drawPath(eraser);
            p.setBrush(Qt::white);
            // The band starts at the midpoint of the upper-left edge and ends on the lower-right
            // edge. It then follows the eraser's own outline back, so it whitens exactly the
            // lower-left end.
            QPainterPath band;
            band.moveTo(4.75, 6.75);
            band.lineTo(11.25, 13.25);
            band.lineTo(10, 14.5);
            band.lineTo(6, 14.5);
            band.lineTo(1.5, 10);
            band.closeSubpath();
            p.drawPath(band);
        },
        [](QPainter& p) { // 17 backup when cleaning: a box with an arrow into it
            pen(p, kInk);
            p.setBrush(kBrown);
            p.drawRect(QRectF(1.5, 8.5, 13, 7));
            p.setBrush(QColor(190, 140, 80));
            // The lid strip from y 6.5 to 8.5 sits on top of the box. The arrow drawn next ends at
            // its top edge.
            p.drawRect(QRectF(1.5, 6.5, 13, 2));
            arrow(p, QPointF(8, 0.5), QPointF(8, 6), kGreen, 2);
        },
        [](QPainter& p) { // 18 show the backup: a sheet from the box
            pen(p, kInk);
            p.setBrush(kBrown);
            p.drawRect(QRectF(0.5, 10.5, 11, 5));
            // The sheet is drawn after the box, so it covers the box's top edge.
            page(p, 5.5, 0.5, 10, 12, 3);
        },
        [](QPainter& p) { printer(p, 0); }, // 19 print with small letters
        [](QPainter& p) { printer(p, 1); }, // 20 medium letters
        [](QPainter& p) { printer(p, 2); }, // 21 large letters
        [](QPainter& p) {                   // 22 key sounds: a speaker with its waves
            speaker(p);
            pen(p, kBlue, 1.2);
            p.setBrush(Qt::NoBrush);
            // QPainter arc angles are in sixteenths of a degree. Starting at -60 degrees with a
            // span of 120 draws the side facing right, and the larger rectangle gives the outer
            // wave.
            p.drawArc(QRectF(7, 4, 5, 8), -60 * 16, 120 * 16);
            p.drawArc(QRectF(7, 1.5, 8, 13), -60 * 16, 120 * 16);
        },
        [](QPainter& p) { // 23 no sound
            speaker(p);
            pen(p, kRed, 1.8);
            // The two strokes make a red cross to the right of the cone's mouth.
            p.drawLine(QPointF(10.5, 5), QPointF(15, 11));
            p.drawLine(QPointF(15, 5), QPointF(10.5, 11));
        },
        [](QPainter& p) { // 24 musical: a pair of notes
            pen(p, kInk, 1.2);
            p.drawLine(QPointF(6, 12), QPointF(6, 2.5));
            p.drawLine(QPointF(13, 10), QPointF(13, 1));
            pen(p, kInk, 2);
            // The beam joins the tops of the two stems. The heads follow with no outline, centred
            // low on each stem.
            p.drawLine(QPointF(6, 2.5), QPointF(13, 1));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(4, 12.5), 2.5, 2);
            p.drawEllipse(QPointF(11, 10.5), 2.5, 2);
        },
        [](QPainter& p) { // 25 language: a globe
            circleBadge(p, kLightBlue);
            pen(p, kBlue);
            p.setBrush(Qt::NoBrush);
            // A narrow ellipse makes the meridian. The two lines run across the badge's full width
            // of 14.
            p.drawEllipse(QPointF(8, 8), 3, 7);
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            p.drawLine(QPointF(8, 1), QPointF(8, 15));
        },
        [](QPainter& p) {
            flagStripes(p, {kGreen, kRed, kRed}, true);
        },                // 26 Portuguese
        [](QPainter& p) { // 27 English: a blue field with a red cross on white
            flagStripes(p, {QColor(30, 50, 120)}, true);
            // A white cross 3 wide is drawn first, then a red cross 1.4 wide along the same lines,
            // so white shows on both sides of the red.
            pen(p, Qt::white, 3);
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            pen(p, kRed, 1.4);
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
        },
        [](QPainter& p) {
            // Four horizontal stripes of 2.75 each, so the repeated yellow makes a middle band 5.5
            // high.
            flagStripes(p, {kRed, kYellow, kYellow, kRed}, false);
        },                // 28 Spanish
        [](QPainter& p) { // 29 the Enter key's function: a key with the return arrow
            pen(p, kInk);
            p.setBrush(QColor(230, 230, 235));
            p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 2, 2);
            pen(p, kInk, 1.4);
            // The vertical stroke comes down to y 9, and the arrow turns left from there to 3.5.
            p.drawLine(QPointF(12, 4), QPointF(12, 9));
            arrow(p, QPointF(12, 9), QPointF(3.5, 9), kInk, 1.4);
        },
        [](QPainter& p) { // 30 Enter adds: a plus sign
            pen(p, kGreen, 3);
            p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
            p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        },
        [](QPainter& p) { // 31 Enter gives the result: an equals sign
            pen(p, kBlue, 2.5);
            p.drawLine(QPointF(2.5, 5.5), QPointF(13.5, 5.5));
            p.drawLine(QPointF(2.5, 10.5), QPointF(13.5, 10.5));
        },
        [](QPainter& p) { // 32 help: a question mark in a circle
            circleBadge(p, kBlue);
            pen(p, Qt::white, 1.8);
            p.setBrush(Qt::NoBrush);
            QPainterPath mark;
            mark.moveTo(5.5, 6);
            // Two cubic pieces form the hook. The dot is a separate filled circle with no pen.
            mark.cubicTo(5.5, 2.5, 10.5, 2.5, 10.5, 6);
            mark.cubicTo(10.5, 8, 8, 8, 8, 10);
            p.drawPath(mark);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 12.5), 1.1, 1.1);
        },
        [](QPainter& p) { // 33 about: an "i" in a circle
            circleBadge(p, kGreen);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
            // A round dot above a stem 2 wide.
            p.drawRect(QRectF(7, 7, 2, 6));
        },
        nullptr,          // 34: no item
        [](QPainter& p) { // 35 e-mail: an envelope
            pen(p, kInk);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(0.5, 3.5, 15, 10));
            p.setBrush(Qt::NoBrush);
            // The flap runs from both top corners to the centre point 8, 9.5.
            p.drawPolyline(QPolygonF({QPointF(0.5, 3.5), QPointF(8, 9.5), QPointF(15.5, 3.5)}));
        },
        [](QPainter& p) { // 36 opinion: a speech bubble
            pen(p, kInk);
            p.setBrush(kYellow);
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(0.5, 1.5, 15, 10), 3, 3);
            QPainterPath tail;
            tail.moveTo(4, 10);
            tail.lineTo(3, 15);
            tail.lineTo(8, 10);
            tail.closeSubpath();
            // united merges the bubble and tail into one outline, so no line is drawn where they
            // join.
            p.drawPath(bubble.united(tail));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(4.5 + i * 3.5, 6.5), 1, 1);
        },
        [](QPainter& p) { // 37 number format: a display showing 0.00
            pen(p, kInk);
            p.setBrush(QColor(210, 235, 210));
            p.drawRect(QRectF(0.5, 3.5, 15, 9));
            pen(p, kInk, 1.2);
            p.setBrush(Qt::NoBrush);
            // Three rectangles stand for digits, with a dot after the first one.
            p.drawRect(QRectF(2.5, 5.5, 3, 5));
            p.drawRect(QRectF(8, 5.5, 2.2, 5));
            p.drawRect(QRectF(11.8, 5.5, 2.2, 5));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(6.8, 10.5), 0.8, 0.8);
        },
        [](QPainter& p) { // 38 colour scheme: a painter's palette
            pen(p, kInk);
            p.setBrush(QColor(235, 210, 170));
            p.drawEllipse(QRectF(0.5, 1.5, 15, 13));
            p.setPen(Qt::NoPen);
            const QColor spots[] = {kRed, kYellow, kGreen, kBlue};
            const QPointF places[] = {{4.5, 5.5}, {8.5, 4}, {12, 6.5}, {11, 10.5}};
            for (int i = 0; i < 4; ++i) {
                p.setBrush(spots[i]);
                p.drawEllipse(places[i], 1.6, 1.6);
            }
            // A white spot is added next to the four coloured spots.
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(5, 10.5), 1.6, 1.6);
        },
        [](QPainter& p) { // 39 print on the paper roll: perforated tape
            pen(p, kInk);
            p.setBrush(kPaper);
            p.drawRect(QRectF(3.5, 0.5, 9, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(kGrey);
            for (int i = 0; i < 5; ++i) {
                // Holes run down both sides, 3 apart, from y 2 to 14, outside the tape's 3.5 to
                // 12.5 width.
                p.drawEllipse(QPointF(1.8, 2 + i * 3), 0.8, 0.8);
                p.drawEllipse(QPointF(14.2, 2 + i * 3), 0.8, 0.8);
            }
            pen(p, kInk, 0.8);
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(5.5, 3 + i * 3), QPointF(10.5, 3 + i * 3));
        },
        [](QPainter& p) { disk(p); }, // 40 save in a file
        [](QPainter& p) {             // 41 unit converter: a ruler
            pen(p, kInk);
            p.setBrush(kYellow);
            p.drawRect(QRectF(0.5, 5.5, 15, 6));
            for (int i = 0; i < 7; ++i)
                p.drawLine(QPointF(2 + i * 2, 5.5), QPointF(2 + i * 2, i % 2 ? 7.5 : 9));
        },
        [](QPainter& p) { turnArrow(p, true); },  // 42 undo
        [](QPainter& p) { turnArrow(p, false); }, // 43 redo
        [](QPainter& p) {
            // Three equal vertical stripes, 5 wide each.
            flagStripes(p, {QColor(30, 60, 160), Qt::white, kRed}, true);
        }, // 44 French
    };
    return paintAll(painters);
}

QList<QImage> MenuIconPainter::trayIcons()
{
    // Positions match the tray item numbers, and the nullptr entries at 1 and 7 keep the later
    // numbers in place.
    const QList<Paint> painters = {
        [](QPainter& p) { printingCalculator(p); }, // 0 show the calculator
        nullptr,                                    // 1: no item
        [](QPainter& p) { toolsWrench(p); },        // 2 tools
        [](QPainter& p) {                           // 3 alarm: a clock with bells
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            // The bells are drawn before the clock, so the face at 8, 9 with radius 6 covers their
            // inner sides.
            p.drawEllipse(QPointF(3, 3), 2.5, 2.5);
            p.drawEllipse(QPointF(13, 3), 2.5, 2.5);
            clock(p, 8, 9, 6);
        },
        [](QPainter& p) { // 4 shutdown: the power sign
            circleBadge(p, kRed);
            pen(p, Qt::white, 1.8);
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(4, 4.5, 8, 8), 120 * 16, -240 * 16);
            p.drawLine(QPointF(8, 3), QPointF(8, 8));
        },
        [](QPainter& p) { // 5 protection of the settings: a shield
            pen(p, kInk);
            p.setBrush(kGreen);
            QPainterPath shield;
            shield.moveTo(8, 0.5);
            shield.lineTo(14.5, 3);
            // The two cubic curves meet at the bottom point 8, 15.5. The white check mark is drawn
            // over the green fill.
            shield.cubicTo(14.5, 10, 11, 13.5, 8, 15.5);
            shield.cubicTo(5, 13.5, 1.5, 10, 1.5, 3);
            shield.closeSubpath();
            p.drawPath(shield);
            pen(p, Qt::white, 1.8);
            p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.3, 10.5), QPointF(11, 5.5)}));
        },
        [](QPainter& p) { // 6 shortcut in the applications menu: a sheet with a bent arrow
            // lines = 0 gives a bare sheet. A white square on it holds a blue arrow pointing up
            // and right.
            page(p, 1.5, 0.5, 12, 15, 0);
            pen(p, kInk);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 8.5, 6, 6));
            arrow(p, QPointF(5, 13), QPointF(8.5, 9.5), kBlue, 1.4);
        },
        nullptr,          // 7: no item
        [](QPainter& p) { // 8 exit: a door with an arrow out
            pen(p, kInk);
            p.setBrush(kBrown);
            p.drawRect(QRectF(1.5, 0.5, 8, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(kYellow);
            p.drawEllipse(QPointF(7.5, 8), 0.9, 0.9);
            // The arrow starts at the knob's height and leaves past the door's right edge at x
            // 9.5.
            arrow(p, QPointF(8, 8), QPointF(15, 8), kRed, 1.8);
        },
    };
    return paintAll(painters);
}
