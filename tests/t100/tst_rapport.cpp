// The T100 illustration as the view/print button prepares it: the header row, the coverage rows
// and the cash values handed to the report, the preview, a preparation that fails, and a staging
// database that no report changes.
#include "ClientScreen.h"
#include "FormFixture.h"
#include "T100Fixture.h"
#include "ReportViewer.h"
#include "T100Reports.h"
#include "frmCrViewer.h"
#include "report/Report.h"

#include <functional>

using namespace t100_form_test;

namespace {

using product_form_test::StandInScreen;

using product_form_test::fileHash;
using product_form_test::Row;
using product_form_test::rowsOf;
using product_form_test::seqs;
using product_form_test::textOrNull;

// Gives back what the shared helper reports for toolbar button 3. The tests here expect 1 when the
// preparation reaches the preview and 0 when it stops on an error.
int viewPrint(frmCalc_T100 *f)
{
    return product_form_test::viewPrint(f->cmdToolBar[3]);
}

// Has to be the same object on every call: the first test compares its address with the source
// shown in the preview, and the helpers below read the rows still bound to it after the preview
// has closed.
report::Report &rapport()
{
    return T100Reports::CRW_T100_DSR();
}

// Reads the bound record set and not the staging table. After a report that table is empty again,
// while the row is still readable here.
QList<Row> header()
{
    return rowsOf(rapport().dataSource());
}

// The coverages feed two subreports, one for the amounts (the default) and "SubGarantiesDesc". The
// tests check that both carry the same sequence numbers.
QList<Row> coverages(const char *sousRapport = "SubGarantiesMontants")
{
    return rowsOf(rapport().subreport(QLatin1String(sousRapport)).dataSource());
}

QList<Row> cashValues()
{
    return rowsOf(rapport().subreport(QStringLiteral("SubValeursRachat")).dataSource());
}

// Goes through textOrNull so that a null column shows as "<Null>" and stays distinct from an empty
// text; the coverage rows expect both.
QStringList column(const QList<Row> &rows, const char *name)
{
    QStringList out;
    for (const Row &r : rows)
        out << textOrNull(r.value(QLatin1String(name)));
    return out;
}

Currency units(qint64 n)
{
    return Currency::fromUnits(n);
}

const QString PreparationTexte = QStringLiteral(" Préparation du rapport, en cours");

}  // namespace

class TestT100Rapport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewPrintShowsTheIllustration();
    void pdfNamedAfterTheClient();
    void headerRow_data();
    void headerRow();
    void secondReportNumberedTwoWithItsOwnRows();
    void coverageRows_data();
    void coverageRows();
    void newClientNotSavedHasNumberZero();
    void cashValuesFromAThreeYearTable();
    void cashValueText_data();
    void cashValueText();
    void sameAgeKeepsTheFilterAnotherAgeReplacesIt();
    void missingAgeEmptiesTheCashValuesAndThePreviewFollows();
    void missingMasterRowStopsThePreparation_data();
    void missingMasterRowStopsThePreparation();
    void databaseUnchangedAfterSeveralReports();
    void secondRequestWhilePreparingIsRefused();

private:
    // Client 1001 (or `no`) handed over, with a base amount of 100 000 $ priced.
    frmCalc_T100 *open(qint16 age = 45, qint32 no = 1001, const QString &base = QStringLiteral("100000"));
    // The cash values of `age` replaced by these (year, cash value, paid-up amount per 1000).
    void cashRates(qint16 age, const QList<std::tuple<int, const char *, const char *>> &rows);
    // The staging database is a file; its path is taken out of the connection string so that its
    // bytes can be hashed before and after the reports.
    QString rapPath() const { return db::DataSource::parse(g_s_Cnx_Rap).path; }
    FormFixture m_fx;
    StandInScreen m_screen;
};

void TestT100Rapport::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100Rapport::init()
{
    m_fx.setUp();
    m_screen.install();
}

void TestT100Rapport::cleanup()
{
    product_form_test::unloadWithoutQuestion<frmCalc_T100>();
    m_screen.remove();
    m_fx.tearDown();
}

