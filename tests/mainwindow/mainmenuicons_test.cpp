// The main window's menu icons: an image list file in the program's resources, read through the
// image list, and the very pictures the icon painter paints.
#include "mainwindow/mainmenuicons.h"
#include "support/menuiconchecks.h"

namespace
{

const MenuIconSet kSets[] = {
    {"main window",
     MainMenuIcons::load,
     MainMenuIcons::resourcePath,
     MenuIconPainter::mainWindowIcons,
     45,
     {0, 34}},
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
