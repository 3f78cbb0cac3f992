// The end of the desktop session as the running program receives it: a real SIGTERM, SIGHUP or
// SIGINT sent to a program brought to a state by a user's clicks, or to the program itself while
// it starts. The program ends as its own end does, asking nothing: a save or a deletion run under
// way finishes, the deletion window commits the visit, a product form's unsaved amount stays
// unsaved and the error log says whose submission was left.
#include "BuiltFolder.h"
#include "Currency.h"
#include "TestSupport.h"
#include "db/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString Password = QStringLiteral("essai");
const QString Helper = QStringLiteral(SESSIONEND_HELPER);
// The helper's clock: every save is made at this moment.
const QDateTime SavedAt(QDate(2024, 6, 15), QTime(10, 30));

const QStringList SubmissionTables = {"tblAssureZentaro", "tblAssureT100",        "tblAssureDaviro",
                                      "tblAssureOrbelis", "tblAssureCorvantique", "tblAssureVelmora"};
const QStringList KeyColumns = {"Zent_NoAssure", "T100_NoAssure", "Davr_NoAssure",
                                "Orbl_NoAssure", "Corv_NoAssure", "Velm_NoAssure"};

// The signals that end the program as the end of the desktop session does.
void signalRows()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    // Ctrl+C in the terminal the program was started from.
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Sends the signal and waits for the program's end; a program that has not ended `patience` ms
// later is killed, as the session manager does. Empty when it ended by itself with status 0;
// else what went wrong.
QString signalAndWait(QProcess &program, int signo, int patience)
{
    ::kill(pid_t(program.processId()), signo);
    if (!program.waitForFinished(patience)) {
        program.kill();
        program.waitForFinished();
        return QStringLiteral("the program did not end within %1 ms (waiting for an answer?)").arg(patience);
    }
    if (program.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the program was killed by signal %1").arg(program.exitCode());
    if (program.exitCode() != 0)
        return QStringLiteral("the program ended with code %1").arg(program.exitCode());
    return QString();
}

}  // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deletionVisitCommits_data();
    void deletionVisitCommits();
    void unsavedSubmissionIsLoggedNotSaved_data();
    void unsavedSubmissionIsLoggedNotSaved();
    void questionUpIsAnsweredAsNobodyThere_data();
    void questionUpIsAnsweredAsNobodyThere();
    void newClientSaveUnderWayCompletes_data();
    void newClientSaveUnderWayCompletes();
    void newClientSavedSubmissionLeftByNumber_data();
    void newClientSavedSubmissionLeftByNumber();
    void signalFromTheFirstWindowOn_data();
    void signalFromTheFirstWindowOn();
    void signalInTheFirstInstant_data();
    void signalInTheFirstInstant();

private:
    // The program folder: its settings and its three databases, the clients 1001 and up, each
    // with a row in every submission table.
    void makeProgramFolder(int clients);
    // Starts the program on the folder, waits until it has reached the case's state, sends the
    // signal and waits for the end. Empty when all went so; else what went wrong.
    // The signal goes `delay` ms after the program said it was ready; see signalAndWait.
    QString endSession(const QString &scenario, int signo, int delay = 0, int patience = 30000);
    QVariantMap client(qint32 no);
    int submissionRows(qint32 no);
    int clientCount();
    // The built program folder copied into the case's folder; the program's path there.
    QString copyProgramFolder();
    // The new client the helper types, as the only client, number 1001, with every column as
    // typed. Empty when so; else what is wrong.
    QString wrongInNewClient();
    QString logText() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Connection> m_cn;
};

void TestSessionEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSessionEnd::cleanup()
{
    m_cn.reset();
    m_dir.reset();
}

