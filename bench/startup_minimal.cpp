// The yardstick of the start-up benchmark: the least a Qt Widgets program does to put one window
// on the screen, built with the same compiler and flags as Quorvela.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("startup_minimal"));
    window.resize(240, 320);
    window.show();
    return app.exec();
}
