/*
 * Prices T100 base premiums and riders against a small set of rates stored here, and checks both
 * the amount returned and the message boxes left behind. initTestCase stores the rows; init loads
 * them afresh before each test function and each data row, so the box list and the filter count
 * start from zero. The data-driven cases turn text amounts into Currency and reach the riders
 * through callRider, while riderCall gives the error expected for the same short name. Boxes
 * matter as much as amounts, since a missing rate and a premium of nothing both return zero. The
 * last two cases replace the good loading with one that fails.
 */
#include "MessageBox.h"
#include "T100Fixture.h"
#include "modT100.h"

#include <QtTest>

using namespace t100_test;
using namespace modT100;

namespace {

// A base lookup can miss in two ways: this text is for a key without rows, the next one for a key
// whose rows have no band holding the amount. The texts are compared whole, so the leading blank
// and the odd spacing count.
const QString AgeSexeFumeur = QStringLiteral(" Erreur - Calcul prime de base - taux non trouvé ! / Age , sexe, fumeur");
const QString MontantDeBase =
    QStringLiteral(" Erreur - Calcul prime de base - taux non trouvé ! / Montant de base  non trouvé");

// The label brings its own trailing blanks: "E.P.P  " gives " Erreur - Calcul garantie E.P.P  -
// taux non trouvé ! ". Trimming it would break the comparison.
QString riderNotFound(const QString &label)
{
    return QStringLiteral(" Erreur - Calcul garantie ") + label + QStringLiteral("- taux non trouvé ! ");
}

// What a failed rider lookup must name in its box; riderPremium passes both parts to boxText.
struct RiderCall {
    QString procedure;
    QString notFound;
};

// The rider lookups by their short names, each given its amount or premium sum, an age and the
// third key (sex, number of premiums or duration) where it has one.
Currency callRider(const QString &rider, Currency x, int age, const QVariant &third)
{
    // The lookups take 16-bit keys while the data columns hold int, so ages and numbers must fit
    // in 16 bits. A third key that holds no number turns into 0 through toInt and is looked up as
    // 0, without a complaint here.
    const qint16 a = qint16(age);
    if (rider == QLatin1String("EPP"))
        return Calc_Garantie_EPP(x, a, third.toString());
    if (rider == QLatin1String("EPP25"))
        return Calc_Garantie_EPP25(x, a, qint16(third.toInt()));
    if (rider == QLatin1String("DIMTI"))
        return Calc_Garantie_DIMTI(x, a);
    if (rider == QLatin1String("DID"))
        return Calc_Garantie_DID(x, a);
    if (rider == QLatin1String("RIP"))
        return Calc_Garantie_RIP(x, a, qint16(third.toInt()));
    if (rider == QLatin1String("GA"))
        return Calc_Garantie_GA(x, a);
    // qFatal ends the program, so a misspelt rider in a data row stops the whole run, and no
    // return is needed after it.
    qFatal("unknown rider");
}

// Any name not tested falls through to GA. riderPremium calls callRider first with the same name,
// and that stops on an unknown one, so only "GA" gets that far. A new rider needs a branch in both
// functions, or its failure would be compared with GA's text.
RiderCall riderCall(const QString &rider)
{
    if (rider == QLatin1String("EPP"))
        return {"Calc_Garantie_EPP", riderNotFound("E.P.P  ")};
    if (rider == QLatin1String("EPP25"))
        return {"Calc_Garantie_EPP25", riderNotFound("E.P.P.25  ")};
    if (rider == QLatin1String("DIMTI"))
        return {"Calc_Garantie_DIMTI", riderNotFound("D.I.M.T.I. ")};
    if (rider == QLatin1String("DID"))
        return {"Calc_Garantie_DID", riderNotFound("D.I.D.  ")};
    if (rider == QLatin1String("RIP"))
        return {"Calc_Garantie_RIP", riderNotFound("R.I.P.  ")};
    return {"Calc_Garantie_GA", riderNotFound("G.A. ")};
}

}  // namespace

