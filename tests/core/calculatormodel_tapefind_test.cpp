// Find on the tape: the first search from the tape's first character, the same text again
// from just after the last occurrence, and "End of search".
#include "tapefixture.h"

namespace
{

class TapeFindTest : public TapeTest
{
protected:
    // Answers the search box with text and runs find with the caret where the view has it.
    std::optional<int> find(const char* text, int caret)
    {
        tapeBoxes.inputs = {QString::fromUtf8(text)};
        return model->mnuLocalizar_Click(caret);
    }

    // Runs find with the same answer until it fails, the caret following each selection as the
    // view moves it; the positions found.
    QList<int> findAll(const char* text)
    {
        QList<int> found;
        int caret = 0;
        while (const std::optional<int> at = find(text, caret)) {
            found.append(*at);
            caret = *at;
            if (found.size() > 20)
                break;
        }
        return found;
    }
};

TEST_F(TapeFindTest, SameTextAgainFindsTheNextOccurrenceUntilTheEndOfSearch)
{
    // Lines start at 28, 56, 84 (the three values), 112 (count) and 140 (total 15,00).
    type("5+5+5=");
    QSignalSpy selections(model.get(), &CalculatorModel::tapeSelectionRequested);
    QSignalSpy focus(model.get(), &CalculatorModel::tapeFocusRequested);

    EXPECT_EQ(findAll("5,00"), (QList<int>{48, 76, 104, 160}));

    ASSERT_EQ(selections.count(), 4);
    EXPECT_EQ(selections.at(1).at(0).toInt(), 76);
    EXPECT_EQ(selections.at(1).at(1).toInt(), 4);
    EXPECT_EQ(focus.count(), 5) << "the tape takes the focus for every search";
    ASSERT_FALSE(tapeBoxes.shown.isEmpty());
    EXPECT_EQ(tapeBoxes.shown.last().text, QStringLiteral("End of search"));
    EXPECT_EQ(tapeBoxes.shown.last().icon, MessageBoxes::Icon::Information);
}

TEST_F(TapeFindTest, NewSearchStartsAtTheTapesFirstCharacterAndIgnoresCase)
{
    type("5+3=");
    model->mnuEditar_Click();
    typeNote("Paid by Card");
    model->mnuEditar_Click();

    struct Case {
        const char* text;
        int caret;
        std::optional<int> found;
    };
    const std::vector<Case> cases = {
        {"15/03", 200, 1},                        // the header's date, whatever the caret
        {"  paid BY card  ", 0, at(" Paid") + 1}, // blanks around the answer are dropped
        {"T", 0, at(" T\r\n") + 1},
        {"cheque", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model->txtFita_LostFocus(); // every case is a new search
        EXPECT_EQ(find(c.text, c.caret), c.found);
    }
}

TEST_F(TapeFindTest, SearchBoxOffersTheLastTextUntilTheTapeLosesTheFocus)
{
    type("5+5=");
    EXPECT_EQ(find("5,00", 0), std::optional<int>(48));
    EXPECT_EQ(tapeBoxes.inputDefaults.last(), QString());
    EXPECT_EQ(tapeBoxes.inputTitles.last(), QStringLiteral(" Locate on List"));
    EXPECT_EQ(tapeBoxes.shown.last().text,
              QStringLiteral("Enter text/number to search through calculation list."));

    EXPECT_EQ(find("5,00", 48), std::optional<int>(76));
    EXPECT_EQ(tapeBoxes.inputDefaults.last(), QStringLiteral("5,00"));
    EXPECT_EQ(model->textoLocalizar(), QStringLiteral("5,00"));

    // After the focus has gone the same text is a new search again.
    model->txtFita_LostFocus();
    EXPECT_EQ(model->textoLocalizar(), QString());
    EXPECT_EQ(find("5,00", 76), std::optional<int>(48));
}

TEST_F(TapeFindTest, CancelledSearchDoesNothing)
{
    type("5+5=");
    QSignalSpy selections(model.get(), &CalculatorModel::tapeSelectionRequested);
    EXPECT_EQ(find("   ", 0), std::nullopt);
    EXPECT_EQ(find("", 0), std::nullopt);
    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(tapeBoxes.shown.size(), 2) << "only the two search boxes, no \"End of search\"";
}

TEST_F(TapeFindTest, TextFarBeyondSixteenBitPositionsIsFound)
{
    model->restoreTape(longTape(70000) + op("9.876,54", "+") + QStringLiteral("\r\n") + end() +
                       QStringLiteral("\r\n"));
    const int expected = at("9.876,54");
    ASSERT_GT(expected, 65535);
    EXPECT_EQ(find("9.876,54", 0), std::optional<int>(expected));
}

} // namespace
