// The T100 premiums: the base premium and its fee, each rider on its amount or on the other
// premiums, what a rider not chosen leaves, the boxes and totals the user sees, and the gate
// that opens Save and View/Print. Each case puts its own rates in place of the sample ones.
#include "FormFixture.h"
#include "Colors.h"
#include "TestSupport.h"

#include <functional>

using namespace t100_form_test;

namespace {

// A mistyped literal stops the whole run through qFatal, so it cannot pass as an amount of zero,
// which many cases here expect.
Currency money(const char *text)
{
    Currency c;
    if (!Currency::tryParse(QString::fromLatin1(text), c))
        qFatal("bad amount in a test: %s", text);
    return c;
}

// Wraps the amount as a Currency in the QVariant, so it is bound to the query as money and not as
// text or a double.
QVariant rate(const char *text)
{
    return QVariant::fromValue(money(text));
}

// Builds the expected text for an error told by modT100. The description is read as UTF-8 because
// of its accents.
QString rateBox(const char *procedure, const char *description)
{
    return TestSupport::errorBoxText(QStringLiteral("modT100"), QString::fromLatin1(procedure),
                                     QString::fromUtf8(description));
}

// Both tests are needed: cursor() also answers with an inherited shape, and WA_SetCursor tells
// that the form has one of its own.
bool hourglass(const frmCalc_T100 *f)
{
    return f->testAttribute(Qt::WA_SetCursor) && f->cursor().shape() == Qt::WaitCursor;
}

// A rider as the tests reach it: its flag, its input, its premiums and its computation.
struct Rider {
    // These are pointers to members, not to values: they name a field of any form and are used as
    // f->*r.choisi, so one test body can serve several riders.
    bool frmCalc_T100::*choisi;
    Currency frmCalc_T100::*montant;  // null for the riders priced on other premiums
    Currency frmCalc_T100::*annuelle;
    Currency frmCalc_T100::*mensuelle;
    void (frmCalc_T100::*calcul)();
};

// Names not listed fall to the last return, AE, so the names in the data rows must be spelt
// exactly as here.
Rider rider(const QString &name)
{
    using F = frmCalc_T100;
    if (name == "EPP")
        return {&F::m_bGarEPP, nullptr, &F::m_cur_MtEPP_PrimeA, &F::m_cur_MtEPP_PrimeM, &F::CALC_GarEPP};
    if (name == "EPA")
        return {&F::m_bGarEPA, nullptr, &F::m_cur_MtEPA_PrimeA, &F::m_cur_MtEPA_PrimeM, &F::CALC_GarEPA};
    if (name == "EPP25")
        return {&F::m_bGarEPP25, nullptr, &F::m_cur_MtEPP25_PrimeA, &F::m_cur_MtEPP25_PrimeM, &F::CALC_GarEPP25};
    if (name == "DIMTI")
        return {&F::m_bGarDIMTI, &F::m_cur_MtDIMTI, &F::m_cur_MtDIMTI_PrimeA, &F::m_cur_MtDIMTI_PrimeM,
                &F::CALC_GarDIMTI};
    if (name == "DID")
        return {&F::m_bGarDID, &F::m_cur_MtDID, &F::m_cur_MtDID_PrimeA, &F::m_cur_MtDID_PrimeM, &F::CALC_GarDID};
    // RIP depends on a duration, not on an amount, so montant is null and the tests set
    // m_iRIP_NbDuree by hand.
    if (name == "RIP")
        return {&F::m_bGarRIP, nullptr, &F::m_cur_MtRIP_PrimeA, &F::m_cur_MtRIP_PrimeM, &F::CALC_GarRIP};
    if (name == "GA")
        return {&F::m_bGarGA, &F::m_cur_MtGA, &F::m_cur_MtGA_PrimeA, &F::m_cur_MtGA_PrimeM, &F::CALC_GarGA};
    return {&F::m_bGarAE, &F::m_cur_MtAE, &F::m_cur_MtAE_PrimeA, &F::m_cur_MtAE_PrimeM, &F::CALC_GarAE};
}

// Everything priced again in the order of dependence: own amounts, then RIP, then the waivers.
void recomputeAll(frmCalc_T100 *f)
{
    // Comes first because the premiums on other premiums count the base one in their sum.
    f->CALC_PrimeBase();
    f->CALC_GarDIMTI();
    f->CALC_GarDID();
    f->CALC_GarGA();
    f->CALC_GarAE();
    // Must stay after the riders on amounts and before the three waivers: its sum takes in the
    // former, and its own premium enters the sum of the latter. Run any later, the waivers would
    // be priced on an old RIP.
    f->CALC_GarRIP();
    f->CALC_GarEPP();
    f->CALC_GarEPA();
    f->CALC_GarEPP25();
}

}  // namespace

