// The images page without a window: adding from files, keys, order, removal, the transparent
// colour and the strip.
#include "editorfixture.h"

#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/editor/imagelistimagesmodel.h"
#include "imagelist/imagelisthandle.h"

#include <QFileInfo>

using namespace ImageListEditorNames;

namespace
{

// Fully opaque colours, so any alpha of 0 in a test comes from transparency handling.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kMagenta = 0xFFFF00FF;

// The page's model works on a standalone list. After each change to the list, SetUp and the
// helpers hand the list to the model again through PropertyPage_SelectionChanged, so the model
// sees the current image count.
class ImagesPage : public EditorFixture
{
protected:
    void SetUp() override
    {
        list.setIconSizeX(16);
        list.setIconSizeY(16);
        list.Clear();
        model.PropertyPage_SelectionChanged(list);
    }

    // Adds one 16 x 16 image of colour, keyed key, at the end.
    void addImage(QRgb colour, const QString& key = {})
    {
        IconImage icon = IconImage::fromPicture(solid(16, 16, colour));
        // An empty key is passed as a null QVariant rather than as an empty string.
        ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon, key.isEmpty() ? QVariant() : key));
        model.PropertyPage_SelectionChanged(list);
    }

    // What the Add dialog answers when several files are chosen: the folder, then the names.
    QString chosen(const QStringList& paths) const
    {
        // One file is returned as it is. Several are joined with NUL characters, with the first
        // file's folder first: {"/d/a.ico", "/d/b.ico"} gives "/d", NUL, "a.ico", NUL, "b.ico".
        // Every name is taken as lying in that first folder.
        if (paths.size() == 1)
            return paths.first();
        QStringList parts{QFileInfo(paths.first()).absolutePath()};
        for (const QString& p : paths)
            parts << QFileInfo(p).fileName();
        return parts.join(QChar(0));
    }

    qornImageList list;
    ImageListImagesModel model{boxes, dialogs};
};

