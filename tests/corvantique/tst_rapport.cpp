// The Corvantique illustration as the view/print button prepares it: the header row, the coverage
// rows taken from the form and their master texts, the cash values, the pages the report prints,
// a preparation that fails, and a report database that no illustration changes.
#include "CorvFixture.h"
#include "CorvReports.h"
#include "FormFixture.h"
#include "Money.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modUtil.h"
#include "report/Report.h"

#include <QSet>
#include <functional>
#include <tuple>

using namespace corv_form_test;

using Setup = std::function<void(frmCalc_Corv &)>;
// Needed for QTest::addColumn and QFETCH to carry a std::function in a data row. The macro
// specialises a Qt template, so it must stand at global scope, ahead of the unnamed namespace. A
// row can then hold the very code that prepares the form.
Q_DECLARE_METATYPE(Setup)
using Identity = std::function<void(ReportIdentity &)>;
// The same need for the rows of particulars_data, whose functions change the identity given to the
// report and not the form.
Q_DECLARE_METATYPE(Identity)

namespace {

using corv_test::readLog;
using product_form_test::fileHash;
using product_form_test::Row;
using product_form_test::rowsOf;
using product_form_test::seqs;
using product_form_test::StandInScreen;
using product_form_test::textOrNull;

const QString CrLf = QStringLiteral("\r\n");

// The longest first name the spouse's box takes.
const QString LongestSpousePrenom = QStringLiteral("Anne-Marguerite-Wilhelmina-Bernadette-Maximiliana");

// Returned by reference: the data sources that the form binds during its preparation are read back
// through this same report, and its pages are laid out from them. The tests therefore look at it
// only after viewPrint or Rap_Preparer_Main.
report::Report &rapport()
{
    return CorvReports::CRW_CORV_DSR();
}

// Presses the view/print button and gives back a count: the tests expect 1 when the illustration
// is shown and 0 when its preparation stops on an error.
int viewPrint(frmCalc_Corv *f)
{
    return product_form_test::viewPrint(f->cmdToolBar[3]);
}

QList<Row> header()
{
    return rowsOf(rapport().dataSource());
}

// The amounts subreport is read by default. viewPrintShowsTheIllustration checks that the
// descriptions subreport yields the same coverage numbers, so the other tests read just this one.
QList<Row> coverages(const char *sousRapport = "SubGarantiesMontants")
{
    return rowsOf(rapport().subreport(QLatin1String(sousRapport)).dataSource());
}

// A currency column as the test compares it: its amount in units, or "<Null>".
QString amount(const QVariant &v)
{
    // A null column and an amount of zero must not look alike, because some coverages write no
    // amount at all. QString::number keeps six significant digits and drops trailing zeros: 2709
    // cents give "27.09" and 30100 cents give "301", while a million would read "1e+06".
    return !v.isValid() || v.isNull() ? QStringLiteral("<Null>") : QString::number(v.value<Currency>().toDouble());
}

// No coverage at all, so that a case chooses exactly what it lists.
void noCoverage(frmCalc_Corv &f)
{
    // Both the choice flags and their _Disp partners, which say that a coverage is available, are
    // cleared, because some coverages are listed on the _Disp flag without the choice. The T1
    // amount and premiums priced by open() are left in place, so a case that needs other figures
    // must set them itself.
    for (bool *b : {&f.m_b_Gar_VIE_T1,           &f.m_b_Gar_VIE_T1_Disp,
                    &f.m_b_Gar_VIE_T1_BAGA_Disp, &f.m_b_Gar_VIE_T100,
                    &f.m_b_Gar_VIE_T100_Disp,    &f.m_b_Gar_VIE_T100_BAGA_Disp,
                    &f.m_b_Gar_VIE_MMA,          &f.m_b_Gar_VIE_MMA_Disp,
                    &f.m_b_Gar_Vie_Conj_T1,      &f.m_b_Gar_Vie_Conj_T1_Disp,
                    &f.m_b_Gar_Vie_Conj_T100,    &f.m_b_Gar_Vie_Conj_T100_Disp,
                    &f.m_b_Gar_VIE_PAC,          &f.m_b_Gar_VIE_PAC_Disp,
                    &f.m_b_Gar_INVAL_1,          &f.m_b_Gar_INVAL_1_Disp,
                    &f.m_b_Gar_INVAL_1_Partiel,  &f.m_b_Gar_INVAL_1_Partiel_Disp,
                    &f.m_b_Gar_INVAL_1_Index,    &f.m_b_Gar_INVAL_1_Index_Disp,
                    &f.m_b_Gar_INVAL_1_BAGA,     &f.m_b_Gar_INVAL_1_BAGA_Disp,
                    &f.m_b_Gar_INVAL_2,          &f.m_b_Gar_INVAL_2_Disp,
                    &f.m_b_Gar_INVAL_2_Partiel,  &f.m_b_Gar_INVAL_2_Partiel_Disp,
                    &f.m_b_Gar_INVAL_2_Index,    &f.m_b_Gar_INVAL_2_Index_Disp,
                    &f.m_b_Gar_INVAL_2_BAGA,     &f.m_b_Gar_INVAL_2_BAGA_Disp,
                    &f.m_b_Gar_INVAL_FGE,        &f.m_b_Gar_INVAL_FGE_Disp,
                    &f.m_b_Gar_MAL_Base,         &f.m_b_Gar_MAL_Base_Disp,
                    &f.m_b_Gar_MAL_Dentaire,     &f.m_b_Gar_MAL_Dentaire_Disp,
                    &f.m_b_Gar_MAL_Redoute,      &f.m_b_Gar_MAL_Redoute_Disp,
                    &f.m_b_MAL_Medicament})
        *b = false;
    // Flags are not enough: the spouse's MMA row appears as soon as its amount is not zero, and a
    // T100 amount brings the cash values. These amounts must be zero for a case to start from an
    // empty list.
    for (Currency *c : {&f.m_VIE_T1_BAGA_curMt, &f.m_VIE_T100_BAGA_curMt, &f.m_VIE_MMA_curMtIndem,
                        &f.m_VIE_Conj_curMtMMA, &f.m_VIE_T100_curMtIndem})
        *c = Currency();
}

// Every coverage the form offers, with distinct amounts and premiums: tier 1 inflation by the
// consumer price index, tier 2 fixed.
void everyCoverage(frmCalc_Corv &f)
{
    // The T100 flags are absent, so rows 3, 4 and 8 do not appear, and MMA gets only its _Disp
    // flag, which is enough for its row. Callers start from a form made by open() or its like and
    // can override any amount afterwards. Nothing is priced here: premiums change only if the
    // caller runs CALC_Tout.
    for (bool *b : {&f.m_b_Gar_VIE_T1,           &f.m_b_Gar_VIE_T1_Disp,
                    &f.m_b_Gar_VIE_T1_BAGA_Disp, &f.m_b_Gar_VIE_MMA_Disp,
                    &f.m_b_Gar_Vie_Conj_T1,      &f.m_b_Gar_Vie_Conj_T1_Disp,
                    &f.m_b_Gar_VIE_PAC,          &f.m_b_Gar_VIE_PAC_Disp,
                    &f.m_b_Gar_INVAL_1,          &f.m_b_Gar_INVAL_1_Disp,
                    &f.m_b_Gar_INVAL_1_Partiel,  &f.m_b_Gar_INVAL_1_Partiel_Disp,
                    &f.m_b_Gar_INVAL_1_Index,    &f.m_b_Gar_INVAL_1_Index_Disp,
                    &f.m_b_Gar_INVAL_1_BAGA,     &f.m_b_Gar_INVAL_1_BAGA_Disp,
                    &f.m_b_Gar_INVAL_2,          &f.m_b_Gar_INVAL_2_Disp,
                    &f.m_b_Gar_INVAL_2_Partiel,  &f.m_b_Gar_INVAL_2_Partiel_Disp,
                    &f.m_b_Gar_INVAL_2_Index,    &f.m_b_Gar_INVAL_2_Index_Disp,
                    &f.m_b_Gar_INVAL_2_BAGA,     &f.m_b_Gar_INVAL_2_BAGA_Disp,
                    &f.m_b_Gar_INVAL_FGE,        &f.m_b_Gar_INVAL_FGE_Disp,
                    &f.m_b_Gar_MAL_Base,         &f.m_b_Gar_MAL_Base_Disp,
                    &f.m_b_Gar_MAL_Dentaire,     &f.m_b_Gar_MAL_Dentaire_Disp,
                    &f.m_b_Gar_MAL_Redoute,      &f.m_b_Gar_MAL_Redoute_Disp})
        *b = true;
    f.m_VIE_T1_curMtIndem = dollars(100000);
    f.m_VIE_T1_BAGA_curMt = dollars(50000);
    f.m_VIE_MMA_curMtIndem = dollars(100000);
    f.m_VIE_Conj_T1_curMtIndem = dollars(50000);
    f.m_VIE_Conj_curMtMMA = dollars(20000);
    f.m_Inval_1_curMtIndem = dollars(2000);
    f.m_Inval_1_iNbDuree = 65;
    f.m_Inval_1_iNbCarence = 30;
    f.m_Inval_1_iNbOccPropre = 2;
    // IPC on tier 1 selects coverage row 13, and the Fixe given to tier 2 below selects row 17.
    // The other two inflation rows, 12 and 18, are left out of EveryRow for that reason.
    f.m_Inval_1_CdIndex = QStringLiteral("IPC");
    f.m_Inval_1_BAGA_curMt = dollars(1000);
    f.m_Inval_2_curMtIndem = dollars(1000);
    f.m_Inval_2_iNbDuree = 5;
    f.m_Inval_2_iNbCarence = 90;
    f.m_Inval_2_iNbOccPropre = 5;
    f.m_Inval_2_CdIndex = QStringLiteral("Fixe");
    // This amount is held as text, unlike its tier 1 partner, which is a Currency; the preparation
    // has to convert it.
    f.m_Inval_2_BAGA_curMt = QStringLiteral("500");
    f.m_Inval_FGE_curMtIndem = dollars(1500);
    f.m_MAL_CdProtect = QStringLiteral("F");
    f.m_MAL_Redoute_curMtIndem = dollars(50000);
}

// The coverage numbers that everyCoverage produces, in the order the report lists them: 18 of the
// 23. Left out are 3, 4 and 8 for T100, and 12 and 18, since each tier has one kind of inflation.
// A change to everyCoverage must be matched here.
const QList<int> EveryRow = {1, 2, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};

}  // namespace

