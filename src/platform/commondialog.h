#pragma once

#include <QColor>
#include <QString>

#include <array>

class ColorPicker;
class FilePicker;
class QPalette;
class QWidget;

// The Open, Save and colour dialogs as the program's windows call them: names and colours come
// back through the arguments, the result says whether the user chose. One instance lives for
// the whole run; it keeps the 16 custom colours between colour dialogs (never saved).
class CommonDialog
{
public:
    // Flags of the "more flags" argument, as callers pass them.
    static constexpr quint32 kReadOnly = 0x1;
    static constexpr quint32 kOverwritePrompt = 0x2;
    static constexpr quint32 kHideReadOnly = 0x4;
    static constexpr quint32 kEnableHook = 0x20;
    static constexpr quint32 kEnableTemplate = 0x40;
    static constexpr quint32 kAllowMultiSelect = 0x200;
    static constexpr quint32 kPathMustExist = 0x800;
    static constexpr quint32 kFileMustExist = 0x1000;
    static constexpr quint32 kExplorer = 0x80000;

    static constexpr qint32 kNoColor = -1;

    CommonDialog(FilePicker& files, ColorPicker& colors);

    // Shows the Open (open true) or Save dialog. True: fileName holds the chosen path and
    // fileTitle its bare name; with several files allowed (multiSelect or kAllowMultiSelect in
    // moreFlags) fileTitle is empty and fileName, when more than one file was chosen, is the
    // folder and the names separated by "\0". False (cancelled): both are emptied.
    // filter: "description|pattern|..." (see FileFilter); filterIndex 1 is its first pair.
    // readOnly and hideReadOnly are accepted for the callers' sake: these dialogs have no
    // read-only box.
    bool ShowFileDialog(QString& fileName, QString& fileTitle, bool fileMustExist, bool multiSelect,
                        bool readOnly, bool hideReadOnly, const QString& filter, int filterIndex,
                        const QString& initialFolder, const QString& title, const QString& defaultExt,
                        QWidget* owner, quint32 moreFlags, bool open);

    // text up to its first "\0"; all of it when it has none.
    static QString StripNull(const QString& text);

    // Shows the colour dialog starting at colour (0x00BBGGRR). True: colour holds the choice.
    // False (cancelled): colour is -1. anyColor, fullOpen and preventFullOpen are accepted for
    // the callers' sake: the dialog always offers every colour and its custom boxes.
    bool ShowColorDialog(qint32& colour, bool anyColor, bool fullOpen, bool preventFullOpen, QWidget* owner,
                         int unused = 0);

    // The colour boxes as they stand (0x00BBGGRR each).
    const std::array<qint32, 16>& customColors() const { return m_customColors; }

    // 0x00BBGGRR (red in the low byte) to QColor; an invalid QColor for a negative value.
    static QColor toQColor(qint32 colorRef);
    // QColor to 0x00BBGGRR; -1 for an invalid colour.
    static qint32 toColorRef(const QColor& color);
    // The desktop's counterparts of the old system colours 0 to 15 (scroll bar, desktop, active
    // caption, ..., button face), which fill the custom boxes before the first colour dialog.
    static std::array<qint32, 16> systemColors(const QPalette& palette);

private:
    FilePicker& m_files;
    ColorPicker& m_colors;
    std::array<qint32, 16> m_customColors{};
    bool m_customColorsReady = false;
};
