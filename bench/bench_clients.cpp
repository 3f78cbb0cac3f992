// The client screen on a large client file: build/bench/brevio-bench-clients
// (--benchmark_filter=/100000/ runs one size). Every file it makes goes to a temporary folder.
#include "Form.h"
#include "LocalTime.h"
#include "MessageBox.h"
#include "NameListView.h"
#include "Openers.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAssureBase.h"
#include "frmAssure_Delete.h"
#include "frmCalc_Corv.h"
#include "frmCalc_T100.h"
#include "frmCalc_Velmora.h"
#include "frmSplash.h"
#include "frmlogo.h"
#include "modMain.h"
#include "modT100.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

const QString ListSql =
    QStringLiteral("SELECT As_NoAssure, As_Nom, As_Prenom FROM tblAssureBase ORDER BY As_Nom, As_Prenom");
const char *const FirstOpeningFlag = "--first-opening";
const char *const DeletionOpeningFlag = "--deletion-opening";
const char *const ReadFlag = "--read-listed-columns";

// A client database of the given number of clients and a few representatives.
void makeClientDatabase(const QString &path, int clients)
{
    db::Connection::Create(path, Settings::databasePassword());
    db::Connection cn;
    cn.Open(path + db::passwordClause(Settings::databasePassword()));
    QFile schema(QStringLiteral(BREVIO_SOURCE_DIR "/data/sql/TQ_Assur.sql"));
    schema.open(QIODevice::ReadOnly);
    cn.Execute(QString::fromUtf8(schema.readAll()));
    cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                              "INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) "
                              "SELECT i, 'Représentant ' || i, 'Prénom ' || i, 'R' || (10000 + i) FROM n"));
    // Names spread over the alphabet, so that the name order is not the order of insertion.
    cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_Adresse, As_Ville, "
                              "As_Province, As_CdPostal, As_Notel, As_NoRep, As_DtNais, As_Sexe, As_Fumeur, "
                              "As_NbProduits, As_DtCree) "
                              "SELECT 1000 + i, char(65 + (i * 7) % 26) || 'émond' || ((i * 7919) % 100000), "
                              "'Prénom ' || i, i || ' rue des Érables', 'Laval', 'Québec', 'H7N 2T4', "
                              "'4505550199', 1 + i % 40, date('1940-01-01', '+' || (i % 25000) || ' days'), "
                              "CASE i % 2 WHEN 0 THEN 'H' ELSE 'F' END, 'Non', 0, '2015-01-01 00:00:00' FROM n"),
               {clients});
    // Opened again, as the build step leaves its files: the file records the order of its name
    // indexes, and the runs' openings have nothing to rebuild.
    cn.Open(path + db::passwordClause(Settings::databasePassword()));
}

// Each size is made once per run, in a temporary folder that goes with the run: making a million
// clients takes far longer than what is measured.
QString clientDatabase(int clients)
{
    static QTemporaryDir made;
    const QString path = QDir(made.path()).filePath(QStringLiteral("clients-%1.mdb").arg(clients));
    if (!QFile::exists(path))
        makeClientDatabase(path, clients);
    return path;
}

// A program folder of the run's own: the build's rate and report databases, help topics and
// settings, and a copy of a client database of the given size.
struct ProgramFolder {
    QTemporaryDir dir;

    explicit ProgramFolder(int clients)
    {
        const QDir build(QStringLiteral(BREVIO_PROGRAM_DIR));
        for (const QString &name : build.entryList({"*.mdb", "*.ini", "*.rtf", "*.RTF"}, QDir::Files))
            if (name != QLatin1String("TQ_Assur.mdb"))
                QFile::copy(build.filePath(name), filePath(name));
        QFile::copy(clientDatabase(clients), filePath(QStringLiteral("TQ_Assur.mdb")));
    }
    QString filePath(const QString &name) const { return QDir(dir.path()).filePath(name); }
    void use() const
    {
        Settings::setProgramFolder(dir.path());
        modMain::APP_Initialiser();
    }
};

qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// What one run of this program as a child printed, by name; its error, if any, made the state fail.
QMap<QString, QString> runChild(benchmark::State &state, const QStringList &arguments, const QString &figure)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QMap<QString, QString> said;
    if (!child.waitForFinished(600000)) {
        state.SkipWithError("the child program did not end");
        return said;
    }
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (out.startsWith(QLatin1String("error=")))
        said.insert(QStringLiteral("error"), out.mid(6));
    else
        for (const QString &pair : out.split(' '))
            said.insert(pair.section('=', 0, 0), pair.section('=', 1));
    if (said.contains(QStringLiteral("error")) || !said.contains(figure)) {
        std::fputs(child.readAllStandardError().constData(), stderr);
        state.SkipWithError(said.value(QStringLiteral("error"), QStringLiteral("no figure")).toLocal8Bit().constData());
        said.clear();
    }
    return said;
}

// The child's side of BM_FirstOpening and BM_DeletionWindowOpening: the program's start-up on the
// folder, then the main window's button opens the client screen or the deletion window; one line
// tells the parent what it took.
int firstOpening(int argc, char **argv, const QString &folder, int clients, bool deletion)
{
    modMain::disableCoreDumps();
    pinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBox::enableTesting(true);
    Openers::registerAll();
    frmCalc_Velmora::Register();
    frmCalc_T100::Register();
    frmCalc_Corv::Register();
    Settings::setProgramFolder(folder);
    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    if (modMain::Main(hooks) != modMain::StartResult::Running) {
        std::printf("error=start-up\n");
        return 1;
    }
    // A user clicks once the splash has gone.
    QElapsedTimer splash;
    splash.start();
    while (isFormLoaded<frmSplash>() && splash.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 startupKiB = peakMemoryKiB();

    frmlogo *logo = formInstance<frmlogo>();
    QElapsedTimer took;
    took.start();
    (deletion ? logo->ssCmdToolB[2] : logo->cmdSoumission)->click();
    QCoreApplication::processEvents();
    const qint64 ns = took.nsecsElapsed();

    bool complete = false;
    if (deletion) {
        const frmAssure_Delete *window = isFormLoaded<frmAssure_Delete>() ? formInstance<frmAssure_Delete>() : nullptr;
        complete = window && window->isVisible() && window->lstAll->count() == clients;
    } else {
        const frmAssureBase *screen = frmAssureBase::loaded();
        complete = screen && screen->isVisible() && screen->cboAssureExistant->count() == clients;
    }
    if (!MessageBox::shown().isEmpty())
        std::printf("error=%s\n", MessageBox::shown().first().text.toLocal8Bit().constData());
    else if (!complete)
        std::printf("error=the client list is not complete\n");
    else
        std::printf("opening_ns=%lld peak_kib=%lld startup_kib=%lld\n", ns, peakMemoryKiB(), startupKiB);
    std::fflush(stdout);
    // Tearing down a million rows is no part of the opening.
    modMain::releaseInstanceLock();
    std::_Exit(0);
}

// Each run of an opening is a new process on a program folder of the size's own; time from the
// click until the window is painted, the whole process's peak memory and its peak before the click.
void measureOpenings(benchmark::State &state, const char *flag)
{
    const int clients = int(state.range(0));
    static std::map<int, std::unique_ptr<ProgramFolder>> folders;
    auto &folder = folders[clients];
    if (!folder)
        folder = std::make_unique<ProgramFolder>(clients);
    double peak = 0, startup = 0;
    for (auto _ : state) {
        const auto said = runChild(state, {QLatin1String(flag), folder->dir.path(), QString::number(clients)},
                                   QStringLiteral("opening_ns"));
        if (said.isEmpty())
            break;
        state.SetIterationTime(said.value(QStringLiteral("opening_ns")).toDouble() / 1e9);
        peak = qMax(peak, said.value(QStringLiteral("peak_kib")).toDouble() / 1024.0);
        startup = qMax(startup, said.value(QStringLiteral("startup_kib")).toDouble() / 1024.0);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["startup_MiB"] = startup;
}

// The client screen's first opening in a program that has just started, as a user meets it:
// each run is a new process that does the program's start-up (client counter, the three rate
// modules, main window) on the sample databases and a client file of the given size, then clicks
// the main window's button. Time: from the click until the screen is painted. peak_MiB: the
// whole process's peak memory, start-up included; startup_MiB: its peak before the click.
void BM_FirstOpening(benchmark::State &state)
{
    measureOpenings(state, FirstOpeningFlag);
}
BENCHMARK(BM_FirstOpening)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The deletion window opened from the main window of a program that has just started, as for
// BM_FirstOpening: every client listed on the left, each run a new process.
void BM_DeletionWindowOpening(benchmark::State &state)
{
    measureOpenings(state, DeletionOpeningFlag);
}
BENCHMARK(BM_DeletionWindowOpening)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The child's side of BM_ReadListedColumns: the listed columns of the client file read once, by
// SQLite alone or through our layer, on a connection whose key and schema were read beforehand,
// as the screen reads them. One line tells the parent what it took.
int readListedColumns(const QString &path, bool throughLayer, int clients)
{
    const QByteArray password = Settings::databasePassword().toUtf8();
    int rows = 0;
    qint64 ns = 0;
    QElapsedTimer took;
    if (throughLayer) {
        db::Connection cn;
        cn.Open(path + db::passwordClause(Settings::databasePassword()));
        // As the client screen's connection has it: the library's own page cache.
        cn.Execute(QStringLiteral("PRAGMA cache_size = -2000"));
        took.start();
        db::Recordset rs;
        rs.Open(ListSql, cn, db::adOpenStatic, db::adLockBatchOptimistic);
        ns = took.nsecsElapsed();
        rows = rs.RecordCount();
    } else {
        // The name index holds the rows in name order: nothing may need the collation to sort them.
        int collations = 0;
        auto countingCollation = [](void *calls, int lenA, const void *a, int lenB, const void *b) {
            ++*static_cast<int *>(calls);
            const int c = std::memcmp(a, b, size_t(qMin(lenA, lenB)));
            return c != 0 ? c : lenA - lenB;
        };
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_key(raw, password.constData(), int(password.size()));
        sqlite3_exec(raw, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
        sqlite3_create_collation(raw, "NAME", SQLITE_UTF8, &collations, countingCollation);
        if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            const QByteArray sql = ListSql.toUtf8();
            took.start();
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &stmt, nullptr);
            qint64 bytes = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                bytes += sqlite3_column_int64(stmt, 0);
                bytes += qstrlen(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
                bytes += qstrlen(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
                ++rows;
            }
            sqlite3_finalize(stmt);
            ns = took.nsecsElapsed();
            benchmark::DoNotOptimize(bytes);
        }
        sqlite3_close(raw);
        if (collations != 0)
            rows = -1;
    }
    if (rows != clients)
        std::printf("error=the read gave %d rows, or they were sorted\n", rows);
    else
        std::printf("read_ns=%lld\n", ns);
    std::fflush(stdout);
    std::_Exit(0);
}

// The listed columns of the same encrypted client file read in turns by SQLite alone and through
// our layer, each in a program of its own, as a first opening reads them. Time: our layer's;
// sqlite_ms beside it and layer_over_sqlite, the ratio of their medians.
void BM_ReadListedColumns(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const QString path = clientDatabase(clients);
    std::vector<double> sqliteMs, layerMs;
    for (auto _ : state) {
        const auto sqlite =
            runChild(state, {QLatin1String(ReadFlag), path, QStringLiteral("sqlite"), QString::number(clients)},
                     QStringLiteral("read_ns"));
        const auto layer =
            runChild(state, {QLatin1String(ReadFlag), path, QStringLiteral("layer"), QString::number(clients)},
                     QStringLiteral("read_ns"));
        if (sqlite.isEmpty() || layer.isEmpty())
            break;
        sqliteMs.push_back(sqlite.value(QStringLiteral("read_ns")).toDouble() / 1e6);
        layerMs.push_back(layer.value(QStringLiteral("read_ns")).toDouble() / 1e6);
        state.SetIterationTime(layerMs.back() / 1e3);
    }
    if (sqliteMs.empty())
        return;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["sqlite_ms"] = median(sqliteMs);
    state.counters["layer_ms"] = median(layerMs);
    state.counters["layer_over_sqlite"] = median(layerMs) / median(sqliteMs);
}
BENCHMARK(BM_ReadListedColumns)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// The first opening of a client file whose name indexes were built under the earlier name order,
// as a file of an earlier version meets it once: the opening rebuilds them. Each run opens a copy
// of its own; the key is derived beforehand.
void BM_EarlierNameOrderOpening(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const QString made = clientDatabase(clients);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("TQ_Assur.mdb"));
    const QString source = path + db::passwordClause(Settings::databasePassword());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(made, path);
        {
            db::Connection cn;
            cn.Open(source);
            cn.Execute(QStringLiteral("PRAGMA application_id = 0"));
        }
        state.ResumeTiming();
        db::Connection cn;
        cn.Open(source);
    }
}
BENCHMARK(BM_EarlierNameOrderOpening)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

