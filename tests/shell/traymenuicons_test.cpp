// The tray menu's icons: an image list file in the program's resources, read through the image
// list, and the very pictures the icon painter paints.
#include "shell/traymenuicons.h"
#include "support/menuiconchecks.h"

namespace
{

const MenuIconSet kSets[] = {
    {"tray window", TrayMenuIcons::load, TrayMenuIcons::resourcePath, MenuIconPainter::trayIcons, 9, {1, 7}},
};

TEST(MenuIcons, LoadThroughTheImageListAsTheIconPainterPaintsThem)
{
    for (const MenuIconSet& set : kSets)
        MenuIconChecks::expectLoadedAsPainted(set);
}

TEST(MenuIcons, FilesHold32BitRecordsOf1148BytesWithoutKeys)
{
    for (const MenuIconSet& set : kSets)
        MenuIconChecks::expect32BitRecordsWithoutKeys(set);
}

} // namespace
