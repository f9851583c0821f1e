#pragma once

#include "core/keysoundhooks.h"
#include "platform/messageboxes.h"

// The message boxes every window is handed: a key note still sounding would ring on under the
// question, so each box first asks the key sounds to stop it.
class SilencingMessageBoxes : public MessageBoxes
{
public:
    SilencingMessageBoxes(MessageBoxes& boxes, KeySoundHooks& sounds) : m_boxes(boxes), m_sounds(sounds) {}

    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override
    {
        m_sounds.silenceNote();
        return m_boxes.show(text, buttons, icon, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        m_sounds.silenceNote();
        return m_boxes.inputBox(prompt, title, defaultText);
    }

private:
    MessageBoxes& m_boxes;
    KeySoundHooks& m_sounds;
};