// A case inserts its rates, opens the form, sets the members a user's entries would fill, then
// calls the computation itself. The members give the exact premiums, and the boxes give what the
// display makes of them. Messages, status text and cursor are compared as well, because a failed
// lookup must leave the form ready for use.
class TestT100Primes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void basePremium_data();
    void basePremium();
    void basePremiumAsTyped();
    void ridersOnTheirAmount_data();
    void ridersOnTheirAmount();
    void ridersOnOtherPremiums();
    void clearingARiderRepricesItsDependents();
    void epp25PremiumsLeft_data();
    void epp25PremiumsLeft();
    void riderNotChosenIsCleared_data();
    void riderNotChosenIsCleared();
    void failedRiderLookupGivesZero();
    void totals_data();
    void totals();
    void saveGate_data();
    void saveGate();
    void erreursANil();
    void amountText_data();
    void amountText();

private:
    // Only the rates a case inserts: every Kestal rate table emptied.
    void noRates();
    // perMille is the yearly rate per 1000 of base amount; upTo is the top of the single band
    // inserted, which starts at 10 000.
    void base(int age, const char *perMille, const char *upTo = "1000000");
    void exec(const QString &sql, const QVariantList &params);
    frmCalc_T100 *open(qint16 age = 45);

    FormFixture m_fx;
};

void TestT100Primes::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100Primes::init()
{
    // The fixture has to be up before noRates() can empty the tables of its rate database.
    m_fx.setUp();
    noRates();
}

void TestT100Primes::cleanup()
{
    m_fx.tearDown();
}

// Values go through the ? placeholders in order; the statement runs on the rate database, not on
// the one holding the clients.
void TestT100Primes::exec(const QString &sql, const QVariantList &params)
{
    m_fx.taux().Execute(sql, params);
}

