// The Velmora illustration as the view/print button prepares it: the rows handed to the French or
// English report (header, coverages, comparison), the sections it prints, and the step itself,
// from the print-sections dialog to the preview.
#include "FormFixture.h"
#include "IllustrationFlags.h"
#include "ClientScreen.h"
#include "Money.h"
#include "modUtil.h"
#include "VelmoraReports.h"
#include "frmCrViewer.h"
#include "frmVelmo_Choix_Impresion.h"
#include "ReportViewer.h"
#include "TQ_Barcode.h"
#include "report/Report.h"

#include <QTextDocument>
#include <functional>
#include <limits>

using namespace velmora_form_test;
using velmora_test::flagsSet;

namespace {

using product_form_test::StandInScreen;

using product_form_test::Row;
using product_form_test::rowsOf;

// Picks one of the two reports by language. Callers get a reference to the report itself, so the
// rows read through it after a preparation are the ones that preparation put there; viewPrint()
// also compares its address with the report shown in the preview.
report::Report &designer(bool anglais)
{
    return anglais ? VelmoraReports::CRA_Velm() : VelmoraReports::CR_Velm();
}

QList<Row> header(bool anglais)
{
    return rowsOf(designer(anglais).dataSource());
}

// The two reports name the same subreport differently, so each caller gives both names and the
// language decides which one is looked up. For example, coverages(true) reads "SubSummary" of the
// English report and coverages(false) reads "SubSommaire" of the French one.
QList<Row> subRows(bool anglais, const char *fr, const char *en)
{
    return rowsOf(designer(anglais).subreport(QLatin1String(anglais ? en : fr)).dataSource());
}

QList<Row> coverages(bool anglais)
{
    return subRows(anglais, "SubSommaire", "SubSummary");
}

QList<Row> comparison(bool anglais)
{
    return subRows(anglais, "SubComparatif", "SubComparative");
}

QList<Row> requirements(bool anglais)
{
    return subRows(anglais, "SubExigences", "SubRequirements");
}

QList<Row> refunds(bool anglais)
{
    return subRows(anglais, "SubRembPrimes", "SubProgRefund");
}

// QVariant::value() gives a default Currency when the variant holds nothing convertible. A null or
// missing amount therefore compares equal to Currency(), which is how coverageRows() checks that a
// row has no amount.
Currency moneyOf(const QVariant &v)
{
    return v.value<Currency>();
}

// Writes the six section choices straight into the form, so a test can call the preparation
// without going through the dialog. They stay as set until the next choose() or an accepted
// dialog, which lets one test prepare two illustrations with different sections.
void choose(frmCalc_Velmora *f, const Sections &s)
{
    f->m_b_Sec_Couv = s.couv;
    f->m_b_Sec_Somaire = s.somaire;
    f->m_b_Sec_ResumeProtect = s.resume;
    f->m_b_Sec_Desc_Mal = s.mal;
    f->m_b_Sec_Desc_Assistance = s.assistance;
    f->m_b_Sec_Statistique = s.statistique;
}

// Stands for a null in the expected values. QVariant::toString() gives an empty string for a null,
// and the tests must tell the two apart: in coverageRows() the waiver row has a null payment
// option, while the last row has an empty one.
const QString NullText = QStringLiteral("<Null>");

QString textOrNull(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? NullText : v.toString();
}

// Rates per 1000 of every plan of the three payment options (MA for life, MB to 65, MC 20 years).
void allPlans(FormFixture &fx, int age, const QString &volume, double grave = 2.00,
              const QString &fumeur = QStringLiteral("N"), const QString &sexe = QStringLiteral("M"))
{
    // Enters 3 prefixes times 8 plans, 24 rates in all. Only the plans 004, 024 and 025 take the
    // rate given as grave; the others keep 0.50 and 1.00, so a test that varies grave changes the
    // illness premium and nothing else.
    for (const char *prefix : {"MA", "MB", "MC"}) {
        const QString p = QLatin1String(prefix);
        for (const char *plan : {"004", "024", "025"})
            fx.rate(p + QLatin1String(plan), age, volume, grave, fumeur, sexe);
        for (const char *plan : {"0R1", "0R2", "0R3"})
            fx.rate(p + QLatin1String(plan), age, volume, 0.50, fumeur, sexe);
        for (const char *plan : {"0V1", "0V2"})
            fx.rate(p + QLatin1String(plan), age, volume, 1.00, fumeur, sexe);
    }
}

// The payor tab as the user fills it: "person", "company", or no payor (""). Under 18 a payor is
// required and the form has already opened its tab.
void enterPayor(frmCalc_Velmora *f, const QString &preneur, int age)
{
    // With no payor nothing is touched, not even the tab. A caller that passes an age under 18
    // must therefore name a payor, since the form then requires one.
    if (preneur.isEmpty())
        return;
    if (age >= 18) {
        chooseTab(f->tabGar, 1);
        tick(f->chkPreneur);
    }
    // A failed check here leaves only this helper, not the test that called it. Callers must look
    // at QTest::currentTestFailed() afterwards, or they would go on with a payor that was never
    // entered.
    QCOMPARE(f->tabGar->currentIndex(), 1);
    type(f->txtPr_Nom, preneur == QLatin1String("company") ? QStringLiteral("Placements Gagnon inc.")
                                                           : QStringLiteral("Jean Tremblay"));
    // A company has no birth date, so only the box is ticked. A person is born on 1980-02-29,
    // which gives the age of 44 that headerRow() and payorLine() expect.
    if (preneur == QLatin1String("company"))
        tick(f->chk_Preneur_Cie);
    else
        type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    // Back to the first tab, so that what the caller clicks next is on the visible page.
    chooseTab(f->tabGar, 0);
    QCOMPARE(f->tabGar->currentIndex(), 0);
}

// A printed text as the reader reads it: an HTML text without its tags, every blank a plain one.
QString plainText(const report::ObjectRecord &o)
{
    // The HTML document, when there is one, takes precedence over the record's plain text. The two
    // special blanks, the no-break space and the narrow one (U+202F), are then made ordinary,
    // because the expected phrases are written with ordinary blanks and would not be found
    // otherwise.
    QString text = o.document ? o.document->toPlainText() : o.text;
    return text.replace(QChar::Nbsp, QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// Before on the pages: an earlier page, or higher on the same one.
bool before(const report::ObjectRecord &a, const report::ObjectRecord &b)
{
    // Two texts at the same height on the same page are not before one another, in either
    // direction. "Printed below" in explanatoryTexts() therefore means strictly lower, or on a
    // later page.
    return a.page < b.page || (a.page == b.page && a.rect.top() < b.rect.top());
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot named X_data fills the table for X,
// which then runs once per row, with init() before and cleanup() after each run. The helpers are
// plain private methods so that they are not taken for tests. What survives from one run to the
// next is the language global, the two reports and this object's members, so init() and cleanup()
// have to bring the fixture, the client screen and the language back to a known state.
class TestIllustration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coverageRows_data();
    void coverageRows();
    void headerRow_data();
    void headerRow();
    void payorLine_data();
    void payorLine();
    void summaryNamesTheInsured_data();
    void summaryNamesTheInsured();
    void comparisonRow_data();
    void comparisonRow();
    void explanatoryTexts_data();
    void explanatoryTexts();
    void sectionFlags_data();
    void sectionFlags();
    void requirementsStayWhole_data();
    void requirementsStayWhole();
    void withoutTheSummary();
    void nextIllustrationStartsFromTheTemplate();
    void missingTitleStopsThePreparation_data();
    void missingTitleStopsThePreparation();

    void viewPrint_data();
    void viewPrint();
    void pdfNamedAfterTheClient();
    void dialogClosedPreparesNothing();
    void dialogLeftOtherwiseShowsNoPreview_data();
    void dialogLeftOtherwiseShowsNoPreview();
    void closingTheFormForgetsTheChoice();
    void failedPreparationShowsNoPreview();
    void secondViewPrintWhileOneRuns();

private:
    // The client handed over by the client screen; every amount has the requirement "AP" unless
    // the case sets its own.
    frmCalc_Velmora *open(qint16 age, const QString &sexe = QStringLiteral("H"),
                          const QString &fumeur = QStringLiteral("Non"), bool exigenceAP = true);
    // A client of 45 with the option, payment and boxes ticked as given and every section chosen,
    // the illustration of that language prepared; nullptr when the preparation failed.
    frmCalc_Velmora *prepared(const QString &langue, int option, int paiement, const QList<int> &riders);
    // A client of 45 with that payor ("person", "company", or none) and every section chosen, the
    // illustration of that language prepared; false when the payor or the preparation failed.
    bool preparedWithPayor(const QString &langue, const QString &preneur);
    // The form, its rates and its report database. It is set up and torn down for each run, so the
    // rates a test enters are entered before open() loads the form.
    FormFixture m_fx;
    // Stands in for the client screen the form is opened from. Its address is registered in init()
    // and withdrawn in cleanup(), and open() fills its identity, from which the name, address and
    // representative of the header can be read.
    StandInScreen m_screen;
};

void TestIllustration::initTestCase()
{
    // Once is enough: the application name belongs to the process, not to the form that each run
    // opens.
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestIllustration::init()
{
    m_fx.setUp();
    // Clears the previous run's client before the screen is announced as loaded, so that a test
    // which forgets to fill the identity does not inherit a name.
    m_screen.id = ReportIdentity();
    ClientScreen::setLoaded(&m_screen);
}

void TestIllustration::cleanup()
{
    // Undone in the reverse order of init(): the screen is withdrawn first, then the fixture is
    // torn down.
    ClientScreen::setDestroyed(&m_screen);
    m_fx.tearDown();
    // The language is a global. An English row would leave "A" behind, and tests such as
    // withoutTheSummary() never set it and expect French.
    g_s_Langue = QStringLiteral("F");
}

// Everything the form will read is put in place first: requirements, the client's identity, the
// refund table. Only then does load() run and the client get handed over. Rates and g_s_Langue
// must be set by the caller before this call, not after it.
frmCalc_Velmora *TestIllustration::open(qint16 age, const QString &sexe, const QString &fumeur, bool exigenceAP)
{
    // The range of ages 0 to 120 and amounts 0 to 10,000,000 takes in every client of these tests.
    // Tests that count or name the requirements themselves pass false, so that "AP" does not add
    // itself to their own.
    if (exigenceAP) {
        m_fx.rates().requirement(0, 120, velmora_test::money(0), velmora_test::money(10000000), 1, "AP", "AP-E");
        m_fx.rates().text("AP", "Analyse de sang", "Blood test");
    }
    // A reference, not a copy: the fields are written into the screen registered in init().
    ReportIdentity &id = m_screen.id;
    id.lngNoAss = 1001;
    id.Nom = QStringLiteral("Gagnon");
    id.Prenom = QStringLiteral("Lucie");
    id.Adresse = QStringLiteral("12, rue des Érables");
    id.Ville = QStringLiteral("Laval");
    id.Prov = QStringLiteral("QC");
    id.CdPostal = QStringLiteral("H7N 2T4");
    id.Tel = QStringLiteral("4505550123");
    id.Sexe = sexe;
    id.Fumeur = fumeur;
    // The client reaches the given age on 2024-06-15. For 45 this is 1979-06-15, the birth date
    // that summaryNamesTheInsured() expects to read on the page beside the age 45.
    id.DtNais = QDate(2024 - age, 6, 15);
    id.iAge = age;
    id.lngNoRep = 2;
    id.Re_Nom = QStringLiteral("Tremblay");
    id.Re_Prenom = QStringLiteral("Marc");
    id.Re_Tel = QStringLiteral("4505550199");
    // One refund entry per year from 1 to 101, rising by a hundredth: 0.01 for year 1, 0.50 for
    // year 50, 1.01 for year 101. Each year has a different value.
    for (int year = 1; year <= 101; ++year)
        m_fx.rates().refund(year, velmora_test::money(year / 100.0));
    m_fx.load();
    // The number, age, sex and smoker answer handed over are the same as in the screen's identity
    // above. A test that opens another client has to change both, as
    // failedPreparationShowsNoPreview() does with 1002.
    frmCalc_Velmora *f = m_fx.handOver(client(1001, age, sexe, fumeur));
    // Messages shown while the form opened are dropped, so a test that counts boxes counts only
    // those that follow.
    MessageBox::clearShown();
    return f;
}

// The indexes follow the form: option 0, 1, 2 is 4, 24, 25 illnesses; paiement 0, 1, 2 is for
// life, 20 years, to 65. The language has to be set before open(), and the waiver rate is entered
// even when no rider needs it, so any set of boxes can be priced.
frmCalc_Velmora *TestIllustration::prepared(const QString &langue, int option, int paiement, const QList<int> &riders)
{
    allPlans(m_fx, 45, "2");
    m_fx.rates().waiver(45, "M", velmora_test::money(5));
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(45);
    tick(f->opt_Mal_Grave[option]);
    tick(f->opt_Paiement[paiement]);
    for (int r : riders)
        tick(f->chk_Gar[r]);
    choose(f, Toutes);
    // Cleared after the ticks and just before the preparation, so that whatever the caller finds
    // in shownTexts() comes from the preparation itself.
    MessageBox::clearShown();
    // Each language has its own preparation method, and a direct call chooses it here. It must
    // agree with g_s_Langue and with the report that the test then reads through designer().
    const bool ok = langue == QLatin1String("A") ? f->Rap_Preparer_Main_Anglais() : f->Rap_Preparer_Main();
    return ok ? f : nullptr;
}

bool TestIllustration::preparedWithPayor(const QString &langue, const QString &preneur)
{
    allPlans(m_fx, 45, "2");
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(45);
    enterPayor(f, preneur, 45);
    // The checks in enterPayor() end only that helper. Testing for a failure here turns it into a
    // false result, and the caller's QVERIFY then stops the test.
    if (QTest::currentTestFailed())
        return false;
    choose(f, Toutes);
    MessageBox::clearShown();
    return langue == QLatin1String("A") ? f->Rap_Preparer_Main_Anglais() : f->Rap_Preparer_Main();
}

// --- Coverage rows ------------------------------------------------------------------------------

void TestIllustration::coverageRows_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("option");         // 04, 24, 25
    QTest::addColumn<int>("paiement");       // the form's order: for life, 20 years, to 65
    QTest::addColumn<QList<int>>("riders");  // the boxes ticked: 0 life, 1 refund, 2 waiver
    // The expected row numbers, in order. In French 1, 2, 3 are the illness options, 4 the life
    // rider, 5 the refund, 6 the waiver and 7 the fee; the English ones are ten higher. "24,
    // refund and waiver" is thus 2, 5, 6, 7, and the same riders with 25 in English give 13, 15,
    // 16, 17.
    QTest::addColumn<QList<int>>("seqs");
    QTest::addColumn<QStringList>("paiements");
    // Whether each row shows the amount insured. The illness row and the life rider do; the
    // refund, the waiver and the fee leave it at zero. The list needs one entry per expected row,
    // since the test indexes it by row.
    QTest::addColumn<QList<bool>>("avecMontant");

    QTest::newRow("24, 20 years, refund and waiver")
        << "F" << 1 << 1 << QList<int>{1, 2} << QList<int>{2, 5, 6, 7} << QStringList{"20 ans", "20 ans", NullText, ""}
        << QList<bool>{true, false, false, false};
    QTest::newRow("04, for life, life rider") << "F" << 0 << 0 << QList<int>{0} << QList<int>{1, 4, 7}
                                              << QStringList{"À vie", "À vie", ""} << QList<bool>{true, true, false};
    QTest::newRow("25, to 65, no rider") << "F" << 2 << 2 << QList<int>{} << QList<int>{3, 7}
                                         << QStringList{"À 65 ans", ""} << QList<bool>{true, false};
    QTest::newRow("English: 25, to 65, refund and waiver")
        << "A" << 2 << 2 << QList<int>{1, 2} << QList<int>{13, 15, 16, 17}
        << QStringList{"To age 65", "To age 65", NullText, ""} << QList<bool>{true, false, false, false};
    QTest::newRow("English: 04, for life, life rider")
        << "A" << 0 << 0 << QList<int>{0} << QList<int>{11, 14, 17} << QStringList{"Lifetime", "Lifetime", ""}
        << QList<bool>{true, true, false};
    QTest::newRow("English: 24, 20 years") << "A" << 1 << 1 << QList<int>{} << QList<int>{12, 17}
                                           << QStringList{"20 years", ""} << QList<bool>{true, false};
}

void TestIllustration::coverageRows()
{
    QFETCH(QString, langue);
    QFETCH(int, option);
    QFETCH(int, paiement);
    QFETCH(QList<int>, riders);
    QFETCH(QList<int>, seqs);
    QFETCH(QStringList, paiements);
    QFETCH(QList<bool>, avecMontant);
    const bool anglais = langue == QLatin1String("A");

    frmCalc_Velmora *f = prepared(langue, option, paiement, riders);

    QVERIFY(f);
    // Joining the texts makes a failure print what the form complained about, which a bare count
    // would hide.
    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    const QList<Row> rows = coverages(anglais);
    QList<int> gotSeqs;
    QStringList gotPaiements;
    // Starts at zero and gathers the annual premium of every row, the fee's included, for the
    // comparison with the form's own total.
    Currency total;
    for (const Row &r : rows) {
        gotSeqs << r.value("Rpt_NoSeqGarantie").toInt();
        gotPaiements << textOrNull(r.value("Rpt_OptionPaiement"));
        QCOMPARE(r.value("Rpt_NoAssure").toInt(), 1001);
        QVERIFY(r.value("Rpt_bSelect").toBool());
        // The title of the shipped report database.
        const QVariantMap titre = TestSupport::firstRow(m_fx.rates().rap(),
                                                        "SELECT Rpt_Titre FROM tbl_Rap_Velm_Garanties_Main "
                                                        "WHERE Rpt_NoSeqGarantie = ?",
                                                        {r.value("Rpt_NoSeqGarantie")});
        QCOMPARE(r.value("Rpt_Titre").toString(), titre.value("Rpt_Titre").toString());
        total += moneyOf(r.value("Rpt_MtPrime_A"));
    }
    // Comparing the whole list checks the number of rows and their order at once. It also has to
    // come before the loop on amounts, which uses the row index in avecMontant.
    QCOMPARE(gotSeqs, seqs);
    QCOMPARE(gotPaiements, paiements);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(moneyOf(rows[i].value("Rpt_TxtMontant")), avecMontant[i] ? f->m_cur_MtMalGrave : Currency());
    // The rows add up to the total the form shows, fee included.
    QCOMPARE(total, f->m_Total_Ann);
    // The fee is the last row: 75.00 a year, or 6.75 a month, which is 9 % of the annual amount.
    // Without riders, 100,000 at 2.00 per 1000 makes 200.00, and the rows add up to 275.00 with
    // the fee.
    QCOMPARE(moneyOf(rows.last().value("Rpt_MtPrime_A")), Currency::fromUnits(75));
    QCOMPARE(moneyOf(rows.last().value("Rpt_MtPrime_M")), Currency::fromCents(675));
}

// --- Header row ---------------------------------------------------------------------------------

void TestIllustration::headerRow_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<QString>("preneur");  // "", "person" or "company"
    QTest::addColumn<bool>("rabais");
    // Column names with the text expected in each. Only the columns listed are checked, so a row
    // names those its case is about; NullText asks for a null rather than an empty text.
    QTest::addColumn<QVariantMap>("attendu");

    const QString rabaisFr = QStringLiteral(
        "Ces primes incluent un rabais de 10 % pour une association ou un groupe reconnu et accepté par Ardenix "
        "Assurance (ABC).  Le rabais n'est pas applicable sur les frais administratifs.");
    const QString rabaisEn = QStringLiteral(
        "These premiums include the 10% discount granted to associations or recognized groups accepted by Ardenix "
        "Assurance (ABC).  The discount is not applicable to policy fees.");

    // 18 is the first age that can do without a payor and that is asked about smoking. Without a
    // payor the name and the caption are empty texts, but the birth date and the age are nulls.
    QTest::newRow("18, smoker, no payor")
        << "F" << 18 << "F"
        << "Oui"
        << "" << false << QVariantMap{{"As_Sexe", "F"},         {"As_Fumeur", "Oui"},    {"Velm_lblFumeur", "Fumeur"},
                                      {"Velm_PrNom", ""},       {"Velm_lblPreneur", ""}, {"Velm_PrDtNais", NullText},
                                      {"Velm_PrAge", NullText}, {"Velm_lblRabais", ""}};
    // One year younger: the smoker column and its label are empty although the client's answer is
    // "Non", and there has to be a payor, here a person whose birth date and age are filled in.
    QTest::newRow("17, payor a person") << "F" << 17 << "H"
                                        << "Non"
                                        << "person" << false
                                        << QVariantMap{{"As_Sexe", "H"},
                                                       {"As_Fumeur", ""},
                                                       {"Velm_lblFumeur", ""},
                                                       {"Velm_PrNom", "Jean Tremblay"},
                                                       {"Velm_lblPreneur", "Preneur : "},
                                                       {"Velm_PrDtNais", "1980-02-29"},
                                                       {"Velm_PrAge", "44"},
                                                       {"Velm_lblRabais", ""}};
    // A company gives a name and the payor's caption but leaves the birth date and the age null.
    // The discount adds its sentence, which carries the code "ABC" that the test enters.
    QTest::newRow("45, company payor, discount") << "F" << 45 << "H"
                                                 << "Non"
                                                 << "company" << true
                                                 << QVariantMap{{"As_Fumeur", "Non"},
                                                                {"Velm_PrNom", "Placements Gagnon inc."},
                                                                {"Velm_lblPreneur", "Preneur : "},
                                                                {"Velm_PrDtNais", NullText},
                                                                {"Velm_PrAge", NullText},
                                                                {"Velm_lblRabais", rabaisFr}};
    // The client's "H" reads "M" in the English header and "Oui" reads "Yes": the stored French
    // codes are translated, not copied.
    QTest::newRow("English: man, smoker, discount")
        << "A" << 45 << "H"
        << "Oui"
        << "" << true << QVariantMap{{"As_Sexe", "M"},   {"As_Fumeur", "Yes"},    {"Velm_lblFumeur", "Smoker"},
                                     {"Velm_PrNom", ""}, {"Velm_lblPreneur", ""}, {"Velm_lblRabais", rabaisEn}};
    QTest::newRow("English: woman, non-smoker, payor a person") << "A" << 45 << "F"
                                                                << "Non"
                                                                << "person" << false
                                                                << QVariantMap{{"As_Sexe", "F"},
                                                                               {"As_Fumeur", "No"},
                                                                               {"Velm_PrNom", "Jean Tremblay"},
                                                                               {"Velm_lblPreneur", "Policyholder: "},
                                                                               {"Velm_PrDtNais", "1980-02-29"},
                                                                               {"Velm_PrAge", "44"}};
    QTest::newRow("English: 17") << "A" << 17 << "H"
                                 << "Non"
                                 << "person" << false << QVariantMap{{"As_Fumeur", ""}, {"Velm_lblFumeur", ""}};
}

void TestIllustration::headerRow()
{
    QFETCH(QString, langue);
    QFETCH(int, age);
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(QString, preneur);
    QFETCH(bool, rabais);
    QFETCH(QVariantMap, attendu);
    const bool anglais = langue == QLatin1String("A");

    // The rates are entered under the class the client falls in: "C" under 18 whatever the answer,
    // otherwise "S" for "Oui" and "N" for the rest. The sex goes from the client's "H" to the
    // rates' "M" in the same way. A client of 17 who answers "Non" is therefore priced from the
    // "C" rates.
    const QString codeFumeur = age < 18 ? QStringLiteral("C") : fumeur == QLatin1String("Oui") ? "S" : "N";
    allPlans(m_fx, age, "2", 2.00, codeFumeur, sexe == QLatin1String("H") ? "M" : "F");
    // A second requirement whose range takes in the client's age and 100,000. It is entered here,
    // before open() adds "AP", and the header is expected to name both, "PM" first.
    m_fx.rates().requirement(0, 99, velmora_test::money(0), velmora_test::money(500000), 2, "PM", "PM-E");
    m_fx.rates().text("PM", "Prélèvement d'urine", "Urine sample");
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(qint16(age), sexe, fumeur);
    enterPayor(f, preneur, age);
    if (QTest::currentTestFailed())
        return;
    // Entered after the payor and before the preparation, because the discount sentence is part of
    // the header row being prepared.
    if (rabais)
        setRabais(f, true, QStringLiteral("ABC"));
    choose(f, Toutes);
    MessageBox::clearShown();

    QVERIFY(anglais ? f->Rap_Preparer_Main_Anglais() : f->Rap_Preparer_Main());

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    const QList<Row> rows = header(anglais);
    QCOMPARE(rows.size(), 1);
    const Row &r = rows.first();
    for (auto it = attendu.begin(); it != attendu.end(); ++it) {
        const QVariant v = r.value(it.key());
        // The birth date comes as a date and time; only its date is compared, in the form
        // 1980-02-29. Everything else goes through textOrNull(), so that a null shows as NullText.
        const QString got = v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate) : textOrNull(v);
        // Names the column and the value found: with up to eight columns in one loop, the bare
        // comparison would not say which one differed.
        QVERIFY2(got == it.value().toString(), qPrintable(it.key() + QStringLiteral(": ") + got));
    }
    // The same in both languages: the client, his representative, the amount and the requirements.
    QCOMPARE(r.value("As_NoAssure").toInt(), 1001);
    QCOMPARE(r.value("As_Prenom_Nom").toString(), QStringLiteral("Lucie Gagnon"));
    // These two columns hold the fixed letters "a" and "b", not names. The names to print are in
    // As_Prenom_Nom and Re_Prenom_Nom.
    QCOMPARE(r.value("As_Nom").toString(), QStringLiteral("a"));
    QCOMPARE(r.value("Re_Prenom").toString(), QStringLiteral("b"));
    QCOMPARE(r.value("Re_Prenom_Nom").toString(), QStringLiteral("Marc Tremblay"));
    QCOMPARE(r.value("Velm_NoAssure").toInt(), 1001);
    QCOMPARE(r.value("Velm_Age").toInt(), age);
    QCOMPARE(moneyOf(r.value("Velm_Montant")), Currency::fromUnits(100000));
    // The codes are joined with a comma and a blank, and the English report uses the second code
    // given for each requirement. The subreport checked below has one row for each of them.
    QCOMPARE(r.value("Velm_Exigence").toString(), anglais ? QStringLiteral("PM-E, AP-E") : QStringLiteral("PM, AP"));
    QCOMPARE(requirements(anglais).size(), 2);
}

// The payor's line of the particulars: a person's birth date and age follow the name, each with
// its caption; a company, or no payor, prints no caption without its value.
void TestIllustration::payorLine_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("preneur");
    QTest::addColumn<QStringList>("sections");  // where the payor's line prints
    QTest::addColumn<QStringList>("ligne");     // what it reads, left to right

