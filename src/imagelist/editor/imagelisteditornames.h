#pragma once

#include <QString>

// The object names of the editor's pages and controls, and the texts they show. The pages'
// texts are fixed English texts: they never come from the message table.
namespace ImageListEditorNames
{

// The editor's application name, which X gives its windows as their class: a program of its own,
// so desktops neither group its windows under the calculator's launcher nor give them its icon.
inline const QString kApplicationName = QStringLiteral("QuorvelaImageListEditor");

// The properties page.
inline const QString kPpgControl = QStringLiteral("ppgControl");
inline const QString kTxtIconSize = QStringLiteral("txtIconSize"); // + 0 (width) or 1 (height)
inline const QString kCmdSize = QStringLiteral("cmdSize");         // + 0 .. 4
inline const QString kCboColourDepth = QStringLiteral("cboColourDepth");

// The images page.
inline const QString kPpgImages = QStringLiteral("ppgImages");
inline const QString kOptTransparentColour = QStringLiteral("optTransparentColour"); // + 0 or 1
inline const QString kTxtRGB = QStringLiteral("txtRGB");                             // + 0 .. 2
inline const QString kLblColor = QStringLiteral("lblColor");
inline const QString kCmdPickColour = QStringLiteral("cmdPickColour");
inline const QString kTxtIndex = QStringLiteral("txtIndex");
inline const QString kCmdBack = QStringLiteral("cmdBack");
inline const QString kCmdNext = QStringLiteral("cmdNext");
inline const QString kTxtKey = QStringLiteral("txtKey");
inline const QString kChkSetKeys = QStringLiteral("chkSetKeys");
inline const QString kHscScroll = QStringLiteral("hscScroll");
inline const QString kCmdAdd = QStringLiteral("cmdAdd");
inline const QString kCmdRemove = QStringLiteral("cmdRemove");
inline const QString kCmdMoveDown = QStringLiteral("cmdMoveDown");
inline const QString kCmdMoveUp = QStringLiteral("cmdMoveUp");
inline const QString kCmdClear = QStringLiteral("cmdClear");

// The editor window.
inline const QString kTabs = QStringLiteral("tabPages");
inline const QString kCmdApply = QStringLiteral("cmdApply");
inline const QString kMnuOpen = QStringLiteral("mnuOpen");
inline const QString kMnuSave = QStringLiteral("mnuSave");
inline const QString kMnuSaveAs = QStringLiteral("mnuSaveAs");
inline const QString kMnuExit = QStringLiteral("mnuExit");

// Questions and messages.
inline const QString kDecreaseDepth = QStringLiteral(
    "Warning - decreasing the colour depth may affect images already stored in the control.  Are you "
    "sure you want to do this?");
inline const QString kDistortQuestion = QStringLiteral(
    "Changing size of the image list will distort any images you have added.\r\n\r\nAre you sure you "
    "want to do this?");
inline const QString kDistortApply = QStringLiteral(
    "Changing size of the image list will distort any images you have added.\r\n\r\nAre you sure?");
inline const QString kInvalidSize = QStringLiteral("Please enter a valid icon size.");
inline const QString kClearQuestion = QStringLiteral("Are you sure you want to remove all icons?");

inline QString loadAllFrames(const QString& file)
{
    return QStringLiteral("Do you want to load all frames of the animated cursor file '%1'?").arg(file);
}
inline QString notLoaded(const QString& file)
{
    return QStringLiteral("The file '%1' could not be loaded.  Please check whether this is a valid image.")
        .arg(file);
}

} // namespace ImageListEditorNames
