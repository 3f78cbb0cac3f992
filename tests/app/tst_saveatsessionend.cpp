// The end of the desktop session coming just after the user pressed "Enregistrer" on a product form,
// the program itself on a desktop with a window manager (X on a display of its own with openbox),
// driven by real key events (xdotool's XTest) on a machine kept busy, every core loaded and the disk
// writing synchronously, as when a representative's computer is shutting down. At every moment of a
// sweep after the press the program ends in order (status 0, its lock free, no journal left), the
// client file is whole and holds the client and his quote together or neither, and a client stored
// without the quote he saved is named in the error log by his number.
//
// Without Xvfb, openbox, xprop or xdotool the cases are skipped; scripts/packages.sh installs them.
// BREVIO_SWEEP="first:last:step:closeTries" (milliseconds) narrows or widens the sweep when looking
// into it; BREVIO_SWEEP_IDLE=1 leaves the machine idle.
#include "BuiltFolder.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WindowManager.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>
#include <cstring>
#include <memory>
#include <vector>

using TestSupport::WindowManager;

namespace {

const QString MainWindow = QStringLiteral("  Ardenix Assurance Inc.");
const QString ClientScreen = QStringLiteral(" Client(s) - Informations de base");

// The ending waits for the save under way, whose commit a disk busy with synchronous writes can hold
// for a second or two (seen: 1.6 s): the program may end that much later than it does on an idle
// machine, but it ends.
constexpr qint64 EndLimitMs = 10000;

struct Product {
    const char *name;
    int listDown;  // presses of Down from the first product of the client screen's list
    const char *window;
    const char *table;
    const char *key;
    const char *amount;  // typed into the box the form opens on; empty: the form's own amount
    // Off the product list, the form is reached through the program run by the session-end helper,
    // which brings it up, filled in, for the client of this scenario ("corv-form:new"...).
    const char *helperScenario;
    // The quote left unsaved on its form, back on the client screen, whose own save is pressed: the
    // new client alone is saved.
    bool clientScreenSave;
};

const Product Products[] = {
    {"Velmora", 0, " Velmora  - Calcul des primes", "tblAssureVelmora", "Velm_NoAssure", "", nullptr, false},
    {"T100", 1, "Kestal 2000 - T100      -   Calcul des primes", "tblAssureT100", "T100_NoAssure", "100000", nullptr,
     false},
    {"Corvantique", 0, " Corvantique - Calcul des primes", "tblAssureCorvantique", "Corv_NoAssure", "",
     "corv-form:", false},
    {"the client screen, a Velmora quote behind it", 0, " Velmora  - Calcul des primes", "tblAssureVelmora",
     "Velm_NoAssure", "", nullptr, true},
};

// Every core kept busy and the disk writing synchronously, for as long as the object lives.
class BusyMachine
{
public:
    explicit BusyMachine(const QString &folder)
    {
        const int cores = qMax(1, QThread::idealThreadCount());
        for (int i = 0; i < cores; ++i)
            run(QStringLiteral("while :; do :; done"));
        run(QStringLiteral("while :; do dd if=/dev/zero of='%1' bs=64k count=32 oflag=dsync 2>/dev/null; done")
                .arg(QDir(folder).filePath(QStringLiteral("disque"))));
    }
    ~BusyMachine()
    {
        for (const auto &p : m_load) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    BusyMachine(const BusyMachine &) = delete;
    BusyMachine &operator=(const BusyMachine &) = delete;

private:
    void run(const QString &script)
    {
        auto p = std::make_unique<QProcess>();
        // Gone with the test, however it ends.
        p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        p->start(QStringLiteral("nice"),
                 {QStringLiteral("-n"), QStringLiteral("5"), QStringLiteral("sh"), QStringLiteral("-c"), script});
        p->waitForStarted(5000);
        m_load.push_back(std::move(p));
    }
    std::vector<std::unique_ptr<QProcess>> m_load;
};

// The moments after the press, in milliseconds: every `step` from `first` to `last`; then every
// millisecond about where the ending first met a save that went through; then `closeTries` more,
// spread over the band where some tries saved and others did not. A button pressed by its accelerator
// is clicked a tenth of a second later, and the window where an ending and that click meet is a few
// milliseconds wide, somewhere in that band: the sweep alone would find it by chance only.
struct Sweep {
    int first = 0;
    int last = 300;
    int step = 10;
    // Under the sanitizers every try is slower: their run keeps to the sweep.
#if defined(__SANITIZE_ADDRESS__)
    bool close = false;
#else
    bool close = true;
#endif
    int closeTries = 40;
};

Sweep sweep()
{
    Sweep s;
    const QList<QByteArray> said = qgetenv("BREVIO_SWEEP").split(':');
    if (said.size() == 4) {
        s.first = said[0].toInt();
        s.last = said[1].toInt();
        s.step = qMax(1, said[2].toInt());
        s.closeTries = said[3].toInt();
        s.close = s.closeTries > 0;
    }
    return s;
}

// What was stored at each moment tried, a letter a try: B both rows, C the client alone, N neither
// (for a client already stored, whether his quote is).
using Outcomes = QMap<int, QString>;

// The moments from the first that saved to the last that did not, before saves held for good;
// {-1, -1} when none saved.
std::pair<int, int> meeting(const Outcomes &seen)
{
    int saved = -1;
    for (auto it = seen.begin(); it != seen.end() && saved < 0; ++it)
        if (it.value().contains(QLatin1Char('B')) || it.value().contains(QLatin1Char('C')))
            saved = it.key();
    if (saved < 0)
        return {-1, -1};
    int unsaved = saved;
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (it.value().contains(QLatin1Char('N')) && it.key() > unsaved && it.key() <= saved + 30)
            unsaved = it.key();
    return {saved, unsaved};
}

}  // namespace

class TestSaveAtSessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit TestSaveAtSessionEnd(const WindowManager &wm) : m_wm(wm) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void saveEndedAtAnyMoment_data();
    void saveEndedAtAnyMoment();

private:
    // One try: the quote saved, the signal `moment` ms after the press; empty when all went as it
    // must, else what went wrong.
    // `stored` tells what the client file holds after it: 'B' the client and his quote, 'C' the
    // client alone, 'N' neither.
    QString tryOnce(const Product &product, bool newClient, int signo, int moment, char &stored);
    // The program started and brought by the user's keys to the product's form, filled in; empty
    // when it is there, else what went wrong.
    QString reachForm(QProcess &program, const Product &product, bool newClient);
    bool type(const QString &text) const
    {
        return m_wm.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("8"), text});
    }
    bool key(const QString &k) const { return m_wm.xdotool({QStringLiteral("key"), k}); }
    QString activeCaption() const;
    bool waitActive(const QString &caption, int ms) const;

    const WindowManager &m_wm;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_withClient;  // the client file with client 900 in it
    qint64 m_longestEnd = 0;
    std::unique_ptr<BusyMachine> m_busy;
};

