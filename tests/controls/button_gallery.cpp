// Draws the flat button in each of its looks to a PNG, for a person to look at:
//   button_gallery [output.png]
// Runs on any Qt platform; QT_QPA_PLATFORM=offscreen needs no display.

#include "colors/olecolor.h"
#include "controls/cursorprobe.h"
#include "controls/xpbutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

namespace
{

// The pointer is wherever the gallery says it is: over every button it hovers.
class AlwaysOver : public CursorProbe
{
public:
    bool isOver(const QWidget&) const override { return true; }
};

// A 16 x 16 picture: a green box drawn over the grey mask colour, with a light band near its top
// and a 3 x 2 grid of white 2-pixel dots at x 4, 7, 10 and y 8, 11.
QImage sampleIcon()
{
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(qRgb(0xC0, 0xC0, 0xC0)); // the mask colour: transparent
    QPainter painter(&icon);
    painter.setPen(QColor(0x20, 0x60, 0x20));
    painter.setBrush(QColor(0x40, 0xB0, 0x40));
    painter.drawRect(2, 1, 11, 13);
    painter.fillRect(4, 3, 7, 3, QColor(0xE0, 0xF0, 0xE0));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(4 + 3 * column, 8 + 3 * row, 2, 2, Qt::white);
    return icon;
}

void moveInto(XPButton& button)
{
    // The event goes straight to the button by sendEvent, at its centre, e.g. (48, 16) on the 96 x
    // 32 button, with no mouse button held, so nothing waits on the event queue.
    const QPointF at(button.width() / 2.0, button.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, button.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
}

void pressOn(XPButton& button)
{
    // A left press with no release after it, so the button is drawn while held down.
    const QPointF at(button.width() / 2.0, button.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
}

struct Look {
    QString label;
    std::function<void(XPButton&)> arrange;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because that is when Qt picks its platform; a platform the
    // caller already chose is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("button_gallery.png");

    const QImage icon = sampleIcon();
    // Gives the normal and the over background the same light colour; the last three looks skip it
    // and set their own.
    const auto face = [](XPButton& b) {
        b.setBackColor(0xF3F3F3);
        b.setBackOver(0xF3F3F3);
    };
    const std::vector<Look> looks{
        {QStringLiteral("normal"), face},
        {QStringLiteral("under the pointer"),
         [&](XPButton& b) {
             face(b);
             moveInto(b);
         }},
        {QStringLiteral("pressed"),
         [&](XPButton& b) {
             face(b);
             pressOn(b);
         }},
        {QStringLiteral("focused / default"),
         [&](XPButton& b) {
             face(b);
             b.setDisplayAsDefault(true);
         }},
        {QStringLiteral("disabled"),
         [&](XPButton& b) {
             face(b);
             b.setEnabled(false);
         }},
        {QStringLiteral("two-state, down"),
         [&](XPButton& b) {
             face(b);
             b.setCheckBoxBehaviour(true);
             b.setValue(true);
         }},
        {QStringLiteral("picture"),
         [&](XPButton& b) {
             face(b);
             b.setPictureNormal(icon);
         }},
        {QStringLiteral("picture, pointer"),
         [&](XPButton& b) {
             face(b);
             b.setPictureNormal(icon);
             moveInto(b);
         }},
        {QStringLiteral("picture, pressed"),
         [&](XPButton& b) {
             face(b);
             b.setPictureNormal(icon);
             pressOn(b);
         }},
        {QStringLiteral("picture, disabled"),
         [&](XPButton& b) {
             face(b);
             b.setPictureNormal(icon);
             b.setEnabled(false);
         }},
        {QStringLiteral("picture above"),
         [&](XPButton& b) {
             face(b);
             b.setPictureNormal(icon);
             b.setPicturePosition(2);
         }},
        {QStringLiteral("soft bevel"),
         [&](XPButton& b) {
             face(b);
             b.setSoftBevel(true);
         }},
        {QStringLiteral("raised caption"),
         [&](XPButton& b) {
             face(b);
             b.setSpecialEffect(1);
         }},
        {QStringLiteral("sunken caption"),
         [&](XPButton& b) {
             face(b);
             b.setSpecialEffect(2);
         }},
        {QStringLiteral("operator key"),
         [](XPButton& b) {
             b.setBackColor(0xE0C8A8);
             b.setBackOver(0xE0C8A8);
             b.setForeColor(0x800000);
         }},
        {QStringLiteral("new button (white)"), [](XPButton&) {}},
        {QStringLiteral("system face"), [](XPButton& b) { b.setBackColor(systemColor(kColorButtonFace)); }},
    };

    // Each look on a keypad-sized button (96 x 32) and a big one (72 x 56), with its name.
    const int cellWidth = 200;
    const int cellHeight = 80;
    const int columns = 3;
    // Rows by rounding up: 17 looks over 3 columns gives (17 + 2) / 3 = 6 rows, so the sheet is
    // 600 x 630, the extra 150 below holding the enlarged buttons.
    const int rows = (static_cast<int>(looks.size()) + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight + 150, QImage::Format_RGB32);
    sheet.fill(QColor(0xFA, 0xFA, 0xF8));
    QPainter painter(&sheet);
    // Copies the button's own surface image onto the sheet, clipped to its outline moved to (x,
    // y), so corners outside the button's shape keep the sheet colour.
    const auto placeButton = [&](XPButton& button, int x, int y) {
        QRegion outline = button.outline();
        painter.save();
        painter.setClipRegion(outline.translated(x, y));
        painter.drawImage(x, y, button.surface());
        painter.restore();
    };

    // The buttons live in a real shown window so they get events and focus, but the sheet is built
    // from each button's surface, not from a grab of the window.
    QWidget window;
    window.resize(columns * cellWidth, rows * cellHeight);
    // One probe shared by every button, always answering that the pointer is over it.
    const auto probe = std::make_shared<AlwaysOver>();
    struct Placed {
        XPButton* button;
        size_t look;
        QPoint at;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < looks.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellWidth;
        const int y = static_cast<int>(i / columns) * cellHeight;
        for (const QSize size : {QSize(96, 32), QSize(72, 56)}) {
            auto* button = new XPButton(&window);
            button->setCursorProbe(probe);
            // The 72-wide button gets the single digit in 14 points and sits 108 to the right of
            // the 96-wide one; e.g. look 4 falls in column 1, row 1, giving (208, 84) and (316,
            // 84).
            const bool keypad = size.width() == 72;
            button->setCaption(keypad ? QStringLiteral("7") : QStringLiteral("&Calcular"));
            if (keypad)
                button->setFontSize(14);
            const QPoint at(x + 8 + (keypad ? 108 : 0), y + 4);
            button->setGeometry(QRect(at, size));
            placed.push_back({button, i, at});
        }
    }
    window.show();
    QApplication::processEvents();
    // Showing the window hands the focus to its first button; only the "focused" sample keeps it.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Lets the focus change be handled before any look is arranged.
    QApplication::processEvents();

    std::vector<XPButton*> big;
    for (const Placed& p : placed) {
        // Each button is arranged and copied straight away, with no event processing between, in
        // the order it was placed.
        looks[p.look].arrange(*p.button);
        placeButton(*p.button, p.at.x(), p.at.y());
        // Looks 0 to 2 are normal, under the pointer and pressed; only their 72-wide buttons are
        // kept for the enlarged row, in that order.
        if (p.look < 3 && p.button->width() == 72)
            big.push_back(p.button);
    }
    for (size_t i = 0; i < looks.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellWidth;
        const int y = static_cast<int>(i / columns) * cellHeight;
        painter.setPen(Qt::black);
        // Names go at y + 62, below the taller buttons, which end at y + 60.
        painter.drawText(QRect(x + 8, y + 62, cellWidth - 16, 16), Qt::AlignLeft, looks[i].label);
    }

    // The first three looks of the big button enlarged, to see single pixels.
    const int zoomTop = rows * cellHeight + 4;
    for (size_t i = 0; i < big.size(); ++i) {
        const QImage& surface = big[i]->surface();
        painter.save();
        painter.translate(8 + static_cast<int>(i) * 200, zoomTop);
        // At 2.5 times, a 72 x 56 button takes 180 x 140, inside the 200 step and the 150 left
        // below the grid; the clip is set after scaling, so the outline stays in the button's own
        // coordinates.
        painter.scale(2.5, 2.5);
        painter.setClipRegion(big[i]->outline());
        painter.drawImage(0, 0, surface);
        painter.restore();
    }
    painter.end();

    // A failed save reports on stderr and returns 1; on success the path written is printed.
    if (!sheet.save(output)) {
        QTextStream(stderr) << "button_gallery: cannot write " << output << "\n";
        return 1;
    }
    QTextStream(stdout) << output << "\n";
    return 0;
}
