/*
 * The model behind the Images page. It holds the current list, a 0-based selected index (the list
 * itself counts from 1), the strip's scroll offset, and the texts and button states the page
 * shows. DrawImages is the single recompute step: it clamps the selection, sizes the scroll bar,
 * lists the visible cells and sets the buttons and texts. Most commands first commit a key being
 * typed, then change the selection or the list, then redraw. Adding reads the chosen files and
 * picks a loader by extension. Changes to the list are reported through listChanged, while
 * m_changed tracks edits the page has not applied.
 */
#include "imagelist/editor/imagelistimagesmodel.h"

#include "colors/translatecolor.h"
#include "imagelist/editor/anicursor.h"
#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/iconimage.h"
#include "imagelist/imagelisthandle.h"
#include "imagelist/qornimagelist.h"
#include "platform/commondialog.h"
#include "platform/messageboxes.h"
#include "platform/numbertext.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace ImageListEditorNames;

namespace
{

// Each pattern in both cases: file names on Linux keep their case, and the dialog compares it.
const QString kAddFilter = QStringLiteral(
    "ImageList Pictures (*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF)|"
    "*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF;*.ico;*.cur;*.ani;*.bmp;*.dib;*.gif|"
    "Icon Files (*.ICO)|*.ICO;*.ico|Cursor Files (*.CUR;*.ANI)|*.CUR;*.ANI;*.cur;*.ani|"
    "Bitmap Files (*.BMP;*.DIB)|*.BMP;*.DIB;*.bmp;*.dib|GIF Files (*.GIF)|*.GIF;*.gif|All Files (*.*)|*.*");
// Explorer style with several files allowed.
constexpr quint32 kAddFlags = CommonDialog::kExplorer | CommonDialog::kAllowMultiSelect;
// The scroll bar keeps 16-bit values.
constexpr int kScrollLimit = 32767;

} // namespace

ImageListImagesModel::ImageListImagesModel(MessageBoxes& boxes, CommonDialog& dialogs)
    : m_boxes(boxes), m_dialogs(dialogs)
{
    // Starts in automatic mode, so m_swatch holds the system colour before any RGB text is
    // entered.
    optTransparentColour_Click(0);
}

const ImageListHandle* ImageListImagesModel::images() const
{
    // Null both when no list is selected and when the selected list has no handle yet.
    return m_list ? m_list->hIml() : nullptr;
}

QRect ImageListImagesModel::innerRect() const
{
    // The area inside the strip's border: 2 pixels in from the top-left corner and 4 in from the
    // bottom-right.
    return QRect(QPoint(kStripLeft + 2, kStripTop + 2), QPoint(kStripRight - 4, kStripBottom - 4));
}

void ImageListImagesModel::touched()
{
    if (listChanged)
        listChanged();
}

void ImageListImagesModel::PropertyPage_SelectionChanged(qornImageList& list)
{
    // Another list (a file opened) starts at its first image.
    if (m_list != &list) {
        m_selectedIndex = 0;
        m_scrollValue = 0;
    }
    // Images that came in from outside the page (a size applied) are selectable.
    if (m_selectedIndex < 0)
        m_selectedIndex = 0;
    m_list = &list;
    // A key typed for the previous list is dropped here, not written to the new one.
    m_keyChanged = false;
    DrawImages();
}

void ImageListImagesModel::PropertyPage_ApplyChanges()
{
    // There is nothing to commit when no image is selected (index -1, an empty list).
    if (m_selectedIndex > -1)
        CommitKey();
    DrawImages();
    m_changed = false;
}

