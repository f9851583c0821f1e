/*
 * Implements the image list control: an ImageListHandle of images plus m_keys, a vector of keys
 * where slot s belongs to image number s + 1. Create builds the list from the IconSizeX, IconSizeY
 * and ColourDepth values and drops all images and keys. Images are added from files or handles,
 * found by number or key, removed, swapped, and saved to or loaded from files, devices and
 * property bags as mSaveIcon records and key text. m_keys may be shorter than the list, and
 * ResizeKeys brings it to ImageCount before it is indexed. Most public methods clear m_lastError
 * on entry, and fail records the error to report. markChanged gathers the names of changed
 * properties.
 */
#include "imagelist/qornimagelist.h"

#include "colors/systemcolors.h"
#include "colors/translatecolor.h"
#include "controlbase/propertybag.h"
#include "imagelist/imagelisterrors.h"
#include "imagelist/imagelistfile.h"
#include "imagelist/keycodepage.h"
#include "imagelist/msaveicon.h"

#include "platform/atomicfilewriter.h"
#include "platform/userfile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

#ifndef QVL_VERSION_MAJOR
#define QVL_VERSION_MAJOR 0
#endif
#ifndef QVL_VERSION_MINOR
#define QVL_VERSION_MINOR 1
#endif

namespace
{

const QString kTag = QStringLiteral(".qornImageList");

// A key of only whitespace counts as no key, so such keys never clash as duplicates.
bool isBlank(const QString& key)
{
    return key.trimmed().isEmpty();
}

// The greys of raised surfaces that a bitmap or icon may be drawn with, and the system colours
// (3D shadow, button face, 3D light) that take their place.
void mapSystemGreys(QImage& image)
{
    struct Grey {
        QRgb grey;
        int systemColor;
    };
    // Only fully opaque pixels of exactly these greys are replaced. A system colour that
    // SystemColors cannot give leaves its grey unchanged.
    const Grey greys[] = {{qRgb(128, 128, 128), 16}, {qRgb(192, 192, 192), 15}, {qRgb(223, 223, 223), 22}};
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (const Grey& grey : greys) {
        const auto bgr = SystemColors::rgb(grey.systemColor);
        if (!bgr)
            continue;
        const QRgb replacement = toQRgb(*bgr);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) == 255 && line[x] == grey.grey)
                    line[x] = replacement;
            }
        }
    }
}

