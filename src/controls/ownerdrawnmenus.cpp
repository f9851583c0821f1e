/*
 * Sets up a window's menu control and its icon list, switches owner drawing on at most once, and
 * gives the captured menu items their icons and marks.
 */
#include "controls/ownerdrawnmenus.h"

#include "controlbase/propertybag.h"
#include "platform/fontkind.h"

OwnerDrawnMenus::OwnerDrawnMenus(QObject* window, std::function<QWidget*()> menuBar, Marks marks,
                                 const std::function<bool(qornImageList&)>& loadIcons)
    : m_window(window), m_popMenu1(window, std::move(menuBar)), m_marks(std::move(marks))
{
    // As the windows keep their menu control.
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("OfficeXpStyle"), true);
    bag.WriteProperty(QStringLiteral("ActiveMenuForeColor"), qint32(0x000000));
    bag.WriteProperty(QStringLiteral("InActiveMenuForeColor"), qint32(0x000000));
    bag.WriteProperty(QStringLiteral("MenuBackgroundColor"), qint32(0xFFFFFF));
    QFont font = FontKind::font(QStringLiteral("Tahoma"), 8.25);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font));
    m_popMenu1.ReadProperties(bag);
    if (loadIcons)
        loadIcons(m_image1);
}

// Once drawing is on, a second call changes nothing. The desktop watch is made only when the
// control actually draws.
void OwnerDrawnMenus::start(bool ownerDrawing)
{
    if (m_popMenu1.ownerDrawing())
        return;
    m_popMenu1.start(ownerDrawing);
    if (m_popMenu1.ownerDrawing())
        m_desktop = std::make_unique<DesktopSettingsWatch>(m_window.data());
}

void OwnerDrawnMenus::handOver(QObject* form)
{
    if (!m_popMenu1.ownerDrawing())
        return;
    // The image list is set before the capture and the marks after it, because SubClassMenu clears
    // and recaptures the item records and would drop marks set earlier. The marks are found by
    // item name.
    m_popMenu1.setImageList(m_image1.hIml());
    m_popMenu1.SubClassMenu(form);
    for (const auto& [name, image] : m_marks.icons)
        m_popMenu1.setItemIcon(name, image);
    for (const QString& name : m_marks.radios)
        m_popMenu1.setItemRadio(name, false);
    for (const QString& name : m_marks.defaults)
        m_popMenu1.setMenuDefault(name, true);
}