// Rebuilds m_cells and the page state from scratch, so it is called after every change to the
// selection, the scroll offset or the list.
void ImageListImagesModel::DrawImages()
{
    m_cells.clear();
    int count = 0;
    const QRect inner = innerRect();
    if (m_list && m_list->hIml()) {
        const ImageListHandle& handle = *m_list->hIml();
        count = handle.imageCount();
        // This also pulls the selection back when it was moved one past the end; with an empty
        // list it becomes -1.
        if (m_selectedIndex >= count)
            m_selectedIndex = count - 1;
        m_cx = handle.width();
        m_cy = handle.height();
        // Each cell is one image wide plus a 2-pixel gap. For example, with 16-pixel images the
        // pitch is 18; an inner width of 180 shows 10 cells, so 15 images give a scroll range of
        // (15 - 10) * 18 = 90.
        const int pitch = m_cx + 2;
        const int visible = qint16((inner.right() - inner.left()) / pitch);
        if (count > visible) {
            const qint64 max = qint64(count - visible) * pitch;
            // The range is only updated when it fits the scroll bar's 16-bit values; the bar is
            // shown and the offset is capped either way.
            if (max <= kScrollLimit)
                m_scrollMax = int(max);
            m_scrollShown = true;
            m_scrollValue = std::min(m_scrollValue, m_scrollMax);
        } else {
            m_scrollValue = 0;
            m_scrollShown = false;
        }
        int x = inner.left() - m_scrollValue;
        const int y = inner.top() + 2;
        for (int i = 0; i < count; ++i) {
            // A cell scrolled partly off the left is still listed when its right edge reaches
            // inside the strip.
            if (x + m_cx > inner.left())
                m_cells.push_back({i, x, y, i == m_selectedIndex});
            x += pitch;
            // The loop stops after the first cell that starts past the right edge, so only partly
            // visible cells at the right are kept.
            if (x > inner.right())
                break;
        }
    }
    m_nextEnabled = m_selectedIndex < count - 1;
    m_backEnabled = m_selectedIndex > 0;
    m_removeEnabled = count >= 1;
    if (count == 0) {
        m_indexText.clear();
        m_keyText.clear();
        m_imageBoxesEnabled = false;
    } else {
        // The index text counts from 1: the fourth of 15 images reads "4 of 15".
        m_indexText = QStringLiteral("%1 of %2").arg(m_selectedIndex + 1).arg(m_list->ImageCount());
        if (m_selectedIndex >= 0 && m_selectedIndex < m_list->ImageCount())
            m_keyText = m_list->ItemKey(m_selectedIndex + 1);
        m_imageBoxesEnabled = true;
    }
    m_keyChanged = false;
}

// Scrolls by one cell plus 2 pixels (m_cx + 4) when the selected cell's leading edge has crossed
// the strip's side. For example, with 16-pixel images, no scroll and index 9, the cell's right
// edge lies 180 pixels into the strip, and the offset becomes 20 when the strip is narrower than
// that.
void ImageListImagesModel::EnsureVisible(int direction)
{
    if (!m_list || !m_list->hIml() || m_list->ImageCount() <= 0 || !m_scrollShown)
        return;
    if (direction == 1) {
        const int cellRight = kStripLeft - m_scrollValue + (m_cx + 2) * (m_selectedIndex + 1);
        if (cellRight > kStripRight)
            m_scrollValue = m_scrollValue + m_cx + 4 < m_scrollMax ? m_scrollValue + m_cx + 4 : m_scrollMax;
    } else {
        const int cellLeft = kStripLeft - m_scrollValue + (m_cx + 2) * m_selectedIndex;
        if (cellLeft < kStripLeft)
            m_scrollValue = m_scrollValue > m_cx + 4 ? m_scrollValue - (m_cx + 4) : 0;
    }
}

void ImageListImagesModel::PropertyPage_MouseDown(int x, int y)
{
    // The key is committed before anything else, so it still goes to the image that was selected
    // when it was typed.
    CommitKey();
    if (!m_list || !m_list->hIml())
        return;
    if (x < kStripLeft || x > kStripRight || y < kStripTop || y > kStripBottom)
        return;
    int px = x;
    if (m_scrollShown)
        px += m_scrollValue;
    px -= kStripLeft;
    // Cells are found by pitch: with 16-pixel images and no scroll, a click 40 pixels into the
    // strip picks index 40 / 18 = 2.
    const int index = px / (m_cx + 2);
    // An index equal to the image count gets through this check; DrawImages then pulls it back to
    // the last image.
    if (index < 0 || index > m_list->ImageCount())
        return;
    m_selectedIndex = index;
    DrawImages();
}

void ImageListImagesModel::cmdBack_Click()
{
    if (!m_list || !m_list->hIml() || m_list->ImageCount() < 1) {
        m_backEnabled = false;
        return;
    }
    CommitKey();
    // There is no lower bound here; Back is only enabled above the first image (m_backEnabled).
    --m_selectedIndex;
    EnsureVisible(-1);
    DrawImages();
}

