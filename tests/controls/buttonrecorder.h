#pragma once

#include "fakecursorprobe.h"
#include "fixedtextmeasurer.h"

#include "controls/xpbutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

// Writes down every event a button raises, in order, as text: "MouseDown 1 0 10 12", "Click", ...
class ButtonRecorder
{
public:
    explicit ButtonRecorder(XPButton& button)
    {
        auto mouse = [this](const char* name) {
            return [this, name](int button, int shift, float x, float y) {
                events << QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(QLatin1String(name))
                              .arg(button)
                              .arg(shift)
                              .arg(x)
                              .arg(y);
            };
        };
        QObject::connect(&button, &XPButton::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(&button, &XPButton::MouseDown, mouse("MouseDown"));
        QObject::connect(&button, &XPButton::MouseUp, mouse("MouseUp"));
        QObject::connect(&button, &XPButton::KeyDown, [this](int code, int shift) {
            events << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
        });
        QObject::connect(&button, &XPButton::KeyUp, [this](int code, int shift) {
            events << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
        });
        QObject::connect(&button, &XPButton::KeyPress,
                         [this](int ascii) { events << QStringLiteral("KeyPress %1").arg(ascii); });
        QObject::connect(&button, &XPButton::MouseOver, [this] { events << QStringLiteral("MouseOver"); });
        QObject::connect(&button, &XPButton::MOUSEOUT, [this] { events << QStringLiteral("MOUSEOUT"); });
        QObject::connect(&button, &XPButton::MouseMove, [this](int b, int, float, float) {
            ++moves;
            lastMoveButton = b;
        });
    }

    QStringList events;
    int moves = 0;
    int lastMoveButton = -1;
};

// A mouse press that stays held, sent straight to the widget: QTest would remember the button as
// held and turn every later pointer move of the test program into a drag.
inline void holdMouse(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The pointer moving over the widget with no button held, sent straight to it.
inline void movePointer(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
