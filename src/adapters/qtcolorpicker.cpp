#include "adapters/qtcolorpicker.h"

#include <QColorDialog>

std::optional<QColor> QtColorPicker::pickColor(const QColor& initial, CustomColors& customColors,
                                               QWidget* owner)
{
    for (int i = 0; i < int(customColors.size()); ++i)
        QColorDialog::setCustomColor(i, customColors[std::size_t(i)]);
    QColorDialog dialog(initial.isValid() ? initial : QColor(Qt::white), owner);
    // The desktop's own colour dialogs have no custom colour boxes to keep between dialogs.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Colours the user put in the boxes stay for later dialogs even when this one is cancelled.
    for (int i = 0; i < int(customColors.size()) && i < QColorDialog::customCount(); ++i)
        customColors[std::size_t(i)] = QColorDialog::customColor(i);
    if (!chosen)
        return std::nullopt;
    return dialog.currentColor();
}
