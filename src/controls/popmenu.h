#pragma once

#include "colors/olecolor.h"
#include "controls/cmemdc.h"
#include "controls/cncmetrics.h"
#include "controls/fonttextmeasurer.h"
#include "controls/isubclass.h"
#include "controls/menumessages.h"

#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ImageListHandle;
struct MenuItemLook;
class PopMenuStyle;
class PropertyBag;
class QAction;
class QMenu;
class QPainter;
class QStyle;

// One captured menu item.
struct DadosItemMenu {
    QString helpText;     // set only by ReplaceItem, not shown
    QString caption;      // up to the first tab, "-" for a separator
    QString accelerator;  // the letter after the first "&", upper-cased
    QString shortcutText; // after the first tab, or the action's shortcut
    QString name;         // the action's objectName ("mnuImprimir(0)" for an array member)
    quintptr identifier = 0;
    qint32 itemData = 0; // a free value set by ReplaceItem
    quintptr parent = 0; // 0 for an item of the menu bar, else its submenu
    int icon = -1;       // image of the image list, -1 none
    bool checked = false;
    bool enabled = true;
    bool radio = false;
    quintptr menu = 0; // the menu that holds the item
    int width = 0;     // where the shortcut column begins, written by the measuring
    bool isDefault = false;
    QPointer<QAction> action;
    // What the action said when the record last looked, so that a change made to the action
    // later reaches the record while one made through ReplaceItem stays until then.
    QString seenText;
    bool seenChecked = false;
    bool seenEnabled = true;
    QKeySequence seenShortcut;
    qint64 seenIcon = 0; // the action icon's cache key
};

// The invisible control that draws a window's menus itself, in the office look (an icon column,
// a tinted and framed selection, radio marks, bold default items, right-aligned shortcut texts,
// an optional tiled picture) or the classic look. It follows the window's menu messages
// (MenuMessages) through the window subclassing, and the window names items by their
// objectName to give them icons, radio marks and the default state.
class PopMenu : public QObject, public ISubclass
{
    Q_OBJECT
public:
    // menuBar gives the widget whose actions are the window's menu bar (a QMenuBar, or any widget
    // holding the top-level menus' actions).
    PopMenu(QObject* parentWindow, std::function<QWidget*()> menuBar, QObject* parent = nullptr);
    ~PopMenu() override;

    // Whether menus are drawn here at all: not with the command line "debugar", not for a second
    // main window (instance mark "2"), not when the option "MenuXP" is off.
    static bool ownerDrawingWanted(const QString& commandLine, const QString& instanceMark, bool menuXP);
    // Switches owner drawing on (the window's menu messages are attached) or leaves it off.
    void start(bool ownerDrawing);
    bool ownerDrawing() const { return m_ownerDrawing; }

    // Colours: -1 (kNoColor) is the system default, resolved at each read.
    OleColor ActiveMenuForeColor() const;
    void setActiveMenuForeColor(OleColor color) { m_activeMenuForeColor = color; }
    OleColor InActiveMenuForeColor() const;
    void setInActiveMenuForeColor(OleColor color) { m_inActiveMenuForeColor = color; }
    OleColor MenuBackgroundColor() const;
    void setMenuBackgroundColor(OleColor color) { m_menuBackgroundColor = color; }
    bool OfficeXpStyle() const { return m_officeXpStyle; }
    void setOfficeXpStyle(bool office) { m_officeXpStyle = office; }
    // The menu font the window gave; none when its properties had none.
    std::optional<QFont> Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    // A picture tiled under the submenus' items; a null image clears it.
    void setBackgroundPicture(const QImage& picture);
    QImage BackgroundPicture() const { return m_picture; }
    void ClearBackgroundPicture() { m_picture = QImage(); }

    // The list the icons come from (not owned); the icon height follows its images.
    void setImageList(const ImageListHandle* list);

    // Keys: a number is a 1-based record position, text a record's name (exact case).
    int MenuIndex(const QVariant& vKey) const;
    bool MenuDefault(const QVariant& vKey) const;
    void setMenuDefault(const QVariant& vKey, bool state);
    int ItemIcon(const QVariant& vKey) const;
    void setItemIcon(const QVariant& vKey, int iconIndex);
    bool ItemRadio(const QVariant& vKey) const;
    // Marks the item as a radio item whatever the value; it stays one until the next capture.
    void setItemRadio(const QVariant& vKey, bool value = true);
    bool Enabled(const QVariant& vKey);
    void setEnabled(const QVariant& vKey, bool enabled);