    struct Langue {
        const char *code, *nom;
        QString preneur, naissance, age;
        QStringList sections;
    };
    // The payor's line prints in two sections of each report, and these are numbered differently:
    // 18 and 12 in French, 8 and 16 in English. The captions must match the report's to the
    // character, the blank after the colon included.
    const QList<Langue> langues{
        {"F", "French", "Preneur : ", "Naissance :", "Âge :", {"Section18", "Section12"}},
        {"A", "English", "Policyholder: ", "Born:", "Age:", {"Section8", "Section16"}},
    };
    // Three cases per language: a person reads as six texts, a company as two, and no payor as
    // none at all. The empty list is a real expectation here, not a case left out.
    for (const Langue &l : langues) {
        const QString code = QLatin1String(l.code);
        QTest::addRow("%s, a person", l.nom)
            << code << "person" << l.sections
            << QStringList{l.preneur, "Jean Tremblay", l.naissance, "1980-02-29", l.age, "44"};
        QTest::addRow("%s, a company", l.nom)
            << code << "company" << l.sections << QStringList{l.preneur, "Placements Gagnon inc."};
        QTest::addRow("%s, no payor", l.nom) << code << "" << l.sections << QStringList{};
    }
}

void TestIllustration::payorLine()
{
    QFETCH(QString, langue);
    QFETCH(QString, preneur);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, ligne);
    const bool anglais = langue == QLatin1String("A");

    QVERIFY(preparedWithPayor(langue, preneur));

    report::Report &r = designer(anglais);
    const report::Layout pages =
        TestSupport::renderPages(r, QStringLiteral("payor-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    const QString naissance = anglais ? QStringLiteral("Born:") : QStringLiteral("Naissance :");
    for (const QString &section : sections) {
        // Finds the field of this section by the column it prints, so the test depends on the data
        // shown and not on the field's name in the design. The pointer returned belongs to the
        // report; null means that no field of the section prints that column.
        auto deColonne = [&](const char *colonne) -> const report::ReportObject * {
            for (const auto &o : r.section(section).objects())
                if (o->kind() == report::ObjectKind::Field && o->column() == QLatin1String(colonne))
                    return o.get();
            return nullptr;
        };
        const report::ReportObject *champNom = deColonne("Velm_PrNom");
        const report::ReportObject *champNaissance = deColonne("As_DtNais");
        QVERIFY2(champNom && champNaissance, qPrintable(section));
        // The texts printed level with the payor's name.
        const QString nom = champNom->name();
        const QList<report::ObjectRecord> nomImprime = pages.objectsNamed(nom);
        QList<report::ObjectRecord> objets;
        // Keeps the texts of the section on the same page and at the same top as the payor's name.
        // The test for an empty nomImprime must come before first(). With no payor the list can
        // then stay empty, which is what the expected empty line asks for.
        for (const report::ObjectRecord &o : pages.objects)
            if (o.section == section && !o.text.isEmpty() && !nomImprime.isEmpty() && o.page == nomImprime.first().page
                && o.rect.top() == nomImprime.first().rect.top())
                objets << o;
        // Sorted by left edge, because the line is expected as it reads and not in the order the
        // records happen to be in.
        std::sort(objets.begin(), objets.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
            return a.rect.left() < b.rect.left();
        });
        QStringList lu;
        for (const report::ObjectRecord &o : objets)
            lu << o.text;
        QCOMPARE(lu, ligne);
        // The client's birth date keeps its caption; the payor's has one only with its date.
        int legendes = 0;
        // Each match adds one. With a person the caption is found twice, once for the client and
        // once for the payor; with a company or no payor only the client's is left.
        for (const report::ObjectRecord &o : pages.objects)
            legendes += o.section == section && o.text == naissance;
        QCOMPARE(legendes, preneur == QLatin1String("person") ? 2 : 1);
        // Under the client's lines comes the payor's line, or without a payor the line after it
        // in its place: no gap.
        const report::ReportObject *auDessus = champNaissance;
        for (const auto &o : r.section(section).objects())
            if (o->top() < champNom->top() && o->top() > auDessus->top())
                auDessus = o.get();
        const report::ObjectRecord dessusImprime = pages.objectsNamed(auDessus->name()).value(0);
        // Starts at the largest int so that the first text found below replaces it. What remains
        // is the top of the nearest printed text under the line above; empty texts are passed
        // over, so an empty payor line does not hide a gap.
        int suivante = std::numeric_limits<int>::max();
        for (const report::ObjectRecord &o : pages.objects)
            if (o.section == section && o.page == dessusImprime.page && !o.text.isEmpty()
                && o.rect.top() > dessusImprime.rect.top())
                suivante = std::min(suivante, o.rect.top());
        // The printed distance must equal the designed one in all three cases. If the design puts
        // 240 between the two lines, the next text is 240 lower, whether it is the payor's line
        // or, without a payor, the line that moved up into its place.
        QCOMPARE(suivante - dessusImprime.rect.top(), champNom->top() - auDessus->top());
    }
}

