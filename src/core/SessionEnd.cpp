#include "SessionEnd.h"

#include "MessageBox.h"
#include "modUtil.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace SessionEnd {

namespace {

bool g_ending = false;

#ifdef Q_OS_UNIX
// The signal handler only writes one byte here; the event loop reads it and ends the program,
// for nothing else may run inside a signal handler.
int g_pipe[2] = {-1, -1};

void onSignal(int signo)
{
    const int saved = errno;
    const char byte = char(signo);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

void drain(int fd)
{
    char bytes[16];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

void watchSignals()
{
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        drain(g_pipe[1]);
        end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGHUP})
        ::sigaction(signo, &action, nullptr);
}
#else
void watchSignals() {}
#endif

// The windows close once every question that was up has returned to its caller, which then goes on
// as nobody answered (and notes what it leaves unsaved); closing them under a question still on
// the stack would pull its window away from the code waiting for the answer. A caller that never
// returns does not keep the program from ending.
void endWhenAnswered(QDeadlineTimer deadline)
{
    if (MessageBox::isUp() && !deadline.hasExpired()) {
        QTimer::singleShot(20, QCoreApplication::instance(), [deadline] { endWhenAnswered(deadline); });
        return;
    }
    modUtil::End_App();
    if (MessageBox::isUp())
        QCoreApplication::exit(0);
}

}  // namespace

void install()
{
    watchSignals();
    // Asked to commit, the program commits what its closing commits, and that is its end.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(
            app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { end(); }, Qt::DirectConnection);
}

void end()
{
    // A second signal during the ending does nothing more.
    if (g_ending)
        return;
    g_ending = true;
    MessageBox::setUnattended(true);
    endWhenAnswered(QDeadlineTimer(5000));
}

bool isEnding()
{
    return g_ending;
}

void logUnsaved(const QString &module, const QString &procedure, const QString &what)
{
    modUtil::LogErr(module, procedure, QStringLiteral(" Fin de la session "), 0, what);
}

void reset()
{
    g_ending = false;
    MessageBox::setUnattended(false);
}

}  // namespace SessionEnd
