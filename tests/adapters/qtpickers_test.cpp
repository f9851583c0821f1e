/*
 * Tests the Qt file and colour pickers by playing the user from a timer while the picker's modal
 * dialog blocks. whenShown checks every 20 ms for an active modal dialog of the expected type,
 * acts on it once, and deletes its timer. After 250 ticks, about 5 seconds, it rejects every
 * top-level dialog so the picker's call returns. Each test arms whenShown before calling the
 * picker, then checks both what the dialog showed and what the picker returned.
 */
#include "adapters/qtcolorpicker.h"
#include "adapters/qtfilepicker.h"
#include "support/printers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{

// Plays the user: once the dialog of type T is up, act on it. A dialog that never shows would
// hang the test, so after a few seconds every dialog is rejected.
template <typename T> void whenShown(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    // Shared by every copy of the lambda, it counts the ticks that pass without the dialog.
    auto started = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, started] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
            return;
        }
        // 250 ticks of 20 ms is about 5 seconds.
        if (++*started > 250) {
            timer->stop();
            timer->deleteLater();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            }
        }
    });
    timer->start(20);
}

TEST(QtFilePicker, OpenDialog_ShowsTheRequestAndReturnsTheChosenFile)
{
    QTemporaryDir dir;
    // The name holds a space and a non-ASCII letter, and it must come back unchanged.
    const QString file = dir.path() + "/fita de março.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    FileDialogRequest request;
    request.open = true;
    request.title = "Open tape";
    request.folder = dir.path();
    request.fileName = "fita de março.txt";
    request.nameFilters = {"Text (*.txt)", "All (*)"};
    // Index 1 picks the second filter, "All (*)", which the check below expects to be selected.
    request.selectedFilter = 1;
    // An open request whose file must exist shows the dialog in ExistingFile mode.
    request.fileMustExist = true;

    QString shownTitle, shownFilter;
    QStringList shownFilters;
    QFileDialog::FileMode shownMode = QFileDialog::AnyFile;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        shownTitle = dialog->windowTitle();
        shownFilters = dialog->nameFilters();
        shownFilter = dialog->selectedNameFilter();
        shownMode = dialog->fileMode();
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    QtFilePicker picker;
    const std::optional<QStringList> chosen = picker.pickFiles(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringList{file});
    EXPECT_EQ(shownTitle, "Open tape");
    EXPECT_EQ(shownFilters, request.nameFilters);
    EXPECT_EQ(shownFilter, "All (*)");
    EXPECT_EQ(shownMode, QFileDialog::ExistingFile);
}

TEST(QtFilePicker, Cancel_ReturnsNothing)
{
    FileDialogRequest request;
    request.open = false;
    request.overwritePrompt = true;
    bool confirms = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        // overwritePrompt set must leave DontConfirmOverwrite off.
        confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    QtFilePicker picker;
    // A rejected dialog gives nullopt.
    EXPECT_EQ(picker.pickFiles(request), std::nullopt);
    EXPECT_TRUE(confirms) << "the Save dialog asks before replacing a file";
}

TEST(QtColorPicker, CustomColorsGoInAndComeBackAndCancelGivesNothing)
{
    ColorPicker::CustomColors boxes;
    // Box i holds (i, 2i, 3i), so box 5 is (5, 10, 15) as checked below.
    for (int i = 0; i < 16; ++i)
        boxes[std::size_t(i)] = QColor(i, 2 * i, 3 * i);
    QColor shownBox5;
    QColor shownInitial;
    whenShown<QColorDialog>([&](QColorDialog* dialog) {
        // customColor is static, so this reads what the picker loaded into the dialog from boxes.
        shownBox5 = QColorDialog::customColor(5);
        shownInitial = dialog->currentColor();
        QColorDialog::setCustomColor(7, QColor(70, 80, 90)); // the user adds a colour, then cancels
        dialog->reject();
    });
    QtColorPicker picker;
    EXPECT_EQ(picker.pickColor(QColor(1, 2, 3), boxes, nullptr), std::nullopt);
    EXPECT_EQ(shownBox5, QColor(5, 10, 15));
    EXPECT_EQ(shownInitial, QColor(1, 2, 3));
    // The custom colours are copied back into boxes even when the dialog is cancelled.
    EXPECT_EQ(boxes[7], QColor(70, 80, 90));

    whenShown<QColorDialog>([&](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(200, 100, 50));
        dialog->accept();
    });
    // An accepted dialog returns the colour current when it closed, not the initial one.
    EXPECT_EQ(picker.pickColor(QColor(1, 2, 3), boxes, nullptr), QColor(200, 100, 50));
}

} // namespace
