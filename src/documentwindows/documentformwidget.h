#pragma once

#include "documents/documentform.h"
#include "documents/layoutmodels.h"
#include "documentwindows/documentwindowservices.h"

#include <QWidget>

#include <vector>

class DocumentFieldEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class SelectionBandFrame;
class XPButton;

// The surface of a document form: its fill fields where the layout puts them, the selection
// band drawn on the surface, the adjust-mode box Check2, the position readout lblLocal, the
// help button cmdHelp, the model list cbModelo and the save button cmdSalvar. It turns mouse
// events into calls on the plain form and shows what the form holds. The cheque and the
// promissory note add their own controls and place them; the layout work is all here.
class DocumentFormWidget : public QWidget
{
    Q_OBJECT

public:
    DocumentFormWidget(FormTable table, DocumentWindowServices services, QWidget* parent = nullptr);
    ~DocumentFormWidget() override;

    DocumentForm& form() { return m_form; }
    LayoutModels& models() { return m_models; }

    DocumentFieldEdit* fieldEdit(QStringView name) const;
    QCheckBox* check2() const { return m_check2; }
    QLabel* lblLocal() const { return m_lblLocal; }
    XPButton* cmdHelp() const { return m_cmdHelp; }
    XPButton* cmdSalvar() const { return m_cmdSalvar; }
    QComboBox* cbModelo() const { return m_cbModelo; }
    SelectionBandFrame* sh1() const { return m_sh1; }

    // A flat button on the surface under its object name, with its caption.
    XPButton* addButton(QStringView name, const QString& caption);

    // Tab reaches widget right after the field named: a control that serves that field alone.
    void followField(QStringView field, QWidget* widget);
    // Tab walks the form as it is read: the fields and the controls where they stand now, top to
    // bottom and left to right. Called whenever a field or a control has moved.
    void orderTabs();

    // The load's part of the layout: the move cursor on every field, the nine model names, and
    // the first model loaded.
    void loadLayout();
    // After the models changed underneath (a backup read back): the names again, and the
    // selected model loaded anew.
    void reloadLayout();
    // Shows what the plain form holds.
    void sync();

    void cbModelo_Click(int slot);
    void cmdSalvar_Click();

protected:
    // Called at the end of every sync, for the controls a form places after its fields
    // (the cheque's payee list).
    virtual void syncOwnControls() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void nameFields();
    void onFieldMouseMove(int index, int button, QPoint pointer, QPoint origin);

    DocumentWindowServices m_services;
    DocumentForm m_form;
    LayoutModels m_models;
    std::vector<DocumentFieldEdit*> m_fields;
    QCheckBox* m_check2 = nullptr;
    QLabel* m_lblLocal = nullptr;
    XPButton* m_cmdHelp = nullptr;
    XPButton* m_cmdSalvar = nullptr;
    QComboBox* m_cbModelo = nullptr;
    SelectionBandFrame* m_sh1 = nullptr;
    std::vector<std::pair<QString, QWidget*>> m_followers;
    std::vector<QWidget*> m_tabOrder;
};
