/*
 * Draws a window's menus itself. It captures the menu bar's actions into numbered item records,
 * gives every captured submenu the control's style, and turns what the user does in those submenus
 * into menu messages sent to the window. Through MSubclass it also subscribes to those same
 * messages on the window, so measure and draw requests reach WindowProc, which sizes and paints
 * items from the records and emits signals for picks, highlights and popups. start must switch
 * owner drawing on before SubClassMenu captures anything. Item indexes are 1-based positions in
 * capture order.
 */
#include "controls/popmenu.h"

#include "colors/systemcolors.h"
#include "colors/translatecolor.h"
#include "controlbase/propertybag.h"
#include "controls/devicecontext.h"
#include "controls/fonttextmeasurer.h"
#include "controls/mdeclares.h"
#include "controls/menucolours.h"
#include "controls/menuitempainter.h"
#include "controls/msubclass.h"
#include "controls/popmenustyle.h"
#include "controls/propertyvalues.h"
#include "controls/windowmessageevent.h"
#include "imagelist/imagelisthandle.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace
{

constexpr int kColorMenu = 4;
constexpr int kColorWindow = 5;
constexpr int kColorMenuText = 7;
constexpr int kColorHighlight = 13;
constexpr int kColorHighlightText = 14;
constexpr int kColorButtonShadow = 16;
constexpr int kColor3DHighlight = 20;
constexpr int kMenuFont = 4;
// The pixels MedeItemMenu puts between the widest caption and the shortcut column.
constexpr int kShortcutGap = 8;
// The average character width of a font is taken, as the desktop's menus take it, from the
// width of the alphabet in both cases.
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Keeps only the low 24 bits of the translated colour, so colours compare and mix as plain RGB
// values.
quint32 plain(OleColor color)
{
    return static_cast<quint32>(mDeclares::TranslateColor(color)) & 0xFFFFFFu;
}

quint32 sys(int index)
{
    return plain(systemColor(index));
}

// A widget's or action's address serves as its handle, the same number the menu messages carry.
quintptr handleOf(const QObject* object)
{
    return reinterpret_cast<quintptr>(object);
}

// A submenu's item without a text of its own shows the submenu's title.
QString actionText(const QAction* action)
{
    return action->menu() && action->text().isEmpty() ? action->menu()->title() : action->text();
}

// An item that opens a submenu is known by the submenu's handle, so a message naming the submenu
// finds the item that opens it.
quintptr identifierOf(const QAction* action)
{
    return action->menu() ? handleOf(action->menu()) : handleOf(action);
}

// Removes the first marker when the marker occurs but never twice in a row; a doubled marker
// sets no flag and shows as one marker character.
bool RetiraMarca(QString& text, QChar marker)
{
    const qsizetype first = text.indexOf(marker);
    if (first < 0)
        return false;
    // Example: a||b becomes a|b and returns false; a|b becomes ab and returns true.
    const QString doubled(2, marker);
    const qsizetype pair = text.indexOf(doubled);
    if (pair >= 0) {
        text.remove(pair, 1);
        return false;
    }
    text.remove(first, 1);
    return true;
}

// The accelerator is the character after the first ampersand, in upper case. It is empty when
// there is no ampersand or the ampersand ends the text. Example: &Open gives O.
QString LetraAtalho(const QString& text)
{
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size())
        return {};
    return text.mid(amp + 1, 1).toUpper();
}

// Strips both markers, then splits at the first tab. Example: &Open, a tab, then Ctrl+O gives
// caption &Open, shortcut Ctrl+O and accelerator O. A separator's caption becomes a dash, which
// the measuring and drawing code test for. Without a tab the shortcut text is left as it was.
void AnalisaLegenda(DadosItemMenu& record, QString text, bool separator)
{
    if (separator) {
        record.caption = QStringLiteral("-");
        return;
    }
    RetiraMarca(text, QLatin1Char('|'));
    RetiraMarca(text, QLatin1Char('^'));
    QString caption = text;
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        caption = text.left(tab);
        record.shortcutText = text.mid(tab + 1);
    }
    record.accelerator = LetraAtalho(caption);
    record.caption = caption;
}

} // namespace

PopMenu::PopMenu(QObject* parentWindow, std::function<QWidget*()> menuBar, QObject* parent)
    : QObject(parent), m_parentWindow(parentWindow), m_menuBar(std::move(menuBar))
{
    // The control owns this measurer and m_measurer points at it; a desktop settings change makes
    // it forget what it measured.
    m_ownMeasurer = std::make_unique<FontTextMeasurer>();
    m_measurer = m_ownMeasurer.get();
    // Gives 0 when there is no primary screen, which MuitasCores treats as unknown.
    m_displayDepth = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->depth() : 0;
    };
    m_style = std::make_unique<PopMenuStyle>(parentWindow);
}

// The submenus are released, and handed back their style, before the style lets go of its widgets.
// The message registrations go last.
PopMenu::~PopMenu()
{
    Clear();
    releaseMenus();
    m_style->releaseWidgets();
    DesligaMensagens();
}

