/*
 * Checks the premium calculators of mod_Corv against a small rate database built here, comparing
 * exact amounts, error boxes, log text and the number of filter changes. A premium case has two
 * halves joined by its name: a lambda in the map behind calls() and a row of premiums_data(),
 * which premiums() brings together. initTestCase() fills one shared Fixture, and init() starts a
 * case on it before each test, so the rates below and the expected amounts have to change
 * together. Tests that need an empty table, other parameters, another date or no database start
 * again from their own setup.
 */
#include "CorvFixture.h"
#include "MessageBox.h"
#include "modUtil.h"
#include "mod_Corv.h"

#include <QDir>
#include <QtTest>
#include <functional>

using namespace corv_test;
using namespace mod_Corv;

namespace {

using Call = std::function<Currency()>;

// A calculator call of a case, by its name in the tables below.
QMap<QString, Call> &calls()
{
    // Created on the first call and handed out by reference, so the entries written by
    // registerCalls() are the ones premiums() reads.
    static QMap<QString, Call> c;
    return c;
}

// Compared character by character, leading space and final slash included. The expected text then
// goes on with two line breaks and the search criterion.
const QString T1NotFound = QStringLiteral(" Erreur - Calcul VIE - T1 - taux non trouvé ! /");
const QString AjustNotFound = QStringLiteral(" Erreur - Calcul MALADIE / taux ajustement non trouvé !");

// A key has to match its row in premiums_data() exactly. A row without a key fails in premiums(),
// but a key without a row is never run and nothing reports it. Registering a key twice silently
// keeps the later lambda.
void registerCalls()
{
    auto &c = calls();
    // Life.
    c["T1 150 000, PG column"] = [] {
        // Receives the rate the calculator hands back. These cases look only at the premium;
        // t1HandsBackItsRateAndKeepsItOnFailure() covers the rate itself.
        Currency t;
        return CALC_CORV_VIE_T1(money("150000"), 45, "H", "Non", t);
    };
    // The first amount read from the PG column: 100 x 1.2345 = 123.45, where the PP column would
    // give 100 x 7.50 = 750.00.
    c["T1 100 000.00 reads PG"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("100000"), 45, "H", "Non", t);
    };
    // One cent below the switch the PP rate applies: 99.99999 x 7.50 = 749.999925, which rounds to
    // 750.00.
    c["T1 99 999.99 reads PP"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("99999.99"), 45, "H", "Non", t);
    };
    // 10 x 2.00 = 20.00. The four PP rates at age 45 all differ, so a mix-up of sex or smoker code
    // changes the amount.
    c["T1 woman smoker"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("10000"), 45, "F", "Oui", t);
    };
    // Codes are case-sensitive here: "h" selects no column and the premium is 0 without an error
    // box, unlike an age without a row, which is reported.
    c["T1 sex h reads nothing"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("150000"), 45, "h", "Non", t);
    };
    c["T1 smoker non reads nothing"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("150000"), 45, "H", "non", t);
    };
    c["T1 age without row"] = [] {
        Currency t;
        return CALC_CORV_VIE_T1(money("150000"), 99, "H", "Non", t);
    };
    // 50 x 0.80 = 40.00 for a man and 50 x 0.70 = 35.00 for a woman.
    c["MMA man"] = [] { return CALC_CORV_VIE_MMA(money("50000"), 45, "H"); };
    c["MMA woman"] = [] { return CALC_CORV_VIE_MMA(money("50000"), 45, "F"); };
    c["MMA sex h"] = [] { return CALC_CORV_VIE_MMA(money("50000"), 45, "h"); };
    c["MMA age without row"] = [] { return CALC_CORV_VIE_MMA(money("50000"), 99, "H"); };
    // Takes no insured amount: the rate 2.345 at age 45 becomes 23.45.
    c["PAC"] = [] { return CALC_CORV_VIE_PAC(45); };
    c["PAC age without row"] = [] { return CALC_CORV_VIE_PAC(99); };
    c["T100 10 000"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("10000"), 45, "H", "Non", t, false, 0, "");
    };
    c["T100 20 000"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("20000"), 45, "H", "Non", t, false, 0, "");
    };
    // With the flag set, the waiver rate is that of the second age and sex: 0.25 for a woman of
    // 50. So 8.00 x 1.25 = 10.00 per 1000, and 10 x 10.00 + 50.00 = 150.00.
    c["T100 waiver of the other person"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("10000"), 45, "H", "Non", t, true, 50, "F");
    };
    // The unknown sex code gives a rate of 0, yet the waiver lookup succeeds, so the 50.00 fee
    // remains and nothing is reported.
    c["T100 sex h: the fee alone"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("10000"), 45, "h", "Non", t, false, 0, "");
    };
    c["T100 waiver age without row"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("10000"), 47, "H", "Non", t, false, 0, "");
    };
    c["T100 rate age without row"] = [] {
        Currency t;
        return CALC_CORV_VIE_T100(money("10000"), 46, "H", "Non", t, false, 0, "");
    };
    // The three rates at age 45 lead to three results: 15.00 x 10 reaches 150.00 at 10 000, 7.50 x
    // 20 reaches it at 20 000, and 0.90 x 30 is only 27.00 but the answer is still 30 000.
    c["T1 min 15.00: 150.00 at 10 000"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(45, "H", "Oui"); };
    c["T1 min 7.50"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(45, "H", "Non"); };
    c["T1 min 0.90"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(45, "F", "Non"); };
    // 18 and 64 are the last ages accepted at either end; 17 and 65 give 0 without an error box.
    c["T1 min at 18"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(18, "H", "Non"); };
    c["T1 min at 64"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(64, "H", "Non"); };
    c["T1 min at 17"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(17, "H", "Non"); };
    c["T1 min at 65"] = [] { return CALC_CORV_VIE_T1_Montant_MIN(65, "H", "Non"); };
    // At 10 000 the premium is 134.00 and at 20 000 it is 218.00, so 20 000 is the first step
    // above 150.00.
    c["T100 min"] = [] { return CALC_CORV_VIE_T100_Montant_MIN(45, "H", "Non"); };
    // Age 17 gives 0 for the T1 minimum but a normal result here, because this calculator does not
    // apply the 18 to 64 range.
    c["T100 min, no age limit"] = [] { return CALC_CORV_VIE_T100_Montant_MIN(17, "H", "Non"); };

    // Disability maximum.
    c["salary in the first band"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("0"), false, 0); };
    // 100 000 ends one band and starts the next. The band that starts lower wins, hence 3000.1234
    // and not 9999.
    c["upper bound, no spouse nor child"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("100000"), false, 0); };
    c["spouse"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), true, 0); };
    // A spouse with one child or with four reads the same column, 2500. Without a spouse the
    // columns run 2800, 2700 and 2600 for one, two and three or more children.
    c["spouse, one child"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), true, 1); };
    c["spouse, four children"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), true, 4); };
    c["one child"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), false, 1); };
    c["two children"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), false, 2); };
    c["five children"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), false, 5); };
    // A negative count matches no family situation and gives 0 without an error box.
    c["negative children"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("60000"), false, -1); };
    c["salary in a gap"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("45000"), false, 0); };
    c["salary above the last band"] = [] { return CALC_Corv_Indemnite_Max_Salaire(money("250000.5"), false, 0); };

    // Disability tiers and riders.
    c["tier, table 4A"] = [] { return CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 45, "H", "Oui", 60, 90, 2); };
    c["tier, table 2A"] = [] { return CALC_CORV_INVAL_Palier(money("2500"), "2A", true, 45, "H", "Oui", 60, 90, 2); };
    c["tier, table A"] = [] { return CALC_CORV_INVAL_Palier(money("2500"), "A", true, 45, "H", "Oui", 60, 90, 2); };
    // The false flag brings in the CSST factor of 0.80; with true, as in the cases above, that
    // factor is 1.
    c["tier with CSST factor"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "4A", false, 45, "H", "Oui", 60, 90, 2);
    };
    // The class row exists but names table B, for which there are no tier rates, so the tier
    // calculator reports the error itself. A class without a row is reported by the class lookup
    // instead.
    c["tier, class naming no table"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "ZZ", true, 45, "H", "Oui", 60, 90, 2);
    };
    c["tier, class without row"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "XX", true, 45, "H", "Oui", 60, 90, 2);
    };
    // Age 44 has sex factors but no tier rate and age 46 has the reverse, so each of the two
    // lookups fails on its own.
    c["tier, age without tier rate"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 44, "H", "Oui", 60, 90, 2);
    };
    c["tier, age without sex factor"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 46, "H", "Oui", 60, 90, 2);
    };
    c["tier, own occupation without row"] = [] {
        return CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 45, "H", "Oui", 60, 90, 5);
    };
    c["tier rate A, 55 years 14 days"] = [] { return CALC_CORV_INVAL_Get_Taux_Palier_A(45, 55, 14); };
    // The row for age 45 is found but no column exists for 45 days, nor for duration 10 below.
    // Both give 0 without an error box; only the absent age row is an error.
    c["tier rate A, 45 days"] = [] { return CALC_CORV_INVAL_Get_Taux_Palier_A(45, 60, 45); };
    c["tier rate A, duration 10"] = [] { return CALC_CORV_INVAL_Get_Taux_Palier_A(45, 10, 90); };
    c["tier rate A, age without row"] = [] { return CALC_CORV_INVAL_Get_Taux_Palier_A(44, 60, 90); };
    c["tier rate 4A, age without row"] = [] { return CALC_CORV_INVAL_Get_Taux_Palier_4A(44, 60, 90); };
    c["sex factor H"] = [] { return CALC_CORV_INVAL_Get_Fact_Sexe(45, "H"); };
    // Lower case does not fail here as it does in the life calculators: "h" falls through to the F
    // factor, and "non" below falls through to the smokers' factor.
    c["sex factor h reads F"] = [] { return CALC_CORV_INVAL_Get_Fact_Sexe(45, "h"); };
    c["smoker factor Non"] = [] { return CALC_CORV_INVAL_Get_Fact_Fume("Non"); };
    c["smoker factor non reads smokers"] = [] { return CALC_CORV_INVAL_Get_Fact_Fume("non"); };
    // Same age without a row in both cases: with the flag set the answer is 1 and nothing is
    // reported, without it the absent row is an error.
    c["CSST flag: 1 without a row"] = [] { return CALC_CORV_INVAL_Get_Fact_CSST(true, 50, "4A", "H"); };
    c["CSST without row"] = [] { return CALC_CORV_INVAL_Get_Fact_CSST(false, 50, "4A", "H"); };
    // 2 000 / 100 x 1.80 = 36.00.
    c["FGE"] = [] { return CALC_CORV_INVAL_FGE(money("2000"), "3A", 45, "H", "Non"); };
    // Class A gives 0 without an error box, although a row exists at age 45.
    c["FGE class A"] = [] { return CALC_CORV_INVAL_FGE(money("2000"), "A", 45, "H", "Non"); };
    c["FGE age without row"] = [] { return CALC_CORV_INVAL_FGE(money("2000"), "3A", 61, "H", "Non"); };
    // 107.16 x 0.50 = 53.58 for IPC, and 107.16 x 0.35 = 37.506, so 37.51, for the fixed rate.
    c["inflation IPC"] = [] { return CALC_CORV_INVAL_GAR_Index(money("107.16"), 45, "IPC", 60); };
    c["inflation Fixe"] = [] { return CALC_CORV_INVAL_GAR_Index(money("107.16"), 45, "Fixe", 60); };
    c["inflation ipc reads FIXE"] = [] { return CALC_CORV_INVAL_GAR_Index(money("107.16"), 45, "ipc", 60); };
    // Duration 5 gives 0 quietly when the age has a row, but is still reported when it has none,
    // so the row is looked up whatever the duration.
    c["inflation duration 5"] = [] { return CALC_CORV_INVAL_GAR_Index(money("107.16"), 45, "IPC", 5); };
    c["inflation duration 5, age without row"] = [] {
        return CALC_CORV_INVAL_GAR_Index(money("107.16"), 46, "IPC", 5);
    };
    // 107.16 x 0.15, the last fixture parameter, is 16.074 and rounds to 16.07.
    c["partial"] = [] { return CALC_Corv_INVAL_Gar_InvalPartielle(money("107.16")); };
    c["partial of 0"] = [] { return CALC_Corv_INVAL_Gar_InvalPartielle(money("0")); };
    c["option"] = [] { return CALC_Corv_INVAL_Gar_BAGA(money("300"), money("107.16"), money("2500")); };
    c["option, benefit 0"] = [] { return CALC_Corv_INVAL_Gar_BAGA(money("300"), money("107.16"), money("0")); };

    // Health.
    c["base with drugs, upper bound"] = [] { return CALC_CORV_MAL_Base(true, "4A", "I", 40); };
    // Age 45 lies in the bands 41 to 64 and 30 to 50. The lower start wins although its row was
    // inserted later: 999.99 x 1.03 = 1029.99.
    c["base with drugs, overlapping bands"] = [] { return CALC_CORV_MAL_Base(true, "4A", "I", 45); };
    // Rows exist for this class and protection code but none covers age 70. The message differs
    // from the next case, where no row exists for the code at all.
    c["base with drugs, no band"] = [] { return CALC_CORV_MAL_Base(true, "4A", "I", 70); };
    c["base with drugs, no protection rows"] = [] { return CALC_CORV_MAL_Base(true, "4A", "M", 40); };
    // 1000 x 1.03 = 1030.00: the same adjustment factor as with drugs, applied to the other rate
    // table.
    c["base without drugs"] = [] { return CALC_CORV_MAL_Base(false, "4A", "I", 40); };
    // Class 2A has a premium row but no adjustment row, so the error can only come from the
    // adjustment lookup.
    c["base, class without adjustment"] = [] { return CALC_CORV_MAL_Base(true, "2A", "I", 40); };
    c["dental"] = [] { return CALC_CORV_MAL_Dentaire("4A", "I", 40); };
    c["dental, no band"] = [] { return CALC_CORV_MAL_Dentaire("4A", "I", 70); };
    // 50 x 3.25 = 162.50, plus a fee of 50.00, is 212.50. The two cases with an unknown code below
    // keep the fee alone.
    c["critical illness"] = [] { return CALC_CORV_MAL_Redoute(money("50000"), 45, "H", "Non"); };
    c["critical illness, sex h"] = [] { return CALC_CORV_MAL_Redoute(money("50000"), 45, "h", "Non"); };
    c["critical illness, smoker non"] = [] { return CALC_CORV_MAL_Redoute(money("50000"), 45, "H", "non"); };
    c["critical illness, age without row"] = [] { return CALC_CORV_MAL_Redoute(money("50000"), 46, "H", "Non"); };
}

}  // namespace

