// Ostrin: tells whether the operating-system hot fix the mail utility needs is installed.
#include "frmStart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrin"));
    auto *start = new frmStart;
    // The program ends with its window.
    QObject::connect(start, &QObject::destroyed, &app, &QCoreApplication::quit);
    start->show();
    return app.exec();
}