// A table name cannot be bound as a parameter, so it is joined to the statement; the names are the
// fixed ones listed here. AE has no table among them and is priced without an inserted rate.
void TestT100Primes::noRates()
{
    for (const char *table :
         {"tblT100Base", "tbl_Gar_EPP", "tbl_Gar_EPP25", "tbl_Gar_DIMTI", "tbl_Gar_DID", "tbl_Gar_RIP", "tbl_Gar_GA40"})
        m_fx.taux().Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// The row is for a man who does not smoke, so it is found only for an insured of that sex and
// habit, of the given age, with an amount inside the band.
void TestT100Primes::base(int age, const char *perMille, const char *upTo)
{
    exec(QStringLiteral("INSERT INTO tblT100Base (T100Base_NbAge, T100Base_Sexe, T100Base_Fumeur, T100Base_MtPrime, "
                        "T100Base_MontantMin, T100Base_MontantMax) VALUES (?, 'H', 'Non', ?, ?, ?)"),
         {age, rate(perMille), rate("10000"), rate(upTo)});
}

// The messages shown while loading are dropped, so the lists compared later start with the action
// under test.
frmCalc_T100 *TestT100Primes::open(qint16 age)
{
    m_fx.load();
    frmCalc_T100 *f = m_fx.handOver(client(1001, age));
    MessageBox::clearShown();
    return f;
}

// --- The base premium ----------------------------------------------------------------------

void TestT100Primes::basePremium_data()
{
    // The rate is inserted for this age while the insured is 45 throughout, so 46 makes the lookup
    // miss.
    QTest::addColumn<int>("rateAge");
    QTest::addColumn<QString>("bandUpTo");
    QTest::addColumn<QString>("annuelle");
    QTest::addColumn<QString>("mensuelle");
    QTest::addColumn<QString>("shownA");
    QTest::addColumn<QString>("shownM");
    QTest::addColumn<QStringList>("boxes");

    // 1.75 per 1000 on 100 000: 175.00 from the rates, the fee added.
    QTest::newRow("rate found") << 45 << "1000000"
                                << "200.00"
                                << "18.00" << fr("200,00") << fr("18,00") << QStringList();
    // A failed lookup is the rate module's to tell; no fee on a premium the rates do not give.
    QTest::newRow("no rate for the insured")
        << 46 << "1000000"
        << "0"
        << "0"
        << ""
        << ""
        << QStringList{rateBox("Calc_T100_PrimeBase",
                               " Erreur - Calcul prime de base - taux non trouvé ! / Age , sexe, fumeur")};
    // The age matches, but the band runs from 10 000 to 50 000 and the amount is 100 000. The
    // message names the amount this time, not the age, sex and smoker.
    QTest::newRow("no band for the amount")
        << 45 << "50000"
        << "0"
        << "0"
        << ""
        << ""
        << QStringList{rateBox("Calc_T100_PrimeBase",
                               " Erreur - Calcul prime de base - taux non trouvé ! / Montant de base  non trouvé")};
}

void TestT100Primes::basePremium()
{
    QFETCH(int, rateAge);
    QFETCH(QString, bandUpTo);
    QFETCH(QString, annuelle);
    QFETCH(QString, mensuelle);
    QFETCH(QString, shownA);
    QFETCH(QString, shownM);
    QFETCH(QStringList, boxes);
    base(rateAge, "1.75", bandUpTo.toLatin1().constData());
    frmCalc_T100 *f = open();

    f->m_curMtBase = money("100000");
    // Run once the amount is set: without a base amount the gate is closed, and the premium boxes
    // would stay blank whatever was computed.
    f->Set_Save_Print_Selon_Err();
    f->CALC_PrimeBase();

    QCOMPARE(f->m_cur_MtBase_PrimeA, money(annuelle.toLatin1().constData()));
    QCOMPARE(f->m_cur_MtBase_PrimeM, money(mensuelle.toLatin1().constData()));
    // No display call comes before this: CALC_PrimeBase refreshes the boxes itself. A premium of 0
    // is shown as a blank box, hence the empty texts beside the zeros in the data.
    QCOMPARE(f->txtPrimeBASE_A->text(), shownA);
    QCOMPARE(f->txtPrimeBASE_M->text(), shownM);
    // No rider is chosen, so the totals equal the base premium, or are blank with it.
    QCOMPARE(f->txtTotal_A->text(), shownA);
    QCOMPARE(f->txtTotal_M->text(), shownM);
    QCOMPARE(shownTexts(), boxes);
    // Checked for the failed lookups too: the status text and the wait cursor must be put back on
    // that path as well.
    QCOMPARE(status(f), QString());
    QVERIFY(!hourglass(f));
}

void TestT100Primes::basePremiumAsTyped()
{
    base(45, "1.75");
    frmCalc_T100 *f = open();

    // The same figures through the box the user types in: here the form itself must compute the
    // premium and open the gate, with no call from the test.
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->txtPrimeBASE_A->text(), fr("200,00"));
    QCOMPARE(f->txtPrimeBASE_M->text(), fr("18,00"));
    QCOMPARE(f->txtTotal_A->text(), fr("200,00"));
    QCOMPARE(f->txtTotal_M->text(), fr("18,00"));
    // With no rider the riders' total is blank, not 0,00.
    QCOMPARE(f->txtTotalGar_A->text(), QString());
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QVERIFY(f->m_bDataChanged);
}

// --- Riders ----------------------------------------------------------------------------------

void TestT100Primes::ridersOnTheirAmount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("annuelle");
    QTest::addColumn<QString>("mensuelle");

    // 0.75 per 1000: 37.50 a year, 3.375 a month taken up to the cent.
    QTest::newRow("DIMTI") << "DIMTI"
                           << "50000"
                           << "37.50"
                           << "3.38";
    // A chosen rider with an amount of 0 gives a premium of 0 and no message.
    QTest::newRow("DIMTI of 0") << "DIMTI"
                                << "0"
                                << "0"
                                << "0";
    // 1.50 per 1000 on 20 000 is 30.00 a year, and 9 % of that is 2.70 a month. Unlike the base
    // premium, a rider carries no fee of 25.00.
    QTest::newRow("DID") << "DID"
                         << "20000"
                         << "30.00"
                         << "2.70";
    QTest::newRow("GA") << "GA"
                        << "40000"
                        << "40.00"
                        << "3.60";
    // No rate is inserted for AE: its 80.00 does not come from the tables filled by the test. The
    // month is again 9 %, 7.20.
    QTest::newRow("AE of 10 000") << "AE"
                                  << "10000"
                                  << "80.00"
                                  << "7.20";
}

