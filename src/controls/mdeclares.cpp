/*
 * File and drawing helpers. ObtemArquivoTemp makes a named temporary file in the folder
 * ObtemPastaTemp picks. LadrilhaImagem tiles an image into a rectangle band by band, and copyCell
 * clips every pixel to both images.
 */
#include "controls/mdeclares.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

#include <algorithm>

namespace mDeclares
{

QString ObtemPastaTemp()
{
    QString folder = QDir::tempPath();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ObtemArquivoTemp(const QString& prefix)
{
    // QTemporaryFile replaces the XXXXXX with a unique part; a prefix of "menu" is cut to "men".
    QTemporaryFile file(ObtemPastaTemp() + prefix.left(3) + QStringLiteral("XXXXXX.tmp"));
    // Automatic removal is switched off so the file outlives this object; from here on the caller
    // owns it.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

namespace
{

int positiveModulo(int value, int divisor)
{
    const int rest = value % divisor;
    // C++ % keeps the sign of the dividend, so -3 % 16 is -3, and adding the divisor gives 13.
    return rest < 0 ? rest + divisor : rest;
}

void copyCell(QImage& destination, int dx, int dy, const QImage& source, int sx, int sy, int width,
              int height)
{
    for (int row = 0; row < height; ++row) {
        const int ty = dy + row;
        const int fy = sy + row;
        // Pixels outside either image are skipped, so a rectangle that runs past an edge is
        // clipped instead of failing.
        if (ty < 0 || ty >= destination.height() || fy < 0 || fy >= source.height())
            continue;
        for (int column = 0; column < width; ++column) {
            const int tx = dx + column;
            const int fx = sx + column;
            if (tx < 0 || tx >= destination.width() || fx < 0 || fx >= source.width())
                continue;
            destination.setPixel(tx, ty, source.pixel(fx, fy));
        }
    }
}

} // namespace

void LadrilhaImagem(QImage& destination, int x, int y, int width, int height, const QImage& source,
                    int tileWidth, int tileHeight, int verticalOffset)
{
    if (tileWidth <= 0 || tileHeight <= 0 || destination.isNull() || source.isNull())
        return;
    const int right = x + width;
    const int bottom = y + height;
    int top = y;
    // For example, y 5 with verticalOffset 20 and tileHeight 16 gives source row 25 mod 16 = 9.
    // The first band is then 7 rows high, and source rows 9 to 15 land on rows 5 to 11.
    int sourceRow = positiveModulo(y + verticalOffset, tileHeight);
    int rowHeight = tileHeight - sourceRow;
    while (top < bottom) {
        // The last band is cut short at the rectangle's bottom.
        rowHeight = std::min(rowHeight, bottom - top);
        int left = x;
        int sourceColumn = positiveModulo(x, tileWidth);
        int columnWidth = tileWidth - sourceColumn;
        while (left < right) {
            columnWidth = std::min(columnWidth, right - left);
            copyCell(destination, left, top, source, sourceColumn, sourceRow, columnWidth, rowHeight);
            left += columnWidth;
            // Only the first column of a band can start partway into the tile; every later one
            // starts at source column 0 and is a full tile wide.
            sourceColumn = 0;
            columnWidth = tileWidth;
        }
        top += rowHeight;
        sourceRow = 0;
        rowHeight = tileHeight;
    }
}

} // namespace mDeclares