// True only when menuXP is set, the command line is not debugar and the instance mark is not 2.
bool PopMenu::ownerDrawingWanted(const QString& commandLine, const QString& instanceMark, bool menuXP)
{
    return commandLine != QLatin1String("debugar") && instanceMark != QLatin1String("2") && menuXP;
}

void PopMenu::start(bool ownerDrawing)
{
    // Heights are computed on every call, even while owner drawing stays off. The messages are
    // attached only on the first switch to on.
    CalculaAlturaItem();
    if (!ownerDrawing || m_ownerDrawing)
        return;
    m_ownerDrawing = true;
    LigaMensagens();
}

QStyle* PopMenu::menuBarStyle() const
{
    return m_ownerDrawing ? m_style.get() : nullptr;
}

void PopMenu::setMetrics(cNCMetrics::Reader reader)
{
    // New metrics can change the menu font, so the heights are measured again.
    m_metrics = cNCMetrics(std::move(reader));
    CalculaAlturaItem();
}

// ---- Properties ---------------------------------------------------------------------------------

OleColor PopMenu::ActiveMenuForeColor() const
{
    // kNoColor means the control has no colour of its own. The desktop colour is then taken: the
    // menu text in office style, the highlight text otherwise.
    if (m_activeMenuForeColor != kNoColor)
        return m_activeMenuForeColor;
    return systemColor(m_officeXpStyle ? kColorMenuText : kColorHighlightText);
}

OleColor PopMenu::InActiveMenuForeColor() const
{
    return m_inActiveMenuForeColor != kNoColor ? m_inActiveMenuForeColor : systemColor(kColorMenuText);
}

OleColor PopMenu::MenuBackgroundColor() const
{
    if (m_menuBackgroundColor != kNoColor)
        return m_menuBackgroundColor;
    return systemColor(m_officeXpStyle ? kColorWindow : kColorMenu);
}

