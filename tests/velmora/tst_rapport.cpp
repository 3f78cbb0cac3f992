// The Velmora illustration's premium-refund table (rows by policy year to attained age 100) and
// its comparison of options (27 monthly totals), prepared on a form handed a client.
#include "FormFixture.h"
#include "Money.h"

#include <functional>

using namespace velmora_form_test;

namespace {

Currency units(double value)
{
    return Currency::fromDouble(value);
}

// Both ends are included when the step lands on them: range(29, 59, 5) gives 29, 34, 39, 44, 49,
// 54, 59. The step must be positive or the loop doesn't end.
QList<int> range(int from, int to, int step = 1)
{
    QList<int> out;
    for (int i = from; i <= to; i += step)
        out << i;
    return out;
}

// One record of the refund table copied into plain values, so tests can search and compare rows
// without moving the recordset's cursor. A Currency left untouched is zero.
struct RowRemb {
    qint32 noAssure = 0;
    int annee = 0;
    int age = 0;
    Currency prime, cumul, malGrave, progressif, deces, capital, taux;
    QString code;
    bool vie = false, rpd = false;
    QDateTime creation;
};

// Reads the table the form has prepared, so Rap_Preparer_Tableau_Remb_Primes has to run first. An
// empty recordset returns an empty list before MoveFirst is reached, and the walk leaves the
// cursor at the end.
QList<RowRemb> rows(frmCalc_Velmora *f)
{
    QList<RowRemb> out;
    db::Recordset &rs = f->Rap_Tableau_Remb_Primes();
    if (rs.RecordCount() == 0)
        return out;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        RowRemb r;
        r.noAssure = rs.value("RPT_NoAssure").toInt();
        r.annee = rs.value("RPT_NbAnneeAss").toInt();
        r.age = rs.value("RPT_NbAgeAtteint").toInt();
        r.prime = rs.value("RPT_MtPrimes_Ann").value<Currency>();
        r.cumul = rs.value("RPT_MtPrimes_Ann_Cumul").value<Currency>();
        r.malGrave = rs.value("RPT_Mt_Assure_MalGraves").value<Currency>();
        r.progressif = rs.value("RPT_Mt_Remb_Primes_Progressif").value<Currency>();
        r.deces = rs.value("RPT_Mt_Remb_Primes_Au_Deces").value<Currency>();
        r.capital = rs.value("RPT_Mt_Capital_Assure_Au_Deces").value<Currency>();
        r.taux = rs.value("RPT_Trace_Taux_Remboursement").value<Currency>();
        r.code = rs.text("RPT_TRace_Cd_Paiement");
        r.vie = rs.value("RPT_Trace_bGar_Ass_Vie").toBool();
        r.rpd = rs.value("RPT_Trace_bGar_Remb_PD").toBool();
        r.creation = rs.value("RPT_Dt_Creation").toDateTime();
        out << r;
    }
    return out;
}

// Looks a row up by policy year because the list position stops matching the year after year 20,
// where years are skipped. The pointer refers into the caller's list, so it is valid only while
// that list lives unchanged; it is null when the table has no row for that year.
const RowRemb *rowOfYear(const QList<RowRemb> &all, int annee)
{
    for (const RowRemb &r : all)
        if (r.annee == annee)
            return &r;
    return nullptr;
}

// Comparison cells by name: illness 0-2 (04, 24, 25), payment 0-2 (a_Vie, 65ans, 20ans), variant
// 0-2 (alone, life, refund).
Currency cell(frmCalc_Velmora *f, int o, int p, int v)
{
    // Comparatif_Index turns the three choices into one place in a flat array of 27, so tests
    // needn't know the layout.
    return f->Comparatif()[size_t(frmCalc_Velmora::Comparatif_Index(o, p, v))];
}

