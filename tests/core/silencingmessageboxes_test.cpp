/*
 * Checks that SilencingMessageBoxes stops the key's note before passing each message box or input
 * box on to the wrapped boxes, and hands back their answer. Both fakes write into one shared log,
 * so the test sees the order of silencing and showing.
 */
#include "core/silencingmessageboxes.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

namespace
{

// Notes the order of what happens: the note is stopped, then the box is up.
class OrderedSounds : public KeySoundHooks
{
public:
    // Holds a reference to the test's log, which must outlive it; only silenceNote records, key
    // events are ignored.
    explicit OrderedSounds(QStringList& log) : m_log(log) {}
    void keyDown(int) override {}
    void keyUp(int) override {}
    void silenceNote() override { m_log << QStringLiteral("silence"); }

private:
    QStringList& m_log;
};

class OrderedBoxes : public FakeMessageBoxes
{
public:
    explicit OrderedBoxes(QStringList& log) : m_log(log) {}
    // Logs the text, then lets the base fake record the box and return its next queued answer.
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override
    {
        m_log << QStringLiteral("box ") + text;
        return FakeMessageBoxes::show(text, buttons, icon, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        m_log << QStringLiteral("input ") + prompt;
        return FakeMessageBoxes::inputBox(prompt, title, defaultText);
    }

private:
    QStringList& m_log;
};

TEST(SilencingMessageBoxes, StopsTheKeyNoteBeforeEveryBoxAndPassesTheAnswerBack)
{
    QStringList log;
    OrderedBoxes inner(log);
    OrderedSounds sounds(log);
    SilencingMessageBoxes boxes(inner, sounds);
    inner.answers = {MessageBoxes::Answer::Yes};
    inner.inputs = {QStringLiteral("12,5")};

    EXPECT_EQ(boxes.show(QStringLiteral("Clear?"), MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question,
                         QStringLiteral("Tape")),
              MessageBoxes::Answer::Yes);
    EXPECT_EQ(boxes.inputBox(QStringLiteral("Find"), QStringLiteral("Search"), QStringLiteral("3")),
              QStringLiteral("12,5"));

    // One silence comes before each box, and the wrapped fake received the titles and buttons
    // unchanged.
    EXPECT_EQ(log, (QStringList{QStringLiteral("silence"), QStringLiteral("box Clear?"),
                                QStringLiteral("silence"), QStringLiteral("input Find")}));
    ASSERT_EQ(inner.shown.size(), 2);
    EXPECT_EQ(inner.shown[0].title, QStringLiteral("Tape"));
    EXPECT_EQ(inner.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(inner.shown[1].title, QStringLiteral("Search"));
}

} // namespace