void PopMenu::setBackgroundPicture(const QImage& picture)
{
    // Kept as 32-bit RGB. A null picture clears it, and itemLook reads that as no picture.
    m_picture = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

void PopMenu::setImageList(const ImageListHandle* list)
{
    m_imageList = list;
    // The icon height is the first image's height, or the list's own height when that rectangle is
    // empty. A null list keeps the old height.
    if (list != nullptr)
        m_iconHeight = list->imageRect(0).height() > 0 ? list->imageRect(0).height() : list->height();
}

void PopMenu::ReadProperties(const PropertyBag& bag)
{
    using namespace PropertyValues;
    assignIf(m_officeXpStyle, readBool(bag.ReadProperty(QStringLiteral("OfficeXpStyle"), false)));
    // A colour that is missing reads as kNoColor, so the getters fall back to the desktop's
    // colours.
    const QVariant noColor = static_cast<qint32>(kNoColor);
    assignIf(m_activeMenuForeColor,
             readColor(bag.ReadProperty(QStringLiteral("ActiveMenuForeColor"), noColor)));
    assignIf(m_inActiveMenuForeColor,
             readColor(bag.ReadProperty(QStringLiteral("InActiveMenuForeColor"), noColor)));
    assignIf(m_menuBackgroundColor,
             readColor(bag.ReadProperty(QStringLiteral("MenuBackgroundColor"), noColor)));
    if (const auto picture = readPicture(bag.ReadProperty(QStringLiteral("BackgroundPicture"))))
        setBackgroundPicture(*picture);
    // Without a font of its own the control has none: the items are drawn in the desktop's menu
    // font all the same.
    m_font = readFont(bag.ReadProperty(QStringLiteral("Font")));
}

void PopMenu::WriteProperties(PropertyBag& bag) const
{
    // The raw fields are written, kNoColor included, not the resolved colours, so a control that
    // followed the desktop still does after a round trip.
    bag.WriteProperty(QStringLiteral("OfficeXpStyle"), m_officeXpStyle);
    bag.WriteProperty(QStringLiteral("ActiveMenuForeColor"), static_cast<qint32>(m_activeMenuForeColor));
    bag.WriteProperty(QStringLiteral("InActiveMenuForeColor"), static_cast<qint32>(m_inActiveMenuForeColor));
    bag.WriteProperty(QStringLiteral("MenuBackgroundColor"), static_cast<qint32>(m_menuBackgroundColor));
    bag.WriteProperty(QStringLiteral("BackgroundPicture"), QVariant::fromValue(m_picture));
    bag.WriteProperty(QStringLiteral("Font"), m_font ? QVariant::fromValue(*m_font) : QVariant());
}

// ---- Keys ---------------------------------------------------------------------------------------

int PopMenu::MenuIndex(const QVariant& vKey) const
{
    // A number that is not a string is a 1-based index, truncated. A string holding an integer is
    // an index too. Any other string finds the first item of that name. Examples: 3 and " 3 " both
    // give 3 when there are at least three items, and "0" gives -1, as does any unknown key.
    bool numeric = false;
    const double number = vKey.toDouble(&numeric);
    if (numeric && vKey.typeId() != QMetaType::QString) {
        const int n = static_cast<int>(number);
        return n >= 1 && n <= count() ? n : -1;
    }
    const QString name = vKey.toString();
    bool numericText = false;
    const int n = name.trimmed().toInt(&numericText);
    if (numericText)
        return n >= 1 && n <= count() ? n : -1;
    for (int i = 1; i <= count(); ++i)
        if (m_items[size_t(i - 1)].name == name)
            return i;
    return -1;
}

bool PopMenu::MenuDefault(const QVariant& vKey) const
{
    const int i = MenuIndex(vKey);
    return i > 0 && item(i).isDefault;
}

void PopMenu::setMenuDefault(const QVariant& vKey, bool state)
{
    const int i = MenuIndex(vKey);
    if (i > 0)
        m_items[size_t(i - 1)].isDefault = state;
}

int PopMenu::ItemIcon(const QVariant& vKey) const
{
    const int i = MenuIndex(vKey);
    return i > 0 ? item(i).icon : 0;
}

void PopMenu::setItemIcon(const QVariant& vKey, int iconIndex)
{
    const int i = MenuIndex(vKey);
    if (i > 0)
        m_items[size_t(i - 1)].icon = iconIndex;
}

bool PopMenu::ItemRadio(const QVariant& vKey) const
{
    const int i = MenuIndex(vKey);
    return i > 0 && item(i).radio;
}

void PopMenu::setItemRadio(const QVariant& vKey, bool)
{
    const int i = MenuIndex(vKey);
    if (i > 0)
        m_items[size_t(i - 1)].radio = true;
}

bool PopMenu::Enabled(const QVariant& vKey)
{
    const int i = MenuIndex(vKey);
    if (i < 1)
        return false;
    DadosItemMenu& record = m_items[size_t(i - 1)];
    // The action's state is read back first, so a change made on the action directly shows here.
    if (record.action)
        record.enabled = record.action->isEnabled();
    return record.enabled;
}

void PopMenu::setEnabled(const QVariant& vKey, bool enabled)
{
    const int i = MenuIndex(vKey);
    if (i < 1)
        return;
    DadosItemMenu& record = m_items[size_t(i - 1)];
    record.enabled = enabled;
    // Both the record and the action change, so what the menu does and what is drawn agree.
    if (record.action)
        record.action->setEnabled(enabled);
}

// Applies only the parts of change that are set. An unknown key changes nothing.
void PopMenu::ReplaceItem(const QVariant& vKey, const ItemChange& change)
{
    const int i = MenuIndex(vKey);
    if (i < 1)
        return;
    DadosItemMenu& record = m_items[size_t(i - 1)];
    // A caption of a single dash turns the item into a separator.
    if (change.caption)
        AnalisaLegenda(record, *change.caption, *change.caption == QLatin1String("-"));
    if (change.helpText)
        record.helpText = *change.helpText;
    if (change.itemData)
        record.itemData = *change.itemData;
    if (change.icon)
        record.icon = *change.icon;
    if (change.checked)
        record.checked = *change.checked;
    if (change.enabled)
        record.enabled = *change.enabled;

    QWidget* menu = menuWidget(record.menu);
    if (menu == nullptr)
        return;
    QList<QAction*> actions = menu->actions();
    qsizetype position = 0;
    // Finds the item's current position in its menu. An item no longer there keeps its new record
    // but is not laid out again.
    while (position < actions.size() && identifierOf(actions.at(position)) != record.identifier)
        ++position;
    if (position == actions.size())
        return;
    // Taken out and put back where it was (at the end when it was the last), so that the menu
    // lays the item out again with what its record now says.
    QAction* action = actions.at(position);
    menu->removeAction(action);
    actions = menu->actions();
    // Example: with actions A, B, C and B at 1, removal leaves A, C and B goes back before C. For
    // the last item, position equals the new size and nullptr appends it.
    menu->insertAction(position < actions.size() ? actions.at(position) : nullptr, action);
    // Bar titles change the bar's measurements, so the bar is remeasured.
    if (ItemNaBarra(i))
        DrawMenuBar();
}

// Only the bar and watched submenus still alive resolve. Any other handle gives nullptr.
QWidget* PopMenu::menuWidget(quintptr handle) const
{
    QWidget* bar = m_menuBar ? m_menuBar() : nullptr;
    if (bar != nullptr && handleOf(bar) == handle)
        return bar;
    for (const QPointer<QMenu>& menu : m_menus)
        if (menu && handleOf(menu.data()) == handle)
            return menu.data();
    return nullptr;
}

// Returns 0 when no record has the identifier, unlike MenuIndex's -1.
int PopMenu::IndicePorId(quintptr identifier) const
{
    for (int i = 1; i <= count(); ++i)
        if (m_items[size_t(i - 1)].identifier == identifier)
            return i;
    return 0;
}

// ---- Capture ------------------------------------------------------------------------------------

void PopMenu::Clear()
{
    m_items.clear();
}

void PopMenu::SubClassMenu(QObject* form, bool leaveTopLevelMenus)
{
    // Dropping the old records, connections and watched menus first lets the window call this
    // again after a change of language without doubling anything.
    Clear();
    releaseMenus();
    if (!m_parentWindow || !m_ownerDrawing)
        return;
    QWidget* bar = m_menuBar ? m_menuBar() : nullptr;
    if (bar == nullptr)
        return;
    // Kept for WindowProc and TrataDesenho, which then leave the bar's own items to the window.
    m_leaveTopLevelMenus = leaveTopLevelMenus;
    PercorreMenu(bar, 0, leaveTopLevelMenus);
    // Without a form the names are cleared, so name keys no longer find items, and only numbers
    // and identifiers do.
    if (form == nullptr) {
        for (DadosItemMenu& record : m_items)
            record.name.clear();
    }
    m_style->setPanelColours(plain(MenuBackgroundColor()), sys(kColorButtonShadow));
    DrawMenuBar();
}

// The bars showing the menu bar's titles measure them again.
void PopMenu::DrawMenuBar()
{
    m_style->remeasureMenuBars();
}

// Depth first: each item's record comes before those of its submenu. Example: a bar of File (Open,
// Save) and Edit gives File 1, Open 2, Save 3 and Edit 4, and Open and Save get File's submenu
// handle as parent.
void PopMenu::PercorreMenu(QWidget* menu, quintptr parent, bool leave)
{
    for (QAction* action : menu->actions()) {
        CapturaItem(menu, action, parent, leave);
        if (QMenu* sub = action->menu())
            PercorreMenu(sub, handleOf(sub), leave);
    }
}

void PopMenu::CapturaItem(QWidget* menu, QAction* action, quintptr parent, bool leave)
{
    DadosItemMenu record;
    record.checked = action->isChecked();
    record.enabled = action->isEnabled();
    record.menu = handleOf(menu);
    record.identifier = identifierOf(action);
    record.parent = parent;
    record.action = action;
    record.name = action->objectName();
    if (record.name.isEmpty() && action->menu())
        record.name = action->menu()->objectName();
    const QString text = actionText(action);
    AnalisaLegenda(record, text, action->isSeparator());
    // The seen values are what followAction compares against to learn what changed.
    record.seenText = text;
    record.seenChecked = record.checked;
    record.seenEnabled = record.enabled;
    record.seenShortcut = action->shortcut();
    record.seenIcon = action->icon().cacheKey();
    // The control draws the shortcut itself, right-aligned in its own column.
    if (record.shortcutText.isEmpty() && !action->isSeparator() && !action->shortcut().isEmpty())
        record.shortcutText = action->shortcut().toString(QKeySequence::NativeText);
    m_items.push_back(record);
    // A caption, check mark or enabled state the window changes later shows at once, whether
    // or not the window hands the menus over again.
    m_connections.append(connect(action, &QAction::changed, this, [this, action] { followAction(action); }));
    // With leave, the bar's titles stay Qt's own (the window answers for them as it always
    // did); their submenus are drawn here all the same.
    Q_UNUSED(leave);
    if (QMenu* sub = action->menu())
        watchMenu(sub);
}

void PopMenu::followAction(QAction* action)
{
    // Actions are matched by identifier, so a submenu's action finds the item that opens that
    // submenu.
    const int i = IndicePorId(identifierOf(action));
    if (i < 1)
        return;
    DadosItemMenu& record = m_items[size_t(i - 1)];
    bool changed = false;
    const QString text = actionText(action);
    if (text != record.seenText) {
        // Cleared first because AnalisaLegenda sets the shortcut only when the text has a tab;
        // otherwise the action's own shortcut fills it in.
        record.shortcutText.clear();
        AnalisaLegenda(record, text, action->isSeparator());
        if (record.shortcutText.isEmpty() && !action->isSeparator() && !action->shortcut().isEmpty())
            record.shortcutText = action->shortcut().toString(QKeySequence::NativeText);
        record.seenText = text;
        record.seenShortcut = action->shortcut();
        changed = true;
    }
    // A shortcut given alone shows in the shortcut column, unless the caption names its own
    // after a tab.
    if (action->shortcut() != record.seenShortcut) {
        record.seenShortcut = action->shortcut();
        if (!text.contains(u'\t') && !action->isSeparator())
            record.shortcutText = record.seenShortcut.toString(QKeySequence::NativeText);
        changed = true;
    }
    // The icon itself is drawn from the action; a new one needs the item drawn again.
    if (action->icon().cacheKey() != record.seenIcon) {
        record.seenIcon = action->icon().cacheKey();
        changed = true;
    }
    if (action->isChecked() != record.seenChecked) {
        record.checked = record.seenChecked = action->isChecked();
        changed = true;
    }
    if (action->isEnabled() != record.seenEnabled) {
        record.enabled = record.seenEnabled = action->isEnabled();
        changed = true;
    }
    if (!changed)
        return;
    // The menu laid the item out again before this record caught up; an open menu is told
    // once more, so that it measures the new caption.
    if (QWidget* menu = menuWidget(record.menu); menu != nullptr && menu->isVisible()) {
        QActionEvent again(QEvent::ActionChanged, action);
        QCoreApplication::sendEvent(menu, &again);
    }
    if (ItemNaBarra(i))
        DrawMenuBar();
}

// A captured submenu is drawn by the control's style and reports what the user does in it to the
// window, as the window's menu messages.
void PopMenu::watchMenu(QMenu* menu)
{
    // Each submenu is watched once. The list holds guarded pointers, so a deleted submenu drops
    // out of later lookups.
    if (m_menus.contains(menu))
        return;
    m_menus.append(menu);
    // The style draws the submenu, and the filter lets eventFilter see its key presses.
    menu->setStyle(m_style.get());
    menu->installEventFilter(this);
    QObject* window = m_parentWindow.data();
    m_connections.append(connect(menu, &QMenu::hovered, this, [window, menu](QAction* action) {
        WindowMessageEvent::send(window, MenuMessages::WM_MENUSELECT(), qintptr(identifierOf(action)),
                                 qintptr(handleOf(menu)));
    }));
    m_connections.append(connect(menu, &QMenu::aboutToHide, this, [window] {
        // A zero identifier and menu tell the window that the menus are closing.
        WindowMessageEvent::send(window, MenuMessages::WM_MENUSELECT(), 0, 0);
    }));
    m_connections.append(connect(menu, &QMenu::aboutToShow, this, [window, menu] {
        WindowMessageEvent::send(window, MenuMessages::WM_INITMENUPOPUP(), qintptr(handleOf(menu)), 0);
    }));
    m_connections.append(connect(menu, &QMenu::triggered, this, [window, menu](QAction* action) {
        // Only the menu that holds the action sends WM_COMMAND, so one pick gives one message.
        if (menu->actions().contains(action))
            WindowMessageEvent::send(window, MenuMessages::WM_COMMAND(), qintptr(identifierOf(action)), 0);
    }));
}

void PopMenu::releaseMenus()
{
    // This also ends the action connections made by CapturaItem.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    for (const QPointer<QMenu>& menu : m_menus) {
        if (!menu)
            continue;
        menu->removeEventFilter(this);
        // A style set since by someone else is left in place.
        if (menu->style() == m_style.get())
            menu->setStyle(nullptr);
    }
    m_menus.clear();
}