// Each slot opens a form through one of the open helpers, changes the form's members directly
// where typing would add nothing, prepares the report and then reads the rows or the laid-out
// pages. The helpers share m_fx, which gives the form and the databases, and m_screen, whose
// identity supplies the client's and the representative's particulars; both are renewed around
// each data row by init and cleanup.
class TestCorvRapport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewPrintShowsTheIllustration();
    void pdfNamedAfterTheClient();
    void everySectionPrinted();
    void everyPageReadsWhole_data();
    void everyPageReadsWhole();
    void everyPageKeepsOneRhythm_data();
    void everyPageKeepsOneRhythm();
    void valuesStartInLine_data();
    void valuesStartInLine();
    void largestAmountsPrintedWhole_data();
    void largestAmountsPrintedWhole();
    void neighboursStandApart();
    void namesPrintedWhole_data();
    void namesPrintedWhole();
    void particulars_data();
    void particulars();
    void oneWordNamesStayInTheirColumns();
    void detailsInColumns();
    void headerRow_data();
    void headerRow();
    void lifeRows_data();
    void lifeRows();
    void disabilityAndHealthRows_data();
    void disabilityAndHealthRows();
    void healthBaseTitleWithDrugs_data();
    void healthBaseTitleWithDrugs();
    void twoClientsInARowShowOnlyTheSecond();
    void newClientNotSavedHasNumberZero();
    void missingMasterTextStopsThePreparation_data();
    void missingMasterTextStopsThePreparation();
    void cashValueColumns_data();
    void cashValueColumns();
    void cashValueWholeDollars();
    void missingAgeLeavesNoCashValues();

private:
    // Client `no` (a woman of 30 unless told) handed over, class 4A, T1 of 100 000 priced.
    frmCalc_Corv *open(qint16 age = 30, qint32 no = 1001, const QString &prenom = QStringLiteral("Lucie"));
    // Closes a form before the end of its test, for those that open a second one or compare the
    // database file.
    void closeForm(frmCalc_Corv *f);
    // A client of the longest identity at 40, a spouse of the longest name, five dependants and
    // every coverage at a large amount, priced once `plusGrands` has raised what it raises, with
    // cash values every year to 100.
    frmCalc_Corv *openLongest(const std::function<void(frmCalc_Corv &)> &plusGrands = {});
    // The same quote for an ordinary client and, when `conjoint`, an ordinary spouse, with that many
    // dependants and every coverage of `everyCoverage` that they allow, priced, with cash values.
    frmCalc_Corv *openFamily(bool conjoint, int enfants);
    // The quote of the row of everyPageReadsWhole_data: the longest, or an ordinary family.
    frmCalc_Corv *openTheCase();
    // The cash values of `age` replaced by these (year, then the eight rates per 1000 in the
    // order woman smoker, woman non-smoker, man smoker, man non-smoker: cash, then paid-up).
    void cashRates(qint16 age, const QList<QList<double>> &rows);
    // Cash values of a client of 40 every year to 100, up to the whole amount.
    void cashValuesEveryYear();
    // Takes the file's path out of the report database's connection string, so that the file
    // itself can be hashed before and after an illustration.
    QString rapPath() const { return db::DataSource::parse(g_s_Cnx_Rap).path; }
    FormFixture m_fx;
    StandInScreen m_screen;
};

void TestCorvRapport::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvRapport::init()
{
    m_fx.setUp();
    m_screen.install();
}

void TestCorvRapport::cleanup()
{
    // The steps of init undone in reverse: a form left open by the test, also one that failed
    // halfway, goes first, while the screen and the databases it uses are still in place.
    product_form_test::unloadWithoutQuestion<frmCalc_Corv>();
    m_screen.remove();
    m_fx.tearDown();
}

frmCalc_Corv *TestCorvRapport::open(qint16 age, qint32 no, const QString &prenom)
{
    // The birth date falls 20 days before today less the age, so the birthday has just passed and
    // the age in full years is exact. For 30 years on 2024-06-15 it is 1994-05-26. The identity
    // goes to m_screen because the report's particulars come from there, while handOver gives the
    // same client to the form.
    m_screen.id = product_form_test::sampleIdentity(no, age, clients_test::today().addYears(-age).addDays(-20), prenom);
    m_fx.load();
    frmCalc_Corv *f =
        m_fx.handOver(client(no, age, QStringLiteral("F"), QStringLiteral("Non"), QStringLiteral("Gagnon"), prenom));
    typeClass(f, QStringLiteral("4A"));
    // Gives the form a priced T1, the one coverage that a test has if it adds nothing: coverage
    // row 1 with premiums above zero.
    enterT1(f, QStringLiteral("100000"));
    MessageBox::clearShown();
    return f;
}