class TestRates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void premiums_data();
    void premiums();
    void t1HandsBackItsRateAndKeepsItOnFailure();
    void t100HandsBackTheLoadedRate();
    void lifeOption_data();
    void lifeOption();
    void classLookupNamesTheTable();
    void adjustmentDates_data();
    void adjustmentDates();
    void requirement_data();
    void requirement();
    void sameKeyFiltersOnce();
    void failureIsLoggedAndTheNextKeyWorks();
    void emptySalaryTable();
    void paramsWithoutRowStopTheLoading();
    void missingDatabaseIsReportedOnce();

private:
    std::unique_ptr<Fixture> m_fx;
    // One directory serves all the tests. A quiet case expects no log file at all, so a log
    // written by one case must not survive into the next.
    QTemporaryDir m_logDir;
};

// Qt Test runs this once, before the first init(). Rows are inserted out of order on purpose, and
// several cover ranges with an empty bound, so the expected results do not depend on insertion
// order.
void TestRates::initTestCase()
{
    registerCalls();
    m_fx = std::make_unique<Fixture>();
    Fixture &fx = *m_fx;
    // In order: the option factor, the amount added to a tier rate, the divisor applied after it,
    // and the share paid for partial disability. A change to one of them moves several expected
    // amounts.
    fx.param(m("0.25"), m("0.50"), m("0.85"), m("0.15"));

    // Names and values are paired by position, so a column added here needs a value at the same
    // place in each row below.
    const QStringList t1 = {"T1_NbAge",       "T1_HFumN_PP100", "T1_HFumO_PP100", "T1_FFumN_PP100",
                            "T1_FFumO_PP100", "T1_HFumN_PG100", "T1_HFumO_PG100", "T1_FFumN_PG100",
                            "T1_FFumO_PG100", "T1_GarMMA_H",    "T1_GarMMA_F",    "T1_GarPAC"};
    fx.row("tblCorv_Vie_T1", t1,
           {45, m("7.50"), m("15.00"), m("0.90"), m("2.00"), m("1.2345"), m("3"), m("4"), m("5"), m("0.80"), m("0.70"),
            m("2.345")});
    // Rates that would give the minimum 10 000 at any age the lookup were made.
    for (int age : {17, 18, 64, 65})
        fx.row("tblCorv_Vie_T1", t1,
               {age, m("15"), m("15"), m("15"), m("15"), m("15"), m("15"), m("15"), m("15"), m("1"), m("1"), m("1")});

    const QStringList t100 = {"T100_NbAge",       "T100_HFumN_PP100", "T100_HFumO_PP100",
                              "T100_FFumN_PP100", "T100_FFumO_PP100", "T100_HFumN_PG100",
                              "T100_HFumO_PG100", "T100_FFumN_PG100", "T100_FFumO_PG100"};
    // Age 47 has a rate but no waiver row, and age 46 below has the reverse, so the two T100
    // lookups can fail separately. Age 17 has both, for the minimum without an age limit.
    for (int age : {17, 45, 47})
        fx.row("tblCorv_Vie_T100", t100, {age, m("8"), m("9"), m("7"), m("8"), m("6"), m("7"), m("5"), m("6")});
    const QStringList exo = {"Exo_NbAge", "Exo_TauxHomme", "Exo_TauxFemme"};
    fx.row("tblCorv_Vie_T100_ExoPrimes", exo, {17, m("0.05"), m("0.10")});
    fx.row("tblCorv_Vie_T100_ExoPrimes", exo, {45, m("0.05"), m("0.10")});
    fx.row("tblCorv_Vie_T100_ExoPrimes", exo, {46, m("0.05"), m("0.10")});
    fx.row("tblCorv_Vie_T100_ExoPrimes", exo, {50, m("0.20"), m("0.25")});

    // A gap between 44 999.99 and 45 000.01; the second and third bands share 100 000.
    const QStringList ims = {"IMS_MtSalaire_De", "IMS_MtSalaire_A", "IMS_DED_Aucune", "IMS_DED_Conjoint",
                             "IMS_DED_1_Enf",    "IMS_DED_2_Enf",   "IMS_DED_3_Enf",  "IMS_DED_Conj_2_Enf"};
    // The highest band goes in first and holds 9999 throughout, so a lookup that relied on
    // insertion order at 100 000 would show it at once.
    fx.row("tblCorv_Inv_Max_Selon_Salaire_Deductions", ims,
           {m("100000"), m("200000"), m("9999"), m("9999"), m("9999"), m("9999"), m("9999"), m("9999")});
    fx.row("tblCorv_Inv_Max_Selon_Salaire_Deductions", ims,
           {m("0"), m("44999.99"), m("1000"), m("1000"), m("1000"), m("1000"), m("1000"), m("1000")});
    fx.row("tblCorv_Inv_Max_Selon_Salaire_Deductions", ims,
           {m("45000.01"), m("100000"), m("3000.1234"), m("2900"), m("2800"), m("2700"), m("2600"), m("2500")});
    // Without a lower bound this row must match nothing. Read as starting at 0, it would cover the
    // salary in the gap and the one above the last band, and both errors would vanish.
    fx.row("tblCorv_Inv_Max_Selon_Salaire_Deductions", ims,
           {QVariant(), m("999999"), m("1"), m("1"), m("1"), m("1"), m("1"), m("1")});

    const QStringList clr = {"CLR_CdClasseRisque", "CLR_CdTable", "CLR_Facteur"};
    fx.row("tblCorv_Inv_Fact_ClasseRisque", clr, {"4A", "4A", m("1.10")});
    fx.row("tblCorv_Inv_Fact_ClasseRisque", clr, {"2A", "2A", m("1.10")});
    fx.row("tblCorv_Inv_Fact_ClasseRisque", clr, {"A", "A", m("1.10")});
    // The only class whose code differs from its table name.
    fx.row("tblCorv_Inv_Fact_ClasseRisque", clr, {"ZZ", "B", m("1.10")});
    for (int age : {44, 45}) {
        // The table stores M and F while callers pass "H" and "F"; the expected criteria therefore
        // show SEX_CdSexe = 'M' for a man.
        fx.row("tblCorv_Inv_Fact_Sexe", {"SEX_NbAge", "SEX_CdSexe", "SEX_Facteur"}, {age, "M", m("0.90")});
        fx.row("tblCorv_Inv_Fact_Sexe", {"SEX_NbAge", "SEX_CdSexe", "SEX_Facteur"}, {age, "F", m("1.30")});
    }
    fx.row("tblCorv_Inv_Fact_Fumeur", {"FUM_Oui_Non", "FUM_Facteur"}, {false, m("1.00")});
    fx.row("tblCorv_Inv_Fact_Fumeur", {"FUM_Oui_Non", "FUM_Facteur"}, {true, m("1.20")});
    fx.row("tblCorv_Inv_Fact_CSST", {"CSST_NbAge", "CSST_CdClasse", "CSST_CdSexe", "CSST_Facteur"},
           {45, "4A", "M", m("0.80")});
    for (const char *cl : {"4A", "2A", "A", "ZZ"})
        fx.row("tblCorv_Inv_Fact_OccPropre", {"OCP_CdClasse", "OCP_NbDuree", "OCP_Facteur"}, {cl, 2, m("1.05")});

    // The same rate at the same cell of each tier table; 1.11 under 55 years, 14 days.
    for (const auto &t : QList<QPair<QString, QString>>{{"IA", "A"}, {"I2A", "2A"}, {"I4A", "4A"}})
        fx.row("tblCorv_Inv_Classe_" + t.second, {t.first + "_NbAge", t.first + "_60_90", t.first + "_55_14"},
               {45, m("2.50"), m("1.11")});
    // A tier rate at an age without a sex factor.
    fx.row("tblCorv_Inv_Classe_4A", {"I4A_NbAge", "I4A_60_90"}, {46, m("2.50")});

    fx.row("tblCorv_Inv_FraisGenEnt", {"FGE_NbAge", "FGE_HFumN_3A"}, {45, m("1.80")});
    fx.row("tblCorv_Inv_Index_Inflation", {"PROT_NbAge", "PROT_IPC_60", "PROT_FIXE_60"}, {45, m("0.50"), m("0.35")});

    const QStringList ajust = {"AJUST_CdPlan", "AJUST_Classe", "AJUST_Facteur", "AJUST_DateDebut", "AJUST_DateFin"};
    fx.row("tblCorv_AjustTaux_Mal_Dent", ajust, {"DME", "4A", m("1.10"), QDate(2024, 6, 1), QDate(2024, 12, 31)});
    // On the default test date this row and the one above both hold. The earlier start gives 1.03;
    // taking 1.10 would turn 1271.60 into 1358.02.
    fx.row("tblCorv_AjustTaux_Mal_Dent", ajust, {"DME", "4A", m("1.03"), QDate(2024, 1, 1), QDate(2024, 12, 31)});
    fx.row("tblCorv_AjustTaux_Mal_Dent", ajust, {"DDE", "4A", m("1.00"), QDate(2024, 1, 1), QDate(2024, 12, 31)});
    const QStringList amed = {"AMED_Classe", "AMED_CdProtect", "AMED_NbAge_De", "AMED_NbAge_A", "AMED_Taux_An"};
    fx.row("tblCorv_Mal_AvecMedicament", amed, {"4A", "I", 41, 64, m("2000")});
    fx.row("tblCorv_Mal_AvecMedicament", amed, {"4A", "I", 18, 40, m("1234.56")});
    fx.row("tblCorv_Mal_AvecMedicament", amed, {"4A", "I", 30, 50, m("999.99")});
    // The empty lower bound must keep this row out; otherwise age 70 would find a rate and the "no
    // band" case would not fail.
    fx.row("tblCorv_Mal_AvecMedicament", amed, {"4A", "I", QVariant(), 70, m("1")});
    fx.row("tblCorv_Mal_AvecMedicament", amed, {"2A", "I", 18, 64, m("1")});
    fx.row("tblCorv_Mal_SansMedicament",
           {"SMED_Classe", "SMED_CdProtect", "SMED_NbAge_De", "SMED_NbAge_A", "SMED_Taux_An"},
           {"4A", "I", 18, 64, m("1000")});
    fx.row("tblCorv_Mal_Dentaire", {"DENT_Classe", "DENT_CdProtect", "DENT_NbAge_De", "DENT_NbAge_A", "DENT_Taux_An"},
           {"4A", "I", 18, 64, m("500")});
    fx.row("tblCorv_Mal_Redoute", {"RED_NbAge", "RED_HFumN", "RED_HFumO", "RED_FFumN", "RED_FFumO"},
           {45, m("3.25"), m("6"), m("3"), m("5")});

    const QStringList exig = {"CorvExig_NbAge_De", "CorvExig_NbAge_A", "CorvExig_MontantMin", "CorvExig_MontantMax",
                              "CorvExig_CdExigence"};
    // Overlaps the 18 to 40 bands between 30 and 40 and is inserted before them, so age 35 shows
    // that the lowest starting age is preferred.
    fx.row("tblCorv_Exigence", exig, {30, 60, m("0"), m("1000000"), "E3"});
    fx.row("tblCorv_Exigence", exig, {18, 40, m("100000.01"), m("500000"), "E2"});
    fx.row("tblCorv_Exigence", exig, {18, 40, m("0"), m("100000"), "E1"});
    fx.row("tblCorv_Exigence", exig, {18, 40, QVariant(), m("2000000"), "E8"});
    // Has no text in the table below, which makes age 65 pass the first lookup and fail on the
    // second.
    fx.row("tblCorv_Exigence", exig, {61, 70, m("0"), m("1000000"), "E9"});
    for (const auto &t : QList<QPair<QString, QString>>{
             {"E1", "Questionnaire médical."}, {"E2", "Examen paramédical."}, {"E3", "Examen médical complet."}})
        fx.row("tblCorv_ExigenceTexte", {"CorvExigTxt_CdExigence", "CorvExigTxt_Texte"}, {t.first, t.second});
}