void TestT100Primes::ridersOnTheirAmount()
{
    QFETCH(QString, name);
    QFETCH(QString, montant);
    QFETCH(QString, annuelle);
    QFETCH(QString, mensuelle);
    // All three rates are present in each row, so a rider reading the wrong table would show a
    // wrong premium: 0.75, 1.50 and 1.00 give different results.
    exec(QStringLiteral("INSERT INTO tbl_Gar_DIMTI (DIMTI_NbAge, DIMTI_MtPrime) VALUES (45, ?)"), {rate("0.75")});
    exec(QStringLiteral("INSERT INTO tbl_Gar_DID (DID_NbAge, DID_MtPrime) VALUES (45, ?)"), {rate("1.50")});
    exec(QStringLiteral("INSERT INTO tbl_Gar_GA40 (GA40_NbAge, GA40_MtPrime) VALUES (45, ?)"), {rate("1.00")});
    frmCalc_T100 *f = open();
    const Rider r = rider(name);

    f->*r.choisi = true;
    // Follows montant without testing it for null, so only riders with an amount of their own may
    // be named in the data.
    f->*r.montant = money(montant.toLatin1().constData());
    (f->*r.calcul)();

    QCOMPARE(f->*r.annuelle, money(annuelle.toLatin1().constData()));
    QCOMPARE(f->*r.mensuelle, money(mensuelle.toLatin1().constData()));
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(status(f), QString());
    QVERIFY(!hourglass(f));
}

namespace {

// An insured of 10 with an owner of 40 (a woman), every rider chosen: base 500.00, DIMTI 20.00
// and GA 30.00, so RIP is priced on 550.00; RIP's rate gives back its sum, so the waivers are
// priced on 1 100.00. EPP's rate (the owner's row) gives back the whole sum, EPA's (the
// insured's row of the same table) half of it, EPP25's a quarter.
void rates(const std::function<void(const QString &, const QVariantList &)> &exec)
{
    exec(QStringLiteral("INSERT INTO tbl_Gar_DIMTI (DIMTI_NbAge, DIMTI_MtPrime) VALUES (10, ?)"), {rate("0.20")});
    exec(QStringLiteral("INSERT INTO tbl_Gar_GA40 (GA40_NbAge, GA40_MtPrime) VALUES (10, ?)"), {rate("0.30")});
    // The row is found by the insured's age and the duration of 20 that chooseEverything() sets. A
    // rate of 10 gives 550.00 on 550.00, so this rate counts per 10 of premium, where the waivers'
    // rates count per 100.
    exec(QStringLiteral("INSERT INTO tbl_Gar_RIP (RIP_NbAge, RIP_NbDuree, RIP_MtPrime) VALUES (10, 20, ?)"),
         {rate("10")});
    exec(QStringLiteral("INSERT INTO tbl_Gar_EPP (EPP_NbAge, EPP_Sexe, EPP_MtPrime) VALUES (40, 'F', ?)"),
         {rate("100")});
    // Same table as the owner's row above, but for age 10 and sex H. The different rate, 50
    // against 100, shows which of the two persons EPA and EPP looked up.
    exec(QStringLiteral("INSERT INTO tbl_Gar_EPP (EPP_NbAge, EPP_Sexe, EPP_MtPrime) VALUES (10, 'H', ?)"),
         {rate("50")});
    // Found by the owner's age and the premiums left: 15 for an insured of 10 and an owner of 40,
    // as epp25PremiumsLeft_data() also expects.
    exec(QStringLiteral("INSERT INTO tbl_Gar_EPP25 (EPP25_NbAge, EPP25_NbrePRIME, EPP25_MtPrime) VALUES (40, 15, ?)"),
         {rate("25")});
}

void chooseEverything(frmCalc_T100 *f)
{
    f->m_curMtBase = money("100000");
    // DID and AE are not in the list, so they add nothing to the sums below.
    for (bool frmCalc_T100::*choisi : {&frmCalc_T100::m_bGarDIMTI, &frmCalc_T100::m_bGarGA, &frmCalc_T100::m_bGarRIP,
                                       &frmCalc_T100::m_bGarEPP, &frmCalc_T100::m_bGarEPA, &frmCalc_T100::m_bGarEPP25})
        f->*choisi = true;
    f->m_cur_MtDIMTI = money("100000");
    f->m_cur_MtGA = money("100000");
    // RIP is not priced while the duration is 0, so choosing it is not enough.
    f->m_iRIP_NbDuree = 20;
    // The owner's age and sex are set straight on the members, without the owner panel; EPP and
    // EPP25 find their rows by this age.
    f->m_iPrAgePlusProcheAniv = 40;
    f->m_PrSexe = QStringLiteral("F");
}

}  // namespace