void TestSaveAtSessionEnd::initTestCase()
{
    if (!m_wm.running()) {
        if (m_wm.missing())
            QSKIP(qPrintable(QStringLiteral("no window manager to test under: ") + m_wm.why()));
        QFAIL(qPrintable(m_wm.why()));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("no xdotool to type with (Debian package xdotool)");
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");

    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QDir folder(m_dir->path());
    QVERIFY(started_program::copyBuiltFolder(folder));
    QVERIFY(QFile::copy(QStringLiteral(BREVIO_PROGRAM), folder.filePath(QStringLiteral("brevio"))));
    QVERIFY(
        QFile::rename(folder.filePath(QStringLiteral("TQ_Assur.mdb")), folder.filePath(QStringLiteral("neuf.mdb"))));
    m_withClient = folder.filePath(QStringLiteral("client900.mdb"));
    QVERIFY(QFile::copy(folder.filePath(QStringLiteral("neuf.mdb")), m_withClient));
    db::Connection cn;
    cn.Open(db::dataSource(m_withClient, Settings::databasePassword()));
    cn.Execute(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_NoRep, As_DtNais, "
                              "As_Sexe, As_Fumeur, As_NbProduits) VALUES (900, ?, ?, 1, ?, 'F', 'Non', 0)"),
               {QStringLiteral("Auger"), QStringLiteral("Anne"), QDate(1979, 3, 1).startOfDay()});
    cn.Close();
    if (qgetenv("BREVIO_SWEEP_IDLE") != "1")
        m_busy = std::make_unique<BusyMachine>(m_dir->path());
}

void TestSaveAtSessionEnd::cleanupTestCase()
{
    m_busy.reset();
}

QString TestSaveAtSessionEnd::activeCaption() const
{
    QString name;
    return m_wm.xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}, &name) ? name : QString();
}

bool TestSaveAtSessionEnd::waitActive(const QString &caption, int ms) const
{
    QElapsedTimer t;
    t.start();
    while (activeCaption() != caption) {
        if (t.hasExpired(ms))
            return false;
        QTest::qWait(50);
    }
    return true;
}