void TestCorvRapport::closeForm(frmCalc_Corv *f)
{
    // The changed mark is dropped first, so the form has no unsaved work when it is unloaded. A
    // failed QVERIFY below leaves only this helper; the calling test is marked as failed but goes
    // on.
    f->m_bDataChanged = false;
    QVERIFY(f->Unload());
    // Objects released with deleteLater normally wait for the event loop, which a test does not
    // return to. Sending the deferred deletions now makes sure that the form is really gone before
    // another is opened or the file is hashed. The caller's pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCorvRapport::cashRates(qint16 age, const QList<QList<double>> &rows)
{
    // All rows of that age are removed first, so the table holds exactly the years given, and
    // calling again for the same age replaces and does not add. Other ages are untouched.
    m_fx.taux().Execute(QStringLiteral("DELETE FROM tblCorv_ValRachat WHERE Rachat_NbAge = ?"), {age});
    for (const QList<double> &r : rows) {
        // Each inner list must have nine numbers, as indexes 0 to 8 are read without a check: the
        // policy year, then four cash rates and four paid-up rates. They are bound by position, so
        // their order must stay that of the column names in the INSERT.
        QVariantList values{age, int(r[0])};
        for (int i = 1; i <= 8; ++i)
            values << r[i];
        m_fx.taux().Execute(
            QStringLiteral(
                "INSERT INTO tblCorv_ValRachat (Rachat_NbAge, Rachat_NbDuree, "
                "Mt_ValRachat_Fem_FumO, Mt_ValRachat_Fem_FumN, Mt_ValRachat_Hom_FumO, Mt_ValRachat_Hom_FumN, "
                "Mt_AssVieLib_Fem_FumO, Mt_AssVieLib_Fem_FumN, Mt_AssVieLib_Hom_FumO, Mt_AssVieLib_Hom_FumN) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
}

// --- The button and the pages -----------------------------------------------------------------

void TestCorvRapport::pdfNamedAfterTheClient()
{
    frmCalc_Corv *f = open(30, 1001, QStringLiteral("Zoé"));
    // The proposed name is made of the product, the client's full name with its accent kept, and
    // the day.
    QCOMPARE(product_form_test::proposedPdfName(f->cmdToolBar[3]),
             QStringLiteral("Corvantique - Zoé Gagnon - 2024-06-15.pdf"));
}

void TestCorvRapport::viewPrintShowsTheIllustration()
{
    frmCalc_Corv *f = open();
    // Taken once the form is open, so what is compared at the end is the effect of the
    // illustration and of closing the form, not of loading it.
    const QByteArray avant = fileHash(rapPath());
    // An empty hash would also equal an empty one at the end, and the last check would then prove
    // nothing.
    QVERIFY(!avant.isEmpty());
    QList<int> profondeurs;
    // Notes how many transactions are open on the form's report connection at the moment the
    // illustration is read.
    m_screen.pendantLecture = [&] { profondeurs << f->m_cnRap->transactionDepth(); };

    QCOMPARE(viewPrint(f), 1);

    // The header row: the client, his representative, the quote; no spouse.
    const QList<Row> h = header();
    QCOMPARE(h.size(), 1);
    const Row &r = h.first();
    QCOMPARE(r.value("As_NoAssure").toInt(), 1001);
    QCOMPARE(r.value("As_Prenom_Nom").toString(), QStringLiteral("Lucie Gagnon"));
    // As_Nom and Re_Prenom carry the letters a and b here; the names to print stand in
    // As_Prenom_Nom and Re_Prenom_Nom. Whoever changes the report's fields has to take the names
    // from those two.
    QCOMPARE(r.value("As_Nom").toString(), QStringLiteral("a"));
    QCOMPARE(r.value("Re_Prenom_Nom").toString(), QStringLiteral("Marc Tremblay"));
    QCOMPARE(r.value("Re_Prenom").toString(), QStringLiteral("b"));
    QCOMPARE(r.value("Corv_Classe").toString(), QStringLiteral("4A"));
    QCOMPARE(r.value("Corv_Age").toInt(), 30);
    QCOMPARE(r.value("Corv_CSST").toString(), QStringLiteral("Non"));
    QCOMPARE(r.value("Corv_Prenom_Nom_Conj").toString(), QStringLiteral("Aucun"));
    QCOMPARE(r.value("Corv_Sexe_Conj").toString(), QString());
    QCOMPARE(r.value("Corv_Fumeur_Conj").toString(), QString());
    // For a client without a spouse the birth date and the age must be null, which textOrNull
    // tells from an empty text. The checks on sex and smoker only require that nothing is there to
    // print.
    QCOMPARE(textOrNull(r.value("Corv_DtNais_Conj")), QStringLiteral("<Null>"));
    QCOMPARE(textOrNull(r.value("Corv_Age_Conj")), QStringLiteral("<Null>"));
    QCOMPARE(r.value("Corv_Exigence").toString(),
             QStringLiteral("Exigence du proposant :  ") + f->CALC_Exigence_Proposant());
    QCOMPARE(r.value("Corv_Exigence_Conj").toString(), QString());
    QCOMPARE(r.value("Corv_Message").toString(), QString());

    // One coverage row, T1, with the form's premiums; both coverage subreports read it.
    const QList<Row> c = coverages();
    QCOMPARE(seqs(c), QList<int>{1});
    QCOMPARE(seqs(coverages("SubGarantiesDescriptions")), QList<int>{1});
    QCOMPARE(c[0].value("Rpt_NoAssure").toInt(), 1001);
    QVERIFY(c[0].value("Rpt_bSelect").toBool());
    QCOMPARE(c[0].value("Rpt_CodeGarantie").toString(), QStringLiteral("T1"));
    QCOMPARE(c[0].value("Rpt_MtIndem").value<Currency>(), dollars(100000));
    // Checked before the two comparisons, which would otherwise also hold for a coverage that was
    // never priced, with zero on both sides.
    QVERIFY(f->m_VIE_T1_curPrime_Ann > Currency());
    QCOMPARE(c[0].value("Rpt_MtPrime_A").value<Currency>(), f->m_VIE_T1_curPrime_Ann);
    QCOMPARE(c[0].value("Rpt_MtPrime_M").value<Currency>(), f->m_VIE_T1_curPrime_Mens);
    for (const char *texte : {"Rpt_TxtCarence", "Rpt_TxtDuree", "Rpt_Occup", "Rpt_Info", "Rpt_Medic"})
        QCOMPARE(c[0].value(QLatin1String(texte)).toString(), QString());

    // No T100 amount: no cash values, and the pages do not show their part; nor the notice on
    // dependants. The footer carries the day's date.
    QCOMPARE(rowsOf(rapport().subreport(QStringLiteral("SubValeurRachat")).dataSource()).size(), 0);
    const report::Layout &pages = rapport().layOut();
    QVERIFY(pages.pageCount >= 2);
    QVERIFY(pages.sectionsNamed(QStringLiteral("SectionValeurs")).isEmpty());
    QVERIFY(pages.sectionsNamed(QStringLiteral("SectionMessage")).isEmpty());
    const QList<report::ObjectRecord> dates = pages.objectsNamed(QStringLiteral("txtDateImpression"));
    // As many dates as pages: the footer must carry one on each page. Only the first is compared
    // with the expected text.
    QCOMPARE(dates.size(), pages.pageCount);
    QCOMPARE(dates.first().text, modUtil::FormatDateImpression(QStringLiteral("F")));

    // Inside a transaction, rolled back: the report database is as it was.
    QCOMPARE(profondeurs, QList<int>{1});
    QCOMPARE(f->m_cnRap->transactionDepth(), 0);
    QCOMPARE(status(f), QString());
    // The file is hashed only after the form is closed, so that anything written on closing would
    // be caught as well. Because all its bytes are compared, one row left behind would change the
    // result.
    closeForm(f);
    QCOMPARE(fileHash(rapPath()), avant);
}

void TestCorvRapport::everySectionPrinted()
{
    // A spouse, five dependants and every coverage; a T100 amount brings the cash values.
    frmCalc_Corv *f = open(40);
    // The rates are changed while a first form is open; that form is then closed and a second one
    // opened, so the illustration comes from a form that started with the new rates in the table.
    cashRates(40, {{5, 1, 2, 3, 4, 5, 6, 7, 8}, {10, 2, 3, 4, 5, 6, 7, 8, 9}});
    closeForm(f);
    f = open(40);
    everyCoverage(*f);
    f->m_b_Conj = true;
    f->m_Conj_Prenom = QStringLiteral("Julie");
    f->m_Conj_Nom = QStringLiteral("Gagnon");
    f->m_iNbPAC = 5;
    // An amount without the T100 flags: it is enough to bring the cash values, yet adds no
    // coverage row, so the list below is still EveryRow.
    f->m_VIE_T100_curMtIndem = dollars(100000);
    // Calls the preparation directly, without the button and the viewer. The sources it binds stay
    // on the report, which is then laid out here.
    QVERIFY(f->Rap_Preparer_Main());

    QCOMPARE(seqs(coverages()), EveryRow);
    const report::Layout &pages = rapport().layOut();
    QCOMPARE(pages.sectionsNamed(QStringLiteral("SectionValeurs")).size(), 1);
    QCOMPARE(pages.sectionsNamed(QStringLiteral("SectionMessage")).size(), 1);
    // Gathers each printed text as one entry. The searches below therefore need an object whose
    // complete text matches, not a piece of a longer one.
    QStringList imprime;
    for (const report::ObjectRecord &o : pages.objects)
        imprime << o.text;
    QVERIFY(imprime.contains(QStringLiteral("Julie Gagnon")));
    QVERIFY(imprime.contains(QStringLiteral(
        "Contacter Ardenix Assurance pour confirmer la prime des garanties Maladie et Frais dentaires.")));
    // Every coverage's title and description is printed.
    for (const Row &c : coverages()) {
        QVERIFY2(imprime.contains(c.value("Rpt_TitreGarantie").toString()),
                 qPrintable(c.value("Rpt_TitreGarantie").toString()));
        QVERIFY(imprime.contains(c.value("Rpt_Texte_Memo").toString()));
    }
}

frmCalc_Corv *TestCorvRapport::openLongest(const std::function<void(frmCalc_Corv &)> &plusGrands)
{
    namespace longest = product_form_test::longest;
    m_screen.id = product_form_test::longestIdentity(1001, 40, clients_test::today().addYears(-40).addDays(-20));
    // The rates are written before the form is loaded, as in openFamily, so the form finds sixty
    // years of them.
    cashValuesEveryYear();
    m_fx.load();
    frmCalc_Corv *f =
        m_fx.handOver(client(1001, 40, QStringLiteral("F"), QStringLiteral("Non"), longest::Nom, longest::Prenom));
    typeClass(f, QStringLiteral("4A"));
    enterT1(f, QStringLiteral("500000"));
    // Overwrites the T1 amount typed just above with its own 100 000, which is why the amounts
    // that should be large are set again below. Moving this call further down would undo them.
    everyCoverage(*f);
    f->m_curMtSalaire = dollars(9999999);
    f->m_b_CSST = true;
    f->m_VIE_T1_curMtIndem = dollars(500000);
    f->m_VIE_T1_BAGA_curMt = dollars(150000);
    f->m_VIE_Conj_T1_curMtIndem = dollars(500000);
    f->m_MAL_Redoute_curMtIndem = dollars(500000);
    f->m_MAL_CdProtect = QStringLiteral("M");
    f->m_b_MAL_Medicament = true;
    f->m_b_Conj = true;
    f->m_Conj_Prenom = longest::Personne;
    f->m_Conj_Nom = longest::Nom;
    f->m_Conj_DtNais = QDate(1980, 2, 29);
    f->m_Conj_Sexe = QStringLiteral("H");
    f->m_Conj_Fumeur = QStringLiteral("Oui");
    f->m_Conj_iAgeDernierAniv = 44;
    f->m_iNbPAC = 5;
    f->m_b_Gar_VIE_MMA = true;
    // Runs after the fixed amounts and before CALC_Tout, so whatever the caller raises is included
    // in the premiums. A member that a caller changes after openLongest has returned, such as the
    // salary, is printed but not priced.
    if (plusGrands)
        plusGrands(*f);
    f->CALC_Tout();
    // A T100 amount brings the cash values.
    f->m_VIE_T100_curMtIndem = dollars(500000);
    MessageBox::clearShown();
    return f;
}

void TestCorvRapport::cashValuesEveryYear()
{
    QList<QList<double>> valeurs;
    for (int annee = 1; annee <= 60; ++annee) {
        // A rate per 1000 that grows by 17 a year and stops at the whole amount: 17 in year 1, 986
        // in year 58, then 1000 in years 59 and 60 where the product would be 1003 and 1020.
        // Starting at age 40, the sixty rows run from 41 to 100 and make a table long enough to
        // test page breaks.
        const double r = std::min(1000.0, 17.0 * annee);
        valeurs << QList<double>{double(annee), r, r, r, r, r, r, r, r};
    }
    cashRates(40, valeurs);
}

frmCalc_Corv *TestCorvRapport::openFamily(bool conjoint, int enfants)
{
    m_screen.id = product_form_test::sampleIdentity(1001, 40, clients_test::today().addYears(-40).addDays(-20));
    cashValuesEveryYear();
    m_fx.load();
    frmCalc_Corv *f = m_fx.handOver(client(1001, 40, QStringLiteral("F"), QStringLiteral("Non"),
                                           QStringLiteral("Gagnon"), QStringLiteral("Lucie")));
    typeClass(f, QStringLiteral("4A"));
    enterT1(f, QStringLiteral("100000"));
    // Turns on the spouse's and the children's coverages too, whatever the family; the lines below
    // take off those that this family cannot have, so they have to come after it.
    everyCoverage(*f);
    f->m_curMtSalaire = dollars(65000);
    f->m_b_Conj = conjoint;
    if (conjoint) {
        f->m_Conj_Prenom = QStringLiteral("Julie");
        f->m_Conj_Nom = QStringLiteral("Gagnon");
        f->m_Conj_DtNais = QDate(1982, 3, 9);
        f->m_Conj_Sexe = QStringLiteral("F");
        f->m_Conj_Fumeur = QStringLiteral("Non");
        f->m_Conj_iAgeDernierAniv = 42;
    } else {
        // Without a spouse the amount must go as well as the two flags, since the spouse's MMA is
        // listed from its amount alone.
        f->m_b_Gar_Vie_Conj_T1 = f->m_b_Gar_Vie_Conj_T1_Disp = false;
        f->m_VIE_Conj_curMtMMA = Currency();
    }
    f->m_iNbPAC = enfants;
    // The children's coverage follows the number of dependants: 0 switches off both of its flags.
    f->m_b_Gar_VIE_PAC = f->m_b_Gar_VIE_PAC_Disp = enfants > 0;
    // Priced once the family is settled, so the premiums match the coverages that remain.
    f->CALC_Tout();
    f->m_VIE_T100_curMtIndem = dollars(100000);
    MessageBox::clearShown();
    return f;
}

frmCalc_Corv *TestCorvRapport::openTheCase()
{
    // QFETCH reads the row being run, from a helper as well as from the test. Any test that calls
    // this must therefore have a data function with these three columns, which the others get by
    // calling everyPageReadsWhole_data.
    QFETCH(bool, longestValues);
    QFETCH(bool, conjoint);
    QFETCH(int, enfants);
    return longestValues ? openLongest() : openFamily(conjoint, enfants);
}

void TestCorvRapport::everyPageReadsWhole_data()
{
    QTest::addColumn<bool>("longestValues");
    QTest::addColumn<bool>("conjoint");
    QTest::addColumn<int>("enfants");
    // Only the first value matters in this row: openLongest sets its own spouse and five
    // dependants. The other two values describe the case but are not passed on.
    QTest::newRow("longest values, a spouse and five dependants") << true << true << 5;
    QTest::newRow("no spouse") << false << false << 0;
    QTest::newRow("a spouse and three dependants") << false << true << 3;
    QTest::newRow("a spouse and five dependants") << false << true << 5;
}

// Read as a client reads it: the longest identity the screens accept, a spouse of the longest
// name, five dependants and every coverage at the largest amount the form takes, or an ordinary
// family; every page shows its texts whole and no heading ends a page.
void TestCorvRapport::everyPageReadsWhole()
{
    QFETCH(bool, longestValues);
    frmCalc_Corv *f = openTheCase();

    QVERIFY(f->Rap_Preparer_Main());

    // Joined into one text so that, if the form did say something, the failure prints the messages
    // themselves and not just a differing count.
    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    if (longestValues)
        QCOMPARE(seqs(coverages()), EveryRow);
    // Makes sure that the cash value table is a long one before the page checks, which would pass
    // too easily on a table of a few rows.
    QVERIFY(rowsOf(rapport().subreport(QStringLiteral("SubValeurRachat")).dataSource()).size() > 10);
    // One output name per row, made from its label with hyphens for blanks: "no spouse" gives
    // "corvantique-no-spouse". The rows thus do not share one name.
    const QString nom = longestValues ? QStringLiteral("corvantique")
                                      : QStringLiteral("corvantique-%1").arg(QTest::currentDataTag()).replace(' ', '-');
    const report::Layout pages = TestSupport::renderPages(rapport(), nom);
    // The four checks look at the same rendered pages, each for a different fault: texts cut or
    // headings left at the foot, a section's end alone on a page, a body too close to the footer,
    // and a table begun with too few rows. Each list of findings must be empty, and its entries
    // are logged to tell what to look for.
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::tailsAlone(pages, {"Section6", "Section7"})),
             "the end of a section alone on a page (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::crowdingTheFooter(pages, QStringLiteral("Section7"))),
             "the body too near the footer (logged above)");
    QVERIFY2(TestSupport::noneLogged(TestSupport::tablesBegunShort(rapport(), pages)),
             "a table begun at the foot of a page with too few of its rows (logged above)");
}

void TestCorvRapport::everyPageKeepsOneRhythm_data()
{
    // Runs the same quotes as everyPageReadsWhole, so a row added there is tested for its spacing
    // as well.
    everyPageReadsWhole_data();
}

// The rhythm of the Velmora pages: every heading stands 14 pt under what is above it, a paragraph, a
// table's note, a notice or the particulars, every paragraph as far under its heading as the others,
// and paragraphs half a line apart.
void TestCorvRapport::everyPageKeepsOneRhythm()
{
    frmCalc_Corv *f = openTheCase();

    QVERIFY(f->Rap_Preparer_Main());

    TestSupport::Rhythm rythme;
    rythme.add(rapport().layOut(), {"Section6", "Section7"}, QString::fromLatin1(QTest::currentDataTag()));
    // Gaps can only be out of rhythm if some were measured. These two checks fail the test when
    // the headings are no longer recognised; at least two gaps under headings are needed for one
    // to be compared with another.
    QVERIFY(!rythme.aboveOtherHeadings.isEmpty());
    QVERIFY(rythme.underHeadings.size() >= 2);
    QVERIFY2(TestSupport::noneLogged(rythme.breaks(true)), "gaps out of rhythm (logged above)");
}

void TestCorvRapport::valuesStartInLine_data()
{
    // The same quotes again, with and without a spouse, since the spouse's section is one of the
    // two whose values are compared.
    everyPageReadsWhole_data();
}

// The particulars, the insured's details and the spouse's read as one block: the values of the
// captions one under the other start at one place, each clear of its caption.
void TestCorvRapport::valuesStartInLine()
{
    frmCalc_Corv *f = openTheCase();

    QVERIFY(f->Rap_Preparer_Main());

    // Only Section8 and SectionConjoint are examined, and together, so that a caption in one and a
    // caption in the other are held to the same line of values.
    const report::Layout &pages = rapport().layOut();
    QVERIFY2(TestSupport::noneLogged(TestSupport::valuesOutOfLine(pages, {"Section8", "SectionConjoint"})),
             "values out of line (logged above)");
}

void TestCorvRapport::largestAmountsPrintedWhole_data()
{
    // A row names the section and the object where the amount should be found, then the amount in
    // dollars. The literals are written as qint64 because Qt Test requires a value's type to be
    // exactly that of its column.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("objet");
    QTest::addColumn<qint64>("montant");
    // The amounts' column of the coverages, the narrowest, and the salary's place.
    QTest::newRow("life coverage") << "SubGarantiesMontants_Section2"
                                   << "Field12" << qint64(500000);
    QTest::newRow("the insurability option of T1") << "SubGarantiesMontants_Section2"
                                                   << "Field12" << qint64(150000);
    // The top of the salary bands by which the maximum disability benefit is found.
    QTest::newRow("salary") << "Section8"
                            << "Field57" << qint64(99999999);
}

// The largest amounts the form takes print whole in the narrowest column that holds them,
// neither cut nor broken over two lines, and so does every other number of the pages.
void TestCorvRapport::largestAmountsPrintedWhole()
{
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(qint64, montant);
    // The two MMA amounts are raised through the hook, before the pricing, so that their premiums
    // and the totals grow with them. The salary comes afterwards, as it only has to be printed.
    frmCalc_Corv *f = openLongest([](frmCalc_Corv &g) {
        g.m_VIE_MMA_curMtIndem = dollars(500000);
        g.m_VIE_Conj_curMtMMA = dollars(500000);
    });
    f->m_curMtSalaire = dollars(99999999);

    QVERIFY(f->Rap_Preparer_Main());

    const report::Layout pages = TestSupport::renderPages(rapport(), QStringLiteral("corvantique-montants"));
    // The expected text is made by the report's own formatter with whole dollars, so the test does
    // not depend on how thousands are separated or where the sign stands.
    const QString texte = report::formatValue(QVariant::fromValue(dollars(montant)), "currency:0");
    // Worked out before the first check because its message quotes the list: if the expected
    // amount is not found, the numbers that were cut or broken are shown beside it.
    const QStringList pasEntiers = TestSupport::numbersNotWhole(pages);
    // Contains and not equals: Field12 prints once for each coverage, so the amount looked for is
    // one among several.
    QVERIFY2(TestSupport::printedWhole(pages, section, objet).contains(texte),
             qPrintable(texte + QStringLiteral(" not printed whole; ") + pasEntiers.join(QStringLiteral("; "))));
    QVERIFY2(TestSupport::noneLogged(pasEntiers), "numbers not whole (logged above)");
}

// At the largest amounts the form takes and its longest texts (180 days of waiting, benefits to 65),
// every two neighbouring amounts or values of the coverages, of their total, of the cash values and
// of the insured's and the spouse's details stand a column gap apart; the totals stand under their
// columns' headings, as the premiums do.
void TestCorvRapport::neighboursStandApart()
{
    frmCalc_Corv *f = openLongest([](frmCalc_Corv &g) {
        g.m_VIE_MMA_curMtIndem = dollars(500000);
        g.m_VIE_Conj_curMtMMA = dollars(500000);
    });
    f->m_curMtSalaire = dollars(99999999);
    // Set after the pricing, as only the width of the printed texts counts here: "180 jours" is
    // what the neighbouring columns have to leave room for.
    f->m_Inval_1_iNbCarence = 180;
    f->m_Inval_1_iNbOccPropre = 5;

    QVERIFY(f->Rap_Preparer_Main());

    const report::Layout pages = TestSupport::renderPages(rapport(), QStringLiteral("corvantique-voisins"));
    const QStringList tableaux{"SubGarantiesMontants_Section2", "SubGarantiesMontants_Section3",
                               "SubValeurRachat_Section2", "Section8", "SectionConjoint"};
    // Five sections are measured with one least gap, 12 * 20 = 240 in the layout's unit. A new
    // table in the report has to be added to the list to be measured.
    QVERIFY2(TestSupport::noneLogged(TestSupport::tooClose(pages, tableaux, 12 * 20)),
             "neighbours too close (logged above)");
    QStringList lu;
    for (const report::ObjectRecord &o : pages.objects)
        if (o.section == QLatin1String("SubGarantiesMontants_Section2") && o.name == QLatin1String("Field13"))
            lu << o.text;
    // Shows that the long waiting period really was on the pages, so the gaps above were measured
    // against it and not against a shorter text.
    QVERIFY(lu.contains(QStringLiteral("180 jours")));
    // Each total's right edge: its heading's, and its premiums'.
    const auto droite = [&](const char *section, const char *objet) {
        QSet<int> bords;
        for (const report::ObjectRecord &o : pages.objectsNamed(QLatin1String(objet)))
            if (o.section == QLatin1String(section))
                bords.insert(o.textRect.right());
        return bords;
    };
    // Each triple names a heading, the premium printed under it and the total at the foot.
    for (const auto &[entete, prime, total] :
         {std::tuple{"Text7", "Field16", "Field20"}, std::tuple{"Text8", "Field17", "Field21"}}) {
        const QSet<int> sous = droite("SubGarantiesMontants_Section3", total);
        // Requiring exactly one edge for the total rules out both a total that moves and one that
        // is not found; without it two empty sets would compare as equal below.
        QCOMPARE(sous.size(), 1);
        QCOMPARE(droite("SubGarantiesMontants_Section1", entete), sous);
        QCOMPARE(droite("SubGarantiesMontants_Section2", prime), sous);
    }
}

void TestCorvRapport::namesPrintedWhole_data()
{
    namespace longest = product_form_test::longest;
    // Adds the columns and the client's and representative's rows. The spouse's row that follows
    // must give its values in that same order; its first one is left empty, and namesPrintedWhole
    // does not read that column.
    product_form_test::longestNameRows();
    QTest::newRow("spouse") << QString() << "SectionConjoint"
                            << "Field65" << LongestSpousePrenom + QLatin1Char(' ') + longest::Nom;
}

// The longest names the client, representative and spouse boxes take print whole, to their last
// letter.
void TestCorvRapport::namesPrintedWhole()
{
    namespace longest = product_form_test::longest;
    QFETCH(QString, section);
    QFETCH(QString, objet);
    QFETCH(QString, nom);
    m_screen.id = product_form_test::longestIdentity(1001, 40, clients_test::today().addYears(-40).addDays(-20));
    m_fx.load();
    frmCalc_Corv *f =
        m_fx.handOver(client(1001, 40, QStringLiteral("F"), QStringLiteral("Non"), longest::Nom, longest::Prenom));
    typeClass(f, QStringLiteral("4A"));
    enterT1(f, QStringLiteral("100000"));
    // The spouse is entered through the form, not set on its members, so the names pass through
    // the boxes and whatever they accept. The box is ticked before anything is typed, as a user
    // would do; then come the last name, the first name and the birth date.
    tick(f->chk_Conjoint_PAC[0]);
    typeAndLeave(f->txtConjoint[0], longest::Nom);
    typeAndLeave(f->txtConjoint[1], LongestSpousePrenom);
    typeAndLeave(f->txtConjoint[2], QStringLiteral("1980-02-29"));
    MessageBox::clearShown();

    QCOMPARE(viewPrint(f), 1);

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    // One complete text is expected and no other, so a name cut short and a name printed twice
    // both fail.
    QCOMPARE(TestSupport::printedWhole(rapport().layOut(), section, objet), QStringList{nom});
}

void TestCorvRapport::particulars_data()
{
    QTest::addColumn<Identity>("identite");
    QTest::addColumn<QStringList>("assure");        // the client's lines, as read
    QTest::addColumn<QStringList>("representant");  // the representative's

    const QStringList lucie{"Nom : Lucie Gagnon", "Adresse : 12, rue des Érables", "Ville : Laval",
                            "Province : QC",      "Code postal : H7N 2T4",         "Téléphone : 4505550123"};
    const QStringList marc{"Nom : Marc Tremblay", "Téléphone : 4505550199"};
    // The function changes nothing, so this row gives the identity as open() made it, the
    // reference for the two others.
    QTest::newRow("a client, her representative without an address")
        << Identity([](ReportIdentity &) {}) << lucie << marc;
    // Only the address, the town and the postal code are cleared. The three lines disappear with
    // their captions, and the province, which is still known, moves up under the name.
    QTest::newRow("a client without an address") << Identity([](ReportIdentity &id) {
        id.Adresse.clear();
        id.Ville.clear();
        id.CdPostal.clear();
    }) << QStringList{"Nom : Lucie Gagnon", "Province : QC", "Téléphone : 4505550123"}
                                                 << marc;
    // The representative's telephone is emptied and a province given, so her column holds the
    // province line in place of the telephone line.
    QTest::newRow("the official representative") << Identity([](ReportIdentity &id) {
        id.Re_Nom = QStringLiteral("Représentant");
        id.Re_Prenom = QStringLiteral("Officiel");
        id.Re_Prov = QStringLiteral("Québec");
        id.Re_Tel.clear();
    }) << lucie << QStringList{"Nom : Officiel Représentant", "Province : Québec"};
}

// The particulars of a quote without a spouse, as the client reads them: no caption without its
// value, each column's lines one under the other with no gap, the spouse's and children's block
// on the page of its section rather than alone on a page.
void TestCorvRapport::particulars()
{
    QFETCH(Identity, identite);
    QFETCH(QStringList, assure);
    QFETCH(QStringList, representant);
    frmCalc_Corv *f = open();
    // Changed after the form is open but before the preparation, which takes the particulars from
    // m_screen at that moment. After Rap_Preparer_Main it would come too late.
    identite(m_screen.id);

    QVERIFY(f->Rap_Preparer_Main());

    const report::Layout pages = TestSupport::renderPages(
        rapport(), QStringLiteral("corvantique-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    // The columns down to the birth date's line, under both.
    const TestSupport::Columns blocs =
        TestSupport::columnsOf(pages, QStringLiteral("Section8"), QStringLiteral("Text20"), QStringLiteral("Text21"),
                               QStringLiteral("Text46"));
    // misread compares both columns with the expected lines and gives the differences as texts, so
    // a failure shows which line is wrong.
    QCOMPARE(TestSupport::misread(blocs, assure, representant), QStringList());
    QCOMPARE(TestSupport::captionsWithoutValue(pages, {QStringLiteral("Section8"), QStringLiteral("SectionConjoint")}),
             QStringList());
    auto first = [&](const char *name) { return pages.objectsNamed(QLatin1String(name)).value(0); };
    // The two captions must fall on the same page; this is the check that keeps the spouse's and
    // children's block from going over to a page alone.
    QCOMPARE(first("Text62").page, first("Text17").page);
    QVERIFY2(TestSupport::noneLogged(TestSupport::misfits(pages)), "texts cut or headings ending pages (logged above)");
}

// The details under the particulars' box read as one table: the insured's second row ("Classe
// d'emploi", "Salaire annuel", "Protégé par la CSST") and the spouse's row keep the columns of the
// insured's first row, captions and values alike.
void TestCorvRapport::detailsInColumns()
{
    frmCalc_Corv *f = open();
    f->m_curMtSalaire = dollars(9999999);
    f->m_b_CSST = true;
    f->m_b_Conj = true;
    f->m_Conj_Prenom = QStringLiteral("Marc");
    f->m_Conj_Nom = QStringLiteral("Tremblay");
    f->m_Conj_DtNais = QDate(1980, 2, 29);
    f->m_Conj_Sexe = QStringLiteral("H");
    f->m_Conj_Fumeur = QStringLiteral("Oui");
    f->m_Conj_iAgeDernierAniv = 44;

    QVERIFY(f->Rap_Preparer_Main());

    const report::Layout &pages = rapport().layOut();
    // The texts printed level with that caption, left to right.
    auto ligne = [&](const char *legende) {
        const report::ObjectRecord l = pages.objectsNamed(QLatin1String(legende)).value(0);
        QList<report::ObjectRecord> out;
        for (const report::ObjectRecord &o : pages.objectsOnPage(l.page))
            if (o.section == l.section && o.rect.top() == l.rect.top() && !o.text.isEmpty())
                out << o;
        std::sort(out.begin(), out.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
            return a.rect.left() < b.rect.left();
        });
        return out;
    };
    const QList<report::ObjectRecord> premiere = ligne("Text46");
    // The first row is the yardstick and must be complete, eight texts in all. If one were empty
    // it would be left out, and every later column would be compared with the wrong one.
    QCOMPARE(premiere.size(), 8);
    for (const QList<report::ObjectRecord> &autre : {ligne("Text54"), ligne("Text68")}) {
        QVERIFY(autre.size() >= 6);
        // The nth text of each row is held against the nth of the first row. The captions and the
        // values are thus both checked, without naming the objects.
        for (qsizetype i = 0; i < autre.size(); ++i)
            QVERIFY2(autre[i].rect.left() == premiere[i].rect.left(),
                     qPrintable(QStringLiteral("'%1' at %2, '%3' above it at %4")
                                    .arg(autre[i].text)
                                    .arg(autre[i].rect.left())
                                    .arg(premiere[i].text)
                                    .arg(premiere[i].rect.left())));
    }
}

// A first name of one 50-letter word, as the client and representative screens accept it, wraps
// inside its place on the cover and in the particulars rather than run past them.
void TestCorvRapport::oneWordNamesStayInTheirColumns()
{
    const QString mot = QStringLiteral("Maximilienwolfgangbartholomewmontgomeryxavierelucas");
    frmCalc_Corv *f = open(30, 1001, mot);
    // The client's first name went in through open(); the representative's is only in m_screen, so
    // it is changed there, before the preparation reads it.
    m_screen.id.Re_Prenom = mot;

    QVERIFY(f->Rap_Preparer_Main());

    const report::Layout pages = TestSupport::renderPages(rapport(), QStringLiteral("corvantique-noms-d-un-mot"));
    // On the cover, then in the particulars.
    const QList<QPair<const char *, const char *>> noms{
        {"Section1", "Field12"}, {"Section1", "Field14"}, {"Section8", "Field23"}, {"Section8", "Field25"}};
    for (const auto &[section, nom] : noms) {
        QList<report::ObjectRecord> records;
        for (const report::ObjectRecord &o : pages.objectsNamed(QLatin1String(nom)))
            if (o.section == QLatin1String(section))
                records << o;
        QCOMPARE(records.size(), 1);
        const report::ObjectRecord &o = records.first();
        // The field starts with the whole word, unshortened, and may go on with the last name. The
        // two checks after it are separate: the text is not marked as cut, and what is drawn stays
        // inside the object's place.
        QVERIFY2(o.text.startsWith(mot), qPrintable(o.text));
        QVERIFY2(o.cut == report::Cut::None, qPrintable(report::describe(o)));
        QVERIFY2(TestSupport::drawnInside(o), qPrintable(report::describe(o)));
    }
}

// --- The header row ---------------------------------------------------------------------------

void TestCorvRapport::headerRow_data()
{
    QTest::addColumn<Setup>("setup");
    // Only the columns listed in a row's map are compared, so a case names what it changes and no
    // more. A text that ends with an asterisk asks for a beginning, as headerRow explains.
    QTest::addColumn<QVariantMap>("expected");

    const QDate naissance(1988, 3, 9);
    QTest::newRow("spouse with life insurance") << Setup([naissance](frmCalc_Corv &f) {
        f.m_b_Conj = true;
        f.m_Conj_Prenom = QStringLiteral("Julie");
        f.m_Conj_Nom = QStringLiteral("Roy");
        f.m_Conj_DtNais = naissance;
        f.m_Conj_Sexe = QStringLiteral("F");
        f.m_Conj_Fumeur = QStringLiteral("Oui");
        f.m_Conj_iAgeDernierAniv = 37;
        // Spouse's insurance that is both chosen and available, with an amount, is what gives the
        // requirement line its content; the next row, a spouse with no amount, expects that line
        // to be empty.
        f.m_b_Gar_Vie_Conj_T1 = f.m_b_Gar_Vie_Conj_T1_Disp = true;
        f.m_VIE_Conj_T1_curMtIndem = dollars(400000);
    })
                                                << QVariantMap{{"Corv_Prenom_Nom_Conj", "Julie Roy"},
                                                               {"Corv_DtNais_Conj", naissance.startOfDay()},
                                                               {"Corv_Sexe_Conj", "F"},
                                                               {"Corv_Age_Conj", 37},
                                                               {"Corv_Fumeur_Conj", "Oui"},
                                                               {"Corv_Exigence_Conj", "Exigence du conjoint    :  *"}};
    QTest::newRow("spouse without a life amount") << Setup([](frmCalc_Corv &f) {
        f.m_b_Conj = true;
        f.m_Conj_Prenom = QStringLiteral("Julie");
        f.m_Conj_Nom = QStringLiteral("Roy");
    }) << QVariantMap{{"Corv_Prenom_Nom_Conj", "Julie Roy"}, {"Corv_Exigence_Conj", ""}};
    // As long as the saved submission's two columns hold.
    QTest::newRow("spouse's longest names") << Setup([](frmCalc_Corv &f) {
        // Two names of 50 letters and the blank between them make 101 characters, which the
        // header's column has to hold without cutting.
        f.m_b_Conj = true;
        f.m_Conj_Prenom = QString(50, QLatin1Char('P'));
        f.m_Conj_Nom = QString(50, QLatin1Char('N'));
    }) << QVariantMap{{"Corv_Prenom_Nom_Conj", QString(50, QLatin1Char('P')) + " " + QString(50, QLatin1Char('N'))}};
    // Four and five dependants are the two sides of the limit: with four there is no notice, with
    // five it appears, even when no health coverage is chosen.
    QTest::newRow("four dependants") << Setup([](frmCalc_Corv &f) { f.m_iNbPAC = 4; })
                                     << QVariantMap{{"Corv_Nbr_PAC", 4}, {"Corv_Message", ""}};
    QTest::newRow("five dependants, no health coverage")
        << Setup([](frmCalc_Corv &f) { f.m_iNbPAC = 5; })
        << QVariantMap{{"Corv_Nbr_PAC", 5},
                       {"Corv_Message", "Contacter Ardenix Assurance pour confirmer la prime des garanties Maladie et "
                                        "Frais dentaires."}};
    QTest::newRow("CSST") << Setup([](frmCalc_Corv &f) { f.m_b_CSST = true; }) << QVariantMap{{"Corv_CSST", "Oui"}};
    QTest::newRow("salary") << Setup([](frmCalc_Corv &f) { f.m_curMtSalaire = dollars(65000); })
                            << QVariantMap{{"Corv_Salaire", QVariant::fromValue(dollars(65000))}};
}

void TestCorvRapport::headerRow()
{
    QFETCH(Setup, setup);
    QFETCH(QVariantMap, expected);
    frmCalc_Corv *f = open();
    setup(*f);
    QVERIFY(f->Rap_Preparer_Main());
    const QList<Row> h = header();
    QCOMPARE(h.size(), 1);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant got = h.first().value(it.key());
        const QString want = it.value().toString();
        // The requirement depends on the rates, so the row gives only its label: "Exigence du
        // conjoint    :  *" means that the text must begin with what precedes the asterisk and go
        // on after it. The label alone is not enough.
        if (want.endsWith(QLatin1Char('*'))) {
            // A label followed by the requirement the rates give.
            QVERIFY2(got.toString().startsWith(want.chopped(1)) && got.toString().size() > want.size(),
                     qPrintable(it.key() + ": " + got.toString()));
        } else if (it.value().canConvert<Currency>() && it.value().userType() == qMetaTypeId<Currency>()) {
            // Amounts are compared as Currency and not as text, since a text comparison of a
            // custom type could hold between two empty strings.
            QCOMPARE(got.value<Currency>(), it.value().value<Currency>());
        } else {
            QCOMPARE(got.toString(), want);
        }
    }
}

// --- The coverage rows ------------------------------------------------------------------------

void TestCorvRapport::lifeRows_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<int>>("rows");
    // Each row's amount, monthly and annual premium ("<Null>": not written).
    QTest::addColumn<QStringList>("amounts");

    // The amount, the monthly and the annual premium are joined with blanks: 100 000, 2709 cents
    // and 30100 cents are expected as "100000 27.09 301".
    QTest::newRow("T1 alone") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_T1 = f.m_b_Gar_VIE_T1_Disp = true;
        f.m_VIE_T1_curMtIndem = dollars(100000);
        f.m_VIE_T1_curPrime_Mens = Currency::fromCents(2709);
        f.m_VIE_T1_curPrime_Ann = Currency::fromCents(30100);
    }) << QList<int>{1} << QStringList{"100000 27.09 301"};
    // The choice alone lists nothing; the coverage must be available too.
    QTest::newRow("T1 chosen, not available")
        << Setup([](frmCalc_Corv &f) { f.m_b_Gar_VIE_T1 = true; }) << QList<int>{} << QStringList{};
    QTest::newRow("T1 with premiums of 0") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_T1 = f.m_b_Gar_VIE_T1_Disp = true;
        f.m_VIE_T1_curMtIndem = dollars(100000);
        // The zeros are set on purpose, because the premiums priced by open() are still there
        // after noCoverage. A coverage whose premiums are 0 is listed all the same.
        f.m_VIE_T1_curPrime_Mens = f.m_VIE_T1_curPrime_Ann = Currency();
    }) << QList<int>{1} << QStringList{"100000 0 0"};
    // For the option of T1 the amount decides: available at 0 it gives no row, while the next
    // case, at 50 000, gives row 2.
    QTest::newRow("option of T1 available, amount 0")
        << Setup([](frmCalc_Corv &f) { f.m_b_Gar_VIE_T1_BAGA_Disp = true; }) << QList<int>{} << QStringList{};
    QTest::newRow("option of T1 of 50 000") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_T1_BAGA_Disp = true;
        f.m_VIE_T1_BAGA_curMt = dollars(50000);
        f.m_VIE_T1_BAGA_curPrime_Mens = Currency::fromCents(339);
        f.m_VIE_T1_BAGA_curPrime_Ann = Currency::fromCents(3763);
    }) << QList<int>{2} << QStringList{"50000 3.39 37.63"};
    // MMA needs its _Disp flag and an amount but not the choice flag; the case after it has the
    // choice and the amount without availability and gets no row.
    QTest::newRow("MMA without its choice flag") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_MMA_Disp = true;
        f.m_VIE_MMA_curMtIndem = dollars(100000);
        f.m_VIE_MMA_curPrime_Ann = dollars(180);
    }) << QList<int>{5} << QStringList{"100000 0 180"};
    QTest::newRow("MMA not available") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_MMA = true;
        f.m_VIE_MMA_curMtIndem = dollars(100000);
    }) << QList<int>{} << QStringList{};
    // No flag is set at all: the spouse's MMA is listed for the sole reason that its amount is not
    // zero.
    QTest::newRow("spouse MMA whatever the flags") << Setup([](frmCalc_Corv &f) {
        f.m_VIE_Conj_curMtMMA = dollars(20000);
        f.m_Vie_Conj_MMA_curPrime_Ann = dollars(64);
    }) << QList<int>{7} << QStringList{"20000 0 64"};
    QTest::newRow("spouse T1") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_Vie_Conj_T1 = f.m_b_Gar_Vie_Conj_T1_Disp = true;
        f.m_VIE_Conj_T1_curMtIndem = dollars(50000);
    }) << QList<int>{6} << QStringList{"50000 0 0"};
    // The T100 rows are listed on their flags, even at an amount of 0. As noCoverage emptied the
    // T100 amount, only the option shows a figure, 25000.
    QTest::newRow("T100 of the insured and of the spouse, with the option") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_T100 = f.m_b_Gar_VIE_T100_Disp = f.m_b_Gar_VIE_T100_BAGA_Disp = true;
        f.m_b_Gar_Vie_Conj_T100 = f.m_b_Gar_Vie_Conj_T100_Disp = true;
        f.m_VIE_T100_BAGA_curMt = dollars(25000);
    }) << QList<int>{3, 4, 8} << QStringList{"0 0 0", "25000 0 0", "0 0 0"};
    // The children's row leaves its amount null, which must stay distinct from 0, and carries just
    // its two premiums: 54 cents and 6 dollars.
    QTest::newRow("children: no amount") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_VIE_PAC = f.m_b_Gar_VIE_PAC_Disp = true;
        f.m_VIE_PAC_curPrime_Mens = Currency::fromCents(54);
        f.m_VIE_PAC_curPrime_Ann = dollars(6);
    }) << QList<int>{9} << QStringList{"<Null> 0.54 6"};
}