frmCalc_T100 *TestT100Rapport::open(qint16 age, qint32 no, const QString &base)
{
    m_screen.id = product_form_test::sampleIdentity(no, age, QDate(1979, 6, 15));
    m_fx.load();
    frmCalc_T100 *f = m_fx.handOver(client(no, age, QStringLiteral("F")));
    typeAmount(f, f->txtMtBase, base);
    // Only warns, so the test goes on without a premium. Look for this message first when premium
    // comparisons fail.
    if (f->m_cur_Total_PrimeA == Currency())
        qWarning("the sample rates priced no base premium");
    // Forgets the boxes shown while the form was loading and pricing, so that a test counts only
    // those of its own actions.
    MessageBox::clearShown();
    return f;
}

// The expected name holds a literal date, so the result must not follow the clock of the machine
// that runs the test.
void TestT100Rapport::pdfNamedAfterTheClient()
{
    frmCalc_T100 *f = open();
    QCOMPARE(product_form_test::proposedPdfName(f->cmdToolBar[3]),
             QStringLiteral("Kestal 2000 - T100 - Lucie Gagnon - 2024-06-15.pdf"));
}

// Deletes the rows of this age only, then inserts the given ones; other ages keep the sample
// rates. An empty list therefore leaves the age with no row at all, which is how the missing-age
// case is set up.
void TestT100Rapport::cashRates(qint16 age, const QList<std::tuple<int, const char *, const char *>> &rows)
{
    m_fx.taux().Execute(QStringLiteral("DELETE FROM tblT100ValRachat WHERE Rachat_NbAge = ?"), {age});
    for (const auto &[annee, rachat, libere] : rows)
        m_fx.taux().Execute(QStringLiteral("INSERT INTO tblT100ValRachat (Rachat_NbAge, Rachat_NbDuree, "
                                           "Rachat_MtVal_Rac, Rachat_MtAss_Lib) VALUES (?, ?, ?, ?)"),
                            {age, annee, t100_test::moneyValue(rachat), t100_test::moneyValue(libere)});
}

// --- The button -----------------------------------------------------------------------------------

void TestT100Rapport::viewPrintShowsTheIllustration()
{
    frmCalc_T100 *f = open();
    int pages = 0;
    report::Report *montre = nullptr;
    // Starts as "?" so that an empty status read during the preview can be told from an action
    // that never ran.
    QString statutPendant = QStringLiteral("?");
    // Set before the click because the preview opens inside it: this action runs while the dialog
    // is up, the only moment when its viewer can be examined.
    MessageBox::setNextDialogAction([&](QDialog *shown) {
        auto *viewer = qobject_cast<frmCrViewer *>(shown);
        // With any other dialog montre stays null and pages stays 0, so the comparisons below
        // fail.
        if (!viewer)
            return int(QDialog::Rejected);
        montre = viewer->CRViewer1->reportSource();
        pages = viewer->CRViewer1->pageCount();
        statutPendant = status(f);
        return int(QDialog::Accepted);
    });
    click(f->cmdToolBar[3]);

    // Zero means that the action was used up, so a dialog really did open.
    QCOMPARE(MessageBox::pendingDialogActions(), 0);
    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].dialogName, QStringLiteral("frmCrViewer"));
    QCOMPARE(montre, &rapport());
    QVERIFY(pages >= 1);
    QCOMPARE(statutPendant, QString());
    QVERIFY(f->cursor().shape() != Qt::WaitCursor);
    QCOMPARE(header().size(), 1);
    QCOMPARE(seqs(coverages()), QList<int>{0});
    QCOMPARE(seqs(coverages("SubGarantiesDesc")), QList<int>{0});
    QVERIFY(!cashValues().isEmpty());
    QCOMPARE(t100_test::readLog(), QString());
}

// --- The header row -------------------------------------------------------------------------------