// Qt Test calls this before each test function and before each data row. The check stops a case
// whose rates did not load without a report, which would otherwise show up as a misleading
// premium.
void TestRates::init()
{
    startCase(*m_fx, m_logDir);
    QVERIFY(MessageBox::shown().isEmpty());
}

// Qt Test runs this after a failed test as well, so the next one does not inherit an open case.
void TestRates::cleanup()
{
    endCase();
}

void TestRates::cleanupTestCase()
{
    m_fx.reset();
}

void TestRates::premiums_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("procedure");    // of the error box, "" for none
    QTest::addColumn<QString>("description");  // of the error box

    const QString none;
    // The row tag and the lookup key are the same text, so a failing row names its lambda.
    auto ok = [&](const char *call, const char *result) {
        QTest::newRow(call) << QString::fromUtf8(call) << QString::fromLatin1(result) << none << none;
    };
    // A failing calculator still returns a value, 0, and the row checks it along with the box.
    auto fails = [&](const char *call, const char *procedure, const QString &description) {
        QTest::newRow(call) << QString::fromUtf8(call) << QStringLiteral("0") << QString::fromLatin1(procedure)
                            << description;
    };
    const QString twoLines = CrLf + CrLf;

    // 150 x 1.2345 = 185.175.
    ok("T1 150 000, PG column", "185.18");
    ok("T1 100 000.00 reads PG", "123.45");
    ok("T1 99 999.99 reads PP", "750.00");
    ok("T1 woman smoker", "20.00");
    ok("T1 sex h reads nothing", "0");
    ok("T1 smoker non reads nothing", "0");
    fails("T1 age without row", "CALC_CORV_VIE_T1", T1NotFound + twoLines + " ((T1_NbAge = 99))");
    ok("MMA man", "40.00");
    ok("MMA woman", "35.00");
    ok("MMA sex h", "0");
    fails("MMA age without row", "CALC_CORV_VIE_MMA",
          " Erreur - Calcul VIE - MMA - taux non trouvé ! /" + twoLines + " ((T1_NbAge = 99))");
    ok("PAC", "23.45");
    fails("PAC age without row", "CALC_CORV_VIE_PAC",
          " Erreur - Calcul VIE - PAC - taux non trouvé ! /" + twoLines + " ((T1_NbAge = 99))");
    // 8.00 loaded by 5 %: 8.40 per 1000, plus the 50.00 fee.
    ok("T100 10 000", "134.00");
    ok("T100 20 000", "218.00");
    ok("T100 waiver of the other person", "150.00");
    ok("T100 sex h: the fee alone", "50.00");
    // Of the two lookups a T100 premium needs, either one failing gives 0 and not the 50.00 fee.
    fails("T100 waiver age without row", "CALC_CORV_VIE_T100",
          " Erreur - Calcul VIE - Exonoration des primes - taux non trouvé ! /" + twoLines + " ((Exo_NbAge = 47))");
    fails("T100 rate age without row", "CALC_CORV_VIE_T100",
          " Erreur - Calcul VIE - T100 - taux non trouvé ! /" + twoLines + " ((T100_NbAge = 46))");
    ok("T1 min 15.00: 150.00 at 10 000", "10000");
    ok("T1 min 7.50", "20000");
    ok("T1 min 0.90", "30000");
    ok("T1 min at 18", "10000");
    ok("T1 min at 64", "10000");
    ok("T1 min at 17", "0");
    ok("T1 min at 65", "0");
    ok("T100 min", "20000");
    ok("T100 min, no age limit", "20000");

    ok("salary in the first band", "1000");
    ok("upper bound, no spouse nor child", "3000.1234");
    ok("spouse", "2900");
    ok("spouse, one child", "2500");
    ok("spouse, four children", "2500");
    ok("one child", "2800");
    ok("two children", "2700");
    ok("five children", "2600");
    ok("negative children", "0");
    fails("salary in a gap", "CALC_Corv_Indemnite_Max_Salaire",
          " Erreur - Corvantique - CALC_Indemnite_Max_Salaire / (Salaire = 45000) non trouvé !  ");
    // The salary appears in the message with a decimal comma and no trailing zeros.
    fails("salary above the last band", "CALC_Corv_Indemnite_Max_Salaire",
          " Erreur - Corvantique - CALC_Indemnite_Max_Salaire / (Salaire = 250000,5) non trouvé !  ");

    // 2.7500, 2.4750, 2.9700, 3.4700, 4.0824, 4.0824, 4.2865, 107.1625.
    ok("tier, table 4A", "107.16");
    // The steps keep four decimals: 2.50 x 1.10, x 0.90, x 1.20, + 0.50, / 0.85, x 1 for CSST, x
    // 1.05, and last x 25 for 2 500. The same rate sits in all three tables, so the three cases
    // must agree.
    ok("tier, table 2A", "107.16");
    ok("tier, table A", "107.16");
    // 4.0824 x 0.80 = 3.2659, x 1.05 = 3.4292, x 25.
    ok("tier with CSST factor", "85.73");
    fails("tier, class naming no table", "CALC_CORV_INVAL_Palier",
          " Erreur - Calcul INVAL - Classe facteur de risque - table de taux non trouvée ! /" + twoLines
              + " ((CLR_CdClasseRisque = 'ZZ')) /Table = B");
    fails("tier, class without row", "CALC_CORV_INVAL_Get_Fact_Classe_Risque",
          " Erreur - Calcul INVAL - Classe facteur de risque - taux non trouvé ! /" + twoLines
              + " ((CLR_CdClasseRisque = 'XX'))");
    // The box names the lookup that failed, not the tier calculator. The whole list of boxes is
    // compared, so a second report from the tier would break the case.
    fails("tier, age without tier rate", "CALC_CORV_INVAL_Get_Taux_Palier_4A",
          " Erreur - Calcul INVAL - Recherche Taux table 4A - taux non trouvé ! /" + twoLines
              + "(I4A_NbAge = 44) /Durée = 60 /Carence = 90");
    fails("tier, age without sex factor", "CALC_CORV_INVAL_Get_Fact_Sexe",
          " Erreur - Calcul INVAL - Facteur sexe - taux non trouvé ! /" + twoLines
              + "((SEX_NbAge = 46) AND (SEX_CdSexe = 'M'))");
    fails("tier, own occupation without row", "CALC_CORV_INVAL_Get_Fact_OccPropre",
          " Erreur - Calcul INVAL - Facteur Occupation propre - taux non trouvé ! /" + twoLines
              + "((OCP_CdClasse = '4A') AND (OCP_NbDuree = 5))");
    ok("tier rate A, 55 years 14 days", "1.11");
    ok("tier rate A, 45 days", "0");
    ok("tier rate A, duration 10", "0");
    fails("tier rate A, age without row", "CALC_CORV_INVAL_Get_Taux_Palier_A",
          " Erreur - Calcul INVAL - Recherche Taux table A - taux non trouvé ! /" + twoLines
              + "(IA_NbAge = 44) /Durée = 60 /Carence = 90");
    fails("tier rate 4A, age without row", "CALC_CORV_INVAL_Get_Taux_Palier_4A",
          " Erreur - Calcul INVAL - Recherche Taux table 4A - taux non trouvé ! /" + twoLines
              + "(I4A_NbAge = 44) /Durée = 60 /Carence = 90");
    ok("sex factor H", "0.90");
    ok("sex factor h reads F", "1.30");
    ok("smoker factor Non", "1.00");
    ok("smoker factor non reads smokers", "1.20");
    ok("CSST flag: 1 without a row", "1");
    fails("CSST without row", "CALC_CORV_INVAL_Get_Fact_CSST",
          " Erreur - Calcul INVAL - Facteur CSST - taux non trouvé ! /" + twoLines
              + "((CSST_NbAge = 50) AND (CSST_CdClasse = '4A') AND (CSST_CdSexe = 'M'))");
    ok("FGE", "36.00");
    ok("FGE class A", "0");
    fails("FGE age without row", "CALC_CORV_INVAL_FGE",
          " Erreur - Calcul Inval - FGE - taux non trouvé ! /" + twoLines + " (FGE_NbAge = 61)");
    ok("inflation IPC", "53.58");
    ok("inflation Fixe", "37.51");
    ok("inflation ipc reads FIXE", "37.51");
    ok("inflation duration 5", "0");
    fails("inflation duration 5, age without row", "CALC_CORV_INVAL_GAR_Index",
          " Erreur - Calcul Inval - Protection contre inflation - taux non trouvé ! /" + twoLines
              + " (PROT_NbAge = 46)");
    ok("partial", "16.07");
    ok("partial of 0", "0");
    // 107.16 x 0.25 = 26.79; 300 / 2 500 of it.
    ok("option", "3.21");
    // The text is taken from modUtil, which lets premiums() recognise a run-time condition and
    // expect its own number instead of 9999.
    QTest::newRow("option, benefit 0") << "option, benefit 0"
                                       << "0"
                                       << "CALC_Corv_INVAL_Gar_BAGA" << modUtil::rt::text(modUtil::rt::DivisionByZero);

    // 1 234.56 x 1.03 (the row starting first of the two that hold today).
    ok("base with drugs, upper bound", "1271.60");
    ok("base with drugs, overlapping bands", "1029.99");
    fails("base with drugs, no band", "CALC_CORV_MAL_Base", " Erreur -  Taux  pour MALADIE Base, non trouvé");
    fails("base with drugs, no protection rows", "CALC_CORV_MAL_Base",
          " Erreur - Calcul MALADIE / Avec médicaments  -  taux non trouvé !" + CrLf
              + " Classe =  4A, Code Protection =  M");
    ok("base without drugs", "1030.00");
    fails("base, class without adjustment", "CALC_CORV_MAL_Base",
          AjustNotFound + CrLf + " Classe =  2A, Code Protection =  I");
    ok("dental", "500.00");
    fails("dental, no band", "CALC_CORV_MAL_Dentaire", " Erreur -  Taux  pour Frais dentaires, non trouvé");
    ok("critical illness", "212.50");
    ok("critical illness, sex h", "50.00");
    ok("critical illness, smoker non", "50.00");
    fails("critical illness, age without row", "CALC_CORV_MAL_Redoute",
          " Erreur - Calcul Maladie redoutées - taux non trouvé ! /" + twoLines + " ((RED_NbAge = 46))");
}

