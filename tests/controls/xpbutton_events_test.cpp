/*
 * Drives XPButton instances through Qt's test tools and checks what they raise and how they draw.
 * The fixture places three buttons in one window and attaches a ButtonRecorder to the middle one.
 * Its events list holds one text entry per raised event, which joined() puts together with " | "
 * for comparison, and pixelAt samples single pixels against the two face shades. A shared
 * FakeCursorProbe lets a test report the pointer gone without a real leave notice. Further tests
 * cover AccessKey::fromCaption, twip geometry, font-size rounding and design-mode colours.
 */
#include "buttonrecorder.h"
#include "pixelchecks.h"
#include "support/printers.h"

#include "controls/accesskey.h"
#include "controls/xpbutton.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Colour pixelAt finds at column 20, row 5 of the middle button when its face is drawn up. The
// pressed shade below is what the same pixel shows while the button is held or Value is true.
constexpr quint32 kNormalShadeRow5 = 0x9FAEAE;  // grey face, normal look
constexpr quint32 kPressedShadeRow5 = 0x838A8A; // grey face, pressed look

// Three 60 x 50 grey buttons side by side in an active window; the middle one has the focus.
class ButtonEventsTest : public ::testing::Test
{
protected:
    // Buttons sit at x 10, 90 and 170, each 60 wide, so 20-pixel gaps separate them and the last
    // ends at 230 inside the 260-wide window. Each button gets an empty caption and the same
    // colour for BackColor and BackOver, so hovering cannot change the sampled face. All three
    // share the one probe. Only the middle button is recorded; the outer two serve as focus
    // targets and as the sender of the access key.
    void SetUp() override
    {
        window.resize(260, 100);
        for (int i = 0; i < 3; ++i) {
            auto* b = new XPButton(&window);
            b->setObjectName(QStringLiteral("button%1").arg(i));
            b->setTextMeasurer(std::make_shared<FixedTextMeasurer>(30, 12));
            b->setCursorProbe(probe);
            b->setCaption(QString());
            b->setBackColor(0x808080);
            b->setBackOver(0x808080);
            b->setGeometry(10 + 80 * i, 10, 60, 50);
            buttons.push_back(b);
        }
        button = buttons[1];
        recorder = std::make_unique<ButtonRecorder>(*button);
    }

    // Waits for the window to become active before setting focus, because focus and key delivery
    // need an active window; processEvents then delivers the focus change.
    void showWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QApplication::processEvents();
    }

    // Builds the key event by hand so the auto-repeat flag can be set, and sends it straight to
    // the middle button rather than through the event queue.
    void sendKey(QEvent::Type type, Qt::Key key, const QString& text, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(button, &event);
    }

    // Parent of every button, so the buttons are deleted with it; buttons and button hold
    // non-owning pointers.
    QWidget window;
    std::vector<XPButton*> buttons;
    XPButton* button = nullptr;
    std::shared_ptr<FakeCursorProbe> probe = std::make_shared<FakeCursorProbe>();
    std::unique_ptr<ButtonRecorder> recorder;
};

// The pointer over a button is the hand while it is enabled and the desktop's own while it is
// not, through any number of showings and changes.
TEST_F(ButtonEventsTest, PointerIsTheHandOnlyOverAnEnabledButton)
{
    // The hand counts only when the button has set its own cursor, a bitmap one with its hot spot
    // at (10, 1). A cleared WA_SetCursor means the widget shows its parent's cursor instead.
    const auto hand = [this] {
        return button->testAttribute(Qt::WA_SetCursor) && button->cursor().shape() == Qt::BitmapCursor &&
               button->cursor().hotSpot() == QPoint(10, 1);
    };
    showWindow();
    EXPECT_TRUE(hand()) << "shown";
    button->setEnabled(false);
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor)) << "disabled";
    // Hiding and showing again checks two things: a show must not put the hand back on a disabled
    // button, and it must not drop the hand from an enabled one.
    window.hide();
    window.show();
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetCursor)) << "disabled and shown again";
    button->setEnabled(true);
    EXPECT_TRUE(hand()) << "enabled again";
    window.hide();
    window.show();
    EXPECT_TRUE(hand()) << "enabled and shown again";
}

} // namespace