void TestT100Rapport::headerRow_data()
{
    QTest::addColumn<bool>("preneur");
    QTest::addColumn<QString>("prSexe");
    QTest::addColumn<QString>("prFumeur");
    QTest::addColumn<QString>("nom");        // client's and representative's last name
    QTest::addColumn<QString>("prenom");     // and first name
    QTest::addColumn<QStringList>("owner");  // name, age, sex, smoker
    QTest::addColumn<QDate>("ownerBirth");

    const QString n50(50, QLatin1Char('N'));
    const QString p50(50, QLatin1Char('P'));
    // Without an owner the sex and smoker values of the row are never put on the form. The four
    // owner texts must come out empty and the birth date as 1899-12-31.
    QTest::newRow("no owner") << false << "H"
                              << "Non"
                              << "Gagnon"
                              << "Lucie" << QStringList{"", "", "", ""} << QDate(1899, 12, 31);
    QTest::newRow("owner, woman, smoker") << true << "F"
                                          << "Oui"
                                          << "Gagnon"
                                          << "Lucie" << QStringList{"Roy", "40", "F", "Oui"} << QDate(1984, 5, 2);
    QTest::newRow("owner, man, non-smoker") << true << "H"
                                            << "Non"
                                            << "Gagnon"
                                            << "Lucie" << QStringList{"Roy", "40", "H", "Non"} << QDate(1984, 5, 2);
    // Anything but "H" is printed as "F" and anything but "Oui" as "Non": here "X" gives F and the
    // empty text gives Non.
    QTest::newRow("owner codes other than H and Oui")
        << true << "X"
        << ""
        << "Gagnon"
        << "Lucie" << QStringList{"Roy", "40", "F", "Non"} << QDate(1984, 5, 2);
    // The joined name is then 50 + 1 + 50 = 101 characters long and must come through uncut.
    QTest::newRow("names of 50 characters")
        << false << "H"
        << "Non" << n50 << p50 << QStringList{"", "", "", ""} << QDate(1899, 12, 31);
}

void TestT100Rapport::headerRow()
{
    QFETCH(bool, preneur);
    QFETCH(QString, prSexe);
    QFETCH(QString, prFumeur);
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QStringList, owner);
    QFETCH(QDate, ownerBirth);

    frmCalc_T100 *f = open();
    // Changed after the client was handed over: the header must take the names the screen holds
    // when the button is pressed.
    m_screen.id.Nom = nom;
    m_screen.id.Prenom = prenom;
    m_screen.id.Re_Nom = nom;
    m_screen.id.Re_Prenom = prenom;
    // The owner as the owner tab leaves it.
    f->m_b_Preneur = preneur;
    if (preneur) {
        f->m_PrNom = QStringLiteral("Roy");
        f->m_iPrAgePlusProcheAniv = 40;
        f->m_PrDtNais = ownerBirth;
        f->m_PrSexe = prSexe;
        f->m_PrFumeur = prFumeur;
    }
    QCOMPARE(viewPrint(f), 1);

    const QList<Row> rows = header();
    QCOMPARE(rows.size(), 1);
    const Row &h = rows.first();
    // This is the running number of the report, not the client's number, which is 1001 here.
    QCOMPARE(h.value("As_NoAssure").toInt(), 1);
    // The separate name columns receive fixed letters whatever the client is called. The real
    // names are only in the joined columns, first name then last name, checked below.
    QCOMPARE(h.value("As_Nom").toString(), QStringLiteral("a"));
    QCOMPARE(h.value("As_Prenom").toString(), QStringLiteral("a"));
    QCOMPARE(h.value("Re_Nom").toString(), QStringLiteral("a"));
    QCOMPARE(h.value("Re_Prenom").toString(), QStringLiteral("b"));
    const QString prenomNom = prenom + QLatin1Char(' ') + nom;
    QCOMPARE(h.value("As_Prenom_Nom").toString(), prenomNom);
    QCOMPARE(h.value("Re_Prenom_Nom").toString(), prenomNom);
    QCOMPARE(h.value("As_Ville").toString(), QStringLiteral("Laval"));
    QCOMPARE(h.value("As_NoRep").toInt(), 2);
    QCOMPARE(h.value("As_Sexe").toString(), QStringLiteral("F"));
    QCOMPARE(h.value("As_Fumeur").toString(), QStringLiteral("Non"));
    QCOMPARE(h.value("As_DtNais").toDateTime().date(), QDate(1979, 6, 15));
    QCOMPARE(h.value("T100_Age").toInt(), 45);
    QCOMPARE(h.value("RE_Notel").toString(), QStringLiteral("4505550199"));
    // Compared through textOrNull, so a missing owner must give empty texts; a null would read
    // "<Null>" and fail.
    QCOMPARE((QStringList{textOrNull(h.value("T100_PrNom")), textOrNull(h.value("T100_PrAge")),
                          textOrNull(h.value("T100_PrSexe")), textOrNull(h.value("T100_PrFumeur"))}),
             owner);
    QCOMPARE(h.value("T100_PrDtNais").toDateTime().date(), ownerBirth);
    // The requirement of the base amount plus the insurability amount.
    const QString exigence = h.value("T100_Exigence").toString();
    QVERIFY(!exigence.isEmpty());
    // No insurability amount is added in this case, so the requirement is that of 100 000 $ alone
    // at age 45.
    QCOMPARE(exigence, modT100::Calc_T100_Exigence(units(100000), 45));
    // Two columns the preparation leaves unfilled; they must stay null and not become zero or an
    // empty date.
    QVERIFY(h.value("T100_NoAssure").isNull());
    QVERIFY(h.value("As_DtCree").isNull());
    QCOMPARE(MessageBox::shown().size(), 1);
}

