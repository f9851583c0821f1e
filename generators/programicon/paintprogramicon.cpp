// Writes the program's icon for the desktop's icon theme, painted by the same code as the
// windows' icon (ProgramIcon::paintCalculator), at build time:
//   paint_program_icon <folder>
// gives <folder>/hicolor/<n>x<n>/apps/quorvela.png at the theme's usual sizes and
// <folder>/hicolor/scalable/apps/quorvela.svg.
#include "shell/programicon.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace
{

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool fail(const QString& what)
{
    std::fprintf(stderr, "paint_program_icon: %s\n", qPrintable(what));
    return false;
}

bool writePng(const QString& root, int size)
{
    // Both %2 take the size, so 48 gives <folder>/hicolor/48x48/apps.
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(folder));
    // A transparent start keeps whatever the painter leaves uncovered see-through in the PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it ends and finishes drawing before the image is
        // saved.
        QPainter painter(&image);
        ProgramIcon::paintCalculator(painter, size);
    }
    const QString file = folder + QStringLiteral("/quorvela.png");
    return image.save(file, "PNG") || fail(QStringLiteral("cannot write %1").arg(file));
}

bool writeSvg(const QString& root)
{
    const QString folder = root + QStringLiteral("/hicolor/scalable/apps");
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(folder));
    const QString file = folder + QStringLiteral("/quorvela.svg");
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(64, 64));
    // The icon is painted at 64, so its coordinates fill this 64 by 64 view box exactly.
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Quorvela"));
    QPainter painter;
    if (!painter.begin(&svg))
        return fail(QStringLiteral("cannot write %1").arg(file));
    ProgramIcon::paintCalculator(painter, 64);
    // The file is only complete once end() returns, so its result is taken as the write's.
    return painter.end() || fail(QStringLiteral("cannot write %1").arg(file));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint_program_icon <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (int size : kSizes)
        ok = writePng(root, size) && ok;
    ok = writeSvg(root) && ok;
    // Exit 1 when any file failed, 2 only for wrong arguments.
    return ok ? 0 : 1;
}
