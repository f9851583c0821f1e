// The editor's file: saving and opening again, and what it says when either cannot be done.
#include "editorfixture.h"

#include "imagelist/editor/imagelistdocument.h"
#include "imagelist/imagelisthandle.h"
#include "support/failingfilesystem.h"

namespace
{

using Answer = MessageBoxes::Answer;

// Each test gets a document bound to the fixture's message boxes and dialogs and to a
// FailingFileSystem, so a test can make a write run out of space by setting disk.spaceLeft.
class EditorFile : public EditorFixture
{
protected:
    // count images of width x height, keyed keys.
    void fill(ImageListDocument& document, int width, int height, const QStringList& keys)
    {
        // Replaces whatever the document holds. The size is set before Clear, and image n gets red
        // 60 * (n + 1), so {"new", "", "open"} gives reds 60, 120 and 180 and any change of order
        // shows in the pictures.
        qornImageList& list = document.list();
        list.setIconSizeX(width);
        list.setIconSizeY(height);
        list.Clear();
        for (int n = 0; n < keys.size(); ++n) {
            QImage picture = solid(width, height, qRgb(60 * (n + 1), 20, 0));
            // One pixel is made fully transparent so the round trip can check that alpha survives
            // writing and reading.
            picture.setPixel(1, 1, qRgba(0, 0, 0, 0));
            IconImage icon = IconImage::fromPicture(picture);
            ASSERT_TRUE(list.AddFromHandle(&icon, qornImageList::kImageIcon, keys[n]));
        }
        // The list is changed through list() directly, so the document is marked modified by hand;
        // the failed-open test relies on this flag staying set.
        document.setModified();
    }

    // disk is declared before document because members are built in declaration order and
    // document's constructor is handed disk.
    FailingFileSystem disk;
    ImageListDocument document{boxes, dialogs, disk};
};

TEST_F(EditorFile, SavingAndOpeningAgain_GivesTheSameImagesKeysAndSize)
{
    // The empty key in the middle checks that an image without a key keeps its place between keyed
    // ones.
    fill(document, 24, 20, {"new", "", "open"});
    ASSERT_TRUE(document.save(path("menu.qil")));
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.path(), path("menu.qil"));