// Rates per 1000 of every plan; the comparison's payment order (a_Vie, 65ans, 20ans).
struct PlanTaux {
    const char *prefix;  // MA a_Vie, MB 65ans, MC 20ans
    double grave[3];     // 004, 024, 025
    double vie[2];       // 0V1 (04), 0V2 (24 and 25)
    double rpd[3];       // 0R1, 0R2, 0R3
};
// The position here is the payment index that cell() takes. It differs from the form's own
// options, where 1 is 20ans and 2 is 65ans. The rates differ from plan to plan, so a cell priced
// with the wrong plan gives a wrong total.
const PlanTaux Plans[] = {
    {"MA", {2.00, 3.00, 4.00}, {1.00, 1.50}, {0.50, 0.70, 0.90}},
    {"MB", {2.50, 3.50, 4.50}, {1.10, 1.60}, {0.60, 0.80, 1.00}},
    {"MC", {3.10, 4.10, 5.10}, {1.20, 1.70}, {0.65, 0.85, 1.05}},
};

}  // namespace

// Checks two calculations behind the illustration: the premium-refund table and the comparison of
// options. A test writes its rates first, then open() loads them and hands the form a client, the
// form's options are ticked, and the matching Rap_Preparer method is run. Refund rows are read
// back through rows(), comparison cells through cell(). Expected amounts are worked out in the
// tests, mostly in whole cents, so a change in the order of rounding shows up. The boxes are
// cleared before most runs because an error in these methods is reported by a box, not by a return
// value.
class TestRapport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refundRows_data();
    void refundRows();
    void waiverDroppedFromAge60_data();
    void waiverDroppedFromAge60();
    void refundsCappedAtAmount();
    void ridersOnEveryRow_data();
    void ridersOnEveryRow();
    void missingRefundRate();
    void tableErrorIsReported();

    void comparison_data();
    void comparison();
    void comparisonByHand();
    void ownOptionsCellIsTheFormTotal_data();
    void ownOptionsCellIsTheFormTotal();

private:
    frmCalc_Velmora *open(qint16 age, qint32 no = 1001);
    void refundRates(int lastYear, const std::function<double(int)> &taux, int skip = -1);
    void allPlans(int age, const QString &volume, bool with65, const QString &fumeur = QStringLiteral("N"));
    FormFixture m_fx;
};

void TestRapport::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestRapport::init()
{
    m_fx.setUp();
}

void TestRapport::cleanup()
{
    m_fx.tearDown();
}

// Loads here rather than in init because each test has its own rates: they must be written before
// this call. The boxes shown while opening are dropped, so later counts start from zero.
frmCalc_Velmora *TestRapport::open(qint16 age, qint32 no)
{
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(no, age));
    MessageBox::clearShown();
    return f;
}

// Writes one refund rate per policy year, from 1 to lastYear, as a fraction of the premiums paid:
// 0.5 means half. Callers pass 101 because a client insured at age 0 reaches 100 in policy year
// 101. skip leaves a single year without a rate; its default of -1 matches none.
void TestRapport::refundRates(int lastYear, const std::function<double(int)> &taux, int skip)
{
    for (int year = 1; year <= lastYear; ++year)
        if (year != skip)
            m_fx.rates().refund(year, velmora_test::money(taux(year)));
}

// Writes the rates the comparison needs for one age, amount band and smoker code: eight for each
// of three plans. With with65 false the MB plan is left out, as for an age that has no payment to
// 65, and its cells are expected to stay zero.
void TestRapport::allPlans(int age, const QString &volume, bool with65, const QString &fumeur)
{
    static const char *grave[] = {"004", "024", "025"};
    static const char *vie[] = {"0V1", "0V2"};
    static const char *rpd[] = {"0R1", "0R2", "0R3"};
    for (const PlanTaux &p : Plans) {
        if (!with65 && QLatin1String(p.prefix) == QLatin1String("MB"))
            continue;
        for (int i = 0; i < 3; ++i) {
            m_fx.rate(QString::fromLatin1(p.prefix) + grave[i], age, volume, p.grave[i], fumeur);
            m_fx.rate(QString::fromLatin1(p.prefix) + rpd[i], age, volume, p.rpd[i], fumeur);
        }
        for (int i = 0; i < 2; ++i)
            m_fx.rate(QString::fromLatin1(p.prefix) + vie[i], age, volume, p.vie[i], fumeur);
    }
}

// --- Premium-refund table ---------------------------------------------------------------------