void TestSessionEnd::makeProgramFolder(int clients)
{
    const QDir dir(m_dir->path());
    {
        QSettings ini(dir.filePath(QStringLiteral("Brevio.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), Password);
    }
    for (const QString &name : {QStringLiteral("TQ_Assur"), QStringLiteral("TQ_Taux"), QStringLiteral("TQ_Rap")}) {
        TestSupport::FixtureDb db(name + QStringLiteral(".mdb"), Password,
                                  {TestSupport::sqlText(name + QStringLiteral(".sql"))});
        if (name == QLatin1String("TQ_Assur")) {
            db.exec(QStringLiteral("INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) "
                                   "VALUES (77, 'Tremblay', 'Marc', 'AB1234')"));
            for (int i = 0; i < clients; ++i) {
                const qint32 no = 1001 + i;
                db.exec(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_DtNais, As_Sexe, "
                                       "As_Fumeur, As_NoRep, As_NbProduits) VALUES (?, ?, ?, ?, 'F', 'Non', 77, 0)"),
                        {no, i == 0 ? QStringLiteral("Gagnon") : QStringLiteral("Tremblay %1").arg(no),
                         QStringLiteral("Lucie"), QDate(1979, 3, 1).startOfDay()});
                for (int t = 0; t < SubmissionTables.size(); ++t)
                    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(SubmissionTables[t], KeyColumns[t]),
                            {no});
            }
        }
        QVERIFY(QFile::copy(db.path(), dir.filePath(name + QStringLiteral(".mdb"))));
    }
}

QString TestSessionEnd::endSession(const QString &scenario, int signo, int delay, int patience)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(Helper, {scenario, m_dir->path()});
    if (!program.waitForStarted(10000))
        return QStringLiteral("the program did not start");
    QByteArray said;
    while (!said.contains("\n")) {
        if (!program.waitForReadyRead(60000))
            return QStringLiteral("the program never said it was ready");
        said += program.readAllStandardOutput();
    }
    if (said.trimmed() != "ready")
        return QStringLiteral("the program could not reach the case's state: ") + QString::fromLocal8Bit(said);

    if (delay > 0)
        QThread::msleep(delay);
    const QString failure = signalAndWait(program, signo, patience);
    if (!failure.isEmpty())
        return failure;
    m_cn = std::make_unique<db::Connection>();
    m_cn->Open(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb")) + db::passwordClause(Password));
    return QString();
}

QString TestSessionEnd::copyProgramFolder()
{
    const QDir folder(m_dir->path());
    if (!started_program::copyBuiltFolder(folder))
        return QString();
    const QString executable = folder.filePath(QStringLiteral("brevio"));
    return QFile::copy(QStringLiteral(BREVIO_PROGRAM), executable) ? executable : QString();
}

QVariantMap TestSessionEnd::client(qint32 no)
{
    return TestSupport::firstRow(*m_cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = ?"), {no});
}

int TestSessionEnd::submissionRows(qint32 no)
{
    int rows = 0;
    for (int t = 0; t < SubmissionTables.size(); ++t)
        rows += TestSupport::rowCount(
            *m_cn, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(SubmissionTables[t], KeyColumns[t]), {no});
    return rows;
}

int TestSessionEnd::clientCount()
{
    return TestSupport::rowCount(*m_cn, QStringLiteral("SELECT As_NoAssure FROM tblAssureBase"));
}

QString TestSessionEnd::wrongInNewClient()
{
    if (clientCount() != 1)
        return QStringLiteral("%1 clients").arg(clientCount());
    const QVariantMap row = client(1001);
    const QVariantMap typed{{"As_Nom", "Bouchard"}, {"As_Prenom", "Anne"},
                            {"As_Sexe", "H"},       {"As_Fumeur", "Non"},
                            {"As_NoRep", 77},       {"As_NbProduits", 0},
                            {"As_DtCree", SavedAt}, {"As_DtNais", QDate(1979, 3, 1).startOfDay()}};
    for (auto it = typed.begin(); it != typed.end(); ++it)
        if (row.value(it.key()) != it.value())
            return it.key() + QStringLiteral(": ") + row.value(it.key()).toString();
    return QString();
}

QString TestSessionEnd::logText() const
{
    QFile f(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Err.Log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestSessionEnd::deletionVisitCommits_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("signo");
    QTest::addColumn<int>("clients");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("patience");
    // One client of three deleted, the end message answered: the window is idle.
    QTest::newRow("idle, SIGTERM") << "deletion" << int(SIGTERM) << 3 << 2 << 30000;
    QTest::newRow("idle, SIGHUP") << "deletion" << int(SIGHUP) << 3 << 2 << 30000;
    // Every client chosen, the session ending while the run deletes them: the window closes
    // once the run is over.
    QTest::newRow("run under way, SIGTERM") << "run" << int(SIGTERM) << 20 << 0 << 30000;
    // The end message still on screen.
    QTest::newRow("end message up, SIGTERM") << "endmessage" << int(SIGTERM) << 3 << 2 << 30000;
    // A run of 50 clients, 0.2 s each: it finishes without its pauses, well before the session
    // manager, which does not wait the ten seconds the pauses would take, kills the program.
    QTest::newRow("run of 50, in a pause") << "run" << int(SIGTERM) << 50 << 0 << 5000;
    for (int gone : {1, 25, 50})
        QTest::newRow(qPrintable(QStringLiteral("run of 50, held after %1 gone").arg(gone)))
            << QStringLiteral("run:%1").arg(gone) << int(SIGTERM) << 50 << 0 << 5000;
}

// The visit's deletions outlive the session's end: committed, no journal left behind.
void TestSessionEnd::deletionVisitCommits()
{
    QFETCH(QString, scenario);
    QFETCH(int, signo);
    QFETCH(int, clients);
    QFETCH(int, left);
    QFETCH(int, patience);
    makeProgramFolder(clients);

    const QString failure = endSession(scenario, signo, 0, patience);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY(client(1001).isEmpty());
    QCOMPARE(submissionRows(1001), 0);
    QCOMPARE(clientCount(), left);
    // Whole clients only: each one left keeps his six submission rows, none is left of the others.
    int rows = 0;
    for (qint32 no = 1001; no < 1001 + clients; ++no)
        rows += submissionRows(no);
    QCOMPARE(rows, left * int(SubmissionTables.size()));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb-journal"))));
    QVERIFY(!logText().contains(QStringLiteral("***ERREUR")));
}

void TestSessionEnd::unsavedSubmissionIsLoggedNotSaved_data()
{
    signalRows();
}

// Nobody is asked whether to save: the amount typed is not saved, and the log says so.
void TestSessionEnd::unsavedSubmissionIsLoggedNotSaved()
{
    QFETCH(int, signo);
    makeProgramFolder(1);
    // The client has no T100 submission yet.
    {
        db::Connection cn;
        cn.Open(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb")) + db::passwordClause(Password));
        cn.Execute(QStringLiteral("DELETE FROM tblAssureT100"));
    }

    const QString failure = endSession(QStringLiteral("product"), signo);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(TestSupport::rowCount(*m_cn, QStringLiteral("SELECT * FROM tblAssureT100")), 0);
    QCOMPARE(client(1001).value("As_Nom").toString(), QStringLiteral("Gagnon"));
    const QString log = logText();
    QCOMPARE(log.count(QStringLiteral("***ERREUR")), 1);
    QVERIFY2(log.contains(QStringLiteral("    ***ERREUR - dans frmCalc_T100 - Form_QueryUnload ")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("\r\n               Fin de la session \r\n"
                                         "              NoErr: 0\r\n"
                                         "              Desc:  Soumission Kestal 2000 - T100 (client 1001) "
                                         "non sauvegardée\r\n")),
             qPrintable(log));
    QVERIFY(!log.contains(Password));
    QVERIFY(!log.contains(QStringLiteral("Gagnon")));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb-journal"))));
}

void TestSessionEnd::questionUpIsAnsweredAsNobodyThere_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("signo");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("left");

    const QString t100 = QStringLiteral("Soumission Kestal 2000 - T100 (client 1001) non sauvegardée");
    const QString t100Form = QStringLiteral("frmCalc_T100 - Form_QueryUnload");
    QTest::newRow("main window's Quitter, save question") << "quit" << int(SIGTERM) << t100Form << t100;
    QTest::newRow("main window's Quitter, save question, SIGHUP") << "quit" << int(SIGHUP) << t100Form << t100;
    QTest::newRow("form's own close, save question") << "close" << int(SIGTERM) << t100Form << t100;
    QTest::newRow("message box of an amount refused") << "box" << int(SIGTERM) << t100Form << t100;
    QTest::newRow("preview") << "preview" << int(SIGTERM) << t100Form << t100;
    // Not yet up: the illustration being prepared for it, which finishes first.
    QTest::newRow("preview being prepared") << "preparation" << int(SIGTERM) << t100Form << t100;
    QTest::newRow("print-sections dialog") << "sections" << int(SIGTERM) << "frmCalc_Velmora - Form_QueryUnload"
                                           << "Soumission Velmora (client 1001) non sauvegardée";
    QTest::newRow("client modification, save question")
        << "modification" << int(SIGTERM) << "frmAssureBaseModif - Form_QueryUnload"
        << "Modifications du client 1001 non sauvegardées";
    QTest::newRow("representative, save question")
        << "representative" << int(SIGTERM) << "frmRepresentant - Form_QueryUnload"
        << "Modifications du représentant 77 non sauvegardées";
}

// Whatever is on screen when the session ends, or being prepared for it, is answered as nobody is
// there: the program ends, nothing is saved unasked, and what was left gets its one record.
void TestSessionEnd::questionUpIsAnsweredAsNobodyThere()
{
    QFETCH(QString, scenario);
    QFETCH(int, signo);
    QFETCH(QString, procedure);
    QFETCH(QString, left);
    makeProgramFolder(1);
    {
        db::Connection cn;
        cn.Open(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb")) + db::passwordClause(Password));
        cn.Execute(QStringLiteral("DELETE FROM tblAssureT100"));
        cn.Execute(QStringLiteral("DELETE FROM tblAssureVelmora"));
    }

    const QString failure = endSession(scenario, signo);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(TestSupport::rowCount(*m_cn, QStringLiteral("SELECT * FROM tblAssureT100")), 0);
    QCOMPARE(TestSupport::rowCount(*m_cn, QStringLiteral("SELECT * FROM tblAssureVelmora")), 0);
    QVERIFY(client(1001).value("As_Ville").isNull());
    QVERIFY(TestSupport::firstRow(*m_cn, QStringLiteral("SELECT Re_Ville FROM tblRepresentant WHERE Re_NoRep = 77"))
                .value("Re_Ville")
                .isNull());
    const QString log = logText();
    QVERIFY2(log.count(QStringLiteral("***ERREUR")) == 1, qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("    ***ERREUR - dans ") + procedure + QLatin1Char(' ')), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("\r\n               Fin de la session \r\n"
                                         "              NoErr: 0\r\n"
                                         "              Desc:  ")
                          + left + QStringLiteral("\r\n")),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Gagnon")));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb-journal"))));
}

