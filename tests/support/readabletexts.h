#pragma once

#include "support/contrast.h"
#include "support/textfit.h"
#include "support/textfitflatbutton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>

#include <cstdio>
#include <string>
#include <vector>

// Every text a window shows, measured where it is drawn against the colours it is drawn in: the
// captions, labels, options and buttons, what the boxes, lists and tabs hold, and the items of a
// menu. A disabled text is meant to look faint: it needs to be made out, not to read as well.
namespace ReadableTexts
{

// A disabled control's text can still be made out: it stands out this far from its background.
inline constexpr double kDisabledReadable = 1.5;

struct Place {
    const QWidget* picture; // the widget the text is drawn on
    QRect drawn;            // where, in that widget
    QString text;
};

inline std::string nameOf(const QWidget* widget)
{
    const QString own = widget->objectName().isEmpty()
                            ? QString::fromLatin1(widget->metaObject()->className())
                            : widget->objectName();
    return own.toStdString();
}

// The text of a box, a list or a tab bar where its widget draws it.
inline std::vector<Place> heldTexts(const QWidget* widget)
{
    std::vector<Place> places;
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
        // Clear of the frame the style draws around a box.
        const int inset = edit->hasFrame() ? 3 : 0;
        if (!text.trimmed().isEmpty())
            places.push_back({edit, edit->rect().adjusted(inset, inset, -inset, -inset), text});
    } else if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        if (!combo->isEditable() && !combo->currentText().trimmed().isEmpty()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            places.push_back({combo, field, combo->currentText()});
        }
    } else if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        if (QAbstractItemModel* model = view->model()) {
            const QRect seen = view->viewport()->rect();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                const QString text = index.data().toString();
                // A selected item stands in the desktop's own pair of selection colours, which the
                // program leaves as the desktop sets them.
                if (view->selectionModel() && view->selectionModel()->isSelected(index))
                    continue;
                // An item the list shows less than half of is scrolled to, not read.
                const QRect whole = view->visualRect(index);
                const QRect item = whole & seen;
                if (!text.trimmed().isEmpty() && item.height() * 2 >= whole.height())
                    places.push_back({view->viewport(), item, text});
            }
        }
    } else if (auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (!tabs->tabText(i).trimmed().isEmpty())
                places.push_back(
                    {tabs, tabs->tabRect(i).adjusted(3, 3, -3, -3), TextFit::plain(tabs->tabText(i))});
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        if (!plain->toPlainText().trimmed().isEmpty())
            places.push_back({plain->viewport(), plain->viewport()->rect(), plain->toPlainText().left(40)});
    } else if (auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        if (!rich->toPlainText().trimmed().isEmpty())
            places.push_back({rich->viewport(), rich->viewport()->rect(), rich->toPlainText().left(40)});
    }
    return places;
}

// Every text of widget itself.
inline std::vector<Place> textsOf(const QWidget* widget)
{
    // A flat button's caption falls a pixel or two off where it is measured (a lone "," most of
    // all): its place is taken a little wider, clear of the button's border.
    if (std::optional<TextFit::ShownText> caption = TextFit::flatButtonText(widget))
        return {{widget, caption->drawn.adjusted(-3, -3, 3, 3) & widget->rect().adjusted(3, 3, -3, -3),
                 caption->text}};
    const std::optional<TextFit::ShownText> shown = TextFit::shownText(widget);
    if (shown && !shown->text.trimmed().isEmpty())
        return {{widget, shown->drawn, shown->text}};
    return heldTexts(widget);
}

// Writes text into every empty box of window, so that what a box holds is measured too: a box
// shows its own text colour only once it holds something. Nothing else of the window hears of it.
inline void fillEmptyBoxes(QWidget& window, const QString& text = QStringLiteral("1234 Abc"))
{
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->isVisibleTo(&window) && edit->text().isEmpty() && edit->placeholderText().isEmpty() &&
            edit->echoMode() == QLineEdit::Normal) {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
            edit->setCursorPosition(0);
        }
}

// Every text of window that reads below 4.5:1 on its background (a disabled one below 1.5:1), one
// line each naming the widget, the text and how it reads; empty when all of them read.
inline std::vector<std::string> unreadable(QWidget& window)
{
    std::vector<std::string> found;
    QApplication::processEvents();
    std::vector<QWidget*> widgets{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        widgets.push_back(child);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&window) || widget->width() <= 0 || qobject_cast<QMenuBar*>(widget))
            continue;
        for (const Place& place : textsOf(widget)) {
            const double reads =
                Contrast::readability(Contrast::pictureOf(const_cast<QWidget*>(place.picture)), place.drawn);
            const double wanted = widget->isEnabled() ? Contrast::kReadable : kDisabledReadable;
            if (reads < wanted) {
                char ratio[16];
                std::snprintf(ratio, sizeof ratio, "%.2f", reads);
                found.push_back(nameOf(widget) + " \"" + place.text.toStdString() + "\" reads " + ratio +
                                ":1");
            }
        }
    }
    return found;
}

// The items of a menu, shown as it pops up: the texts clear of the icon column at the left.
inline std::vector<std::string> unreadable(QMenu& menu, const QPoint& at)
{
    std::vector<std::string> found;
    menu.popup(at);
    if (!QTest::qWaitForWindowExposed(&menu))
        return {"menu \"" + menu.title().toStdString() + "\" did not come up"};
    const QImage picture = Contrast::pictureOf(&menu);
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator() || action->text().trimmed().isEmpty())
            continue;
        const QRect item = menu.actionGeometry(action);
        const double reads = Contrast::readability(picture, item.adjusted(item.height() + 6, 2, -2, -2));
        const double wanted = action->isEnabled() ? Contrast::kReadable : kDisabledReadable;
        if (reads < wanted) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", reads);
            found.push_back("menu \"" + TextFit::plain(menu.title()).toStdString() + "\" item \"" +
                            TextFit::plain(action->text()).toStdString() + "\" reads " + ratio + ":1");
        }
    }
    menu.hide();
    return found;
}

} // namespace ReadableTexts