void TestIllustration::summaryNamesTheInsured_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("assure");  // the insured's line, left to right
    QTest::newRow("French") << "F"
                            << "Section12"
                            << QStringList{"Assuré :", "Lucie Gagnon", "Naissance :", "1979-06-15", "Âge :", "45"};
    QTest::newRow("English") << "A"
                             << "Section16"
                             << QStringList{"Insured:", "Lucie Gagnon", "Born:", "1979-06-15", "Age:", "45"};
}

// Under the barcodes the summary says whose data it shows: the insured's line begins with its
// caption and the insured's name, as the payor's line does, and the two lines keep one set of
// columns.
void TestIllustration::summaryNamesTheInsured()
{
    QFETCH(QString, langue);
    QFETCH(QString, section);
    QFETCH(QStringList, assure);
    const bool anglais = langue == QLatin1String("A");

    QVERIFY(preparedWithPayor(langue, QStringLiteral("person")));

    const report::Layout &pages = designer(anglais).layOut();
    // The section's texts on the line of the field that prints that column, left to right.
    auto ligneDe = [&](const char *colonne) {
        QList<report::ObjectRecord> ligne;
        const auto champ = std::find_if(pages.objects.begin(), pages.objects.end(), [&](const report::ObjectRecord &o) {
            return o.section == section && o.kind == report::ObjectKind::Field
                   && designer(anglais).object(o.name).column() == QLatin1String(colonne);
        });
        if (champ == pages.objects.end())
            return ligne;
        for (const report::ObjectRecord &o : pages.objects)
            if (o.section == section && o.page == champ->page && o.rect.top() == champ->rect.top() && !o.text.isEmpty())
                ligne << o;
        std::sort(ligne.begin(), ligne.end(), [](const report::ObjectRecord &a, const report::ObjectRecord &b) {
            return a.rect.left() < b.rect.left();
        });
        return ligne;
    };
    const QList<report::ObjectRecord> duAssure = ligneDe("As_Prenom_Nom");
    const QList<report::ObjectRecord> duPreneur = ligneDe("Velm_PrNom");
    QStringList lu;
    for (const report::ObjectRecord &o : duAssure)
        lu << o.text;
    QCOMPARE(lu, assure);
    // Equal lengths are required first, since the loop uses one index in both lists. It also means
    // that the payor here must be a person: a company's line has only two texts, against six for
    // the insured.
    QCOMPARE(duPreneur.size(), duAssure.size());
    for (qsizetype i = 0; i < duAssure.size(); ++i)
        QVERIFY2(duPreneur[i].rect.left() == duAssure[i].rect.left(),
                 qPrintable(duPreneur[i].text + QStringLiteral(" under ") + duAssure[i].text));
}

