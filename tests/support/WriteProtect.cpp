/*
 * Write-protects paths in two ways: by the immutable flag, set through a descriptor, and by
 * mounting a folder on itself read-only. Each object remembers what it changed, and release(),
 * which the destructor runs too, undoes it. Refusals come back as text.
 */
#include "WriteProtect.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// 0 when the flag is as asked, else the system's error.
int setImmutable(const QString &path, bool on)
{
    // O_NONBLOCK keeps the open from waiting, as it would on a FIFO without a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else {
        // Only this bit changes; the file's other flags are written back as read.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            error = errno;
    }
    ::close(fd);
    return error;
}

}  // namespace

WriteProtect::~WriteProtect()
{
    release();
}

QString WriteProtect::protect(const QString &path)
{
    const int error = setImmutable(path, true);
    if (error != 0)
        return QStringLiteral("the file system refuses to write-protect %1: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    m_paths << path;
    return QString();
}

void WriteProtect::release()
{
    for (const QString &path : std::as_const(m_paths))
        setImmutable(path, false);
    m_paths.clear();
}

ReadOnlyMount::~ReadOnlyMount()
{
    release();
}

QString ReadOnlyMount::mount(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("a folder cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    // Remembered before the second step, so that release() can undo the bind mount if that step
    // fails.
    m_folder = folder;
    // The first bind ignores a read-only flag, so a remount has to set it.
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        // Kept now, as the unmounting in release() may overwrite errno.
        const int error = errno;
        release();
        return QStringLiteral("a folder cannot be made read-only here: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    return QString();
}

void ReadOnlyMount::release()
{
    // Detaching succeeds even while files in the folder are open.
    if (!m_folder.isEmpty())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    m_folder.clear();
}

}  // namespace TestSupport
