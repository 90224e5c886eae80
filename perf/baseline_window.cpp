// The startup benchmark's baseline: a bare Qt window of the game window's client size, shown and left to run.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(537, 374);
    window.show();
    return app.exec();
}
