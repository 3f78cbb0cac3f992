#include "SessionEnd.h"

#include "MessageBox.h"
#include "WorkUnderWay.h"
#include "modMain.h"
#include "modUtil.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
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
// exec() has begun closing the windows.
bool g_closing = false;

#ifdef Q_OS_UNIX
// The signal handler only writes one byte here; the event loop reads it and ends the program,
// for nothing else may run inside a signal handler.
int g_pipe[2] = {-1, -1};
// A signal came: install() acts on one that came before it.
volatile std::sig_atomic_t g_caught = 0;

void onSignal(int signo)
{
    const int saved = errno;
    g_caught = 1;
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

void catchAll()
{
    // Nothing here needs the application object: this runs before it exists.
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Ctrl+C in the terminal Brevio was started from ends it as the session's end does.
    for (int signo : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signo, &action, nullptr);
}

// Returns true when a signal came before the events could be watched.
bool watchSignals()
{
    static bool watching = false;
    catchAll();
    if (watching || g_pipe[1] < 0)
        return false;
    watching = true;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        drain(g_pipe[1]);
        g_caught = 0;
        end();
    });
    if (!g_caught)
        return false;
    drain(g_pipe[1]);
    g_caught = 0;
    return true;
}
#else
void catchAll() {}
bool watchSignals()
{
    return false;
}
#endif

// The windows close once nothing that uses them is left on the stack. A question that was up
// returns first, its caller going on as nobody answered (and noting what it leaves unsaved); work
// under way finishes first. Inside the event loop the loop is then left, and exec() closes the
// windows once it has returned, whatever had been running meanwhile having returned too; during
// start-up, once start-up is over. With no loop to come (a test driving the events) they close
// here. Past the deadline a question or work that holds on is waited for no longer: the loops are
// left all the same, so that it returns, but no window closes under it.
void endWhenFree(QDeadlineTimer deadline)
{
    // The closing has begun, here or by the program's own end, or a test forgot the ending.
    if (!g_ending || g_closing || g_b_Fin_App)
        return;
    const bool waiting = modMain::isStarting() || MessageBox::isUp() || WorkUnderWay::any();
    const bool looping = QThread::currentThread()->loopLevel() > 0;
    if (waiting && !(looping && deadline.hasExpired())) {
        QTimer::singleShot(20, QCoreApplication::instance(), [deadline] { endWhenFree(deadline); });
        return;
    }
    if (looping)
        QCoreApplication::exit(0);
    else
        modUtil::End_App();
}

// Ends the program as End_App does when its event comes.
class Closing : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        deleteLater();
        modUtil::End_App();
        QCoreApplication::exit(0);
        return true;
    }
};

}  // namespace

void catchSignals()
{
    catchAll();
}

void install()
{
    const bool caught = watchSignals();
    // Asked to commit, the program commits what its closing commits, and that is its end.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(
            app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { end(); }, Qt::DirectConnection);
    // Nothing has started yet: the ending is End_App's with no window to close.
    if (caught)
        end();
}

void end()
{
    // A second signal during the ending does nothing more.
    if (g_ending)
        return;
    g_ending = true;
    MessageBox::setUnattended(true);
    modUtil::Interrompre_Pauses();
    endWhenFree(QDeadlineTimer(5000));
}

int exec()
{
    // An ending that came before the program's loop, during start-up, needs no such loop.
    const int code = g_ending ? 0 : QCoreApplication::exec();
    if (!g_ending || g_b_Fin_App)
        return code;
    // First thing in a loop of their own, before anything still waiting there, so that nothing of
    // theirs can be running under the closing.
    g_closing = true;
    QCoreApplication::postEvent(new Closing, new QEvent(QEvent::User), Qt::HighEventPriority);
    return QCoreApplication::exec();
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
    g_closing = false;
    MessageBox::setUnattended(false);
}

}  // namespace SessionEnd