void TestCorvRapport::lifeRows()
{
    QFETCH(Setup, setup);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, amounts);
    frmCalc_Corv *f = open();
    // Takes away the T1 that open() entered, so the rows found are those of the case alone. It has
    // to run before setup, which would otherwise be wiped out.
    noCoverage(*f);
    setup(*f);
    QVERIFY(f->Rap_Preparer_Main());
    const QList<Row> c = coverages();
    QCOMPARE(seqs(c), rows);
    QStringList got;
    for (const Row &r : c) {
        got << amount(r.value("Rpt_MtIndem")) + " " + amount(r.value("Rpt_MtPrime_M")) + " "
                   + amount(r.value("Rpt_MtPrime_A"));
        // Life coverages have no waiting period, duration, occupation, information or drug text;
        // anything found here would have come from another kind of coverage.
        for (const char *texte : {"Rpt_TxtCarence", "Rpt_TxtDuree", "Rpt_Occup", "Rpt_Info", "Rpt_Medic"})
            QCOMPARE(r.value(QLatin1String(texte)).toString(), QString());
    }
    QCOMPARE(got, amounts);
}

void TestCorvRapport::disabilityAndHealthRows_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<int>>("rows");
    // Per row: carence | durée | occupation | info | amount ("<Null>": not written).
    QTest::addColumn<QStringList>("texts");

    // The codes become words: 14 gives "14 jours", a duration of 2 gives "pendant 2 ans" and an
    // own occupation of 5 gives "5 ans". The information is empty, hence the two bars before the
    // amount.
    QTest::newRow("tier 1 for 2 years after 14 days") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_1 = f.m_b_Gar_INVAL_1_Disp = true;
        f.m_Inval_1_iNbDuree = 2;
        f.m_Inval_1_iNbCarence = 14;
        f.m_Inval_1_iNbOccPropre = 5;
        f.m_Inval_1_curMtIndem = dollars(2000);
    }) << QList<int>{10} << QStringList{"14 jours|pendant 2 ans|5 ans||2000"};
    // A duration of 65 is an age and not a number of years, so it reads "jusqu'à 65 ans". The
    // waiting period and the occupation left at 0 are still written, as "0 jours" and "0 ans".
    QTest::newRow("tier 2 to 65, codes 0") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_2 = f.m_b_Gar_INVAL_2_Disp = true;
        f.m_Inval_2_iNbDuree = 65;
    }) << QList<int>{15} << QStringList{"0 jours|jusqu'à 65 ans|0 ans||0"};
    QTest::newRow("duration code 0 writes no duration") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_1 = f.m_b_Gar_INVAL_1_Disp = true;
        f.m_Inval_1_iNbCarence = 30;
        f.m_Inval_1_iNbOccPropre = 2;
    }) << QList<int>{10} << QStringList{"30 jours|<Null>|2 ans||0"};
    // The riders stand on their own flags: tier 1 itself is not available and row 10 is absent,
    // yet 11 and 14 are listed. The option appears here at an amount of 0, unlike the option of
    // T1.
    QTest::newRow("tier 1 not available, its riders still listed") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_1 = true;
        f.m_b_Gar_INVAL_1_Partiel = f.m_b_Gar_INVAL_1_Partiel_Disp = true;
        f.m_b_Gar_INVAL_1_BAGA = f.m_b_Gar_INVAL_1_BAGA_Disp = true;
    }) << QList<int>{11, 14} << QStringList{"||||<Null>", "||||0"};
    // Each tier has two inflation rows, one fixed and one by the index: 12 and 13 for tier 1, 17
    // and 18 for tier 2. The code picks the row as well as the text, and here each tier takes the
    // one that everyCoverage does not.
    QTest::newRow("inflation fixed on tier 1, index on tier 2") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_1_Index = f.m_b_Gar_INVAL_1_Index_Disp = true;
        f.m_b_Gar_INVAL_2_Index = f.m_b_Gar_INVAL_2_Index_Disp = true;
        f.m_Inval_1_CdIndex = QStringLiteral("Fixe");
        f.m_Inval_2_CdIndex = QStringLiteral("IPC");
    }) << QList<int>{12, 18} << QStringList{"|||4% Fixe pendant 10 ans|<Null>", "|||IPC (min 2% - max 4%)|<Null>"};
    // The code is compared with its exact case: anything written otherwise than "Fixe" falls to
    // the index row.
    QTest::newRow("\"fixe\" in lower case counts as the index") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_1_Index = f.m_b_Gar_INVAL_1_Index_Disp = true;
        f.m_Inval_1_CdIndex = QStringLiteral("fixe");
    }) << QList<int>{13} << QStringList{"|||IPC (min 2% - max 4%)|<Null>"};
    // The text "500" has to reach the report as an amount of 500.
    QTest::newRow("tier 2 option held as text, overhead") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_INVAL_2_BAGA = f.m_b_Gar_INVAL_2_BAGA_Disp = true;
        f.m_Inval_2_BAGA_curMt = QStringLiteral("500");
        f.m_b_Gar_INVAL_FGE = f.m_b_Gar_INVAL_FGE_Disp = true;
    }) << QList<int>{19, 20} << QStringList{"||||500", "||||0"};
    // The protection code M is spelled out on the health and the dental rows, which have no
    // amount; critical illness has an amount and no protection text.
    QTest::newRow("health single-parent, critical illness") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_MAL_Base = f.m_b_Gar_MAL_Base_Disp = true;
        f.m_b_Gar_MAL_Dentaire = f.m_b_Gar_MAL_Dentaire_Disp = true;
        f.m_b_Gar_MAL_Redoute = f.m_b_Gar_MAL_Redoute_Disp = true;
        f.m_MAL_CdProtect = QStringLiteral("M");
        f.m_MAL_Redoute_curMtIndem = dollars(50000);
    }) << QList<int>{21, 22, 23} << QStringList{"|||Monoparentale|<Null>", "|||Monoparentale|<Null>", "||||50000"};
    QTest::newRow("health individual, family") << Setup([](frmCalc_Corv &f) {
        f.m_b_Gar_MAL_Base = f.m_b_Gar_MAL_Base_Disp = true;
        f.m_MAL_CdProtect = QStringLiteral("I");
    }) << QList<int>{21} << QStringList{"|||Individuelle|<Null>"};
}

