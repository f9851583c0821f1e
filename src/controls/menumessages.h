#pragma once

#include <QRect>
#include <QtGlobal>

class QPainter;
class QWidget;

// The messages a window receives about its menus, and the records two of them carry. They are
// sent to the window that holds the menus (WindowMessageEvent::send), so that whoever subclasses
// that window (the menu control) measures, draws and follows the menus. Item identifiers: the
// action's address, or for an item that opens a submenu the submenu's; a menu's handle is its
// widget's address.
namespace MenuMessages
{

int WM_MENUSELECT();    // wParam item identifier (0 when the menu closes), lParam the menu
int WM_MEASUREITEM();   // lParam a MeasureItemStruct*, answer 1 when measured
int WM_DRAWITEM();      // lParam a DrawItemStruct*, answer 1 when drawn
int WM_COMMAND();       // wParam item identifier, lParam 0
int WM_MENUCHAR();      // wParam the character typed, lParam the menu; answer (2 << 16) + position, or 0
int WM_INITMENUPOPUP(); // wParam the submenu about to open
int WM_WININICHANGE();  // the desktop's fonts or colours changed

inline constexpr int kOdtMenu = 1;
inline constexpr int kOdsSelected = 0x0001;
inline constexpr int kOdsHotlight = 0x0040;
inline constexpr qintptr kMncExecute = 2;

struct MeasureItemStruct {
    int controlType = kOdtMenu;
    quintptr itemId = 0;
    int itemWidth = 0;
    int itemHeight = 0;
};

struct DrawItemStruct {
    int controlType = kOdtMenu;
    quintptr itemId = 0;
    int itemState = 0;
    QWidget* menu = nullptr;
    QPainter* target = nullptr;
    QRect rect; // the item's place on target
};

} // namespace MenuMessages
