#pragma once

#include "colors/translatecolor.h"

#include <QImage>
#include <QString>

// Shared drawing and file helpers of the control library.
namespace mDeclares
{

// TranslateColor: colors/translatecolor.h, shared with the image list.

// Full path of a new, empty file with a unique name in the temporary folder, its name
// beginning with up to three characters of prefix; empty when no file could be made.
QString ObtemArquivoTemp(const QString& prefix);

// The user's temporary folder with a trailing "/", or the program's folder when there is none.
QString ObtemPastaTemp();

// Covers the rectangle (x, y, width, height) of destination with copies of the tile at the top
// left of source. The grid is anchored to the destination, not to the rectangle: source column
// (x mod tileWidth) lands at x and source row ((y + verticalOffset) mod tileHeight) lands at y,
// so neighbouring rectangles tiled separately join without a seam.
void LadrilhaImagem(QImage& destination, int x, int y, int width, int height, const QImage& source,
                    int tileWidth, int tileHeight, int verticalOffset);

} // namespace mDeclares
