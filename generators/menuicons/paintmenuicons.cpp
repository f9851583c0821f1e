// Paints the menu icons and writes them as the image list files the windows load:
//   paint_menu_icons <resources folder>
// writes <folder>/menuicons/frmcalcula.qil and <folder>/menuicons/frmsystray.qil; with
// --sheets also a PNG sheet of each, four times the size, to look at. Run it after changing a
// picture and commit the .qil files.
#include "menuiconpainter.h"

#include "imagelist/qornimagelist.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

#include <cstdio>

namespace
{

bool write(const QList<QImage>& icons, const QString& path, bool sheets)
{
    qornImageList list;
    for (const QImage& icon : icons) {
        const IconImage image = IconImage::fromPicture(icon);
        if (!list.AddFromHandle(&image, qornImageList::kImageIcon))
            return false;
    }
    if (!list.SaveToFile(path)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(list.lastError()->description));
        return false;
    }
    if (!sheets)
        return true;
    // A sheet of the pictures, four times their size, on the menu's white.
    QImage sheet(icons.size() * 72, 72, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < icons.size(); ++i)
        p.drawImage(QRect(i * 72 + 4, 4, 64, 64), icons[i]);
    p.end();
    return sheet.save(QString(path).replace(QStringLiteral(".qil"), QStringLiteral(".png")));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool sheets = args.contains(QStringLiteral("--sheets"));
    const QStringList folders = QStringList(args).filter(QRegularExpression(QStringLiteral("^[^-]")));
    if (folders.size() != 1) {
        std::fprintf(stderr, "usage: paint_menu_icons [--sheets] <resources folder>\n");
        return 2;
    }
    const QDir folder(folders.first());
    folder.mkpath(QStringLiteral("menuicons"));
    const bool ok = write(MenuIconPainter::mainWindowIcons(),
                          folder.filePath(QStringLiteral("menuicons/frmcalcula.qil")), sheets) &&
                    write(MenuIconPainter::trayIcons(),
                          folder.filePath(QStringLiteral("menuicons/frmsystray.qil")), sheets);
    return ok ? 0 : 1;
}
