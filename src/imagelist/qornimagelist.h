#pragma once

#include "colors/olecolor.h"
#include "controlbase/controlerror.h"
#include "imagelist/iconimage.h"
#include "imagelist/imagelisthandle.h"
#include "platform/filesystem.h"
#include "platform/numbertext.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class PropertyBag;
class QIODevice;

// The keyed image list: one list of equally sized images with masks (its handle, hIml, is what
// the menus draw from), and an optional text key per image, so that callers name images by key
// or by number. Images are numbered from 1 at this interface. Wherever an image is named
// (vKey), a number, or text that reads as one, is an image number; any other text is a key.
//
// Keys: an empty key means "no key" and may repeat; any other key is unique (case matters).
// A key must also survive a save: it is refused (error 5) when the file's code page cannot hold
// it, when it holds the separator character 255, or when it is a single character (files keep
// only keys of two characters or more).
//
// Errors are recorded, as the old run time did, and read with lastError(); every member clears
// the record when it starts. No member throws.
class qornImageList
{
public:
    // The largest image list file and the largest picture file read: far past any list or
    // picture of icons. Larger files, and anything but plain files, are not read.
    static constexpr qint64 kMaxFileBytes = 64 << 20;
    static constexpr qint64 kMaxPictureBytes = 128 << 20;
    // The bytes of a picture file the user picked; none when it is no plain file, is larger
    // than kMaxPictureBytes or cannot be read.
    static std::optional<QByteArray> pictureBytes(const QString& fileName);

    static constexpr int kImageBitmap = 0;
    static constexpr int kImageIcon = 1;
    static constexpr int kImageCursor = 2;
    // SwapOrCopyImage: the source copied over the destination, or the two trading places.
    static constexpr int kCopyImage = 0;
    static constexpr int kSwapImage = 1;
    // Images are serialised in 32-bit colour from version 1 on.
    static qint32 versionNumber(int major, int minor);

    // A new instance: 16 x 16 at the display's colour depth, with an empty list. Files are
    // saved through files.
    explicit qornImageList(FileSystem& files = FileSystem::local());
    ~qornImageList();
    qornImageList(const qornImageList&) = delete;
    qornImageList& operator=(const qornImageList&) = delete;

    // Discards any list and makes a new empty one of IconSizeX x IconSizeY and ColourDepth.
    bool Create();
    void Destroy();

    // Stored only; they take effect at the next Create.
    qint32 IconSizeX() const { return m_iconSizeX; }
    void setIconSizeX(qint32 value);
    qint32 IconSizeY() const { return m_iconSizeY; }
    void setIconSizeY(qint32 value);
    qint32 ColourDepth() const { return m_colourDepth; }
    void setColourDepth(qint32 value);

    qint16 ImageCount() const;
    // The list the menus draw from; nullptr when there is none.
    const ImageListHandle* hIml() const { return m_list.get(); }

    // Image number of a key or number; -1 and error 9 when it names no image.
    qint32 ItemIndex(const QVariant& vKey);
    // Key of image iIndex; error 9 outside 1 .. ImageCount.
    QString ItemKey(int iIndex);
    // Errors: 9 outside the range, 457 a key another image has, 5 a key no file could keep.
    void setItemKey(int iIndex, const QVariant& vKey);
    bool KeyExists(const QString& sKey);

    // Adds a bitmap (as a strip of IconSizeX-wide images, lBackColor transparent, or its top
    // left pixel's colour when lBackColor is -1), an icon or a cursor. The images go to the end,
    // or right after image vKeyAfter; the first gets the key vKey. hImage stays the caller's.
    bool AddFromHandle(const IconImage* hImage, int iType, const QVariant& vKey = QVariant(),
                       OleColor lBackColor = kNoColor, const QVariant& vKeyAfter = QVariant());
    // Loads a BMP (iType 0), ICO (1) or CUR (2) file and adds it as AddFromHandle does; an icon
    // file's entry nearest to the list's size is taken. bMapSysColors maps the three greys of
    // raised surfaces to the current button colours.
    bool AddFromFile(const QString& sFileName, int iType, const QVariant& vKey = QVariant(),
                     bool bMapSysColors = false, OleColor lBackColor = kNoColor,
                     const QVariant& vKeyAfter = QVariant());
    void RemoveImage(const QVariant& vKey);
    // The keys of the two images are exchanged in either mode.
    void SwapOrCopyImage(const QVariant& vKeySrc, const QVariant& vKeyDst, int eSwap = kSwapImage);
    void Clear();

    // The image list file. Saving writes a new file in place of the old one only when every
    // byte was written; loading adds the file's images after those already in the list, or,
    // for any fault in the file, adds nothing.
    bool SaveToFile(const QString& sFile);
    bool LoadFromFile(const QString& sFile);
    bool SaveToDevice(QIODevice& device);
    bool LoadFromDevice(QIODevice& device);

    // The persisted properties.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    std::optional<ControlError> lastError() const { return m_lastError; }
    // Properties marked changed since the last clearChangedProperties, in the order marked.
    QStringList changedProperties() const { return m_changed; }
    void clearChangedProperties() { m_changed.clear(); }

private:
    struct Serialised {
        QByteArray records;
        QStringList keys; // of the images written, in order
    };

    void ResizeKeys();
    bool SetKey(int slot, const QVariant& vKey);
    void ParseKeys(int start, const QString& text);
    // ItemIndex without touching the error record; -1 when vKey names no image.
    int resolve(const QVariant& vKey) const;
    // The number vKey stands for: a number, or text that reads as one.
    std::optional<double> numberOf(const QVariant& vKey) const;
    Serialised serialise() const;
    // Adds every record of records, or none; 0 or the error number.
    int addRecords(const QByteArray& records, qint32 version);
    bool loadContents(QIODevice& device);
    void markChanged(std::initializer_list<const char*> names);
    void fail(int number);
    void fail(int number, const QString& description);

    qint32 m_iconSizeX = 16;
    qint32 m_iconSizeY = 16;
    qint32 m_colourDepth = 0;
    std::unique_ptr<ImageListHandle> m_list;
    std::vector<QString> m_keys;
    NumberText m_numbers;
    FileSystem& m_files;
    std::optional<ControlError> m_lastError;
    QStringList m_changed;
};
