#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Closes every modal box and dialog and every popup menu that is open, whichever code opened
// it, and each one that opens while the closer lives: a run that is ending waits for nobody's
// answer. A dialog closes as by its title bar, its own close-down included (what a window keeps
// at its close is kept): the code that opened it goes on as if the user had closed it. A box
// that its close-down opens is closed in its turn.
class ModalCloser : public QObject
{
public:
    // Closes those open now.
    explicit ModalCloser(QObject* parent = nullptr);
    ~ModalCloser() override;

    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

    void closeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeAsByTitleBar(QWidget* window);

    // The windows whose close-down runs now, each waiting for a box of its own to close.
    QList<QPointer<QWidget>> m_closing;
};
