#pragma once

#include "controls/desktopsettingswatch.h"
#include "controls/popmenu.h"
#include "imagelist/qornimagelist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// What a window holds to have its menus drawn in the office look: its menu control PopMenu1,
// set up as the windows keep it (office look, black texts on white, Tahoma 8.25 pt), and its
// image list Image1 of menu icons; and which of its items get which icon, a radio mark or the
// default (bold) state.
class OwnerDrawnMenus
{
public:
    struct Marks {
        QList<std::pair<QString, int>> icons; // item name, image number
        QStringList radios;
        QStringList defaults;
    };

    OwnerDrawnMenus(QObject* window, std::function<QWidget*()> menuBar, Marks marks,
                    const std::function<bool(qornImageList&)>& loadIcons);

    // Switches the owner drawing on or leaves the menus Qt's own, once for the window's life. Drawn
    // here, the menus follow the desktop's colours and fonts as they change.
    void start(bool ownerDrawing);
    // Hands the menus, as captioned now, to the menu control with their icons and marks; nothing
    // while the owner drawing is off. Called again after a change of language.
    void handOver(QObject* form);

    PopMenu& PopMenu1() { return m_popMenu1; }
    qornImageList& Image1() { return m_image1; }

private:
    QPointer<QObject> m_window;
    PopMenu m_popMenu1;
    qornImageList m_image1;
    Marks m_marks;
    std::unique_ptr<DesktopSettingsWatch> m_desktop;
};