TEST_F(ButtonEventsTest, LeftClickRaisesDownUpThenClick)
{
    showWindow();
    // Shift shows as 1 in the second field, where the unmodified presses elsewhere show 0. The
    // first field is 1, 2 or 4 for left, right or middle, as the later cases show, and the last
    // two fields are the position.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 12));
    EXPECT_EQ(joined(recorder->events), "MouseDown 1 1 10 12 | MouseUp 1 1 10 12 | Click");
}

TEST_F(ButtonEventsTest, DoubleClickGivesTwoPressesAndOneClick)
{
    showWindow();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 12));
    // The press that arrives as a double click is reported with position 0 0, and its release
    // raises no Click, so two quick clicks give one Click.
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(joined(recorder->events),
              "MouseDown 1 0 10 12 | MouseUp 1 0 10 12 | Click | MouseDown 1 0 0 0 | MouseUp 1 0 10 12");
}

TEST_F(ButtonEventsTest, OnlyALeftPressAndReleaseInsideClicks)
{
    // shadeWhileHeld is the sampled colour between press and release; after release every case
    // must be back to the normal shade.
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint release;
        const char* events;
        quint32 shadeWhileHeld;
    };
    // (100, 12) lies right of the 60-wide button. (1, 49) lies inside its rectangle yet counts as
    // outside, because that corner is cut off the button's shape. Neither release raises Click,
    // though MouseUp still comes.
    const std::vector<Case> cases{
        {"right button: nothing drawn, no click", Qt::RightButton, QPoint(10, 12),
         "MouseDown 2 0 10 12 | MouseUp 2 0 10 12", kNormalShadeRow5},
        {"middle button: drawn pressed, no click", Qt::MiddleButton, QPoint(10, 12),
         "MouseDown 4 0 10 12 | MouseUp 4 0 10 12", kPressedShadeRow5},
        {"left released outside", Qt::LeftButton, QPoint(100, 12), "MouseDown 1 0 10 12 | MouseUp 1 0 100 12",
         kPressedShadeRow5},
        {"left released on a cut corner", Qt::LeftButton, QPoint(1, 49),
         "MouseDown 1 0 10 12 | MouseUp 1 0 1 49", kPressedShadeRow5},
    };
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each expected string holds only that case's press and release.
        recorder->events.clear();
        QTest::mousePress(button, c.button, {}, QPoint(10, 12));
        EXPECT_EQ(pixelAt(*button, 20, 5), c.shadeWhileHeld);
        QTest::mouseRelease(button, c.button, {}, c.release);
        EXPECT_EQ(joined(recorder->events), c.events);
        EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);
    }
}

TEST_F(ButtonEventsTest, SpaceClicksOnReleaseAndEnterDoesNot)
{
    showWindow();
    // keyPress and keyRelease are separate calls so the face can be sampled while space is held.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(pixelAt(*button, 20, 5), kPressedShadeRow5) << "held space draws the button down";
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);
    EXPECT_EQ(joined(recorder->events), "KeyDown 32 0 | KeyPress 32 | KeyUp 32 0 | Click");

    recorder->events.clear();
    // Return raises the same three key events with code 13, but no Click.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(joined(recorder->events), "KeyDown 13 0 | KeyPress 13 | KeyUp 13 0");
}

TEST_F(ButtonEventsTest, SpaceReleasedAfterAnotherKeyWentDownDoesNotClick)
{
    showWindow();
    QTest::keyPress(button, Qt::Key_Space);
    // A second key going down while space is held cancels the pending click, so the later space
    // release must not raise Click.
    QTest::keyPress(button, Qt::Key_A);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_FALSE(recorder->events.contains(QStringLiteral("Click"))) << joined(recorder->events);
}