void TestRapport::refundRows_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("paiement");  // the form's option: 0 a_Vie, 1 20ans, 2 65ans
    QTest::addColumn<QList<int>>("annees");
    QTest::addColumn<QList<int>>("ages");
    QTest::addColumn<int>("anneesPayees");  // policy years with a premium

    // The attained age is the client's age plus the policy year less one. At 42, year 20 falls at
    // 61, so the next row jumps to year 24, age 65, and from there rows come every five years up
    // to year 59, age 100. The 1000 is beyond any policy year, meaning that payments never stop.
    QTest::newRow("42, for life") << 42 << 0 << range(1, 20) + QList<int>{24} + range(29, 59, 5)
                                  << range(42, 61) + QList<int>{65} + range(70, 100, 5) << 1000;
    // Year 20 already falls at age 65, so the next row is five years on, at 70.
    QTest::newRow("46, for life") << 46 << 0 << range(1, 20) + range(25, 55, 5) << range(46, 65) + range(70, 100, 5)
                                  << 1000;
    // Year 20 falls at 79, and the next multiple of five is only one year away: year 21, age 80.
    QTest::newRow("60, for life") << 60 << 0 << range(1, 20) + range(21, 41, 5) << range(60, 79) + range(80, 100, 5)
                                  << 1000;
    QTest::newRow("0, for life") << 0 << 0 << range(1, 20) + range(21, 101, 5) << range(0, 19) + range(20, 100, 5)
                                 << 1000;
    QTest::newRow("42, 20 years") << 42 << 1 << range(1, 20) + QList<int>{24} + range(29, 59, 5)
                                  << range(42, 61) + QList<int>{65} + range(70, 100, 5) << 20;
    QTest::newRow("60, 20 years") << 60 << 1 << range(1, 20) + range(21, 41, 5) << range(60, 79) + range(80, 100, 5)
                                  << 20;
    // The year in which the client is 65 is still paid: 65 - 42 + 1 = 24 premiums. For the client
    // of 44 below, it is 22.
    QTest::newRow("42, to 65") << 42 << 2 << range(1, 20) + QList<int>{24} + range(29, 59, 5)
                               << range(42, 61) + QList<int>{65} + range(70, 100, 5) << 24;
    QTest::newRow("44, to 65") << 44 << 2 << range(1, 20) + QList<int>{22} + range(27, 57, 5)
                               << range(44, 63) + QList<int>{65} + range(70, 100, 5) << 22;
}

void TestRapport::refundRows()
{
    QFETCH(int, age);
    QFETCH(int, paiement);
    QFETCH(QList<int>, annees);
    QFETCH(QList<int>, ages);
    QFETCH(int, anneesPayees);

    // Illness 250.00 and the fee 75.00; a refund rate of 1 % per policy year.
    const QString fumeur = age < 18 ? QStringLiteral("C") : QStringLiteral("N");
    // The three plans get the same rate, so the yearly total is 325.00 whichever payment is ticked
    // and only the number of years paid varies.
    m_fx.rate("MA004", age, "2", 2.50, fumeur);
    m_fx.rate("MC004", age, "2", 2.50, fumeur);
    m_fx.rate("MB004", age, "2", 2.50, fumeur);
    refundRates(101, [](int year) { return year / 100.0; });
    frmCalc_Velmora *f = open(qint16(age));
    // For life is the option the form opens with, so there is nothing to tick for 0.
    if (paiement != 0)
        tick(f->opt_Paiement[paiement]);
    QCOMPARE(f->m_Total_Ann, units(325));
    MessageBox::clearShown();

    f->Rap_Preparer_Tableau_Remb_Primes();

    QVERIFY(MessageBox::shown().isEmpty());
    const QList<RowRemb> all = rows(f);
    QList<int> gotYears, gotAges;
    for (const RowRemb &r : all) {
        gotYears << r.annee;
        gotAges << r.age;
    }
    QCOMPARE(gotYears, annees);
    QCOMPARE(gotAges, ages);
    for (const RowRemb &r : all) {
        // Premiums paid stop growing when payments end, while the policy year goes on. At 42 with
        // 20 years to pay, the row of year 24 has no premium, 20 x 325 = 6500.00 paid, and a
        // refund of 24 % of it: 3.25 x 20 x 24 = 1560.00.
        const int payees = std::min(r.annee, anneesPayees);
        QCOMPARE(r.prime, r.annee <= anneesPayees ? units(325) : Currency());
        QCOMPARE(r.cumul, units(325.0 * payees));
        // 3.25 x years paid x policy year: whole cents, growing after the payments stop.
        QCOMPARE(r.taux, units(r.annee / 100.0));
        QCOMPARE(r.progressif, units(3.25 * payees * r.annee));
        // Both stay zero on every row because neither the refund rider nor the life rider is
        // ticked.
        QCOMPARE(r.deces, Currency());
        QCOMPARE(r.capital, Currency());
    }
}

