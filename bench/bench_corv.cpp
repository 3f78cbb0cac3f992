// Corvantique rate lookups on the sample rates of the program folder: build/bench/brevio-bench-corv
#include "ClientScreen.h"
#include "CorvReports.h"
#include "MessageBox.h"
#include "ProductForms.h"
#include "Settings.h"
#include "frmCalc_Corv.h"
#include "modMain.h"
#include "report/Report.h"
#include "mod_Corv.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "ProductBench.h"

#include <benchmark/benchmark.h>

namespace {

using product_bench::failed;
using product_bench::ProgramFolder;
using product_bench::Screen;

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

// Marc Gagnon, 40, client of Isabelle Tremblay, as the client screen hands him over.
ReportIdentity marcGagnon()
{
    ReportIdentity id;
    id.lngNoAss = 1001;
    id.Prenom = QStringLiteral("Marc");
    id.Nom = QStringLiteral("Gagnon");
    id.Adresse = QStringLiteral("245, boulevard des Laurentides");
    id.Ville = QStringLiteral("Laval");
    id.Prov = QStringLiteral("QC");
    id.CdPostal = QStringLiteral("H7G 2V4");
    id.Tel = QStringLiteral("(450) 555-0142");
    id.Sexe = QStringLiteral("H");
    id.Fumeur = QStringLiteral("Non");
    id.DtNais = QDate::currentDate().addYears(-40).addDays(-30);
    id.iAge = id.iAgeDernierAniv = 40;
    id.lngNoRep = 2;
    id.Re_Prenom = QStringLiteral("Isabelle");
    id.Re_Nom = QStringLiteral("Tremblay");
    id.Re_Adresse = QStringLiteral("1200, rue Sherbrooke Ouest, bureau 800");
    id.Re_Ville = QStringLiteral("Montréal");
    id.Re_Prov = QStringLiteral("QC");
    id.Re_CdPostal = QStringLiteral("H3A 1H6");
    id.Re_Tel = QStringLiteral("(514) 555-0187");
    return id;
}

// The form holding a quote with every coverage chosen, the most a recomputation prices: a man of
// 40, non-smoker, class 4A; T1 100 000 with an option of 50 000, MMA 100 000, the children; a
// spouse of 38 with T1 and MMA of 50 000; both tiers of 2 000 and 1 000 to 65 after 90 days with
// their three riders, the overhead of 1 000; health with drugs, dental, critical illness 50 000.
struct Quotation {
    ProgramFolder folder{"TQ_Taux.mdb", "TQ_Rap.mdb", "TQ_Assur.mdb", "Brevio.ini"};
    Screen screen;
    frmCalc_Corv *form = nullptr;

    Quotation()
    {
        mod_Corv::Initialiser_RecordSets();
        frmCalc_Corv::Register();
        screen.id = marcGagnon();
        ClientScreen::setLoaded(&screen);
        ProductForms::Product &p = ProductForms::product(ProductForms::Corvantique);
        Form *f = p.load();
        p.setClient(f, ProductForms::Client{1001, QStringLiteral("Gagnon"), QStringLiteral("Marc"), QStringLiteral("H"),
                                            QStringLiteral("Non"), 40});
        p.Init_Assure(f);
        form = static_cast<frmCalc_Corv *>(f);

        frmCalc_Corv &q = *form;
        q.m_sCdClasse = QStringLiteral("4A");
        q.m_bClasseValide = q.m_bClassePro = true;
        q.m_bErr_VIE_Obligatoire = false;
        q.m_b_Gar_VIE_T1 = q.m_b_Gar_VIE_MMA = q.m_b_Gar_VIE_PAC = true;
        q.m_VIE_T1_curMtIndem = q.m_VIE_MMA_curMtIndem = Currency::fromUnits(100000);
        q.m_VIE_T1_BAGA_curMt = Currency::fromUnits(50000);
        q.m_b_Conj = q.m_b_Gar_Vie_Conj_T1 = true;
        q.m_Conj_iAgeDernierAniv = 38;
        q.m_Conj_Sexe = QStringLiteral("F");
        q.m_Conj_Fumeur = QStringLiteral("Non");
        q.m_VIE_Conj_T1_curMtIndem = q.m_VIE_Conj_curMtMMA = Currency::fromUnits(50000);
        q.m_b_Gar_INVAL_1 = q.m_b_Gar_INVAL_2 = q.m_b_Gar_INVAL_FGE = true;
        q.m_b_Gar_INVAL_1_Partiel = q.m_b_Gar_INVAL_1_Index = q.m_b_Gar_INVAL_1_BAGA = true;
        q.m_b_Gar_INVAL_2_Partiel = q.m_b_Gar_INVAL_2_Index = q.m_b_Gar_INVAL_2_BAGA = true;
        q.m_Inval_1_curMtIndem = Currency::fromUnits(2000);
        q.m_Inval_2_curMtIndem = q.m_Inval_FGE_curMtIndem = Currency::fromUnits(1000);
        q.m_Inval_1_iNbDuree = q.m_Inval_2_iNbDuree = 65;
        q.m_Inval_1_iNbCarence = q.m_Inval_2_iNbCarence = 90;
        q.m_Inval_1_iNbOccPropre = q.m_Inval_2_iNbOccPropre = 2;
        q.m_Inval_1_CdIndex = q.m_Inval_2_CdIndex = QStringLiteral("IPC");
        q.m_Inval_1_BAGA_curMt = Currency::fromUnits(1000);
        q.m_Inval_2_BAGA_curMt = QStringLiteral("500");
        q.m_b_Gar_MAL_Base = q.m_b_Gar_MAL_Dentaire = q.m_b_Gar_MAL_Redoute = true;
        q.m_MAL_CdProtect = QStringLiteral("F");
        q.m_b_MAL_Medicament = true;
        q.m_MAL_Redoute_curMtIndem = Currency::fromUnits(50000);
        q.Set_Save_Print_Selon_Err();
    }
    // The illustration names the spouse and two children and lists every coverage.
    void listEverything()
    {
        frmCalc_Corv &f = *form;
        f.m_Conj_Prenom = QStringLiteral("Julie");
        f.m_Conj_Nom = QStringLiteral("Gagnon");
        f.m_Conj_DtNais = QDate::currentDate().addYears(-38).addDays(-60);
        f.m_iNbPAC = 2;
        for (bool *disp : {&f.m_b_Gar_VIE_T1_Disp, &f.m_b_Gar_VIE_T1_BAGA_Disp, &f.m_b_Gar_VIE_MMA_Disp,
                           &f.m_b_Gar_Vie_Conj_T1_Disp, &f.m_b_Gar_VIE_PAC_Disp, &f.m_b_Gar_INVAL_1_Disp,
                           &f.m_b_Gar_INVAL_1_Partiel_Disp, &f.m_b_Gar_INVAL_1_Index_Disp, &f.m_b_Gar_INVAL_1_BAGA_Disp,
                           &f.m_b_Gar_INVAL_2_Disp, &f.m_b_Gar_INVAL_2_Partiel_Disp, &f.m_b_Gar_INVAL_2_Index_Disp,
                           &f.m_b_Gar_INVAL_2_BAGA_Disp, &f.m_b_Gar_INVAL_FGE_Disp, &f.m_b_Gar_MAL_Base_Disp,
                           &f.m_b_Gar_MAL_Dentaire_Disp, &f.m_b_Gar_MAL_Redoute_Disp})
            *disp = true;
    }