// Runs one case by name and checks its three effects: the amount returned, the boxes shown and the
// log.
void TestRates::premiums()
{
    QFETCH(QString, call);
    QFETCH(QString, result);
    QFETCH(QString, procedure);
    QFETCH(QString, description);

    // Has to come before the call: indexing the map with an unknown key would insert an empty
    // function, and calling that throws instead of naming the case.
    QVERIFY2(calls().contains(call), qPrintable(call));
    QCOMPARE(calls()[call](), money(result.toLatin1().constData()));
    if (procedure.isEmpty()) {
        QCOMPARE(boxes(), QStringList());
        // A lookup that quietly gives 0 must leave no trace in the log either.
        QVERIFY(!QFile::exists(g_s_Log_Err));
    } else {
        // Run-time conditions carry their own number and text.
        const qint32 number =
            description == modUtil::rt::text(modUtil::rt::DivisionByZero) ? modUtil::rt::DivisionByZero : 9999;
        // Comparing the full list also proves that the error was shown exactly once.
        QCOMPARE(boxes(), QStringList{boxText(procedure, description, number)});
        QVERIFY(readLog().contains(" - " + procedure + " 2024-06-15 09 h 30 min 00 s\r\n              Msg...\r\n"));
    }
}

void TestRates::t1HandsBackItsRateAndKeepsItOnFailure()
{
    // Starts from a value that is no rate in the tables, so the next check can only pass if the
    // calculator wrote to it.
    Currency taux = money("9.99");
    QCOMPARE(CALC_CORV_VIE_T1(money("150000"), 45, "H", "Non", taux), money("185.18"));
    QCOMPARE(taux, money("1.2345"));
    // A failed lookup leaves the caller's rate as it was: 1.2345 from the call before, not 0.
    CALC_CORV_VIE_T1(money("150000"), 99, "H", "Non", taux);
    QCOMPARE(taux, money("1.2345"));
    // A code that names no column reads a rate of 0, without a message.
    CALC_CORV_VIE_T1(money("150000"), 45, "X", "Non", taux);
    QCOMPARE(taux, Currency());
    // The single box belongs to age 99; the unknown sex code added none.
    QCOMPARE(boxes().size(), 1);
}

