// Velmora premiums and illustration on the shipped sample databases: build/bench/brevio-bench-velmora
#include "ClientScreen.h"
#include "MessageBox.h"
#include "ProductForms.h"
#include "Settings.h"
#include "TQ_Barcode.h"
#include "VelmoraReports.h"
#include "frmCalc_Velmora.h"
#include "frmVelmo_Choix_Impresion.h"
#include "modMain.h"
#include "mod_Velmora.h"
#include "report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "ProductBench.h"

#include <benchmark/benchmark.h>

namespace {

using product_bench::failed;
using product_bench::ProgramFolder;
using product_bench::Screen;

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

// The form on a saved submission of the typical kind above, every section of the illustration
// chosen, as the view/print button has it before the rows are prepared.
struct SavedSubmission {
    ProgramFolder folder;
    Screen screen;
    frmCalc_Velmora *form = nullptr;

    SavedSubmission()
    {
        mod_Velmora::Initialiser_RecordSets();
        frmCalc_Velmora::Register();
        screen.id.lngNoAss = 1001;
        screen.id.Nom = QStringLiteral("Gagnon");
        screen.id.Prenom = QStringLiteral("Lucie");
        screen.id.Sexe = QStringLiteral("H");
        screen.id.Fumeur = QStringLiteral("Non");
        screen.id.DtNais = QDate(1979, 3, 1);
        screen.id.iAge = 45;
        ClientScreen::setLoaded(&screen);
        ProductForms::Product &p = ProductForms::product(ProductForms::Velmora);
        ProductForms::Client c{1001, screen.id.Nom, screen.id.Prenom, screen.id.Sexe, screen.id.Fumeur, 45};
        Form *f = p.load();
        p.setClient(f, c);
        p.Init_Lang(f);
        p.Init_Assure(f);
        form = static_cast<frmCalc_Velmora *>(f);
        form->opt_Mal_Grave[1]->click();
        for (int i = 0; i < 3; ++i)
            form->chk_Gar[i]->click();
        form->cmdToolBar_Click(4);
        form->m_b_Sec_Couv = form->m_b_Sec_Somaire = form->m_b_Sec_ResumeProtect = true;
        form->m_b_Sec_Desc_Mal = form->m_b_Sec_Desc_Assistance = form->m_b_Sec_Statistique = true;
    }
    ~SavedSubmission()
    {
        form->Unload();
        ClientScreen::setDestroyed(&screen);
    }
};

// What the view/print button does once the sections are chosen, before the preview: the four
// barcode pictures of the submission, then the rows in French. False when a step failed.
bool prepareIllustration(SavedSubmission &s)
{
    for (int n = 0; n < 4; ++n)
        QFile::remove(TQ_Barcode::Fichier_Image(n));
    TQ_Barcode barcode;
    barcode.Client(s.screen.Identite_Rapport());
    barcode.Velmora(BarcodeSubmission::from(*s.form));
    barcode.EncodeBarcode(QStringLiteral("8"), QStringLiteral("1"));
    for (int n = 0; n < 4; ++n)
        if (!QFile::exists(TQ_Barcode::Fichier_Image(n)))
            return false;
    return s.form->Rap_Preparer_Main();
}

// The rows of one illustration: header, coverages, comparison, requirements, refund table.
void BM_IllustrationRows(benchmark::State &state)
{
    SavedSubmission s;
    for (auto _ : state) {
        if (!s.form->Rap_Preparer_Main() || failed(state))
            break;
    }
}
BENCHMARK(BM_IllustrationRows)->Unit(benchmark::kMillisecond);

// The whole illustration as view/print makes it: the barcode pictures, the rows, the layout of
// every page and the PDF.
void BM_IllustrationPdf(benchmark::State &state)
{
    SavedSubmission s;
    const QString pdf = QDir(s.folder.dir.path()).filePath(QStringLiteral("Velmora.pdf"));
    for (auto _ : state) {
        if (!prepareIllustration(s)) {
            state.SkipWithError("the barcode pictures or the rows could not be made");
            break;
        }
        if (failed(state))
            break;
        VelmoraReports::CR_Velm().renderToPdf(pdf);
    }
    state.counters["pages"] = double(VelmoraReports::CR_Velm().lastLayout().pageCount);
}
BENCHMARK(BM_IllustrationPdf)->Unit(benchmark::kMillisecond);

// The representative answers the print-sections dialog at once: every section, then OK.
void answerAllSections()
{
    MessageBox::setNextDialogAction([](QDialog *dialog) {
        auto *choix = qobject_cast<frmVelmo_Choix_Impresion *>(dialog);
        if (!choix)
            return int(QDialog::Rejected);
        for (QCheckBox *box : choix->chk_Section)
            box->setChecked(true);
        choix->cmdFrame[0]->click();
        return choix->result();
    });
}

// The View/Print button on that submission, all sections, barcodes included: from the click to
// the preview's first page on screen. Each run is the first View/Print of its quote (the amount
// changes between runs, untimed); the preview window was loaded at start-up and each preview is
// closed with its close button. A warm process has shown one illustration before the runs.
// Counter: "pages".
void viewPrint(benchmark::State &state, const char *langue, bool warm)
{
    MessageBox::clearShown();
    g_s_Langue = QLatin1String(langue);
    formInstance<frmCrViewer>();
    SavedSubmission s;
    product_bench::viewPrintRuns(state, warm, s.form->cmdToolBar[3], [&](int run) {
        s.form->m_cur_MtMalGrave = Currency::fromUnits(50000 + 1000 * (run % 50));
        s.form->CALC_Tout();
        answerAllSections();
    });
    const report::Report &r = langue[0] == 'A' ? VelmoraReports::CRA_Velm() : VelmoraReports::CR_Velm();
    state.counters["pages"] = double(r.lastLayout().pageCount);
    g_s_Langue = QStringLiteral("F");
}
const bool viewPrintRegistered =
    product_bench::registerViewPrint([](benchmark::State &state, bool warm) { viewPrint(state, "F", warm); });
void BM_ViewPrintEnglish(benchmark::State &state)
{
    viewPrint(state, "A", true);
}
BENCHMARK(BM_ViewPrintEnglish)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return product_bench::run(argc, argv);
}
