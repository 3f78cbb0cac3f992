// Kadrel, run once by the installer after a new version is in place:
//   kadrel "<previous folder>;<new folder>;<user name>;<F|A>"
#include "frmKadrel.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

namespace {

// An installation script may run where no desktop is: a GUI application would abort there.
// The run needs a display only for its warning, which it then writes to its log instead.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = displayAvailable() ? std::make_unique<QApplication>(argc, argv)
                                                                     : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kadrel"));
    // The fields are separated by ';', not by blanks: a folder with blanks may reach us cut
    // into several arguments, which together are the line the installer wrote.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    frmKadrel run;
    const int status = run.Form_Load(commandLine);
    // Refused before its log could be opened: the installer's one way to learn why.
    if (!run.refusal().isEmpty())
        std::fprintf(stderr, "kadrel: %s\n", run.refusal().toLocal8Bit().constData());
    return status;
}