bool PopMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses into a watched submenu are considered, and only while the window exists.
    if (event->type() != QEvent::KeyPress || !m_parentWindow)
        return QObject::eventFilter(watched, event);
    auto* menu = qobject_cast<QMenu*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // The key must be a single letter or digit without Ctrl, Alt or Meta; Shift is allowed.
    if (menu == nullptr || text.size() != 1 || !text.at(0).isLetterOrNumber() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    const qintptr answer = WindowMessageEvent::send(m_parentWindow.data(), MenuMessages::WM_MENUCHAR(),
                                                    text.at(0).unicode(), qintptr(handleOf(menu)));
    // The answer carries kMncExecute above the low 16 bits and the item's position in them.
    // Example: (2 << 16) + 3 picks the fourth action. Any other answer leaves the key to the menu.
    if ((answer >> 16) != MenuMessages::kMncExecute)
        return QObject::eventFilter(watched, event);
    const int position = int(answer & 0xFFFF);
    const QList<QAction*> actions = menu->actions();
    if (position < 0 || position >= actions.size())
        return QObject::eventFilter(watched, event);
    QAction* action = actions.at(position);
    // A submenu item is only made active, and the key still goes on to the menu.
    if (action->menu()) {
        menu->setActiveAction(action);
        return QObject::eventFilter(watched, event);
    }
    menu->setActiveAction(action);
    action->trigger();
    // Closing the menus the user went through, as a picked item does.
    for (QWidget* open = menu; qobject_cast<QMenu*>(open); open = open->parentWidget())
        open->close();
    // The key is swallowed once the item has run.
    return true;
}