// Two reports from the same form: the second must replace the rows of the first, not add to them.
void TestT100Rapport::secondReportNumberedTwoWithItsOwnRows()
{
    frmCalc_T100 *f = open();
    f->m_bGarDIMTI_Disp = f->m_bGarDIMTI = true;
    f->m_cur_MtDIMTI = units(50000);
    QCOMPARE(viewPrint(f), 1);
    QCOMPARE(header().first().value("As_NoAssure").toInt(), 1);
    QCOMPARE(seqs(coverages()), (QList<int>{0, 4}));
    // Kept to show that the second report has as many cash values as the first; rows left over
    // from the first would raise the count.
    const int annees = cashValues().size();

    f->m_bGarDIMTI = false;
    QCOMPARE(viewPrint(f), 1);

    QCOMPARE(header().size(), 1);
    // The number goes on from 1 to 2 even though the staging tables are left empty after each
    // report.
    QCOMPARE(header().first().value("As_NoAssure").toInt(), 2);
    QCOMPARE(seqs(coverages()), QList<int>{0});
    QCOMPARE(cashValues().size(), annees);
}

// --- The coverage rows ----------------------------------------------------------------------------

void TestT100Rapport::coverageRows_data()
{
    // Riders are given by their sequence number, the key of the map in coverageRows(). 0 is the
    // base coverage, present in every case without being asked for.
    QTest::addColumn<QList<int>>("disponibles");
    QTest::addColumn<QList<int>>("choisies");
    QTest::addColumn<QList<int>>("seqs");
    QTest::addColumn<QStringList>("montants");

    // There is no rider 8, so the numbers jump from 7 to 9.
    const QList<int> toutes{1, 2, 3, 4, 5, 6, 7, 9};
    QTest::newRow("base only") << toutes << QList<int>{} << QList<int>{0} << QStringList{fr("100 000")};
    // The amounts follow the sequence numbers: riders 1 and 3 have an empty text, rider 2 a null,
    // rider 6 a duration in years, and the others a dollar amount.
    QTest::newRow("every rider available and chosen")
        << toutes << toutes << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9}
        << QStringList{fr("100 000"), "",          QStringLiteral("<Null>"), "", fr("100 000"), fr("50 000"), "20 ans",
                       fr("25 000"),  fr("10 000")};
    // A rider needs both flags to be printed. 1 and 7 are chosen but not available, 6 is both, so
    // the rows are 0 and 6.
    QTest::newRow("chosen but no longer available")
        << QList<int>{6} << QList<int>{1, 6, 7} << QList<int>{0, 6} << QStringList{fr("100 000"), "20 ans"};
    QTest::newRow("available, not chosen") << toutes << QList<int>{} << QList<int>{0} << QStringList{fr("100 000")};
    // The form holds 24 999.60 for rider 7, printed as 25 000.
    QTest::newRow("an amount rounded to the dollar")
        << QList<int>{7} << QList<int>{7} << QList<int>{0, 7} << QStringList{fr("100 000"), fr("25 000")};
}

