// Kestal 2000 - T100 premiums on the shipped sample databases: build/bench/brevio-bench-t100
#include "ClientScreen.h"
#include "MessageBox.h"
#include "ProductForms.h"
#include "Settings.h"
#include "T100Reports.h"
#include "frmCalc_T100.h"
#include "modMain.h"
#include "modT100.h"
#include "report/Report.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "ProductBench.h"

#include <benchmark/benchmark.h>

namespace {

using product_bench::failed;
using product_bench::ProgramFolder;
using product_bench::Screen;

// Marc Gagnon, 20, client of Lucie Tremblay, as the client screen hands him over.
ReportIdentity marcGagnon()
{
    ReportIdentity id;
    id.lngNoAss = 1001;
    id.Nom = QStringLiteral("Gagnon");
    id.Prenom = QStringLiteral("Marc");
    id.Adresse = QStringLiteral("12, rue des Érables");
    id.Ville = QStringLiteral("Laval");
    id.Prov = QStringLiteral("QC");
    id.Sexe = QStringLiteral("H");
    id.Fumeur = QStringLiteral("Non");
    id.DtNais = QDate(2004, 3, 1);
    id.iAge = 20;
    id.lngNoRep = 2;
    id.Re_Nom = QStringLiteral("Tremblay");
    id.Re_Prenom = QStringLiteral("Lucie");
    return id;
}

// The form holding a submission with every rider chosen, the most lookups a recompute can ask:
// a man of 20, non-smoker, 100 000 $, with an owner, a woman of 40; DIMTI 100 000, DID and GA
// 50 000, children 10 000, refund after 20 years. (The form's own rules never offer EPA and
// EPP25 together; the rates hold both, and the work is what is measured here.)
struct Quotation {
    ProgramFolder folder;
    Screen screen;
    frmCalc_T100 *form = nullptr;

    Quotation()
    {
        modT100::Initialiser_RecordSets();
        frmCalc_T100::Register();
        screen.id = marcGagnon();
        ClientScreen::setLoaded(&screen);
        ProductForms::Product &p = ProductForms::product(ProductForms::T100);
        Form *f = p.load();
        p.setClient(f, ProductForms::Client{1001, QStringLiteral("Gagnon"), QStringLiteral("Marc"), QStringLiteral("H"),
                                            QStringLiteral("Non"), 20});
        p.Init_Assure(f);
        form = static_cast<frmCalc_T100 *>(f);

        form->m_curMtBase = Currency::fromUnits(100000);
        form->m_b_Preneur = true;
        form->m_iPrAgePlusProcheAniv = 40;
        form->m_PrSexe = QStringLiteral("F");
        form->m_bGarEPP = form->m_bGarEPA = form->m_bGarEPP25 = form->m_bGarDIMTI = true;
        form->m_bGarDID = form->m_bGarRIP = form->m_bGarGA = form->m_bGarAE = true;
        form->m_cur_MtDIMTI = Currency::fromUnits(100000);
        form->m_cur_MtDID = Currency::fromUnits(50000);
        form->m_cur_MtGA = Currency::fromUnits(50000);
        form->m_cur_MtAE = Currency::fromUnits(10000);
        form->m_iRIP_NbDuree = 20;
        form->Set_Save_Print_Selon_Err();
    }
    ~Quotation()
    {
        // Nothing to save: no question on the way out.
        form->m_bDataChanged = false;
        form->Unload();
        ClientScreen::setDestroyed(&screen);
    }

    // The illustration lists every rider.
    void listAllRiders()
    {
        for (bool *disp :
             {&form->m_bGarEPP_Disp, &form->m_bGarEPA_Disp, &form->m_bGarEPP25_Disp, &form->m_bGarDIMTI_Disp,
              &form->m_bGarDID_Disp, &form->m_bGarRIP_Disp, &form->m_bGarGA_Disp, &form->m_bGarAE_Disp})
            *disp = true;
    }

    // What a full recompute runs: the premiums on their own amounts, then RIP on those, then
    // the waivers on all of them, and the display of every premium and total.
    void recompute()
    {
        form->CALC_PrimeBase();
        form->CALC_GarDIMTI();
        form->CALC_GarDID();
        form->CALC_GarGA();
        form->CALC_GarAE();
        form->CALC_GarRIP();
        form->CALC_GarEPP();
        form->CALC_GarEPA();
        form->CALC_GarEPP25();
        form->Afficher_FormaterCalculs();
    }
};

// One full premium recompute of the form. Counters per recompute: "lookups", the premiums asked
// of the rate module (the children's rider is priced without a table), and "refilters", those
// of them that had to filter their table again (the one-entry cache missed).
void BM_RecomputeAllPremiums(benchmark::State &state)
{
    MessageBox::clearShown();
    Quotation q;
    q.recompute();
    if (failed(state))
        return;
    if (q.form->m_cur_Total_PrimeA == Currency()) {
        state.SkipWithError("the sample rates price no premium");
        return;
    }
    const int lookups = frmCalc_T100::NbConsultationsTaux();
    const int refilters = modT100::NbFiltresChanges();
    for (auto _ : state)
        q.recompute();
    failed(state);
    const double n = double(state.iterations());
    state.counters["lookups"] = double(frmCalc_T100::NbConsultationsTaux() - lookups) / n;
    state.counters["refilters"] = double(modT100::NbFiltresChanges() - refilters) / n;
}
BENCHMARK(BM_RecomputeAllPremiums)->Unit(benchmark::kMicrosecond);

// One T100 illustration of that submission, every rider listed: its rows (header, coverages,
// the cash values to age 100), the layout of every page and the PDF. Counter: "pages".
void BM_IllustrationPdf(benchmark::State &state)
{
    MessageBox::clearShown();
    Quotation q;
    q.recompute();
    q.listAllRiders();
    const QString pdf = QDir(q.folder.dir.path()).filePath(QStringLiteral("T100.pdf"));
    for (auto _ : state) {
        if (!q.form->Rap_Preparer_Main() || failed(state))
            break;
        T100Reports::CRW_T100_DSR().renderToPdf(pdf);
    }
    state.counters["pages"] = double(T100Reports::CRW_T100_DSR().lastLayout().pageCount);
}
BENCHMARK(BM_IllustrationPdf)->Unit(benchmark::kMillisecond);

// The View/Print button on that submission, every rider listed: from the click to the preview's
// first page on screen. Each run is the first View/Print of its quote (the base amount changes
// between runs, untimed); the preview window was loaded at start-up and each preview is closed
// with its close button. Counter: "pages".
void viewPrint(benchmark::State &state, bool warm)
{
    MessageBox::clearShown();
    formInstance<frmCrViewer>();
    Quotation q;
    q.listAllRiders();
    product_bench::viewPrintRuns(state, warm, q.form->cmdToolBar[3], [&](int run) {
        q.form->m_curMtBase = Currency::fromUnits(100000 + 1000 * (run % 50));
        q.recompute();
    });
    state.counters["pages"] = double(T100Reports::CRW_T100_DSR().lastLayout().pageCount);
}
const bool viewPrintRegistered = product_bench::registerViewPrint(viewPrint);

}  // namespace

int main(int argc, char **argv)
{
    return product_bench::run(argc, argv);
}
