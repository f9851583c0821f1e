/*
 * Checks KeypadState, which keeps each key's pressed and enabled flags and tells an attached view
 * only when a flag actually changes. The recording view turns every call into text so the test can
 * compare the exact order of notifications.
 */
#include "core/keypadstate.h"
#include "core/keypadview.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

class RecordingKeypad : public KeypadView
{
public:
    void setKeyValue(const QString& keyName, bool pressed) override
    {
        calls << keyName + (pressed ? QStringLiteral(" down") : QStringLiteral(" up"));
    }
    void setKeyEnabled(const QString& keyName, bool enabled) override
    {
        calls << keyName + (enabled ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
    QStringList calls;
};

// Setting chkMais to false and MC to true repeat the start state, so neither reaches the view; the
// second true for chkMais is a duplicate and is dropped too.
TEST(KeypadState, KeysStartReleasedAndEnabledAndTheViewHearsOnlyChanges)
{
    KeypadState keypad;
    RecordingKeypad view;
    keypad.setView(&view);
    EXPECT_FALSE(keypad.value(QStringLiteral("chkMais")));
    EXPECT_TRUE(keypad.enabled(QStringLiteral("MC")));

    keypad.setValue(QStringLiteral("chkMais"), false);
    keypad.setValue(QStringLiteral("chkMais"), true);
    keypad.setValue(QStringLiteral("chkMais"), true);
    keypad.setEnabled(QStringLiteral("MC"), true);
    keypad.setEnabled(QStringLiteral("MC"), false);
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("chkMais down"), QStringLiteral("MC off")}));
    EXPECT_TRUE(keypad.value(QStringLiteral("chkMais")));
    EXPECT_FALSE(keypad.enabled(QStringLiteral("MC")));

    keypad.setView(nullptr);
    keypad.setValue(QStringLiteral("chkMais"), false);
    EXPECT_FALSE(keypad.value(QStringLiteral("chkMais"))) << "kept without a view too";
}

} // namespace