void TestRapport::waiverDroppedFromAge60_data()
{
    QTest::addColumn<int>("age");
    // Rows checked: policy year, attained age, premium of the year, premiums paid.
    QTest::addColumn<QList<int>>("annees");
    QTest::addColumn<QList<int>>("ages");
    QTest::addColumn<QList<double>>("primes");
    QTest::addColumn<QList<double>>("cumuls");

    // Year 10, at 59, is the last with the waiver: 10 x 337.50 = 3375.00. Year 20 adds ten
    // premiums of 325 to reach 6625.00, and the row of year 26 adds the five years since year 21
    // at once: 6950 + 1625 = 8575.00.
    QTest::newRow("50, yearly") << 50 << QList<int>{1, 10, 11, 20, 21, 26} << QList<int>{50, 59, 60, 69, 70, 75}
                                << QList<double>{337.50, 337.50, 325, 325, 325, 325}
                                << QList<double>{337.50, 3375, 3700, 6625, 6950, 8575};
    // Year 20 at 57, then one step of three years: 58 and 59 with the waiver, 60 without.
    QTest::newRow("38, step across 60") << 38 << QList<int>{1, 20, 23, 28} << QList<int>{38, 57, 60, 65}
                                        << QList<double>{337.50, 337.50, 325, 325}
                                        << QList<double>{337.50, 6750, 7750, 9375};
}

void TestRapport::waiverDroppedFromAge60()
{
    QFETCH(int, age);
    QFETCH(QList<int>, annees);
    QFETCH(QList<int>, ages);
    QFETCH(QList<double>, primes);
    QFETCH(QList<double>, cumuls);

    // Illness 250.00, waiver 5 % of it: 12.50, fee 75.00.
    m_fx.rate("MA004", age, "2", 2.50);
    m_fx.rates().waiver(age, "M", velmora_test::money(5));
    // Rates of zero rather than none: a missing rate brings up a box, and the test requires that
    // there be none.
    refundRates(101, [](int) { return 0.0; });
    frmCalc_Velmora *f = open(qint16(age));
    tick(f->chk_Gar[2]);
    QCOMPARE(f->m_Total_Ann, units(337.50));
    MessageBox::clearShown();

    f->Rap_Preparer_Tableau_Remb_Primes();

    QVERIFY(MessageBox::shown().isEmpty());
    // Only the listed years are checked, those on either side of age 60 and a few beyond; the null
    // check names the year if its row isn't there.
    const QList<RowRemb> all = rows(f);
    for (int i = 0; i < annees.size(); ++i) {
        const RowRemb *r = rowOfYear(all, annees[i]);
        QVERIFY2(r, qPrintable(QStringLiteral("year %1").arg(annees[i])));
        QCOMPARE(r->age, ages[i]);
        QCOMPARE(r->prime, units(primes[i]));
        QCOMPARE(r->cumul, units(cumuls[i]));
    }
    QCOMPARE(all.last().age, 100);
    QCOMPARE(all.last().prime, units(325));
}

