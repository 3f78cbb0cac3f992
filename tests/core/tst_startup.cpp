/*
 * Runs the start-up, modMain::Main, on a temporary program folder and checks what it leaves: steps
 * run, boxes put, forms loaded, errors logged, and the lock that keeps a second copy out. init()
 * points Settings at a new folder and hooks the terminate call, so that the program's end is
 * counted instead of ending the test. makeProgramFolder() then has to write the ini file, and the
 * client database if wanted, before Main is called. Forms, lock and language are program-wide, so
 * cleanup() unloads the forms, releases the lock and only then removes the folder. Further cases
 * check the version text, the splash timing and the switching off of core dumps.
 */
#include "Form.h"
#include "MessageBox.h"
#include "Settings.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "frmCrViewer.h"
#include "frmSplash.h"
#include "frm_VB_YesNo.h"
#include "frmlogo.h"
#include "modAssure.h"
#include "modMain.h"
#include "modUtil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString Password = QStringLiteral("essai-42");
// Compared as a whole, odd blanks and spelling included: a change to the program's message has to
// be made here too.
const QString SecondCopy =
    QStringLiteral("   Le  système    Ardenix Assurance - Illustrations  ,   est déja en éxécution . ");

// Closes whatever a case left open, as the program's end would, without ending the test.
void unloadEverything()
{
    // Takes the place of the counting hook set by init(), so an end reached while the forms unload
    // neither stops the test nor adds to m_terminated.
    modUtil::setTerminateHook([] {});
    g_b_Fin_App = true;
    // The splash does not go before its first tick, as splashStaysUntilItsFirstTick() shows, so it
    // is given one by hand before it is told to unload.
    if (isFormLoaded<frmSplash>()) {
        frmSplash *splash = formSlot<frmSplash>();
        splash->tmrSplash_Timer();
        splash->Unload();
    }
    Form::UnloadAll();
    // Objects given to deleteLater() otherwise wait for an event loop. Sending these events now,
    // with a null receiver for all objects, deletes them before the next case starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUtil::resetEndApp();
}

int errorRecords(const QString &log)
{
    // Counts the heading that opens a record in the error log, so the result is the number of
    // errors logged.
    return int(log.count(QStringLiteral("***ERREUR - dans ")));
}

int modeOf(const QString &path)
{
    struct stat info {
    };
    // The mask drops the file type and leaves the permission bits, such as 0600. A failed stat()
    // gives -1, which equals no mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Root writes into any folder: for the length of a case it goes without that privilege, as the
// program's users do. Nothing changes for anyone else.
class WithoutOverride
{
public:
    WithoutOverride()
    {
        // When the privileges cannot be read, m_lowered stays false and the destructor puts
        // nothing back.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Capabilities 0 to 31 are in the first struct; CAP_DAC_OVERRIDE is number 1, so the mask
        // clears bit 1 there. Only the effective set loses it. The permitted set keeps it, and
        // that is what lets the destructor raise it again. For an ordinary user the bit is not set
        // and nothing changes.
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutOverride()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would give the privilege back as soon as the first of the two went out of scope.
    WithoutOverride(const WithoutOverride &) = delete;
    WithoutOverride &operator=(const WithoutOverride &) = delete;

private:
    // Version 3 of the interface spreads its 64 bits over two data structs, hence the arrays of
    // two. Process number 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

}  // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionText_data();
    void versionText();

    void startsWithOrWithoutClientDatabase_data();
    void startsWithOrWithoutClientDatabase();
    void anyPasswordOfTheSettingOpensTheDatabases_data();
    void anyPasswordOfTheSettingOpensTheDatabases();
    void errorReachingMainEndsTheProgram_data();
    void errorReachingMainEndsTheProgram();

    void secondCopyIsRefused();
    void copyHeldElsewhereShowsNothingElse();
    void markOfADeadCopyIsTakenOver();
    void unreadableMarkIsTakenOver_data();
    void unreadableMarkIsTakenOver();
    void folderInPlaceOfTheMarkStopsTheStart();
    void readOnlyFolderStillRefusesASecondCopy_data();
    void readOnlyFolderStillRefusesASecondCopy();
    void markIsReadableByItsOwnerOnly();

    void splashStaysUntilItsFirstTick_data();
    void splashStaysUntilItsFirstTick();
    void splashFirstTickIsAWholeSecondAway();

    // Last: the process can no longer dump after it.
    void coreDumpsAreOff();

private:
    // A program folder with its settings; the client database only when asked. The case's own
    // folder unless another is given.
    void makeProgramFolder(bool withClientDatabase, const QString &folder = QString(),
                           const QString &password = Password);
    QString logText() const;

    // Held by pointer so that init() can give each row a new folder and cleanup() can remove it at
    // a chosen point, after the forms and the lock have gone.
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the start-up hooks noted, in the order they ran.
    QStringList m_steps;
    // How often the program's end was reached, counted by the hook that init() sets.
    int m_terminated = 0;
};

void TestStartup::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestStartup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to come before Main: the ini file, the client database, the error log and the lock file
    // are all looked for in this folder.
    Settings::setProgramFolder(m_dir->path());
    MessageBox::enableTesting(true);
    modAssure::resetForTests();
    modUtil::resetEndApp();
    m_terminated = 0;
    // An end is counted and not carried out, so Main can return Ended and the case can go on to
    // check what is left.
    modUtil::setTerminateHook([this] { ++m_terminated; });
    m_steps.clear();
    // Emptied so that a start-up step sees no language yet, and the "F" found afterwards can only
    // come from this start.
    g_s_Langue.clear();
}

