/*
 * Runs SelectOnFocus through a table of focus arrivals. Each case builds a fresh line edit holding
 * the same text with the caret at its start, and installs the filter with an arrival rule and a
 * click rule. It then sends a synthetic focus-in with the case's reason, clicks near the left edge
 * if the case asks for it, and drains the event queue. Last, it compares the selected text with
 * the expectation: either the whole text or nothing.
 */
#include "controls/selectonfocus.h"
#include "support/printers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// How each rule answers each way the focus can arrive: the box's selection once every event of
// the arrival has been handled.
TEST(SelectOnFocus, EachRuleSelectsOnTheArrivalsItNames)
{
    using Arrival = SelectOnFocus::Arrival;
    using Click = SelectOnFocus::Click;
    struct Case {
        const char* name;
        Arrival arrival;
        Click click;
        bool enabled;
        Qt::FocusReason reason;
        bool clicked; // a click at the start of the text follows the focus
        QString selected;
    };
    const QString text = QStringLiteral("12,50");
    const std::vector<Case> cases = {
        {"Tab", Arrival::Any, Click::PlacesCaret, true, Qt::TabFocusReason, false, text},
        {"the program", Arrival::Any, Click::PlacesCaret, true, Qt::OtherFocusReason, false, text},
        {"a click that places the caret",
         Arrival::Any,
         Click::PlacesCaret,
         true,
         Qt::MouseFocusReason,
         true,
         {}},
        {"a click that selects", Arrival::Any, Click::Selects, true, Qt::MouseFocusReason, true, text},
        {"the window coming back, any arrival", Arrival::Any, Click::PlacesCaret, true,
         Qt::ActiveWindowFocusReason, false, text},
        {"the window coming back, user's moves only",
         Arrival::UsersMove,
         Click::PlacesCaret,
         true,
         Qt::ActiveWindowFocusReason,
         false,
         {}},
        {"a closed popup, user's moves only",
         Arrival::UsersMove,
         Click::PlacesCaret,
         true,
         Qt::PopupFocusReason,
         false,
         {}},
        {"switched off", Arrival::Any, Click::Selects, false, Qt::OtherFocusReason, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        edit.resize(120, 24);
        edit.setText(text);
        // The caret starts at 0, so an empty selection afterwards means nothing was selected, and
        // a click at x = 2 leaves the caret where it already was.
        edit.setCursorPosition(0);
        // The result of install is used at once to switch the filter on or off; the last case
        // shows that a switched-off filter selects nothing, even with Click::Selects.
        SelectOnFocus::install(&edit, c.arrival, c.click)->setEnabled(c.enabled);
        QFocusEvent focusIn(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&edit, &focusIn);
        if (c.clicked)
            QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(2, edit.height() / 2));
        // Pending events are handled before the check, so the selection is read as it stands once
        // the whole arrival is over.
        QCoreApplication::processEvents();
        EXPECT_EQ(edit.selectedText(), c.selected);
    }
}

} // namespace