// Any later opening of the same file, whose record says the order its name indexes were built
// under is this process's: only that record is read. `read_only_us` is the opening to read only,
// which checks nothing; the difference is what the check costs.
void BM_RecordedNameOrderOpening(benchmark::State &state)
{
    const QString source = clientDatabase(int(state.range(0))) + db::passwordClause(Settings::databasePassword());
    {
        db::Connection cn;
        cn.Open(source);
    }
    std::vector<double> readOnlyUs;
    for (auto _ : state) {
        db::Connection cn;
        cn.Open(source);
        state.PauseTiming();
        cn.Close();
        QElapsedTimer t;
        t.start();
        cn.Open(source + QStringLiteral(";Mode=Read"));
        readOnlyUs.push_back(double(t.nsecsElapsed()) / 1000);
        cn.Close();
        state.ResumeTiming();
    }
    std::sort(readOnlyUs.begin(), readOnlyUs.end());
    state.counters["read_only_us"] = readOnlyUs[readOnlyUs.size() / 2];
}
BENCHMARK(BM_RecordedNameOrderOpening)->Arg(1000000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Opening the client drop-down of an open screen, as a click on it does.
void BM_OpenClientList(benchmark::State &state)
{
    ProgramFolder folder(int(state.range(0)));
    folder.use();
    frmAssureBase *screen = formInstance<frmAssureBase>();
    screen->show();
    screen->tabAssure->setCurrentIndex(1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        screen->cboAssureExistant->showPopup();
        QCoreApplication::processEvents();
        state.PauseTiming();
        screen->cboAssureExistant->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    g_b_Fin_App = true;
    screen->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_b_Fin_App = false;
}
BENCHMARK(BM_OpenClientList)->Arg(100000)->Unit(benchmark::kMillisecond);

// Clients of ordinary names among the generated ones, past their numbers: the name typed and its
// neighbours, and names that differ by accents and case only.
void addNamedClients(const QString &programFolder, int clients)
{
    db::Connection cn;
    cn.Open(QDir(programFolder).filePath(QStringLiteral("TQ_Assur.mdb"))
            + db::passwordClause(Settings::databasePassword()));
    const QStringList names = {"Tremblay|Marie A.", "Tremblay-Roy|Anne", "Lachance|André A.",
                               "Émard|Luc",         "EMARD|Sophie",      "emard|Paul"};
    for (int i = 0; i < names.size(); ++i)
        cn.Execute(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_NoRep, As_Sexe, "
                                  "As_Fumeur, As_NbProduits) VALUES (?, ?, ?, 1, 'F', 'Non', 0)"),
                   {1001 + clients + i, names[i].section('|', 0, 0), names[i].section('|', 1)});
}

// A key typed as a user types it, to the widget that has the focus.
void typeKey(QWidget *focus, QChar c)
{
    const int key = c.toUpper().unicode();
    const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, shift, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, shift, QString(c));
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
}

