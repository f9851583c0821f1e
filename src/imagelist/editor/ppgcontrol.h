#pragma once

#include <QWidget>

#include <array>

class ImageListSizeModel;
class QComboBox;
class QLineEdit;
class QPushButton;

// The "Properties" page: the icon size and the colour depth of the list, written when the
// page is applied. A thin view over ImageListSizeModel.
class ppgControl : public QWidget
{
    Q_OBJECT
public:
    ppgControl(ImageListSizeModel& model, QWidget* parent = nullptr);
    // Shows what the model holds.
    void refresh();

signals:
    // The user changed something on the page.
    void edited();

private:
    ImageListSizeModel& m_model;
    std::array<QLineEdit*, 2> m_txtIconSize{};
    std::array<QPushButton*, 5> m_cmdSize{};
    QComboBox* m_cboColourDepth = nullptr;
};