TEST_F(ImagesPage, AddingBitmapStrip_GivesOneImagePerFrameNumberedByFileName)
{
    // A three-frame bmp strip of red, green and blue, with kYellow given as strip's last argument.
    const QString file = writeImage("toolbar.bmp", strip(16, 16, {kRed, kGreen, kBlue}, kYellow), "bmp");
    // With keys turned on, a strip's images are keyed by the upper-case file name without its
    // extension, plus ":n" for each frame.
    model.chkSetKeys_Click(true);
    model.addFiles(file);

    ASSERT_EQ(list.ImageCount(), 3);
    EXPECT_EQ(keysOf(list), QStringList({"TOOLBAR:1", "TOOLBAR:2", "TOOLBAR:3"}));
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kRed, kGreen, kBlue}));
    // Adding to an empty list selects the first new image, and the index text counts from 1.
    EXPECT_EQ(model.selectedIndex(), 0);
    EXPECT_EQ(model.indexText(), "1 of 3");
    EXPECT_TRUE(model.changed());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ImagesPage, AddingFromFiles_PlacesKeysAndOrderAsChosen)
{
    const QString save = write("save.ico", iconBytes(solid(16, 16, kRed)));
    const QString open = write("open.ico", iconBytes(solid(16, 16, kGreen)));
    const QString print = writeImage("print.png", solid(16, 16, kBlue), "png");
    // A folder whose name starts with a dot, for the case where a dot in the folder must not be
    // taken as an extension.
    QDir(m_dir.path()).mkdir(".icons");
    const QString hidden = write(".icons/folder.ico", iconBytes(solid(16, 16, kYellow)));
    const QString strip2 = writeImage("arrows.bmp", strip(16, 16, {kYellow, kMagenta}, kYellow), "bmp");

    // In the third case A1 is selected. Each added file goes straight after the selection, so the
    // later files push the earlier ones back: save, open, print gives A1, PRINT, OPEN, SAVE, A2.
    const struct {
        const char* name;
        int existing; // images in the list before, keyed A1, A2, ...
        int selected; // the image selected before adding (0-based)
        QStringList files;
        bool setKeys;
        QStringList keys;
    } cases[] = {
        {"one icon into an empty list", 0, 0, {save}, true, {"SAVE"}},
        {"keys only when asked", 0, 0, {save}, false, {""}},
        {"several files land after the selected image, the later before the earlier",
         2,
         0,
         {save, open, print},
         true,
         {"A1", "PRINT", "OPEN", "SAVE", "A2"}},
        {"a dot in a folder's name is no extension", 1, 0, {hidden}, true, {"A1", "FOLDER"}},
        {"a strip after the selected image numbers only its own images",
         3,
         1,
         {strip2},
         true,
         {"A1", "A2", "ARROWS:1", "ARROWS:2", "A3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        for (int n = 1; n <= c.existing; ++n)
            addImage(kMagenta, QStringLiteral("A%1").arg(n));
        model.PropertyPage_SelectionChanged(list);
        // cmdNext_Click moves the selection one image forward per call.
        for (int i = 0; i < c.selected; ++i)
            model.cmdNext_Click();
        model.chkSetKeys_Click(c.setKeys);
        model.addFiles(chosen(c.files));
        EXPECT_EQ(keysOf(list), c.keys);
        EXPECT_EQ(model.selectedIndex(), c.selected) << "the selection stays where it was";
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST_F(ImagesPage, AddingAFileThatGivesNoImage_SaysSoAndGoesOnWithTheNext)
{
    // The broken file produces one information message naming it; the good file after it is still
    // added.
    const QString broken = write("broken.ico", "not an icon at all");
    const QString good = write("good.ico", iconBytes(solid(16, 16, kRed)));
    model.addFiles(chosen({broken, good}));

    EXPECT_EQ(boxes.texts(), QStringList({notLoaded(broken)}));
    EXPECT_EQ(boxes.shown.first().icon, MessageBoxes::Icon::Information);
    EXPECT_EQ(list.ImageCount(), 1);
}

TEST_F(ImagesPage, AddDialog_AsksForSeveralImageFilesAndACancelAddsNothing)
{
    // With no answer, the dialog counts as cancelled and nothing is added.
    files.answer.reset();
    model.cmdAdd_Click();
    EXPECT_EQ(files.request.title, "Choose Icon to add");
    EXPECT_TRUE(files.request.open);
    EXPECT_TRUE(files.request.multiSelect);
    EXPECT_TRUE(files.request.fileMustExist);
    ASSERT_FALSE(files.request.nameFilters.isEmpty());
    // The filter lists each extension in upper and lower case so matching does not depend on case.
    EXPECT_EQ(files.request.nameFilters.first(),
              "ImageList Pictures (*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF) (*.ICO *.CUR "
              "*.ANI *.BMP *.DIB *.GIF *.ico *.cur *.ani *.bmp *.dib *.gif)");
    EXPECT_EQ(list.ImageCount(), 0);

    files.answer = QStringList{write("a1.ico", iconBytes(solid(16, 16, kRed))),
                               write("b1.ico", iconBytes(solid(16, 16, kGreen)))};
    model.cmdAdd_Click();
    // Into an empty list each file goes to the end.
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kRed, kGreen}));
}

TEST_F(ImagesPage, AnimatedCursor_AllFramesOrTheFirst)
{
    const std::vector<QImage> frames{solid(16, 16, kRed),    solid(16, 16, kGreen),   solid(16, 16, kBlue),
                                     solid(16, 16, kYellow), solid(16, 16, kMagenta), solid(16, 16, kRed)};
    const QString file = write("busy.ani", aniBytes(frames));
    model.chkSetKeys_Click(true);

    // Yes to the load-all-frames question gives six images keyed BUSY:1 to BUSY:6. No, below,
    // gives only the first frame, keyed BUSY without a number.
    boxes.answers = {MessageBoxes::Answer::Yes};
    model.addFiles(file);
    EXPECT_EQ(boxes.texts(), QStringList({loadAllFrames(file)}));
    EXPECT_EQ(keysOf(list), QStringList({"BUSY:1", "BUSY:2", "BUSY:3", "BUSY:4", "BUSY:5", "BUSY:6"}));
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kRed, kGreen, kBlue, kYellow, kMagenta, kRed}));

    list.Clear();
    model.PropertyPage_SelectionChanged(list);
    boxes.answers = {MessageBoxes::Answer::No};
    model.addFiles(file);
    EXPECT_EQ(keysOf(list), QStringList({"BUSY"}));
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kRed}));
}

