// The yardstick of the start-up benchmark: a bare Qt Widgets program, a main window shown.
#include "StartupMarks.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    StartupMarks::install();
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