void TestSaveAtSessionEnd::saveEndedAtAnyMoment_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("newClient");
    for (int p = 0; p < int(std::size(Products)); ++p)
        for (const bool newClient : {true, false})
            if (newClient || !Products[p].clientScreenSave)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(Products[p].name),
                                                                      newClient ? QStringLiteral("new client")
                                                                                : QStringLiteral("existing client"))))
                    << p << newClient;
}

// At every moment from the press to 300 ms after it, each of the session's signals in turn.
void TestSaveAtSessionEnd::saveEndedAtAnyMoment()
{
    QFETCH(int, product);
    QFETCH(bool, newClient);
    const Sweep s = sweep();
    const int endings[] = {SIGTERM, SIGHUP, SIGINT};
    QStringList failed;
    Outcomes seen;
    int n = 0;
    const auto at = [&](int moment, int tries) {
        for (int t = 0; t < tries; ++t, ++n) {
            const int signo = endings[n % 3];
            char stored = '?';
            const QString wrong = tryOnce(Products[product], newClient, signo, moment, stored);
            seen[moment] += QLatin1Char(stored);
            if (!wrong.isEmpty())
                failed << QStringLiteral("%1 ms, %2: %3").arg(moment).arg(QLatin1String(strsignal(signo)), wrong);
        }
    };
    for (int moment = s.first; moment <= s.last; moment += s.step)
        at(moment, 1);
    const auto [saved, unsaved] = meeting(seen);
    if (saved < 0) {
        failed << QStringLiteral("the save never went through before the ending");
    } else if (s.close) {
        for (int moment = qMax(0, saved - s.step); moment <= unsaved + s.step; ++moment)
            at(moment, 1);
        const auto [from, to] = meeting(seen);
        for (int left = s.closeTries; left > 0;)
            for (int moment = qMax(0, from - 2); moment <= to + 2 && left > 0; ++moment, --left)
                at(moment, 1);
    }
    QString said;
    for (auto it = seen.begin(); it != seen.end(); ++it)
        said += QStringLiteral(" %1:%2").arg(it.key()).arg(it.value());
    // Where in the save each moment fell, for whoever reads the run.
    qInfo("stored at each moment:%s", qPrintable(said));
    qInfo("%d tries; the longest ending took %lld ms from the signal", n, m_longestEnd);
    m_longestEnd = 0;
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("\n"))));
}

QString TestSaveAtSessionEnd::reachForm(QProcess &program, const Product &product, bool newClient)
{
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QDir(m_dir->path()).filePath(QStringLiteral("brevio")), {});
    if (!program.waitForStarted(10000))
        return QStringLiteral("the program did not start");
    if (!waitActive(MainWindow, 30000))
        return QStringLiteral("no main window: ") + activeCaption();
    key(QStringLiteral("alt+s"));
    if (!waitActive(ClientScreen, 30000))
        return QStringLiteral("no client screen: ") + activeCaption();
    QTest::qWait(300);
    if (newClient) {
        type(QStringLiteral("Gagnon"));
        key(QStringLiteral("Tab"));
        type(QStringLiteral("Lucie"));
        key(QStringLiteral("Tab"));
        type(QStringLiteral("1979-03-01"));
        key(QStringLiteral("Tab"));
    } else {
        // The existing clients' tab, its first client chosen.
        key(QStringLiteral("ctrl+Tab"));
    }
    key(QStringLiteral("alt+p"));
    for (int i = 0; i < product.listDown; ++i)
        key(QStringLiteral("Down"));
    key(QStringLiteral("alt+c"));
    if (!waitActive(QString::fromLatin1(product.window), 30000))
        return QStringLiteral("no product form: ") + activeCaption();
    // The form puts the focus in its box once it is shown: what is typed before would go astray.
    QTest::qWait(300);
    if (*product.amount) {
        type(QString::fromLatin1(product.amount));
        key(QStringLiteral("Tab"));
    }
    if (product.clientScreenSave) {
        // "Info client"
        key(QStringLiteral("alt+c"));
        if (!waitActive(ClientScreen, 30000))
            return QStringLiteral("not back on the client screen: ") + activeCaption();
        QTest::qWait(300);
    }
    return {};
}