void TestT100Primes::ridersOnOtherPremiums()
{
    // 4.75 per 1000 on 100 000 is 475.00, and the fee of 25.00 makes the round 500.00 the other
    // sums start from.
    base(10, "4.75");
    // exec() is a private member, so the free function receives it wrapped in a lambda.
    rates([this](const QString &sql, const QVariantList &p) { exec(sql, p); });
    frmCalc_T100 *f = open(10);
    chooseEverything(f);

    recomputeAll(f);

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->m_cur_MtBase_PrimeA, money("500.00"));
    QCOMPARE(f->m_cur_MtRIP_PrimeA, money("550.00"));
    QCOMPARE(f->m_cur_MtRIP_PrimeM, money("49.50"));
    // 500.00 + 20.00 + 30.00 + 550.00 of RIP. The waivers do not count each other: EPA, computed
    // after EPP, is half of the same 1 100.00.
    QCOMPARE(f->m_cur_MtEPP_PrimeA, money("1100.00"));
    QCOMPARE(f->m_cur_MtEPP_PrimeM, money("99.00"));
    QCOMPARE(f->m_cur_MtEPA_PrimeA, money("550.00"));
    QCOMPARE(f->m_cur_MtEPP25_PrimeA, money("275.00"));
    QCOMPARE(f->m_cur_MtEPP25_PrimeM, money("24.75"));
}

void TestT100Primes::clearingARiderRepricesItsDependents()
{
    base(10, "4.75");
    rates([this](const QString &sql, const QVariantList &p) { exec(sql, p); });
    frmCalc_T100 *f = open(10);
    chooseEverything(f);
    recomputeAll(f);

    f->m_bGarDIMTI = false;
    // The rider is cleared first, then what depends on it is priced again; the other way round the
    // old 20.00 would still be in the sums.
    f->CALC_GarDIMTI();
    f->CALC_CeQuiDepend_desPrimes();

    QCOMPARE(f->m_cur_MtDIMTI, Currency());
    // 500.00 + 30.00 without the 20.00 of DIMTI. With RIP at 530.00 the waivers are priced on 1
    // 060.00: the whole for EPP, half for EPA, a quarter for EPP25.
    QCOMPARE(f->m_cur_MtRIP_PrimeA, money("530.00"));
    QCOMPARE(f->m_cur_MtEPP_PrimeA, money("1060.00"));
    QCOMPARE(f->m_cur_MtEPA_PrimeA, money("530.00"));
    QCOMPARE(f->m_cur_MtEPP25_PrimeA, money("265.00"));
    QCOMPARE(shownTexts(), QStringList());
}

void TestT100Primes::epp25PremiumsLeft_data()
{
    QTest::addColumn<int>("insured");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("premiums");

    // The three rows agree with the smaller of 25 less the insured's age and 60 less the owner's:
    // 15 against 20 here, 20 against 15 in the next, 13 against 10 in the last. Either limit can
    // therefore decide, and the rows for 13 and 20 are in the table to be found if the wrong one
    // did.
    QTest::newRow("insured 10, owner 40") << 10 << 40 << 15;
    QTest::newRow("insured 5, owner 45") << 5 << 45 << 15;
    QTest::newRow("insured 12, owner 50") << 12 << 50 << 10;
}

void TestT100Primes::epp25PremiumsLeft()
{
    QFETCH(int, insured);
    QFETCH(int, owner);
    QFETCH(int, premiums);
    // The rate of n premiums left is n per 100: the premium on 100.00 names the row looked up.
    for (int n : {5, 10, 13, 15, 20, 30})
        exec(QStringLiteral("INSERT INTO tbl_Gar_EPP25 (EPP25_NbAge, EPP25_NbrePRIME, EPP25_MtPrime) VALUES (?, ?, ?)"),
             {owner, n, QVariant::fromValue(Currency::fromUnits(n))});
    frmCalc_T100 *f = open(qint16(insured));
    f->m_iPrAgePlusProcheAniv = qint16(owner);
    // The base premium is the only one set, so the sum priced is exactly 100.00 and the premium
    // equals the number of premiums left.
    f->m_cur_MtBase_PrimeA = money("100.00");
    f->m_bGarEPP25 = true;

    f->CALC_GarEPP25();

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->m_cur_MtEPP25_PrimeA, Currency::fromUnits(premiums));
}