void TestT100Rapport::coverageRows()
{
    QFETCH(QList<int>, disponibles);
    QFETCH(QList<int>, choisies);
    QFETCH(QList<int>, seqs);
    QFETCH(QStringList, montants);

    frmCalc_T100 *f = open();
    // Pointers into the form's own fields, so that one loop can set every rider. They are valid
    // only while this form exists.
    struct Avenant {
        bool *disp, *choisi;
        Currency *primeA, *primeM;
    };
    const QMap<int, Avenant> avenants{
        {1, {&f->m_bGarEPP_Disp, &f->m_bGarEPP, &f->m_cur_MtEPP_PrimeA, &f->m_cur_MtEPP_PrimeM}},
        {2, {&f->m_bGarEPA_Disp, &f->m_bGarEPA, &f->m_cur_MtEPA_PrimeA, &f->m_cur_MtEPA_PrimeM}},
        {3, {&f->m_bGarEPP25_Disp, &f->m_bGarEPP25, &f->m_cur_MtEPP25_PrimeA, &f->m_cur_MtEPP25_PrimeM}},
        {4, {&f->m_bGarDIMTI_Disp, &f->m_bGarDIMTI, &f->m_cur_MtDIMTI_PrimeA, &f->m_cur_MtDIMTI_PrimeM}},
        {5, {&f->m_bGarDID_Disp, &f->m_bGarDID, &f->m_cur_MtDID_PrimeA, &f->m_cur_MtDID_PrimeM}},
        {6, {&f->m_bGarRIP_Disp, &f->m_bGarRIP, &f->m_cur_MtRIP_PrimeA, &f->m_cur_MtRIP_PrimeM}},
        {7, {&f->m_bGarGA_Disp, &f->m_bGarGA, &f->m_cur_MtGA_PrimeA, &f->m_cur_MtGA_PrimeM}},
        {9, {&f->m_bGarAE_Disp, &f->m_bGarAE, &f->m_cur_MtAE_PrimeA, &f->m_cur_MtAE_PrimeM}},
    };
    // What the riders' boxes and amounts leave on the form; each premium tells its rider apart.
    for (auto it = avenants.begin(); it != avenants.end(); ++it) {
        *it->disp = disponibles.contains(it.key());
        *it->choisi = choisies.contains(it.key());
        *it->primeA = units(100 + it.key());
        *it->primeM = Currency::fromCents(900 + it.key());
    }
    // Amounts are set for riders that are not chosen too, so a row can be left out only because of
    // its flags.
    f->m_cur_MtDIMTI = units(100000);
    f->m_cur_MtDID = units(50000);
    // Raw units are ten-thousandths of a dollar: 249996000 / 10000 = 24 999.60.
    f->m_cur_MtGA = Currency::fromRaw(249996000);  // 24 999.60
    f->m_iRIP_NbDuree = 20;
    f->m_cur_MtAE = units(10000);
    QCOMPARE(viewPrint(f), 1);

    const QList<Row> rows = coverages();
    // The leading :: is needed because the fetched variable seqs hides the helper of the same
    // name.
    QCOMPARE(::seqs(rows), seqs);
    QCOMPARE(::seqs(coverages("SubGarantiesDesc")), seqs);
    QCOMPARE(column(rows, "Rpt_TxMontantGarantie"), montants);
    for (const Row &r : rows) {
        const int seq = r.value("Rpt_NoSeqGarantie").toInt();
        // Here the number is the client's own, unlike As_NoAssure in the header row.
        QCOMPARE(r.value("Rpt_NoAssure").toInt(), 1001);
        QVERIFY(r.value("Rpt_bSelect").toBool());
        // The premiums set above are distinct for each rider: rider 4 must show 104.00 a year and
        // 9.04 a month. A premium placed on the wrong row is caught, which equal values would
        // hide.
        const Currency a = seq == 0 ? f->m_cur_MtBase_PrimeA : units(100 + seq);
        const Currency m = seq == 0 ? f->m_cur_MtBase_PrimeM : Currency::fromCents(900 + seq);
        QCOMPARE(r.value("Rpt_MtPrime_A").value<Currency>(), a);
        QCOMPARE(r.value("Rpt_MtPrime_M").value<Currency>(), m);
        // The title, code and summary text must match the master row with the same sequence
        // number, read straight from the staging database.
        const QVariantMap titre = TestSupport::firstRow(
            m_fx.rap(), QStringLiteral("SELECT * FROM tbl_Rap_T100_Garanties_Main WHERE Rpt_NoSeqGarantie = ?"), {seq});
        for (const char *c : {"Rpt_TitreGarantie", "Rpt_CodeGarantie", "Rpt_Texte_Resume"})
            QCOMPARE(r.value(QLatin1String(c)).toString(), titre.value(QLatin1String(c)).toString());
    }
    QCOMPARE(MessageBox::shown().size(), 1);
}

// A client number of 0 must not stop the report. Both the base and the DID rows carry 0.
void TestT100Rapport::newClientNotSavedHasNumberZero()
{
    frmCalc_T100 *f = open(45, 0);
    f->m_bGarDID_Disp = f->m_bGarDID = true;
    f->m_cur_MtDID = units(20000);
    QCOMPARE(viewPrint(f), 1);
    const QList<Row> rows = coverages();
    QCOMPARE(rows.size(), 2);
    for (const Row &r : rows)
        QCOMPARE(r.value("Rpt_NoAssure").toInt(), 0);
}

