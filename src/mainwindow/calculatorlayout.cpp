/*
 * Holds each control's rectangle in twips and font size in points, keyed by objectName, for the
 * tape, the three display labels, the keypad frame and the 24 keys. The constructor fills in the
 * design. scale() rebuilds sizes from a static design copy times a factor. restack() fits the
 * tape's height and moves the display row and keypad tops to a client height. The two plus-key
 * shapers move and resize chkMais. The static helpers convert to pixels at 15 twips per pixel and
 * round font sizes.
 */
#include "mainwindow/calculatorlayout.h"

#include <cmath>

namespace
{

// 390 by 315 twips is 26 by 21 pixels.
constexpr double kKeyWidth = 390;
constexpr double kKeyHeight = 315;
// Subtracted in restack() together with the display row's height and the shown keypad's height.
constexpr double kTapeGap = 55;    // what the tape leaves above the display row, with its gap
// In the design the tape ends at 4500 and the display row starts at 4560.
constexpr double kDisplayGap = 60; // from the tape's bottom to the display row
constexpr double kKeypadGap = 15;  // from the display row to the keypad frame

struct KeyPlace {
    const char* name;
    double left;
    double top;
};

// The six columns are 150 to 2580 and the four rows 240 to 1320. The rows are 360 apart, so
// 315-high keys leave 45 twips, 3 pixels, between rows.
const KeyPlace kKeyGrid[] = {
    {"MC", 150, 240},          {"chkNum(7)", 660, 240},    {"chkNum(8)", 1110, 240}, {"chkNum(9)", 1560, 240},
    {"chkDividir", 2070, 240}, {"chkBack", 2580, 240},     {"MR", 150, 600},         {"chkNum(4)", 660, 600},
    {"chkNum(5)", 1110, 600},  {"chkNum(6)", 1560, 600},   {"chkVezes", 2070, 600},  {"chkCE", 2580, 600},
    {"Mmenos", 150, 960},      {"chkNum(1)", 660, 960},    {"chkNum(2)", 1110, 960}, {"chkNum(3)", 1560, 960},
    {"chkMenos", 2070, 960},   {"chkPercent", 2580, 960},  {"Mmais", 150, 1320},     {"chkNum(0)", 660, 1320},
    {"chkNeg", 1110, 1320},    {"chkVirgula", 1560, 1320}, {"chkMais", 2070, 1320},  {"chkIgual", 2580, 1320},
};

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

const QStringList& CalculatorLayout::keyNames()
{
    static const QStringList names = {
        name("chkNum(0)"),  name("chkNum(1)"),  name("chkNum(2)"),  name("chkNum(3)"), name("chkNum(4)"),
        name("chkNum(5)"),  name("chkNum(6)"),  name("chkNum(7)"),  name("chkNum(8)"), name("chkNum(9)"),
        name("chkVirgula"), name("chkNeg"),     name("MC"),         name("MR"),        name("Mmenos"),
        name("Mmais"),      name("chkDividir"), name("chkVezes"),   name("chkMenos"),  name("chkMais"),
        name("chkBack"),    name("chkCE"),      name("chkPercent"), name("chkIgual"),
    };
    return names;
}

const QStringList& CalculatorLayout::bandNames()
{
    static const QStringList names = {name("txtFita"), name("lblVisor(0)"), name("lblVisor(1)"),
                                      name("lblVisor(2)"), name("fraTeclado")};
    return names;
}

CalculatorLayout::CalculatorLayout()
{
    m_rects.insert(name("txtFita"), {0, 0, 3195, 4500});
    m_rects.insert(name("lblVisor(0)"), {390, 4560, 2775, 315});
    m_rects.insert(name("lblVisor(1)"), {30, 4560, 345, 315});
    m_rects.insert(name("lblVisor(2)"), {390, 4560, 2775, 315});
    m_rects.insert(name("fraTeclado"), {30, 4890, 3120, 1785});
    m_fonts.insert(name("txtFita"), 9.0);
    m_fonts.insert(name("lblVisor(0)"), 9.75);
    m_fonts.insert(name("lblVisor(1)"), 8.25);
    m_fonts.insert(name("lblVisor(2)"), 9.75);
    m_fonts.insert(name("fraTeclado"), 8.25);
    // Every key gets the same 390 by 315 size. Only its place comes from the grid.
    for (const KeyPlace& key : kKeyGrid) {
        m_rects.insert(name(key.name), {key.left, key.top, kKeyWidth, kKeyHeight});
        // The keys' font size reads in whole points: the designed 8.25 reads 8.
        m_fonts.insert(name(key.name), 8.0);
    }
}

void CalculatorLayout::scale(bool large)
{
    // Every size comes from the designed one, never from the current one, so any number of
    // switches lands on exactly the designed geometry and fonts again.
    static const CalculatorLayout design;
    // The static design is built on its first use by this constructor, so its chkMais always has
    // the plain plus shape.
    m_large = large;
    const double f = large ? kLargeFactor : 1.0;

    TwipRect tape = rect(name("txtFita"));
    tape.width = design.rect(name("txtFita")).width * f;
    // Only the tape's width scales, so the large tape is 3195 * 1.6 = 5112 twips wide.
    m_rects.insert(name("txtFita"), tape);
    // The tape's font is nudged up going large, to the size the desktop draws nearest.
    const double tapeFont = design.fontSize(name("txtFita"));
    // 9 * 1.6 + 0.5 = 14.9 points is 19.87 pixels, which rounds to 20 pixels, so the font is 15
    // points.
    m_fonts.insert(name("txtFita"), large ? drawableSize(tapeFont * f + 0.5) : tapeFont);

    // The bands' tops and the tape's height are the resize's business: they stay as they are.
    for (const char* band : {"lblVisor(0)", "lblVisor(1)", "lblVisor(2)", "fraTeclado"}) {
        const TwipRect d = design.rect(name(band));
        TwipRect r = rect(name(band));
        r.left = d.left * f;
        r.width = d.width * f;
        r.height = d.height * f;
        m_rects.insert(name(band), r);
        const double font = design.fontSize(name(band));
        // 9.75 * 1.6 = 15.6 points is 20.8 pixels, which rounds to 21 pixels, giving 15.75 points.
        // 8.25 gives 13.5 points.
        m_fonts.insert(name(band), large ? drawableSize(font * f) : font);
    }

    for (const QString& key : keyNames()) {
        const TwipRect d = design.rect(key);
        // Keys scale their tops too, since they sit inside the frame: chkNum(7) moves from left
        // 660 to 1056.
        m_rects.insert(key, {d.left * f, d.top * f, d.width * f, d.height * f});
        // Whole points, halves to even: the designed 8 reads 13 large.
        m_fonts.insert(key, large ? wholePoints(design.fontSize(key) * f) : design.fontSize(key));
    }
    // The key rectangles were just reset from the design's plain plus key, so the Enter shape must
    // be laid again at the new size.
    if (m_plusIsEnter)
        shapePlusAsEnter(large);

    m_windowWidth = large ? kLargeWidth : kNormalWidth;
}

bool CalculatorLayout::restack(double clientHeight, bool keypadShown)
{
    TwipRect display = rect(name("lblVisor(0)"));
    const TwipRect frame = rect(name("fraTeclado"));
    TwipRect tape = rect(name("txtFita"));
    // With the design sizes and the keypad shown, a 7200 high client gives 7200 - 55 - 315 - 1785
    // = 5045 twips.
    const double tapeHeight = clientHeight - kTapeGap - display.height - (keypadShown ? frame.height : 0);
    const bool fits = tapeHeight >= 0;
    if (fits) {
        tape.height = tapeHeight;
        m_rects.insert(name("txtFita"), tape);
    }
    // This runs whether or not the tape fits. The row goes below the tape's current height, so
    // 5045 gives 5105.
    const double rowTop = tape.height + kDisplayGap;
    for (const char* label : {"lblVisor(0)", "lblVisor(1)", "lblVisor(2)"}) {
        TwipRect r = rect(name(label));
        r.top = rowTop;
        m_rects.insert(name(label), r);
    }
    display = rect(name("lblVisor(0)"));
    TwipRect placedFrame = frame;
    // In the example above the keypad frame then starts at 5105 + 315 + 15 = 5435.
    placedFrame.top = display.top + display.height + kKeypadGap;
    m_rects.insert(name("fraTeclado"), placedFrame);
    return fits;
}

void CalculatorLayout::shapePlusAsEnter(bool large)
{
    m_plusIsEnter = true;
    TwipRect plus = rect(name("chkMais"));
    // In normal size the key starts on the minus row at 960. A height of 675 ends it at 1635, the
    // bottom of the chkIgual row.
    plus.top = rect(name("chkMenos")).top;
    plus.height = large ? 1095 : 675;
    m_rects.insert(name("chkMais"), plus);
}

void CalculatorLayout::shapePlusAsPlus()
{
    m_plusIsEnter = false;
    TwipRect plus = rect(name("chkMais"));
    plus.top = rect(name("chkIgual")).top;
    // Because this reads the current chkMenos and chkIgual, the plain shape fits whichever scale
    // is in force.
    plus.height = rect(name("chkMenos")).height;
    m_rects.insert(name("chkMais"), plus);
}

int CalculatorLayout::toPixels(double twips)
{
    // std::lround sends halves away from zero, so 22.5 pixels' worth, 337.5 twips, gives 23.
    return int(std::lround(twips / kTwipsPerPixel));
}

QRect CalculatorLayout::toPixels(const TwipRect& r)
{
    const int left = toPixels(r.left);
    const int top = toPixels(r.top);
    // Edges are rounded, not sizes, so neighbouring keys keep their gaps.
    return QRect(left, top, toPixels(r.left + r.width) - left, toPixels(r.top + r.height) - top);
}

double CalculatorLayout::drawableSize(double points)
{
    // 15.6 points gives 20.8 pixels, which rounds to 21 pixels, giving 15.75 points.
    const double pixels = std::round(points * 96.0 / 72.0);
    return pixels * 72.0 / 96.0;
}

int CalculatorLayout::wholePoints(double points)
{
    // std::nearbyint follows the current rounding mode. Under the default round-to-nearest mode,
    // 12.5 gives 12 and 13.5 gives 14.
    return int(std::nearbyint(points));
}