// The rate handed back includes the waiver, 8.00 x 1.05 = 8.40. At age 47 the waiver lookup fails
// and the earlier 8.40 stays.
void TestRates::t100HandsBackTheLoadedRate()
{
    Currency taux = money("1");
    CALC_CORV_VIE_T100(money("10000"), 45, "H", "Non", taux, false, 0, "");
    QCOMPARE(taux, money("8.40"));
    CALC_CORV_VIE_T100(money("10000"), 47, "H", "Non", taux, false, 0, "");
    QCOMPARE(taux, money("8.40"));
}

void TestRates::lifeOption_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("premium");

    // 61.725 x 0.5 = 30.8625.
    QTest::newRow("worked example") << "0.5"
                                    << "50000"
                                    << "30.86";
    QTest::newRow("no option amount") << "0.5"
                                      << "0"
                                      << "0";
}

// The life option needs no table, only the parameter.
void TestRates::lifeOption()
{
    QFETCH(QString, factor);
    QFETCH(QString, amount);
    QFETCH(QString, premium);

    // Holds the parameters and no rate rows. Starting a case on it replaces the shared fixture
    // that init() had just set up.
    Fixture fx;
    fx.param(m(factor.toLatin1().constData()), m("0.5"), m("0.85"), m("0.15"));
    startCase(fx, m_logDir);
    // The amount counts per 1000: 50 x 1.2345 = 61.725, then times the factor.
    QCOMPARE(CALC_CORV_BAGA(money(amount.toLatin1().constData()), money("1.2345")),
             money(premium.toLatin1().constData()));
    QCOMPARE(boxes(), QStringList());
}

