// The editor window: its two tabs, Apply, and the File menu over a real list file.
#include "editorfixture.h"

#include "imagelist/editor/editorservices.h"
#include "imagelist/editor/imagelisteditor.h"
#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/imagelisthandle.h"
#include "platform/filesystem.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ImageListEditorNames;

namespace
{

// A real ImageListEditor over the local file system, so Save As and Open in these tests write and
// read actual files under path().
class EditorWindow : public EditorFixture
{
protected:
    // Looks up a named child widget. A missing name is recorded as a test failure, and whatever
    // was found, possibly null, is still returned.
    template <typename T> T* child(const QString& name)
    {
        T* found = editor.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Fires a named menu action the way a menu click would.
    void trigger(const QString& action) { child<QAction>(action)->trigger(); }

    EditorServices services{boxes, files, colors, FileSystem::local()};
    ImageListEditor editor{services};
};

TEST_F(EditorWindow, ShowsThePagesAsTabs)
{
    auto* tabs = child<QTabWidget>(kTabs);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Properties");
    EXPECT_EQ(tabs->tabText(1), "Images");
    EXPECT_EQ(child<QComboBox>(kCboColourDepth)->count(), 6);
    // Apply starts disabled because nothing has been changed yet.
    EXPECT_FALSE(child<QPushButton>(kCmdApply)->isEnabled());
}

TEST_F(EditorWindow, TypedSize_AppliedAndSavedThenOpenedAgain)
{
    // The window is shown so that focus and typed keys reach its widgets.
    editor.show();
    // One image, added through the Images page.
    files.answer = QStringList{writeImage("disk.png", solid(16, 16, qRgb(0, 0, 200)), "png")};
    editor.showPage(1);
    QTest::mouseClick(child<QPushButton>(kCmdAdd), Qt::LeftButton);
    ASSERT_EQ(editor.document().list().ImageCount(), 1);
    auto* key = child<QLineEdit>(kTxtKey);
    key->setFocus();
    QTest::keyClicks(key, "disk");
    auto* apply = child<QPushButton>(kCmdApply);
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    // Keys are numbered from 1, so ItemKey(1) is the first image. Apply commits the typed key to
    // it.
    EXPECT_EQ(editor.document().list().ItemKey(1), "disk");

    // A size typed on the Properties page reaches the list through Apply.
    editor.showPage(0);
    // The width box is named kTxtIconSize + "0". selectAll makes the typed "32" replace the old
    // text rather than add to it.
    auto* width = child<QLineEdit>(kTxtIconSize + "0");
    width->selectAll();
    QTest::keyClicks(width, "32");
    EXPECT_TRUE(apply->isEnabled());
    // The list holds an image, so applying a new size asks a question; Yes lets the size through.
    boxes.answers = {MessageBoxes::Answer::Yes};
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(editor.document().list().hIml()->width(), 32);
    EXPECT_FALSE(apply->isEnabled());
    // An applied change marks the window modified until it is saved.
    EXPECT_TRUE(editor.isWindowModified());

    files.answer = QStringList{path("saved.qil")};
    trigger(kMnuSaveAs);
    EXPECT_FALSE(editor.isWindowModified());
    // After Save As, the title begins with the saved file's name.
    EXPECT_TRUE(editor.windowTitle().startsWith("saved.qil"));

    // A second editor opens the saved file. Its boxes must show the stored width and the index
    // text "1 of 1".
    ImageListEditor other(services);
    files.answer = QStringList{path("saved.qil")};
    other.findChild<QAction*>(kMnuOpen)->trigger();
    EXPECT_EQ(other.document().list().IconSizeX(), 32);
    EXPECT_EQ(other.document().list().ItemKey(1), "disk");
    EXPECT_EQ(other.findChild<QLineEdit*>(kTxtIconSize + "0")->text(), "32");
    EXPECT_EQ(other.findChild<QLineEdit*>(kTxtIndex)->text(), "1 of 1");
}

TEST_F(EditorWindow, KeyBeingTyped_IsWrittenWhenTheOtherPageIsShown)
{
    editor.show();
    files.answer = QStringList{writeImage("disk.png", solid(16, 16, qRgb(0, 0, 200)), "png")};
    editor.showPage(1);
    QTest::mouseClick(child<QPushButton>(kCmdAdd), Qt::LeftButton);
    auto* key = child<QLineEdit>(kTxtKey);
    key->setFocus();
    // The typed key is only in the box; the list still holds no key for the image.
    QTest::keyClicks(key, "floppy");
    EXPECT_EQ(editor.document().list().ItemKey(1), "");

    // Switching pages commits the key that was being typed.
    editor.showPage(0);
    EXPECT_EQ(editor.document().list().ItemKey(1), "floppy");
}

} // namespace
