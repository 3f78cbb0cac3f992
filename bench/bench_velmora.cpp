// Velmora premiums on the shipped sample rates: build/bench/brevio-bench-velmora
#include "MessageBox.h"
#include "Settings.h"
#include "modMain.h"
#include "mod_Velmora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder holding copies of the databases the build lays out, so that nothing the
// benchmark does reaches the real program folder.
struct ProgramFolder {
    QTemporaryDir dir;

    ProgramFolder()
    {
        for (const char *name : {"TQ_Taux.mdb", "TQ_Rap.mdb", "Brevio.ini"})
            QFile::copy(QStringLiteral(BREVIO_PROGRAM_DIR "/") + QLatin1String(name),
                        QDir(dir.path()).filePath(QLatin1String(name)));
        Settings::setProgramFolder(dir.path());
        modMain::APP_Initialiser();
        g_s_Log_Err = QDir(dir.path()).filePath(QStringLiteral("TQ_Err.Log"));
    }
};

bool failed(benchmark::State &state)
{
    if (MessageBox::shown().isEmpty())
        return false;
    state.SkipWithError(MessageBox::shown().first().text.toLocal8Bit().constData());
    return true;
}

// What the calculator form's full recompute asks of the module for a typical submission: 24
// illnesses payable for life with the life rider, refund at death and waiver; 45, non-smoking
// man, 100 000 $.
void BM_RecomputePremiums(benchmark::State &state)
{
    ProgramFolder folder;
    mod_Velmora::Initialiser_RecordSets();
    const QString maladie = QStringLiteral("24Mal"), paiement = QStringLiteral("a_Vie");
    const QString fumeur = QStringLiteral("Non"), sexe = QStringLiteral("H");
    const qint16 age = 45;
    const Currency montant = Currency::fromUnits(100000);
    for (auto _ : state) {
        const Currency grave = mod_Velmora::CALC_Velmora_MAL_Grave(maladie, paiement, age, fumeur, sexe, montant);
        const Currency vie = mod_Velmora::CALC_Velmora_GAR_AssVie(maladie, paiement, age, fumeur, sexe, montant);
        const Currency rdp = mod_Velmora::CALC_Velmora_GAR_RPDeces(maladie, paiement, age, fumeur, sexe, montant);
        benchmark::DoNotOptimize(mod_Velmora::CALC_Velmora_GAR_Exo_Primes(age, sexe, grave + vie + rdp));
    }
    failed(state);
}
BENCHMARK(BM_RecomputePremiums)->Unit(benchmark::kMicrosecond);

// The start-up loading of the module's tables, which any work done once per table adds to.
void BM_LoadTables(benchmark::State &state)
{
    ProgramFolder folder;
    for (auto _ : state) {
        mod_Velmora::Initialiser_RecordSets();
        if (failed(state))
            break;
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An error box would wait for a user: record it instead.
    MessageBox::enableTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