void TestRapport::refundsCappedAtAmount()
{
    // 30 000 of illness at 100 per 1000 (3 000.00), the refund rider at 4 (120.00), fee 100.00:
    // 3 220.00 a year; half the premiums paid come back progressively.
    m_fx.rate("MA004", 40, "1", 100.00);
    m_fx.rate("MA0R1", 40, "1", 4.00);
    refundRates(101, [](int) { return 0.5; });
    frmCalc_Velmora *f = open(40);
    typeAmount(f, QStringLiteral("30000"));
    tick(f->chk_Gar[1]);
    QCOMPARE(f->m_Total_Ann, units(3220));
    MessageBox::clearShown();

    f->Rap_Preparer_Tableau_Remb_Primes();

    QVERIFY(MessageBox::shown().isEmpty());
    const QList<RowRemb> all = rows(f);
    QCOMPARE(all.size(), 20 + 1 + 8);  // years 1-20, 21 (age 60), then to 100 by 5
    // Nine premiums make 28 980.00, still under the amount, so the refund at death is the full sum
    // paid. The tenth makes 32 200.00, and the refund at death stops at 30 000.00 while the
    // running total isn't capped.
    QCOMPARE(rowOfYear(all, 9)->deces, units(28980));
    QCOMPARE(rowOfYear(all, 9)->progressif, units(14490));
    QCOMPARE(rowOfYear(all, 10)->cumul, units(32200));
    QCOMPARE(rowOfYear(all, 10)->deces, units(30000));
    QCOMPARE(rowOfYear(all, 18)->progressif, units(28980));
    // Half of 19 x 3220 = 61 180.00 is 30 590.00, the first progressive refund above the amount,
    // so it is held at 30 000.00. Year 18 still gives its full half, 28 980.00.
    QCOMPARE(rowOfYear(all, 19)->progressif, units(30000));
    for (const RowRemb &r : all) {
        QVERIFY(r.deces <= units(30000));
        QVERIFY(r.progressif <= units(30000));
        QCOMPARE(r.malGrave, units(30000));
    }
    QCOMPARE(all.last().deces, units(30000));
    QCOMPARE(all.last().progressif, units(30000));
}

void TestRapport::ridersOnEveryRow_data()
{
    QTest::addColumn<int>("avenant");  // -1 none, 0 life, 1 refund at death
    QTest::addColumn<qint32>("noAssure");
    QTest::newRow("no rider") << -1 << 1001;
    QTest::newRow("life rider") << 0 << 1001;
    // Client number 0 stands for a client not yet numbered; the rows must be written with that 0
    // rather than be refused or left out.
    QTest::newRow("refund rider, new client") << 1 << 0;
}

void TestRapport::ridersOnEveryRow()
{
    QFETCH(int, avenant);
    QFETCH(qint32, noAssure);

    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    m_fx.rate("MA0R1", 45, "2", 0.50);
    // A rate with more decimals than cents: the progressive refund is rounded to cents.
    refundRates(101, [](int) { return 0.0333; });
    frmCalc_Velmora *f = open(45, noAssure);
    // The rider's value is also its index among the form's check boxes; -1 leaves them unticked.
    if (avenant >= 0)
        tick(f->chk_Gar[avenant]);
    MessageBox::clearShown();

    f->Rap_Preparer_Tableau_Remb_Primes();

    QVERIFY(MessageBox::shown().isEmpty());
    const QList<RowRemb> all = rows(f);
    QCOMPARE(all.size(), 20 + 8);  // years 1-20, then ages 65 to 100 by 5
    // Read from the form because it depends on the rider: 275.00 alone, 375.00 with life, 325.00
    // with the refund.
    const Currency total = f->m_Total_Ann;
    for (const RowRemb &r : all) {
        QCOMPARE(r.noAssure, noAssure);
        QCOMPARE(r.code, QStringLiteral("a_Vie"));
        QCOMPARE(r.malGrave, units(100000));
        QCOMPARE(r.vie, avenant == 0);
        QCOMPARE(r.rpd, avenant == 1);
        QCOMPARE(r.capital, avenant == 0 ? units(100000) : Currency());
        // With the refund rider the whole running total comes back at death. No cap shows here: 56
        // premiums of 325.00 make 18 200.00, well below 100 000.
        QCOMPARE(r.deces, avenant == 1 ? r.cumul : Currency());
        QCOMPARE(r.taux, units(0.0333));
        // Exact equality needs Clock::now() to give the same instant here as when the table was
        // prepared.
        QCOMPARE(r.creation, Clock::now());
    }
    // Year 1: 0.0333 of the first premium, rounded to the cent.
    const qint64 cents = total.raw() / 100;
    QCOMPARE(all.first().progressif, Currency::fromCents((cents * 333 + 5000) / 10000));
}

