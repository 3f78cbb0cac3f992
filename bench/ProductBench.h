#pragma once

// What the product benchmarks share: a program folder of their own, an error box turned into a
// failed run, and the program around the runs. BREVIO_PROGRAM_DIR is the build's program folder.

#include "ClientScreen.h"
#include "MessageBox.h"
#include "ReportViewer.h"
#include "Settings.h"
#include "frmCrViewer.h"
#include "modMain.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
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

// The moment the first page shows; a function of its own so that a profiler can stop there
// (valgrind --tool=callgrind --dump-before=product_bench::firstPageShown()).
[[gnu::noinline]] inline std::chrono::steady_clock::time_point firstPageShown()
{
    return std::chrono::steady_clock::now();
}

// The wait the View/Print button makes the user sit through: from its click (the form's own
// handler, with whatever dialog answers the caller queued before) to the preview window drawing
// its first page on screen. The user then closes the preview with its close button, as the next
// View/Print of a changed quote would find it. Seconds, or a negative value when no page showed.
inline double viewPrint(QAbstractButton *button)
{
    using Clock = std::chrono::steady_clock;
    // The page view's first paint with a page in it. The moment is taken by a call queued from
    // the paint, which runs once the window's frame is drawn and flushed, and before what the
    // viewer itself queued from that paint (its filter was installed before this one).
    class FirstPaint : public QObject
    {
    public:
        QEventLoop loop;
        QPrintPreviewWidget *preview = nullptr;
        Clock::time_point shown{};
        bool painted = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && preview->pageCount() > 0 && !painted) {
                painted = true;
                QMetaObject::invokeMethod(
                    &loop,
                    [this] {
                        shown = firstPageShown();
                        loop.quit();
                    },
                    Qt::QueuedConnection);
            }
            return QObject::eventFilter(watched, event);
        }
    };
    Clock::time_point shown{};
    QPointer<frmCrViewer> viewer;
    MessageBox::setNextDialogAction([&](QDialog *dialog) {
        viewer = qobject_cast<frmCrViewer *>(dialog);
        if (!viewer)
            return int(QDialog::Rejected);
        FirstPaint watch;
        watch.preview = viewer->CRViewer1->Apercu;
        auto *view = watch.preview->findChild<QGraphicsView *>();
        if (!view)
            return int(QDialog::Rejected);
        view->viewport()->installEventFilter(&watch);
        viewer->show();
        QTimer::singleShot(10000, &watch.loop, &QEventLoop::quit);
        watch.loop.exec();
        shown = watch.shown;
        view->viewport()->removeEventFilter(&watch);
        return int(QDialog::Rejected);
    });
    // The form the user clicks on is on screen, drawn after the last change, and the program has
    // done what it had to do meanwhile: it is idle when the user clicks.
    QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100000 && events->processEvents(QEventLoop::AllEvents); ++i) {
    }
    const Clock::time_point start = Clock::now();
    button->click();
    if (viewer && !viewer->isUnloaded())
        viewer->CRViewer1->cmdFermer->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The dialogs answered are no failure; an error box is, and stays for failed() to report.
    for (const MessageBox::Shown &box : MessageBox::shown())
        if (!box.isDialog)
            return -1;
    MessageBox::clearShown();
    if (shown == Clock::time_point{})
        return -1;
    return std::chrono::duration<double>(shown - start).count();
}

// The benchmark's runs of View/Print: `nextQuote` changes the quote before each (untimed), so
// that each run is the first View/Print of its quote, and queues the answers of the dialogs that
// come before the preview. A warm process has shown one illustration before the runs.
inline void viewPrintRuns(benchmark::State &state, bool warm, QAbstractButton *button,
                          const std::function<void(int run)> &nextQuote)
{
    int run = 0;
    auto once = [&] {
        nextQuote(run++);
        return viewPrint(button);
    };
    if (warm)
        once();
    for (auto _ : state) {
        const double seconds = once();
        if (failed(state))
            break;
        if (seconds < 0) {
            state.SkipWithError("no preview page showed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// Registers a product's two View/Print benchmarks: BM_ViewPrint, in a process that has shown one
// illustration before, and BM_FirstViewPrint, the first after start-up, whose figure holds only as
// its process's first (run it alone: --benchmark_filter=FirstViewPrint).
inline bool registerViewPrint(void (*viewPrint)(benchmark::State &, bool warm))
{
    benchmark::RegisterBenchmark("BM_ViewPrint", [viewPrint](benchmark::State &state) { viewPrint(state, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FirstViewPrint", [viewPrint](benchmark::State &state) { viewPrint(state, false); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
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