void TestRates::classLookupNamesTheTable()
{
    // The old value shows both writes: a success replaces it with the table name, and a failure
    // empties it. That differs from the T1 and T100 rates, which survive a failure.
    QString table = "old";
    QCOMPARE(CALC_CORV_INVAL_Get_Fact_Classe_Risque("2A", table), money("1.10"));
    QCOMPARE(table, QString("2A"));
    QCOMPARE(CALC_CORV_INVAL_Get_Fact_Classe_Risque("XX", table), Currency());
    QCOMPARE(table, QString());
}

void TestRates::adjustmentDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("dental");

    // Both limits of the validity window count as inside: the first day here and the last day in
    // the next row.
    QTest::newRow("first day") << QDate(2024, 1, 1) << "1271.60"
                               << "500.00";
    QTest::newRow("two rows hold: the earlier start") << QDate(2024, 12, 31) << "1271.60"
                                                      << "500.00";
    // One day after both windows end no adjustment holds, so base and dental each fail although
    // their rate rows still match.
    QTest::newRow("past the window") << QDate(2025, 1, 1) << "0"
                                     << "0";
}

void TestRates::adjustmentDates()
{
    QFETCH(QDate, today);
    QFETCH(QString, base);
    QFETCH(QString, dental);

    // Starts the case again because init() used the default date, on which the adjustment rows are
    // valid.
    startCase(*m_fx, m_logDir, today);
    QCOMPARE(CALC_CORV_MAL_Base(true, "4A", "I", 40), money(base.toLatin1().constData()));
    QCOMPARE(CALC_CORV_MAL_Dentaire("4A", "I", 40), money(dental.toLatin1().constData()));
    const QString message = AjustNotFound + CrLf + " Classe =  4A, Code Protection =  I";
    if (base == QLatin1String("0"))
        QCOMPARE(boxes(),
                 (QStringList{boxText("CALC_CORV_MAL_Base", message), boxText("CALC_CORV_MAL_Dentaire", message)}));
    else
        QCOMPARE(boxes(), QStringList());
}