QString TestSaveAtSessionEnd::tryOnce(const Product &product, bool newClient, int signo, int moment, char &stored)
{
    const QDir folder(m_dir->path());
    const QString file = folder.filePath(QStringLiteral("TQ_Assur.mdb"));
    const QString log = folder.filePath(QStringLiteral("TQ_Err.Log"));
    QFile::remove(file);
    QFile::remove(log);
    if (!QFile::copy(newClient ? folder.filePath(QStringLiteral("neuf.mdb")) : m_withClient, file))
        return QStringLiteral("the client file could not be put in place");

    QProcess program;
    program.setProcessEnvironment(m_wm.environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto stop = [&program](const QString &why) {
        program.kill();
        program.waitForFinished(10000);
        return why;
    };
    if (product.helperScenario) {
        program.start(
            QStringLiteral(SESSIONEND_HELPER),
            {QLatin1String(product.helperScenario) + (newClient ? QStringLiteral("new") : QStringLiteral("existing")),
             folder.path()});
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("ready") && !said.contains("refused") && program.state() != QProcess::NotRunning
               && !waited.hasExpired(60000)) {
            program.waitForReadyRead(100);
            said += program.readAllStandardOutput();
        }
        if (!said.contains("ready") || !waitActive(QString::fromLatin1(product.window), 30000))
            return stop(QStringLiteral("the helper did not bring the form up: ") + QString::fromLatin1(said));
    } else if (const QString wrong = reachForm(program, product, newClient); !wrong.isEmpty()) {
        return stop(wrong);
    }
    // The premiums shown, as the user sees them before saving.
    QTest::qWait(300);

    key(QStringLiteral("alt+g"));
    QElapsedTimer sincePress;
    sincePress.start();
    while (sincePress.elapsed() < moment)
        QThread::usleep(500);
    ::kill(pid_t(program.processId()), signo);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    const bool ended = program.waitForFinished(15000);
    const qint64 took = sinceSignal.elapsed();
    m_longestEnd = qMax(m_longestEnd, took);

    QStringList wrong;
    if (!ended) {
        stop(QString());
        wrong << QStringLiteral("still running 15 s after the signal");
    } else {
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            wrong << QStringLiteral("exit status %1").arg(program.exitCode());
        if (took > EndLimitMs)
            wrong << QStringLiteral("ended %1 ms after the signal").arg(took);
    }
    if (QFile::exists(file + QStringLiteral("-journal")))
        wrong << QStringLiteral("a journal is left");
    QLockFile lock(folder.filePath(QStringLiteral("Brevio.lock")));
    if (!lock.tryLock(0))
        wrong << QStringLiteral("the lock is held");
    lock.unlock();

    const qint32 number = newClient ? 1001 : 900;
    bool client = false;
    bool quote = false;
    try {
        db::Connection cn;
        cn.Open(db::dataSource(file, Settings::databasePassword()) + QStringLiteral(";Mode=Read"));
        const QString integrity = TestSupport::firstRow(cn, QStringLiteral("PRAGMA integrity_check"))
                                      .value(QStringLiteral("integrity_check"))
                                      .toString();
        if (integrity != QLatin1String("ok"))
            wrong << QStringLiteral("integrity: ") + integrity;
        client =
            TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase WHERE As_NoAssure = ?"), {number})
            == 1;
        quote = TestSupport::rowCount(cn,
                                      QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                          .arg(QLatin1String(product.table), QLatin1String(product.key)),
                                      {number})
                == 1;
        if (newClient && TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase")) > 1)
            wrong << QStringLiteral("more than one client stored");
    } catch (const std::exception &e) {
        wrong << QStringLiteral("the client file cannot be read: ") + QString::fromUtf8(e.what());
    }
    stored = client && quote ? 'B' : client && newClient ? 'C' : 'N';
    const QString written = TestSupport::readFile(log);
    if (quote && !client)
        wrong << QStringLiteral("a quote without its client");
    if (quote && product.clientScreenSave)
        wrong << QStringLiteral("the quote saved unasked");
    if (client && !quote) {
        if (newClient && !product.clientScreenSave)
            wrong << QStringLiteral("the client stored without his quote");
        if (!written.contains(QStringLiteral("(client %1)").arg(number)))
            wrong << QStringLiteral("the log does not name client %1").arg(number);
    }
    if (!client && newClient && !written.contains(QStringLiteral("(nouveau client)")))
        wrong << QStringLiteral("the log does not name the new client");
    // Every record of the log is the ending's own note of what it left.
    const qsizetype records = written.count(QStringLiteral("***ERREUR"));
    if (records != written.count(QStringLiteral(" - Form_QueryUnload ")))
        wrong << QStringLiteral("log: ") + written;
    if (!wrong.isEmpty())
        qWarning("%d ms, %s: %s", moment, strsignal(signo), qPrintable(wrong.join(QStringLiteral("; "))));
    return wrong.join(QStringLiteral("; "));
}

int main(int argc, char *argv[])
{
    // Each row tries the save a hundred times over, a few seconds each.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    WindowManager wm;
    wm.start();
    QCoreApplication app(argc, argv);
    TestSaveAtSessionEnd test(wm);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_saveatsessionend.moc"
