#include "documentwindows/documentformwidget.h"

#include "controls/readingorder.h"
#include "controls/xpbutton.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/selectionbandframe.h"
#include "platform/messagetable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace
{

int pixel(float value)
{
    const double rounded = std::nearbyint(double(value));
    if (!std::isfinite(rounded))
        return 0;
    return int(std::clamp(rounded, -1.0e6, 1.0e6));
}

} // namespace

DocumentFormWidget::DocumentFormWidget(FormTable table, DocumentWindowServices services, QWidget* parent)
    : QWidget(parent), m_services(services), m_form(std::move(table)),
      m_models(m_form, services.settings, services.numbers, services.clock)
{
    setMouseTracking(true);
    setAutoFillBackground(true);

    for (int i = 0; i < m_form.fieldCount(); ++i) {
        auto* edit = new DocumentFieldEdit(i, m_form.field(i).name, this);
        edit->setSelectsOnFocus(m_form.table().fields[size_t(i)].selectsOnFocus);
        connect(edit, &DocumentFieldEdit::fieldMouseMove, this, &DocumentFormWidget::onFieldMouseMove);
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { m_form.field(i).text = text; });
        m_fields.push_back(edit);
    }
    nameFields();

    // The readout and the help button share the top-left corner: one shows while the other hides.
    m_lblLocal = new QLabel(this);
    m_lblLocal->setObjectName(DocumentNames::lblLocal.toString());
    m_lblLocal->setGeometry(0, 0, 160, 16);
    m_cmdHelp = addButton(DocumentNames::cmdHelp, QStringLiteral("Ajuda [F1]"));
    m_cmdHelp->setGeometry(0, 0, 80, 20);

    m_check2 = new QCheckBox(this);
    m_check2->setObjectName(DocumentNames::Check2.toString());
    connect(m_check2, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.setAdjustMode(checked);
        sync();
    });

    m_cbModelo = new QComboBox(this);
    m_cbModelo->setObjectName(DocumentNames::cbModelo.toString());
    // Nothing is written beside the list: its name says what it is, its text the model shown.
    m_cbModelo->setAccessibleName(m_services.messages.TextoRecurso(DocumentMessages::kModelListName));
    connect(m_cbModelo, &QComboBox::activated, this, &DocumentFormWidget::cbModelo_Click);

    m_cmdSalvar = addButton(DocumentNames::cmdSalvar, QStringLiteral("&Salvar Alterações"));
    connect(m_cmdSalvar, &XPButton::Click, this, &DocumentFormWidget::cmdSalvar_Click);

    m_sh1 = new SelectionBandFrame(this);
    m_sh1->setObjectName(DocumentNames::sh1.toString());
    m_sh1->hide();
}

DocumentFormWidget::~DocumentFormWidget() = default;

// The fields stand on the picture of the paper with nothing written beside them: a screen
// reader names each by what it holds.
void DocumentFormWidget::nameFields()
{
    using namespace DocumentNames;
    using namespace DocumentMessages;
    static const std::pair<QStringView, int> names[] = {
        {txtValor, kFieldValor},       {txtExtenso1, kFieldExtenso1},
        {txtExtenso2, kFieldExtenso2}, {txtFavorecido, kFieldFavorecido},
        {txtCidade, kFieldCidade},     {txtDia, kFieldDia},
        {txtMes, kFieldMes},           {txtAno, kFieldAno},
        {txtReserva, kFieldReserva},   {txtNumero, kFieldNumero},
        {txtAosDias, kFieldAosDias},   {txtPagarei, kFieldPagarei},
        {txtCredor, kFieldCredor},     {txtCredor2, kFieldCredor2},
        {txtEmitente, kFieldEmitente}, {txtEmitente2, kFieldEmitente2},
        {txtEndereco, kFieldEndereco},
    };
    for (const auto& [name, group] : names) {
        if (DocumentFieldEdit* edit = fieldEdit(name))
            edit->setAccessibleName(m_services.messages.TextoRecurso(group));
    }
}

DocumentFieldEdit* DocumentFormWidget::fieldEdit(QStringView name) const
{
    const int index = m_form.table().indexOf(name);
    return index < 0 ? nullptr : m_fields[size_t(index)];
}

void DocumentFormWidget::loadLayout()
{
    m_form.DefineCursores();
    m_models.fillList();
    m_models.cbModelo_Click(0);
    sync();
}

