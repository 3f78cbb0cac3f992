/*
 * Checks the premium calculators by comparing the amount each returns, and any message it shows,
 * with rate rows written beforehand into a fixture. The shared rows are written once, then loaded
 * afresh before each case, so filter counts and recorded messages belong to the running case
 * alone. A case goes from option texts, through the mappers that turn them into table codes, to a
 * filtered lookup and a rounded product, and the tests fail each of these steps in turn. The last
 * three tests leave the shared rows aside and build a fixture of their own or redirect the
 * connection globals to see how loading fails.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "VelmoraFixture.h"
#include "mod_Velmora.h"

#include <QLocale>
#include <QtTest>

using namespace velmora_test;
using namespace mod_Velmora;

namespace {

const QStringList Suffixes = {"004", "024", "025", "0V1", "0V2", "0R1", "0R2", "0R3"};

// The fixture's rate of a plan at age 45, non-smoker, man, volume 2: one distinct rate per table
// and plan, so that a premium tells which row priced it.
double keyedRate(const QString &plan)
{
    // Letters other than MA and MC, in practice MB, give 3.
    const int table = plan.startsWith("MA") ? 1 : plan.startsWith("MC") ? 2 : 3;
    // MC0V2 is table 2 with the fifth suffix, so 2.05. A suffix not in the list has index -1 and
    // gives the bare table number, which matches no row of the fixture.
    return table + 0.01 * (Suffixes.indexOf(plan.mid(2)) + 1);
}

Currency cents(qint64 c)
{
    // Expected premiums are written in whole cents, so 14850 is 148.50 and no binary fraction
    // enters the literal.
    return Currency::fromCents(c);
}

using Calculator = Currency (*)(const QString &, const QString &, qint16, const QString &, const QString &, Currency);

}  // namespace

// Qt Test runs the private slots in their order of declaration. A slot ending in _data fills the
// table of rows for the slot of the same name, which then runs once per row.
class TestRates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function and again before every data row, so no row sees the messages
    // or filters of the one before.
    void init();
    void cleanup();
    void cleanupTestCase();

    void planCodes_data();
    void planCodes();
    void unknownOptionFailsInItsMapper_data();
    void unknownOptionFailsInItsMapper();
    void volumeCodes_data();
    void volumeCodes();
    void smokerCodes_data();
    void smokerCodes();
    void sexCodes_data();
    void sexCodes();
    void rounding_data();
    void rounding();
    void missingRate_data();
    void missingRate();
    void sameKeyKeepsTheFilter();
    void nullRateIsReported();
    void waiver();
    void refundRate_data();
    void refundRate();
    void failedLoadIsReportedOnceThenPerLookup();
    void missingDatabaseIsReported();
    void missingReportFileLeavesTheRates();

private:
    // Held by pointer so that the rows are built in initTestCase and released in cleanupTestCase,
    // not with the test object itself.
    std::unique_ptr<Fixture> m_fx;
    // Outlives the single cases; the directory is removed when the test object is destroyed.
    QTemporaryDir m_logDir;
};

// One set of rows serves every case; each case starts from a fresh loading.
void TestRates::initTestCase()
{
    m_fx = std::make_unique<Fixture>();
    Fixture &fx = *m_fx;
    // Three tables by eight suffixes give 24 rows that differ only in plan and rate. All share age
    // 45, N, M and volume 2, the key that most later tests price with.
    for (const QString &prefix : QStringList{"PAV", "P20", "P65"}) {
        // The table prefix and the plan letters go together: PAV with MA, P20 with MC, P65 with
        // MB. A plan priced from the wrong table therefore finds no row.
        const QString letters = prefix == QLatin1String("PAV") ? "MA" : prefix == QLatin1String("P20") ? "MC" : "MB";
        for (const QString &s : Suffixes)
            fx.rate(prefix, letters + s, 45, "N", "M", "2", money(keyedRate(letters + s)));
    }
    // Volume, smoker and sex codes priced on the life-pay illness plan.
    fx.rate("PAV", "MA004", 45, "N", "M", "1", money(1.5));
    // With the 1.01 that the loop stored for volume 2, each volume code now has its own rate, so a
    // premium shows which band was chosen.
    fx.rate("PAV", "MA004", 45, "N", "M", "3", money(3.0));
    fx.rate("PAV", "MA004", 45, "N", "F", "2", money(0.9));
    // The only row at age 17 has smoker code C, so a premium at that age proves that the child
    // code was used.
    fx.rate("PAV", "MA004", 17, "C", "M", "2", money(0.8));
    // Age 18 has an S row and an N row but no C row: the smoker answer starts to count at this
    // age.
    fx.rate("PAV", "MA004", 18, "S", "M", "2", money(2.0));
    fx.rate("PAV", "MA004", 18, "N", "M", "2", money(1.0));
    // Rates whose cents depend on the four-decimal step.
    fx.rate("PAV", "MA004", 30, "N", "M", "1", money(0.3333));
    fx.rate("PAV", "MA004", 30, "N", "M", "3", money(0.4321));
    // A waiver rate is a percentage of the premium, not a price per 1000: 5.5 on 100.00 gives
    // 5.50.
    fx.waiver(45, "M", money(5.5));
    fx.waiver(45, "F", money(6.0));
    // A stored rate of 0 is a valid answer, and must stay distinct from a year that has no row.
    fx.refund(1, money(0));
    fx.refund(2, money(0.1234));
    fx.refund(3, money(0.5));
    // A rate without a value.
    fx.rate("PAV", "MA004", 50, "N", "M", "2", QVariant());
}

void TestRates::init()
{
    startCase(*m_fx, m_logDir);
    // The tests count messages from zero, so a loading that already reported something stops the
    // case here instead of upsetting its counts.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::cleanup()
{
    endCase();
}

void TestRates::cleanupTestCase()
{
    // Every case loads from these rows, so they can go only after the last one has ended.
    m_fx.reset();
}

void TestRates::planCodes_data()
{
    // The first two columns are the inputs; the other three are the plan codes expected from the
    // three mappers.
    QTest::addColumn<QString>("maladie");
    QTest::addColumn<QString>("paiement");
    QTest::addColumn<QString>("grave");
    QTest::addColumn<QString>("vie");
    QTest::addColumn<QString>("rdp");

    // The payment option decides the two letters and the illness option decides the three
    // characters after them, so the nine rows cover every pairing of the two.
    QTest::newRow("4 for life") << "04Mal"
                                << "a_Vie"
                                << "MA004"
                                << "MA0V1"
                                << "MA0R1";
    QTest::newRow("24 for life") << "24Mal"
                                 << "a_Vie"
                                 << "MA024"
                                 << "MA0V2"
                                 << "MA0R2";
    // Illness options 24 and 25 share the life code 0V2 but have separate refund codes, 0R2 and
    // 0R3. The life mapper and the refund mapper therefore cannot share one suffix table.
    QTest::newRow("25 for life") << "25Mal"
                                 << "a_Vie"
                                 << "MA025"
                                 << "MA0V2"
                                 << "MA0R3";
    QTest::newRow("4 in 20 years") << "04Mal"
                                   << "20ans"
                                   << "MC004"
                                   << "MC0V1"
                                   << "MC0R1";
    QTest::newRow("24 in 20 years") << "24Mal"
                                    << "20ans"
                                    << "MC024"
                                    << "MC0V2"
                                    << "MC0R2";
    QTest::newRow("25 in 20 years") << "25Mal"
                                    << "20ans"
                                    << "MC025"
                                    << "MC0V2"
                                    << "MC0R3";
    QTest::newRow("4 to 65") << "04Mal"
                             << "65ans"
                             << "MB004"
                             << "MB0V1"
                             << "MB0R1";
    QTest::newRow("24 to 65") << "24Mal"
                              << "65ans"
                              << "MB024"
                              << "MB0V2"
                              << "MB0R2";
    QTest::newRow("25 to 65") << "25Mal"
                              << "65ans"
                              << "MB025"
                              << "MB0V2"
                              << "MB0R3";
}

// Each calculator prices with its own plan code, found in its payment option's table (the
// 20-year one through its COMC column).
void TestRates::planCodes()
{
    QFETCH(QString, maladie);
    QFETCH(QString, paiement);
    QFETCH(QString, grave);
    QFETCH(QString, vie);
    QFETCH(QString, rdp);

    // The mappers are compared first, so a wrong code fails here and not later as an unexplained
    // premium.
    QCOMPARE(GET_CD_ZARP_COMB_Mal_Grave(maladie, paiement), grave);
    QCOMPARE(GET_CD_ZARP_COMB_Gar_VIE(maladie, paiement), vie);
    QCOMPARE(GET_CD_ZARP_COMB_Gar_RDP_Deces(maladie, paiement), rdp);

    const Currency amount = Currency::fromUnits(100000);
    // Rates are per 1000, so 100 000 multiplies them by 100: MC0V2 at 2.05 gives 205.00.
    const auto premium = [](const QString &plan) { return Currency::fromDouble(keyedRate(plan) * 100); };
    // Age 45, "Non", "H" and 100 000 become 45, N, M and volume 2, the key of the rows written by
    // the loop in initTestCase.
    QCOMPARE(CALC_Velmora_MAL_Grave(maladie, paiement, 45, "Non", "H", amount), premium(grave));
    QCOMPARE(CALC_Velmora_GAR_AssVie(maladie, paiement, 45, "Non", "H", amount), premium(vie));
    QCOMPARE(CALC_Velmora_GAR_RPDeces(maladie, paiement, 45, "Non", "H", amount), premium(rdp));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::unknownOptionFailsInItsMapper_data()
{
    QTest::addColumn<QString>("maladie");
    QTest::addColumn<QString>("paiement");

    // Options are matched with exact case, so a text that differs only by a capital letter is as
    // unknown as a wrong one.
    QTest::newRow("illness in lower case") << "04mal"
                                           << "a_Vie";
    QTest::newRow("payment in other case") << "24Mal"
                                           << "A_vie";
    // An empty option gets no default; it fails like any other text that is not known.
    QTest::newRow("no illness") << ""
                                << "20ans";
    QTest::newRow("unknown illness") << "10Mal"
                                     << "65ans";
    QTest::newRow("unknown payment") << "25Mal"
                                     << "10ans";
}

void TestRates::unknownOptionFailsInItsMapper()
{
    QFETCH(QString, maladie);
    QFETCH(QString, paiement);
    const Currency amount = Currency::fromUnits(100000);
    // The two spaces after "/CdPaiement =" belong to the expected text, and the message repeats
    // both options exactly as they were passed.
    const QString tail = "/CdMaladie = " + maladie + " /CdPaiement =  " + paiement + " / non trouvé !";

    // Pairs a calculator with the mapper it goes through, because the message has to name the
    // mapper and not the calculator that was called.
    struct Case {
        Calculator calc;
        QString mapper, description;
    };
    const Case cases[] = {
        {&CALC_Velmora_MAL_Grave, "GET_CD_ZARP_COMB_Mal_Grave", " Erreur-Fatale " + tail},
        {&CALC_Velmora_GAR_AssVie, "GET_CD_ZARP_COMB_Gar_VIE", " Erreur-Fatale " + tail},
        {&CALC_Velmora_GAR_RPDeces, "GET_CD_ZARP_COMB_Gar_RDP_Deces", " Erreur-Fatale Gar_RDP_Deces " + tail},
    };
    for (const Case &c : cases) {
        // The three calculators run within one case, so the list is emptied before each to let the
        // count below stand for that calculator alone.
        MessageBox::clearShown();
        QCOMPARE(c.calc(maladie, paiement, 45, "Non", "H", amount), Currency());
        // One message, from the mapper: nothing after it runs.
        const auto shown = MessageBox::shown();
        // QCOMPARE leaves the function when it fails, so the indexing that follows is never
        // reached with an empty list. The other tests rely on the same order.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText(c.mapper, c.description));
        QCOMPARE(shown[0].icon, MessageBox::Warning);
    }
    // The failure comes before any rate lookup, so no table had its filter set.
    QCOMPARE(NbFiltresChanges(), 0);
    // Looks for part of the log only. The line ends are CR LF, and the entry carries the number
    // 9999 that also appears for a rate that is not found.
    QVERIFY(readLog().contains("    ***ERREUR - dans mod_Velmora - GET_CD_ZARP_COMB_Gar_RDP_Deces 2024-06-15 "
                               "09 h 30 min 00 s\r\n              Msg...\r\n              NoErr: 9999\r\n"));
}

void TestRates::volumeCodes_data()
{
    // Amounts are kept as text and parsed in the test, so that a bound can be given to the exact
    // cent.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<Currency>("premium");
    QTest::addColumn<QString>("amountText");  // in the message when the amount has no volume code

    // Volume 1 is priced at 1.50, 2 at 1.01 and 3 at 3.00 per 1000.
    QTest::newRow("99 000 is volume 1") << "99000" << cents(14850) << "";
    // The upper bound of a band belongs to it, so one cent more moves to the next. Here 99 000.01
    // at 1.01 per 1000 is 99.99001, rounded to 99.99, less than the 148.50 of the row above.
    QTest::newRow("99 000.01 is volume 2") << "99000.01" << cents(9999) << "";
    QTest::newRow("249 000 is volume 2") << "249000" << cents(25149) << "";
    QTest::newRow("249 000.01 is volume 3") << "249000.01" << cents(74700) << "";
    QTest::newRow("10 009 000 is volume 3") << "10009000" << cents(3002700) << "";
    // The last band is bounded too: a larger amount is refused and not priced as volume 3. The
    // message writes the amount with a decimal comma.
    QTest::newRow("above every band") << "10009000.01" << Currency() << "10009000,01";
    QTest::newRow("zero") << "0" << Currency() << "0";
    QTest::newRow("negative") << "-5000.5" << Currency() << "-5000,5";
}

void TestRates::volumeCodes()
{
    QFETCH(QString, amount);
    QFETCH(Currency, premium);
    QFETCH(QString, amountText);
    Currency montant;
    // Stops on a text that does not parse, so that a mistyped row is not taken for a pricing
    // error.
    QVERIFY(Currency::tryParse(amount, montant));

    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", montant), premium);
    const auto shown = MessageBox::shown();
    // An empty amountText marks a row that has to be priced without any message.
    if (amountText.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("GET_CdZARP_Vol_Assurance",
                                        " Erreur-Fatale /Montant Assurance = " + amountText + " / non trouvé !"));
        // An amount without a volume code ends the calculation before the rate table is filtered.
        QCOMPARE(NbFiltresChanges(), 0);
    }
}

void TestRates::smokerCodes_data()
{
    // The column is an int because QFETCH needs the exact column type; the test narrows it to the
    // calculator's qint16.
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<Currency>("premium");  // on 100 000

    QTest::newRow("17, smoker, is a child") << 17 << "Oui" << cents(8000);
    QTest::newRow("17, non-smoker, is a child") << 17 << "Non" << cents(8000);
    QTest::newRow("17, nothing said, is a child") << 17 << "" << cents(8000);
    // Below 18 the smoker text is not judged at all: even an unknown answer gives the child rate,
    // 0.80 on 100 thousands, so 80.00.
    QTest::newRow("17, anything, is a child") << 17 << "peut-être" << cents(8000);
    QTest::newRow("18 smoker") << 18 << "Oui" << cents(20000);
    QTest::newRow("18 non-smoker") << 18 << "Non" << cents(10000);
    QTest::newRow("18, wrong case") << 18 << "oui" << Currency();
    // From 18 on an answer is required. An empty one is reported and not taken as non-smoker.
    QTest::newRow("45, nothing said") << 45 << "" << Currency();
}

void TestRates::smokerCodes()
{
    QFETCH(int, age);
    QFETCH(QString, fumeur);
    QFETCH(Currency, premium);

    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", qint16(age), fumeur, "H", Currency::fromUnits(100000)), premium);
    const auto shown = MessageBox::shown();
    // A zero premium marks the rows that must fail, which works because every row that is priced
    // here has a rate above zero.
    if (premium != Currency()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("GET_CdZARP_Fume", " Erreur-Fatale /Age = " + QString::number(age)
                                                               + " /Fumeur =  " + fumeur + " / non trouvé !"));
    }
}

void TestRates::sexCodes_data()
{
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<Currency>("premium");

    QTest::newRow("H is M") << "H" << cents(10100);
    QTest::newRow("F is F") << "F" << cents(9000);
    // M is the code stored in the tables, while the option that leads to it is H. Passing the
    // table code itself is refused.
    QTest::newRow("M is no code") << "M" << Currency();
    QTest::newRow("lower case") << "h" << Currency();
}

void TestRates::sexCodes()
{
    QFETCH(QString, sexe);
    QFETCH(Currency, premium);

    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", sexe, Currency::fromUnits(100000)), premium);
    const auto shown = MessageBox::shown();
    if (premium != Currency()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("GET_CdZARP_Sexe", " Erreur-Fatale /Sexe = " + sexe + " / non trouvé !"));
    }
}

void TestRates::rounding_data()
{
    // Chooses the calculator: the waiver takes a percentage of the amount, the illness cover a
    // price per 1000 of it.
    QTest::addColumn<bool>("isWaiver");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<Currency>("premium");

    // 0.3333 times 50 is 16.665, and the half cent goes up to 16.67. The amount lies in volume 1,
    // hence the fixture's volume 1 row at age 30.
    QTest::newRow("0.3333 on 50 000") << false << 30 << "50000" << cents(1667);
    // 108.0250 once at four decimals, so 108.03 and not the 108.02 of the raw product.
    QTest::newRow("0.4321 on 250 000") << false << 30 << "250000" << cents(10803);
    // 5.5 % of 123.45 is 6.78975, which is 6.7898 at four decimals and 6.79 in cents.
    QTest::newRow("waiver 5.5 on 123.45") << true << 45 << "123.45" << cents(679);
    // A zero premium gives a zero waiver without a message, since the rate for age 45 exists.
    QTest::newRow("waiver on nothing") << true << 45 << "0" << Currency();
}

void TestRates::rounding()
{
    QFETCH(bool, isWaiver);
    QFETCH(int, age);
    QFETCH(QString, amount);
    QFETCH(Currency, premium);
    Currency montant;
    QVERIFY(Currency::tryParse(amount, montant));

    if (isWaiver)
        QCOMPARE(CALC_Velmora_GAR_Exo_Primes(qint16(age), "H", montant), premium);
    else
        QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", qint16(age), "Non", "H", montant), premium);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::missingRate_data()
{
    QTest::addColumn<QString>("paiement");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("notFound");
    QTest::addColumn<QString>("filter");

    // The expected filter shows the codes after mapping, N and M, where the caller passed "Non"
    // and "H".
    QTest::newRow("for life") << "a_Vie"
                              << "GET_Taux_Paie_Vie"
                              << " Erreur - Paie a vie - taux non trouvé ! /"
                              << "((PAV_CdPlan_COMB = 'MA004') AND (PAV_NbAge = 44) AND (PAV_CdFumeur = 'N') AND "
                                 "(PAV_Sexe = 'M') AND (PAV_CdVol_Assurance_STB1 = '2'))";
    // The 20-year table is searched by its COMC column; the other two use COMB.
    QTest::newRow("20 years") << "20ans"
                              << "GET_Taux_Paie_20_Ans"
                              << " Erreur - Paie 20 ans - taux non trouvé ! /"
                              << "((P20_CdPlan_COMC = 'MC004') AND (P20_NbAge = 44) AND (P20_CdFumeur = 'N') AND "
                                 "(P20_Sexe = 'M') AND (P20_CdVol_Assurance_STB1 = '2'))";
    QTest::newRow("to 65") << "65ans"
                           << "GET_Taux_Paie_65_Ans"
                           << " Erreur - Paie 65 ans - taux non trouvé ! /"
                           << "((P65_CdPlan_COMB = 'MB004') AND (P65_NbAge = 44) AND (P65_CdFumeur = 'N') AND "
                              "(P65_Sexe = 'M') AND (P65_CdVol_Assurance_STB1 = '2'))";
}

void TestRates::missingRate()
{
    QFETCH(QString, paiement);
    QFETCH(QString, procedure);
    QFETCH(QString, notFound);
    QFETCH(QString, filter);

    // Every option is valid and only the age has no row, so the mappers succeed and the failure
    // comes from the table lookup. The neighbouring age 45 is priced, but its rate is not
    // borrowed.
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", paiement, 44, "Non", "H", Currency::fromUnits(100000)), Currency());
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText(procedure, notFound + "\r\n\r\n" + filter));
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    const QString log = readLog();
    // One failed lookup writes one log entry, so the calculator does not report again what the
    // lookup already reported.
    QCOMPARE(log.count("***ERREUR"), 1);
    QVERIFY(log.contains("    ***ERREUR - dans mod_Velmora - " + procedure
                         + " 2024-06-15 09 h 30 min 00 s\r\n"
                           "              Msg...\r\n              NoErr: 9999\r\n              Desc:  "
                         + notFound + "\r\n\r\n" + filter + "\r\n"));

    // The failing filter stays until a lookup with another key, which then finds its row.
    MessageBox::clearShown();
    QVERIFY(CALC_Velmora_MAL_Grave("04Mal", paiement, 45, "Non", "H", Currency::fromUnits(100000)) > Currency());
    QVERIFY(MessageBox::shown().isEmpty());
    // The failed key for age 44 counts as a filter change as well, and the key for age 45 is the
    // second.
    QCOMPARE(NbFiltresChanges(), 2);
}

void TestRates::sameKeyKeepsTheFilter()
{
    // 150 000 lies in volume 2, as does the 200 000 used below, so both amounts lead to one key.
    const Currency amount = Currency::fromUnits(150000);

    const Currency first = CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", amount);
    // The first lookup after a loading has no filter to reuse, so it counts as a change.
    QCOMPARE(NbFiltresChanges(), 1);
    // Another amount in the same volume band is the same key.
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", amount), first);
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", Currency::fromUnits(200000)),
             Currency::fromDouble(1.01 * 200));
    QCOMPARE(NbFiltresChanges(), 1);

    // Each table keeps its own filter: a lookup elsewhere does not disturb it.
    CALC_Velmora_MAL_Grave("04Mal", "20ans", 45, "Non", "H", amount);
    QCOMPARE(NbFiltresChanges(), 2);
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", amount), first);
    QCOMPARE(NbFiltresChanges(), 2);
    // Same table but another plan, MA0V1 at 1.04, so the key differs and the filter changes a
    // third time. The premium is 1.04 times 150, or 156.00.
    QCOMPARE(CALC_Velmora_GAR_AssVie("04Mal", "a_Vie", 45, "Non", "H", amount), Currency::fromDouble(1.04 * 150));
    QCOMPARE(NbFiltresChanges(), 3);

    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(45, "H", cents(10000)), cents(550));
    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(45, "H", cents(20000)), cents(1100));
    // The refund rate is returned as stored, with four decimals; it is not rounded to cents like a
    // premium.
    QCOMPARE(CALC_Velmora_Get_Taux_Remb_Primes(2), money(0.1234).value<Currency>());
    QCOMPARE(CALC_Velmora_Get_Taux_Remb_Primes(2), money(0.1234).value<Currency>());
    // The waiver and refund tables add one change each, although each was asked twice: 3 + 2 = 5.
    QCOMPARE(NbFiltresChanges(), 5);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::nullRateIsReported()
{
    // The row for age 50 exists but holds no rate, which is a different failure from a missing
    // row: it has its own text and the number 94, and the premium is still zero.
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 50, "Non", "H", Currency::fromUnits(100000)), Currency());
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText("GET_Taux_Paie_Vie", "Utilisation incorrecte de Null", 94));
}

void TestRates::waiver()
{
    // 6 % of 200.00 is 12.00, from the F row; the M row would give 11.00.
    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(45, "F", cents(20000)), cents(1200));
    QVERIFY(MessageBox::shown().isEmpty());

    // A premium of 0 is still looked up, so a missing rate is still reported.
    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(30, "H", Currency()), Currency());
    auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText("CALC_Velmora_GAR_Exo_Primes",
                                    " Erreur - Calcul exonoration des primes - taux non trouvé ! /\r\n\r\n"
                                    "((EXO_NbAge = 30) AND (EXO_Sexe = 'M'))"));

    MessageBox::clearShown();
    // An unknown sex stops in the mapper, so its message is the only one and no waiver rate is
    // reported missing.
    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(45, "X", cents(20000)), Currency());
    shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText("GET_CdZARP_Sexe", " Erreur-Fatale /Sexe = X / non trouvé !"));
}

void TestRates::refundRate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QVariant>("rate");

    // The rate of the first year is zero, the same value a failure returns. Only the absence of a
    // message tells the two apart.
    QTest::newRow("first year") << 1 << money(0);
    QTest::newRow("second year") << 2 << money(0.1234);
    QTest::newRow("last year") << 3 << money(0.5);
    // An invalid QVariant marks a year without a row, because a zero rate is already a real value
    // in this table.
    QTest::newRow("beyond the table") << 4 << QVariant();
    QTest::newRow("year 0") << 0 << QVariant();
}

void TestRates::refundRate()
{
    QFETCH(int, year);
    QFETCH(QVariant, rate);

    const Currency got = CALC_Velmora_Get_Taux_Remb_Primes(qint16(year));
    const auto shown = MessageBox::shown();
    if (rate.isValid()) {
        QCOMPARE(got, rate.value<Currency>());
        QVERIFY(shown.isEmpty());
    } else {
        // Neither extrapolated nor held at the last year's rate.
        QCOMPARE(got, Currency());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("CALC_Velmora_Get_Taux_Remb_Primes",
                                        " Erreur - Remboursement des primes - taux non trouvé ! /\r\n\r\n"
                                        "(RPP_NbAnneeAss = "
                                            + QString::number(year) + ")"));
    }
}

void TestRates::failedLoadIsReportedOnceThenPerLookup()
{
    // This fixture lacks the named table, so the loading stops partway and leaves some tables open
    // and others not.
    Fixture fx({"tblVelmora_Taux_Paie_20_Ans"});
    fx.rate("PAV", "MA004", 45, "N", "M", "2", money(1.01));
    fx.load();

    // The tables left unopened after the failing one add no messages of their own at loading; they
    // are reported only when used.
    auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : mod_Velmora\r\n\r\n ERREUR / Procedure : "
                                     "Initialiser_RecordSets\r\n\r\n"));
    QVERIFY(shown[0].text.contains("tblVelmora_Taux_Paie_20_Ans"));
    QVERIFY(readLog().contains(" - Initialiser_RecordSets 2024-06-15 09 h 30 min 00 s\r\n               Msg ...\r\n"));

    // What was opened before the failing table works; what comes after it fails lookup by lookup.
    // The failing table names why it could not be opened; those after it were never opened.
    MessageBox::clearShown();
    // The life-pay table was opened before the failure and still prices: 1.01 on 100 thousands is
    // 101.00.
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", Currency::fromUnits(100000)), cents(10100));
    QVERIFY(MessageBox::shown().isEmpty());

    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "20ans", 45, "Non", "H", Currency::fromUnits(100000)), Currency());
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "65ans", 45, "Non", "H", Currency::fromUnits(100000)), Currency());
    QCOMPARE(CALC_Velmora_GAR_Exo_Primes(45, "H", cents(10000)), Currency());
    // Unlike the calculators, which return zero, this call still returns a non-null pointer when
    // its table is closed, so only the message reveals the failure.
    QVERIFY(Calc_Velmora_Exigence(45, Currency::fromUnits(100000)) != nullptr);
    shown = MessageBox::shown();
    // One message for each failing call, in call order, which the indexes below depend on.
    QCOMPARE(shown.size(), 4);
    const QString closed = "Opération non autorisée si l'objet est fermé.";
    QCOMPARE(shown[0].text, boxText("GET_Taux_Paie_20_Ans", "no such table: tblVelmora_Taux_Paie_20_Ans", 3704));
    QCOMPARE(shown[1].text, boxText("GET_Taux_Paie_65_Ans", closed, 3704));
    QCOMPARE(shown[2].text, boxText("CALC_Velmora_GAR_Exo_Primes", closed, 3704));
    QCOMPARE(shown[3].text, boxText("Calc_Velmora_Exigence", closed, 3704));
}

void TestRates::missingDatabaseIsReported()
{
    // Both connections must point to the missing file before Initialiser_RecordSets is called, so
    // that no table can be opened.
    g_s_Cnx_Taux = dataSource(QDir(QDir::tempPath()).filePath("nowhere/TQ_Taux.mdb"));
    g_s_Cnx_Rap = g_s_Cnx_Taux;
    Initialiser_RecordSets();

    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(" ERREUR / Procedure : Initialiser_RecordSets\r\n"));
    // The data source, and with it the password, never shows.
    QVERIFY(!shown[0].text.contains(Password));
    QCOMPARE(CALC_Velmora_Get_Taux_Remb_Primes(1), Currency());
    // The list was not cleared in between: one message comes from the loading and one from the
    // lookup just made.
    QCOMPARE(MessageBox::shown().size(), 2);
}

// The report's file alone cannot be opened: the rates load all the same and price the quote;
// only what reads the report's file names it, once at the loading.
void TestRates::missingReportFileLeavesTheRates()
{
    Fixture fx;
    fx.rate("PAV", "MA004", 45, "N", "M", "2", money(1.01));
    // Loads once with both files in place, so that the second loading below differs in the report
    // connection alone.
    fx.load();
    MessageBox::clearShown();
    g_s_Cnx_Rap = dataSource(QDir(QDir::tempPath()).filePath("nowhere/TQ_Rap.mdb"));
    Initialiser_RecordSets();

    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    // The message gives the file name without its folder, although the connection was built from a
    // full path.
    QCOMPARE(shown[0].text,
             boxText("Initialiser_RecordSets",
                     "La base de données « TQ_Rap.mdb » est introuvable : le fichier a été supprimé ou déplacé.",
                     db::err::Generic));
    MessageBox::clearShown();
    QCOMPARE(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 45, "Non", "H", Currency::fromUnits(100000)), cents(10100));
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestRates)
#include "tst_rates.moc"