// ---- Messages -----------------------------------------------------------------------------------

void PopMenu::LigaMensagens()
{
    // Errors from AttachMessage are not looked at.
    for (int message : {MenuMessages::WM_MENUSELECT(), MenuMessages::WM_MEASUREITEM(),
                        MenuMessages::WM_DRAWITEM(), MenuMessages::WM_COMMAND(), MenuMessages::WM_MENUCHAR(),
                        MenuMessages::WM_INITMENUPOPUP(), MenuMessages::WM_WININICHANGE()})
        MSubclass::AttachMessage(this, m_parentWindow.data(), message);
}

void PopMenu::DesligaMensagens()
{
    // A destroyed window has taken its registrations with it.
    if (!m_parentWindow)
        return;
    for (int message : {MenuMessages::WM_MENUSELECT(), MenuMessages::WM_MEASUREITEM(),
                        MenuMessages::WM_DRAWITEM(), MenuMessages::WM_COMMAND(), MenuMessages::WM_MENUCHAR(),
                        MenuMessages::WM_INITMENUPOPUP(), MenuMessages::WM_WININICHANGE()})
        MSubclass::DetachMessage(this, m_parentWindow.data(), message);
}

ISubclass::EMsgResponse PopMenu::MsgResponse()
{
    // Measuring and drawing are consumed, so the window's own handling runs only when WindowProc
    // hands the message back through CallOldWindowProc. For the other messages, when this control
    // is the first-registered client, the window handles them before WindowProc does.
    const int message = MSubclass::CurrentMessage();
    if (message == MenuMessages::WM_DRAWITEM() || message == MenuMessages::WM_MEASUREITEM())
        return MsgConsume;
    return MsgPreProcess;
}