void DocumentFormWidget::reloadLayout()
{
    m_models.fillList();
    m_models.cbModelo_Click(std::max(0, m_models.selected()));
    sync();
}

void DocumentFormWidget::cbModelo_Click(int slot)
{
    m_models.cbModelo_Click(slot);
    sync();
}

void DocumentFormWidget::cmdSalvar_Click()
{
    m_models.cmdSalvar_Click(m_services.boxes, m_services.messages, windowTitle());
    sync();
}

XPButton* DocumentFormWidget::addButton(QStringView name, const QString& caption)
{
    auto* button = new XPButton(this);
    button->setObjectName(name.toString());
    button->setCaption(caption);
    return button;
}

void DocumentFormWidget::followField(QStringView field, QWidget* widget)
{
    m_followers.emplace_back(field.toString(), widget);
    orderTabs();
}

void DocumentFormWidget::orderTabs()
{
    // The fields move with the layout models and by the user's hand: the order follows where
    // they and the controls stand now, as the user sees them. The fields fill the paper and the
    // controls stand below it: Tab reads the paper, the help button in its top left corner
    // first, then the controls.
    std::vector<QWidget*> stops;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool follows = std::any_of(m_followers.begin(), m_followers.end(),
                                         [child](const auto& follower) { return follower.second == child; });
        if ((child->focusPolicy() & Qt::TabFocus) && !follows)
            stops.push_back(child);
    }
    std::vector<QWidget*> order;
    for (QWidget* stop : ReadingOrder::sorted(stops)) {
        order.push_back(stop);
        for (const auto& [name, follower] : m_followers) {
            if (stop->objectName() == name)
                order.push_back(follower);
        }
    }
    if (order == m_tabOrder)
        return;
    m_tabOrder = order;
    ReadingOrder::chainTabs(order);
}

void DocumentFormWidget::sync()
{
    for (int i = 0; i < m_form.fieldCount(); ++i) {
        const DocumentField& f = m_form.field(i);
        DocumentFieldEdit* edit = m_fields[size_t(i)];
        edit->setGeometry(pixel(f.left), pixel(f.top), std::max(0, pixel(f.width)), pixel(f.height));
        edit->showSelected(f.selected);
        edit->showPointer(f.shownPointer());
        if (edit->text() != f.text) {
            edit->setText(f.text);
            // A field shows the start of what it holds (the words lines are longer than
            // their boxes); the one being typed in keeps its cursor.
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        }
    }

    {
        const QSignalBlocker block(m_check2);
        m_check2->setChecked(m_form.adjustMode());
    }
    m_lblLocal->setText(m_form.readout());
    m_lblLocal->setVisible(m_form.readoutVisible());
    m_cmdHelp->setVisible(m_form.helpVisible());
    m_cmdSalvar->setEnabled(m_form.layoutUnsaved());

    {
        const QSignalBlocker block(m_cbModelo);
        const QStringList& names = m_models.names();
        for (int k = 0; k < names.size(); ++k) {
            if (k < m_cbModelo->count())
                m_cbModelo->setItemText(k, names.at(k));
            else
                m_cbModelo->addItem(names.at(k));
        }
        if (m_models.selected() >= 0)
            m_cbModelo->setCurrentIndex(m_models.selected());
    }

    const SelectionBand& band = m_form.band();
    m_sh1->setGeometry(pixel(band.left()), pixel(band.top()), std::max(0, pixel(band.width())),
                       std::max(0, pixel(band.height())));
    m_sh1->setVisible(band.visible());
    if (band.visible())
        m_sh1->raise();

    syncOwnControls();
    orderTabs();
}

void DocumentFormWidget::onFieldMouseMove(int index, int button, QPoint pointer, QPoint origin)
{
    m_form.fieldMouseMove(index, button, pointer, origin);
    sync();
}

void DocumentFormWidget::mousePressEvent(QMouseEvent* event)
{
    // The surface keeps the mouse from the press to the release, so the band follows the
    // pointer over the fields and outside the window too.
    m_form.Form_MouseDown(DocumentFieldEdit::buttonState(event->button()), event->position());
    sync();
}

void DocumentFormWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_form.Form_MouseMove(DocumentFieldEdit::buttonState(event->buttons()), event->position());
    sync();
}

void DocumentFormWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_form.Form_MouseUp();
    sync();
}