void TestStartup::cleanup()
{
    // The forms go first, while the lock and the folder are still in place. The lock is released
    // before the folder that holds its file is removed.
    unloadEverything();
    modMain::releaseInstanceLock();
    // An empty path brings back the default, Brevio.lock in the program folder, after a case that
    // chose its own.
    modMain::setInstanceLockPath(QString());
    modAssure::resetForTests();
    modUtil::setTerminateHook(nullptr);
    MessageBox::enableTesting(false);
    Settings::setProgramFolder(QString());
    m_dir.reset();
}

void TestStartup::makeProgramFolder(bool withClientDatabase, const QString &folder, const QString &password)
{
    const QDir dir(folder.isEmpty() ? m_dir->path() : folder);
    {
        // QSettings writes its file when destroyed, so the block puts the ini on disk before
        // anything reads it. Writing through QSettings also quotes values such as ab;cd as the
        // format needs.
        QSettings ini(dir.filePath(QStringLiteral("Brevio.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), password);
    }
    if (!withClientDatabase)
        return;
    const QString path = dir.filePath(QStringLiteral("TQ_Assur.mdb"));
    db::Connection::Create(path, password);
    db::Connection cnx;
    // The password goes through passwordClause() instead of being pasted in, since a semicolon
    // parts the fields of a connection string and one row has it in the password.
    cnx.Open(path + db::passwordClause(password));
    // One table with one row is enough for Main to start without an error box.
    cnx.Execute("CREATE TABLE USys_tblNoAssure (Rec_Id INTEGER NOT NULL PRIMARY KEY, "
                "DernierNo_Assure INTEGER NOT NULL DEFAULT 0)");
    cnx.Execute("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 1000)");
}

QString TestStartup::logText() const
{
    QFile f(m_dir->filePath(QStringLiteral("TQ_Err.Log")));
    // A log that does not exist reads as empty text, so errorRecords() gives 0 for a start that
    // logged nothing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestStartup::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("expected");

    // Zero parts are dropped from the right only: 2015.1.0 gives 2015.1 and 3.0.0 gives 3, but
    // 2015.0.2 keeps its middle zero, or it would read as 2015.2. The leading blank and the two
    // blanks before the number belong to the text.
    QTest::newRow("2015.1.0") << 2015 << 1 << 0 << " Version  2015.1";
    QTest::newRow("2015.0.2") << 2015 << 0 << 2 << " Version  2015.0.2";
    QTest::newRow("3.0.0") << 3 << 0 << 0 << " Version  3";
    QTest::newRow("3.0.2") << 3 << 0 << 2 << " Version  3.0.2";
    QTest::newRow("2015.1.3") << 2015 << 1 << 3 << " Version  2015.1.3";
}

void TestStartup::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, expected);
    QCOMPARE(modMain::Libelle_Version(major, minor, revision), expected);
}

void TestStartup::startsWithOrWithoutClientDatabase_data()
{
    QTest::addColumn<bool>("withClientDatabase");
    QTest::addColumn<int>("boxes");

    QTest::newRow("client database present") << true << 0;
    // A missing client database does not stop the start: it costs one box and one log record, and
    // Main still returns Running.
    QTest::newRow("client database missing") << false << 1;
}

void TestStartup::startsWithOrWithoutClientDatabase()
{
    QFETCH(bool, withClientDatabase);
    QFETCH(int, boxes);
    makeProgramFolder(withClientDatabase);

    // Each rate module notes what it found when its turn came.
    auto step = [this](const QString &name) {
        // The name is captured by copy, since the parameter is gone by the time Main calls the
        // hook.
        return [this, name] {
            const bool splashUp = isFormLoaded<frmSplash>() && formSlot<frmSplash>()->isVisible();
            m_steps << QStringLiteral("%1 splash=%2 logo=%3 boxes=%4 langue=%5")
                           .arg(name)
                           .arg(splashUp)
                           .arg(isFormLoaded<frmlogo>())
                           .arg(MessageBox::shown().size())
                           .arg(g_s_Langue);
        };
    };
    const modMain::StartupHooks hooks{step("T100"), step("Corv"), step("Velmora")};

    QCOMPARE(modMain::Main(hooks), modMain::StartResult::Running);

    // Each step must find the same state: splash visible, main window not loaded, the box about a
    // missing database already put, language still empty. This pins the order: splash and client
    // database first, then the three steps, and only then the main window and the language.
    const QString seen = QStringLiteral(" splash=1 logo=0 boxes=%1 langue=").arg(boxes);
    QCOMPARE(m_steps, QStringList({"T100" + seen, "Corv" + seen, "Velmora" + seen}));

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), boxes);
    QCOMPARE(errorRecords(logText()), boxes);
    if (boxes) {
        QCOMPARE(shown[0].title, g_s_Titre_App);
        QVERIFY(shown[0].text.startsWith(QStringLiteral(" ERREUR / Module : modAssure\r\n")));
        QVERIFY(shown[0].text.contains(QStringLiteral(" ERREUR / Procedure : Initialiser_RecordSets\r\n")));
        QVERIFY(logText().contains(QStringLiteral("***ERREUR - dans modAssure - Initialiser_RecordSets ")));
    }

    QVERIFY(isFormLoaded<frmlogo>());
    frmlogo *logo = formSlot<frmlogo>();
    QVERIFY(logo->isVisible());
    QCOMPARE(g_s_Langue, QStringLiteral("F"));
    QVERIFY(isFormLoaded<frmCrViewer>());
    QVERIFY(!formSlot<frmCrViewer>()->isVisible());
    QVERIFY(isFormLoaded<frm_VB_YesNo>());
    QVERIFY(!formSlot<frm_VB_YesNo>()->isVisible());

    // The splash goes at its first tick, whether it came during start-up or comes now.
    if (isFormLoaded<frmSplash>()) {
        // One tick is enough here because Main has already asked the splash to close. A splash not
        // asked would stay through any number of ticks.
        frmSplash *splash = formSlot<frmSplash>();
        QVERIFY(splash->isVisible());
        splash->tmrSplash_Timer();
    }
    QVERIFY(!isFormLoaded<frmSplash>());
    QVERIFY(logo->isVisible());
    QCOMPARE(m_terminated, 0);
    QVERIFY(!g_b_Fin_App);
}