// --- Comparison row -----------------------------------------------------------------------------

void TestIllustration::comparisonRow_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("age");
    // Becomes the grave rate of allPlans(). The first cell follows from it: 2.00 per 1000 on
    // 100,000 is 200.00, plus the fee of 75.00 makes 275.00 a year, and 9 % of that is 24.75 a
    // month.
    QTest::addColumn<double>("taux");  // the illness rate of every plan, per 1000
    QTest::addColumn<bool>("exo");
    QTest::addColumn<QString>("premiereCellule");
    QTest::addColumn<QString>("note");

    const QString noteFr = QStringLiteral("Ce comparatif est basé sur des primes mensuelles et inclut");
    QTest::newRow("French") << "F" << 40 << 2.00 << false << fr("24,75")
                            << noteFr + QStringLiteral(" les frais administratifs");
    // The waiver adds 0.18 a month to the first cell, that is 2.00 a year on the 200.00 of illness
    // premium. From 46 on, the three cells of payment to 65 have no total.
    QTest::newRow("French, waiver, 46: no payment to 65")
        << "F" << 46 << 2.00 << true << fr("24,93")
        << noteFr
               + QStringLiteral(" les primes de l'avenant d'exonération des primes ainsi que les frais administratifs");
    // 18 000,00 $ a month is one character too many for its cell.
    QTest::newRow("French, cut to the cell") << "F" << 40 << 2000.00 << false << QStringLiteral("18\u00A0006,75\u00A0")
                                             << noteFr + QStringLiteral(" les frais administratifs");
    QTest::newRow("English") << "A" << 40 << 2.00 << false << "$24.75"
                             << "This comparison is based on monthly premiums and includes policy fees.";
    QTest::newRow("English, waiver") << "A" << 40 << 2.00 << true << "$24.93"
                                     << "This comparison is based on monthly premiums and includes premium waiver "
                                        "rider premiums and policy fees.";
    // 150.00 per 1000 gives 15,000.00, and 15,075.00 with the fee; 9 % of it is 1,356.75, enough
    // to show the thousands separator. The age of 46 also covers the "N/A" cells in English.
    QTest::newRow("English, thousands, 46") << "A" << 46 << 150.00 << false << "$1,356.75"
                                            << "This comparison is based on monthly premiums and includes policy fees.";
}

