// The properties page without a window: the icon size, the colour depth, and what applying
// them does to the list.
#include "editorfixture.h"

#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/editor/imagelistsizemodel.h"
#include "imagelist/imagelisthandle.h"

using namespace ImageListEditorNames;

namespace
{

using Answer = MessageBoxes::Answer;

// The size page's model is given only the message boxes; each test hands it the list through fill.
class PropertiesPage : public EditorFixture
{
protected:
    // A 16 x 16 list of count images, keyed K1, K2, ...; the page then shows it.
    void fill(int count, int depth = 0)
    {
        list.setIconSizeX(16);
        list.setIconSizeY(16);
        // The depth is set before Clear and the adds, and SelectionChanged then loads size and
        // depth into the boxes without marking the page changed.
        list.setColourDepth(depth);
        list.Clear();
        for (int n = 1; n <= count; ++n) {
            IconImage icon = IconImage::fromPicture(solid(16, 16, qRgb(40 * n, 0, 0)));
            ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon, QStringLiteral("K%1").arg(n)));
        }
        model.PropertyPage_SelectionChanged(list);
    }
    void typeSize(const QString& width, const QString& height)
    {
        model.txtIconSize_Change(0, width);
        model.txtIconSize_Change(1, height);
    }
    QStringList boxTexts() const { return {model.iconSizeText(0), model.iconSizeText(1)}; }

    qornImageList list;
    ImageListSizeModel model{boxes};
};

