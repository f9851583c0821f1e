#include "mainwindow/mainmenuicons.h"

#include "imagelist/qornimagelist.h"

// The resources of a static library stay out of the program unless registered by hand, and
// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMainMenuIcons()
{
    Q_INIT_RESOURCE(mainmenuicons);
}

QString MainMenuIcons::resourcePath()
{
    return QStringLiteral(":/menuicons/frmcalcula.qil");
}

bool MainMenuIcons::load(qornImageList& image1)
{
    registerMainMenuIcons();
    return image1.LoadFromFile(resourcePath());
}
