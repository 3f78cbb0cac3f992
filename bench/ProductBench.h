#pragma once

// What the product benchmarks share: a program folder of their own, an error box turned into a
// failed run, and the program around the runs. BREVIO_PROGRAM_DIR is the build's program folder.

#include "ClientScreen.h"
#include "MessageBox.h"
#include "Settings.h"
#include "modMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <initializer_list>

namespace product_bench {

// The client screen's side of a hand-over: the identity the illustration prints.
class Screen : public ClientScreen
{
public:
    ReportIdentity id;
    void Afficher_Ecran() override {}
    void Set_Produit_En_Attente(const QString &, bool) override {}
    void Remplir_Variables_FuturAssurePrecedent() override {}
    qint32 Appel_SaveAssureDeExterieur(bool) override { return id.lngNoAss; }
    bool Entree_Contient(const QString &) const override { return false; }
    ReportIdentity Identite_Rapport() const override { return id; }
};

// A program folder holding copies of the files the build lays out, so that nothing a benchmark
// does reaches the real program folder.
struct ProgramFolder {
    QTemporaryDir dir;

    explicit ProgramFolder(std::initializer_list<const char *> files = {"TQ_Taux.mdb", "TQ_Rap.mdb", "TQ_Assur.mdb",
                                                                        "Brevio.ini"})
    {
        for (const char *name : files)
            QFile::copy(QStringLiteral(BREVIO_PROGRAM_DIR "/") + QLatin1String(name),
                        QDir(dir.path()).filePath(QLatin1String(name)));
        Settings::setProgramFolder(dir.path());
        modMain::APP_Initialiser();
        g_s_Log_Err = QDir(dir.path()).filePath(QStringLiteral("TQ_Err.Log"));
    }
};

// An error box or a dialog shown during a run: the run fails with what it said.
inline bool failed(benchmark::State &state)
{
    if (MessageBox::shown().isEmpty())
        return false;
    const MessageBox::Shown &box = MessageBox::shown().first();
    const QString what = box.isDialog ? box.dialogName : box.title + QStringLiteral(": ") + box.text;
    state.SkipWithError(what.toLocal8Bit().constData());
    return true;
}

// The benchmarks' program: windows drawn off screen, error boxes recorded instead of waiting for
// a user.
inline int run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::enableTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace product_bench
