#include "controls/ownerdrawnmenus.h"

OwnerDrawnMenus::OwnerDrawnMenus(QObject* window, std::function<QWidget*()> menuBar, Marks marks,
                                 const std::function<bool(qornImageList&)>& loadIcons)
    : m_popMenu1(window, std::move(menuBar)), m_marks(std::move(marks))
{
    m_popMenu1.setOfficeXpStyle(true);
    m_popMenu1.setActiveMenuForeColor(0x000000);
    m_popMenu1.setInActiveMenuForeColor(0x000000);
    m_popMenu1.setMenuBackgroundColor(0xFFFFFF);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    m_popMenu1.setFont(font);
    if (loadIcons)
        loadIcons(m_image1);
}

void OwnerDrawnMenus::start(bool ownerDrawing)
{
    if (!m_popMenu1.ownerDrawing())
        m_popMenu1.start(ownerDrawing);
}

void OwnerDrawnMenus::handOver(QObject* form)
{
    if (!m_popMenu1.ownerDrawing())
        return;
    m_popMenu1.setImageList(m_image1.hIml());
    m_popMenu1.SubClassMenu(form);
    for (const auto& [name, image] : m_marks.icons)
        m_popMenu1.setItemIcon(name, image);
    for (const QString& name : m_marks.radios)
        m_popMenu1.setItemRadio(name, false);
    for (const QString& name : m_marks.defaults)
        m_popMenu1.setMenuDefault(name, true);
}
