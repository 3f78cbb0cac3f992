/*
 * Times the program's start-up through an event filter on the application object. install() puts
 * the filter in place when the environment names a descriptor. Window events then lead to the
 * first mark at once and to a queued check() for the second. After writing that one the watcher
 * removes and deletes itself, so the rest of the session runs unfiltered.
 */
#include "StartupMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace StartupMarks {

namespace {

class Watcher : public QObject
{
public:
    explicit Watcher(int fd) : QObject(QCoreApplication::instance()), m_fd(fd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Expose && type != QEvent::Hide)
            return false;
        // A widget's window hides before its native window does.
        if (!watched->isWindowType() && !(watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()))
            return false;
        if (!m_shown && type == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            m_shown = true;
            mark("shown");
        }
        // Events that come before the queued check runs share it; check() clears the flag first,
        // so a later event can ask for another.
        if (!m_checkPosted) {
            m_checkPosted = true;
            QMetaObject::invokeMethod(
                this, [this] { check(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void check()
    {
        m_checkPosted = false;
        bool exposed = false;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (const QWindow *w : windows) {
            // A visible splash puts the mark off; its own Hide event posts the next check.
            if (w->type() == Qt::SplashScreen && w->isVisible())
                return;
            exposed = exposed || w->isExposed();
        }
        if (!exposed)
            return;
        mark("ready");
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    void mark(const char *what) const
    {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%s %lld\n", what,
                                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (n > 0 && ::write(m_fd, line, size_t(n)) < 0) {
            // The benchmark went away: nothing to tell it.
        }
    }

    int m_fd;
    bool m_shown = false;
    bool m_checkPosted = false;
};

}  // namespace

void install()
{
    const char *value = std::getenv("BREVIO_STARTUP_MARKS");
    if (!value || !*value)
        return;
    char *end = nullptr;
    const long fd = std::strtol(value, &end, 10);
    // Descriptors 0 to 2 are the standard streams. "7" passes, while "7x" stops at the x and is
    // refused.
    if (*end != '\0' || fd < 3 || fd > 1023)
        return;
    QCoreApplication::instance()->installEventFilter(new Watcher(int(fd)));
}

}  // namespace StartupMarks