// --- The cash values ------------------------------------------------------------------------------

void TestT100Rapport::cashValuesFromAThreeYearTable()
{
    // Per 1000; on 33 333 $ the values are 0, 12.9999 and 1 000.0000.
    cashRates(45, {{1, "0", "0"}, {2, "0.39", "0.3768"}, {3, "30.0003", "30.0003"}});
    frmCalc_T100 *f = open(45, 1001, QStringLiteral("33333"));
    QCOMPARE(f->m_curMtBase, units(33333));
    QCOMPARE(viewPrint(f), 1);

    const QList<Row> rows = cashValues();
    // The age reached is the age at issue plus the year: 45 + 1 = 46 up to 45 + 3 = 48.
    QCOMPARE(column(rows, "Rpt_NbAgeAtteint"), (QStringList{"46", "47", "48"}));
    QCOMPARE(column(rows, "Rpt_NbAnneeAss"), (QStringList{"1", "2", "3"}));
    QCOMPARE(column(rows, "Rpt_Txt_MtValRachat"), (QStringList{fr("0"), fr("13"), fr("1 000")}));
    // The second paid-up amount is 0.3768 x 33.333 = 12.5599; less 0.4999 it is 12.06, printed as
    // 12. The cash value of the same year, 12.9999, becomes 12.50 and is printed as 13.
    QCOMPARE(column(rows, "Rpt_Txt_MtAssLiberee"), (QStringList{fr("0"), fr("12"), fr("1 000")}));
    QCOMPARE(MessageBox::shown().size(), 1);
}

// The whole-dollar part of each value: less 0.4999, then rounded to the dollar.
void TestT100Rapport::cashValueText_data()
{
    QTest::addColumn<QString>("parMille");
    QTest::addColumn<QString>("texte");
    // 12.56 - 0.4999 = 12.0601, so 12: plain rounding would have given 13.
    QTest::newRow("12.56") << "12.56" << fr("12");
    QTest::newRow("12.4999") << "12.4999" << fr("12");
    // 12 - 0.4999 = 11.5001, which rounds back up to 12, so a whole amount does not lose a dollar.
    QTest::newRow("12.0000") << "12" << fr("12");
    // 12.9999 - 0.4999 is exactly 12.5, and this half must go up to 13. Rounding halves to the
    // even number would give 12.
    QTest::newRow("12.9999") << "12.9999" << fr("13");
    QTest::newRow("0.4999") << "0.4999" << fr("0");
    // 1234.5 - 0.4999 = 1234.0001, so 1 234; the text also carries the thousands separator.
    QTest::newRow("1 234.50") << "1234.5" << fr("1 234");
}

void TestT100Rapport::cashValueText()
{
    QFETCH(QString, parMille);
    QFETCH(QString, texte);
    // Holds the bytes for as long as the two constData() pointers are in use.
    const QByteArray taux = parMille.toLatin1();
    cashRates(50, {{1, taux.constData(), taux.constData()}});
    frmCalc_T100 *f = open();

    // 1000 $: the values are the rates themselves.
    f->Rap_Preparer_ValRachat(units(1000), 50);

    // No report is prepared in this test, so the rows are read from the form's record set and not
    // from the subreport.
    const QList<Row> rows = rowsOf(f->rsRap_ValRachat_UnAssure.get());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("Rpt_Txt_MtValRachat").toString(), texte);
    QCOMPARE(rows[0].value("Rpt_Txt_MtAssLiberee").toString(), texte);
    // 50 + 1: the age comes from the argument, not from the client on the form, who is 45.
    QCOMPARE(rows[0].value("Rpt_NbAgeAtteint").toInt(), 51);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestT100Rapport::sameAgeKeepsTheFilterAnotherAgeReplacesIt()
{
    frmCalc_T100 *f = open();
    QCOMPARE(viewPrint(f), 1);
    const QList<Row> premier = cashValues();
    QCOMPARE(f->rsValRachat->filter(), QStringLiteral("((Rachat_NbAge = 45))"));
    // One row for each year from 46 to 100: 100 - 45 = 55.
    QCOMPARE(premier.size(), 55);  // to age 100
    QCOMPARE(premier.first().value("Rpt_NbAgeAtteint").toInt(), 46);

    QCOMPARE(viewPrint(f), 1);
    // A second report at the same age gives identical rows, neither doubled nor lost.
    QCOMPARE(cashValues(), premier);

    // Called directly with another age. The subreport must show the new rows, 100 - 70 = 30 of
    // them, without another press of the button.
    f->Rap_Preparer_ValRachat(f->m_curMtBase, 70);
    QCOMPARE(f->rsValRachat->filter(), QStringLiteral("((Rachat_NbAge = 70))"));
    const QList<Row> autre = cashValues();
    QCOMPARE(autre.size(), 30);
    QCOMPARE(autre.first().value("Rpt_NbAgeAtteint").toInt(), 71);
    QCOMPARE(autre.last().value("Rpt_NbAgeAtteint").toInt(), 100);
}