void ImageListImagesModel::cmdNext_Click()
{
    if (!m_list || !m_list->hIml() || m_list->ImageCount() < 1) {
        m_nextEnabled = false;
        return;
    }
    CommitKey();
    // This can move one past the last image, and DrawImages then pulls the selection back to the
    // last image.
    if (m_selectedIndex < m_list->ImageCount()) {
        ++m_selectedIndex;
        EnsureVisible(1);
        DrawImages();
    }
}

void ImageListImagesModel::cmdMoveDown_Click()
{
    if (!m_list || !m_list->hIml() || m_list->ImageCount() <= 0 || m_selectedIndex < 1)
        return;
    CommitKey();
    // Swaps the selected image (1-based index + 1) with the one before it, and the selection
    // follows: selected index 2 swaps positions 3 and 2 and becomes 1.
    m_list->SwapOrCopyImage(m_selectedIndex + 1, m_selectedIndex);
    --m_selectedIndex;
    EnsureVisible(-1);
    DrawImages();
    m_changed = true;
    touched();
}

void ImageListImagesModel::cmdMoveUp_Click()
{
    if (!m_list || !m_list->hIml() || m_selectedIndex < 0 || m_list->ImageCount() <= m_selectedIndex + 1)
        return;
    CommitKey();
    // Swaps the selected image with the one after it; the guard above requires such an image to
    // exist.
    m_list->SwapOrCopyImage(m_selectedIndex + 1, m_selectedIndex + 2);
    ++m_selectedIndex;
    EnsureVisible(1);
    DrawImages();
    m_changed = true;
    touched();
}

void ImageListImagesModel::cmdRemove_Click()
{
    if (!m_list || !m_list->hIml())
        return;
    if (m_list->ImageCount() > 0) {
        // The key being typed belonged to the image that goes.
        m_keyChanged = false;
        // DrawImages then pulls the selection back when the last image was the one removed.
        m_list->RemoveImage(m_selectedIndex + 1);
        touched();
    } else {
        m_removeEnabled = false;
    }
    DrawImages();
}

void ImageListImagesModel::cmdClear_Click()
{
    if (!m_list)
        return;
    if (m_boxes.show(kClearQuestion, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) !=
        MessageBoxes::Answer::Yes)
        return;
    m_keyChanged = false;
    // Once the list is empty, DrawImages sets the selection to -1 and disables the image boxes.
    m_list->Clear();
    DrawImages();
    m_changed = true;
    touched();
}

void ImageListImagesModel::cmdAdd_Click(QWidget* owner)
{
    QString fileName;
    QString fileTitle;
    // The dialog allows several files; a cancelled dialog or an empty result adds nothing.
    if (!m_dialogs.ShowFileDialog(fileName, fileTitle, true, false, false, false, kAddFilter, 1, QString(),
                                  QStringLiteral("Choose Icon to add"), QStringLiteral("ICO"), owner,
                                  kAddFlags, true) ||
        fileName.isEmpty())
        return;
    addFiles(fileName);
}

