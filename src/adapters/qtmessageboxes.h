#pragma once

#include "platform/messageboxes.h"

// Message boxes and the input box over the widget dialogs, parented to the application's
// active window so they stay in front of it. Needs a running QApplication.
class QtMessageBoxes : public MessageBoxes
{
public:
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override;
};