void TestCorvRapport::disabilityAndHealthRows()
{
    QFETCH(Setup, setup);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, texts);
    frmCalc_Corv *f = open();
    noCoverage(*f);
    setup(*f);
    QVERIFY(f->Rap_Preparer_Main());
    const QList<Row> c = coverages();
    QCOMPARE(seqs(c), rows);
    QStringList got;
    for (const Row &r : c) {
        QStringList t;
        for (const char *col : {"Rpt_TxtCarence", "Rpt_TxtDuree", "Rpt_Occup", "Rpt_Info"}) {
            const QVariant v = r.value(QLatin1String(col));
            // A column never written and one written as empty are kept apart, since the case with
            // duration code 0 expects the duration to be null while the other texts are merely
            // empty.
            t << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
        }
        t << amount(r.value("Rpt_MtIndem"));
        got << t.join(QLatin1Char('|'));
        QCOMPARE(r.value("Rpt_Medic").toString(), QString());
    }
    QCOMPARE(got, texts);
}

void TestCorvRapport::healthBaseTitleWithDrugs_data()
{
    QTest::addColumn<bool>("medicaments");
    QTest::newRow("with drugs") << true;
    QTest::newRow("without") << false;
}

void TestCorvRapport::healthBaseTitleWithDrugs()
{
    QFETCH(bool, medicaments);
    frmCalc_Corv *f = open();
    noCoverage(*f);
    f->m_b_Gar_MAL_Base = f->m_b_Gar_MAL_Base_Disp = true;
    f->m_b_Gar_MAL_Dentaire = f->m_b_Gar_MAL_Dentaire_Disp = true;
    f->m_b_Gar_MAL_Redoute = f->m_b_Gar_MAL_Redoute_Disp = true;
    f->m_b_MAL_Medicament = medicaments;
    QVERIFY(f->Rap_Preparer_Main());

    // The master titles, as stored.
    QMap<int, QString> maitres;
    // The form's own copy of the master texts is read, so the test follows the stored titles and
    // needs no change when their wording does. The map goes from a coverage number to its title.
    db::Recordset &titres = *f->m_rsRap_Garanties_Main;
    for (int r = 0; r < titres.RecordCount(); ++r)
        maitres.insert(titres.valueAt(r, titres.requireFieldIndex(QStringLiteral("Rpt_NoSeqGarantie"))).toInt(),
                       titres.valueAt(r, titres.requireFieldIndex(QStringLiteral("Rpt_TitreGarantie"))).toString());
    const QList<Row> c = coverages();
    QCOMPARE(seqs(c), (QList<int>{21, 22, 23}));
    const QString suffixe = QStringLiteral(" + médic. complément.");
    // Only the basic health title takes the suffix, and only with drugs; the dental and critical
    // illness titles must stay as stored in both rows.
    QCOMPARE(c[0].value("Rpt_TitreGarantie").toString(), maitres.value(21) + (medicaments ? suffixe : QString()));
    QCOMPARE(c[1].value("Rpt_TitreGarantie").toString(), maitres.value(22));
    QCOMPARE(c[2].value("Rpt_TitreGarantie").toString(), maitres.value(23));
    // The title with its suffix fits its column.
    QVERIFY((maitres.value(21) + suffixe).size() <= 115);
}

