#pragma once

#include "controls/ownerdrawnmenus.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class MessageTable;
class NumberText;
class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar: every menu and item, each named after its established name
// ("mnuLimpar", "mnuNumeral(10)" for an item of an array), with its shortcut key and its check
// mark as designed. Captions come from the message table through applyCaptions().
class MainMenus : public QObject
{
    Q_OBJECT
public:
    explicit MainMenus(QMenuBar* bar);

    // Items and menus by name; nullptr for a name that is not one of them.
    QAction* item(const QString& name) const { return m_items.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    QList<QAction*> items() const { return m_items.values(); }
    QList<QMenu*> menus() const { return m_menus.values(); }

    // "mnuNumeral", 10 -> "mnuNumeral(10)".
    static QString arrayName(const char* name, int index);
    // The indexes of the number-format items, in menu order.
    static const QList<int>& numeralIndexes();

    bool isChecked(const QString& name) const;
    void setChecked(const QString& name, bool checked);

    // The captions of every menu and item in the current language; zero is formatted with
    // numbers for the fixed-decimals items, so they show the program's decimal symbol.
    void applyCaptions(const MessageTable& messages, const NumberText& numbers);

    // Each message group and the control it captions; "&"-prefixed when prefixAmpersand.
    struct CaptionRow {
        const char* control;
        int group;
        bool prefixAmpersand = false;
    };
    static const QList<CaptionRow>& captionTable();
    // The icons of the items in the main window's image list, and the items of the groups of
    // which exactly one is checked, drawn with radio marks.
    static OwnerDrawnMenus::Marks officeMarks();
    // The items offered in Portuguese only.
    static const QStringList& portugueseOnlyItems();

Q_SIGNALS:
    // A user picked an item: name as above. Check items arrive with their mark as it was before
    // the click (the handler decides the new mark, as the keyboard and load also call it).
    void picked(const QString& name);

private:
    QMenu* addMenu(QMenuBar* bar, const char* name);
    QMenu* addSubmenu(QMenu* parent, const char* name);
    QAction* addItem(QMenu* menu, const QString& name, const QString& shortcut = {}, bool checkable = false,
                     bool checked = false);

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
};
