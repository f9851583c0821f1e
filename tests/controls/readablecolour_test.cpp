#include "controls/readablecolour.h"

#include "support/contrast.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

using namespace Contrast;

// A box on a background of the window's own, under a dark desktop, in each state it can be in:
// its text reads in every one of them, and a disabled one still looks fainter than an enabled one.
TEST(ReadableColour, ABoxOnItsOwnBackgroundReadsInEveryState)
{
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
    struct Case {
        const char* name;
        QColor background;
        QColor text;
    };
    const std::vector<Case> cases = {
        {"white field, black text", Qt::white, Qt::black},
        {"light cyan answer, black text", QColor(192, 255, 255), Qt::black},
        {"light yellow box, dark blue text", QColor(255, 255, 192), QColor(0, 0, 192)},
    };
    enum class State { Plain, ReadOnly, Disabled, Placeholder };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<State, double> reads;
        for (State state : {State::Plain, State::ReadOnly, State::Disabled, State::Placeholder}) {
            SCOPED_TRACE(int(state));
            QLineEdit box;
            box.resize(160, 28);
            ReadableColour::fixColours(&box, c.background, c.text);
            if (state == State::Placeholder)
                box.setPlaceholderText(QStringLiteral("Favorecido"));
            else
                box.setText(QStringLiteral("1.234,00 Goiânia"));
            box.setReadOnly(state == State::ReadOnly);
            box.setEnabled(state != State::Disabled);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            const QImage picture = pictureOf(&box);
            EXPECT_EQ(QColor(picture.pixel(box.width() - 6, box.height() / 2)), c.background)
                << "the box lost its own background";
            reads[state] = readability(picture, box.rect().adjusted(3, 3, -3, -3));
            EXPECT_GE(reads[state], kReadable);
        }
        EXPECT_LT(reads[State::Disabled], reads[State::Plain]) << "a disabled box looks enabled";
    }
    QApplication::setPalette(saved);
}

} // namespace