void TestT100Primes::riderNotChosenIsCleared_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("choisi");

    for (const char *name : {"EPP", "EPA", "EPP25", "DIMTI", "DID", "RIP", "GA", "AE"})
        QTest::newRow(name) << name << false;
    // Chosen but without a duration: nothing to price yet.
    QTest::newRow("RIP without a duration") << "RIP" << true;
}

void TestT100Primes::riderNotChosenIsCleared()
{
    QFETCH(QString, name);
    QFETCH(bool, choisi);
    frmCalc_T100 *f = open();
    const Rider r = rider(name);
    f->*r.choisi = choisi;
    // The riders priced on other premiums have a null montant, which must not be followed.
    if (r.montant)
        f->*r.montant = money("25000");
    // A RIP not chosen starts with a duration of 20, to see it wiped; a chosen one starts with
    // none, the case where there is nothing to price.
    if (name == "RIP")
        f->m_iRIP_NbDuree = choisi ? 0 : 20;
    // Left over from an earlier choice: the computation must overwrite both, or the totals would
    // still count a rider no longer there.
    f->*r.annuelle = money("12.34");
    f->*r.mensuelle = money("1.11");

    (f->*r.calcul)();

    QCOMPARE(f->*r.annuelle, Currency());
    QCOMPARE(f->*r.mensuelle, Currency());
    // The amount goes with the rider, so choosing it again starts from 0 and not from the old 25
    // 000.
    if (r.montant)
        QCOMPARE(f->*r.montant, Currency());
    QCOMPARE(f->m_iRIP_NbDuree, qint16(0));
    // The rate tables are empty in this test, so the silence also tells that no lookup was tried
    // and missed.
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(status(f), QString());

    // Until a duration is chosen the dependants' recomputation leaves RIP alone.
    if (choisi) {
        // The call above has just set the premium to 0, so a value is put back to see whether the
        // recomputation touches it.
        f->m_cur_MtRIP_PrimeA = money("12.34");
        f->CALC_CeQuiDepend_desPrimes();
        QCOMPARE(f->m_cur_MtRIP_PrimeA, money("12.34"));
        QCOMPARE(shownTexts(), QStringList());
    }
}

void TestT100Primes::failedRiderLookupGivesZero()
{
    frmCalc_T100 *f = open();
    f->m_bGarEPP = true;
    // No EPP row exists for an owner of 30, nor for any other age, as init() emptied the table.
    f->m_iPrAgePlusProcheAniv = 30;
    // A premium to waive, so that the computation has a sum to price and goes on to the lookup.
    f->m_cur_MtBase_PrimeA = money("200.00");
    f->m_cur_MtEPP_PrimeA = money("12.34");
    f->m_cur_MtEPP_PrimeM = money("1.11");

    f->CALC_GarEPP();

    QCOMPARE(shownTexts(),
             QStringList{rateBox("Calc_Garantie_EPP", " Erreur - Calcul garantie E.P.P  - taux non trouvé ! ")});
    // The old 12.34 must not survive a failed lookup: it would be added to the totals as if it
    // were the price.
    QCOMPARE(f->m_cur_MtEPP_PrimeA, Currency());
    QCOMPARE(f->m_cur_MtEPP_PrimeM, Currency());
    QCOMPARE(status(f), QString());
    QVERIFY(!hourglass(f));
}

// --- What the user sees ------------------------------------------------------------------------

void TestT100Primes::totals_data()
{
    QTest::addColumn<bool>("dimti");
    QTest::addColumn<QString>("garA");
    QTest::addColumn<QString>("garM");
    QTest::addColumn<QString>("totalA");
    QTest::addColumn<QString>("totalM");

    // 9 % of 100.05 is 9.0045, shown as 9,00: the month is rounded to the nearest cent, so 3.375
    // goes up to 3.38 and this one goes down.
    QTest::newRow("base alone") << false << ""
                                << "" << fr("100,05") << fr("9,00");
    // Each month rounded on its own: 18.00, not 9 % of 200.10 (18.01).
    QTest::newRow("base and a rider alike") << true << fr("100,05") << fr("9,00") << fr("200,10") << fr("18,00");
}