TEST_F(ImagesPage, AnimatedCursor_PlaysItsStepsInTheOrderItsSequenceGives)
{
    // The sequence {1, 0, 1} plays frame 1, then frame 0, then frame 1 again, so the images come
    // out green, red, green.
    const QString file = write("walk.ani", aniBytes({solid(16, 16, kRed), solid(16, 16, kGreen)}, {1, 0, 1}));
    boxes.answer = MessageBoxes::Answer::Yes;
    model.addFiles(file);
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kGreen, kRed, kGreen}));

    // A sequence that names a frame the file does not hold: the file is not loaded.
    const QString broken = write("broken.ani", aniBytes({solid(16, 16, kRed)}, {0, 3}));
    boxes.shown.clear();
    // Both the question and the failure message appear, so the bad sequence is found only after
    // the question is answered.
    model.addFiles(broken);
    EXPECT_EQ(boxes.texts(), QStringList({loadAllFrames(broken), notLoaded(broken)}));
}

TEST_F(ImagesPage, TransparentColour_AutomaticOrFromTheBoxes)
{
    // The corner is yellow, the frame itself red with one green pixel.
    QImage picture = strip(16, 16, {kRed}, kYellow);
    // One green pixel at (5, 5), so the boxes' colour in the second case has something to hit.
    picture.setPixel(5, 5, kGreen);
    const QString file = writeImage("mark.bmp", picture, "bmp");

    // In option 0 the boxes hold a colour the picture lacks, which shows they are ignored and the
    // top-left pixel's colour is used. In option 1 the boxes give green, so (5, 5) becomes
    // transparent and the corner stays. The red centre at (8, 8) stays opaque in both cases.
    const struct {
        const char* name;
        int option;
        QStringList rgb;
        QPoint transparent;
        QPoint shown;
    } cases[] = {
        {"automatic: the top left pixel's colour", 0, {"0", "255", "255"}, {0, 0}, {5, 5}},
        {"the boxes' colour", 1, {"0", "255", "0"}, {5, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        model.PropertyPage_SelectionChanged(list);
        model.optTransparentColour_Click(c.option);
        for (int i = 0; i < 3; ++i)
            model.txtRGB_Change(i, c.rgb[i]);
        model.addFiles(file);
        ASSERT_EQ(list.ImageCount(), 1);
        const QImage shown = list.hIml()->picture(0);
        EXPECT_EQ(qAlpha(shown.pixel(c.transparent)), 0);
        EXPECT_EQ(qAlpha(shown.pixel(c.shown)), 255);
        EXPECT_EQ(qAlpha(shown.pixel(8, 8)), 255);
    }
}

TEST_F(ImagesPage, ColourBoxes_ReadTheirLeadingNumberWithinOneByte)
{
    const struct {
        const char* text;
        int component;
    } cases[] = {{"300", 255}, {"-5", 0},  {"12abc", 12}, {"", 0},     {"abc", 0},
                 {"2.5", 2},   {"3.5", 4}, {" 77", 77},   {"1e10", 0}, {"128", 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImageListImagesModel::ColourComponent(QString::fromLatin1(c.text)), c.component);
    }
}

TEST_F(ImagesPage, ColourMode_SwatchFollowsTheBoxesOnlyWhenChosen)
{
    // At first the colour is automatic, and the swatch shows the system button-face colour.
    EXPECT_TRUE(model.automaticColour());
    EXPECT_EQ(model.swatchColour(), systemColor(kColorButtonFace));
    model.txtRGB_Change(0, "300");
    EXPECT_EQ(model.swatchColour(), systemColor(kColorButtonFace)) << "the boxes are locked while automatic";

    model.optTransparentColour_Click(1);
    // The swatch is an OleColor laid out as red + green * 256 + blue * 65536; the colour 10, 20,
    // 30 below gives 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(model.swatchColour(), 0xFFFFFFu) << "300 is 255; green and blue start at 255";

    colors.answer = QColor(10, 20, 30);
    model.cmdPickColour_Click();
    // The picker opens on the colour the boxes hold.
    EXPECT_EQ(colors.shownInitial, QColor(255, 255, 255));
    EXPECT_EQ(QStringList({model.rgbText(0), model.rgbText(1), model.rgbText(2)}),
              QStringList({"10", "20", "30"}));
    EXPECT_EQ(model.swatchColour(), OleColor(10 + 20 * 256 + 30 * 65536));

    colors.answer.reset();
    model.cmdPickColour_Click();
    EXPECT_EQ(model.swatchColour(), OleColor(10 + 20 * 256 + 30 * 65536)) << "a cancel changes nothing";
}

TEST_F(ImagesPage, Keys_CommittedBeforeTheSelectionMovesAndRefusedWithTheListsReason)
{
    // ItemKey counts from 1, so ItemKey(2) is "second". After cmdNext_Click, the second image is
    // selected.
    addImage(kRed, "first");
    addImage(kGreen, "second");
    model.cmdNext_Click();

    // txtKey_Change only holds the text. Moving the selection with Back commits it to the image
    // that was selected.
    model.txtKey_Change("renamed");
    EXPECT_EQ(list.ItemKey(2), "second") << "typing alone changes nothing yet";
    model.cmdBack_Click();
    EXPECT_EQ(keysOf(list), QStringList({"first", "renamed"}));
    EXPECT_EQ(model.keyText(), "first");

    // Giving the first image a key the second already has is refused. The message is the list's
    // own error text, and the box is redrawn with the stored key.
    model.txtKey_Change("renamed");
    model.PropertyPage_ApplyChanges();
    EXPECT_EQ(keysOf(list), QStringList({"first", "renamed"}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().text, ControlError::runtime(457).description);
    EXPECT_EQ(model.keyText(), "first") << "the redraw shows the stored key again";

    // A click anywhere on the page commits too.
    model.txtKey_Change("top");
    // A mouse down, here outside the strip, commits the pending key as well.
    model.PropertyPage_MouseDown(0, 0);
    EXPECT_EQ(list.ItemKey(1), "top");
}

TEST_F(ImagesPage, Moving_SwapsImagesWithTheirKeysAndTheSelectionFollows)
{
    addImage(kRed, "r1");
    addImage(kGreen, "g1");
    addImage(kBlue, "b1");

    EXPECT_FALSE(model.backEnabled());
    // cmdMoveDown moves the selected image one place toward the start and cmdMoveUp one place
    // toward the end. On the first image, Down does nothing.
    model.cmdMoveDown_Click(); // nothing before the first image
    EXPECT_EQ(keysOf(list), QStringList({"r1", "g1", "b1"}));

    // The image swaps with the next one, keeping its key and picture, and the selection follows it
    // to index 1.
    model.cmdMoveUp_Click();
    EXPECT_EQ(keysOf(list), QStringList({"g1", "r1", "b1"}));
    EXPECT_EQ(middlesOf(list), std::vector<QRgb>({kGreen, kRed, kBlue}));
    EXPECT_EQ(model.selectedIndex(), 1);
    model.cmdMoveUp_Click();
    EXPECT_EQ(keysOf(list), QStringList({"g1", "b1", "r1"}));
    EXPECT_EQ(model.selectedIndex(), 2);
    EXPECT_FALSE(model.nextEnabled()) << "move forward follows next: nothing after the last";
    // On the last image, Up does nothing.
    model.cmdMoveUp_Click();
    EXPECT_EQ(keysOf(list), QStringList({"g1", "b1", "r1"}));

    model.cmdMoveDown_Click();
    EXPECT_EQ(keysOf(list), QStringList({"g1", "r1", "b1"}));
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_TRUE(model.changed());
}

TEST_F(ImagesPage, RemovingAndClearing)
{
    addImage(kRed, "r1");
    addImage(kGreen, "g1");
    addImage(kBlue, "b1");
    model.cmdNext_Click();
    model.cmdNext_Click();

    // Removing the selected last image selects the new last one.
    model.cmdRemove_Click();
    EXPECT_EQ(keysOf(list), QStringList({"r1", "g1"}));
    EXPECT_EQ(model.selectedIndex(), 1) << "removing the last image selects the new last";
    EXPECT_FALSE(model.changed()) << "removing does not mark the page changed";
    EXPECT_TRUE(boxes.shown.isEmpty()) << "removing asks nothing";

    // Clear asks first; No leaves both images.
    boxes.answers = {MessageBoxes::Answer::No};
    model.cmdClear_Click();
    EXPECT_EQ(boxes.texts(), QStringList({kClearQuestion}));
    EXPECT_EQ(list.ImageCount(), 2);

    // After Yes the list is empty: no selection, empty texts, every control disabled and no cells
    // to draw.
    boxes.answers = {MessageBoxes::Answer::Yes};
    model.cmdClear_Click();
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_EQ(model.selectedIndex(), -1);
    EXPECT_EQ(model.indexText(), "");
    EXPECT_EQ(model.keyText(), "");
    EXPECT_FALSE(model.imageBoxesEnabled());
    EXPECT_FALSE(model.backEnabled());
    EXPECT_FALSE(model.nextEnabled());
    EXPECT_FALSE(model.removeEnabled());
    EXPECT_TRUE(model.cells().empty());

    // The first image added to a cleared list is selected.
    model.addFiles(write("new.ico", iconBytes(solid(16, 16, kRed))));
    EXPECT_EQ(model.selectedIndex(), 0) << "the first image added is selected";
}

TEST_F(ImagesPage, Strip_ScrollsAndHitsByCell)
{
    // 16-pixel images on a pitch of 18: 20 fit in the strip's inner width of 371.
    for (int n = 0; n < 25; ++n)
        addImage(qRgb(n * 10, 0, 0));
    EXPECT_TRUE(model.scrollShown());
    // The five images beyond the twenty that fit give (25 - 20) * 18 = 90 as the scroll range.
    EXPECT_EQ(model.scrollMax(), (25 - 20) * 18);
    // The 21st cell starts at 20 * 18 = 360, inside 371, so it is drawn cut off.
    ASSERT_EQ(model.cells().size(), 21u) << "the image that passes the right edge is drawn, none after it";
    EXPECT_EQ(model.cells().front().x, model.innerRect().left());
    EXPECT_TRUE(model.cells().front().selected);

    const int top = ImageListImagesModel::kStripTop;
    // A click on the border left of the first image selects image 0, a click in the fourth cell
    // selects 3, and a click above the strip changes nothing.
    const struct {
        const char* name;
        int x;
        int y;
        int selected;
    } clicks[] = {
        {"the frame's border left of the first image", ImageListImagesModel::kStripLeft, top + 5, 0},
        {"the fourth cell", ImageListImagesModel::kStripLeft + 3 * 18 + 1, top + 5, 3},
        {"above the strip", ImageListImagesModel::kStripLeft + 3 * 18 + 1, top - 1, 0},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        // Each case starts from scroll 0 and image 0. The mouse down at x = 0 hits no cell, and
        // then Back steps the selection down to 0.
        model.hscScroll_Change(0);
        model.PropertyPage_MouseDown(0, top); // left of the strip: selects nothing
        while (model.selectedIndex() > 0)
            model.cmdBack_Click();
        model.PropertyPage_MouseDown(c.x, c.y);
        EXPECT_EQ(model.selectedIndex(), c.selected);
    }

    // Next past the visible part scrolls by one step of width + 4.
    while (model.selectedIndex() < 20)
        model.cmdNext_Click();
    EXPECT_EQ(model.scrollValue(), 20);
    model.hscScroll_Change(model.scrollMax());
    // At full scroll, a click at the strip's right edge lands on the cell past the last image,
    // which selects image 24.
    model.PropertyPage_MouseDown(ImageListImagesModel::kStripRight, top + 5);
    EXPECT_EQ(model.selectedIndex(), 24) << "the cell just past the last image selects the last";
}

TEST_F(ImagesPage, Strip_FewImagesHideTheScrollBar)
{
    addImage(kRed);
    addImage(kGreen);
    // Two cells of 18 fit easily, so the scroll bar is hidden and only two cells are drawn.
    EXPECT_FALSE(model.scrollShown());
    EXPECT_EQ(model.cells().size(), 2u);
    model.PropertyPage_MouseDown(ImageListImagesModel::kStripLeft + 2 * 18 + 1,
                                 ImageListImagesModel::kStripTop + 5);
    EXPECT_EQ(model.selectedIndex(), 1) << "the cell just after the last image selects the last";
    model.PropertyPage_MouseDown(ImageListImagesModel::kStripLeft + 3 * 18 + 1,
                                 ImageListImagesModel::kStripTop + 5);
    EXPECT_EQ(model.selectedIndex(), 1) << "further right nothing happens";
}

} // namespace
