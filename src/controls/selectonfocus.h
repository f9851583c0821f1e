#pragma once

#include <QObject>

class QLineEdit;

// A box whose whole text is selected as the focus arrives in it, so that the next key typed
// replaces it. The selection is made once the box has handled the focus and the click that
// brought it, so that the click's caret does not undo it. Owned by its box.
class SelectOnFocus : public QObject
{
public:
    enum class Arrival {
        Any,       // however the focus arrives
        UsersMove, // not when it only comes back with the window or from a closed popup
    };

    static SelectOnFocus* install(QLineEdit* edit, Arrival arrival = Arrival::Any);

    void setEnabled(bool enabled) { m_enabled = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectOnFocus(QLineEdit* edit, Arrival arrival);

    QLineEdit* m_edit;
    Arrival m_arrival;
    bool m_enabled = true;
};