// QtTest runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data. The class is declared in a .cpp file, so the moc output has to be included
// at the end of it.
class TestRates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void basePremium_data();
    void basePremium();
    void riderPremium_data();
    void riderPremium();
    void childrenRider_data();
    void childrenRider();
    void sameKeyKeepsTheFilter();
    void failureIsReportedAndLoggedThenTheNextKeyWorks();
    void nullRate_data();
    void nullRate();
    void failedLoadIsReportedOnceThenPerLookup();
    void missingDatabaseIsReported();

private:
    // Held by pointer so that the fixture is built in initTestCase and released in
    // cleanupTestCase, not with the test object.
    std::unique_ptr<Fixture> m_fx;
    // Outlives the single cases: the folder is deleted with the test object.
    QTemporaryDir m_logDir;
};

// One set of rows serves every case; each case starts from a fresh loading.
void TestRates::initTestCase()
{
    m_fx = std::make_unique<Fixture>();
    Fixture &fx = *m_fx;
    // Put in out of order: the bands are walked by their lower bound. The 50 000 band lies
    // inside the 26 000 one and is never reached; a band with a bound missing holds nothing.
    fx.base(45, "H", "Non", moneyValue("9.99"), moneyValue("50000"), moneyValue("60000"));
    fx.base(45, "H", "Non", moneyValue("2.95"), moneyValue("26000"), moneyValue("100000"));
    fx.base(45, "H", "Non", moneyValue("3.10"), moneyValue("10000"), moneyValue("24999.9999"));
    fx.base(45, "H", "Non", moneyValue("2.50"), moneyValue("1000"), moneyValue("9999.9999"));
    // Read as open-ended, either of the next two bands would price 500 at 3.89 (7.77 x 0.5 =
    // 3.885). The row for 500 expects an error instead.
    fx.base(45, "H", "Non", moneyValue("7.77"), QVariant(), moneyValue("1000000"));
    fx.base(45, "H", "Non", moneyValue("7.77"), moneyValue("0"), QVariant());
    // This row and the next differ from the main key in one code each and have rates of their own,
    // so a lookup that ignored the sex or the smoker code would show in the premium.
    fx.base(45, "F", "Non", moneyValue("1.00"), moneyValue("0"), moneyValue("1000000"));
    fx.base(45, "H", "Oui", moneyValue("4.00"), moneyValue("0"), moneyValue("1000000"));
    // The band holds the amount and only the rate is null, so the row is found and reading its
    // rate is what fails in nullRate.
    fx.base(46, "H", "Non", QVariant(), moneyValue("0"), moneyValue("1000000"));

    // The pairs for EPP, EPP25 and RIP share an age and differ in the second key; a lookup by age
    // alone could not get both premiums right.
    fx.epp(30, "H", moneyValue("4.00"));
    fx.epp(30, "F", moneyValue("4.80"));
    fx.epp25(40, 15, moneyValue("2.22"));
    fx.epp25(40, 16, moneyValue("2.40"));
    fx.dimti(20, moneyValue("0.75"));
    // A row that exists without a rate, the rider's counterpart of the base row for age 46.
    fx.dimti(21, QVariant());
    fx.did(20, moneyValue("1.40"));
    fx.rip(20, 10, moneyValue("1.23"));
    fx.rip(20, 15, moneyValue("0.87"));
    fx.ga(20, moneyValue("1.05"));
}