qintptr PopMenu::WindowProc(QObject* window, int messageId, QEvent* message)
{
    auto* event = dynamic_cast<WindowMessageEvent*>(message);
    // Menu messages are WindowMessageEvents; anything else answers 0.
    if (event == nullptr)
        return 0;
    if (messageId == MenuMessages::WM_COMMAND()) {
        const int i = IndicePorId(quintptr(event->wParam()));
        // Only a command with lParam 0, as the menus send it, for a known item raises Click.
        if (event->lParam() == 0 && i > 0)
            emit Click(i);
        return 0;
    }
    if (messageId == MenuMessages::WM_MEASUREITEM()) {
        auto* record = reinterpret_cast<MenuMessages::MeasureItemStruct*>(event->lParam());
        const int i = record != nullptr ? IndicePorId(record->itemId) : 0;
        // Items not captured and other control types go back to the window's own handling, and so
        // do bar items while the bar's titles are left to Qt.
        if (record == nullptr || record->controlType != MenuMessages::kOdtMenu || i == 0 ||
            (m_leaveTopLevelMenus && ItemNaBarra(i)))
            return MSubclass::CallOldWindowProc(window, messageId, message);
        MedeItemMenu(record->itemId, record->itemWidth, record->itemHeight);
        // 1 tells the sender that the item was measured.
        return 1;
    }
    if (messageId == MenuMessages::WM_DRAWITEM()) {
        auto* record = reinterpret_cast<MenuMessages::DrawItemStruct*>(event->lParam());
        if (record != nullptr && TrataDesenho(*record))
            return 1;
        return MSubclass::CallOldWindowProc(window, messageId, message);
    }
    if (messageId == MenuMessages::WM_MENUSELECT()) {
        const quintptr identifier = quintptr(event->wParam());
        const int i = IndicePorId(identifier);
        // An item that opens a submenu, or the menus closing, is an exit from the items.
        if (identifier == 0 || i == 0 || item(i).action.isNull() || item(i).action->menu()) {
            emit MenuExit();
            return 0;
        }
        // The third argument is true for a separator.
        emit ItemHighlight(i, item(i).enabled, item(i).caption == QLatin1String("-"));
        return 0;
    }
    if (messageId == MenuMessages::WM_MENUCHAR()) {
        return qintptr(ProcuraAtalho(quintptr(event->lParam()), QChar(char16_t(event->wParam()))));
    }
    if (messageId == MenuMessages::WM_INITMENUPOPUP()) {
        const quintptr popup = quintptr(event->wParam());
        bool met = false;
        // Scans backwards: met turns true at the last item inside the popup, and the earlier item
        // whose identifier is the popup is the one that opens it. Example: with File 1 holding
        // submenu h and Open 2 and Save 3 in h, Save sets met, then File emits InitPopupMenu(1).
        for (int i = count(); i >= 1; --i) {
            met = met || item(i).menu == popup;
            if (met && item(i).identifier == popup) {
                emit InitPopupMenu(i);
                break;
            }
        }
        return 0;
    }
    if (messageId == MenuMessages::WM_WININICHANGE()) {
        // Cached metrics and text sizes are dropped, heights are recomputed, and each item is put
        // back in its menu so the menu lays it out again in the new font.
        m_metrics.ClearUp();
        m_ownMeasurer->forget();
        CalculaAlturaItem();
        for (int i = 1; i <= count(); ++i)
            ReplaceItem(i);
        m_style->setPanelColours(plain(MenuBackgroundColor()), sys(kColorButtonShadow));
        emit WinIniChange();
        return 0;
    }
    return 0;
}

quintptr PopMenu::ProcuraAtalho(quintptr menu, QChar character) const
{
    // Matches the upper-cased character against the accelerators of that menu's items, first in
    // capture order. The answer holds the item's current position among the menu's actions, for
    // example position 3 gives (2 << 16) + 3 = 131075.
    const QString letter = QString(character).toUpper();
    for (const DadosItemMenu& record : m_items) {
        if (record.menu != menu || record.accelerator != letter)
            continue;
        // The handle is turned back into a widget only after a captured record named it.
        auto* widget = reinterpret_cast<QWidget*>(menu);
        const QList<QAction*> actions = widget->actions();
        for (int position = 0; position < actions.size(); ++position)
            if (identifierOf(actions.at(position)) == record.identifier)
                return (quintptr(MenuMessages::kMncExecute) << 16) + quintptr(position);
    }
    return 0;
}

// ---- Colours ------------------------------------------------------------------------------------

quint32 PopMenu::MisturaCor(OleColor a, OleColor b, int weight)
{
    return MenuColours::mix(plain(a), plain(b), weight);
}