TEST_F(ButtonEventsTest, HeldSpaceBarClicksOnceDespiteAutoRepeat)
{
    showWindow();
    // Only the first press lacks the auto-repeat flag; the three release and press pairs carry it.
    // Those repeated releases must neither raise KeyUp nor end the hold, so exactly one KeyUp and
    // one Click follow the final real release.
    sendKey(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    for (int i = 0; i < 3; ++i) {
        sendKey(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "), true);
        sendKey(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "), true);
    }
    EXPECT_EQ(pixelAt(*button, 20, 5), kPressedShadeRow5) << "still held";
    sendKey(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(recorder->events.count(QStringLiteral("Click")), 1) << joined(recorder->events);
    EXPECT_EQ(recorder->events.count(QStringLiteral("KeyUp 32 0")), 1) << joined(recorder->events);
}

TEST_F(ButtonEventsTest, ArrowKeysMoveTheFocusAndStillReachTheHost)
{
    struct Case {
        Qt::Key key;
        int code;
        int focusedAfter;
    };
    // Right and Down move the focus to the next button, Left and Up to the previous one. code is
    // the number KeyDown reports for each key, and focus is put back on the middle button each
    // round.
    const std::vector<Case> cases{
        {Qt::Key_Right, 39, 2}, {Qt::Key_Down, 40, 2}, {Qt::Key_Left, 37, 0}, {Qt::Key_Up, 38, 0}};
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        button->setFocus();
        QApplication::processEvents();
        recorder->events.clear();
        QTest::keyPress(button, c.key);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), buttons[static_cast<size_t>(c.focusedAfter)]);
        // Moving the focus does not swallow the key: the middle button still raises its KeyDown,
        // and only that.
        EXPECT_EQ(joined(recorder->events), QStringLiteral("KeyDown %1 0").arg(c.code).toStdString());
    }
}

TEST(AccessKeyRule, FirstAmpersandMarksTheKeyAndDoubledOnesAreLiteral)
{
    struct Case {
        const char* caption;
        std::optional<QChar> key;
    };
    // The key is the character after the first single ampersand, lower-cased. "&&" stands for a
    // literal ampersand and is skipped, so "&&A&b" gives 'b' while "&&A&&b" gives none. A lone
    // ampersand at the end, or an empty caption, marks no key.
    const std::vector<Case> cases{
        {"&Calcular", QChar('c')},      {"Cal&cular", QChar('c')}, {"&&Save", std::nullopt},
        {"Save &&", std::nullopt},      {"a&&b", std::nullopt},    {"&&A&b", QChar('b')},
        {"&&A&&b", std::nullopt},       {"&", std::nullopt},       {"Save&", std::nullopt},
        {"&&A&", std::nullopt},         {"", std::nullopt},        {"&1", QChar('1')},
        {"Imprimir &Tudo", QChar('t')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(AccessKey::fromCaption(QString::fromLatin1(c.caption)), c.key);
    }
}

TEST_F(ButtonEventsTest, AccessKeyClicksLikeALeftClick)
{
    // The caption goes on the middle button, but Alt+C is sent to button 0, which holds the focus.
    // The middle button must therefore react to its access key without having focus. It raises
    // Click alone, with no MouseDown or MouseUp.
    button->setCaption(QStringLiteral("&Calcular"));
    showWindow();
    buttons[0]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(buttons[0], Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(joined(recorder->events), "Click");
}

TEST_F(ButtonEventsTest, TwoStateButtonTogglesValueAfterMouseUpAndBeforeClick)
{
    // With check-box behaviour each click flips Value. The handlers read Value at the moment each
    // signal fires: MouseUp still sees the old value and Click sees the new one.
    button->setCheckBoxBehaviour(true);
    QStringList seen;
    QObject::connect(button, &XPButton::MouseUp, [&](int, int, float, float) {
        seen << QStringLiteral("MouseUp Value=%1").arg(button->Value());
    });
    QObject::connect(button, &XPButton::Click,
                     [&] { seen << QStringLiteral("Click Value=%1").arg(button->Value()); });
    showWindow();

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(joined(seen), "MouseUp Value=0 | Click Value=1");
    EXPECT_EQ(pixelAt(*button, 20, 5), kPressedShadeRow5) << "stays down while Value is true";

    seen.clear();
    // Space flips Value back and raises no MouseUp, so only the Click entry appears.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(joined(seen), "Click Value=0");
    EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);

    seen.clear();
    // Starting from Value false, the first press and release flips it to true. The double-click
    // press and its release raise no Click and must not flip it back.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_TRUE(button->Value()) << "a double click toggles once";
}

TEST_F(ButtonEventsTest, SettingValueRedrawsAtOnceAndRaisesNoEvent)
{
    struct Case {
        const char* name;
        bool twoState;
    };
    showWindow();
    QStringList notices;
    QObject::connect(button, &XPButton::propertyChanged, [&](const QString& key) { notices << key; });
    // Both a plain and a two-state button draw pressed while Value is true, so setValue alone
    // decides the look.
    for (const Case c : {Case{"plain button", false}, Case{"two-state button", true}}) {
        SCOPED_TRACE(c.name);
        button->setCheckBoxBehaviour(c.twoState);
        notices.clear();
        recorder->events.clear();

        button->setValue(true);
        EXPECT_TRUE(button->Value());
        EXPECT_EQ(pixelAt(*button, 20, 5), kPressedShadeRow5);
        button->setValue(true);
        EXPECT_EQ(notices, QStringList{QStringLiteral("VALUE")}) << "the same value changes nothing";

        button->setValue(false);
        EXPECT_FALSE(button->Value());
        EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);
        // Two notices in all, one for true and one for false; setValue raises none of the recorded
        // events, Click included.
        EXPECT_EQ(notices.size(), 2);
        EXPECT_TRUE(recorder->events.isEmpty()) << joined(recorder->events);
    }
}

TEST_F(ButtonEventsTest, DisabledButtonRaisesNothingEvenWhenDisabledBeforeShown)
{
    struct Case {
        const char* name;
        bool beforeShown;
    };
    button->setCaption(QStringLiteral("&Calcular"));
    // The first round disables before the first show, the second after showing. Each round ends by
    // re-enabling the button and hiding the window, so showWindow shows it afresh next time.
    for (const Case c : {Case{"disabled before shown", true}, Case{"disabled while shown", false}}) {
        SCOPED_TRACE(c.name);
        if (c.beforeShown)
            button->setEnabled(false);
        showWindow();
        if (!c.beforeShown)
            button->setEnabled(false);
        recorder->events.clear();
        // moves counts mouse moves apart from the events list, so both are reset.
        recorder->moves = 0;

        // Every input path is tried: click, double click, a move, space, and the access key sent
        // from button 0.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseMove(button, QPoint(20, 20));
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(buttons[0], Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(recorder->events.isEmpty()) << joined(recorder->events);
        EXPECT_EQ(recorder->moves, 0);
        EXPECT_EQ(pixelAt(*button, 20, 20), 0x8C9898u) << "disabled look";
        button->setEnabled(true);
        window.hide();
    }
}

TEST_F(ButtonEventsTest, WidgetSwitchedOffThroughQWidgetKeepsEnabledInStep)
{
    showWindow();
    // The cast calls QWidget's own setEnabled and bypasses the button's setter, so Enabled() must
    // follow the widget's enabled state by itself.
    static_cast<QWidget*>(button)->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    static_cast<QWidget*>(button)->setEnabled(true);
    EXPECT_TRUE(button->Enabled());
}

TEST_F(ButtonEventsTest, HoverStartsOnEntryAndEndsOnLeaveOrWhenThePollFindsThePointerGone)
{
    // A BackOver unlike the face colour makes the hover look visible to pixelAt.
    button->setBackOver(0x40C0F0);
    showWindow();
    button->clearFocus();
    // The pointer really travels: from nowhere into the button, within it, then out of it.
    QCursor::setPos(QPoint(-500, -500));
    QApplication::processEvents();
    QTest::mouseMove(button, QPoint(20, 20));
    QTest::mouseMove(button, QPoint(25, 20));
    EXPECT_EQ(joined(recorder->events), "MouseOver") << "one MouseOver however often it moves";
    EXPECT_EQ(pixelAt(*button, 20, 1), 0xCEF3FFu) << "hover look";

    // Leaving the widget ends it at once.
    QTest::mouseMove(&window, QPoint(5, 95));
    EXPECT_EQ(joined(recorder->events), "MouseOver | MOUSEOUT");
    EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);

    // So does the poll, where no leave notice comes.
    recorder->events.clear();
    // movePointer brings the pointer back in, which raises MouseOver again. Setting over to false
    // then makes the probe report the pointer gone while no leave event is sent. The loop waits up
    // to 100 rounds of 5 ms for the poll to raise MOUSEOUT.
    movePointer(button, QPoint(20, 20));
    probe->over = false;
    for (int i = 0; i < 100 && !recorder->events.contains(QStringLiteral("MOUSEOUT")); ++i)
        QTest::qWait(5);
    EXPECT_EQ(joined(recorder->events), "MouseOver | MOUSEOUT");
    EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);
}