void TestRates::init()
{
    startCase(*m_fx, m_logDir);
    // The cases count boxes exactly, so one left by the loading would be taken for theirs.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::cleanup()
{
    endCase();
}

void TestRates::cleanupTestCase()
{
    m_fx.reset();
}

// Amounts and premiums are kept as text so that the rows state exact decimals. The expected figure
// is amount x rate / 1000, rounded to the cent.
void TestRates::basePremium_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("sexe");
    QTest::addColumn<QString>("fumeur");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("premium");
    QTest::addColumn<QString>("notFound");  // the description reported, "" for none

    // 3.0850 once back at four decimals, so 3.09.
    QTest::newRow("2.50 per 1000 on 1 234") << 45 << "H"
                                            << "Non"
                                            << "1234"
                                            << "3.09"
                                            << "";
    // The product in double is just under 2.505; at four decimals it is 2.5050.
    QTest::newRow("half a cent at four decimals") << 45 << "H"
                                                  << "Non"
                                                  << "1002"
                                                  << "2.51"
                                                  << "";
    // Both bounds belong to the band: here 10 000 x 3.10 / 1000 = 31.00, and the next row takes
    // the upper end, where 77.49999969 rounds to 77.50.
    QTest::newRow("lower bound of a band") << 45 << "H"
                                           << "Non"
                                           << "10000"
                                           << "31.00"
                                           << "";
    QTest::newRow("upper bound of a band") << 45 << "H"
                                           << "Non"
                                           << "24999.9999"
                                           << "77.50"
                                           << "";
    // 25 000 falls between 24 999.9999 and 26 000. The key does have rows, so the error is the one
    // about the amount, not the one about the key.
    QTest::newRow("band gap") << 45 << "H"
                              << "Non"
                              << "25000"
                              << "0" << MontantDeBase;
    // The 26 000 band gives 55 x 2.95 = 162.25; the 50 000 band at 9.99 would give 549.45.
    QTest::newRow("two bands hold it: the lower one first") << 45 << "H"
                                                            << "Non"
                                                            << "55000"
                                                            << "162.25"
                                                            << "";
    QTest::newRow("upper bound of the last band") << 45 << "H"
                                                  << "Non"
                                                  << "100000"
                                                  << "295.00"
                                                  << "";
    // One cent past the upper bound is enough to miss; the last band is not stretched to larger
    // amounts.
    QTest::newRow("above the last band") << 45 << "H"
                                         << "Non"
                                         << "100000.01"
                                         << "0" << MontantDeBase;
    QTest::newRow("only bands without a bound hold it") << 45 << "H"
                                                        << "Non"
                                                        << "500"
                                                        << "0" << MontantDeBase;
    // Priced at her own rate of 1.00; the man's rows would give 295.00.
    QTest::newRow("woman") << 45 << "F"
                           << "Non"
                           << "100000"
                           << "100.00"
                           << "";
    QTest::newRow("smoker") << 45 << "H"
                            << "Oui"
                            << "100000"
                            << "400.00"
                            << "";
    QTest::newRow("age without rows") << 44 << "H"
                                      << "Non"
                                      << "100000"
                                      << "0" << AgeSexeFumeur;
    // The whole code must match: "N" is not taken for "Non", and the age and sex being right does
    // not help.
    QTest::newRow("smoker code not in the table") << 45 << "H"
                                                  << "N"
                                                  << "100000"
                                                  << "0" << AgeSexeFumeur;
    // The codes are compared as values: a quote cannot widen what the lookup selects.
    QTest::newRow("quote in a code") << 45 << "H' OR T100Base_Sexe <> 'X"
                                     << "Non"
                                     << "100000"
                                     << "0" << AgeSexeFumeur;
    // Spliced into a filter as it stands, this text would close the bracket and let in every row
    // of age 45. As a plain value it equals no stored code, so the key is not found.
    QTest::newRow("quote in the smoker code") << 45 << "H"
                                              << "Non') OR (T100Base_NbAge = 45"
                                              << "100000"
                                              << "0" << AgeSexeFumeur;
}

void TestRates::basePremium()
{
    QFETCH(int, age);
    QFETCH(QString, sexe);
    QFETCH(QString, fumeur);
    QFETCH(QString, amount);
    QFETCH(QString, premium);
    QFETCH(QString, notFound);

    // The lookup runs before the boxes are read, and its result is compared as Currency, so the
    // premium must agree exactly and not within a tolerance.
    QCOMPARE(Calc_T100_PrimeBase(money(qPrintable(amount)), qint16(age), sexe, fumeur), money(qPrintable(premium)));
    const auto shown = MessageBox::shown();
    if (notFound.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        // A failed QCOMPARE leaves the function, so checking the size first keeps shown[0] from
        // being read in an empty list.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText("Calc_T100_PrimeBase", notFound));
        QCOMPARE(shown[0].icon, MessageBox::Warning);
    }
}