    ~Quotation()
    {
        // Nothing to save: no question on the way out.
        form->m_bDataChanged = false;
        form->Unload();
        ClientScreen::setDestroyed(&screen);
    }
};

// One CALC_Tout of the whole quote, as the client binding runs it after an age change. Counter
// per recomputation: "refilters", the rate lookups that had to filter their table again (the
// insured's and the spouse's ages take turns on the T1 table).
void BM_CalcTout(benchmark::State &state)
{
    MessageBox::clearShown();
    Quotation q;
    q.form->CALC_Tout();
    if (failed(state))
        return;
    q.form->Afficher_FormaterCalculs();
    if (q.form->m_Inval_S_Tot_curPrime_Ann == Currency() || q.form->m_MAL_S_Tot_curPrime_Ann == Currency()
        || q.form->m_Vie_Conj_MMA_curPrime_Ann == Currency()) {
        state.SkipWithError("the sample rates do not price the whole quote");
        return;
    }
    const int refilters = mod_Corv::NbFiltresChanges();
    for (auto _ : state)
        q.form->CALC_Tout();
    failed(state);
    state.counters["refilters"] = double(mod_Corv::NbFiltresChanges() - refilters) / double(state.iterations());
}
BENCHMARK(BM_CalcTout)->Unit(benchmark::kMicrosecond);

// One Corvantique illustration of that quote, every coverage listed: its rows (header, the 18
// coverage lines), the layout of every page and the PDF. Counter: "pages".
void BM_IllustrationPdf(benchmark::State &state)
{
    MessageBox::clearShown();
    Quotation q;
    q.listEverything();
    frmCalc_Corv &f = *q.form;
    f.CALC_Tout();
    const QString pdf = QDir(q.folder.dir.path()).filePath(QStringLiteral("Corvantique.pdf"));
    for (auto _ : state) {
        if (!f.Rap_Preparer_Main() || failed(state))
            break;
        CorvReports::CRW_CORV_DSR().renderToPdf(pdf);
    }
    state.counters["pages"] = double(CorvReports::CRW_CORV_DSR().lastLayout().pageCount);
}
BENCHMARK(BM_IllustrationPdf)->Unit(benchmark::kMillisecond);

// The View/Print button on that quote, every coverage listed: from the click to the preview's
// first page on screen. Each run is the first View/Print of its quote (the life amount changes
// between runs, untimed); the preview window was loaded at start-up and each preview is closed
// with its close button. Counter: "pages".
void viewPrint(benchmark::State &state, bool warm)
{
    MessageBox::clearShown();
    formInstance<frmCrViewer>();
    Quotation q;
    q.listEverything();
    frmCalc_Corv &f = *q.form;
    product_bench::viewPrintRuns(state, warm, f.cmdToolBar[3], [&](int run) {
        f.m_VIE_T1_curMtIndem = Currency::fromUnits(100000 + 1000 * (run % 50));
        f.CALC_Tout();
    });
    state.counters["pages"] = double(CorvReports::CRW_CORV_DSR().lastLayout().pageCount);
}
const bool viewPrintRegistered = product_bench::registerViewPrint(viewPrint);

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