void TestIllustration::comparisonRow()
{
    QFETCH(QString, langue);
    QFETCH(int, age);
    QFETCH(double, taux);
    QFETCH(bool, exo);
    QFETCH(QString, premiereCellule);
    QFETCH(QString, note);
    const bool anglais = langue == QLatin1String("A");

    allPlans(m_fx, age, "2", taux);
    // The waiver has a rate only in the cases that tick it, and it must be there before open()
    // loads the form.
    if (exo)
        m_fx.rates().waiver(age, "M", velmora_test::money(1));
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(qint16(age));
    if (exo)
        tick(f->chk_Gar[2]);
    choose(f, Toutes);
    MessageBox::clearShown();

    QVERIFY(anglais ? f->Rap_Preparer_Main_Anglais() : f->Rap_Preparer_Main());

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    const QList<Row> rows = comparison(anglais);
    QCOMPARE(rows.size(), 1);
    const Row &r = rows.first();
    QCOMPARE(r.value("Rpt_Mt_4_Vie_Mal").toString(), premiereCellule);
    QCOMPARE(r.value("Rpt_TxtComparatif").toString(), note);
    // Every cell is its total in the language's money format, "N/D" or "N/A" where there is none;
    // the columns go by meaning: illness alone, with the refund rider, with the life rider.
    const char *const malGrave[] = {"4", "24", "25"};
    // The order of the totals table, not of the form's buttons: here 1 is to 65 and 2 is 20 years,
    // while opt_Paiement has 20 years at 1 and to 65 at 2. Swapping them would compare each cell
    // with the wrong column.
    const char *const paiements[] = {"Vie", "65", "20"};
    // The number is the rider's place in the totals table, the text its part of the column name.
    // They are out of numeric order because 1 is the life rider and 2 the refund; o = 0, p = 0
    // with the pair {0, "Mal"} gives Rpt_Mt_4_Vie_Mal.
    const QPair<int, const char *> variantes[] = {{0, "Mal"}, {2, "Remb"}, {1, "Vie"}};
    for (int o = 0; o < 3; ++o)
        for (int p = 0; p < 3; ++p)
            for (const auto &v : variantes) {
                const QString column =
                    QStringLiteral("Rpt_Mt_%1_%2_%3")
                        .arg(QLatin1String(malGrave[o]), QLatin1String(paiements[p]), QLatin1String(v.second));
                const Currency cell = f->Comparatif()[size_t(frmCalc_Velmora::Comparatif_Index(o, p, v.first))];
                // Checks the form's totals before the printed text. Without this, a table of zeros
                // would pass, since every cell would be expected to read "N/D" and would.
                QCOMPARE(cell == Currency(), p == 1 && age >= 46);
                // The French amount is cut to 10 characters. At a rate of 2000.00 the cell is
                // 200,075.00 times 9 %, or 18 006,75 $, which takes 11 characters; the cut drops
                // the dollar sign and leaves the blank before it. The English format is not cut.
                const QString expected = cell == Currency() ? (anglais ? "N/A" : "N/D")
                                         : anglais          ? modUtil::FormatMontant(cell, 2)
                                                            : Money::formatDevise(cell, 2).left(10);
                QVERIFY2(r.value(column).toString() == expected, qPrintable(column));
            }
}

// --- Explanatory texts --------------------------------------------------------------------------

// Each explanatory text of the illustration says what its page shows, whatever the option, the
// riders and the sections chosen: a column by its heading, what follows it as below, and no
// illness, fee or age that the policy does not have.
void TestIllustration::explanatoryTexts_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("option");         // 04, 24, 25
    QTest::addColumn<QList<int>>("riders");  // the boxes ticked: 0 life, 1 refund, 2 waiver
    QTest::addColumn<QString>("section");    // where the text prints
    QTest::addColumn<QStringList>("dit");    // what it says
    QTest::addColumn<QStringList>("faux");   // what its section does not say
    // An empty text means that the explanation refers to nothing that has to be found, and the
    // test then stops after the phrases.
    QTest::addColumn<QString>("renvoi");     // what it speaks of, a text of its own on the pages...
    // False does not mean printed above: it asks only that the text be on some page, in another
    // section.
    QTest::addColumn<bool>("plusBas");       // ...printed below it
    const QList<int> sans;

    // English
    QTest::newRow("EN cover page, whatever is chosen")
        << "A" << 1 << sans << "Section10" << QStringList{"Depending on the sections chosen"}
        << QStringList{"The summary page sets out", "following pages"} << "" << false;
    QTest::newRow("EN barcodes, on their page")
        << "A" << 1 << sans << "Section20" << QStringList{"The barcodes on this page"}
        << QStringList{"on the summary page"} << "" << false;
    QTest::newRow("EN coverage, 4 illnesses")
        << "A" << 0 << sans << "Section14" << QStringList{"The illnesses covered by each option are listed below"}
        << QStringList{"The basic option", "summarized in this illustration"} << "Every option covers" << true;
    QTest::newRow("EN coverage, 24 illnesses")
        << "A" << 1 << sans << "Section14" << QStringList{"The illnesses covered by each option are listed below"}
        << QStringList{"The basic option", "four critical illnesses"} << "The 24- and 25-illness options also cover"
        << true;
    QTest::newRow("EN coverage, 25 illnesses")
        << "A" << 2 << sans << "Section14" << QStringList{"The illnesses covered by each option are listed below"}
        << QStringList{"The basic option", "four critical illnesses"} << "The 25-illness option also covers" << true;
    QTest::newRow("EN premium payment, fee and payment to 65")
        << "A" << 1 << sans << "Section13"
        << QStringList{"($100 if the amount insured is under $50,000)", "age 1 to 45 at issue"}
        << QStringList{"$90", "age 45 or under"} << "" << false;
    QTest::newRow("EN refund table, no rider")
        << "A" << 1 << sans << "Section5" << QStringList{"The table also has the column of the rider chosen, if any"}
        << QStringList{"The last two columns", "life insurance capital"} << "" << false;
    QTest::newRow("EN refund table, refund at death")
        << "A" << 1 << QList<int>{1} << "Section5" << QStringList{"the refund on death column"}
        << QStringList{"The last two columns", "life insurance capital"} << "Refund on death" << true;
    QTest::newRow("EN refund table, life")
        << "A" << 1 << QList<int>{0} << "Section5" << QStringList{"the death benefit column"}
        << QStringList{"The last two columns", "life insurance capital"} << "Death benefit" << true;
    // The rider's page speaks of a column of the refund table, which has its place elsewhere. The
    // heading has to exist under the very name the text uses, so order does not matter and plusBas
    // is false.
    QTest::newRow("EN life rider") << "A" << 1 << QList<int>{0} << "Section26"
                                   << QStringList{"The death benefit column of the refund table"}
                                   << QStringList{"life insurance capital"} << "Death benefit" << false;
    QTest::newRow("EN refund at death rider")
        << "A" << 1 << QList<int>{1} << "Section28" << QStringList{"The refund on death column of the refund table"}
        << QStringList{} << "Refund on death" << false;
    QTest::newRow("EN definitions, 24 illnesses")
        << "A" << 1 << sans << "Section30"
        << QStringList{"The summaries below give the definitions of the illnesses covered by the option chosen"}
        << QStringList{"The definitions above", "following pages"} << "Cancer (life-threatening)" << true;
    QTest::newRow("EN assistance programs")
        << "A" << 1 << sans << "Section32" << QStringList{"Each program is described below"}
        << QStringList{"following pages"} << "Health-care navigation and nurse support" << true;
    QTest::newRow("EN statistics") << "A" << 1 << sans << "Section58" << QStringList{"The figures below"}
                                   << QStringList{"following pages"} << "Cancer in Canada" << true;
    QTest::newRow("EN signatures, whatever is chosen")
        << "A" << 1 << sans << "Section64" << QStringList{"and the representative confirms having explained it"}
        << QStringList{"including the description"} << "" << false;

    // French
    QTest::newRow("FR cover page, whatever is chosen")
        << "F" << 1 << sans << "Subreport1_Section5" << QStringList{"Selon les sections choisies"}
        << QStringList{"La page sommaire indique", "Suivent"} << "" << false;
    QTest::newRow("FR coverage, 4 illnesses")
        << "F" << 0 << sans << "SubResume4_Section5" << QStringList{"elles sont précisées dans le contrat"}
        << QStringList{"résumées dans cette illustration"} << "" << false;
    QTest::newRow("FR premium payment, fee and payment to 65")
        << "F" << 1 << sans << "Section4" << QStringList{"ou de 100 $ si le montant", "de 1 à 45 ans"}
        << QStringList{"90 $", "45 ans ou moins"} << "" << false;
    QTest::newRow("FR refund table, refund at death")
        << "F" << 1 << QList<int>{1} << "Section5"
        << QStringList{"la colonne « Remb. des primes au décès »", "les primes cumulées"}
        << QStringList{"remboursement au décès", "primes cumulatives"} << "Remb. des primes au décès" << true;
    QTest::newRow("FR refund table, life")
        << "F" << 1 << QList<int>{0} << "Section5" << QStringList{"la colonne « Capital au décès »"}
        << QStringList{"capital d’assurance vie"} << "Capital au décès" << true;
    QTest::newRow("FR refund at death rider")
        << "F" << 1 << QList<int>{1} << "SubAvenantRembP_Section5"
        << QStringList{"dans la colonne « Remb. des primes au décès »"} << QStringList{"« Remboursement au décès »"}
        << "Remb. des primes au décès" << false;
    QTest::newRow("FR life rider") << "F" << 1 << QList<int>{0} << "SubAvenantVie_Section5"
                                   << QStringList{"dans la colonne « Capital au décès »"}
                                   << QStringList{"« Capital d’assurance vie »"} << "Capital au décès" << false;
    QTest::newRow("FR definitions, 4 illnesses")
        << "F" << 0 << sans << "Section55" << QStringList{"Les résumés qui suivent"}
        << QStringList{"Les pages suivantes"} << "Cancer (mettant la vie en danger)" << true;
    QTest::newRow("FR definitions, 24 illnesses")
        << "F" << 1 << sans << "Section56" << QStringList{"Les résumés qui suivent"}
        << QStringList{"Les pages suivantes"} << "Cancer (mettant la vie en danger)" << true;
}