void TestRapport::missingRefundRate()
{
    m_fx.rate("MA004", 42, "2", 2.50);
    // Every year has a rate of 10 % except year 3, so the missing rate lies between years that
    // have one.
    refundRates(
        101, [](int) { return 0.10; }, 3);
    frmCalc_Velmora *f = open(42);

    f->Rap_Preparer_Tableau_Remb_Primes();

    // The rate module reports the missing year; the table goes on without its refund.
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("CALC_Velmora_Get_Taux_Remb_Primes")));
    const QList<RowRemb> all = rows(f);
    QCOMPARE(all.size(), 28);
    // The gap costs that row its rate and refund only. Its running total is still 3 x 325 =
    // 975.00, and year 4 is computed from the full four premiums: 1300 x 0.10 = 130.00.
    QCOMPARE(rowOfYear(all, 3)->progressif, Currency());
    QCOMPARE(rowOfYear(all, 3)->taux, Currency());
    QCOMPARE(rowOfYear(all, 3)->cumul, units(975));
    QCOMPARE(rowOfYear(all, 4)->progressif, units(130));
}

void TestRapport::tableErrorIsReported()
{
    m_fx.rate("MA004", 42, "2", 2.50);
    refundRates(101, [](int) { return 0.10; });
    // Dropped before the form opens, so the procedure fails on its own table and its error path
    // runs. The failure must reach the user as a single box and also be written to the log.
    m_fx.rates().rap().Execute(QStringLiteral("DROP TABLE tbl_Rap_Velm_Tableau_Remb_Primes"));
    frmCalc_Velmora *f = open(42);

    f->Rap_Preparer_Tableau_Remb_Primes();

    // The box has no icon and three empty lines between the procedure and the description.
    QCOMPARE(MessageBox::shown().size(), 1);
    const MessageBox::Shown box = MessageBox::shown().first();
    QCOMPARE(box.icon, MessageBox::NoIcon);
    QVERIFY2(box.text.startsWith(QStringLiteral(" ERREUR / Module : frmCalc_Velmora\r\n\r\n ERREUR / Procedure : "
                                                "Rap_Preparer_Tableau_Remb_Primes\r\n\r\n\r\n\r\n Description")),
             qPrintable(box.text));
    QVERIFY(velmora_test::readLog().contains(QStringLiteral("Rap_Preparer_Tableau_Remb_Primes")));
}

// --- Comparison of options --------------------------------------------------------------------

void TestRapport::comparison_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("montant");
    QTest::addColumn<bool>("exo");
    QTest::addColumn<bool>("rabais");
    QTest::addColumn<bool>("with65");

    QTest::newRow("40") << 40 << 100000 << false << false << true;
    QTest::newRow("40, waiver") << 40 << 100000 << true << false << true;
    QTest::newRow("40, discount") << 40 << 100000 << false << true << true;
    QTest::newRow("40, discount and waiver") << 40 << 100000 << true << true << true;
    // Two things change below 50 000: the amount falls in band 1, and the monthly fee is 9.00
    // instead of 6.75.
    QTest::newRow("40, amount below 50 000") << 40 << 40000 << false << false << true;
    QTest::newRow("45, waiver") << 45 << 250000 << true << false << true;
    // Payment to 65 is offered at 45, the row above, and no longer at 46; it isn't offered at age
    // 0 either.
    QTest::newRow("46: no payment to 65") << 46 << 100000 << true << false << false;
    QTest::newRow("0: no payment to 65") << 0 << 100000 << false << false << false;
}