void TestStartup::anyPasswordOfTheSettingOpensTheDatabases_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "tqzm58";
    // From here on, the rows hold characters that can have a meaning in a connection string: a
    // semicolon ends a field, outer blanks may be trimmed, and a quote may open a quoted value.
    QTest::newRow("semicolon") << "ab;cd";
    QTest::newRow("blanks around") << "  ab cd  ";
    QTest::newRow("leading quote") << "'abc";
    // The text is a double quote, ab, two double quotes, cd: opened by a quote, doubled inside and
    // never closed.
    QTest::newRow("leading double quote") << "\"ab\"\"cd";
}

// The data sources the program builds from the setting open the files made with it.
void TestStartup::anyPasswordOfTheSettingOpensTheDatabases()
{
    QFETCH(QString, password);
    makeProgramFolder(true, QString(), password);
    // Called only after the ini file is written, since g_s_Provider and g_s_Cnx_Assur are built
    // from the password found there.
    modMain::APP_Initialiser();
    db::Connection cnx;
    cnx.Open(g_s_Provider + g_s_Cnx_Assur);
    QCOMPARE(TestSupport::rowCount(cnx, QStringLiteral("SELECT Rec_Id FROM USys_tblNoAssure")), 1);
}

void TestStartup::errorReachingMainEndsTheProgram_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<QStringList>("ran");

    // The number is the index of the step that throws, and the list ends with that step: index 1
    // lets T100 and Corv run, but not Velmora.
    QTest::newRow("T100") << 0 << "modT100 Initialiser_RecordSets" << QStringList{"T100"};
    QTest::newRow("Corv") << 1 << "mod_Corv Initialiser_RecordSets" << QStringList{"T100", "Corv"};
    QTest::newRow("Velmora") << 2 << "mod_Velmora Initialiser_RecordSets" << QStringList{"T100", "Corv", "Velmora"};
}

