#pragma once

#include <QObject>

// Closes every modal box and dialog and every popup menu that is open, whichever code opened
// it, and each one that opens while the closer lives: a run that is ending waits for nobody's
// answer. A dialog closes as by its title bar (rejected): the code that opened it goes on as if
// the user had closed it.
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
};
