// Opening the client screen on a large client file: build/bench/brevio-bench-clients
#include "Form.h"
#include "LocalTime.h"
#include "MessageBox.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmAssureBase.h"
#include "modMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder whose client database holds the given number of clients and a few representatives.
struct ClientFile {
    QTemporaryDir dir;

    explicit ClientFile(int clients)
    {
        Settings::setProgramFolder(dir.path());
        modMain::APP_Initialiser();
        db::Connection::Create(QDir(dir.path()).filePath(QStringLiteral("TQ_Assur.mdb")), Settings::databasePassword());
        db::Connection cn;
        cn.Open(g_s_Provider + g_s_Cnx_Assur);
        QFile schema(QStringLiteral(BREVIO_SOURCE_DIR "/data/sql/TQ_Assur.sql"));
        schema.open(QIODevice::ReadOnly);
        cn.Execute(QString::fromUtf8(schema.readAll()));
        cn.Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO tblRepresentant (Re_NoRep, Re_Nom, Re_Prenom, Re_Code) "
            "SELECT i, 'Représentant ' || i, 'Prénom ' || i, 'R' || (10000 + i) FROM n"));
        // Names spread over the alphabet, so that the name order is not the order of insertion.
        cn.Execute(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom, As_Adresse, As_Ville, As_Province, "
                       "As_CdPostal, As_Notel, As_NoRep, As_DtNais, As_Sexe, As_Fumeur, As_NbProduits, As_DtCree) "
                       "SELECT 1000 + i, char(65 + (i * 7) % 26) || 'émond' || ((i * 7919) % 100000), 'Prénom ' || i, "
                       "i || ' rue des Érables', 'Laval', 'Québec', 'H7N 2T4', '4505550199', 1 + i % 40, "
                       "date('1940-01-01', '+' || (i % 25000) || ' days'), CASE i % 2 WHEN 0 THEN 'H' ELSE 'F' END, "
                       "'Non', 0, '2015-01-01 00:00:00' FROM n"),
                   {clients});
    }
};

// The main window's way of opening the screen, until the screen is painted.
void BM_OpenClientScreen(benchmark::State &state)
{
    ClientFile file(int(state.range(0)));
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
    if (!MessageBox::shown().isEmpty())
        state.SkipWithError(MessageBox::shown().first().text.toLocal8Bit().constData());
}
BENCHMARK(BM_OpenClientScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The screen's read of the client file alone, for comparison: what opening costs beyond it is the screen's.
void BM_ReadClientFile(benchmark::State &state)
{
    ClientFile file(int(state.range(0)));
    db::Connection cn;
    cn.Open(g_s_Provider + g_s_Cnx_Assur);
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM tblAssureBase ORDER BY As_Nom, As_Prenom"), cn, db::adOpenStatic,
                db::adLockBatchOptimistic);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_ReadClientFile)->Arg(100000)->Unit(benchmark::kMillisecond);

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