void TestStartup::errorReachingMainEndsTheProgram()
{
    QFETCH(int, failing);
    QFETCH(QString, stepText);
    QFETCH(QStringList, ran);
    makeProgramFolder(true);

    const QStringList names{"T100", "Corv", "Velmora"};
    std::function<void()> run[3];
    for (int i = 0; i < 3; ++i) {
        // Index and names are captured by copy, as the loop is over before Main runs the steps.
        run[i] = [this, i, failing, names] {
            m_steps << names[i];
            // A step that does not trap its own errors lets this one reach the entry.
            if (i == failing)
                throw AppError(3021, QStringLiteral("Aucun enregistrement en cours."));
        };
    }
    QCOMPARE(modMain::Main({run[0], run[1], run[2]}), modMain::StartResult::Ended);

    QCOMPARE(m_steps, ran);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral(" ERREUR / Module : modMain\r\n\r\n"
                                           " ERREUR / Procedure :  Main () \r\n\r\n"
                                           " Description       : Aucun enregistrement en cours.\r\n\r\n"
                                           " Numéro        : 3021"));
    const QString log = logText();
    QCOMPARE(errorRecords(log), 1);
    QVERIFY(log.contains(QStringLiteral("***ERREUR - dans modMain -  Main () ")));
    // The box names only Main(). The log adds, on an indented line of its own, the step under way,
    // and that is what tells a failure in T100 from one in Corv.
    QVERIFY(log.contains(QStringLiteral("\r\n              ") + stepText + QStringLiteral("\r\n")));
    QVERIFY(log.contains(QStringLiteral("              NoErr: 3021\r\n")));

    // End_App ran: nothing after the failing step was loaded.
    QCOMPARE(m_terminated, 1);
    QVERIFY(g_b_Fin_App);
    QVERIFY(!isFormLoaded<frmlogo>());
    QVERIFY(!isFormLoaded<frmCrViewer>());
    QVERIFY(!isFormLoaded<frm_VB_YesNo>());
}

void TestStartup::secondCopyIsRefused()
{
    makeProgramFolder(true);
    // Both starts happen in one process, so the second must be refused because the mark is held,
    // not because another process holds it.
    QCOMPARE(modMain::Main({}), modMain::StartResult::Running);
    const QList<Form *> running = Form::loadedForms();
    frmlogo *logo = formSlot<frmlogo>();
    // Drops the records of the first start, so the count below is of the second start alone.
    MessageBox::clearShown();

    QCOMPARE(modMain::Main({}), modMain::StartResult::AlreadyRunning);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, g_s_Titre_App);
    QCOMPARE(shown[0].text, SecondCopy);
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    QCOMPARE(shown[0].buttons, MessageBox::Buttons(MessageBox::Ok));

    // The running copy is untouched and keeps its mark.
    QCOMPARE(Form::loadedForms(), running);
    QVERIFY(logo->isVisible());
    QCOMPARE(m_terminated, 0);
    QVERIFY(!g_b_Fin_App);
    QLockFile probe(modMain::instanceLockPath());
    // A second QLockFile on the same path must be refused. A stale time of 0 stops it from judging
    // the mark by its age, and tryLock(0) does not wait.
    probe.setStaleLockTime(0);
    QVERIFY(!probe.tryLock(0));
    QCOMPARE(errorRecords(logText()), 0);
}