// The third key is a QVariant because its type depends on the rider: text for a sex, a number for
// premiums or duration, nothing where age is the only key.
void TestRates::riderPremium_data()
{
    QTest::addColumn<QString>("rider");
    QTest::addColumn<QString>("x");  // amount or premium sum
    QTest::addColumn<int>("age");
    QTest::addColumn<QVariant>("third");
    QTest::addColumn<QString>("premium");
    // Tells a premium of 0 priced from a rate, which leaves no box, from the 0 returned when no
    // rate exists.
    QTest::addColumn<bool>("found");

    // The unit changes with the rider. Here it is 100: 550 x 4.00 / 100 = 22.00.
    QTest::newRow("EPP per 100") << "EPP"
                                 << "550" << 30 << QVariant("H") << "22.00" << true;
    QTest::newRow("EPP, woman") << "EPP"
                                << "550" << 30 << QVariant("F") << "26.40" << true;
    QTest::newRow("EPP25 per 100") << "EPP25"
                                   << "550" << 40 << QVariant(15) << "12.21" << true;
    QTest::newRow("EPP25, one premium more") << "EPP25"
                                             << "550" << 40 << QVariant(16) << "13.20" << true;
    QTest::newRow("DIMTI per 1000") << "DIMTI"
                                    << "50000" << 20 << QVariant() << "37.50" << true;
    // 12 345 x 0.75 / 1000 = 9.25875, which goes up to 9.26.
    QTest::newRow("DIMTI, cents rounded") << "DIMTI"
                                          << "12345" << 20 << QVariant() << "9.26" << true;
    // 580 x 0.75 / 1000 is exactly 0.4350, and the half cent goes up.
    QTest::newRow("DIMTI, half a cent at four decimals") << "DIMTI"
                                                         << "580" << 20 << QVariant() << "0.44" << true;
    QTest::newRow("DID per 1000") << "DID"
                                  << "25000" << 20 << QVariant() << "35.00" << true;
    // The unit is 10 for this rider: 550 x 1.23 / 10 = 67.65.
    QTest::newRow("RIP per 10") << "RIP"
                                << "550" << 20 << QVariant(10) << "67.65" << true;
    QTest::newRow("RIP, other duration") << "RIP"
                                         << "550" << 20 << QVariant(15) << "47.85" << true;
    QTest::newRow("GA per 1000") << "GA"
                                 << "25000" << 20 << QVariant() << "26.25" << true;
    QTest::newRow("nothing to price, rate found") << "EPP"
                                                  << "0" << 30 << QVariant("H") << "0" << true;

    QTest::newRow("EPP, age without rate") << "EPP"
                                           << "550" << 31 << QVariant("H") << "0" << false;
    QTest::newRow("EPP, sex without rate") << "EPP"
                                           << "550" << 30 << QVariant("X") << "0" << false;
    QTest::newRow("EPP, quote in the sex") << "EPP"
                                           << "550" << 30 << QVariant("H' OR EPP_Sexe <> 'X") << "0" << false;
    // 15 and 16 are stored for this age, but the neighbouring number is not used in place of 14.
    QTest::newRow("EPP25, number without rate") << "EPP25"
                                                << "550" << 40 << QVariant(14) << "0" << false;
    QTest::newRow("DIMTI, age without rate") << "DIMTI"
                                             << "50000" << 19 << QVariant() << "0" << false;
    QTest::newRow("DID, age without rate") << "DID"
                                           << "25000" << 61 << QVariant() << "0" << false;
    QTest::newRow("RIP, duration without rate") << "RIP"
                                                << "550" << 20 << QVariant(20) << "0" << false;
    QTest::newRow("GA, age without rate") << "GA"
                                          << "25000" << 38 << QVariant() << "0" << false;
    // An amount of zero does not skip the lookup: the missing rate is still reported.
    QTest::newRow("nothing to price, no rate") << "DIMTI"
                                               << "0" << 19 << QVariant() << "0" << false;
}

void TestRates::riderPremium()
{
    QFETCH(QString, rider);
    QFETCH(QString, x);
    QFETCH(int, age);
    QFETCH(QVariant, third);
    QFETCH(QString, premium);
    QFETCH(bool, found);

    QCOMPARE(callRider(rider, money(qPrintable(x)), age, third), money(qPrintable(premium)));
    const auto shown = MessageBox::shown();
    if (found) {
        QVERIFY(shown.isEmpty());
    } else {
        // Asked for only after callRider has accepted the name, so the GA fallback cannot hide an
        // unknown rider.
        const RiderCall call = riderCall(rider);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, boxText(call.procedure, call.notFound));
        QCOMPARE(shown[0].icon, MessageBox::Warning);
    }
}

