/*
 * Gives tests two ways to run out of disk space. FullDisk puts a layer between SQLite and the
 * system's file access that passes calls through but can refuse writes on demand. SmallDisk mounts
 * a small in-memory filesystem and fills it until the system itself reports that no space is left.
 * The layer has to be installed before the databases it should affect are opened.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace TestSupport {

namespace {

// Atomic, because a test may switch it while another thread is writing.
std::atomic<bool> g_full{false};
sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// The system's own file, kept right behind ours.
struct File {
    sqlite3_file base;
};

// Adding 1 to a File pointer steps over our own header to the bytes right behind it, which setUp()
// reserves through szOsFile.
sqlite3_file *systemFile(sqlite3_file *f)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<File *>(f) + 1);
}

int fileWrite(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    // What the system's file layer answers to a write the disk has no room for.
    if (g_full)
        return SQLITE_FULL;
    sqlite3_file *s = systemFile(f);
    return s->pMethods->xWrite(s, data, amount, offset);
}

// Everything else goes to the system's file as it is.
template <auto Member, typename... Args>
int forward(sqlite3_file *f, Args... args)
{
    // Member picks the entry of the system's method table at compile time, so one template serves
    // all the calls that need no change.
    sqlite3_file *s = systemFile(f);
    return (s->pMethods->*Member)(s, args...);
}

int fileClose(sqlite3_file *f)
{
    sqlite3_file *s = systemFile(f);
    return s->pMethods ? s->pMethods->xClose(s) : SQLITE_OK;
}

int vfsOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    sqlite3_file *s = systemFile(f);
    const int rc = g_system->xOpen(g_system, name, s, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even if opening failed. Ours is
    // therefore set exactly when the system's file has methods to close.
    f->pMethods = s->pMethods ? &g_methods : nullptr;
    return rc;
}

void setUp()
{
    // Must come before the registration below, after which the default would be our own layer and
    // the calls would go round in circles.
    g_system = sqlite3_vfs_find(nullptr);
    g_vfs = *g_system;
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: our header plus what the system's file needs
    // behind it.
    g_vfs.szOsFile = int(sizeof(File)) + g_system->szOsFile;
    g_vfs.zName = "brevio-fulldisk";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = vfsOpen;
    // Each wrapper passes g_system on, so that the system's functions receive their own structure
    // and not our copy.
    g_vfs.xDelete = [](sqlite3_vfs *, const char *name, int sync) { return g_system->xDelete(g_system, name, sync); };
    g_vfs.xAccess = [](sqlite3_vfs *, const char *name, int flags, int *out) {
        return g_system->xAccess(g_system, name, flags, out);
    };
    g_vfs.xFullPathname = [](sqlite3_vfs *, const char *name, int n, char *out) {
        return g_system->xFullPathname(g_system, name, n, out);
    };
    g_vfs.xDlOpen = [](sqlite3_vfs *, const char *name) { return g_system->xDlOpen(g_system, name); };
    g_vfs.xDlError = [](sqlite3_vfs *, int n, char *out) { g_system->xDlError(g_system, n, out); };
    g_vfs.xDlSym = [](sqlite3_vfs *, void *lib, const char *sym) { return g_system->xDlSym(g_system, lib, sym); };
    g_vfs.xDlClose = [](sqlite3_vfs *, void *lib) { g_system->xDlClose(g_system, lib); };
    g_vfs.xRandomness = [](sqlite3_vfs *, int n, char *out) { return g_system->xRandomness(g_system, n, out); };
    g_vfs.xSleep = [](sqlite3_vfs *, int us) { return g_system->xSleep(g_system, us); };
    g_vfs.xCurrentTime = [](sqlite3_vfs *, double *t) { return g_system->xCurrentTime(g_system, t); };
    g_vfs.xGetLastError = [](sqlite3_vfs *, int n, char *out) { return g_system->xGetLastError(g_system, n, out); };
    g_vfs.xCurrentTimeInt64 = [](sqlite3_vfs *, sqlite3_int64 *t) { return g_system->xCurrentTimeInt64(g_system, t); };

    // No shared memory or mapped pages: the databases use neither (rollback journal, no mmap).
    std::memset(&g_methods, 0, sizeof g_methods);
    // Version 1 tells SQLite not to look for the shared memory and mapping entries, which stay
    // null.
    g_methods.iVersion = 1;
    g_methods.xClose = fileClose;
    g_methods.xRead = forward<&sqlite3_io_methods::xRead, void *, int, sqlite3_int64>;
    g_methods.xWrite = fileWrite;
    g_methods.xTruncate = forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
    g_methods.xSync = forward<&sqlite3_io_methods::xSync, int>;
    g_methods.xFileSize = forward<&sqlite3_io_methods::xFileSize, sqlite3_int64 *>;
    g_methods.xLock = forward<&sqlite3_io_methods::xLock, int>;
    g_methods.xUnlock = forward<&sqlite3_io_methods::xUnlock, int>;
    g_methods.xCheckReservedLock = forward<&sqlite3_io_methods::xCheckReservedLock, int *>;
    g_methods.xFileControl = forward<&sqlite3_io_methods::xFileControl, int, void *>;
    g_methods.xSectorSize = forward<&sqlite3_io_methods::xSectorSize>;
    g_methods.xDeviceCharacteristics = forward<&sqlite3_io_methods::xDeviceCharacteristics>;

    // The 1 makes this layer the default, so connections opened from now on without naming one go
    // through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

}  // namespace

void FullDisk::install()
{
    // A static local is initialised once, so repeated calls do not wrap the layer around itself.
    static const bool once = (setUp(), true);
    (void)once;
}

// Takes effect at once, also for files already open; reading, truncating and deleting go on
// working.
void FullDisk::setFull(bool full)
{
    g_full = full;
}

// Returns an empty string on success and otherwise the reason, so the caller can say why. For 8
// megabytes the option reads "size=8m".
QString SmallDisk::mount(int megabytes)
{
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return QStringLiteral("no folder to mount on");
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m";
    if (::mount("brevio-test", QFile::encodeName(m_dir->path()).constData(), "tmpfs", 0, options.constData()) != 0)
        return QStringLiteral("a filesystem cannot be mounted here: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    // Set after the mount succeeded, so the destructor unmounts nothing that was not mounted here.
    m_mounted = true;
    return QString();
}

// Runs before m_dir is destroyed, so the folder is free of the mount when it is removed.
// MNT_DETACH lets this work even while files on it are still open.
SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir->path()).constData(), MNT_DETACH);
}

// True means that the disk really ran out of space; another write error ends the loop with false.
bool SmallDisk::fill()
{
    const QByteArray filling = QFile::encodeName(QDir(path()).filePath(QStringLiteral("remplissage")));
    const int fd = ::open(filling.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(64 * 1024, 'x');
    bool full = false;
    for (;;) {
        // A short write still counts as progress; the next attempt then reports the lack of space.
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n > 0)
            continue;
        full = n < 0 && errno == ENOSPC;
        break;
    }
    // The last pages a block did not fill whole.
    if (full)
        while (::write(fd, block.constData(), 1) == 1) {
        }
    ::close(fd);
    return full;
}

// Removes the filling alone, so the other files on the disk stay and have room to grow again.
void SmallDisk::free()
{
    QFile::remove(QDir(path()).filePath(QStringLiteral("remplissage")));
}

}  // namespace TestSupport