void TestStartup::copyHeldElsewhereShowsNothingElse()
{
    makeProgramFolder(true);
    const QString path = m_dir->filePath(QStringLiteral("autre.lock"));
    modMain::setInstanceLockPath(path);
    QLockFile other(path);
    QVERIFY(other.tryLock(0));
    // A copy that has been running for hours is still running.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Six hours is far beyond the 30 seconds after which QLockFile by default calls a lock
        // stale. The process named in the file is alive, so a Main that went by age would wrongly
        // take the mark over.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
    }

    QCOMPARE(modMain::Main({[this] { m_steps << "T100"; }, {}, {}}), modMain::StartResult::AlreadyRunning);

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].text, SecondCopy);
    QVERIFY(Form::loadedForms().isEmpty());
    QVERIFY(m_steps.isEmpty());
    QVERIFY(other.isLocked());
}

void TestStartup::markOfADeadCopyIsTakenOver()
{
    makeProgramFolder(true);
    const QString path = m_dir->filePath(QStringLiteral("Brevio.lock"));
    {
        // What a copy that crashed leaves behind: its number, which no process has any more.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // QLockFile's layout: process number, program name and host name, one to a line. Linux
        // hands out process numbers up to about four million at most, so 999999999 cannot belong
        // to a running process.
        f.write("999999999\nbrevio\n\n");
    }

    QCOMPARE(modMain::Main({}), modMain::StartResult::Running);
    QCOMPARE(modMain::instanceLockPath(), path);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(isFormLoaded<frmlogo>());
}

void TestStartup::unreadableMarkIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("beingWritten");  // a starting copy holds the file while it writes it
    QTest::addColumn<bool>("starts");

    // None of these contents gives a process number, so no running copy can be read from them. The
    // first and last rows hold the same empty file: what decides between them is whether someone
    // has it locked.
    QTest::newRow("empty") << QByteArray() << false << true;
    QTest::newRow("zero-filled") << QByteArray(4096, '\0') << false << true;
    QTest::newRow("garbage") << QByteArray("\x93\xffK\x01 sans num\xe9ro\n\x7f") << false << true;
    QTest::newRow("no process number") << QByteArray("\nbrevio\nposte-12\n") << false << true;
    QTest::newRow("empty while its copy writes it") << QByteArray() << true << false;
}

void TestStartup::unreadableMarkIsTakenOver()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, beingWritten);
    QFETCH(bool, starts);
    makeProgramFolder(true);
    const QString path = m_dir->filePath(QStringLiteral("Brevio.lock"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    int writer = -1;
    if (beingWritten) {
        // flock() belongs to the open file and not to the process, so this descriptor counts as
        // another holder even though Main runs in the same process. LOCK_NB makes a refusal come
        // at once instead of waiting.
        writer = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(writer >= 0);
        QCOMPARE(::flock(writer, LOCK_EX | LOCK_NB), 0);
    }
    // Takes writer by copy, so it has to stand after the open. Closing the descriptor drops the
    // lock, on the early return as well.
    const auto closeWriter = qScopeGuard([writer] {
        if (writer >= 0)
            ::close(writer);
    });

    const modMain::StartResult result = modMain::Main({});

    if (!starts) {
        QCOMPARE(result, modMain::StartResult::AlreadyRunning);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, SecondCopy);
        QVERIFY(Form::loadedForms().isEmpty());
        return;
    }
    QCOMPARE(result, modMain::StartResult::Running);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(isFormLoaded<frmlogo>());
    // The mark now names this copy, and holds.
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    qint64 pid = 0;
    QString host, program;
    QVERIFY(probe.getLockInfo(&pid, &host, &program));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    QVERIFY(!probe.tryLock(0));
}

