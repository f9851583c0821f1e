#include "colors/systemcolors.h"

#include <QGuiApplication>

#include <array>

namespace
{

struct SystemRole {
    bool exists;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr SystemRole kNone{false, QPalette::Active, QPalette::NoRole};

// Indexed by the system colour number (0 scroll bar ... 30 menu bar); 25 names nothing.
constexpr std::array<SystemRole, 31> kRoles{{
    {true, QPalette::Active, QPalette::Button},            // 0 scroll bar
    {true, QPalette::Active, QPalette::Window},            // 1 desktop
    {true, QPalette::Active, QPalette::Highlight},         // 2 active caption
    {true, QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {true, QPalette::Active, QPalette::Window},            // 4 menu
    {true, QPalette::Active, QPalette::Base},              // 5 window background
    {true, QPalette::Active, QPalette::Shadow},            // 6 window frame
    {true, QPalette::Active, QPalette::WindowText},        // 7 menu text
    {true, QPalette::Active, QPalette::Text},              // 8 window text
    {true, QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {true, QPalette::Active, QPalette::Window},            // 10 active border
    {true, QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {true, QPalette::Active, QPalette::Mid},               // 12 application workspace
    {true, QPalette::Active, QPalette::Highlight},         // 13 highlight
    {true, QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {true, QPalette::Active, QPalette::Button},            // 15 button face
    {true, QPalette::Active, QPalette::Dark},              // 16 button shadow
    {true, QPalette::Disabled, QPalette::Text},            // 17 grey text
    {true, QPalette::Active, QPalette::ButtonText},        // 18 button text
    {true, QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {true, QPalette::Active, QPalette::Light},             // 20 button highlight
    {true, QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {true, QPalette::Active, QPalette::Midlight},          // 22 3D light
    {true, QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {true, QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    kNone,                                                 // 25 unused
    {true, QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {true, QPalette::Active, QPalette::Highlight},         // 27 gradient of the active caption
    {true, QPalette::Inactive, QPalette::Highlight},       // 28 gradient of the inactive caption
    {true, QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {true, QPalette::Active, QPalette::Window},            // 30 menu bar
}};

} // namespace

std::optional<std::pair<QPalette::ColorGroup, QPalette::ColorRole>> SystemColors::role(int index)
{
    if (index < 0 || index >= static_cast<int>(kRoles.size()) || !kRoles[index].exists)
        return std::nullopt;
    return std::make_pair(kRoles[index].group, kRoles[index].role);
}

std::optional<quint32> SystemColors::rgb(int index)
{
    const auto found = role(index);
    if (!found)
        return std::nullopt;
    const QPalette palette = QGuiApplication::palette();
    return fromQRgb(palette.color(found->first, found->second).rgb());
}