// The entry of an icon or cursor file nearest to the wanted size (the largest of equally near
// ones); a null image when the file holds none.
QImage readNearest(const QString& fileName, const char* format, QSize wanted)
{
    // The file is read through pictureBytes, so the kMaxPictureBytes limit applies.
    std::optional<QByteArray> bytes = qornImageList::pictureBytes(fileName);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The format follows the requested type, not the file's content.
    reader.setDecideFormatFromContent(false);
    QImage best;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    // At least one image is tried, even when the reader reports no count.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        // Entries after the first one the reader cannot reach are not tried.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // Width and height differences are added. For a wanted 16 x 16, a 24 x 24 entry (distance
        // 16) beats a 32 x 32 one (distance 32), and a tie goes to the greater bit depth.
        const qint64 distance = std::abs(qint64(image.width()) - wanted.width()) +
                                std::abs(qint64(image.height()) - wanted.height());
        if (distance < bestDistance || (distance == bestDistance && image.depth() > best.depth())) {
            best = image;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::optional<QByteArray> qornImageList::pictureBytes(const QString& fileName)
{
    // Every problem UserFile reports, a missing file included, gives nullopt.
    UserFile::Contents read = UserFile::read(fileName, kMaxPictureBytes);
    if (read.problem != UserFile::Problem::None)
        return std::nullopt;
    return std::move(read.bytes);
}

qint32 qornImageList::versionNumber(int major, int minor)
{
    // The major number is kept to 15 bits and shifted 16 places. Version 0.1 gives 1 and 1.2 gives
    // 65538, and any result of 1 or more selects 32-bit records.
    return (major & 32767) * 65536 + minor;
}

qornImageList::qornImageList(FileSystem& files) : m_numbers(NumberText::fromLocale(QLocale())), m_files(files)
{
    Create();
}

qornImageList::~qornImageList()
{
    Destroy();
}

void qornImageList::fail(int number)
{
    ControlError error = ControlError::runtime(number);
    // Lookups name the control as their source; a duplicate key is the run time's own error.
    if (number != ImageListErrors::kDuplicateKey)
        error.source += kTag;
    m_lastError = error;
}

void qornImageList::fail(int number, const QString& description)
{
    fail(number);
    // The description is set after fail, because fail replaces the whole m_lastError.
    m_lastError->description = description;
}

void qornImageList::markChanged(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString property = QString::fromLatin1(name);
        // Each property name is listed once, in the order it was first marked.
        if (!m_changed.contains(property))
            m_changed.append(property);
    }
}

bool qornImageList::Create()
{
    m_lastError.reset();
    // The old list and keys are dropped even when the new settings turn out to be refused.
    Destroy();
    // A depth that is no depth is refused, not taken for a neighbouring one.
    if (!ImageListHandle::isColourDepth(m_colourDepth))
        return false;
    // The mask flag is always requested, so every image keeps a mask.
    m_list = ImageListHandle::create(m_iconSizeX, m_iconSizeY, m_colourDepth | ImageListHandle::kMaskFlag);
    return m_list != nullptr;
}

void qornImageList::Destroy()
{
    m_list.reset();
    m_keys.clear();
}

void qornImageList::setIconSizeX(qint32 value)
{
    // The setters only store the value. The list is rebuilt with it at the next Create, as in
    // Clear or ReadProperties.
    m_iconSizeX = value;
    markChanged({"IconSizeX"});
}

void qornImageList::setIconSizeY(qint32 value)
{
    m_iconSizeY = value;
    markChanged({"IconSizeY"});
}

void qornImageList::setColourDepth(qint32 value)
{
    m_colourDepth = value;
    markChanged({"ColourDepth"});
}

qint16 qornImageList::ImageCount() const
{
    // kMaxImages keeps the count inside qint16.
    return m_list ? qint16(m_list->imageCount()) : qint16(0);
}

void qornImageList::ResizeKeys()
{
    // With no images m_keys is left as it is. Otherwise it grows or shrinks to ImageCount.
    if (m_list && ImageCount() > 0)
        m_keys.resize(ImageCount());
}

bool qornImageList::SetKey(int slot, const QVariant& vKey)
{
    if (!m_list || slot < 0)
        return false;
    // A missing or null key becomes the empty string, which means no key.
    const QString key = vKey.isValid() && !vKey.isNull() ? vKey.toString() : QString();
    // A key the file could not give back as it was is refused now rather than lost at a save.
    const auto bytes = KeyCodePage::encode(key);
    // A key must encode to the code page without byte 255. A key of one character is refused
    // because ParseKeys reads back only pieces of two or more characters.
    if (!bytes || bytes->contains(char(KeyCodePage::kSeparatorByte)) || key.size() == 1) {
        fail(ImageListErrors::kInvalidArgument);
        return false;
    }
    // The key slot may be created before ResizeKeys runs.
    if (std::size_t(slot) >= m_keys.size())
        m_keys.resize(slot + 1);
    for (std::size_t other = 0; other < m_keys.size(); ++other) {
        // Non-blank keys compare exactly and case-sensitively. A key may be set again on its own
        // slot.
        if (int(other) != slot && !isBlank(m_keys[other]) && m_keys[other] == key) {
            fail(ImageListErrors::kDuplicateKey);
            return false;
        }
    }
    m_keys[slot] = key;
    return true;
}

void qornImageList::ParseKeys(int start, const QString& text)
{
    if (text.isEmpty())
        return;
    // Trailing separators give empty pieces: "ab", 255, "cd", 255, 255 splits into "ab", "cd", "",
    // "", and the empty pieces are skipped below.
    const QStringList pieces = text.split(KeyCodePage::kSeparator);
    for (int k = 0; k < pieces.size(); ++k) {
        const std::size_t slot = std::size_t(start) + k;
        // Pieces beyond the known slots are dropped.
        if (slot >= m_keys.size())
            break;
        // A piece shorter than two characters leaves the slot's key unchanged.
        if (pieces[k].size() >= 2)
            m_keys[slot] = pieces[k];
    }
}

std::optional<double> qornImageList::numberOf(const QVariant& vKey) const
{
    // Numeric variants, Bool included, are numbers. A string counts as a number only when
    // m_numbers reads one from it.
    switch (vKey.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return vKey.toDouble();
    case QMetaType::QString:
        return m_numbers.toNumber(vKey.toString());
    default:
        return std::nullopt;
    }
}

int qornImageList::resolve(const QVariant& vKey) const
{
    const int count = ImageCount();
    if (const auto number = numberOf(vKey)) {
        // Whole image numbers, halves to the even one, as the old run time rounded them.
        const double whole = std::nearbyint(*number);
        // A string that reads as a number is never tried as a key, even when it is out of range.
        return whole >= 1 && whole <= count ? int(whole) : -1;
    }
    const QString key = vKey.toString();
    // The first slot holding the key wins, and slots beyond ImageCount are never searched.
    for (int slot = 0; slot < count && std::size_t(slot) < m_keys.size(); ++slot) {
        if (m_keys[slot] == key)
            return slot + 1;
    }
    return -1;
}

qint32 qornImageList::ItemIndex(const QVariant& vKey)
{
    m_lastError.reset();
    const int index = resolve(vKey);
    // -1 becomes error 9, and callers pass the -1 on.
    if (index < 0)
        fail(ImageListErrors::kSubscriptOutOfRange);
    return index;
}

QString qornImageList::ItemKey(int iIndex)
{
    m_lastError.reset();
    if (iIndex < 1 || iIndex > ImageCount()) {
        fail(ImageListErrors::kSubscriptOutOfRange);
        return {};
    }
    // Without this, a list with more images than keys would index past m_keys.
    ResizeKeys();
    return m_keys[iIndex - 1];
}

void qornImageList::setItemKey(int iIndex, const QVariant& vKey)
{
    m_lastError.reset();
    if (iIndex < 1 || iIndex > ImageCount()) {
        fail(ImageListErrors::kSubscriptOutOfRange);
        return;
    }
    // A key SetKey refuses records its own error. The properties are marked changed either way.
    SetKey(iIndex - 1, vKey);
    markChanged({"KeyCount", "Keys"});
}

bool qornImageList::KeyExists(const QString& sKey)
{
    m_lastError.reset();
    if (ImageCount() == 0)
        return false;
    ResizeKeys();
    // An empty sKey matches any image that has no key.
    return std::find(m_keys.begin(), m_keys.end(), sKey) != m_keys.end();
}

bool qornImageList::AddFromHandle(const IconImage* hImage, int iType, const QVariant& vKey,
                                  OleColor lBackColor, const QVariant& vKeyAfter)
{
    m_lastError.reset();
    if (!m_list || !hImage || hImage->isNull())
        return false;
    const int before = ImageCount();

    // after is the 1-based image number the new images follow. It defaults to the count, which
    // appends them.
    int after = before;
    const auto afterNumber = numberOf(vKeyAfter);
    // A missing or null vKeyAfter, or the number 0, means no position was given.
    const bool noAfter = !vKeyAfter.isValid() || vKeyAfter.isNull() || (afterNumber && *afterNumber == 0.0);
    if (!noAfter && before > 0) {
        // Into an empty list everything is appended, and vKeyAfter is not looked up.
        after = ItemIndex(vKeyAfter);
        if (after < 0)
            return false;
    }

    int first = -1;
    if (iType == kImageBitmap) {
        std::optional<QRgb> maskColor;
        // kNoColor takes the bitmap's top-left pixel as the mask colour.
        if (lBackColor == kNoColor) {
            maskColor = hImage->color.pixel(0, 0);
        } else {
            const qint32 translated = mDeclares::TranslateColor(lBackColor);
            // A translated value of -1 leaves the bitmap without a mask colour.
            if (translated != -1)
                maskColor = toQRgb(quint32(translated));
        }
        first = m_list->addMasked(hImage->color, maskColor);
    } else if (iType == kImageIcon || iType == kImageCursor) {
        first = m_list->addIcon(*hImage);
    } else {
        return false;
    }
    if (first < 0)
        return false;
    // added is 1 for an icon and the frame count for a strip.
    const int added = ImageCount() - before;

    ResizeKeys();
    // Each outer pass moves one old image past the whole block of new ones. With 3 images, added =
    // 2 and after = 1, the slots go from 0,1,2,N1,N2 to 0,1,N1,N2,2 to 0,N1,N2,1,2. m_keys must
    // already span every image for the key swaps.
    if (after < before) {
        // The new images move up to stand, in their order, right after image number after.
        for (int j = before - 1; j >= after; --j) {
            for (int i = j; i <= j + added - 1; ++i) {
                m_list->copy(i, i + 1, true);
                std::swap(m_keys[i], m_keys[i + 1]);
            }
        }
    }
    // Only the first new image, at slot after, gets the key. When SetKey refuses the key, the
    // images stay added without it and true is still returned.
    SetKey(after, vKey);
    ResizeKeys();
    return true;
}

bool qornImageList::AddFromFile(const QString& sFileName, int iType, const QVariant& vKey, bool bMapSysColors,
                                OleColor lBackColor, const QVariant& vKeyAfter)
{
    m_lastError.reset();
    QImage loaded;
    switch (iType) {
    case kImageBitmap: {
        // Bitmap bytes pass through pictureBytes and are decoded as BMP only.
        std::optional<QByteArray> bytes = pictureBytes(sFileName);
        if (!bytes)
            break;
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setDecideFormatFromContent(false);
        loaded = reader.read();
        break;
    }
    case kImageIcon:
        loaded = readNearest(sFileName, "ico", QSize(m_iconSizeX, m_iconSizeY));
        break;
    case kImageCursor:
        loaded = readNearest(sFileName, "cur", QSize(m_iconSizeX, m_iconSizeY));
        break;
    default:
        break;
    }
    if (loaded.isNull())
        return false;
    if (bMapSysColors)
        mapSystemGreys(loaded);
    IconImage image;
    if (iType == kImageBitmap) {
        // A bitmap keeps no mask here. addMasked builds it from the back colour.
        image.color = loaded.convertToFormat(QImage::Format_ARGB32);
    } else {
        image = IconImage::fromPicture(loaded);
        // fIcon is false only for a cursor.
        image.fIcon = iType == kImageIcon;
    }
    const bool added = AddFromHandle(&image, iType, vKey, lBackColor, vKeyAfter);
    // The properties are marked changed even when nothing was added.
    markChanged({"Images", "Size", "Keys", "KeyCount"});
    return added;
}

void qornImageList::RemoveImage(const QVariant& vKey)
{
    m_lastError.reset();
    if (!m_list)
        return;
    const int index = ItemIndex(vKey);
    if (index < 0)
        return;
    // ItemIndex is 1-based, and the handle and m_keys start at 0.
    m_list->remove(index - 1);
    // m_keys may be shorter than the list, so only an existing key is erased.
    if (std::size_t(index - 1) < m_keys.size())
        m_keys.erase(m_keys.begin() + (index - 1));
    ResizeKeys();
    markChanged({"Images", "Size", "Keys", "KeyCount"});
}

void qornImageList::SwapOrCopyImage(const QVariant& vKeySrc, const QVariant& vKeyDst, int eSwap)
{
    m_lastError.reset();
    if (!m_list)
        return;
    const int source = ItemIndex(vKeySrc);
    // The destination is looked up only when the source was found, so at most one error is
    // recorded.
    const int destination = source < 0 ? -1 : ItemIndex(vKeyDst);
    if (source < 0 || destination < 0)
        return;
    ResizeKeys();
    m_list->copy(destination - 1, source - 1, eSwap == kSwapImage);
    // Keys trade places in both modes. After a copy, the destination carries the source's key and
    // the source the destination's former key.
    std::swap(m_keys[source - 1], m_keys[destination - 1]);
    markChanged({"Images", "Size"});
}

void qornImageList::Clear()
{
    // Create also resets the list to the current size and depth settings.
    Create();
    m_keys.clear();
    markChanged({"Images", "Size"});
}

qornImageList::Serialised qornImageList::serialise() const
{
    Serialised out;
    if (!m_list)
        return out;
    // With the default version numbers this is 1, so records use the 32-bit layout.
    const qint32 version = versionNumber(QVL_VERSION_MAJOR, QVL_VERSION_MINOR);
    for (int index = 0; index < m_list->imageCount(); ++index) {
        const auto icon = m_list->icon(index);
        qsizetype size = 0;
        // An image that cannot be written is left out together with its key.
        if (!icon || !mSaveIcon::IconToBytes(*icon, out.records, out.records.size(), size, version))
            continue;
        // A key is added only beside a record actually written, so keys stay aligned with records.
        out.keys.append(std::size_t(index) < m_keys.size() ? m_keys[index] : QString());
    }
    return out;
}

bool qornImageList::SaveToDevice(QIODevice& device)
{
    m_lastError.reset();
    if (!m_list)
        return false;
    const Serialised serialised = serialise();
    // A file needs at least one record byte, matching the error 9 that ImageListFile::read gives
    // for a count below 1.
    if (serialised.records.isEmpty()) {
        fail(ImageListErrors::kSubscriptOutOfRange);
        return false;
    }
    QString keyText;
    for (const QString& key : serialised.keys)
        keyText += key + KeyCodePage::kSeparator;
    // One more separator ends the key text, as the file layout requires.
    keyText += KeyCodePage::kSeparator;
    ImageListFile::Contents contents;
    contents.version = versionNumber(QVL_VERSION_MAJOR, QVL_VERSION_MINOR);
    contents.records = serialised.records;
    // Every key was checked against the code page when it was set.
    contents.keyText = KeyCodePage::encode(keyText).value_or(QByteArray());
    if (!ImageListFile::write(device, contents)) {
        fail(ImageListErrors::kFileAccess, device.errorString());
        return false;
    }
    return true;
}

bool qornImageList::SaveToFile(const QString& sFile)
{
    m_lastError.reset();
    if (!m_list)
        return false;
    // A new file takes the old one's place only when complete: a failed save keeps the old
    // file, and nothing of a longer old file is left behind.
    QBuffer buffer;
    // The whole file is first built in memory.
    buffer.open(QIODevice::WriteOnly);
    if (!SaveToDevice(buffer))
        return false;
    // Writing goes through m_files, and a refused write reports the writer's error text as 75.
    const AtomicFileWriter::Result saved = AtomicFileWriter(m_files).write(sFile, buffer.data());
    if (!saved.written) {
        fail(ImageListErrors::kFileAccess, saved.error);
        return false;
    }
    return true;
}

int qornImageList::addRecords(const QByteArray& records, qint32 version)
{
    std::vector<IconImage> icons;
    qsizetype offset = 0;
    // Every record is decoded before any is added. One bad record gives error 321 and adds
    // nothing.
    while (offset < records.size()) {
        IconImage icon;
        qsizetype size = 0;
        if (!mSaveIcon::BytesToIcon(icon, records, offset, size, version))
            return ImageListErrors::kInvalidFileFormat;
        icons.push_back(std::move(icon));
        offset += size;
    }
    // The combined count is checked before adding, so the cap cannot be passed partway through.
    if (ImageCount() + icons.size() > std::size_t(ImageListHandle::kMaxImages))
        return ImageListErrors::kOutOfMemory;
    const int before = ImageCount();
    for (const IconImage& icon : icons) {
        if (m_list->addIcon(icon) < 0) {
            // Images added before a refusal are removed again, so the list is left as it was.
            while (ImageCount() > before)
                m_list->remove(ImageCount() - 1);
            return ImageListErrors::kOutOfMemory;
        }
    }
    return 0;
}

bool qornImageList::loadContents(QIODevice& device)
{
    const ImageListFile::ReadResult read = ImageListFile::read(device);
    if (read.error) {
        fail(read.error);
        return false;
    }
    // Loaded images are appended after the existing ones, and their keys are parsed starting at
    // the first new slot.
    const int before = ImageCount();
    if (const int error = addRecords(read.contents.records, read.contents.version)) {
        fail(error);
        return false;
    }
    ResizeKeys();
    ParseKeys(before, KeyCodePage::decode(read.contents.keyText));
    return true;
}

bool qornImageList::LoadFromDevice(QIODevice& device)
{
    m_lastError.reset();
    if (!m_list)
        return false;
    return loadContents(device);
}

bool qornImageList::LoadFromFile(const QString& sFile)
{
    m_lastError.reset();
    if (!m_list)
        return false;
    // Never waited for: a FIFO or device under the name is refused like an unreadable file.
    UserFile::Contents read = UserFile::read(sFile, kMaxFileBytes);
    // A missing file gives error 53. Any other problem gives 75 with the system's reason.
    if (read.problem == UserFile::Problem::Missing) {
        fail(ImageListErrors::kFileNotFound);
        return false;
    }
    if (read.problem != UserFile::Problem::None) {
        fail(ImageListErrors::kFileAccess, UserFile::systemReason(read));
        return false;
    }
    QBuffer file(&read.bytes);
    file.open(QIODevice::ReadOnly);
    return loadContents(file);
}

void qornImageList::ReadProperties(const PropertyBag& bag)
{
    m_lastError.reset();
    // These defaults apply when the bag lacks a property: 16 x 16 pixels and depth 0.
    m_iconSizeX = bag.ReadProperty(QStringLiteral("IconSizeX"), 16).toInt();
    m_iconSizeY = bag.ReadProperty(QStringLiteral("IconSizeY"), 16).toInt();
    m_colourDepth = bag.ReadProperty(QStringLiteral("ColourDepth"), 0).toInt();
    // A bag without Version reads its records in the version-0, 24-bit layout.
    const qint32 version = bag.ReadProperty(QStringLiteral("Version"), 0).toInt();
    // Create discards the current images and keys. If the settings are refused there is no list,
    // and the rest is skipped.
    if (!Create())
        return;
    const qint32 size = bag.ReadProperty(QStringLiteral("Size"), 0).toInt();
    if (size > 0) {
        const QByteArray images = bag.ReadProperty(QStringLiteral("Images")).toByteArray();
        // A Size larger than the stored bytes gives error 62 and loads no image. Otherwise only
        // the first Size bytes are parsed.
        if (size > images.size())
            fail(ImageListErrors::kPastEndOfFile);
        else if (const int error = addRecords(images.left(size), version))
            fail(error);
    }
    // Every image starts without a key, and ParseKeys fills those named in the bag.
    m_keys.assign(ImageCount(), QString());
    ParseKeys(0, bag.ReadProperty(QStringLiteral("Keys"), QString()).toString());
}

void qornImageList::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("IconSizeX"), m_iconSizeX);
    bag.WriteProperty(QStringLiteral("IconSizeY"), m_iconSizeY);
    bag.WriteProperty(QStringLiteral("ColourDepth"), m_colourDepth);
    const Serialised serialised = serialise();
    // An empty list writes zero values and no Version.
    if (serialised.records.isEmpty()) {
        bag.WriteProperty(QStringLiteral("Size"), qint32(0));
        bag.WriteProperty(QStringLiteral("Images"), qint32(0));
        bag.WriteProperty(QStringLiteral("KeyCount"), qint16(0));
        bag.WriteProperty(QStringLiteral("Keys"), QString());
        return;
    }
    bag.WriteProperty(QStringLiteral("Size"), qint32(serialised.records.size()));
    bag.WriteProperty(QStringLiteral("Images"), serialised.records);
    bag.WriteProperty(QStringLiteral("Version"), versionNumber(QVL_VERSION_MAJOR, QVL_VERSION_MINOR));
    bag.WriteProperty(QStringLiteral("KeyCount"), qint16(serialised.keys.size()));
    // The bag's key text has no closing separator, unlike the file's. ParseKeys reads either.
    bag.WriteProperty(QStringLiteral("Keys"), serialised.keys.join(KeyCodePage::kSeparator));
}