void TestStartup::folderInPlaceOfTheMarkStopsTheStart()
{
    makeProgramFolder(true);
    const QString path = m_dir->filePath(QStringLiteral("Brevio.lock"));
    // A folder cannot be opened as a lock file. That is told apart from a held mark: the result is
    // LockUnusable with a Critical box naming the path, not the message about a second copy.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Brevio.lock")));

    QCOMPARE(modMain::Main({[this] { m_steps << "T100"; }, {}, {}}), modMain::StartResult::LockUnusable);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, g_s_Titre_App);
    QCOMPARE(shown[0].icon, MessageBox::Critical);
    QVERIFY2(shown[0].text.contains(QStringLiteral("« ") + QDir::toNativeSeparators(path) + QStringLiteral(" »")),
             qPrintable(shown[0].text));
    QVERIFY(shown[0].text.contains(QStringLiteral("dossier")));
    QVERIFY(Form::loadedForms().isEmpty());
    QVERIFY(m_steps.isEmpty());
    // Main only returns: the terminate hook is not called, and the folder in the way is left where
    // it is.
    QCOMPARE(m_terminated, 0);
    QVERIFY(QFileInfo(path).isDir());
}

void TestStartup::readOnlyFolderStillRefusesASecondCopy_data()
{
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<bool>("secondStarts");

    // In a read-only program folder the mark goes to XDG_RUNTIME_DIR, which both installations
    // share here. Its name must therefore tell them apart: a second start from the same folder is
    // refused, one from another folder is not.
    QTest::newRow("second copy from the same folder") << true << false;
    QTest::newRow("copy of another installation") << false << true;
}