TEST_F(PropertiesPage, ShowsTheListsSizeAndDepthWithoutMarkingChanged)
{
    fill(0, 24);
    EXPECT_EQ(boxTexts(), QStringList({"16", "16"}));
    // A depth of 24 shows as index 4 of the combo box; index 5 stands for 32.
    EXPECT_EQ(model.colourDepthIndex(), 4);
    EXPECT_FALSE(model.changed());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(PropertiesPage, ApplyingANewSize_RebuildsEveryImageWithItsKey)
{
    fill(3);
    const std::vector<QRgb> before = middlesOf(list);
    // Only the width differs, but that is enough to mark the page changed.
    typeSize("24", "16");
    EXPECT_TRUE(model.changed());
    boxes.answers = {Answer::Yes};
    // The Yes answers the distortion question, and the list is rebuilt at 24 x 16 with the same
    // keys and middle colours.
    EXPECT_TRUE(model.PropertyPage_ApplyChanges());

    EXPECT_EQ(boxes.texts(), QStringList({kDistortApply}));
    EXPECT_EQ(list.IconSizeX(), 24);
    EXPECT_EQ(list.IconSizeY(), 16);
    ASSERT_NE(list.hIml(), nullptr);
    EXPECT_EQ(list.hIml()->width(), 24) << "the images are at the new size";
    EXPECT_EQ(keysOf(list), QStringList({"K1", "K2", "K3"}));
    EXPECT_EQ(middlesOf(list), before);
    // A successful apply clears the changed flag.
    EXPECT_FALSE(model.changed());
}

TEST_F(PropertiesPage, ApplyingANewSizeToAnEmptyList_AsksNothing)
{
    // An empty list has nothing to distort, so the new size is applied without a question.
    fill(0);
    typeSize("32", "32");
    EXPECT_TRUE(model.PropertyPage_ApplyChanges());
    EXPECT_TRUE(boxes.shown.isEmpty());
    ASSERT_NE(list.hIml(), nullptr);
    EXPECT_EQ(list.hIml()->width(), 32);
}

TEST_F(PropertiesPage, RefusingTheNewSize_KeepsEverythingAndShowsTheOldSize)
{
    fill(2);
    // Depth index 5 and size 48 are both pending. No refuses the whole apply: neither is written,
    // the boxes go back to 16, and the page stays changed.
    model.cboColourDepth_Click(5);
    typeSize("48", "48");
    boxes.answers = {Answer::No};
    EXPECT_FALSE(model.PropertyPage_ApplyChanges());
    EXPECT_EQ(boxTexts(), QStringList({"16", "16"}));
    EXPECT_EQ(list.IconSizeX(), 16);
    EXPECT_EQ(list.ColourDepth(), 0) << "the colour depth is not written either";
    EXPECT_EQ(list.ImageCount(), 2);
    EXPECT_TRUE(model.changed());
}

TEST_F(PropertiesPage, ApplyingTheColourDepthAlone_RebuildsNothing)
{
    fill(2);
    // The handle pointer is kept so the test can show that a depth-only apply reuses the same
    // list.
    const ImageListHandle* handle = list.hIml();
    model.cboColourDepth_Click(5);
    EXPECT_TRUE(model.PropertyPage_ApplyChanges());
    EXPECT_EQ(list.ColourDepth(), 32);
    EXPECT_EQ(list.hIml(), handle) << "the same list, not a rebuilt one";
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(PropertiesPage, SizesTheFileCannotHold_AreRefusedAndNothingIsWritten)
{
    const struct {
        const char* width;
        const char* height;
    } cases[] = {{"abc", "16"}, {"16", ""}, {"0", "16"}, {"16", "-3"}, {"1e12", "16"}, {"40000", "40000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        fill(1);
        boxes.shown.clear();
        model.cboColourDepth_Click(3);
        typeSize(QString::fromLatin1(c.width), QString::fromLatin1(c.height));
        EXPECT_FALSE(model.PropertyPage_ApplyChanges());
        EXPECT_EQ(boxes.texts(), QStringList({kInvalidSize}));
        EXPECT_EQ(list.IconSizeX(), 16);
        EXPECT_EQ(list.IconSizeY(), 16);
        EXPECT_EQ(list.ColourDepth(), 0);
        EXPECT_EQ(list.ImageCount(), 1);
    }
}

// Size buttons only fill the boxes: button 2 gives 32 and button 4 gives 72. The distortion
// question comes only when images exist and the size differs.
TEST_F(PropertiesPage, SizeButtons_AskOnlyWhenImagesWouldBeDistorted)
{
    const struct {
        const char* name;
        int images;
        int button;
        QList<Answer> answers;
        QStringList asked;
        QStringList boxes;
    } cases[] = {
        {"no images", 0, 2, {}, {}, {"32", "32"}},
        {"the size the list has", 3, 0, {}, {}, {"16", "16"}},
        {"another size, yes", 3, 4, {Answer::Yes}, {kDistortQuestion}, {"72", "72"}},
        {"another size, no", 3, 1, {Answer::No}, {kDistortQuestion}, {"16", "16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.images);
        boxes.shown.clear();
        boxes.answers = c.answers;
        model.cmdSize_Click(c.button);
        EXPECT_EQ(boxes.texts(), c.asked);
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(list.IconSizeX(), 16) << "only applying writes the list";
    }
}

TEST_F(PropertiesPage, LoweringTheDepth_AsksWhenImagesAreStored)
{
    // Lowering from index 4 to 1 on an empty list asks nothing.
    fill(0);
    model.cboColourDepth_Click(4);
    model.cboColourDepth_Click(1);
    EXPECT_TRUE(boxes.shown.isEmpty()) << "an empty list has nothing to lose";

    // With images stored at depth 24, lowering asks kDecreaseDepth. No restores index 4 and leaves
    // the page unchanged; Yes accepts the lower depth.
    fill(2, 24);
    boxes.answers = {Answer::No};
    model.cboColourDepth_Click(2);
    EXPECT_EQ(boxes.texts(), QStringList({kDecreaseDepth}));
    EXPECT_EQ(model.colourDepthIndex(), 4);
    EXPECT_FALSE(model.changed());

    boxes.answers = {Answer::Yes};
    model.cboColourDepth_Click(2);
    EXPECT_EQ(model.colourDepthIndex(), 2);
    EXPECT_TRUE(model.changed());

    // Turning to another list (a file opened) is no lowering by the user.
    boxes.shown.clear();
    // fill hands over another list through SelectionChanged, which sets the lower depth without
    // asking.
    fill(2, 0);
    EXPECT_EQ(model.colourDepthIndex(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

} // namespace
