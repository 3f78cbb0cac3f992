// Speed figures of the database layer: build/bench/brevio-bench
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Used both to create the file and in the connection string below, so the two have to stay equal.
const QString Password = QStringLiteral("bench-pw");

// Owns the temporary folder and the database in it. The tables are written once through a
// connection local to the constructor, and the benchmarks then open their own connections from
// text.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    QString text;

    Fixture()
    {
        path = dir.filePath(QStringLiteral("bench.mdb"));
        text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=%1;"
                              "Jet OLEDB:Database Password=%2")
                   .arg(path, Password);
        db::Connection::Create(path, Password);
        db::Connection cn;
        cn.Open(text);
        // A rate-like table: plan x age x smoker x sex, 20 000 rows.
        cn.Execute(QStringLiteral(
            "CREATE TABLE tblTaux (Id INTEGER PRIMARY KEY, CdPlan TEXT(10), NbAge SMALLINT, CdFumeur TEXT(1),"
            " CdSexe TEXT(1), Taux CURRENCY);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)"
            " INSERT INTO tblTaux (CdPlan, NbAge, CdFumeur, CdSexe, Taux)"
            " SELECT 'MA' || printf('%03d', i / 400), (i / 4) % 100, CASE WHEN i % 2 = 0 THEN 'N' ELSE 'C' END,"
            " CASE WHEN (i / 2) % 2 = 0 THEN 'H' ELSE 'F' END, 10000 + i * 7 FROM n;"
            "CREATE TABLE tblLignes (Id INTEGER PRIMARY KEY, Nom TEXT(50), Montant CURRENCY);"));
    }
};

// The function-local static is built on the first call and then shared, so the 20 000 rows are
// generated once however often the library calls the benchmarks again to settle the iteration
// count.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenConnection(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Declared inside the loop, so each iteration also pays for constructing and destroying
        // the connection.
        db::Connection cn;
        cn.Open(f.text);
        benchmark::DoNotOptimize(cn.isOpen());
    }
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMicrosecond);

void BM_FilterThreeColumns(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection cn;
    cn.Open(f.text);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblTaux"), cn, db::adOpenStatic, db::adLockReadOnly);
    int age = 0;
    for (auto _ : state) {
        // Within one plan, 400 rows cover 100 ages with four rows each, smoker by sex. Age 45 of
        // MA025 is rows 10180 to 10183, and 'N' keeps the even two, so each filter finds two rows.
        // The age moves on every time, so no filter text equals the one before.
        rs.setFilter(QStringLiteral("((CdPlan = 'MA025') AND (NbAge = %1) AND (CdFumeur = 'N'))").arg(age));
        age = (age + 1) % 100;
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_FilterThreeColumns)->Unit(benchmark::kMicrosecond);

void BM_AddNewUpdateBatch(benchmark::State &state)
{
    Fixture &f = fixture();
    db::Connection cn;
    cn.Open(f.text);
    db::Recordset rs;
    // No generated id is negative, so the recordset opens empty and serves only to add rows.
    rs.Open(QStringLiteral("SELECT * FROM tblLignes WHERE Id = -911"), cn, db::adOpenDynamic,
            db::adLockBatchOptimistic);
    for (auto _ : state) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Nom"), QStringLiteral("Tremblay"));
        rs.setValue(QStringLiteral("Montant"), 1234.56);
        // With the batch lock type, as in ADO, Update finishes the row and UpdateBatch sends it;
        // both belong to the measured cost of a row.
        rs.Update();
        rs.UpdateBatch(db::adAffectCurrent);
    }
}
BENCHMARK(BM_AddNewUpdateBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
