/*
 * Serves old common-dialog style calls for files and colours. It turns their flags, one-based
 * filter index and packed colour numbers into requests for the injected file and colour pickers,
 * then turns the answers back. File results go into the caller's name and title strings, with
 * several files packed into one NUL-separated string. The colour dialog's custom boxes are seeded
 * once from the application palette and kept in this object between calls, so the user's custom
 * colours last as long as the object does.
 */
#include "platform/commondialog.h"

#include "platform/colorpicker.h"
#include "platform/filefilter.h"
#include "platform/filepicker.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

CommonDialog::CommonDialog(FilePicker& files, ColorPicker& colors) : m_files(files), m_colors(colors)
{
}

QString CommonDialog::StripNull(const QString& text)
{
    // Cuts the text at its first NUL character: "a.txt", a NUL and more gives "a.txt". Text with
    // no NUL comes back whole.
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

bool CommonDialog::ShowFileDialog(QString& fileName, QString& fileTitle, bool fileMustExist, bool multiSelect,
                                  bool readOnly, bool hideReadOnly, const QString& filter, int filterIndex,
                                  const QString& initialFolder, const QString& title,
                                  const QString& defaultExt, QWidget* owner, quint32 moreFlags, bool open)
{
    // Hook and template flags are dropped from the caller's extra flags; the rest join the flags
    // set from the booleans.
    quint32 flags = moreFlags & ~(kEnableHook | kEnableTemplate);
    if (fileMustExist)
        flags |= kFileMustExist;
    if (multiSelect)
        flags |= kAllowMultiSelect;
    if (readOnly)
        flags |= kReadOnly;
    if (hideReadOnly)
        flags |= kHideReadOnly;

    FileDialogRequest request;
    request.open = open;
    request.title = title;
    request.folder = initialFolder;
    request.fileName = StripNull(fileName);
    request.nameFilters = FileFilter::toNameFilters(filter);
    // filterIndex counts from 1: with three filters, 2 selects the second (index 1), while 0 or 4
    // falls back to the first.
    request.selectedFilter =
        (filterIndex >= 1 && filterIndex <= request.nameFilters.size()) ? filterIndex - 1 : 0;
    request.defaultSuffix = defaultExt;
    request.fileMustExist = (flags & kFileMustExist) != 0;
    request.multiSelect = (flags & kAllowMultiSelect) != 0;
    request.overwritePrompt = (flags & kOverwritePrompt) != 0;
    request.owner = owner;

    const std::optional<QStringList> chosen = m_files.pickFiles(request);
    // A cancel or an empty choice clears both strings and answers false.
    if (!chosen || chosen->isEmpty()) {
        fileName.clear();
        fileTitle.clear();
        return false;
    }

    if (request.multiSelect) {
        fileTitle.clear();
        // A single file chosen under multi-select comes back as its full path alone, with no
        // title.
        if (chosen->size() == 1) {
            fileName = chosen->first();
            return true;
        }
        // The folder once, then each name, separated by "\0": the form callers split.
        const QString folder = QFileInfo(chosen->first()).absolutePath();
        const QDir dir(folder);
        QStringList parts{folder};
        for (const QString& file : *chosen)
            parts << dir.relativeFilePath(file);
        fileName = parts.join(QChar(0));
        return true;
    }
    fileName = chosen->first();
    fileTitle = QFileInfo(fileName).fileName();
    return true;
}

QColor CommonDialog::toQColor(qint32 colorRef)
{
    // A negative number gives an invalid colour. Otherwise red is the lowest byte, green the next
    // and blue the third, so 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    if (colorRef < 0)
        return {};
    const quint32 value = quint32(colorRef);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 CommonDialog::toColorRef(const QColor& color)
{
    if (!color.isValid())
        return kNoColor;
    // Converted to RGB first, so colours held in other specs pack the same way toQColor reads
    // them.
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

std::array<qint32, 16> CommonDialog::systemColors(const QPalette& palette)
{
    struct Source {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // In the order of the old system colour indexes 0 to 15.
    static constexpr Source kSources[16] = {
        {QPalette::Active, QPalette::Midlight},        // scroll bar
        {QPalette::Active, QPalette::Dark},            // desktop
        {QPalette::Active, QPalette::Highlight},       // active caption
        {QPalette::Inactive, QPalette::Highlight},     // inactive caption
        {QPalette::Active, QPalette::Window},          // menu
        {QPalette::Active, QPalette::Base},            // window
        {QPalette::Active, QPalette::Shadow},          // window frame
        {QPalette::Active, QPalette::WindowText},      // menu text
        {QPalette::Active, QPalette::Text},            // window text
        {QPalette::Active, QPalette::HighlightedText}, // caption text
        {QPalette::Active, QPalette::Button},          // active border
        {QPalette::Inactive, QPalette::Button},        // inactive border
        {QPalette::Active, QPalette::Mid},             // application workspace
        {QPalette::Active, QPalette::Highlight},       // highlight
        {QPalette::Active, QPalette::HighlightedText}, // highlighted text
        {QPalette::Active, QPalette::Button},          // button face
    };
    std::array<qint32, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = toColorRef(palette.color(kSources[i].group, kSources[i].role));
    return colors;
}

bool CommonDialog::ShowColorDialog(qint32& colour, bool anyColor, bool fullOpen, bool preventFullOpen,
                                   QWidget* owner, int unused)
{
    Q_UNUSED(anyColor);
    Q_UNUSED(fullOpen);
    Q_UNUSED(preventFullOpen);
    Q_UNUSED(unused);
    // The custom boxes are seeded from the palette only on the first call; later calls show what
    // the user left there.
    if (!m_customColorsReady) {
        m_customColors = systemColors(QGuiApplication::palette());
        m_customColorsReady = true;
    }
    ColorPicker::CustomColors boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = toQColor(m_customColors[i]);
    const std::optional<QColor> chosen = m_colors.pickColor(toQColor(colour), boxes, owner);
    // Invalid boxes keep their stored value, so a box the picker returns empty does not erase it.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].isValid())
            m_customColors[i] = toColorRef(boxes[i]);
    }
    // A cancel or an invalid choice sets colour to kNoColor and answers false; otherwise the
    // choice is packed back into colour.
    if (!chosen || !chosen->isValid()) {
        colour = kNoColor;
        return false;
    }
    colour = toColorRef(*chosen);
    return true;
}