    // What ReplaceItem changes of an item's record; what is not given stays.
    struct ItemChange {
        std::optional<QString> caption; // taken apart as at capture: caption, access key, shortcut
        std::optional<QString> helpText;
        std::optional<qint32> itemData;
        std::optional<int> icon;
        std::optional<bool> checked; // the record only: the menu keeps the action's own state
        std::optional<bool> enabled; // likewise
    };
    // Changes the item's record and puts the item back in its place in its menu, so that the
    // menu measures it again; an unknown key changes nothing.
    void ReplaceItem(const QVariant& vKey, const ItemChange& change = {});
    void Clear();
    // Captures every item of the window's menu bar and of its submenus, in depth-first order,
    // and draws the submenus from now on (and the bar's items unless leaveTopLevelMenus). Called
    // again it starts over: nothing is recorded twice, and menus no longer in the bar are given
    // back to Qt's drawing.
    void SubClassMenu(QObject* form, bool leaveTopLevelMenus = false);
    // The style that draws the menu bar's titles while the menus are drawn here; nullptr while
    // they are Qt's own. A window that shows its menu bar's titles on bars of its own gives
    // them this style.
    QStyle* menuBarStyle() const;

    // The persisted properties: "OfficeXpStyle", "ActiveMenuForeColor",
    // "InActiveMenuForeColor", "MenuBackgroundColor" (-1 the system's), "BackgroundPicture" and
    // "Font". Reading them neither switches the drawing on nor captures anything.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    int count() const { return static_cast<int>(m_items.size()); }
    const DadosItemMenu& item(int index) const { return m_items[static_cast<size_t>(index - 1)]; }
    int itemHeight() const { return m_itemHeight; }
    int menuBarHeight() const { return m_menuBarHeight; }
    int iconHeight() const { return m_iconHeight; }
    int IndicePorId(quintptr identifier) const;

    // Measuring and drawing of one item, also reached through the window's messages.
    void MedeItemMenu(quintptr identifier, int& width, int& height);
    bool TrataDesenho(const MenuMessages::DrawItemStruct& record);
    void DesenhaItemMenu(const MenuMessages::DrawItemStruct& record, int index);

    // Colour helpers.
    static quint32 MisturaCor(OleColor a, OleColor b, int weight);
    quint32 ClareiaCor(OleColor color);
    bool MuitasCores(bool recheck = false);

    // What the drawing depends on outside: the text widths, the display's colour depth and the
    // system menu font. Tests fix them.
    void setTextMeasurer(const TextMeasurer* measurer) { m_measurer = measurer; }
    void setDisplayDepth(std::function<int()> depth) { m_displayDepth = std::move(depth); }
    void setMetrics(cNCMetrics::Reader reader);
    void CalculaAlturaItem();

    // ISubclass
    EMsgResponse MsgResponse() override;
    qintptr WindowProc(QObject* window, int messageId, QEvent* message) override;

protected:
    // Letters typed in a captured submenu go to the window as WM_MENUCHAR first.
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void Click(int itemNumber);
    void ItemHighlight(int itemNumber, bool enabled, bool separator);
    void MenuExit();
    void InitPopupMenu(int parentItemNumber);
    void WinIniChange();

private:
    void PercorreMenu(QWidget* menu, quintptr parent, bool leave);
    void CapturaItem(QWidget* menu, QAction* action, quintptr parent, bool leave);
    void watchMenu(QMenu* menu);
    void followAction(QAction* action);
    void releaseMenus();
    void LigaMensagens();
    void DesligaMensagens();
    void DrawMenuBar();
    QWidget* menuWidget(quintptr handle) const;
    bool ItemNaBarra(int index) const;
    quintptr ProcuraAtalho(quintptr menu, QChar character) const;
    QSize measureText(const QString& text, const QFont& font) const;
    QFont menuFont();
    MenuItemLook itemLook(bool bar);
    QFont itemFont(const DadosItemMenu& data, bool checked);

    QPointer<QObject> m_parentWindow;
    std::function<QWidget*()> m_menuBar;
    std::vector<DadosItemMenu> m_items;
    int m_itemHeight = 22;
    int m_menuBarHeight = 19;
    int m_iconHeight = 16;
    const ImageListHandle* m_imageList = nullptr;
    OleColor m_activeMenuForeColor = kNoColor;
    OleColor m_inActiveMenuForeColor = kNoColor;
    OleColor m_menuBackgroundColor = kNoColor;
    bool m_officeXpStyle = false;
    bool m_ownerDrawing = false;
    bool m_leaveTopLevelMenus = false;
    std::optional<QFont> m_font;
    QImage m_picture;
    cNCMetrics m_metrics;
    cMemDC m_surface;
    const TextMeasurer* m_measurer = nullptr;
    std::unique_ptr<FontTextMeasurer> m_ownMeasurer;
    std::function<int()> m_displayDepth;
    quint32 m_tintInput = 0;
    quint32 m_tintResult = 0;
    bool m_tintKnown = false;
    bool m_depthKnown = false;
    bool m_manyColours = false;
    std::unique_ptr<PopMenuStyle> m_style;
    QList<QPointer<QMenu>> m_menus;
    QList<QMetaObject::Connection> m_connections;
};
