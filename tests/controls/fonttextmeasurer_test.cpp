#include "controls/fonttextmeasurer.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace
{

// A caption measured before is answered from what is known; the answer must be the one a fresh
// measure gives for that caption, font and width, never another's.
TEST(FontTextMeasurerTest, KnownMeasuresAreThoseOfTheirOwnCaptionFontAndWidth)
{
    QFont plain = QApplication::font();
    plain.setPointSize(10);
    QFont bold = plain;
    bold.setBold(true);
    QFont large = plain;
    large.setPointSize(18);
    const QString captions[] = {QStringLiteral("&Calculadora"), QStringLiteral("Calculadora"),
                                QStringLiteral("Total geral do dia"), QStringLiteral("&&7")};
    const QFont fonts[] = {plain, bold, large};
    const int widths[] = {1 << 20, 40};

    FontTextMeasurer known;
    // Twice over: the second round is answered from what the first measured.
    for (int round = 0; round < 2; ++round) {
        for (const QString& caption : captions) {
            for (const QFont& font : fonts) {
                for (int width : widths) {
                    SCOPED_TRACE(caption.toStdString() + " " + font.toString().toStdString() + " " +
                                 std::to_string(width));
                    EXPECT_EQ(known.measure(caption, font, width),
                              FontTextMeasurer().measure(caption, font, width));
                }
            }
        }
    }
}

} // namespace
