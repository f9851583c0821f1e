#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <utility>

// A steady control and Qt's plain one side by side in one window, changed alike and compared
// as the screen shows them: a repaint left out shows as an old picture in the steady one.
template <typename Control> struct SideBySide {
    void forBoth(const std::function<void(Control&)>& change)
    {
        change(*steady);
        change(*plain);
    }

    // What the screen shows of each, read back from the window's backing store.
    std::pair<QImage, QImage> shown()
    {
        QApplication::processEvents();
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        return {screen.copy(steady->geometry()), screen.copy(plain->geometry())};
    }

    QWidget window;
    Control* steady = nullptr;
    Control* plain = nullptr;
};
