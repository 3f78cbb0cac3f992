// Kadrel, run once by the installer after a new version is in place:
//   kadrel "<previous folder>;<new folder>;<user name>;<F|A>"
#include "frmKadrel.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kadrel"));
    // The fields are separated by ';', not by blanks: a folder with blanks may reach us cut
    // into several arguments, which together are the line the installer wrote.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    frmKadrel run;
    return run.Form_Load(commandLine);
}
