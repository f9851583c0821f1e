/*
 * The main window that joins one image list document to the two page models and their widgets. The
 * constructor builds the tabs, the Apply button and the File menu. It then wires the document's
 * callbacks, so that opening a list turns both pages to it (selectList), saving first pushes the
 * pages' pending edits (applyPages), and edits in either model mark the document modified. Menu
 * commands, Apply and page switches all end in updateState, which sets Apply's enabled state, the
 * title and the modified mark. Closing asks the document whether the list may be discarded.
 */
#include "imagelist/editor/imagelisteditor.h"

#include "imagelist/editor/imagelisteditornames.h"
#include "imagelist/editor/ppgcontrol.h"
#include "imagelist/editor/ppgimages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ImageListEditorNames;

// m_dialogs is declared before m_document and m_images, so it is built before they take references
// to it; reordering those members in the header would hand them an unbuilt object.
ImageListEditor::ImageListEditor(const EditorServices& services, QWidget* parent)
    : QMainWindow(parent), m_dialogs(services.files, services.colors),
      m_document(services.boxes, m_dialogs, services.fileSystem), m_properties(services.boxes),
      m_images(services.boxes, m_dialogs)
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(kTabs);
    m_ppgControl = new ppgControl(m_properties);
    m_ppgImages = new ppgImages(m_images);
    m_tabs->addTab(m_ppgControl, QStringLiteral("Properties"));
    m_tabs->addTab(m_ppgImages, QStringLiteral("Images"));

    m_cmdApply = new QPushButton(QStringLiteral("&Apply"));
    m_cmdApply->setObjectName(kCmdApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdApply);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), QKeySequence::Open);
    open->setObjectName(kMnuOpen);
    QAction* save = file->addAction(QStringLiteral("&Save"), QKeySequence::Save);
    save->setObjectName(kMnuSave);
    QAction* saveAs = file->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs);
    saveAs->setObjectName(kMnuSaveAs);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit);
    exit->setObjectName(kMnuExit);

    // These callbacks are set before the first selectList below, so the document and models can
    // already report to the window when it runs.
    m_document.listReplaced = [this] { selectList(); };
    m_document.commitEdits = [this] { return applyPages(); };
    m_properties.listChanged = [this] { m_document.setModified(); };
    m_images.listChanged = [this] { m_document.setModified(); };

    connect(open, &QAction::triggered, this, [this] {
        m_document.mnuOpen_Click(this);
        updateState();
    });
    connect(save, &QAction::triggered, this, [this] {
        m_document.mnuSave_Click(this);
        updateState();
    });
    connect(saveAs, &QAction::triggered, this, [this] {
        m_document.mnuSaveAs_Click(this);
        updateState();
    });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(m_cmdApply, &QPushButton::clicked, this, [this] {
        // Apply acts only on the page being shown, matching how updateState decides whether Apply
        // is enabled.
        if (m_tabs->currentIndex() == 0)
            m_properties.PropertyPage_ApplyChanges();
        else
            m_images.PropertyPage_ApplyChanges();
        // A new size shows on the images page too.
        m_ppgControl->refresh();
        // The images model is turned to the same list again so that it redraws with the list's
        // current size and makes the selection valid again.
        m_images.PropertyPage_SelectionChanged(m_document.list());
        m_ppgImages->refresh();
        updateState();
    });
    connect(m_ppgControl, &ppgControl::edited, this, &ImageListEditor::updateState);
    connect(m_ppgImages, &ppgImages::edited, this, &ImageListEditor::updateState);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // A key still being typed is written before the other page can rebuild the list.
        if (m_images.keyBeingEdited()) {
            m_images.PropertyPage_ApplyChanges();
            m_ppgImages->refresh();
        }
        updateState();
    });

    // This runs last because refresh and updateState use the tabs, pages and Apply button made
    // above.
    selectList();
}

ImageListEditor::~ImageListEditor() = default;

void ImageListEditor::selectList()
{
    m_properties.PropertyPage_SelectionChanged(m_document.list());
    m_images.PropertyPage_SelectionChanged(m_document.list());
    m_ppgControl->refresh();
    m_ppgImages->refresh();
    updateState();
}

bool ImageListEditor::openFile(const QString& file)
{
    const bool opened = m_document.open(file);
    updateState();
    return opened;
}

void ImageListEditor::showPage(int index)
{
    m_tabs->setCurrentIndex(index);
}

bool ImageListEditor::applyPages()
{
    // The images page is applied every time, but only the properties page can refuse its edits, so
    // only its answer decides whether a save goes on.
    m_images.PropertyPage_ApplyChanges();
    bool applied = true;
    if (m_properties.changed())
        applied = m_properties.PropertyPage_ApplyChanges();
    m_ppgControl->refresh();
    // Both pages are refreshed even when nothing was pending, because an applied size changes how
    // the images page lays out its cells.
    m_images.PropertyPage_SelectionChanged(m_document.list());
    m_ppgImages->refresh();
    return applied;
}

void ImageListEditor::updateState()
{
    // Apply follows the current page only: edits waiting on the other page leave it disabled.
    const bool pending = m_tabs->currentIndex() == 0 ? m_properties.changed() : m_images.changed();
    m_cmdApply->setEnabled(pending);
    const QString name =
        m_document.path().isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_document.path()).fileName();
    setWindowTitle(QStringLiteral("%1[*] - Image List Editor").arg(name));
    // The title's modified mark also shows for properties edits that are not yet applied, not just
    // for changes the document has recorded.
    setWindowModified(m_document.modified() || m_properties.changed());
}

void ImageListEditor::closeEvent(QCloseEvent* event)
{
    // Edits not yet in the list are counted as changes here, so that mayDiscard asks about them
    // before the window closes.
    if (m_properties.changed() || m_images.keyBeingEdited())
        m_document.setModified();
    if (m_document.mayDiscard(this))
        event->accept();
    else
        event->ignore();
}
