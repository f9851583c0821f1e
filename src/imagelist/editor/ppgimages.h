#pragma once

#include <QWidget>

#include <array>

class ImageListImagesModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

// The "Images" page: the transparent colour for bitmaps, the selected image with its key, the
// strip of all images, and the buttons that add, remove, move and clear them. A thin view over
// ImageListImagesModel; the strip is painted on the page itself.
class ppgImages : public QWidget
{
    Q_OBJECT
public:
    ppgImages(ImageListImagesModel& model, QWidget* parent = nullptr);
    // Shows what the model holds.
    void refresh();

signals:
    // The user changed something on the page.
    void edited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Runs a handler of the model, then shows the outcome.
    template <typename Handler> void run(Handler handler);

    ImageListImagesModel& m_model;
    std::array<QRadioButton*, 2> m_optTransparentColour{};
    std::array<QLabel*, 3> m_lblRGB{};
    std::array<QLineEdit*, 3> m_txtRGB{};
    QLabel* m_lblColor = nullptr;
    QPushButton* m_cmdPickColour = nullptr;
    QLineEdit* m_txtIndex = nullptr;
    QToolButton* m_cmdBack = nullptr;
    QToolButton* m_cmdNext = nullptr;
    QLineEdit* m_txtKey = nullptr;
    QCheckBox* m_chkSetKeys = nullptr;
    QScrollBar* m_hscScroll = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QPushButton* m_cmdMoveDown = nullptr;
    QPushButton* m_cmdMoveUp = nullptr;
    QPushButton* m_cmdClear = nullptr;
};
