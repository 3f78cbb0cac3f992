#pragma once

// X and a window manager (openbox) on a display of their own, for tests that must see the
// program's windows as a desktop shows them: stacked, activated and focused by the window manager.
// Without Xvfb, openbox or xprop nothing starts, and missing() says so; scripts/packages.sh
// installs them.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

namespace TestSupport {

class WindowManager
{
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // False, with what is missing or went wrong, when the display could not be had.
    bool start();

    bool running() const { return m_running; }
    // The window manager stops answering, as on a busy machine, until it goes on with what came
    // meanwhile, in the order it came.
    void pause() const;
    void goOn() const;
    QString display() const { return m_display; }
    QString why() const { return m_why; }
    // The programs are not installed, rather than failed to start.
    bool missing() const { return m_missing; }

    // This process's own windows go to the display (before its application object is made).
    void useForThisProcess() const;
    // The environment of a program started on the display.
    QProcessEnvironment environment() const;

    // What xprop says of the root window's property (e.g. "_NET_ACTIVE_WINDOW"), empty when it
    // could not be read.
    QString rootProperty(const QString &property) const;
    // The same of a window, by its id as the root's properties give it (e.g. "0x400017").
    QString windowProperty(const QString &window, const QString &property) const;
    // Runs xdotool on the display, as a user's keys ("key", "type") or to ask of its windows; false
    // when it failed or is not installed (Debian package xdotool). What it printed goes to `said`.
    bool xdotool(const QStringList &args, QString *said = nullptr) const;
    // Asks the window to close, as a window manager does when its close box is pressed
    // (WM_DELETE_WINDOW), even where this one offers none, as for a splash. False when it could not
    // be sent (no X library to send it with: canClose()).
    bool askToClose(const QString &window) const;
    static bool canClose();

private:
    bool failed(const QString &why);
    // The window manager has said on the root window that it manages the display.
    bool managed() const;
    // Up to thirty seconds, while the process runs.
    static bool waitFor(const std::function<bool()> &ready, const QProcess *process);

    QProcess m_wm;
    QProcess m_x;
    QString m_xprop;
    QString m_display;
    QString m_why;
    bool m_missing = false;
    bool m_running = false;
};

}  // namespace TestSupport
