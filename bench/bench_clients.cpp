// Opening the client screen on a large client file: build/bench/brevio-bench-clients
// (--benchmark_filter=/100000$ runs one size, e.g. to read the peak memory with /usr/bin/time -v)
#include "Form.h"
#include "LocalTime.h"
#include "MessageBox.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAssureBase.h"
#include "frmAssure_Delete.h"
#include "modMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder whose client database holds the given number of clients and a few representatives.
// Each size is made once and kept beside the benchmark, then copied: making a million clients
// takes far longer than what is measured.
struct ClientFile {
    QTemporaryDir dir;

    explicit ClientFile(int clients)
    {
        Settings::setProgramFolder(dir.path());
        modMain::APP_Initialiser();
        const QString kept =
            QCoreApplication::applicationDirPath() + QStringLiteral("/bench-clients-%1.mdb").arg(clients);
        if (!QFile::exists(kept))
            make(kept, clients);
        QFile::copy(kept, QDir(dir.path()).filePath(QStringLiteral("TQ_Assur.mdb")));
    }

    static void make(const QString &path, int clients)
    {
        const QString building = path + QStringLiteral(".part");
        QFile::remove(building);
        db::Connection::Create(building, Settings::databasePassword());
        {
            db::Connection cn;
            cn.Open(building + g_s_Mot_Passe);
            QFile schema(QStringLiteral(BREVIO_SOURCE_DIR "/data/sql/TQ_Assur.sql"));
            schema.open(QIODevice::ReadOnly);
            cn.Execute(QString::fromUtf8(schema.readAll()));
            cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                      "INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) "
                                      "SELECT i, 'Représentant ' || i, 'Prénom ' || i, 'R' || (10000 + i) FROM n"));
            // Names spread over the alphabet, so that the name order is not the order of insertion.
            cn.Execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_Adresse, As_Ville, "
                               "As_Province, As_CdPostal, As_Notel, As_NoRep, As_DtNais, As_Sexe, As_Fumeur, "
                               "As_NbProduits, As_DtCree) "
                               "SELECT 1000 + i, char(65 + (i * 7) % 26) || 'émond' || ((i * 7919) % 100000), "
                               "'Prénom ' || i, i || ' rue des Érables', 'Laval', 'Québec', 'H7N 2T4', "
                               "'4505550199', 1 + i % 40, date('1940-01-01', '+' || (i % 25000) || ' days'), "
                               "CASE i % 2 WHEN 0 THEN 'H' ELSE 'F' END, 'Non', 0, '2015-01-01 00:00:00' FROM n"),
                {clients});
        }
        QFile::rename(building, path);
    }
};

// The process's peak resident memory is started again from what it holds now, so that the
// building of the client file does not count (Linux).
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The main window's way of opening the screen, until the screen is painted. peak_MiB: the
// program's peak memory while doing it, the client file's making excepted.
void BM_OpenClientScreen(benchmark::State &state)
{
    ClientFile file(int(state.range(0)));
    resetPeakMemory();
    for (auto _ : state) {
        frmAssureBase *screen = formInstance<frmAssureBase>();
        screen->show();
        screen->Init_Lang_Assure();
        screen->Clear_Controls_Init_NouvelAssure();
        QCoreApplication::processEvents();
        if (screen->cboAssureExistant->count() != state.range(0)) {
            state.SkipWithError("the client list is not complete");
            break;
        }
        state.PauseTiming();
        g_b_Fin_App = true;
        screen->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_b_Fin_App = false;
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakMemoryMiB();
    if (!MessageBox::shown().isEmpty())
        state.SkipWithError(MessageBox::shown().first().text.toLocal8Bit().constData());
}
BENCHMARK(BM_OpenClientScreen)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening the client drop-down of an open screen, as a click on it does.
void BM_OpenClientList(benchmark::State &state)
{
    ClientFile file(int(state.range(0)));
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

// The screen's read of the client file alone, for comparison: what opening costs beyond it is the screen's.
void BM_ReadClientFile(benchmark::State &state)
{
    ClientFile file(int(state.range(0)));
    db::Connection cn;
    cn.Open(g_s_Provider + g_s_Cnx_Assur);
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT As_NoAssure, As_Nom, As_Prenom FROM tblAssureBase ORDER BY As_Nom, As_Prenom"),
                cn, db::adOpenStatic, db::adLockBatchOptimistic);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_ReadClientFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One visit of the deletion window: every client, each with a submission of every product, deleted
// in one run, then committed as the window closes. The run waits 0.2 s per client by design, so
// one iteration is all it takes; per_client_ms shows what the database adds to that pause.
void BM_DeleteClientsWithSubmissions(benchmark::State &state)
{
    const int clients = int(state.range(0));
    ClientFile file(clients);
    {
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        // A client file kept from an earlier build may lack tables the schema has gained since.
        QFile schema(QStringLiteral(BREVIO_SOURCE_DIR "/data/sql/TQ_Assur.sql"));
        schema.open(QIODevice::ReadOnly);
        cn.Execute(QString::fromUtf8(schema.readAll()));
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
    // As the program does.
    pinLocalTimeZone();
    QApplication app(argc, argv);
    // An error box would wait for a user: record it instead.
    MessageBox::enableTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