void TestCorvRapport::twoClientsInARowShowOnlyTheSecond()
{
    frmCalc_Corv *f = open(30, 1001, QStringLiteral("Lucie"));
    everyCoverage(*f);
    QCOMPARE(viewPrint(f), 1);
    QCOMPARE(coverages().size(), EveryRow.size());

    // The form closed to the client files and the next client handed over.
    click(f->cmdToolBar[2]);
    // Destroys the first form before the second is handed over. From here until it is assigned
    // again, f points to nothing usable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form is handed over without open(), so the identity has to be brought in line by hand:
    // the number and the first name change, the rest stays the same.
    m_screen.id.lngNoAss = 1002;
    m_screen.id.Prenom = QStringLiteral("Paul");
    f = m_fx.handOver(
        client(1002, 45, QStringLiteral("F"), QStringLiteral("Non"), QStringLiteral("Gagnon"), QStringLiteral("Paul")));
    // Handed over from behind the client screen: the user's next keys go to this window.
    QApplication::setActiveWindow(f);
    QVERIFY(activate(f));
    typeClass(f, QStringLiteral("4A"));
    enterT1(f, QStringLiteral("200000"));
    MessageBox::clearShown();
    QCOMPARE(viewPrint(f), 1);

    const QList<Row> h = header();
    QCOMPARE(h.size(), 1);
    QCOMPARE(h.first().value("As_Prenom_Nom").toString(), QStringLiteral("Paul Gagnon"));
    const QList<Row> c = coverages();
    // The first client left 18 rows; finding only row 1, with number 1002 and 200 000, shows that
    // they were cleared and not added to.
    QCOMPARE(seqs(c), QList<int>{1});
    QCOMPARE(c.first().value("Rpt_NoAssure").toInt(), 1002);
    QCOMPARE(c.first().value("Rpt_MtIndem").value<Currency>(), dollars(200000));
}

