#pragma once

#include "platform/hotkey.h"

#include <QObject>

#include <memory>

// Ctrl+Shift+C grabbed from the X server on the root window, over a connection of its own, so
// it reaches us whichever program has the focus. On a desktop that is not X11 (Wayland, the
// offscreen platform) grab() answers false and nothing happens.
class X11HotKey : public QObject, public HotKey
{
    Q_OBJECT
public:
    explicit X11HotKey(QObject* parent = nullptr);
    ~X11HotKey() override;

    bool grab(std::function<void()> activated) override;
    void prepare() override;
    void release() override;

private:
    struct Connection;
    void readEvents();

    std::unique_ptr<Connection> m_x;
    std::function<void()> m_activated;
};