void TestIllustration::explanatoryTexts()
{
    QFETCH(QString, langue);
    QFETCH(int, option);
    QFETCH(QList<int>, riders);
    QFETCH(QString, section);
    QFETCH(QStringList, dit);
    QFETCH(QStringList, faux);
    QFETCH(QString, renvoi);
    QFETCH(bool, plusBas);
    const bool anglais = langue == QLatin1String("A");

    // Paid for life in every case; the option and the riders are what make the texts differ.
    QVERIFY(prepared(langue, option, 0, riders));
    const report::Layout pages = TestSupport::renderPages(
        designer(anglais), QStringLiteral("texts-%1").arg(QTest::currentDataTag()).replace(' ', '-'));

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    QList<report::ObjectRecord> textes;
    for (const report::ObjectRecord &o : pages.objects)
        if (o.section == section && !o.text.isEmpty())
            textes << o;
    QVERIFY2(!textes.isEmpty(), qPrintable(section));
    // Looks for the phrase within a single text: one that is split over two objects is not found.
    // The iterator points into textes, which must not change while it is in use.
    const auto disant = [&textes](const QString &propos) {
        return std::find_if(textes.begin(), textes.end(),
                            [&propos](const report::ObjectRecord &o) { return plainText(o).contains(propos); });
    };
    for (const QString &propos : dit)
        QVERIFY2(disant(propos) != textes.end(), qPrintable(propos));
    // A wording that must not appear is looked for in the same section only. The check has a
    // meaning because textes is known not to be empty; with no text at all it would pass by
    // itself.
    for (const QString &propos : faux)
        QVERIFY2(disant(propos) == textes.end(), qPrintable(propos));
    if (renvoi.isEmpty())
        return;
    // The first phrase identifies the text that makes the reference, so dit needs at least one
    // entry and its first one should be in the text that refers. It was found in the loop above,
    // so the iterator is valid.
    const report::ObjectRecord texte = *disant(dit.first());
    // The text referred to must lie in another section and begin with the words expected. Without
    // the section condition, an explanation that starts by quoting the heading would count as the
    // heading itself.
    const bool vu = std::any_of(pages.objects.begin(), pages.objects.end(), [&](const report::ObjectRecord &o) {
        return o.section != section && plainText(o).startsWith(renvoi) && (!plusBas || before(texte, o));
    });
    QVERIFY2(vu, qPrintable(renvoi));
}

// --- Section flags ------------------------------------------------------------------------------

void TestIllustration::sectionFlags_data()
{
    QTest::addColumn<int>("age");
    // Bit 0 is the cover page, 1 the summary, 2 the coverages, 3 the illnesses, 4 the assistance,
    // 5 the statistics. 0x3F chooses all six, and 0x0C the coverages and the illnesses.
    QTest::addColumn<int>("sections");  // bits 0 to 5: the dialog's boxes
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<int>>("riders");
    // Compared as a list, so the names have to come in the order in which flagsSet() gives them,
    // and a flag too many fails as much as one missing.
    QTest::addColumn<QStringList>("flags");

    QTest::newRow("all, 25, no rider, 55")
        << 55 << 0x3F << 2 << QList<int>{}
        << QStringList{"Couverture", "Sommaire",   "comparatif", "SectionA25", "SectionBC_25Sans",
                       "SectionD",   "SectionEFG", "Desc25",     "Assistance", "Statistiques"};
    // Same choices as the row before but one year older: SectionD is the only flag that goes. The
    // pair fixes the limit between 55 and 56.
    QTest::newRow("all, 25, no rider, 56")
        << 56 << 0x3F << 2 << QList<int>{}
        << QStringList{"Couverture", "Sommaire", "comparatif", "SectionA25",  "SectionBC_25Sans",
                       "SectionEFG", "Desc25",   "Assistance", "Statistiques"};
    QTest::newRow("coverages, 04, refund")
        << 45 << 0x04 << 0 << QList<int>{1}
        << QStringList{"SectionA4", "SectionBC_4Deces", "SectionD", "SectionEFG", "SectionHRembP"};
    QTest::newRow("coverages and illnesses, 24, life and waiver")
        << 45 << 0x0C << 1 << QList<int>{0, 2}
        << QStringList{"SectionA24", "SectionBC_24Vie", "SectionD", "SectionEFG", "SectionHVie", "SectionI", "Desc24"};
    // The comparison comes with the summary and has no box of its own. The life rider sets no flag
    // here, because the sections on the riders belong to the coverages.
    QTest::newRow("summary only, 04, life")
        << 45 << 0x02 << 0 << QList<int>{0} << QStringList{"Sommaire", "comparatif"};
    QTest::newRow("illnesses only, 04") << 45 << 0x08 << 0 << QList<int>{} << QStringList{"Desc4"};
}

void TestIllustration::sectionFlags()
{
    QFETCH(int, age);
    QFETCH(int, sections);
    QFETCH(int, option);
    QFETCH(QList<int>, riders);
    QFETCH(QStringList, flags);

    allPlans(m_fx, age, "2");
    m_fx.rates().waiver(age, "M", velmora_test::money(5));
    frmCalc_Velmora *f = open(qint16(age));
    tick(f->opt_Mal_Grave[option]);
    for (int r : riders)
        tick(f->chk_Gar[r]);
    // A first illustration of everything, so that what the second one clears shows.
    choose(f, Toutes);
    QVERIFY(f->Rap_Preparer_Main());
    // Unpacks the bits in the order of the members of Sections. For 0x0C this gives false, false,
    // true, true, false, false.
    choose(f, Sections{bool(sections & 1), bool(sections & 2), bool(sections & 4), bool(sections & 8),
                       bool(sections & 16), bool(sections & 32)});
    MessageBox::clearShown();

    QVERIFY(f->Rap_Preparer_Main());

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    QCOMPARE(flagsSet(f), flags);
    // The refund table only with the coverages' summary.
    QCOMPARE(refunds(false).isEmpty(), !(sections & 4));
}

void TestIllustration::requirementsStayWhole_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QList<int>>("riders");  // the boxes ticked: 0 life, 2 waiver
    QTest::addColumn<int>("exigences");
    // With these the summary page leaves room at its foot for the heading and a row or two, not
    // for the whole section.
    for (int n = 1; n <= 3; ++n) {
        // The French rows add the life and waiver riders, which lengthen the page above, so that
        // the block is tried near the foot of the page in both reports.
        QTest::addRow("English, %d requirement(s)", n) << "A" << QList<int>{} << n;
        QTest::addRow("French, %d requirement(s), life and waiver riders", n) << "F" << QList<int>{0, 2} << n;
    }
}

// The selection requirements read as one block: their heading, every row and the note under them
// stand on one page, the summary's or the next.
void TestIllustration::requirementsStayWhole()
{
    QFETCH(QString, langue);
    QFETCH(QList<int>, riders);
    QFETCH(int, exigences);
    const bool anglais = langue == QLatin1String("A");

    allPlans(m_fx, 45, "2");
    m_fx.rates().waiver(45, "M", velmora_test::money(5));
    // Codes EX1, EX2, EX3, each with a range that takes in every age and amount used here, so the
    // client gets exactly as many rows as were entered.
    for (int i = 1; i <= exigences; ++i) {
        const QString code = QStringLiteral("EX%1").arg(i);
        m_fx.rates().requirement(0, 120, velmora_test::money(0), velmora_test::money(10000000), i, code, code);
        m_fx.rates().text(code, QStringLiteral("Exigence %1").arg(i), QStringLiteral("Requirement %1").arg(i));
    }
    g_s_Langue = langue;
    // The last argument keeps open() from adding "AP", which would make one row more than
    // exigences.
    frmCalc_Velmora *f = open(45, QStringLiteral("H"), QStringLiteral("Non"), false);
    for (int r : riders)
        tick(f->chk_Gar[r]);
    choose(f, Toutes);
    MessageBox::clearShown();
    QVERIFY(anglais ? f->Rap_Preparer_Main_Anglais() : f->Rap_Preparer_Main());

    const report::Layout &pages = designer(anglais).layOut();
    const QString sous = anglais ? QStringLiteral("SubRequirements") : QStringLiteral("SubExigences");
    // The sections of a subreport appear on the pages under its name followed by their own:
    // "SubRequirements_Section3" is the heading, Section5 prints once per requirement and Section6
    // is the note.
    const QList<report::SectionRecord> titre = pages.sectionsNamed(sous + QStringLiteral("_Section3"));
    const QList<report::SectionRecord> lignes = pages.sectionsNamed(sous + QStringLiteral("_Section5"));
    const QList<report::SectionRecord> note = pages.sectionsNamed(sous + QStringLiteral("_Section6"));
    // The counts come first because first() below needs a record. They also tell a heading printed
    // once from one repeated on the next page, which would mean that the block had been split.
    QCOMPARE(titre.size(), 1);
    QCOMPARE(lignes.size(), exigences);
    QCOMPARE(note.size(), 1);
    QCOMPARE(note.first().page, titre.first().page);
    for (const report::SectionRecord &l : lignes)
        QCOMPARE(l.page, titre.first().page);
    QVERIFY2(TestSupport::noneLogged(TestSupport::tablesBegunShort(designer(anglais), pages)),
             "a table begun at the foot of a page with too few of its rows (logged above)");
}

