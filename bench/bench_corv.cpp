// Corvantique rate lookups on the sample rates of the program folder: build/bench/brevio-bench-corv
#include "MessageBox.h"
#include "Settings.h"
#include "modMain.h"
#include "mod_Corv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "ProductBench.h"

#include <benchmark/benchmark.h>

namespace {

using product_bench::failed;
using product_bench::ProgramFolder;

// The rate database alone, and the module loaded from it.
struct CorvFolder : ProgramFolder {
    CorvFolder() : ProgramFolder({"TQ_Taux.mdb", "Brevio.ini"}) { mod_Corv::Initialiser_RecordSets(); }
};

// The form recomputes every premium after each change: the ages alternate so that each call
// filters anew, the worst case of the one-entry cache.
void BM_VieT1(benchmark::State &state)
{
    CorvFolder folder;
    const QString sexe = QStringLiteral("H"), fumeur = QStringLiteral("Non");
    qint16 age = 45;
    for (auto _ : state) {
        Currency taux;
        benchmark::DoNotOptimize(mod_Corv::CALC_CORV_VIE_T1(Currency::fromUnits(150000), age, sexe, fumeur, taux));
        age = age == 45 ? 46 : 45;
    }
    failed(state);
}
BENCHMARK(BM_VieT1)->Unit(benchmark::kMicrosecond);

// One disability tier: class, tier rate, sex, smoker, CSST and own-occupation lookups.
void BM_InvalPalier(benchmark::State &state)
{
    CorvFolder folder;
    const QString classe = QStringLiteral("4A"), sexe = QStringLiteral("H"), fumeur = QStringLiteral("Non");
    qint16 age = 45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            mod_Corv::CALC_CORV_INVAL_Palier(Currency::fromUnits(2500), classe, false, age, sexe, fumeur, 65, 90, 2));
        age = age == 45 ? 46 : 45;
    }
    failed(state);
}
BENCHMARK(BM_InvalPalier)->Unit(benchmark::kMicrosecond);

// One health premium: today's adjustment, then the age band of the class and protection.
void BM_MalBase(benchmark::State &state)
{
    CorvFolder folder;
    const QString classe = QStringLiteral("4A"), protection = QStringLiteral("F");
    qint16 age = 45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mod_Corv::CALC_CORV_MAL_Base(true, classe, protection, age));
        age = age == 45 ? 62 : 45;
    }
    failed(state);
}
BENCHMARK(BM_MalBase)->Unit(benchmark::kMicrosecond);

// The start-up loading of the 22 tables.
void BM_LoadTables(benchmark::State &state)
{
    CorvFolder folder;
    for (auto _ : state) {
        mod_Corv::Initialiser_RecordSets();
        if (failed(state))
            break;
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return product_bench::run(argc, argv);
}