void TestSessionEnd::newClientSaveUnderWayCompletes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("mustSave");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantMap>("submission");

    struct Product {
        QString name, helper, product, table, key;
        QVariantMap submission;
        QStringList moments;
    };
    const QList<Product> products{
        {"Velmora",
         "velmora-save",
         "Velmora",
         "tblAssureVelmora",
         "Velm_NoAssure",
         {{"Velm_Mt_MalGrave", QVariant::fromValue(Currency::fromUnits(50000))},
          {"Velm_Cd_MalGrave", "04Mal"},
          {"Velm_Age", 45},
          {"Velm_Sexe", "H"},
          {"Velm_Fumeur", "Non"},
          {"Velm_DtCree", SavedAt},
          {"Velm_DtDerniereMaj", SavedAt}},
         {"entry", "client", "submission"}},
        // Its save lets no event run once the client is written.
        {"T100",
         "t100-save",
         "Kestal 2000 - T100",
         "tblAssureT100",
         "T100_NoAssure",
         {{"T100_MtBase", QVariant::fromValue(Currency::fromUnits(100000))},
          {"T100_Age", 45},
          {"T100_Sexe", "H"},
          {"T100_Fumeur", "Non"},
          {"T100_DtCree", SavedAt}},
         {"entry", "client"}},
    };
    for (const Product &p : products) {
        // Held inside the save: the client screen about to write the client, the client written
        // and not yet his submission, the submission written and not yet marked as saved.
        for (const QString &moment : p.moments)
            QTest::newRow(qPrintable(p.name + QStringLiteral(", ") + moment))
                << p.helper + QLatin1Char(':') + moment << 0 << true << p.product << p.table << p.key << p.submission;
        // As a user meets it: the signal some time after the click, wherever the save then is.
        for (int delay : {0, 30, 90, 190})
            QTest::newRow(qPrintable(p.name + QStringLiteral(", %1 ms after the click").arg(delay)))
                << p.helper + QStringLiteral(":clicked") << delay << false << p.product << p.table << p.key
                << p.submission;
    }
}