    ImageListDocument reopened(boxes, dialogs, disk);
    int replaced = 0;
    // listReplaced is counted to show that a successful open swaps in the new list exactly once.
    reopened.listReplaced = [&] { ++replaced; };
    ASSERT_TRUE(reopened.open(path("menu.qil")));
    EXPECT_EQ(replaced, 1);
    qornImageList& list = reopened.list();
    EXPECT_EQ(list.IconSizeX(), 24);
    EXPECT_EQ(list.IconSizeY(), 20);
    EXPECT_EQ(keysOf(list), QStringList({"new", "", "open"}));
    ASSERT_EQ(list.ImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each picture read back must equal, pixel for pixel, the one in the document that wrote
        // the file.
        EXPECT_EQ(list.hIml()->picture(i), document.list().hIml()->picture(i));
        EXPECT_EQ(qAlpha(list.hIml()->picture(i).pixel(1, 1)), 0)
            << "the transparent pixel stays transparent";
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(EditorFile, FilesThatCannotBeOpened_AreNamedAndTheListOpenStays)
{
    fill(document, 16, 16, {"kept"});
    // Each case pairs a file that cannot be opened with a text its message must contain.
    const struct {
        const char* name;
        QString file;
        const char* reason;
    } cases[] = {
        {"no such file", path("missing.qil"), "No such file"},
        {"not an image list", write("text.qil", "hello, this is no image list"), ""},
        {"cut short", write("short.qil", QByteArray::fromHex("56e44557010000007c040000")), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so the size check counts only this open's message.
        boxes.shown.clear();
        EXPECT_FALSE(document.open(c.file));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown.first().text.startsWith(
            QStringLiteral("The file '%1' could not be opened.").arg(c.file)))
            << boxes.shown.first().text.toStdString();
        EXPECT_TRUE(boxes.shown.first().text.contains(QString::fromLatin1(c.reason)));
        // A failed open must leave the list and the modified flag as they were before.
        EXPECT_EQ(keysOf(document.list()), QStringList({"kept"}));
        EXPECT_TRUE(document.modified());
    }
}

TEST_F(EditorFile, SavesThatFail_SayWhyAndKeepTheOldFile)
{
    fill(document, 16, 16, {"one"});
    // A first good save gives bytes to compare against after each failed save.
    ASSERT_TRUE(document.save(path("kept.qil")));
    QFile kept(path("kept.qil"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray before = kept.readAll();
    kept.close();

    // An emptied list is refused at save time with a "holds no images" message, and nothing is
    // written.
    document.list().Clear();
    document.setModified();
    EXPECT_FALSE(document.save(path("kept.qil")));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.first().text.contains("holds no images"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before) << "an empty list writes nothing over the file";
    kept.close();
    EXPECT_TRUE(document.modified());

    fill(document, 16, 16, {"two", "three"});
    boxes.shown.clear();
    // The failing file system is left 100 bytes, so the write of two images runs out of space. The
    // message must carry both the save sentence and the system's reason.
    disk.spaceLeft = 100;
    EXPECT_FALSE(document.save(path("kept.qil")));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.first().text.contains("could not be saved"))
        << boxes.shown.first().text.toStdString();
    EXPECT_TRUE(boxes.shown.first().text.contains("No space left on device"))
        << boxes.shown.first().text.toStdString();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before) << "a full disk keeps the old file";
    EXPECT_TRUE(document.modified());
}

TEST_F(EditorFile, MenuCommands_UseTheFileDialogsAndAskBeforeChangesAreLost)
{
    fill(document, 16, 16, {"one"});

    // Save without a file name is Save As.
    int commits = 0;
    // commitEdits is the hook the document calls before it writes; counting the calls shows the
    // pages' edits are pulled in once per save.
    document.commitEdits = [&] {
        ++commits;
        return true;
    };
    files.answer = QStringList{path("chosen.qil")};
    // The document has no path yet, so Save shows the save dialog; the request's fields are
    // checked next.
    EXPECT_TRUE(document.mnuSave_Click());
    EXPECT_FALSE(files.request.open);
    EXPECT_TRUE(files.request.overwritePrompt);
    EXPECT_EQ(files.request.defaultSuffix, "qil");
    EXPECT_EQ(commits, 1) << "the pages' edits reach the list before it is written";
    EXPECT_TRUE(QFile::exists(path("chosen.qil")));

    // Unsaved changes: Cancel keeps them, No lets them go, Yes saves them.
    document.setModified();
    // Cancel at the Yes/No/Cancel question stops the open before any dialog and keeps the unsaved
    // changes.
    boxes.answers = {Answer::Cancel};
    EXPECT_FALSE(document.mnuOpen_Click());
    EXPECT_EQ(boxes.shown.last().buttons, MessageBoxes::Buttons::YesNoCancel);
    EXPECT_TRUE(document.modified());

    fill(document, 16, 16, {"one", "two"});
    // Yes saves to the current path, chosen.qil, and clears the flag. The open that follows reads
    // that file, which is why the keys are "one" and "two".
    boxes.answers = {Answer::Yes};
    EXPECT_TRUE(document.mayDiscard());
    EXPECT_FALSE(document.modified());

    document.setModified();
    boxes.answers = {Answer::No};
    files.answer = QStringList{path("chosen.qil")};
    EXPECT_TRUE(document.mnuOpen_Click());
    EXPECT_TRUE(files.request.open);
    EXPECT_EQ(keysOf(document.list()), QStringList({"one", "two"})) << "the file saved by Yes";

    // A refused edit stops the save.
    document.commitEdits = [] { return false; };
    document.setModified();
    EXPECT_FALSE(document.mnuSave_Click());
    EXPECT_TRUE(document.modified());
}

} // namespace
