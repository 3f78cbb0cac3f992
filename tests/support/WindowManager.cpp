/*
 * Starts Xvfb, reads the display number it prints, starts openbox on that display and waits until
 * the root window shows that it is managed. start() comes first, as the other calls use the
 * display name and the xprop path it stores. Properties are read and keys sent by short-lived
 * xprop and xdotool processes, while askToClose() speaks to the X server over a connection of its
 * own. The destructor ends the window manager before the display it depends on.
 */
#include "WindowManager.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#ifdef BREVIO_TEST_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace TestSupport {

WindowManager::~WindowManager()
{
    for (QProcess *p : {&m_wm, &m_x}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        // A window manager still stopped by pause() does not act on SIGTERM, so the five seconds
        // run out and kill() ends it, which works on a stopped process too.
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(5000);
    }
}

// A failure after the programs were found leaves m_missing false, and what was already started
// runs on until the destructor ends it.
bool WindowManager::start()
{
    const QString x = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    m_xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    QStringList missing;
    if (x.isEmpty())
        missing << QStringLiteral("Xvfb (Debian package xvfb)");
    if (wm.isEmpty())
        missing << QStringLiteral("openbox");
    if (m_xprop.isEmpty())
        missing << QStringLiteral("xprop (Debian package x11-utils)");
    // All three are looked up before giving up, so that one message names everything to install,
    // e.g. "openbox, xprop (Debian package x11-utils) not installed".
    if (!missing.isEmpty()) {
        m_missing = true;
        m_why = missing.join(QStringLiteral(", ")) + QStringLiteral(" not installed");
        return false;
    }
    // Both end with this program, should it end before it has ended them; the window manager
    // even while it is paused.
    m_x.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The modifier runs in the child between fork and exec, and the setting outlives the exec, so
    // it holds for the program itself.
    m_wm.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Xvfb picks a free display itself and writes its number once it serves it.
    m_x.setStandardErrorFile(QProcess::nullDevice());
    // Descriptor 1 sends the display number to standard output, which is read below.
    m_x.start(x, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray said;
    if (m_x.waitForStarted(5000))
        waitFor(
            [&] {
                m_x.waitForReadyRead(50);
                // The number may come in pieces: of "12\n" a first read may give "1", so only the
                // line's end shows that it is whole.
                said += m_x.readAllStandardOutput();
                return said.contains('\n');
            },
            &m_x);
    bool numbered = false;
    // Empty output does not convert, so this one test covers an Xvfb that did not start, ended
    // early or stayed silent.
    const int n = said.trimmed().toInt(&numbered);
    if (!numbered)
        return failed(QStringLiteral("Xvfb gave no display"));
    m_display = QStringLiteral(":%1").arg(n);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_wm.setProcessEnvironment(env);
    m_wm.setStandardOutputFile(QProcess::nullDevice());
    m_wm.setStandardErrorFile(QProcess::nullDevice());
    m_wm.start(wm, {QStringLiteral("--sm-disable")});
    // A started process has not yet taken the display, so the root window is asked until openbox
    // has announced itself there.
    if (!m_wm.waitForStarted(5000) || !waitFor([this] { return managed(); }, &m_wm))
        return failed(QStringLiteral("openbox did not take display ") + m_display);
    m_running = true;
    return true;
}

// Needs a running window manager: processId() is 0 without one, and kill() takes 0 as the caller's
// whole process group. The X server is not stopped and keeps the events for openbox meanwhile.
void WindowManager::pause() const
{
    ::kill(pid_t(m_wm.processId()), SIGSTOP);
}

void WindowManager::goOn() const
{
    ::kill(pid_t(m_wm.processId()), SIGCONT);
}

void WindowManager::useForThisProcess() const
{
    // Names the X11 platform even when the tests themselves run under another one, such as Wayland
    // or offscreen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", m_display.toLocal8Bit());
    // Without a session bus, the bus library would try to start one through this display.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

// Works on a copy, so that this process's own variables stay as they are.
QProcessEnvironment WindowManager::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/dev/null"));
    return env;
}

QString WindowManager::rootProperty(const QString &property) const
{
    QProcess xprop;
    xprop.start(m_xprop, {QStringLiteral("-display"), m_display, QStringLiteral("-root"), property});
    // An xprop that cannot start, hangs for five seconds or reports an error gives the same empty
    // text.
    if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

QString WindowManager::windowProperty(const QString &window, const QString &property) const
{
    QProcess xprop;
    xprop.start(m_xprop, {QStringLiteral("-display"), m_display, QStringLiteral("-id"), window, property});
    if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

bool WindowManager::xdotool(const QStringList &args, QString *said) const
{
    // Looked up once per process and not in start(), so that only the tests that need xdotool do
    // without when it is absent.
    static const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (program.isEmpty())
        return false;
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment());
    xdotool.start(program, args);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return false;
    if (said) {
        // Only its line's end: a window's name may begin with blanks.
        *said = QString::fromLocal8Bit(xdotool.readAllStandardOutput());
        if (said->endsWith(QLatin1Char('\n')))
            said->chop(1);
    }
    return true;
}

#ifdef BREVIO_TEST_XCB
namespace {
// The atom is created when the server does not know it yet, so XCB_ATOM_NONE means that the
// request itself failed. The reply belongs to the caller, hence the free().
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}
}  // namespace

bool WindowManager::askToClose(const QString &window) const
{
    bool ok = false;
    // Base 16 accepts the "0x" prefix: "0x400017" gives 4194327. Zero is no window and is refused.
    const uint id = window.toUInt(&ok, 16);
    if (!ok || !id)
        return false;
    xcb_connection_t *c = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    // xcb_connect() returns an object even when it fails, and that one has to be disconnected as
    // well.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom(c, "WM_PROTOCOLS");
    // The message type names the protocol family, the first data word the request and the second
    // its time.
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, so the window manager has no part in it.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(c, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // Waits for the server's verdict, so the event is handled before the connection closes and an
    // unknown window shows as an error. Success means that the request was delivered, not that the
    // window closed.
    xcb_generic_error_t *error = xcb_request_check(c, sent);
    ok = event.type != xcb_atom_t(XCB_ATOM_NONE) && !error;
    std::free(error);
    xcb_disconnect(c);
    return ok;
}

bool WindowManager::canClose()
{
    return true;
}
#else
bool WindowManager::askToClose(const QString &) const
{
    return false;
}

bool WindowManager::canClose()
{
    return false;
}
#endif

bool WindowManager::failed(const QString &why)
{
    m_why = why;
    return false;
}

bool WindowManager::managed() const
{
    // xprop also ends normally when the property is absent, with a text saying so; only a set
    // property reads "window id".
    return rootProperty(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains(QLatin1String("window id"));
}

// Gives up early when the process ends, as nothing would become ready then. The deadline is looked
// at between tries, so a slow try can run past it.
bool WindowManager::waitFor(const std::function<bool()> &ready, const QProcess *process)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process->state() == QProcess::Running) {
        if (ready())
            return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace TestSupport
