#pragma once

#include <QObject>

class QLineEdit;

// A box whose whole text is selected as the focus arrives in it, so that the next key typed
// replaces it. Owned by its box.
class SelectOnFocus : public QObject
{
public:
    // Which arrivals of the focus select.
    enum class Arrival {
        Any,       // however the focus arrives
        UsersMove, // not when it only comes back with the window or from a closed popup
    };
    // What a click that brings the focus does to the selection.
    enum class Click {
        PlacesCaret, // the click's caret replaces the selection, as in any box
        Selects,     // the selection is made again once the click has been handled
    };

    static SelectOnFocus* install(QLineEdit* edit, Arrival arrival, Click click);

    void setEnabled(bool enabled) { m_enabled = enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectOnFocus(QLineEdit* edit, Arrival arrival, Click click);

    QLineEdit* m_edit;
    Arrival m_arrival;
    Click m_click;
    bool m_enabled = true;
};