// A save the user asked for is not cut by the session's end: the new client and his submission
// are both stored whole, or, when the end came first, neither, and the log then says whose
// submission was left.
void TestSessionEnd::newClientSaveUnderWayCompletes()
{
    QFETCH(QString, scenario);
    QFETCH(int, delay);
    QFETCH(bool, mustSave);
    QFETCH(QString, product);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QVariantMap, submission);
    makeProgramFolder(0);

    const QString failure = endSession(scenario, SIGTERM, delay);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString log = logText();
    QVERIFY(clientCount() <= 1);
    if (clientCount() == 0) {
        QVERIFY(!mustSave);
        QCOMPARE(TestSupport::rowCount(*m_cn, QStringLiteral("SELECT * FROM %1").arg(table)), 0);
        QVERIFY2(log.count(QStringLiteral("***ERREUR")) == 1, qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("              Desc:  Soumission ") + product
                              + QStringLiteral(" (nouveau client) non sauvegardée\r\n")),
                 qPrintable(log));
    } else {
        const QString client = wrongInNewClient();
        QVERIFY2(client.isEmpty(), qPrintable(client));
        // The client has his submission too: a client saved without it would be a save half done.
        const QVariantMap stored =
            TestSupport::firstRow(*m_cn, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {1001});
        QVERIFY2(!stored.isEmpty(), qPrintable(log));
        for (auto it = submission.begin(); it != submission.end(); ++it)
            QVERIFY2(stored.value(it.key()) == it.value(), qPrintable(it.key()));
        QVERIFY2(!log.contains(QStringLiteral("***ERREUR")), qPrintable(log));
    }
    QVERIFY(!log.contains(QStringLiteral("Bouchard")));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath(QStringLiteral("TQ_Assur.mdb-journal"))));
}