void ImageListImagesModel::addFiles(const QString& dialogResult)
{
    if (!m_list)
        return;
    QStringList files;
    QString folder;
    // With several files chosen, the result is the folder followed by the names, separated by NUL
    // characters: "/icons", "a.ico", "b.bmp" gives /icons/a.ico and /icons/b.bmp.
    if (dialogResult.contains(QChar(0))) {
        const QStringList pieces = dialogResult.split(QChar(0));
        folder = pieces.first();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (!pieces[i].isEmpty())
                files.append(folder + pieces[i]);
        }
    } else {
        files.append(dialogResult);
        folder = dialogResult.left(dialogResult.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // In automatic mode no transparent colour is passed; only bitmaps and other pictures use this
    // colour.
    const OleColor colour = m_automatic ? kNoColor : m_swatch;
    for (const QString& file : files)
        addFile(file, file.left(file.lastIndexOf(QLatin1Char('/')) + 1), colour);
    // The adds may have filled an empty list or failed, so the selection is brought back within 0
    // .. count - 1 before redrawing.
    if (m_selectedIndex < 0)
        m_selectedIndex = 0;
    if (m_selectedIndex > m_list->ImageCount() - 1)
        m_selectedIndex = m_list->ImageCount() - 1;
    DrawImages();
    m_changed = true;
}

void ImageListImagesModel::addFile(const QString& file, const QString& folder, OleColor colour)
{
    // Success is judged by the image count alone, compared after loading.
    const int before = m_list->ImageCount();
    // The extension is the file name's: a dot in a folder's name (~/.icons) is no extension.
    const QString name = file.mid(folder.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    QString key;
    if (m_setKeys)
        key = (extension.isEmpty() ? name : name.left(dot)).toUpper();
    const QVariant vKey = key.isEmpty() ? QVariant() : QVariant(key);
    // The loop below treats the new images as starting one position after the selected image.
    const int position = m_selectedIndex + 1;

    if (extension == QLatin1String("ICO")) {
        m_list->AddFromFile(file, qornImageList::kImageIcon, vKey, false, kNoColor, position);
    } else if (extension == QLatin1String("CUR")) {
        m_list->AddFromFile(file, qornImageList::kImageCursor, vKey, false, kNoColor, position);
    } else if (extension == QLatin1String("ANI")) {
        if (m_boxes.show(loadAllFrames(file), MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question) ==
            MessageBoxes::Answer::Yes) {
            AddAnimatedCursor(file, position, key);
        } else {
            // The cursor as it stands still: its first step.
            const std::optional<QByteArray> ani = qornImageList::pictureBytes(file);
            const QList<QImage> steps = ani ? AniCursor::steps(*ani) : QList<QImage>();
            if (!steps.isEmpty()) {
                IconImage cursor = IconImage::fromPicture(steps.first());
                cursor.fIcon = false;
                m_list->AddFromHandle(&cursor, qornImageList::kImageCursor, vKey, kNoColor, position);
            }
        }
    } else if (extension == QLatin1String("BMP") || extension == QLatin1String("DIB")) {
        m_list->AddFromFile(file, qornImageList::kImageBitmap, vKey, false, colour, position);
    } else {
        const std::optional<QByteArray> bytes = qornImageList::pictureBytes(file);
        // Any other extension is decoded as a picture and added as a 32-bit bitmap with the chosen
        // transparent colour.
        const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
        if (!picture.isNull()) {
            IconImage bitmap;
            bitmap.color = picture.convertToFormat(QImage::Format_ARGB32);
            m_list->AddFromHandle(&bitmap, qornImageList::kImageBitmap, vKey, colour, position);
        }
    }

    const int after = m_list->ImageCount();
    if (after == before) {
        // Every loader ends here when it added nothing, so a failure shows one message whatever
        // its cause.
        m_boxes.show(notLoaded(file), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
        return;
    }
    touched();
    // When one file gave several images, each gets a numbered key: "WAIT" over three images gives
    // "WAIT:1", "WAIT:2" and "WAIT:3", skipping numbers already in use.
    if (after > before + 1 && m_setKeys) {
        int counter = 1;
        // Only the new images are renamed when the list already held images and the selection is
        // valid; otherwise every image from 1 to the new count is renamed.
        if (before != 0 && m_selectedIndex >= 0 && m_selectedIndex <= before) {
            for (int image = m_selectedIndex + 2; image <= m_selectedIndex + 1 + (after - before); ++image) {
                m_list->setItemKey(image, GetUniqueKey(key, counter));
                ++counter;
            }
        } else {
            for (int image = 1; image <= after; ++image) {
                m_list->setItemKey(image, GetUniqueKey(key, counter));
                ++counter;
            }
        }
    }
}

// A counter of 0 gives the base itself. Taken keys push the counter on, and the caller sees the
// number that was used: with "A:1" taken, a counter of 1 ends at 2, giving "A:2", and the caller's
// next key starts from 3.
QString ImageListImagesModel::GetUniqueKey(const QString& base, int& counter)
{
    QString candidate = counter == 0 ? base : base + QLatin1Char(':') + QString::number(counter);
    while (m_list->KeyExists(candidate)) {
        ++counter;
        candidate = base + QLatin1Char(':') + QString::number(counter);
    }
    return candidate;
}

bool ImageListImagesModel::AddAnimatedCursor(const QString& file, int position, const QString& key)
{
    const int cx = m_list->IconSizeX();
    const int cy = m_list->IconSizeY();
    const std::optional<QByteArray> ani = qornImageList::pictureBytes(file);
    if (!ani)
        return false;
    // Returns false without a message; addFile's count check reports the failure.
    const QList<QImage> steps = AniCursor::steps(*ani);
    // More steps than a list can hold would make a strip for nothing.
    if (steps.isEmpty() || steps.size() > ImageListHandle::kMaxImages ||
        qint64(cx) * steps.size() > std::numeric_limits<int>::max())
        return false;
    // The steps side by side on the transparent colour, cut into images by the list.
    const OleColor colour = m_automatic ? kStartColour : m_swatch;
    IconImage strip;
    strip.color = QImage(cx * int(steps.size()), cy, QImage::Format_ARGB32);
    if (strip.color.isNull())
        return false;
    strip.color.fill(QColor::fromRgb(toQRgb(quint32(mDeclares::TranslateColor(colour)))));
    {
        QPainter painter(&strip.color);
        // Each frame is drawn scaled to one cx by cy cell, so the list can cut the strip back into
        // images of its own size.
        for (int i = 0; i < steps.size(); ++i)
            painter.drawImage(QRect(i * cx, 0, cx, cy), steps[i]);
    }
    return m_list->AddFromHandle(&strip, qornImageList::kImageBitmap,
                                 key.isEmpty() ? QVariant() : QVariant(key), colour, position);
}

void ImageListImagesModel::hscScroll_Change(int value)
{
    CommitKey();
    // The offset is kept within 0 .. m_scrollMax whatever value the bar sends.
    m_scrollValue = std::clamp(value, 0, m_scrollMax);
    DrawImages();
}

void ImageListImagesModel::txtKey_Change(const QString& text)
{
    // Typing only records the key; it reaches the list when CommitKey runs.
    m_keyText = text;
    m_keyChanged = true;
    m_changed = true;
}

void ImageListImagesModel::CommitKey()
{
    if (!m_keyChanged || m_selectedIndex < 0 || !m_list) {
        m_keyChanged = false;
        return;
    }
    m_list->setItemKey(m_selectedIndex + 1, m_keyText);
    // The flag is cleared whether or not the list took the key, so a rejected key is reported once
    // and not written again.
    if (const auto error = m_list->lastError())
        m_boxes.show(error->description, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    else
        touched();
    m_keyChanged = false;
}

int ImageListImagesModel::ColourComponent(const QString& text)
{
    // The text's leading number is rounded and kept to 0 .. 255, so a value of 300 gives 255 and
    // -5 gives 0.
    const double value = std::nearbyint(NumberText::leadingValue(text));
    // What no 32-bit number can hold counts as nothing.
    if (!std::isfinite(value) || value > std::numeric_limits<qint32>::max() ||
        value < std::numeric_limits<qint32>::min())
        return 0;
    return std::clamp(int(value), 0, 255);
}

void ImageListImagesModel::ShowTransparentColour()
{
    // The colour is packed as red + 256 * green + 65536 * blue: 255, 128, 0 gives 33023.
    if (!m_automatic)
        m_swatch = OleColor(ColourComponent(m_rgb[0]) + 256 * ColourComponent(m_rgb[1]) +
                            65536 * ColourComponent(m_rgb[2]));
    else
        m_swatch = systemColor(kColorButtonFace);
}

void ImageListImagesModel::txtRGB_Change(int index, const QString& text)
{
    m_rgb[std::size_t(index)] = text;
    CommitKey();
    ShowTransparentColour();
}

void ImageListImagesModel::optTransparentColour_Click(int index)
{
    // Option 0 is the automatic (system) colour; any other index uses the RGB boxes.
    m_automatic = index == 0;
    ShowTransparentColour();
}

void ImageListImagesModel::cmdPickColour_Click(QWidget* owner)
{
    qint32 colour = mDeclares::TranslateColor(m_swatch);
    if (!m_dialogs.ShowColorDialog(colour, true, true, false, owner))
        return;
    // The dialog's colour is split back into bytes, red lowest: 0x0080FF gives 255, 128 and 0.
    // Each call also rebuilds the swatch.
    txtRGB_Change(0, QString::number(colour & 255));
    txtRGB_Change(1, QString::number((colour & 0xFF00) / 256));
    txtRGB_Change(2, QString::number((colour & 0xFF0000) / 65536));
    ShowTransparentColour();
}