void TestT100Primes::totals()
{
    QFETCH(bool, dimti);
    QFETCH(QString, garA);
    QFETCH(QString, garM);
    QFETCH(QString, totalA);
    QFETCH(QString, totalM);
    // 75.05 from the rates and the fee make 100.05; the rider's 1.0005 per 1000 on 100 000 too.
    base(45, "0.7505");
    exec(QStringLiteral("INSERT INTO tbl_Gar_DIMTI (DIMTI_NbAge, DIMTI_MtPrime) VALUES (45, ?)"), {rate("1.0005")});
    frmCalc_T100 *f = open();
    f->m_curMtBase = money("100000");
    f->m_bGarDIMTI = dimti;
    // Set in both rows: when DIMTI is not chosen, CALC_GarDIMTI must still give no premium in
    // spite of the amount.
    f->m_cur_MtDIMTI = money("100000");
    // Opens the gate for the amount just set; with it closed the display would leave the boxes
    // blank.
    f->Set_Save_Print_Selon_Err();

    f->CALC_PrimeBase();
    f->CALC_GarDIMTI();
    // Shows what the members hold at that moment, so it comes after both computations.
    f->Afficher_FormaterCalculs();

    QCOMPARE(f->txtPrimeBASE_A->text(), fr("100,05"));
    QCOMPARE(f->txtPrimeBASE_M->text(), fr("9,00"));
    QCOMPARE(f->txtPrimeDIMTI_A->text(), garA);
    QCOMPARE(f->txtPrimeDIMTI_M->text(), garM);
    QCOMPARE(f->txtTotalGar_A->text(), garA);
    QCOMPARE(f->txtTotalGar_M->text(), garM);
    QCOMPARE(f->txtTotal_A->text(), totalA);
    QCOMPARE(f->txtTotal_M->text(), totalM);
    // The riders not chosen must have blank boxes and not 0,00; on a failure the message gives the
    // name of the box.
    for (QLineEdit *box : {f->txtPrimeEPP_A, f->txtPrimeEPP_M, f->txtPrimeEPA_A, f->txtPrimeEPA_M, f->txtPrimeEPP25_A,
                           f->txtPrimeEPP25_M, f->txtPrimeDID_A, f->txtPrimeDID_M, f->txtPrimeRIP_A, f->txtPrimeRIP_M,
                           f->txtPrimeGA_A, f->txtPrimeGA_M, f->txtPrimeAE_A, f->txtPrimeAE_M})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
}

void TestT100Primes::saveGate_data()
{
    // The text is matched in saveGate(): the name of an error flag raises that flag, and the other
    // words set up the amount or the owner.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("open");

    QTest::newRow("nothing wrong") << "" << true;
    QTest::newRow("no base amount") << "base 0" << false;
    QTest::newRow("owner panel") << "m_bErr_Preneur" << false;
    QTest::newRow("base amount") << "m_bErr_Mt_Base" << false;
    QTest::newRow("DIMTI amount") << "m_bErr_Mt_DIMTI" << false;
    QTest::newRow("DID amount") << "m_bErr_Mt_DID" << false;
    QTest::newRow("GA amount") << "m_bErr_Mt_GA" << false;
    // Here no error flag is raised: an owner required but not given closes the gate by itself.
    QTest::newRow("owner required and missing") << "owner missing" << false;
    QTest::newRow("owner required and given") << "owner given" << true;
}

