#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

// Tells a window, as WM_WININICHANGE, that the desktop's colours, fonts or theme changed, so that
// whatever measured or coloured itself after them (the owner-drawn menus) does so again. A change
// reaches the application as several events; the window hears of it once.
class DesktopSettingsWatch : public QObject
{
public:
    explicit DesktopSettingsWatch(QObject* window);
    ~DesktopSettingsWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_window;
    QTimer m_burst;
};