void TestRapport::comparison()
{
    QFETCH(int, age);
    QFETCH(int, montant);
    QFETCH(bool, exo);
    QFETCH(bool, rabais);
    QFETCH(bool, with65);

    // Picks the band under which the rates must be written for this amount: 40 000 gives 1, 100
    // 000 gives 2 and 250 000 gives 3. Rates under another band wouldn't be found.
    const QString volume = montant <= 99000    ? QStringLiteral("1")
                           : montant <= 249000 ? QStringLiteral("2")
                                               : QStringLiteral("3");
    allPlans(age, volume, with65, age < 18 ? QStringLiteral("C") : QStringLiteral("N"));
    if (exo)
        m_fx.rates().waiver(age, "M", velmora_test::money(5));
    frmCalc_Velmora *f = open(qint16(age));
    // The form opens with 100 000, so only other amounts are typed.
    if (montant != 100000)
        typeAmount(f, QString::number(montant));
    if (exo)
        tick(f->chk_Gar[2]);
    if (rabais)
        setRabais(f, true, QStringLiteral("Club"));
    MessageBox::clearShown();

    f->Rap_Preparer_Comparatif_Options();

    QVERIFY(MessageBox::shown().isEmpty());
    // The expected cells in whole cents: premium = rate x amount / 1000; discount 10 % to the
    // cent; waiver 5 % of the variant's premiums, then discounted; month = 9 % to the cent.
    const auto rab = [rabais](qint64 c) { return rabais ? (c * 9 + 5) / 10 : c; };
    // Rate x amount / 1000 is in dollars; times 100 for cents leaves a division by 10. A rate of
    // 2.00 on 100 000 gives 20000 cents.
    const auto prime = [&](double taux) { return rab(qRound64(taux * montant / 10.0)); };
    // The argument is a premium already discounted, and the waiver worked out from it is
    // discounted in turn.
    const auto waiver = [&](qint64 c) { return exo && c ? rab((c * 5 + 50) / 100) : 0; };
    const auto mois = [](qint64 c) { return (c * 9 + 50) / 100; };
    // A monthly fee in cents, added as it stands: neither the discount nor the 9 % applies to it.
    const qint64 frais = montant < 50000 ? 900 : 675;
    for (int p = 0; p < 3; ++p) {
        const PlanTaux &plan = Plans[p];
        for (int o = 0; o < 3; ++o) {
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(plan.prefix)).arg(o);
            // Without a plan to 65 the cells must be exactly zero; a fee left on its own would
            // show as a price for an option that can't be chosen.
            if (p == 1 && !with65) {
                for (int v = 0; v < 3; ++v)
                    QVERIFY2(cell(f, o, p, v) == Currency(), qPrintable(where));
                continue;
            }
            const qint64 I = prime(plan.grave[o]);
            // Illness 24 and 25 use the same life rate, the second one.
            const qint64 L = prime(plan.vie[o == 0 ? 0 : 1]);
            const qint64 R = prime(plan.rpd[o]);
            // Each part is turned into a month and rounded before the sum. At 45, with 250 000 and
            // the waiver: illness 50000 cents gives 4500, waiver 2500 gives 225, and with the fee
            // of 675 the cell is 54.00.
            QCOMPARE(cell(f, o, p, 0), Currency::fromCents(mois(I) + mois(waiver(I)) + frais));
            // The waiver is taken once on illness and rider together. Two waivers rounded apart
            // could differ by a cent.
            QCOMPARE(cell(f, o, p, 1), Currency::fromCents(mois(I) + mois(L) + mois(waiver(I + L)) + frais));
            QCOMPARE(cell(f, o, p, 2), Currency::fromCents(mois(I) + mois(R) + mois(waiver(I + R)) + frais));
        }
    }
}

void TestRapport::comparisonByHand()
{
    allPlans(40, "2", true);
    m_fx.rates().waiver(40, "M", velmora_test::money(5));
    frmCalc_Velmora *f = open(40);
    tick(f->chk_Gar[2]);
    setRabais(f, true, QStringLiteral("Club"));

    f->Rap_Preparer_Comparatif_Options();

    // 04, for life: illness 200.00 -> 180.00 (16.20 a month), life 90.00 (8.10), refund 45.00
    // (4.05). Waivers: 5 % of 180.00 = 9.00 -> 8.10 (0.73); of 270.00 = 13.50 -> 12.15 (1.09);
    // of 225.00 = 11.25 -> 10.13 (0.91). Fee 6.75, never discounted.
    QCOMPARE(cell(f, 0, 0, 0), units(23.68));
    // 16.20 + 8.10 + 1.09 + 6.75 = 32.14. The cell without a rider is 16.20 + 0.73 + 6.75 = 23.68,
    // and the one with the refund 16.20 + 4.05 + 0.91 + 6.75 = 27.91.
    QCOMPARE(cell(f, 0, 0, 1), units(32.14));
    QCOMPARE(cell(f, 0, 0, 2), units(27.91));
    // Their places among the 27.
    QCOMPARE(frmCalc_Velmora::Comparatif_Index(0, 0, 0), 0);
    QCOMPARE(frmCalc_Velmora::Comparatif_Index(1, 1, 2), 14);
    // The highest choice of each kind must land on the last place of the 27-cell array; anything
    // larger would read past its end.
    QCOMPARE(frmCalc_Velmora::Comparatif_Index(2, 2, 2), 26);
}

