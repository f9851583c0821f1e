#include "mainwindow/keyeventsplit.h"

#include "controls/virtualkeys.h"

#include <QKeyEvent>

// The key codes and the Shift argument are the ones the flat buttons' events carry too: one
// translation of Qt's keys for the whole program.
int KeyEventSplit::keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    return VirtualKeys::keyCode(qtKey, modifiers);
}

int KeyEventSplit::keyCode(const QKeyEvent& event)
{
    return VirtualKeys::keyCode(event);
}

int KeyEventSplit::shiftState(Qt::KeyboardModifiers modifiers)
{
    return VirtualKeys::shiftState(modifiers);
}

std::optional<int> KeyEventSplit::keyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    if (text.isEmpty())
        return std::nullopt;
    const char32_t c = text.toUcs4().value(0);
    if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0))
        return std::nullopt;
    if (c > 0xFFFF)
        return std::nullopt;
    return int(c);
}

std::optional<int> KeyEventSplit::keyAscii(const QKeyEvent& event)
{
    return keyAscii(event.key(), event.modifiers(), event.text());
}