quint32 PopMenu::ClareiaCor(OleColor color)
{
    const quint32 input = plain(color);
    // A one-entry cache: asking again for the same colour skips the lightening.
    if (input == m_tintInput)
        return m_tintResult;
    m_tintInput = input;
    m_tintResult = MenuColours::lightened(input);
    return m_tintResult;
}

bool PopMenu::MuitasCores(bool recheck)
{
    // A depth of 0 counts as unknown: the previous answer stands and the next call tries again. A
    // depth of 9 bits or more counts as many colours.
    if (recheck || !m_depthKnown) {
        const int depth = m_displayDepth ? m_displayDepth() : 0;
        if (depth != 0) {
            m_depthKnown = true;
            m_manyColours = depth >= 9;
        }
    }
    return m_manyColours;
}

// ---- Measuring ----------------------------------------------------------------------------------

QFont PopMenu::menuFont()
{
    const QFont* font = m_metrics.FontHandle(kMenuFont);
    // Falls back to Qt's font for QMenu when the metrics hold no menu font.
    return font ? *font : QApplication::font("QMenu");
}

QSize PopMenu::measureText(const QString& text, const QFont& font) const
{
    return m_measurer ? m_measurer->measure(text, font, 1 << 20) : QSize();
}

void PopMenu::CalculaAlturaItem()
{
    m_metrics.GetMetrics();
    const QFont font = menuFont();
    const int h = measureText(QStringLiteral("yY"), font).height();
    // Example: with h 13 and icons 16 high, 13 <= 22, so items are 22 high; with icons 4 high they
    // are 19.
    m_itemHeight = h <= m_iconHeight + 6 ? m_iconHeight + 6 : h + 6;
    // The bar is as high as its font's line and three pixels above and below, as the desktop's
    // menu bars are.
    m_menuBarHeight = h + 6;
    // Beside every owner-drawn item the menus keep twice the font's average character width:
    // the room of a submenu's arrow.
    const int average = (measureText(QString::fromLatin1(kAlphabet), font).width() / 26 + 1) / 2;
    // The alphabet has 52 letters, so the width / 26 is twice the mean letter width, and the
    // halving with + 1 rounds it. Example: 312 pixels give (12 + 1) / 2 = 6, so the room is 12.
    m_style->setItemRoom(2 * average);
    // Bar heights depend on the font just measured, so the bar is remeasured.
    DrawMenuBar();
}

bool PopMenu::ItemNaBarra(int index) const
{
    const QWidget* bar = m_menuBar ? m_menuBar() : nullptr;
    return bar != nullptr && item(index).menu == handleOf(bar);
}

// Sets width and height through the references. It leaves both untouched for an unknown
// identifier.
void PopMenu::MedeItemMenu(quintptr identifier, int& width, int& height)
{
    const int i = IndicePorId(identifier);
    if (i == 0)
        return;
    const DadosItemMenu& record = item(i);
    const bool bar = ItemNaBarra(i);
    // In office style, submenu items are 2 pixels higher.
    height = bar ? m_menuBarHeight : m_itemHeight + (m_officeXpStyle ? 2 : 0);
    // A bar item that is a separator or blank becomes a 4-pixel gap.
    if (bar && (record.caption.trimmed() == QLatin1String("-") || record.caption.trimmed().isEmpty())) {
        width = 4;
        return;
    }
    if (bar) {
        // A bar title keeps 18 pixels for an icon unless its icon index is negative.
        width = record.icon >= 0 ? 18 : 0;
    } else if (record.caption == QLatin1String("-")) {
        height = m_officeXpStyle ? 3 : 8;
        width = 32;
        return;
    } else {
        // A submenu item with no caption starts from 6 less than the icon height instead of from
        // 32.
        width = record.caption.isEmpty() ? m_iconHeight - 6 : 32;
    }
    const QFont font = record.isDefault ? m_metrics.BoldenedFontHandle(kMenuFont) : menuFont();
    if (bar) {
        width += measureText(record.caption, font).width() + 2;
        return;
    }
    // Every item of a submenu asks for the width of the menu's widest line, measured as drawn.
    int widestCaption = 0;
    int widestShortcut = 0;
    // Separators and other menus' items are left out of the widest line.
    for (const DadosItemMenu& other : m_items) {
        if (other.menu != record.menu || other.caption == QLatin1String("-"))
            continue;
        widestCaption = std::max(widestCaption, measureText(other.caption, font).width());
        widestShortcut = std::max(widestShortcut, measureText(other.shortcutText, font).width());
    }
    width += widestCaption;
    // Example, office style off, widest caption 60 and widest shortcut 40: 32 + 60 = 92, plus 9 is
    // 101, and every item of the menu gets its shortcut column at 105. Adding 40 and then 16 gives
    // 157.
    if (widestShortcut > 0) {
        // The caption starts further right than the fixed part allows for (the mark box is as
        // wide as the item is high), so the widest caption would run into its shortcut: a gap
        // keeps them apart.
        width += 1 + kShortcutGap;
        // Each item of this menu records where its shortcut column starts, and DesenhaItemMenu
        // draws the shortcut there.
        for (DadosItemMenu& other : m_items)
            if (other.menu == record.menu)
                other.width = width + 4;
        width += widestShortcut;
    }
    width += 16;
}