void TestCorvRapport::newClientNotSavedHasNumberZero()
{
    // Number 0 is that of a client not saved yet. The rows must be written and read back under it
    // like those of any other number, all 18 of them.
    frmCalc_Corv *f = open(30, 0);
    everyCoverage(*f);
    QVERIFY(f->Rap_Preparer_Main());
    const QList<Row> c = coverages();
    QCOMPARE(c.size(), EveryRow.size());
    for (const Row &r : c)
        QCOMPARE(r.value("Rpt_NoAssure").toInt(), 0);
}

void TestCorvRapport::missingMasterTextStopsThePreparation_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<QString>("etape");
    // The coverage numbers that come before the failing one in the order of the preparation. They
    // are the beginning of EveryRow up to that point: for 6 they are 1, 2 and 5.
    QTest::addColumn<QList<int>>("before");

    QTest::newRow("T1, the first") << 1 << " En cours /Recherche Texte - Vie T1 adhérent " << QList<int>{};
    QTest::newRow("spouse T1") << 6 << " En cours /Recherche Texte - Vie T1 conjoint " << QList<int>{1, 2, 5};
    QTest::newRow("inflation of tier 1 by the index")
        << 13 << " En cours /Recherche Texte - Inflation 1 " << QList<int>{1, 2, 5, 6, 7, 9, 10, 11};
    QTest::newRow("health") << 21 << " En cours /Recherche Texte - Maladie "
                            << QList<int>{1, 2, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 17, 19, 20};
}

