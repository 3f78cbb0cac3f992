#include "modMain.h"

#include "Form.h"
#include "MessageBox.h"
#include "SessionEnd.h"
#include "Settings.h"
#include "db/Connection.h"
#include "frmCrViewer.h"
#include "frmSplash.h"
#include "frm_VB_YesNo.h"
#include "frmlogo.h"
#include "modAssure.h"
#include "modUtil.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

QString g_s_Chemin_App;
QString g_s_Mot_Passe;
QString g_s_Cnx_Assur;
QString g_s_Cnx_Taux;
QString g_s_Cnx_Rap;
QString g_s_Log_Err;
QString g_s_Langue;
bool g_b_Fin_App = false;

const QString g_s_Provider =
    QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=");
const QString g_s_Titre_App = QStringLiteral("Ardenix Assurance - Illustrations");

namespace modMain {

namespace {

QString g_lockPathOverride;
std::unique_ptr<QLockFile> g_instanceLock;
bool g_starting = false;

enum class Mark {
    Taken,       // this copy holds it
    Held,        // another copy holds it
    Unwritable,  // its folder takes no new file
    Folder,      // a folder stands where the file goes
    Unusable,    // anything else: nothing can be told about other copies
};

// The mark holds the owner's process number, the host and the program; nobody else reads it.
bool tryLockOwnerOnly(QLockFile &lock)
{
#ifdef Q_OS_UNIX
    const mode_t previous = ::umask(077);
    const bool taken = lock.tryLock(0);
    ::umask(previous);
    return taken;
#else
    return lock.tryLock(0);
#endif
}

Mark takeMark(const QString &path)
{
    if (QFileInfo(path).isDir())
        return Mark::Folder;
    auto lock = std::make_unique<QLockFile>(path);
    // A copy may run for days: only a dead owner makes the mark stale, never its age.
    lock->setStaleLockTime(0);
    bool taken = tryLockOwnerOnly(*lock);
    qint64 pid = 0;
    QString host, program;
    if (!taken && lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &program)) {
        // No owner can be read: a crash while the mark was written, or a copied folder. A copy
        // that is writing its mark keeps the file locked, and then the removal fails.
        if (lock->removeStaleLockFile())
            taken = tryLockOwnerOnly(*lock);
    }
    if (taken) {
        g_instanceLock = std::move(lock);
        return Mark::Taken;
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError:
        return Mark::Held;
    case QLockFile::PermissionError:
        return Mark::Unwritable;
    default:
        return Mark::Unusable;
    }
}

// Where the mark goes when the program folder takes no new file: the user's runtime folder,
// under a name drawn from the program folder, so that each installation keeps its own.
QString runtimeLockPath(const QString &folderLockPath)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QString folder = QFileInfo(folderLockPath).absolutePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return runtime + QStringLiteral("/Brevio-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

// Takes this copy's mark; path names the file it went to.
Mark Deja_En_Execution(QString *path)
{
    *path = instanceLockPath();
    Mark mark = takeMark(*path);
    if (mark == Mark::Unwritable) {
        *path = runtimeLockPath(*path);
        mark = path->isEmpty() ? Mark::Unusable : takeMark(*path);
    }
    return mark;
}

void runStep(const std::function<void()> &step)
{
    if (step)
        step();
}

// The opening was stopped during a rebuild of the name order: the program ends, quietly.
bool g_openingStopped = false;

// A file of an earlier name order is rebuilt at its first opening, which at a million clients takes
// several seconds: in a thread of its own, so that the splash is painted meanwhile and says how far
// it is, and so that closing the splash or the end of the session stops it at once, not at its end.
void rebuildOnSplash(db::NameOrderRebuild &rebuild)
{
    const QPointer<frmSplash> splash = isFormLoaded<frmSplash>() ? formSlot<frmSplash>().data() : nullptr;
    const std::unique_ptr<QThread> worker(QThread::create([&rebuild] { rebuild.run(); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    bool stopping = false;
    const auto look = [&] {
        if (splash)
            splash->Afficher_Mise_A_Jour(rebuild.progress());
        if (!stopping && (SessionEnd::isEnding() || (splash && splash->Arret_Demande()))) {
            stopping = true;
            rebuild.stop();
        }
    };
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &loop, look);
    look();
    worker->start();
    tick.start();
    loop.exec();
    worker->wait();
    if (splash)
        splash->Fin_Mise_A_Jour();
    g_openingStopped = g_openingStopped || rebuild.stopped();
}

// The rebuild goes on the splash for the start-up only; later openings find their files rebuilt.
struct RebuildOnSplash {
    RebuildOnSplash()
    {
        g_openingStopped = false;
        db::setNameOrderRebuildRunner(rebuildOnSplash);
    }
    ~RebuildOnSplash() { db::setNameOrderRebuildRunner(nullptr); }
    RebuildOnSplash(const RebuildOnSplash &) = delete;
    RebuildOnSplash &operator=(const RebuildOnSplash &) = delete;
};

}  // namespace

void APP_Initialiser()
{
    modUtil::Trap(QStringLiteral("modMain"), QStringLiteral("APP_Initialiser"), [] {
        QString folder = QDir::fromNativeSeparators(Settings::programFolder());
        if (!folder.endsWith('/'))
            folder += '/';
        g_s_Chemin_App = folder;
        // Written so that any folder and any password the setting holds (";", blanks, quotes)
        // reach the file.
        const QString password = Settings::databasePassword();
        g_s_Mot_Passe = db::passwordClause(password);
        g_s_Cnx_Assur = db::dataSource(g_s_Chemin_App + QStringLiteral("TQ_Assur.mdb"), password);
        g_s_Cnx_Taux = db::dataSource(g_s_Chemin_App + QStringLiteral("TQ_Taux.mdb"), password);
        g_s_Cnx_Rap = db::dataSource(g_s_Chemin_App + QStringLiteral("TQ_Rap.mdb"), password);
        g_b_Fin_App = false;
        g_s_Log_Err = g_s_Chemin_App + QStringLiteral("TQ_Err.Log");
    });
}

bool isStarting()
{
    return g_starting;
}

void setInstanceLockPath(const QString &path)
{
    g_lockPathOverride = path;
}

QString instanceLockPath()
{
    if (!g_lockPathOverride.isEmpty())
        return g_lockPathOverride;
    const QString folder = g_s_Chemin_App.isEmpty() ? Settings::programFolder() + '/' : g_s_Chemin_App;
    return folder + QStringLiteral("Brevio.lock");
}

void releaseInstanceLock()
{
    g_instanceLock.reset();
}

void disableCoreDumps()
{
#ifdef Q_OS_UNIX
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
#endif
#ifdef Q_OS_LINUX
    // A core handler the system pipes dumps to ignores the limit.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

StartResult Main(const StartupHooks &hooks)
{
    const QScopedValueRollback<bool> starting(g_starting, true);
    const QString module = QStringLiteral("modMain");
    const QString procedure = QStringLiteral(" Main () ");
    QString sEtape;

    APP_Initialiser();

    QString lockPath;
    const Mark mark = Deja_En_Execution(&lockPath);
    if (mark == Mark::Held) {
        MessageBox::show(nullptr, g_s_Titre_App,
                         QStringLiteral("   Le  système    ") + g_s_Titre_App
                             + QStringLiteral("  ,   est déja en éxécution . "),
                         MessageBox::Warning, MessageBox::Ok);
        return StartResult::AlreadyRunning;
    }
    if (mark == Mark::Folder) {
        MessageBox::show(
            nullptr, g_s_Titre_App,
            QStringLiteral("   Le fichier de verrou  « ") + QDir::toNativeSeparators(lockPath)
                + QStringLiteral(" »  est un dossier ;  supprimez ce dossier, puis relancez le système    ")
                + g_s_Titre_App + QStringLiteral(" . "),
            MessageBox::Critical, MessageBox::Ok);
        return StartResult::LockUnusable;
    }
    // A mark that could be made nowhere tells nothing about other copies: the start goes on, and
    // the databases will complain if the folder is unusable.

    const RebuildOnSplash rebuildShown;
    try {
        frmSplash *splash = formInstance<frmSplash>();
        splash->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        splash->sFormeToShow = [] { return static_cast<QWidget *>(formInstance<frmlogo>()); };
        QCoreApplication::processEvents();

        const std::pair<QString, std::function<void()>> steps[] = {
            {QStringLiteral("ModAssure Initialiser_RecordSets"), &modAssure::Initialiser_RecordSets},
            {QStringLiteral("modT100 Initialiser_RecordSets"), hooks.initT100},
            {QStringLiteral("mod_Corv Initialiser_RecordSets"), hooks.initCorv},
            {QStringLiteral("mod_Velmora Initialiser_RecordSets"), hooks.initVelmora},
        };
        for (const auto &[etape, step] : steps) {
            sEtape = etape;
            runStep(step);
            // Nothing is loaded yet but the splash: the program ends as it returns, as when it runs
            // twice, its objects going with it.
            if (g_openingStopped) {
                g_b_Fin_App = true;
                Form::UnloadAll();
                return StartResult::Ended;
            }
        }
        sEtape = QStringLiteral("Load frmlogo");
        // Closed by the user during its loading: its unloading has ended the program.
        if (formInstance<frmlogo>()->isUnloaded())
            return StartResult::Ended;
        sEtape = QStringLiteral("Load frmCrViewer");
        formInstance<frmCrViewer>();
        sEtape = QStringLiteral("Load frm_VB_YesNo");
        formInstance<frm_VB_YesNo>();

        // The splash goes at its first tick, not before.
        if (isFormLoaded<frmSplash>())
            formSlot<frmSplash>()->Unload();
        QCoreApplication::processEvents();
        return StartResult::Running;
    } catch (const std::exception &) {
        const AppError e = modUtil::currentError();
        modUtil::ErrorReport how;
        how.message = sEtape;
        modUtil::ReportError(module, procedure, e.number(), e.description(), how);
    }
    modUtil::End_App();
    return StartResult::Ended;
}

QString Libelle_Version(int major, int minor, int revision)
{
    QString version = QString::number(major);
    if (revision != 0)
        version += '.' + QString::number(minor) + '.' + QString::number(revision);
    else if (minor != 0)
        version += '.' + QString::number(minor);
    return QStringLiteral(" Version  ") + version;
}

QString Libelle_Version()
{
    return Libelle_Version(BREVIO_VERSION_MAJOR, BREVIO_VERSION_MINOR, BREVIO_VERSION_PATCH);
}

void Selectionner_Texte(QWidget *control)
{
    try {
        if (auto *box = qobject_cast<QLineEdit *>(control)) {
            box->setSelection(0, int(box->text().length()));
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            if (combo->lineEdit())
                combo->lineEdit()->setSelection(0, int(combo->lineEdit()->text().length()));
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
            spin->selectAll();
        } else if (auto *edit = qobject_cast<QTextEdit *>(control)) {
            edit->selectAll();
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
            plain->selectAll();
        }
    } catch (...) {
    }
}

}  // namespace modMain
