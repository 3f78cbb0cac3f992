#include "modMain.h"

#include "Form.h"
#include "MessageBox.h"
#include "Settings.h"
#include "frmCrViewer.h"
#include "frmSplash.h"
#include "frm_VB_YesNo.h"
#include "frmlogo.h"
#include "modAssure.h"
#include "modUtil.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <memory>

QString g_s_Chemin_App;
QString g_s_Mot_Passe;
QString g_s_Cnx_Assur;
QString g_s_Cnx_Taux;
QString g_s_Cnx_Rap;
QString g_s_Log_Err;
QString g_s_Langue;
bool g_b_Fin_App = false;

const QString g_s_Provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=");
const QString g_s_Titre_App = QStringLiteral("Ardenix Assurance - Illustrations");

namespace modMain {

namespace {

QString g_lockPathOverride;
std::unique_ptr<QLockFile> g_instanceLock;

// True when another copy holds the mark. A mark left by a copy that died is taken over.
bool Deja_En_Execution()
{
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    // A copy may run for days: only a dead owner makes the mark stale, never its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        g_instanceLock = std::move(lock);
        return false;
    }
    // A folder we cannot write to tells nothing about other copies; the databases will complain.
    return lock->error() == QLockFile::LockFailedError;
}

void runStep(const std::function<void()> &step)
{
    if (step)
        step();
}

}  // namespace

void APP_Initialiser()
{
    modUtil::Trap(QStringLiteral("modMain"), QStringLiteral("APP_Initialiser"), [] {
        QString folder = QDir::fromNativeSeparators(Settings::programFolder());
        if (!folder.endsWith('/'))
            folder += '/';
        g_s_Chemin_App = folder;
        g_s_Mot_Passe = QStringLiteral(";Jet OLEDB:Database Password=") + Settings::databasePassword();
        g_s_Cnx_Assur = g_s_Chemin_App + QStringLiteral("TQ_Assur.mdb") + g_s_Mot_Passe;
        g_s_Cnx_Taux = g_s_Chemin_App + QStringLiteral("TQ_Taux.mdb") + g_s_Mot_Passe;
        g_s_Cnx_Rap = g_s_Chemin_App + QStringLiteral("TQ_Rap.mdb") + g_s_Mot_Passe;
        g_b_Fin_App = false;
        g_s_Log_Err = g_s_Chemin_App + QStringLiteral("TQ_Err.Log");
    });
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

StartResult Main(const StartupHooks &hooks)
{
    const QString module = QStringLiteral("modMain");
    const QString procedure = QStringLiteral(" Main () ");
    QString sEtape;

    APP_Initialiser();

    if (Deja_En_Execution()) {
        MessageBox::show(nullptr, g_s_Titre_App,
                         QStringLiteral("   Le  système    ") + g_s_Titre_App
                             + QStringLiteral("  ,   est déja en éxécution . "),
                         MessageBox::Warning, MessageBox::Ok);
        return StartResult::AlreadyRunning;
    }

    try {
        frmSplash *splash = formInstance<frmSplash>();
        splash->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        splash->sFormeToShow = [] { return static_cast<QWidget *>(formInstance<frmlogo>()); };
        QCoreApplication::processEvents();

        sEtape = QStringLiteral("ModAssure Initialiser_RecordSets");
        modAssure::Initialiser_RecordSets();
        sEtape = QStringLiteral("modT100 Initialiser_RecordSets");
        runStep(hooks.initT100);
        sEtape = QStringLiteral("mod_Corv Initialiser_RecordSets");
        runStep(hooks.initCorv);
        sEtape = QStringLiteral("mod_Velmora Initialiser_RecordSets");
        runStep(hooks.initVelmora);
        sEtape = QStringLiteral("Load frmlogo");
        formInstance<frmlogo>();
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