// ---- Drawing ------------------------------------------------------------------------------------

bool PopMenu::TrataDesenho(const MenuMessages::DrawItemStruct& record)
{
    // false hands the item back to the window's own drawing.
    if (record.controlType != MenuMessages::kOdtMenu)
        return false;
    const int i = IndicePorId(record.itemId);
    // Items without a record or a target painter go back to the window, and so do bar items while
    // the bar's titles are left to Qt.
    if (i == 0 || record.target == nullptr || (m_leaveTopLevelMenus && ItemNaBarra(i)))
        return false;
    DesenhaItemMenu(record, i);
    return true;
}

// The look every item of the menus is drawn with at the moment.
MenuItemLook PopMenu::itemLook(bool bar)
{
    MenuItemLook look;
    look.office = m_officeXpStyle;
    look.manyColours = MuitasCores();
    look.background = plain(MenuBackgroundColor());
    look.buttonFace = sys(kColorButtonFace);
    look.buttonText = sys(kColorButtonText);
    look.shadow = sys(kColorButtonShadow);
    look.light = sys(kColor3DHighlight);
    look.highlight = sys(kColorHighlight);
    look.text = plain(InActiveMenuForeColor());
    look.activeText = plain(ActiveMenuForeColor());
    // A text takes its colour from where its background comes from. The bar stands on the
    // desktop's button face and writes in its button text; the menus stand on the control's own
    // background, where a disabled item is that background's text half faded into it. The
    // desktop's shadow would be near black on a light menu under a dark desktop, and a disabled
    // item would look enabled.
    look.ownBackground = !bar && m_menuBackgroundColor != kNoColor && m_picture.isNull();
    look.grey = look.ownBackground ? MisturaCor(look.text, look.background, 128) : look.shadow;
    look.markTint = ClareiaCor(look.background);
    look.itemHeight = m_itemHeight;
    look.iconHeight = m_iconHeight;
    return look;
}

// A default item stands out in bold, and so does a checked item whose check shows as its icon
// or its radio mark; underlined too, as they always were.
QFont PopMenu::itemFont(const DadosItemMenu& data, bool checked)
{
    QFont font = menuFont();
    if ((data.isDefault && !checked) || (checked && (data.icon > 0 || data.radio))) {
        font.setBold(true);
        font.setUnderline(true);
    }
    return font;
}

void PopMenu::DesenhaItemMenu(const MenuMessages::DrawItemStruct& record, int index)
{
    const DadosItemMenu& data = item(index);
    const int W = record.rect.width();
    const int H = record.rect.height();
    // The item is drawn at the pixels of the screen it goes to, so that its texts and marks are
    // sharp on a screen scaled up.
    const QPaintDevice* device = record.target->device();
    m_surface.setPixelRatio(device != nullptr ? device->devicePixelRatioF() : 1.0);
    // The surface is one pixel wider and one pixel higher than the item's rectangle.
    m_surface.setWidth(W + 1);
    m_surface.setHeight(H + 1);
    DeviceContext* dc = m_surface.hdc();
    // Without a device context nothing is drawn.
    if (dc == nullptr)
        return;
    const bool bar = ItemNaBarra(index);
    const QAction* action = data.action.data();
    MenuItemContent content;
    content.caption = data.caption;
    content.shortcutText = data.shortcutText;
    content.shortcutLeft = data.width;
    content.icon = data.icon;
    if (action != nullptr)
        content.picture = action->icon();
    content.radio = data.radio;
    // The check and enabled states come from the action while it exists, otherwise from the
    // record.
    content.checked = action ? action->isChecked() : data.checked;
    content.disabled = action ? !action->isEnabled() : !data.enabled;
    content.highlighted = (record.itemState & MenuMessages::kOdsSelected) != 0;
    const bool separator = data.caption == QLatin1String("-") || (action && action->isSeparator());

    MenuItemPainter painter(*dc, record.rect.size(), itemLook(bar), itemFont(data, content.checked),
                            m_imageList);
    painter.fillBackground(bar, m_picture, record.rect.top());
    if (bar)
        painter.drawBarTitle(data.caption, !data.enabled, record.itemState);
    else if (separator)
        painter.drawSeparator();
    else
        painter.drawItem(content);
    painter.finish();

    // Bar titles copy the item's height and menu items one row more. The source rectangle is
    // scaled by the image's pixel ratio, so the device pixels land on the logical rectangle.
    const int copyHeight = bar ? H : H + 1;
    const QImage& drawn = *dc->image();
    const qreal ratio = drawn.devicePixelRatio();
    record.target->drawImage(QRectF(record.rect.left(), record.rect.top(), W + 1, copyHeight), drawn,
                             QRectF(0, 0, qRound((W + 1) * ratio), qRound(copyHeight * ratio)));
}
