/*
 * Drives CommonDialog through a fake file picker and a fake colour picker, so each test sets the
 * fake's answer, makes one call and then checks both the call's results and the request the fake
 * recorded. The file tests show how the pipe-separated filter text and the one-based filter index
 * become the request's name filters and zero-based selected filter. They also show that a
 * multi-file answer comes back as the folder and bare names joined by NUL characters. The colour
 * tests check the conversion between an integer with red in its low byte and QColor, and that the
 * sixteen custom boxes start from the palette and carry over between calls on the same dialog.
 */
#include "platform/colorpicker.h"
#include "platform/commondialog.h"
#include "platform/filepicker.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// Each test gets fresh fakes and a fresh dialog, so custom colours kept by one test never reach
// another.
class CommonDialogTest : public testing::Test
{
protected:
    // The Save call of the tape and the cheque backup.
    bool saveTape(QString& name, QString& title)
    {
        // The filter has two pairs and index 1, so the request should select filter 0, and
        // "All|*.*" is expected to become "All (*)".
        return m_dialog.ShowFileDialog(name, title, false, false, false, true,
                                       "Text Files (*.txt)|*.txt|All|*.*", 1, "/home/ana/Docs", "Save tape",
                                       "txt", nullptr, 2050, false);
    }
    // The image page's Open call.
    bool openIcons(QString& name, QString& title)
    {
        // Index 2 of two filter pairs should select filter 1. The trailing semicolon in the cursor
        // patterns must not add an empty pattern.
        return m_dialog.ShowFileDialog(name, title, true, false, false, false,
                                       "Icon Files (*.ICO)|*.ICO|Cursor Files (*.CUR;*.ANI)|*.CUR;*.ANI;", 2,
                                       "/home/ana/icons", "Choose Icon to add", "ICO", nullptr, 524800, true);
    }

    FakeFilePicker m_files;
    FakeColorPicker m_colors;
    // Declared after the fakes because members are built in declaration order, so both fakes exist
    // before the dialog is built with them.
    CommonDialog m_dialog{m_files, m_colors};
};

TEST_F(CommonDialogTest, Cancel_EmptiesBothNamesAndReturnsFalse)
{
    QString name = "/home/ana/Docs/Quorvax.txt";
    QString title = "Quorvax.txt";
    // An empty answer is the fake's way of acting out a cancelled dialog.
    m_files.answer = std::nullopt;
    EXPECT_FALSE(saveTape(name, title));
    EXPECT_EQ(name, "");
    EXPECT_EQ(title, "");
}

TEST_F(CommonDialogTest, SaveDialog_AsksWithTheCallersSettings)
{
    // Only the text before the first NUL is meant as the current name. The text after it must not
    // reach the request's fileName.
    QString name = QStringLiteral("Quorvax.txt") + QChar(0) + "old garbage";
    QString title;
    m_files.answer = QStringList{"/home/ana/Docs/fita de março.txt"};
    ASSERT_TRUE(saveTape(name, title));
    EXPECT_EQ(name, "/home/ana/Docs/fita de março.txt");
    EXPECT_EQ(title, "fita de março.txt");

    const FileDialogRequest& r = m_files.request;
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, "Save tape");
    EXPECT_EQ(r.folder, "/home/ana/Docs");
    EXPECT_EQ(r.fileName, "Quorvax.txt");
    EXPECT_EQ(r.nameFilters, (QStringList{"Text Files (*.txt)", "All (*)"}));
    EXPECT_EQ(r.selectedFilter, 0);
    EXPECT_EQ(r.defaultSuffix, "txt");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_FALSE(r.fileMustExist);
    EXPECT_FALSE(r.multiSelect);
}

TEST_F(CommonDialogTest, FilterIndex_IsOneBasedAndOutOfRangeShowsTheFirst)
{
    // Each pair is the index passed and the zero-based filter expected for the two pairs "A" and
    // "B": 1 gives 0 and 2 gives 1, while 0, 3 and -1 fall outside and all give 0.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {0, 0}, {3, 0}, {-1, 0}};
    m_files.answer = QStringList{"/a.txt"};
    for (const auto& [index, shown] : cases) {
        SCOPED_TRACE("filter index " + std::to_string(index));
        QString name, title;
        // Empty folder, title and suffix are given, so only the filter index varies between cases.
        m_dialog.ShowFileDialog(name, title, false, false, false, false, "A|*.a|B|*.b", index, "", "", "",
                                nullptr, 0, true);
        EXPECT_EQ(m_files.request.selectedFilter, shown);
    }
}

TEST_F(CommonDialogTest, MultiSelectFromMoreFlags_GivesFolderAndNamesSeparatedByNull)
{
    QString name, title = "stale";
    m_files.answer = QStringList{"/home/ana/icons/a.ico", "/home/ana/icons/b c.ico", "/home/ana/icons/d.cur"};
    ASSERT_TRUE(openIcons(name, title));
    EXPECT_TRUE(m_files.request.multiSelect) << "0x200 in the more flags allows several files";
    EXPECT_TRUE(m_files.request.fileMustExist);
    EXPECT_TRUE(m_files.request.open);
    EXPECT_EQ(m_files.request.selectedFilter, 1);
    EXPECT_EQ(m_files.request.defaultSuffix, "ICO");
    EXPECT_EQ(m_files.request.title, "Choose Icon to add");
    // The title was "stale" before the call, so this shows that a multi-select answer clears it
    // instead of leaving the old text.
    EXPECT_EQ(title, "");
    // Three files from one folder come back as the folder first and then each bare name, with NUL
    // characters between them. Names with spaces stay whole.
    EXPECT_EQ(name.split(QChar(0)), (QStringList{"/home/ana/icons", "a.ico", "b c.ico", "d.cur"}));
    // StripNull on a multi-select answer gives only the folder, because the folder comes before
    // the first NUL.
    EXPECT_EQ(CommonDialog::StripNull(name), "/home/ana/icons");
}

