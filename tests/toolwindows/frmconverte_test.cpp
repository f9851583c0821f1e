/*
 * Tests drive the unit-conversion window through the fixture's fake services: each test builds a
 * fresh window, types a value into txtValor1 and picks a unit row in lstTipo. They then read back
 * the indexed result boxes and their captions. Checks cover the typing filter, which rows show for
 * a unit, box widths for very long results, the sentence copied on Enter and the accessible names
 * along the Tab order. At most four result rows exist, indexed 0 to 3.
 */
#include "toolwindows/frmconverte.h"

#include "support/tabwalk.h"
#include "toolwindowfixture.h"

#include <QGroupBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace
{

class FrmConverteTest : public ToolWindowFixture
{
protected:
    // Replaces any earlier window and waits until it is active, because the focus checks that
    // follow only hold once the window has the keyboard.
    frmConverte& open()
    {
        window = std::make_unique<frmConverte>(fakes->services);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Result rows are addressed by index in their object names, "txtResult(0)" to "txtResult(3)";
    // the matching caption label shares the index.
    QLineEdit* result(int row) const { return child(*window, u"txtResult(%1)"_s.arg(row)); }
    QLabel* caption(int row) const { return child<QLabel>(*window, u"lblResult(%1)"_s.arg(row)); }

    std::unique_ptr<frmConverte> window;
};

TEST_F(FrmConverteTest, TypedValue_ConvertsLiveIntoTheRowsOfTheChosenUnit)
{
    open();
    QLineEdit* value = child(*window, u"txtValor1"_s);
    EXPECT_EQ(value, QApplication::focusWidget());
    // Of the three separators typed, only one survives, and the letter and the minus sign are
    // dropped, leaving "1,5".
    QTest::keyClicks(value, u"1.,5,a-"_s);
    EXPECT_EQ(u"1,5"_s, value->text()) << "only digits and one decimal symbol are typed";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(result(i)->isVisible()) << "no unit chosen: no rows";

    // Enter moves on to the list, which chooses the first unit as it takes the focus.
    QTest::keyClick(value, Qt::Key_Return);
    auto* list = child<QListWidget>(*window, u"lstTipo"_s);
    EXPECT_EQ(list, QApplication::focusWidget());
    EXPECT_EQ(0, list->currentRow());
    EXPECT_EQ(u"1,5"_s, value->text()) << "grouped on leaving: nothing to group";
    // The first unit fills three rows; the fourth stays empty. Decimals use a comma and thousands
    // a dot, as in "150.000,890094".
    const QStringList captions = {u"&PSI"_s, u"&KiloPascal (Kpa)"_s, u"&Pascal (Pa)"_s, QString()};
    const QStringList values = {u"21,755655"_s, u"150,000890094"_s, u"150.000,890094"_s, QString()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(captions[i], caption(i)->text());
        EXPECT_EQ(values[i], result(i)->text());
        // A row is visible exactly when it has a value, so the empty fourth row is hidden.
        EXPECT_EQ(!values[i].isEmpty(), result(i)->isVisible());
    }

    // Another unit: its rows, and the others go.
    list->setCurrentRow(8);
    EXPECT_EQ(u"&Graus Fahrenheit"_s, caption(0)->text());
    EXPECT_EQ(u"34,7"_s, result(0)->text());
    EXPECT_FALSE(result(1)->isVisible());
    EXPECT_EQ(QString(), caption(1)->text());

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FrmConverteTest, LongResult_IsShownWholeNeverCut)
{
    open();
    QLineEdit* value = child(*window, u"txtValor1"_s);
    // Twenty nines give the widest results, and row 2 must reach at least 30 characters so the
    // width checks below are meaningful.
    QTest::keyClicks(value, u"99999999999999999999"_s);
    child<QListWidget>(*window, u"lstTipo"_s)->setCurrentRow(0);
    const QString longest = result(2)->text();
    ASSERT_GE(longest.size(), 30) << longest.toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* box = result(i);
        const int textWidth = box->fontMetrics().horizontalAdvance(box->text());
        // The 8 pixels of slack leave room for the box's frame and margins, so no digit is
        // clipped.
        EXPECT_GT(box->width() - 8, textWidth) << "box " << box->width() << ", text " << textWidth;
        const QRect inWindow(box->mapTo(window.get(), QPoint(0, 0)), box->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << "the window widens with its boxes";
        EXPECT_TRUE(child<QGroupBox>(*window, u"Frame1"_s)->geometry().contains(inWindow));
    }
}

TEST_F(FrmConverteTest, EnterOnAResult_CopiesTheSentence)
{
    open();
    QTest::keyClicks(child(*window, u"txtValor1"_s), u"1,5"_s);
    child<QListWidget>(*window, u"lstTipo"_s)->setCurrentRow(0);
    result(0)->setFocus();
    QTest::keyClick(result(0), Qt::Key_Return);
    // The copied sentence has the form "value source-unit = result caption", and it keeps the
    // caption's "&" as it stands.
    EXPECT_EQ(u"1,5 Bar = 21,755655 &PSI"_s, fakes->clipboard.text());
    ASSERT_EQ(1, fakes->boxes.shown.size());
    EXPECT_EQ(u" Converter Pesos e Medidas"_s, fakes->boxes.shown.at(0).title);
}

} // namespace

// The value box, the list and the result rows are each named by the caption beside them.
TEST_F(FrmConverteTest, TabOrder_VisitsOnlyNamedControls)
{
    open();
    child(*window, u"txtValor1"_s)->setFocus(Qt::TabFocusReason);
    // Typing first gives the window a value before the walk, which starts from the value box.
    QTest::keyClicks(child(*window, u"txtValor1"_s), u"12"_s);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    EXPECT_GT(stops.size(), 2u) << describeStops(stops);
}