void TestT100Primes::saveGate()
{
    QFETCH(QString, cause);
    QFETCH(bool, open);
    base(45, "1.75");
    // The column fetched above is also called open and hides the method, hence this->.
    frmCalc_T100 *f = this->open();
    // A valid quotation on the screen first.
    f->m_curMtBase = money("100000");
    // The premium is computed and shown once while the gate is open, so there are totals to keep
    // and boxes to blank when it closes.
    f->Set_Save_Print_Selon_Err();
    f->CALC_PrimeBase();
    QCOMPARE(f->txtTotal_A->text(), fr("200,00"));

    // Goes in step with names below: same order and same length, and the loop counts to 5. A new
    // flag has to be added to both and to that count.
    bool *flags[] = {&f->m_bErr_Preneur, &f->m_bErr_Mt_Base, &f->m_bErr_Mt_DIMTI, &f->m_bErr_Mt_DID, &f->m_bErr_Mt_GA};
    const char *names[] = {"m_bErr_Preneur", "m_bErr_Mt_Base", "m_bErr_Mt_DIMTI", "m_bErr_Mt_DID", "m_bErr_Mt_GA"};
    for (int i = 0; i < 5; ++i)
        *flags[i] = cause == QLatin1String(names[i]);
    if (cause == "base 0")
        f->m_curMtBase = Currency();
    // Only the causes "owner missing" and "owner given" start this way; the row called "owner
    // panel" raises an error flag instead.
    f->m_bPreneurOblige = cause.startsWith(QLatin1String("owner"));
    f->m_b_Preneur = cause == "owner given";

    // The gate is decided first and the display follows it; in the other order the boxes would
    // still show the state before the cause.
    f->Set_Save_Print_Selon_Err();
    f->Afficher_FormaterCalculs();

    QCOMPARE(f->m_bSaveEnabled, open);
    QCOMPARE(f->cmdToolBar[3]->isEnabled(), open);
    QCOMPARE(f->cmdToolBar[4]->isEnabled(), open);
    QCOMPARE(shownOnForm(f->lblInvalide), !open);
    QCOMPARE(f->txtPrimeBASE_A->text(), open ? fr("200,00") : QString());
    QCOMPARE(f->txtTotal_A->text(), open ? fr("200,00") : QString());
    // Blank boxes, but the totals of the last valid display are kept.
    QCOMPARE(f->m_cur_Total_PrimeA, money("200.00"));

    // Putting it right opens the toolbar and shows the premiums again.
    for (bool *flag : flags)
        *flag = false;
    f->m_curMtBase = money("100000");
    // Gives the owner where one is required, and leaves him out where none is.
    f->m_b_Preneur = f->m_bPreneurOblige;
    f->Set_Save_Print_Selon_Err();
    f->Afficher_FormaterCalculs();
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QCOMPARE(f->txtPrimeBASE_A->text(), fr("200,00"));
    QCOMPARE(shownTexts(), QStringList());
}

void TestT100Primes::erreursANil()
{
    frmCalc_T100 *f = open();
    // A form just opened has no base amount, so the amount's label is already red and the toolbar
    // closed.
    QVERIFY(isRed(f->lblGar[0]));
    QVERIFY(!saveAndPrintEnabled(f));
    // Shown by hand, so that the last check can tell whether the reset hides it.
    f->lblInvalide->show();
    for (int i : {4, 5, 7})
        Colors::setTextColor(f->chkGarantie[i], Colors::red());
    f->m_bErr_Preneur = f->m_bErr_Mt_Base = f->m_bErr_Mt_DIMTI = f->m_bErr_Mt_DID = f->m_bErr_Mt_GA = true;
    f->m_sMsgErr_Mt_Base = QStringLiteral(" Montant invalide ");

    f->Set_Erreurs_a_Nil();

    // The flag opens at once, while the buttons keep their state until Set_Save_Print_Selon_Err()
    // is called: the two can differ in between.
    QVERIFY(f->m_bSaveEnabled);
    QVERIFY(!f->m_bErr_Preneur && !f->m_bErr_Mt_Base && !f->m_bErr_Mt_DIMTI && !f->m_bErr_Mt_DID && !f->m_bErr_Mt_GA);
    QCOMPARE(f->m_sMsgErr_Mt_Base, QString());
    QVERIFY(!isRed(f->lblGar[0]));
    for (int i : {4, 5, 7})
        QVERIFY(!isRed(f->chkGarantie[i]));
    // The toolbar and the notice wait for the gate.
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
}

void TestT100Primes::amountText_data()
{
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("text");

    // An amount of 0 becomes an empty text, which is why premiums of 0 appear as blank boxes in
    // the tests above.
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("cents") << "0.07" << fr("0,07");
    // Two decimals are filled in, and the thousands are set apart in the French manner; fr() gives
    // the expected text its final form.
    QTest::newRow("thousands") << "1234.5" << fr("1 234,50");
}

void TestT100Primes::amountText()
{
    QFETCH(QString, montant);
    QFETCH(QString, text);
    frmCalc_T100 *f = open();
    QCOMPARE(f->Formatter_UnMontant(money(montant.toLatin1().constData())), text);
}

QTEST_MAIN(TestT100Primes)
#include "tst_primes.moc"