void TestT100Rapport::missingAgeEmptiesTheCashValuesAndThePreviewFollows()
{
    // Leaves age 45 with no rate, while age 40, used below, keeps its own.
    cashRates(45, {});
    frmCalc_T100 *f = open();
    // The rows of an earlier report, for another age.
    f->Rap_Preparer_ValRachat(f->m_curMtBase, 40);
    // Makes sure there are old rows to clear; otherwise the empty result at the end would prove
    // nothing.
    QVERIFY(f->rsRap_ValRachat_UnAssure->RecordCount() > 0);

    // Still 1: a missing age is reported by a warning but does not stop the preparation, unlike a
    // missing master row.
    QCOMPARE(viewPrint(f), 1);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    QCOMPARE(shown[0].text, TestSupport::errorBoxText(
                                QStringLiteral("frmCalc_T100"), QStringLiteral("Rap_Preparer_ValRachat"),
                                QStringLiteral(" Erreur - Calcul des valeurs de rachat - âge (45) non trouvé ! ")));
    QCOMPARE(shown[1].dialogName, QStringLiteral("frmCrViewer"));
    QVERIFY(cashValues().isEmpty());
    QCOMPARE(seqs(coverages()), QList<int>{0});
    const QString log = t100_test::readLog();
    QVERIFY(log.contains(QStringLiteral("Rap_Preparer_ValRachat")));
    QVERIFY(log.contains(QStringLiteral("Msg...")));
    QVERIFY(log.contains(QStringLiteral("NoErr: 9999")));
}

// --- A preparation that fails -----------------------------------------------------------------------

void TestT100Rapport::missingMasterRowStopsThePreparation_data()
{
    QTest::addColumn<int>("seq");
    QTest::addColumn<QString>("etape");
    // The step texts are compared exactly: the one for the base coverage has no leading space,
    // those of the riders do.
    QTest::newRow("base coverage") << 0 << "En cours /Recherche Texte - Garantie de Base ";
    QTest::newRow("RIP") << 6 << " En cours /Recherche Texte - Garantie RIP ";
    QTest::newRow("AE") << 9 << " En cours /Recherche Texte - Garantie AE ";
}

void TestT100Rapport::missingMasterRowStopsThePreparation()
{
    QFETCH(int, seq);
    QFETCH(QString, etape);
    // A first client's illustration, shown; the next one's master row is gone.
    frmCalc_T100 *f = open();
    QCOMPARE(viewPrint(f), 1);
    QCOMPARE(header().size(), 1);
    // Removed only after the first report has succeeded, so the report object has held rows that
    // the failure must not leave behind.
    m_fx.rap().Execute(QStringLiteral("DELETE FROM tbl_Rap_T100_Garanties_Main WHERE Rpt_NoSeqGarantie = ?"), {seq});
    f->m_bDataChanged = false;
    QVERIFY(f->Unload());
    // Carries out pending deleteLater() calls at once instead of waiting for the event loop. The
    // old f must not be used from here until it is assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_screen.id.lngNoAss = 1002;
    f = m_fx.handOver(client(1002, 45, QStringLiteral("F")));
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // Both riders are chosen in every case, so that whichever master row was deleted is one the
    // preparation looks up.
    f->m_bGarRIP_Disp = f->m_bGarRIP = f->m_bGarAE_Disp = f->m_bGarAE = true;
    f->m_iRIP_NbDuree = 20;
    f->m_cur_MtAE = units(10000);
    MessageBox::clearShown();

    QCOMPARE(viewPrint(f), 0);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    // The error box is the only thing shown: no preview follows it.
    QCOMPARE(shown.size(), 1);
    QVERIFY(!shown[0].isDialog);
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    // Only the start is compared, up to the description label; the description itself is left
    // free.
    QVERIFY2(
        shown[0].text.startsWith(
            QStringLiteral(" ERREUR / Module : frmCalc_T100\r\n\r\n ERREUR / Procedure : Rap_Preparer_Main\r\n\r\n")
            + etape + QStringLiteral("\r\n\r\n Description       : ")),
        qPrintable(shown[0].text));
    QVERIFY(t100_test::readLog().contains(QStringLiteral(" Msg ...") + etape));
    // Nothing of the other client, nor of this one, is left bound for a preview.
    QVERIFY(rapport().dataSource() == nullptr);
    // The failure must also close the transaction, or the next report would start inside the old
    // one.
    QCOMPARE(f->cnRap->transactionDepth(), 0);
    QCOMPARE(status(f), QString());
    QVERIFY(f->cursor().shape() != Qt::WaitCursor);
}