// This rider has one rate for everybody, 8.00 per 1000, and takes no age: 1 234 gives 9.872, hence
// 9.87.
void TestRates::childrenRider_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("premium");

    QTest::newRow("10 000") << "10000"
                            << "80.00";
    QTest::newRow("1 000") << "1000"
                           << "8.00";
    QTest::newRow("cents rounded") << "1234"
                                   << "9.87";
    QTest::newRow("nothing") << "0"
                             << "0";
}

void TestRates::childrenRider()
{
    QFETCH(QString, amount);
    QFETCH(QString, premium);

    QCOMPARE(Calc_Garantie_AE(money(qPrintable(amount))), money(qPrintable(premium)));
    QVERIFY(MessageBox::shown().isEmpty());
    // No filter was set since the loading, which shows that the price comes without a search by
    // key in a table.
    QCOMPARE(NbFiltresChanges(), 0);
}

// A lookup with the key of the one before it on its table keeps the filter; each table keeps
// its own, and going back to an earlier key filters again.
void TestRates::sameKeyKeepsTheFilter()
{
    QCOMPARE(Calc_T100_PrimeBase(money("1234"), 45, "H", "Non"), money("3.09"));
    QCOMPARE(Calc_T100_PrimeBase(money("1234"), 45, "H", "Non"), money("3.09"));
    // Only the amount changes, and that is not part of the key: the band is found among the rows
    // already filtered. Three lookups, one filter.
    QCOMPARE(Calc_T100_PrimeBase(money("10000"), 45, "H", "Non"), money("31.00"));
    QCOMPARE(NbFiltresChanges(), 1);

    QCOMPARE(Calc_Garantie_DIMTI(money("50000"), 20), money("37.50"));
    QCOMPARE(Calc_Garantie_DIMTI(money("10000"), 20), money("7.50"));
    // The first DIMTI lookup sets a filter on its own table and the second reuses it, so the count
    // goes from 1 to 2.
    QCOMPARE(NbFiltresChanges(), 2);
    QCOMPARE(Calc_Garantie_GA(money("10000"), 20), money("10.50"));
    QCOMPARE(Calc_T100_PrimeBase(money("10000"), 45, "H", "Non"), money("31.00"));
    QCOMPARE(Calc_Garantie_DIMTI(money("10000"), 20), money("7.50"));
    // Only the GA lookup adds one. The base and DIMTI filters are still in place although other
    // tables were used in between.
    QCOMPARE(NbFiltresChanges(), 3);

    QCOMPARE(Calc_T100_PrimeBase(money("10000"), 45, "F", "Non"), money("10.00"));
    QCOMPARE(Calc_T100_PrimeBase(money("10000"), 45, "H", "Non"), money("31.00"));
    // One change for the woman and one for going back to the man: just the latest key of a table
    // is remembered.
    QCOMPARE(NbFiltresChanges(), 5);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::failureIsReportedAndLoggedThenTheNextKeyWorks()
{
    // A failed lookup returns zero and carries on, so both failures, from two different tables,
    // end up in one log.
    QCOMPARE(Calc_T100_PrimeBase(money("100000"), 44, "H", "Non"), Currency());
    QCOMPARE(Calc_Garantie_RIP(money("550"), 20, 20), Currency());
    const QString log = readLog();
    // Counted as well as searched for, so that an error logged twice would be noticed.
    QCOMPARE(log.count("***ERREUR"), 2);
    QVERIFY(log.contains("    ***ERREUR - dans modT100 - Calc_T100_PrimeBase 2024-06-15 09 h 30 min 00 s\r\n"
                         "              Msg...\r\n              NoErr: 9999\r\n              Desc:  "
                         + AgeSexeFumeur + "\r\n"));
    QVERIFY(log.contains("    ***ERREUR - dans modT100 - Calc_Garantie_RIP 2024-06-15 09 h 30 min 00 s\r\n"
                         "              Msg...\r\n              NoErr: 9999\r\n              Desc:  "
                         + riderNotFound("R.I.P.  ") + "\r\n"));

    // The two boxes of the failures go first; what follows must add none, on the very tables that
    // have just missed.
    MessageBox::clearShown();
    QCOMPARE(Calc_T100_PrimeBase(money("100000"), 45, "H", "Non"), money("295.00"));
    QCOMPARE(Calc_Garantie_RIP(money("550"), 20, 10), money("67.65"));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestRates::nullRate_data()
{
    QTest::addColumn<bool>("base");
    QTest::addColumn<QString>("procedure");

    QTest::newRow("base") << true << "Calc_T100_PrimeBase";
    QTest::newRow("rider") << false << "Calc_Garantie_DIMTI";
}

// A row found with a null rate is a different failure from a row not found: it is reported under
// number 94 with the text on the use of Null, and the result is still zero.
void TestRates::nullRate()
{
    QFETCH(bool, base);
    QFETCH(QString, procedure);

    const Currency got =
        base ? Calc_T100_PrimeBase(money("100000"), 46, "H", "Non") : Calc_Garantie_DIMTI(money("50000"), 21);
    QCOMPARE(got, Currency());
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText(procedure, "Utilisation incorrecte de Null", 94));
}

void TestRates::failedLoadIsReportedOnceThenPerLookup()
{
    // A second fixture without the RIP table, local to this case; its load takes over from the one
    // init made. It gets its own rows, since those of m_fx are not in it.
    Fixture fx({"tbl_Gar_RIP"});
    fx.base(45, "H", "Non", moneyValue("2.50"), moneyValue("0"), moneyValue("1000000"));
    fx.dimti(20, moneyValue("0.75"));
    fx.load();

    auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : modT100\r\n\r\n ERREUR / Procedure : "
                                     "Initialiser_RecordSets\r\n\r\n"));
    QVERIFY(shown[0].text.contains("tbl_Gar_RIP"));
    QVERIFY(readLog().contains(" - Initialiser_RecordSets 2024-06-15 09 h 30 min 00 s\r\n               Msg ...\r\n"));

    // The tables opened before the failing one work; those after it fail lookup by lookup. The
    // failing one names why it could not be opened; those after it were never opened.
    MessageBox::clearShown();
    QCOMPARE(Calc_T100_PrimeBase(money("1234"), 45, "H", "Non"), money("3.09"));
    QCOMPARE(Calc_Garantie_DIMTI(money("50000"), 20), money("37.50"));
    QVERIFY(MessageBox::shown().isEmpty());

    // RIP is the table that failed, while GA and the requirements come after it in the opening
    // order. Each lookup must add one box of its own, in call order, and return its empty value.
    QCOMPARE(Calc_Garantie_RIP(money("550"), 20, 10), Currency());
    QCOMPARE(Calc_Garantie_GA(money("25000"), 20), Currency());
    QCOMPARE(Calc_T100_Exigence(money("100000"), 40), QString());
    shown = MessageBox::shown();
    QCOMPARE(shown.size(), 3);
    const QString closed = "Opération non autorisée si l'objet est fermé.";
    // The number is 3704 for all three, so only the description separates the table that failed
    // from those not reached.
    QCOMPARE(shown[0].text, boxText("Calc_Garantie_RIP", "no such table: tbl_Gar_RIP", 3704));
    QCOMPARE(shown[1].text, boxText("Calc_Garantie_GA", closed, 3704));
    QCOMPARE(shown[2].text, boxText("Calc_T100_Exigence", closed, 3704));
}

void TestRates::missingDatabaseIsReported()
{
    // The path leads into a folder that is not there, so the very first opening fails and no table
    // is available afterwards.
    g_s_Cnx_Taux = dataSource(QDir(QDir::tempPath()).filePath("nowhere/TQ_Taux.mdb"));
    Initialiser_RecordSets();

    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(" ERREUR / Procedure : Initialiser_RecordSets\r\n"));
    // The data source, and with it the password, never shows.
    QVERIFY(!shown[0].text.contains(Password));
    QCOMPARE(Calc_T100_PrimeBase(money("100000"), 45, "H", "Non"), Currency());
    QCOMPARE(Calc_Garantie_EPP(money("550"), 30, "H"), Currency());
    // The list was not cleared: one box from the loading and one from each of the two lookups.
    QCOMPARE(MessageBox::shown().size(), 3);
}

QTEST_MAIN(TestRates)
#include "tst_rates.moc"