// "Tremblay" typed a key at a time into the list of every client, from its first row, in the
// client screen's drop-down (range 1: 0) or the deletion window's list (1). Time: a key's mean,
// from the key until what it chose is shown; max_key_ms: the slowest key; landed: 1 when the
// list ends on "Tremblay, Marie A.", as at any size. The keys of a name come well within the
// keyboard input interval; between names the interval passes, so each starts a new search.
void BM_TypedSearch(benchmark::State &state)
{
    const int clients = int(state.range(0));
    const bool deletion = state.range(1) == 1;
    ProgramFolder folder(clients);
    addNamedClients(folder.dir.path(), clients);
    folder.use();
    Form *window = nullptr;
    QWidget *list = nullptr;
    std::function<QString()> chosen;
    if (deletion) {
        auto *w = formInstance<frmAssure_Delete>();
        list = w->lstAll;
        chosen = [w] { return w->lstAll->currentIndex().data().toString(); };
        window = w;
    } else {
        frmAssureBase *screen = formInstance<frmAssureBase>();
        screen->tabAssure->setCurrentIndex(1);
        list = screen->cboAssureExistant;
        chosen = [screen] { return screen->cboAssureExistant->currentText(); };
        window = screen;
    }
    window->show();
    QApplication::setActiveWindow(window);
    list->setFocus();
    QCoreApplication::processEvents();

    const QString name = QStringLiteral("Tremblay");
    double maxKeyMs = 0;
    bool landed = true;
    for (auto _ : state) {
        if (deletion)
            static_cast<NameListView *>(list)->setCurrentRow(0);
        else
            static_cast<QComboBox *>(list)->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QThread::msleep(QApplication::keyboardInputInterval() + 50);
        qint64 ns = 0;
        for (const QChar c : name) {
            QElapsedTimer took;
            took.start();
            typeKey(QApplication::focusWidget(), c);
            QCoreApplication::processEvents();
            const qint64 key = took.nsecsElapsed();
            ns += key;
            maxKeyMs = qMax(maxKeyMs, double(key) / 1e6);
        }
        state.SetIterationTime(double(ns) / 1e9 / double(name.size()));
        landed = landed && chosen() == QLatin1String("Tremblay, Marie A.");
    }
    state.counters["max_key_ms"] = maxKeyMs;
    state.counters["landed"] = landed ? 1 : 0;
    if (!landed)
        state.SkipWithError(("landed on " + chosen()).toLocal8Bit().constData());
    g_b_Fin_App = true;
    window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_b_Fin_App = false;
}
BENCHMARK(BM_TypedSearch)
    ->ArgNames({"clients", "deletion"})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// One visit of the deletion window: every client, each with a submission of every product, deleted
