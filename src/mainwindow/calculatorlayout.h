#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

// Where the main window's controls stand, in twips (1/1440 inch; 15 twips make one pixel on the
// desktop's 96-dpi grid) and points: the tape on top, the display row under it, the keypad
// frame at the bottom. The window only applies these numbers to its widgets.
class CalculatorLayout
{
public:
    struct TwipRect {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    static constexpr double kTwipsPerPixel = 15.0;
    static constexpr double kNormalWidth = 3300.0;
    static constexpr double kLargeWidth = 5220.0;
    static constexpr double kLargeFactor = 1.6;
    // The designed window height, the first start's height.
    static constexpr double kDesignHeight = 7200.0;
    // What the window's side borders take of its width.
    static constexpr double kBorderWidth = 105.0;

    CalculatorLayout();

    // The 24 keys, in the order the large-letter switch rescales them.
    static const QStringList& keyNames();
    // The controls laid out here other than the keys.
    static const QStringList& bandNames();

    TwipRect rect(const QString& control) const { return m_rects.value(control); }
    void setRect(const QString& control, const TwipRect& rect) { m_rects.insert(control, rect); }
    // Point size of a control's font; the keys' is a whole number of points.
    double fontSize(const QString& control) const { return m_fonts.value(control); }
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width) { m_windowWidth = width; }

    // Sizes every band, key and font for large letters (1.6 times the design) or back to the
    // design, and sets the window width (5220 large, 3300 normal). The plus key keeps its Enter
    // shape across the switch; the bands' tops and the tape's height are left to restack().
    void scale(bool large);

    // Stacks the bands for a client area clientHeight twips high: the tape takes what the
    // display row and (when shown) the keypad leave. False, changing nothing, when the tape
    // would get a negative height; the display row and keypad are then placed below the tape
    // as it stands.
    bool restack(double clientHeight, bool keypadShown);

    // The plus key as a tall Enter key (the Enter key adds) or as the ordinary plus key.
    void shapePlusAsEnter(bool large);
    void shapePlusAsPlus();
    bool large() const { return m_large; }
    bool plusIsEnter() const { return m_plusIsEnter; }

    static int toPixels(double twips);
    static QRect toPixels(const TwipRect& rect);
    static double toTwips(int pixels) { return pixels * kTwipsPerPixel; }
    // The size the desktop can draw nearest to points: a whole number of pixels at 96 dpi.
    static double drawableSize(double points);
    // Rounds half to even, as a whole-point font size is read back.
    static int wholePoints(double points);

private:
    QHash<QString, TwipRect> m_rects;
    QHash<QString, double> m_fonts;
    double m_windowWidth = kNormalWidth;
    bool m_large = false;
    bool m_plusIsEnter = false;
};