void TestRapport::ownOptionsCellIsTheFormTotal_data()
{
    QTest::addColumn<int>("maladie");   // 0 04Mal, 1 24Mal, 2 25Mal
    QTest::addColumn<int>("paiement");  // the form's option: 0 a_Vie, 1 20ans, 2 65ans
    QTest::addColumn<int>("avenant");   // -1 none, 0 life, 1 refund at death
    QTest::addColumn<bool>("exo");
    QTest::addColumn<bool>("rabais");

    QTest::newRow("04, for life, alone") << 0 << 0 << -1 << false << false;
    QTest::newRow("04, for life, life, waiver") << 0 << 0 << 0 << true << false;
    QTest::newRow("24, 20 years, refund, waiver, discount") << 1 << 1 << 1 << true << true;
    QTest::newRow("25, to 65, life, discount") << 2 << 2 << 0 << false << true;
    QTest::newRow("25, to 65, refund, waiver, discount") << 2 << 2 << 1 << true << true;
    QTest::newRow("24, for life, alone, waiver, discount") << 1 << 0 << -1 << true << true;
}

void TestRapport::ownOptionsCellIsTheFormTotal()
{
    QFETCH(int, maladie);
    QFETCH(int, paiement);
    QFETCH(int, avenant);
    QFETCH(bool, exo);
    QFETCH(bool, rabais);

    // A waiver rate that leaves fractions of a cent, so that every rounding step counts.
    allPlans(40, "2", true);
    m_fx.rates().waiver(40, "M", velmora_test::money(3.7));
    frmCalc_Velmora *f = open(40);
    if (maladie != 0)
        tick(f->opt_Mal_Grave[maladie]);
    if (paiement != 0)
        tick(f->opt_Paiement[paiement]);
    if (avenant >= 0)
        tick(f->chk_Gar[avenant]);
    if (exo)
        tick(f->chk_Gar[2]);
    if (rabais)
        setRabais(f, true, QStringLiteral("Club"));
    MessageBox::clearShown();

    f->Rap_Preparer_Comparatif_Options();

    QVERIFY(MessageBox::shown().isEmpty());
    // Translates the form's payment option into the comparison's order, since 20ans and 65ans
    // change places: form option 1 becomes 2, and 2 becomes 1. Illness choices have the same order
    // on both sides.
    static const int comparatifDuFormulaire[] = {0, 2, 1};
    // Adding one turns the rider into the variant: -1 is alone (0), 0 is life (1) and 1 is refund
    // (2). For the row with 24, 20 years and refund, this reads cell(1, 2, 2).
    const Currency own = cell(f, maladie, comparatifDuFormulaire[paiement], avenant + 1);
    // Compared as displayed text, so the comparison must agree to the cent with the monthly total
    // the user sees on the form.
    QCOMPARE(Money::formatDevise(own), f->txt_Total_M->text());

    // Other choices on the form leave every cell as it was.
    const std::array<Currency, 27> before = f->Comparatif();
    tick(f->opt_Mal_Grave[(maladie + 1) % 3]);
    tick(f->opt_Paiement[(paiement + 1) % 3]);
    // Ticks a rider that wasn't chosen at first. Illness and payment also move to the next option,
    // so all three choices differ from those of the first run.
    tick(f->chk_Gar[avenant == 0 ? 1 : 0]);
    f->Rap_Preparer_Comparatif_Options();
    QVERIFY(f->Comparatif() == before);
}

QTEST_MAIN(TestRapport)
#include "tst_rapport.moc"
