// The tool windows on a screen scaled to twice its size (the scale factor 2 is chosen by this
// program's own start): every picture is drawn at the screen's pixels, not a small one scaled up.
#include "toolwindows/frmregra.h"

#include "controls/xpbutton.h"
#include "toolwindowfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace
{

class ScaledScreenTest : public ToolWindowFixture
{
};

TEST_F(ScaledScreenTest, TheRuleOfThreesPicturesAreDrawnAtTheScreensPixels)
{
    frmRegra window(fakes->services, fakes->printer);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.devicePixelRatioF(), 2.0) << "the program runs without its scale factor";

    // The guided example ends on an answer, which shows its arrows.
    fakes->boxes.answer = MessageBoxes::Answer::Yes;
    QTest::mouseClick(window.findChild<XPButton*>(u"cmdExemplo"_s), Qt::LeftButton);
    QTest::mouseClick(window.findChild<XPButton*>(u"cmdCalcular"_s), Qt::LeftButton);

    for (const QString& name : {u"Image1"_s, u"imgVal(0)"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto* label = window.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        const QPixmap picture = label->pixmap();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), label->size()) << "the picture fills its place";
    }
}

} // namespace