// With one file the answer is its full path, not a folder and a name, so a caller must not always
// split at NUL.
TEST_F(CommonDialogTest, MultiSelectWithOneFile_GivesItsFullPathAndNoTitle)
{
    QString name, title;
    m_files.answer = QStringList{"/home/ana/icons/a.ico"};
    ASSERT_TRUE(openIcons(name, title));
    EXPECT_EQ(name, "/home/ana/icons/a.ico");
    EXPECT_EQ(title, "");
}

TEST(CommonDialogText, StripNull_CutsAtTheFirstNullCharacter)
{
    // These cases cover a text with no NUL, a text cut at the first of two NULs, a leading NUL
    // that gives an empty text, and an empty input.
    const std::vector<std::pair<QString, QString>> cases = {
        {"abc", "abc"},
        {QStringLiteral("ab") + QChar(0) + "cd" + QChar(0), "ab"},
        {QString(QChar(0)) + "x", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CommonDialog::StripNull(text), expected);
    }
}

TEST(CommonDialogColors, ColorValues_HaveRedInTheLowByte)
{
    struct Case {
        qint32 value;
        QColor color;
    };
    // Each value has red in its lowest byte, so 0x123456 is red 0x56, green 0x34 and blue 0x12.
    // Each case is checked in both directions.
    const std::vector<Case> cases = {
        {0x0000FF, QColor(255, 0, 0)}, {0x00FF00, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)}, {0x123456, QColor(0x56, 0x34, 0x12)},
        {0, QColor(0, 0, 0)},          {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.value, 16).toStdString());
        EXPECT_EQ(CommonDialog::toQColor(c.value), c.color);
        EXPECT_EQ(CommonDialog::toColorRef(c.color), c.value);
    }
    // -1 maps to an invalid QColor and back, which is how "no colour" passes both ways.
    EXPECT_FALSE(CommonDialog::toQColor(-1).isValid());
    EXPECT_EQ(CommonDialog::toColorRef(QColor()), -1);
}

TEST_F(CommonDialogTest, ColorChosen_ReturnsItAsAColorValue)
{
    qint32 colour = 0x123456;
    m_colors.answer = QColor(1, 2, 3);
    EXPECT_TRUE(m_dialog.ShowColorDialog(colour, true, false, false, nullptr));
    // The starting value 0x123456 should reach the picker already converted to red 0x56, green
    // 0x34 and blue 0x12.
    EXPECT_EQ(m_colors.shownInitial, QColor(0x56, 0x34, 0x12));
    // The chosen QColor(1, 2, 3) comes back with red in the low byte as 0x030201.
    EXPECT_EQ(colour, 0x030201);
}

TEST_F(CommonDialogTest, ColorCancelled_GivesMinusOneAndFalse)
{
    qint32 colour = 0x123456;
    m_colors.answer = std::nullopt;
    // Cancelling overwrites the caller's colour with -1 as well as returning false.
    EXPECT_FALSE(m_dialog.ShowColorDialog(colour, false, true, false, nullptr));
    EXPECT_EQ(colour, -1);
}

TEST_F(CommonDialogTest, CustomColors_StartFromTheDesktopAndLastForTheRun)
{
    const std::array<qint32, 16> system = CommonDialog::systemColors(QGuiApplication::palette());
    qint32 colour = 0;
    m_colors.answer = std::nullopt;
    // The fake changes box 3 while it is shown and then cancels. The next call shows that the
    // change is kept even though nothing was chosen.
    m_colors.editBox = std::make_pair(3, QColor(10, 20, 30));
    m_dialog.ShowColorDialog(colour, true, false, false, nullptr);
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        // On the first call the sixteen boxes the picker sees match, one for one, the colours
        // taken from the application palette.
        EXPECT_EQ(CommonDialog::toColorRef(m_colors.shownBoxes[i]), system[i]);
    }

    m_colors.editBox.reset();
    m_colors.answer = QColor(10, 20, 30);
    colour = 0;
    m_dialog.ShowColorDialog(colour, true, false, false, nullptr);
    EXPECT_EQ(m_colors.shownBoxes[3], QColor(10, 20, 30)) << "the second dialog shows what the first left";
    // Boxes the first dialog left alone still hold their palette colours.
    EXPECT_EQ(CommonDialog::toColorRef(m_colors.shownBoxes[0]), system[0]);
    // customColors() shows the same kept boxes in the integer form.
    EXPECT_EQ(m_dialog.customColors()[3], CommonDialog::toColorRef(QColor(10, 20, 30)));
}

TEST(CommonDialogColors, SystemColors_FollowThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    const std::array<qint32, 16> colors = CommonDialog::systemColors(palette);
    // Box 15 follows the palette's active Button colour and box 13 its active Highlight colour,
    // each converted with red in the low byte.
    EXPECT_EQ(colors[15], 0x030201) << "button face";
    EXPECT_EQ(colors[13], 0x060504) << "highlight";
}

} // namespace