TEST_F(ButtonEventsTest, LeftDragOutsideShowsNormalAndBackInsideShowsPressed)
{
    showWindow();
    // holdMouse leaves the left button down. The moves below change no button but list LeftButton
    // as held, as during a drag, and lastMoveButton 1 shows the move reports the left button.
    holdMouse(button, Qt::LeftButton, QPoint(10, 12));
    QMouseEvent outside(QEvent::MouseMove, QPointF(100, 12), button->mapToGlobal(QPointF(100, 12)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &outside);
    EXPECT_EQ(pixelAt(*button, 20, 5), kNormalShadeRow5);
    EXPECT_EQ(recorder->lastMoveButton, 1);
    // Back inside at (20, 12), the face is drawn pressed again while the button is still held.
    QMouseEvent inside(QEvent::MouseMove, QPointF(20, 12), button->mapToGlobal(QPointF(20, 12)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &inside);
    EXPECT_EQ(pixelAt(*button, 20, 5), kPressedShadeRow5);
}

TEST_F(ButtonEventsTest, ColoursSetWhileDesigningAlsoSetTheHoverColours)
{
    // With user mode off, setting BackColor or ForeColor also sets BackOver or ForeOver. With it
    // on they change alone, so the over colours keep the values set while designing.
    button->setUserMode(false);
    button->setBackColor(0x112233);
    button->setForeColor(0x445566);
    EXPECT_EQ(button->BackOver(), 0x112233u);
    EXPECT_EQ(button->ForeOver(), 0x445566u);
    button->setUserMode(true);
    button->setBackColor(0x778899);
    button->setForeColor(0xAABBCC);
    EXPECT_EQ(button->BackOver(), 0x112233u);
    EXPECT_EQ(button->ForeOver(), 0x445566u);
}

TEST_F(ButtonEventsTest, FontSizeReadsWholePointsHalvesToEvenAndWritingRemeasures)
{
    struct Case {
        double points;
        qint16 reads;
    };
    // Point sizes read back rounded to whole points, with halves going to the even number: 8.25
    // gives 8, 10.5 gives 10, 11.5 gives 12 and 9.75 gives 10.
    for (const Case c : {Case{8.25, 8}, Case{10.5, 10}, Case{11.5, 12}, Case{9.75, 10}}) {
        SCOPED_TRACE(c.points);
        QFont font = button->Font();
        font.setPointSizeF(c.points);
        button->setFont(font);
        EXPECT_EQ(button->FontSize(), c.reads);
    }
    // A fresh measurer records the point size it is asked to measure with, so setFontSize(14) must
    // reach it as 14.0.
    auto measurer = std::make_shared<FixedTextMeasurer>(30, 12);
    button->setTextMeasurer(measurer);
    button->setFontSize(14);
    EXPECT_EQ(button->FontSize(), 14);
    EXPECT_EQ(measurer->lastPointSize, 14.0);
}

TEST_F(ButtonEventsTest, GeometryIsInTwipsFifteenToThePixel)
{
    // Fifteen twips make one pixel: 150 is 10, 307 is 20.47 and keeps 20, 1200 is 80, and 457.5 is
    // 30.5 and keeps 30. Reading back multiplies the kept pixels by 15, so Top gives 300 and
    // Height gives 450 rather than the values written.
    button->setLeft(150);
    button->setTop(307);
    button->setWidth(1200);
    button->setHeight(457.5f);
    EXPECT_EQ(button->geometry(), QRect(10, 20, 80, 30));
    EXPECT_EQ(button->Left(), 150.0f);
    EXPECT_EQ(button->Top(), 300.0f);
    EXPECT_EQ(button->Width(), 1200.0f);
    EXPECT_EQ(button->Height(), 450.0f);
}