void TestRates::requirement_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const QString none;
    QTest::newRow("the lowest age band first") << 35 << "50000"
                                               << "Questionnaire médical." << none;
    // Age 40 and 100 000 both sit on an upper bound and still match. One cent more, in the next
    // row, moves to the second amount band.
    QTest::newRow("upper bounds of age and amount") << 40 << "100000"
                                                    << "Questionnaire médical." << none;
    QTest::newRow("second amount band") << 40 << "100000.01"
                                        << "Examen paramédical." << none;
    // At 50 the 18 to 40 bands no longer apply, which leaves the 30 to 60 band that lost at age
    // 35.
    QTest::newRow("only the later age band") << 50 << "50000"
                                             << "Examen médical complet." << none;
    QTest::newRow("no band") << 75 << "50000" << none
                             << " Erreur - Recherche exigence - Age ou Montant exigence non trouvé !";
    QTest::newRow("code without text") << 65 << "50000" << none
                                       << " Erreur - Recherche texte exigence -  / texte exigence  non trouvé";
}

void TestRates::requirement()
{
    QFETCH(int, age);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    QFETCH(QString, error);

    // The second call repeats the key. It must return the same text and, on an error, report
    // again, hence two boxes below; a remembered failure may not turn silent.
    for (int call = 0; call < 2; ++call)
        QCOMPARE(Calc_Corv_Exigence(qint16(age), money(amount.toLatin1().constData())), text);
    if (error.isEmpty())
        QCOMPARE(boxes(), QStringList());
    else
        QCOMPARE(boxes(), QStringList(2, boxText("Calc_Corv_Exigence", error)));
}