void TestT100Rapport::databaseUnchangedAfterSeveralReports()
{
    frmCalc_T100 *f = open();
    const QString path = rapPath();
    // Taken once the form is open, so that only the reports can account for a difference.
    const QByteArray avant = fileHash(path);
    QVERIFY(!avant.isEmpty());
    const int maitres = TestSupport::rowCount(m_fx.rap(), QStringLiteral("SELECT * FROM tbl_Rap_T100_Garanties_Main"));

    // The preparation runs inside a transaction of the staging connection.
    QList<int> profondeurs;
    // The hook runs while the preparation reads the client screen, and notes the transaction depth
    // at that moment.
    m_screen.pendantLecture = [&] { profondeurs << f->cnRap->transactionDepth(); };
    for (int i = 0; i < 3; ++i) {
        // Rider 7 is on, off, then on again, so the reports do not all write the same rows.
        f->m_bGarGA_Disp = f->m_bGarGA = i % 2 == 0;
        f->m_cur_MtGA = units(25000);
        QCOMPARE(viewPrint(f), 1);
    }
    // Checked before the hash, to show that three reports really were prepared and numbered.
    QCOMPARE(header().first().value("As_NoAssure").toInt(), 3);

    QCOMPARE(fileHash(path), avant);
    // The three tables filled for a report must be empty again, although header() has just read a
    // row.
    for (const char *table :
         {"tbl_Rap_Assure_Repres", "tbl_Rap_T100_Garanties_UnAssure", "tbl_Rap_T100_ValRachat_UnAssure"})
        QCOMPARE(TestSupport::rowCount(m_fx.rap(), QStringLiteral("SELECT * FROM ") + QLatin1String(table)), 0);
    QCOMPARE(TestSupport::rowCount(m_fx.rap(), QStringLiteral("SELECT * FROM tbl_Rap_T100_Garanties_Main")), maitres);
    // One reading per report, each at depth 1: transactions neither pile up nor go missing from
    // one report to the next.
    QCOMPARE(profondeurs, (QList<int>{1, 1, 1}));
    QCOMPARE(f->cnRap->transactionDepth(), 0);
}

// Events run while the rows are prepared: a second request then is refused.
void TestT100Rapport::secondRequestWhilePreparingIsRefused()
{
    frmCalc_T100 *f = open();
    m_screen.pendantLecture = [f] {
        // Queued, so the second click is delivered when events are processed and not from inside
        // the reading itself.
        QMetaObject::invokeMethod(
            f, [f] { f->cmdToolBar[3]->click(); }, Qt::QueuedConnection);
    };
    QCOMPARE(viewPrint(f), 1);
    // Removed so that the last press below is not joined by another queued click.
    m_screen.pendantLecture = nullptr;

    // One box in all, the preview of the first request: the refused one shows neither a preview
    // nor a message.
    QCOMPARE(MessageBox::shown().size(), 1);
    // Nor does the refused request use up a number, so the next report is 2.
    QCOMPARE(header().first().value("As_NoAssure").toInt(), 1);
    // Once it has ended, the button works again.
    QCOMPARE(viewPrint(f), 1);
    QCOMPARE(header().first().value("As_NoAssure").toInt(), 2);
}

// The class is declared in a .cpp, so the generated moc code has to be included after it; without
// it the meta-object that lists the test slots would be missing.
QTEST_MAIN(TestT100Rapport)
#include "tst_rapport.moc"