// in one run, then committed as the window closes. The run waits 0.2 s per client by design, so
// one iteration is all it takes; per_client_ms shows what the database adds to that pause.
void BM_DeleteClientsWithSubmissions(benchmark::State &state)
{
    const int clients = int(state.range(0));
    ProgramFolder folder(clients);
    folder.use();
    {
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        const QStringList tables = {"tblAssureZentaro:Zent", "tblAssureT100:T100",        "tblAssureDaviro:Davr",
                                    "tblAssureOrbelis:Orbl", "tblAssureCorvantique:Corv", "tblAssureVelmora:Velm"};
        for (const QString &t : tables)
            cn.Execute(QStringLiteral("INSERT INTO %1 (%2_NoAssure) SELECT As_NoAssure FROM tblAssureBase")
                           .arg(t.section(':', 0, 0), t.section(':', 1, 1)));
    }
    MessageBox::clearShown();
    qint64 tookMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmAssure_Delete *window = formInstance<frmAssure_Delete>();
        window->show();
        window->cmdRightAll->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer took;
        took.start();
        window->cmdDelete->click();
        g_b_Fin_App = true;
        window->Unload();
        g_b_Fin_App = false;
        tookMs += took.elapsed();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["per_client_ms"] = double(tookMs) / double(clients * state.iterations());
    if (MessageBox::shown().size() != 1)
        state.SkipWithError(MessageBox::shown().first().text.toLocal8Bit().constData());
}
BENCHMARK(BM_DeleteClientsWithSubmissions)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    // Widgets need a GUI application; nothing is shown on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && (qstrcmp(argv[1], FirstOpeningFlag) == 0 || qstrcmp(argv[1], DeletionOpeningFlag) == 0))
        return firstOpening(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                            qstrcmp(argv[1], DeletionOpeningFlag) == 0);
    if (argc == 5 && qstrcmp(argv[1], ReadFlag) == 0) {
        QCoreApplication app(argc, argv);
        Settings::setProgramFolder(QStringLiteral(BREVIO_PROGRAM_DIR));
        return readListedColumns(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "layer") == 0,
                                 QByteArray(argv[4]).toInt());
    }
    // As the program does.
    pinLocalTimeZone();
    QApplication app(argc, argv);
    // The client files take the password of the build's databases, which the runs copy.
    Settings::setProgramFolder(QStringLiteral(BREVIO_PROGRAM_DIR));
    // An error box would wait for a user: record it instead.
    MessageBox::enableTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