// Guards the reuse of a table's filter while the key stays the same, by counting filter changes
// around groups of calls.
void TestRates::sameKeyFiltersOnce()
{
    Currency taux;
    // Counts are taken as differences, so the test does not depend on what loading the rates added
    // to the counter.
    const int before = NbFiltresChanges();
    // The three life calculators of one age share the table's filter.
    CALC_CORV_VIE_T1(money("150000"), 45, "H", "Non", taux);
    CALC_CORV_VIE_MMA(money("50000"), 45, "H");
    QCOMPARE(CALC_CORV_VIE_PAC(45), money("23.45"));
    QCOMPARE(NbFiltresChanges(), before + 1);

    // A tier: class, tier rate, sex, smoker, own occupation; then the same again.
    const int tier = NbFiltresChanges();
    QCOMPARE(CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 45, "H", "Oui", 60, 90, 2), money("107.16"));
    // Five changes and not six, because the CSST flag is set and that factor needs no lookup. The
    // repeated call below adds none.
    QCOMPARE(NbFiltresChanges(), tier + 5);
    QCOMPARE(CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 45, "H", "Oui", 60, 90, 2), money("107.16"));
    QCOMPARE(NbFiltresChanges(), tier + 5);

    // Health: the adjustment and the rates, once.
    const int health = NbFiltresChanges();
    QCOMPARE(CALC_CORV_MAL_Base(true, "4A", "I", 40), money("1271.60"));
    QCOMPARE(CALC_CORV_MAL_Base(true, "4A", "I", 40), money("1271.60"));
    // Two calls, two changes: the adjustment and the rate rows are each filtered once, and the
    // second call reuses both.
    QCOMPARE(NbFiltresChanges(), health + 2);
    QCOMPARE(boxes(), QStringList());

    // The T1 minimum at an age out of range looks nothing up.
    const int min = NbFiltresChanges();
    QCOMPARE(CALC_CORV_VIE_T1_Montant_MIN(17, "H", "Non"), Currency());
    QCOMPARE(NbFiltresChanges(), min);
}

// After a key without a row, the same table must still answer for a key that has one; a stale
// filter would make the second call fail too.
void TestRates::failureIsLoggedAndTheNextKeyWorks()
{
    Currency taux;
    QCOMPARE(CALC_CORV_VIE_T1(money("150000"), 99, "H", "Non", taux), Currency());
    // Fixes the layout of a whole log entry, indentation and line ends included, where premiums()
    // checks only the heading.
    QVERIFY(readLog().contains("    ***ERREUR - dans mod_Corv - CALC_CORV_VIE_T1 2024-06-15 09 h 30 min 00 s\r\n"
                               "              Msg...\r\n              NoErr: 9999\r\n              Desc:  "
                               + T1NotFound + "\r\n\r\n ((T1_NbAge = 99))\r\n"));
    // Drops the box of the failed call so that the last check sees only what the second call
    // shows.
    MessageBox::clearShown();
    QCOMPARE(CALC_CORV_VIE_T1(money("150000"), 45, "H", "Non", taux), money("185.18"));
    QCOMPARE(boxes(), QStringList());
}

void TestRates::emptySalaryTable()
{
    Fixture fx;
    // The parameters are needed even for an empty salary table, since loading stops when their row
    // is absent, as paramsWithoutRowStopTheLoading() shows.
    fx.param(m("0.25"), m("0.5"), m("0.85"), m("0.15"));
    startCase(fx, m_logDir);
    QCOMPARE(CALC_Corv_Indemnite_Max_Salaire(money("50000"), false, 0), Currency());
    // An empty table has its own message, distinct from the one for a salary that no band covers.
    QCOMPARE(boxes(), QStringList{boxText("CALC_Corv_Indemnite_Max_Salaire",
                                          " Erreur - Corvantique - Calcul CALC_Indemnite_Max_Salaire - zéro "
                                          "enregistrements ! / Programme , Classe")});
}

void TestRates::paramsWithoutRowStopTheLoading()
{
    Fixture fx;
    // The rate row for age 45 is there, so the 0 below comes from the stopped loading and not from
    // an absent rate.
    fx.row("tblCorv_Mal_Redoute", {"RED_NbAge", "RED_HFumN", "RED_HFumO", "RED_FFumN", "RED_FFumO"},
           {45, m("3.25"), m("6"), m("3"), m("5")});
    startCase(fx, m_logDir);
    auto shown = boxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(" ERREUR / Procedure : Initialiser_RecordSets\r\n"));
    QVERIFY(readLog().contains(" - Initialiser_RecordSets 2024-06-15 09 h 30 min 00 s\r\n               Msg ...\r\n"));

    // Nothing after the parameters opened: each lookup reports it and gives 0, not the fee.
    MessageBox::clearShown();
    // With the rates loaded this call gives 212.50, and an unknown code gives the 50.00 fee. Here
    // neither may appear.
    QCOMPARE(CALC_CORV_MAL_Redoute(money("50000"), 45, "H", "Non"), Currency());
    QCOMPARE(CALC_Corv_INVAL_Gar_InvalPartielle(money("107.16")), Currency());
    // Two calls but one box: the partial disability amount gives 0 without a report.
    QCOMPARE(boxes().size(), 1);
    QVERIFY(boxes()[0].contains(" ERREUR / Procedure : CALC_CORV_MAL_Redoute\r\n"));
}

void TestRates::missingDatabaseIsReportedOnce()
{
    // The folder does not exist, so opening fails. The password is part of this connection text,
    // which is why the box is then checked for not repeating it.
    g_s_Cnx_Taux = QDir(QDir::tempPath()).filePath("nowhere/TQ_Taux.mdb") + ";Jet OLEDB:Database Password=" + Password;
    // Called directly, since the case that init() started had already loaded the shared rates.
    Initialiser_RecordSets();
    auto shown = boxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains(" ERREUR / Procedure : Initialiser_RecordSets\r\n"));
    QVERIFY(!shown[0].contains(Password));

    Currency taux;
    QCOMPARE(CALC_CORV_VIE_T1(money("150000"), 45, "H", "Non", taux), Currency());
    // This premium needs several lookups, yet only the first failure may be reported.
    QCOMPARE(CALC_CORV_INVAL_Palier(money("2500"), "4A", true, 45, "H", "Oui", 60, 90, 2), Currency());
    QCOMPARE(CALC_CORV_MAL_Base(true, "4A", "I", 40), Currency());
    QCOMPARE(Calc_Corv_Exigence(45, money("50000")), QString());
    // One report each; the tier stops at its first failed lookup.
    QCOMPARE(boxes().size(), 5);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here for the slots to be found.
QTEST_MAIN(TestRates)
#include "tst_rates.moc"