// Without the summary: no comparison and no requirement rows, but still one header and one
// comparison row; the coverage rows of the earlier illustration stay (their section does not print).
void TestIllustration::withoutTheSummary()
{
    allPlans(m_fx, 45, "2");
    // The amount goes from 100,000 to 300,000 during the test, into another volume band, so both
    // bands need their rates before the form opens.
    allPlans(m_fx, 45, "3");
    // The two ranges meet at 200,000 without overlapping. At 100,000 the client has "AP" alone,
    // and at 300,000 "ECG" alone, so the code in the header shows which amount it was prepared
    // for.
    m_fx.rates().requirement(0, 99, velmora_test::money(0), velmora_test::money(200000), 1, "AP", "AP-E");
    m_fx.rates().requirement(0, 99, velmora_test::money(200001), velmora_test::money(500000), 1, "ECG", "ECG-E");
    m_fx.rates().text("AP", "Analyse de sang", "Blood test");
    m_fx.rates().text("ECG", "Électrocardiogramme", "Electrocardiogram");
    frmCalc_Velmora *f = open(45, QStringLiteral("H"), QStringLiteral("Non"), false);
    choose(f, Toutes);
    QVERIFY(f->Rap_Preparer_Main());
    QCOMPARE(header(false).first().value("Velm_Exigence").toString(), QStringLiteral("AP"));
    const QList<Row> avant = coverages(false);
    // The illness row and the fee, no rider being ticked.
    QCOMPARE(avant.size(), 2);

    typeAmount(f, QStringLiteral("300000"));
    // Cover page and coverages only. The amount has changed too, so coverage rows that were
    // recomputed would differ from the ones kept in avant.
    choose(f, Sections{true, false, true, false, false, false});
    MessageBox::clearShown();
    QVERIFY(f->Rap_Preparer_Main());

    QCOMPARE(shownTexts().join(QStringLiteral(" || ")), QString());
    QCOMPARE(header(false).size(), 1);
    QCOMPARE(comparison(false).size(), 1);
    QCOMPARE(coverages(false), avant);
    QVERIFY(requirements(false).isEmpty());
    // The requirements named are this amount's, not the earlier illustration's.
    QCOMPARE(header(false).first().value("Velm_Exigence").toString(), QStringLiteral("ECG"));
    QVERIFY(!f->m_b_bSelect_Sommaire);

    // With the summary again, this submission's rows replace the earlier ones.
    choose(f, Toutes);
    // The life rider makes three rows instead of two. Together with the 300,000 on the first row,
    // this shows that the old rows were replaced and not added to.
    tick(f->chk_Gar[0]);
    QVERIFY(f->Rap_Preparer_Main());
    QCOMPARE(header(false).size(), 1);
    QCOMPARE(comparison(false).size(), 1);
    const QList<Row> apres = coverages(false);
    QCOMPARE(apres.size(), 3);
    QCOMPARE(moneyOf(apres.first().value("Rpt_TxtMontant")), Currency::fromUnits(300000));
    QCOMPARE(requirements(false).size(), 1);
}

// A 4-illness illustration after a 24-illness one: none of the titles and positions that the
// first one's pages left.
void TestIllustration::nextIllustrationStartsFromTheTemplate()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    report::Report &r = designer(false);
    tick(f->opt_Mal_Grave[1]);
    tick(f->chk_Gar[1]);
    choose(f, Toutes);
    QVERIFY(f->Rap_Preparer_Main());
    // Read after the preparation but before any layout, because laying out the pages is what moves
    // this line. It is the designed position that both illustrations are measured from.
    const int vieModele = r.object(QStringLiteral("txtLigneAssVie")).left();
    r.layOut();
    // Laid out twice on purpose. The shift must stay at 20000 from the designed position; if each
    // layout moved the line again from where the last one left it, it would be at 40000.
    r.layOut();
    QCOMPARE(r.object(QStringLiteral("txtTitreProduit")).text(), QStringLiteral("Velmora : 24 maladies"));
    QCOMPARE(r.object(QStringLiteral("txtLigneAssVie")).left(), vieModele + 20000);

    tick(f->opt_Mal_Grave[0]);
    tick(f->chk_Gar[1]);
    // Preparing again has to put the report back to its design. The line is then 10000 from the
    // designed position; added to the 20000 that the first illustration left, it would be 30000.
    QVERIFY(f->Rap_Preparer_Main());
    const report::Layout pages = r.layOut();

    QCOMPARE(r.object(QStringLiteral("txtTitreProduit")).text(), QStringLiteral("Velmora : 4 maladies"));
    QCOMPARE(r.object(QStringLiteral("txtLigneAssVie")).left(), vieModele + 10000);
    // The second line begins one unit after the right edge of the first, so the two are neither
    // overlapping nor apart. This is read from the printed records, the positions as finally laid
    // out.
    QCOMPARE(pages.objectsNamed(QStringLiteral("txtLigne2")).first().rect.left(),
             pages.objectsNamed(QStringLiteral("txtLigne1")).first().rect.right() + 1);
    QCOMPARE(r.subreport(QStringLiteral("SubRembPrimes")).object(QStringLiteral("fldRembDeces")).left(), 10000);
}

// A title missing from the report database stops the preparation with that coverage's stage.
void TestIllustration::missingTitleStopsThePreparation_data()
{
    QTest::addColumn<QString>("langue");
    // The number of the title that is taken away: 2 is the 24 illnesses in French and 12 the same
    // in English, as in coverageRows(). The test ticks that option, so the preparation needs the
    // missing row.
    QTest::addColumn<int>("seq");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("etape");

    QTest::newRow("French") << "F" << 2 << "Rap_Preparer_Main"
                            << " En cours /Recherche Texte - 24 maladies ";
    QTest::newRow("English") << "A" << 12 << "Rap_Preparer_Main_Anglais"
                             << " In Progress /Searching Text - 24 Illnesses ";
}

void TestIllustration::missingTitleStopsThePreparation()
{
    QFETCH(QString, langue);
    QFETCH(int, seq);
    QFETCH(QString, procedure);
    QFETCH(QString, etape);

    allPlans(m_fx, 45, "2");
    // Done before the form opens, so no title read earlier can take the place of the missing one.
    m_fx.rates().rap().Execute("DELETE FROM tbl_Rap_Velm_Garanties_Main WHERE Rpt_NoSeqGarantie = ?", {seq});
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(45);
    tick(f->opt_Mal_Grave[1]);
    choose(f, Toutes);
    MessageBox::clearShown();

    QVERIFY(langue == QLatin1String("A") ? !f->Rap_Preparer_Main_Anglais() : !f->Rap_Preparer_Main());

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    // Only the beginning is compared, up to the description. What follows the description is left
    // open, and qPrintable shows the whole message when the beginning differs.
    QVERIFY2(shown[0].text.startsWith(QStringLiteral(" ERREUR / Module : frmCalc_Velmora\r\n\r\n ERREUR / Procedure : ")
                                      + procedure + QStringLiteral("\r\n\r\n") + etape
                                      + QStringLiteral("\r\n\r\n Description       : ")),
             qPrintable(shown[0].text));
    QVERIFY(velmora_test::readLog().contains(procedure));
    // The failure path has to restore the cursor as well; a form left with the wait cursor would
    // look busy after the message was closed.
    QVERIFY(f->cursor().shape() != Qt::WaitCursor);
}

// --- The view/print step ------------------------------------------------------------------------

void TestIllustration::viewPrint_data()
{
    QTest::addColumn<QString>("langue");
    QTest::newRow("French") << "F";
    QTest::newRow("English") << "A";
}

// A saved submission, the button, the dialog, the preview: the illustration of this client.
void TestIllustration::viewPrint()
{
    QFETCH(QString, langue);
    const bool anglais = langue == QLatin1String("A");

    allPlans(m_fx, 45, "2");
    // The barcode field lists as the program ships them.
    const QString taux = TestSupport::sqlText(QStringLiteral("TQ_Taux.sql"));
    m_fx.rates().execTaux(taux.mid(taux.indexOf(QLatin1String("CREATE TABLE t_Enc_Definition"))));
    // Removes the pictures of an earlier run. The check at the end reads the same files, and old
    // ones would let it pass without any being written.
    for (int i = 0; i < 4; ++i)
        QFile::remove(TQ_Barcode::Fichier_Image(i));
    g_s_Langue = langue;
    frmCalc_Velmora *f = open(45);
    tick(f->chk_Gar[0]);
    // Saves the submission first; the count below confirms that there is exactly one. The life
    // rider is ticked before, so it is part of what is saved.
    click(f->cmdToolBar[4]);
    QCOMPARE(m_fx.submissionCount(), 1);
    MessageBox::clearShown();

    // Dialog answers are used in the order in which they are set: this one for the section dialog,
    // the next for the preview. Both must be in place before the click, which returns only when
    // the whole step is over.
    answerSections(Sections{true, true, false, true, false, false});
    QString statutPendant;
    int pages = 0;
    report::Report *montre = nullptr;
    QList<Row> entete;
    // What the preview shows is read while it is open and kept in the locals above, for the checks
    // after the click. If another dialog comes up instead, it is rejected and montre stays null,
    // which fails the comparison further down.
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *viewer = qobject_cast<frmCrViewer *>(shown);
        if (!viewer)
            return int(QDialog::Rejected);
        statutPendant = status(f);
        pages = viewer->CRViewer1->pageCount();
        montre = viewer->CRViewer1->reportSource();
        entete = rowsOf(montre ? montre->dataSource() : nullptr);
        return int(QDialog::Accepted);
    });
    click(f->cmdToolBar[3]);

    // Zero means that both answers were used, so both dialogs did open. The two names checked next
    // give their order.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmVelmo_Choix_Impresion"));
    QCOMPARE(shown[1].dialogName, QStringLiteral("frmCrViewer"));
    QCOMPARE(montre, &designer(anglais));
    QVERIFY(pages >= 1);
    QCOMPARE(entete.size(), 1);
    QCOMPARE(entete.first().value("As_Prenom_Nom").toString(), QStringLiteral("Lucie Gagnon"));
    // The dialog's choice is the form's; the status was emptied before the preview.
    QCOMPARE((QList<bool>{f->m_b_Sec_Couv, f->m_b_Sec_Somaire, f->m_b_Sec_ResumeProtect, f->m_b_Sec_Desc_Mal,
                          f->m_b_Sec_Desc_Assistance, f->m_b_Sec_Statistique}),
             (QList<bool>{true, true, false, true, false, false}));
    // The option was never changed, so the illnesses described are the 4 of the default. The
    // coverages were not chosen, which is why none of the rider or SectionA flags is there.
    QCOMPARE(flagsSet(f), (QStringList{"Couverture", "Sommaire", "comparatif", "Desc4"}));
    QCOMPARE(statutPendant, QString());
    // The submission's barcode pictures were written for the pages to show.
    for (int i = 0; i < 4; ++i)
        QVERIFY(QImage(TQ_Barcode::Fichier_Image(i)).width() > 0);
    QCOMPARE(velmora_test::readLog(), QString());
    // Illness, life rider and fee.
    QCOMPARE(coverages(anglais).size(), 3);
    QVERIFY(f->cursor().shape() != Qt::WaitCursor);
}