void TestCorvRapport::missingMasterTextStopsThePreparation()
{
    QFETCH(int, seq);
    QFETCH(QString, etape);
    QFETCH(QList<int>, before);
    // A first client's illustration, shown; the master texts are read when the form loads.
    frmCalc_Corv *f = open();
    QCOMPARE(viewPrint(f), 1);
    closeForm(f);
    // The text is deleted between the two forms: the first has already shown its pages, and the
    // second reads the master texts as it loads and so lacks this one.
    m_fx.rap().Execute(QStringLiteral("DELETE FROM tbl_Rap_CORV_Garanties_Main WHERE Rpt_NoSeqGarantie = ?"), {seq});
    f = open(40, 1002);
    everyCoverage(*f);
    MessageBox::clearShown();

    // The first illustration counted 1; this one must not reach the viewer at all.
    QCOMPARE(viewPrint(f), 0);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    QCOMPARE(shown[0].buttons, MessageBox::Buttons(MessageBox::Ok));
    // Only the beginning is compared, up to the heading of the description, as what follows is the
    // error's own wording. The step named in it tells the user which coverage's text was being
    // looked up.
    QVERIFY2(shown[0].text.startsWith(QStringLiteral(" ERREUR / Module : frmCalc_Corvantique") + CrLf + CrLf
                                      + QStringLiteral(" ERREUR / Procedure : Rap_Preparer_Main") + CrLf + CrLf + etape
                                      + CrLf + CrLf + QStringLiteral(" Description       : ")),
             qPrintable(shown[0].text));
    QVERIFY(readLog().contains(QStringLiteral(" Msg ...") + etape));
    // The rows before the failing one were added; nothing is bound for a preview, nothing stays
    // in a transaction.
    QCOMPARE(seqs(rowsOf(f->m_rsRap_Garanties_UnAssure.get())).mid(0, before.size()), before);
    // The first client's illustration had bound these sources. They must be null now, or the
    // report could still show that client's pages.
    QVERIFY(rapport().dataSource() == nullptr);
    QVERIFY(rapport().subreport(QStringLiteral("SubGarantiesMontants")).dataSource() == nullptr);
    QCOMPARE(f->m_cnRap->transactionDepth(), 0);
    QCOMPARE(status(f), QString());
}

// --- The cash values ----------------------------------------------------------------------------

void TestCorvRapport::cashValueColumns_data()
{
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<int>("column");  // 0: woman smoker, 1: woman non-smoker, 2: man smoker, 3: man non-smoker

    // The column is the place of the expected rate among the four, and it serves for both the cash
    // and the paid-up values.
    QTest::newRow("woman non-smoker") << "F"
                                      << "Non" << 1;
    QTest::newRow("woman smoker") << "F"
                                  << "Oui" << 0;
    QTest::newRow("man smoker") << "H"
                                << "Oui" << 2;
    // Only "F" picks the woman's rates and only "Oui", in that exact case, the smoker's; the last
    // two rows of this table hold the form to it.
    QTest::newRow("sex not given counts as a man") << ""
                                                   << "Non" << 3;
    QTest::newRow("\"oui\" in lower case is a non-smoker") << "F"
                                                           << "oui" << 1;
}

void TestCorvRapport::cashValueColumns()
{
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(int, column);
    // Rates that tell the columns apart: 10, 20, 30, 40 per 1000 of cash value and ten times that
    // of paid-up insurance, plus the policy year.
    QList<QList<double>> rows;
    // With an amount of 1000 a rate per 1000 is the value in dollars. For a woman non-smoker,
    // column 1, in year 5, the cash value is 20 + 5 = 25 and the paid-up insurance 200 + 5 = 205.
    // No two rates are equal, so a wrong column or a wrong year always shows.
    for (int annee : {5, 10, 15})
        rows << QList<double>{double(annee), 10.0 + annee,  20.0 + annee,  30.0 + annee, 40.0 + annee,
                              100.0 + annee, 200.0 + annee, 300.0 + annee, 400.0 + annee};
    cashRates(50, rows);
    frmCalc_Corv *f = open();

    // The amount, the age, the sex and the smoker text are arguments, so the client of 30 on the
    // open form plays no part; the rates used are those stored for 50.
    f->Rap_Preparer_ValRachatCorv(dollars(1000), 50, sexe, fumeur);

    const QList<Row> v = rowsOf(f->m_rsRap_ValRachat_UnAssure.get());
    QCOMPARE(v.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The rows must come back in the order of the years, 5, 10 and 15, with attained ages of
        // 55, 60 and 65.
        const int annee = 5 * (i + 1);
        QCOMPARE(v[i].value("Rpt_NbAnneeAss").toInt(), annee);
        QCOMPARE(v[i].value("Rpt_NbAgeAtteint").toInt(), 50 + annee);
        QCOMPARE(v[i].value("Rpt_Txt_MtValRachat").toString(),
                 Money::formatDevise(dollars(10 * (column + 1) + annee), 0));
        QCOMPARE(v[i].value("Rpt_Txt_MtAssLiberee").toString(),
                 Money::formatDevise(dollars(100 * (column + 1) + annee), 0));
        QCOMPARE(v[i].value("Rpt_lblTitre").toString(),
                 QStringLiteral("Sommaire des valeurs disponibles à compter du 5e anniversaire"));
        QCOMPARE(v[i].value("Rpt_lblAge").toString(), QStringLiteral("Âge atteint"));
        QCOMPARE(v[i].value("Rpt_lblAnAss").toString(), QStringLiteral("Année d'assurance"));
        QCOMPARE(v[i].value("Rpt_lblValRachat").toString(), QStringLiteral("Valeurs de rachat garanties"));
        QCOMPARE(v[i].value("Rpt_AssLib").toString(), QStringLiteral("Assurance libérée réduite garantie"));
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestCorvRapport::cashValueWholeDollars()
{
    // 10 000 at 12.3456 per 1000: 123.456, shown as 123 (the cents dropped, also above one half).
    cashRates(50, {{5, 0, 0, 0, 12.3456, 0, 0, 0, 99.9999}});
    frmCalc_Corv *f = open();
    f->Rap_Preparer_ValRachatCorv(dollars(10000), 50, QStringLiteral("H"), QStringLiteral("Non"));
    const QList<Row> v = rowsOf(f->m_rsRap_ValRachat_UnAssure.get());
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].value("Rpt_Txt_MtValRachat").toString(), Money::formatDevise(dollars(123), 0));
    QCOMPARE(v[0].value("Rpt_Txt_MtAssLiberee").toString(), Money::formatDevise(dollars(999), 0));
}

void TestCorvRapport::missingAgeLeavesNoCashValues()
{
    cashRates(50, {{5, 1, 1, 1, 1, 1, 1, 1, 1}});
    frmCalc_Corv *f = open();
    f->Rap_Preparer_ValRachatCorv(dollars(10000), 50, QStringLiteral("H"), QStringLiteral("Non"));
    // One row is in place before the second call, so its absence at the end is the work of that
    // call and not of an empty start.
    QCOMPARE(rowsOf(f->m_rsRap_ValRachat_UnAssure.get()).size(), 1);

    // Only the age differs, 51 for 50. The test rests on the rates having no row for 51.
    f->Rap_Preparer_ValRachatCorv(dollars(10000), 51, QStringLiteral("H"), QStringLiteral("Non"));

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    // The age asked for is part of the message, which has to name the procedure too.
    QCOMPARE(shown[0].text, TestSupport::errorBoxText(
                                QStringLiteral("frmCalc_Corvantique"), QStringLiteral("Rap_Preparer_ValRachatCorv"),
                                QStringLiteral(" Erreur - Calcul des valeurs de rachat - âge (51) non trouvé ! ")));
    QVERIFY(readLog().contains(QStringLiteral("Msg...")));
    // The earlier illustration's values are not left to print for this one.
    QCOMPARE(rowsOf(f->m_rsRap_ValRachat_UnAssure.get()).size(), 0);
}

// Supplies the main function with a QApplication, which the widgets need, and runs the slots. The
// .moc included after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestCorvRapport)
#include "tst_rapport.moc"