void TestStartup::readOnlyFolderStillRefusesASecondCopy()
{
    QFETCH(bool, sameFolder);
    QFETCH(bool, secondStarts);
    QTemporaryDir runtime;
    QTemporaryDir other;
    QVERIFY(runtime.isValid() && other.isValid());
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    // A temporary runtime folder keeps the marks apart from those of a copy the user may be
    // running.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Both folders are filled first, because the next step takes away the right to write in them.
    makeProgramFolder(true);
    makeProgramFolder(true, other.path());
    const QStringList folders{m_dir->path(), other.path()};
    for (const QString &folder : folders)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
    // Declared after the temporary folders, so it runs before they are deleted: without write
    // permission on a folder its files could not be removed. The lock is released before
    // XDG_RUNTIME_DIR is put back.
    const auto restore = qScopeGuard([&] {
        modMain::releaseInstanceLock();
        for (const QString &folder : folders)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (previousRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", previousRuntime);
    });
    // Declared after the guard, so the privilege is back before the guard restores the folders.
    WithoutOverride asAUser;
    // Checks the premise. If a file could still be created here, the rest would say nothing about
    // a read-only folder.
    QVERIFY2(!QFile(m_dir->filePath(QStringLiteral("essai"))).open(QIODevice::WriteOnly),
             "the program folder must refuse new files");

    QCOMPARE(modMain::Main({}), modMain::StartResult::Running);
    // The path named by instanceLockPath() holds no file, since the mark was made in the runtime
    // folder instead.
    QVERIFY(!QFile::exists(modMain::instanceLockPath()));
    const QStringList marks =
        QDir(runtime.path()).entryList({QStringLiteral("Brevio-*.lock")}, QDir::Files | QDir::Hidden);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(modeOf(runtime.filePath(marks[0])), 0600);

    MessageBox::clearShown();
    if (!sameFolder)
        Settings::setProgramFolder(other.path());
    const modMain::StartResult second = modMain::Main({});
    QList<QString> texts;
    for (const MessageBox::Shown &box : MessageBox::shown())
        texts << box.text;
    if (secondStarts) {
        QCOMPARE(second, modMain::StartResult::Running);
        // Only the refusal is ruled out; a start from the other folder may put other boxes.
        QVERIFY(!texts.contains(SecondCopy));
    } else {
        QCOMPARE(second, modMain::StartResult::AlreadyRunning);
        QCOMPARE(texts, QList<QString>{SecondCopy});
    }
}

void TestStartup::markIsReadableByItsOwnerOnly()
{
    makeProgramFolder(true);
    // With a umask of 0 the file gets exactly the mode the program asks for. Under a umask of 077
    // a file asked for as 0666 would come out as 0600 and pass by luck. The umask holds for the
    // whole process, so the guard puts it back.
    const mode_t previous = ::umask(0);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    QCOMPARE(modMain::Main({}), modMain::StartResult::Running);

    QCOMPARE(modeOf(m_dir->filePath(QStringLiteral("Brevio.lock"))), 0600);
}

void TestStartup::splashStaysUntilItsFirstTick_data()
{
    QTest::addColumn<QString>("events");  // T a tick, C a close request
    QTest::addColumn<int>("goneAfter");   // index of the event after which the splash is gone, -1 never

    // The splash goes once it has had both a tick and a close, in either order. A close that comes
    // first is kept until the tick; after a tick it acts at once. In TTC and CCT both have come
    // only with the third event, index 2.
    QTest::newRow("close before the first tick") << "CT" << 1;
    QTest::newRow("close after the first tick") << "TC" << 1;
    QTest::newRow("ticks without a close") << "TTT" << -1;
    QTest::newRow("several ticks, then a close") << "TTC" << 2;
    QTest::newRow("close asked twice before the tick") << "CCT" << 2;
}

void TestStartup::splashStaysUntilItsFirstTick()
{
    QFETCH(QString, events);
    QFETCH(int, goneAfter);

    frmSplash *splash = formInstance<frmSplash>();
    // Start-up shows the main window while the splash is up; a window manager would put it above.
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash->lblVersion->text(), QStringLiteral(" Version  2015.1"));
    QCOMPARE(splash->tmrSplash->interval(), 1000);
    QVERIFY(splash->tmrSplash->isActive());
    // The ticks are played by hand.
    splash->tmrSplash->stop();
    splash->show();

    QWidget next;
    int asked = 0;
    // Supplies the window that follows the splash. The counter shows that it is asked for once,
    // when the splash goes, and not before.
    splash->sFormeToShow = [&] {
        ++asked;
        return &next;
    };

    for (int i = 0; i < events.size(); ++i) {
        if (events[i] == 'T')
            splash->tmrSplash_Timer();
        else
            splash->Unload();
        const bool gone = goneAfter >= 0 && i >= goneAfter;
        QCOMPARE(isFormLoaded<frmSplash>(), !gone);
        QCOMPARE(next.isVisible(), gone);
        QCOMPARE(asked, gone ? 1 : 0);
        // Nothing more is sent to a splash that has been unloaded.
        if (gone)
            break;
        QVERIFY(splash->isVisible());
    }
}

// The first tick, which lets the splash go, never comes before its second is up: a timer free
// to tick a little early would shorten the splash.
void TestStartup::splashFirstTickIsAWholeSecondAway()
{
    // Started before the splash creates its timer, so the time measured can only be longer than
    // the timer's own. A slow machine cannot make the check fail.
    QElapsedTimer sinceLoad;
    sinceLoad.start();
    frmSplash *splash = formInstance<frmSplash>();
    // A coarse Qt timer may be off by 5 percent, which would let a 1000 ms tick come at 950 ms.
    QCOMPARE(splash->tmrSplash->timerType(), Qt::PreciseTimer);
    QSignalSpy tick(splash->tmrSplash, &QTimer::timeout);
    QVERIFY(tick.wait(5000));
    QVERIFY2(sinceLoad.elapsed() >= 1000, qPrintable(QString::number(sinceLoad.elapsed())));
    // The tick alone does not remove the splash, as no close has been asked for.
    QVERIFY(isFormLoaded<frmSplash>());
}

void TestStartup::coreDumpsAreOff()
{
    modMain::disableCoreDumps();

    rlimit core{};
    QCOMPARE(::getrlimit(RLIMIT_CORE, &core), 0);
    QCOMPARE(core.rlim_cur, rlim_t(0));
    // The hard limit has to be 0 as well, or the process could raise the soft one again.
    QCOMPARE(core.rlim_max, rlim_t(0));
    // Linux does not apply the size limit to dumps piped to a handler program, so the process is
    // also marked as not dumpable.
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
