#pragma once

#include "imagelist/editor/editorservices.h"
#include "imagelist/editor/imagelistdocument.h"
#include "imagelist/editor/imagelistimagesmodel.h"
#include "imagelist/editor/imagelistsizemodel.h"
#include "platform/commondialog.h"

#include <QMainWindow>

class QPushButton;
class QTabWidget;
class ppgControl;
class ppgImages;

// The image list editor: the "Properties" and "Images" pages of one image list file as two
// tabs, Apply for the page's pending edits, and Open, Save and Save As on the File menu.
class ImageListEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit ImageListEditor(const EditorServices& services, QWidget* parent = nullptr);
    ~ImageListEditor() override;

    ImageListDocument& document() { return m_document; }
    ImageListSizeModel& properties() { return m_properties; }
    ImageListImagesModel& images() { return m_images; }
    // Opens file as File, Open does once the file is chosen.
    bool openFile(const QString& file);
    // The page shown and the one Apply acts on: 0 Properties, 1 Images.
    void showPage(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The pages turn to the document's list.
    void selectList();
    // Applies the pages' pending edits; false when the properties page refused them.
    bool applyPages();
    void updateState();

    CommonDialog m_dialogs;
    ImageListDocument m_document;
    ImageListSizeModel m_properties;
    ImageListImagesModel m_images;
    QTabWidget* m_tabs = nullptr;
    ppgControl* m_ppgControl = nullptr;
    ppgImages* m_ppgImages = nullptr;
    QPushButton* m_cmdApply = nullptr;
};
