/*
 * Tests NumLockKeeper against FakeKeyboardLeds, with an AppValues shared between them whose
 * NumLockLigado field is the mark the tests watch. Because both share one values object, the fake
 * can record the mark it saw while switching. The cases cover the option off, the lock already on
 * or unreadable, a switch with and without a key press, a failed switch, and the X11 adapter where
 * there is no X11 display.
 */
#include "adapters/x11keyboardleds.h"
#include "platform/appvalues.h"
#include "platform/keyboardleds.h"
#include "platform/numlockkeeper.h"
#include "support/fakes.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace
{

class NumLockKeeperTest : public testing::Test
{
protected:
    AppValues m_values;
    // Declared before m_keeper, so it is built first and the keeper gets a reference to a finished
    // object.
    FakeKeyboardLeds m_leds{m_values};
    NumLockKeeper m_keeper{m_leds, m_values};
};

TEST_F(NumLockKeeperTest, OptionOff_ReadsAndChangesNothing)
{
    m_values.NumLockLigado = true;
    // With false the keeper must neither read nor switch, and it leaves the mark as it found it,
    // true here.
    m_keeper.LigarNumLock(false);
    EXPECT_EQ(m_leds.reads, 0);
    EXPECT_EQ(m_leds.switches, 0);
    EXPECT_TRUE(m_values.NumLockLigado);
}

TEST_F(NumLockKeeperTest, NumLockAlreadyOnOrUnknown_SendsNothingAndKeepsTheMark)
{
    struct Case {
        const char* name;
        std::optional<bool> state;
        bool markBefore;
    };
    const std::vector<Case> cases = {
        {"on, mark clear", true, false},
        {"on, mark set", true, true},
        {"no display", std::nullopt, false},
        {"no display, mark set", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives across the loop, so the switch count is reset for each case. nullopt
        // plays a state that cannot be read.
        m_leds.state = c.state;
        m_leds.switches = 0;
        m_values.NumLockLigado = c.markBefore;
        m_keeper.LigarNumLock(true);
        EXPECT_EQ(m_leds.switches, 0);
        EXPECT_EQ(m_values.NumLockLigado, c.markBefore);
    }
}

TEST_F(NumLockKeeperTest, NumLockOffWithKeyPress_MarksBeforeTheKeyAndLeavesTheMark)
{
    m_leds.sendsKeyPress = true;
    m_keeper.LigarNumLock(true);
    EXPECT_EQ(m_leds.switches, 1);
    // With a key press the mark is set before switching and stays set afterwards.
    EXPECT_EQ(m_leds.markWhileSwitching, true) << "the key-down handler must see the mark";
    EXPECT_TRUE(m_values.NumLockLigado);
    EXPECT_EQ(m_leds.state, true);
}

// With the lock set directly no key press reaches the window; a mark left behind would make the
// user's next NumLock press lose its meaning as "=".
TEST_F(NumLockKeeperTest, NumLockOffWithoutKeyPress_SwitchesOnAndLeavesNoMark)
{
    m_leds.sendsKeyPress = false;
    m_keeper.LigarNumLock(true);
    EXPECT_EQ(m_leds.switches, 1);
    EXPECT_EQ(m_leds.markWhileSwitching, true);
    EXPECT_FALSE(m_values.NumLockLigado);
    EXPECT_EQ(m_leds.state, true);
    // The second call finds the lock on and sends nothing more.
    m_keeper.LigarNumLock(true);
    EXPECT_EQ(m_leds.switches, 1) << "already on: nothing more is sent";
}

TEST_F(NumLockKeeperTest, SwitchThatFails_LeavesNoMark)
{
    m_leds.sendsKeyPress = true;
    // The switch is tried once, fails, and the mark is cleared.
    m_leds.switchWorks = false;
    m_keeper.LigarNumLock(true);
    EXPECT_EQ(m_leds.switches, 1);
    EXPECT_FALSE(m_values.NumLockLigado);
}

TEST(X11KeyboardLeds, WithoutAnX11Display_IsUnavailableAndDoesNothing)
{
    // Skipped under xcb so the real adapter never touches a keyboard. Elsewhere it must report
    // itself unavailable with an unknown state, fail to switch, and leave the keeper with no mark.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "runs only where it cannot touch the user's keyboard";
    X11KeyboardLeds leds;
    EXPECT_FALSE(leds.available());
    EXPECT_EQ(leds.numLockOn(), std::nullopt);
    EXPECT_FALSE(leds.switchNumLockOn());
    AppValues values;
    NumLockKeeper keeper(leds, values);
    keeper.LigarNumLock(true);
    EXPECT_FALSE(values.NumLockLigado);
}

} // namespace