void TestSessionEnd::newClientSavedSubmissionLeftByNumber_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("about to write the client") << "client-save:entry";
    QTest::newRow("the client written") << "client-save:client";
}

// The client screen's own save under way when the session ends: the client is saved whole, and
// the submission left on the Velmora form behind it is named in the log by the number he got.
void TestSessionEnd::newClientSavedSubmissionLeftByNumber()
{
    QFETCH(QString, scenario);
    makeProgramFolder(0);

    const QString failure = endSession(scenario, SIGTERM);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString client = wrongInNewClient();
    QVERIFY2(client.isEmpty(), qPrintable(client));
    QCOMPARE(TestSupport::rowCount(*m_cn, QStringLiteral("SELECT * FROM tblAssureVelmora")), 0);
    const QString log = logText();
    QVERIFY2(log.count(QStringLiteral("***ERREUR")) == 1, qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("    ***ERREUR - dans frmCalc_Velmora - Form_QueryUnload ")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("              Desc:  Soumission Velmora (client 1001) non sauvegardée\r\n")),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Bouchard")));
}

void TestSessionEnd::signalFromTheFirstWindowOn_data()
{
    signalRows();
}

// The program itself, on a copy of the built program folder, gets the signal as soon as its first
// window, the splash, is on screen, while it is still starting: it ends as at any other moment.
void TestSessionEnd::signalFromTheFirstWindowOn()
{
    QFETCH(int, signo);
    const QString executable = copyProgramFolder();
    QVERIFY(!executable.isEmpty());

    // The program marks on descriptor 3 when its first window is exposed.
    int marks[2];
    QVERIFY(::pipe2(marks, O_CLOEXEC) == 0);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BREVIO_STARTUP_MARKS"), QStringLiteral("3"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setChildProcessModifier([fd = marks[1]] { ::dup2(fd, 3); });
    program.start(executable, {});
    ::close(marks[1]);
    QVERIFY(program.waitForStarted(10000));
    QByteArray said;
    while (!said.contains("\n")) {
        pollfd p{marks[0], POLLIN, 0};
        char bytes[64];
        const ssize_t n = ::poll(&p, 1, 60000) > 0 ? ::read(marks[0], bytes, sizeof bytes) : -1;
        if (n <= 0)
            break;
        said.append(bytes, n);
    }
    ::close(marks[0]);
    QVERIFY2(said.startsWith("shown "), said.constData());

    const QString failure = signalAndWait(program, signo, 30000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(!logText().contains(QStringLiteral("***ERREUR")), qPrintable(logText()));
}

void TestSessionEnd::signalInTheFirstInstant_data()
{
    signalRows();
}

// The program itself gets the signal 0 to 50 ms after its own code began, twice at each moment:
// from that first instant on, before its application object and its first window, it ends as at
// any other moment, with status 0 and no mark of a running copy left. (Sooner, while the system
// is still loading the program's libraries, no code of the program runs that could catch it.) The
// first thing the program does besides catching the signals is to give up core files, its core
// file limit dropping to 0: that tells from outside that its code has begun.
void TestSessionEnd::signalInTheFirstInstant()
{
    QFETCH(int, signo);
    rlimit core{};
    QVERIFY(::getrlimit(RLIMIT_CORE, &core) == 0);
    if (core.rlim_max == 0)
        QSKIP("core files are forbidden here: nothing tells when the program's own code begins");
    const QString executable = copyProgramFolder();
    QVERIFY(!executable.isEmpty());
    const QString lock = QDir(m_dir->path()).filePath(QStringLiteral("Brevio.lock"));
    const auto coreFilesGivenUp = [](qint64 pid) {
        QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
        if (!limits.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : limits.readAll().split('\n'))
            if (line.startsWith("Max core file size"))
                return line.mid(26).simplified().startsWith("0 ");
        return false;
    };

    for (int delay : {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 40, 50}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            // Built with AddressSanitizer, the program would give core files up in the sanitizer's
            // own start, before its code.
            const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("disable_coredump=0"));
            program.setProcessEnvironment(env);
            program.setProcessChannelMode(QProcess::ForwardedChannels);
            // Core files allowed, so that the program's giving them up can be seen.
            program.setChildProcessModifier([] {
                rlimit allowed{};
                ::getrlimit(RLIMIT_CORE, &allowed);
                allowed.rlim_cur = allowed.rlim_max;
                ::setrlimit(RLIMIT_CORE, &allowed);
            });
            program.start(executable, {});
            QVERIFY(program.waitForStarted(10000));
            const qint64 pid = program.processId();
            QElapsedTimer waited;
            waited.start();
            while (!coreFilesGivenUp(pid)) {
                if (waited.elapsed() > 10000) {
                    program.kill();
                    program.waitForFinished();
                    QFAIL("the program's code never began");
                }
            }
            QElapsedTimer begun;
            begun.start();
            while (begun.nsecsElapsed() < qint64(delay) * 1000000)
                QThread::usleep(100);
            ::kill(pid_t(pid), signo);
            if (!program.waitForFinished(30000)) {
                program.kill();
                program.waitForFinished();
                QFAIL(qPrintable(QStringLiteral("%1 ms: the program did not end").arg(delay)));
            }
            const QString how = program.exitStatus() == QProcess::NormalExit
                                    ? QStringLiteral("status %1").arg(program.exitCode())
                                    : QStringLiteral("killed by signal %1").arg(program.exitCode());
            QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                     qPrintable(QStringLiteral("%1 ms after its code began: %2").arg(delay).arg(how)));
            QVERIFY2(!QFile::exists(lock), qPrintable(QStringLiteral("%1 ms: the lock is left").arg(delay)));
        }
    }
    QVERIFY2(!logText().contains(QStringLiteral("***ERREUR")), qPrintable(logText()));
}

QTEST_GUILESS_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
