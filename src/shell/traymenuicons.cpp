#include "shell/traymenuicons.h"

#include "imagelist/qornimagelist.h"

// The resources of a static library stay out of the program unless registered by hand, and
// Q_INIT_RESOURCE must be used outside any namespace.
static void registerTrayMenuIcons()
{
    Q_INIT_RESOURCE(traymenuicons);
}

QString TrayMenuIcons::resourcePath()
{
    return QStringLiteral(":/menuicons/frmsystray.qil");
}

bool TrayMenuIcons::load(qornImageList& image1)
{
    registerTrayMenuIcons();
    return image1.LoadFromFile(resourcePath());
}