void TestIllustration::pdfNamedAfterTheClient()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    answerSections(Sections{true, false, true, true, true, true});
    // The name is made of the product, the client's first and last name and a date. The date is
    // the fixture's day, the one on which open() makes the client turn 45.
    QCOMPARE(product_form_test::proposedPdfName(f->cmdToolBar[3]),
             QStringLiteral("Velmora - Lucie Gagnon - 2024-06-15.pdf"));
}

void TestIllustration::dialogClosedPreparesNothing()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    // A choice that differs from what the dialog would give, cover page off and two others on, so
    // the check at the end can tell whether the form's choice was overwritten.
    choose(f, Sections{false, true, false, false, false, true});
    MessageBox::setNextDialogAction([](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        if (!d)
            return int(QDialog::Accepted);
        d->show();
        // QVERIFY expands to a return without a value, which a function returning int cannot
        // contain; the inner lambda gives it one that returns nothing. A failure is recorded all
        // the same, and the action goes on to close the dialog.
        [d] { QVERIFY(activate(d)); }();
        click(d->cmdFrame[1]);
        d->hide();
        return d->result();
    });
    click(f->cmdToolBar[3]);

    QCOMPARE(MessageBox::shown().size(), 1);
    // The form's own choice is as it was before the click, and the empty header shows that no
    // preparation was started.
    QVERIFY(!f->m_b_Sec_Couv && f->m_b_Sec_Somaire && f->m_b_Sec_Statistique);
    QVERIFY(header(false).isEmpty());
}

void TestIllustration::dialogLeftOtherwiseShowsNoPreview_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close box of the frame") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("dialog rejected") << "reject";
}

// After an illustration chosen with OK, leaving the dialog by any way but OK prepares nothing.
void TestIllustration::dialogLeftOtherwiseShowsNoPreview()
{
    QFETCH(QString, way);
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    // A complete run with OK comes first. The dialog is kept between two uses, so a result left
    // over from this acceptance is what could wrongly open a preview in the second half.
    answerSections(Sections{true, false, true, true, true, true});
    MessageBox::setNextDialogAction([](QDialog *) { return int(QDialog::Accepted); });
    click(f->cmdToolBar[3]);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    QCOMPARE(MessageBox::shown().size(), 2);

    MessageBox::clearShown();
    bool left = false;
    MessageBox::setNextDialogAction([way, &left](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        if (!d)
            return int(QDialog::Accepted);
        d->show();
        [d] { QVERIFY(activate(d)); }();
        // The cover page box is on after the first run, so this click turns it off. That gives a
        // visible change to look for afterwards, both in the form and in the dialog.
        tickBox(d->chk_Section[0]);
        // Three ways out without a button: closing the window, the Escape key sent to a box, which
        // Qt passes up to the dialog when the box does not use it, and reject() called through the
        // base class, which still reaches an override because it is virtual.
        if (way == QLatin1String("close"))
            d->close();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(d->chk_Section[0], Qt::Key_Escape);
        else
            static_cast<QDialog *>(d)->reject();
        // Read before hide(), which would make the dialog invisible in any case and so prove
        // nothing.
        left = !d->isVisible();
        d->hide();
        return d->result();
    });
    click(f->cmdToolBar[3]);

    QVERIFY(left);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // Only the section dialog was shown: no preview and no message. The form still has the cover
    // page chosen although its box was turned off, since a choice reaches the form only with OK.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmVelmo_Choix_Impresion"));
    QVERIFY(f->m_b_Sec_Couv);

    // The next view/print shows the boxes as left.
    bool couvCoche = true;
    MessageBox::setNextDialogAction([&couvCoche](QDialog *shown) {
        if (auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown))
            couvCoche = d->chk_Section[0]->isChecked();
        return int(QDialog::Rejected);
    });
    click(f->cmdToolBar[3]);
    QVERIFY(!couvCoche);
}

// The dialog keeps the boxes as left while the form stays; the next form starts with all six.
void TestIllustration::closingTheFormForgetsTheChoice()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    answerSections(Sections{true, false, false, false, false, false});
    MessageBox::setNextDialogAction([](QDialog *) { return int(QDialog::Accepted); });
    click(f->cmdToolBar[3]);
    // The dialog is still loaded after it has been answered, with its boxes as they were left.
    // That is what the second half must not find again in a new form.
    QVERIFY(isFormLoaded<frmVelmo_Choix_Impresion>());
    QVERIFY(!formSlot<frmVelmo_Choix_Impresion>()->chk_Section[1]->isChecked());

    QVERIFY(f->Unload());
    // Deletion asked for with deleteLater() waits for the event loop, which does not run here.
    // Sending those events by hand destroys the old objects now, before the next form is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!isFormLoaded<frmVelmo_Choix_Impresion>());
    // The pointer is replaced at once: the earlier form is closed and must not be used any more.
    f = m_fx.handOver(client(1001, 45));
    bool tousCoches = false;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        // False when the dialog shown is another one, or when any of its boxes is off. The initial
        // value covers the case in which no dialog opens.
        tousCoches =
            d && std::all_of(d->chk_Section.begin(), d->chk_Section.end(), [](QCheckBox *b) { return b->isChecked(); });
        return int(QDialog::Rejected);
    });
    click(f->cmdToolBar[3]);
    QVERIFY(tousCoches);
}

// The preview shows nothing of a preparation that failed: it could be another client's.
void TestIllustration::failedPreparationShowsNoPreview()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    answerSections(Toutes);
    MessageBox::setNextDialogAction([](QDialog *) { return int(QDialog::Accepted); });
    click(f->cmdToolBar[3]);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    // Shows that the report really holds the rows of client 1001, which are the ones the second
    // half must keep out of the preview.
    QCOMPARE(coverages(false).first().value("Rpt_NoAssure").toInt(), 1001);

    // With every title gone, the preparation for the next client stops at its first coverage, the
    // 4 illnesses that are ticked by default.
    m_fx.rates().rap().Execute("DELETE FROM tbl_Rap_Velm_Garanties_Main");
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The screen and the client handed over must carry the same number, so both change to 1002.
    m_screen.id.lngNoAss = 1002;
    f = m_fx.handOver(client(1002, 45));
    MessageBox::clearShown();
    answerSections(Toutes);
    click(f->cmdToolBar[3]);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // The section dialog, then the error message. The second entry is not a dialog, so no preview
    // was opened after the failure.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmVelmo_Choix_Impresion"));
    QVERIFY(!shown[1].isDialog);
    QVERIFY(shown[1].text.contains(QStringLiteral(" En cours /Recherche Texte - 4 maladies ")));
    // The status line shows progress during the preparation; it has to be emptied, and the cursor
    // restored, when the step ends early too.
    QCOMPARE(status(f), QString());
    QVERIFY(f->cursor().shape() != Qt::WaitCursor);
}

// Pending events run while the illustration is prepared: a second click then does nothing.
void TestIllustration::secondViewPrintWhileOneRuns()
{
    allPlans(m_fx, 45, "2");
    frmCalc_Velmora *f = open(45);
    int dialogs = 0;
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *d = qobject_cast<frmVelmo_Choix_Impresion *>(shown);
        if (!d)
            return int(QDialog::Rejected);
        ++dialogs;
        // Clicks the button again from inside the first click, while its dialog is still open. If
        // the second click were accepted it would open a dialog of its own, and the count of shown
        // boxes below would be more than one.
        click(f->cmdToolBar[3]);
        d->show();
        click(d->cmdFrame[1]);
        d->hide();
        return d->result();
    });
    click(f->cmdToolBar[3]);

    QCOMPARE(dialogs, 1);
    QCOMPARE(MessageBox::shown().size(), 1);
    // Once it has ended, the button works again.
    answerSections(Toutes);
    MessageBox::setNextDialogAction([](QDialog *) { return int(QDialog::Accepted); });
    click(f->cmdToolBar[3]);
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    // The list was not cleared in between: the one dialog from the first half, then the section
    // dialog and the preview of the second.
    QCOMPARE(MessageBox::shown().size(), 3);
}

// Creates the application object and runs the slots. The class is declared in a .cpp file, so the
// code generated for Q_OBJECT has to be included after it, here at the end.
QTEST_MAIN(TestIllustration)
#include "tst_illustration.moc"
