// The health tab of the Corvantique form, used as a user does (health base, dental, critical
// illness), and the recomputation of every premium of a quote in its fixed order.
#include "Colors.h"
#include "CorvFixture.h"
#include "FormFixture.h"
#include "Money.h"
#include "Primes.h"

#include <QRegularExpression>

using namespace corv_form_test;
using corv_test::m;
using corv_test::money;

namespace {

// Stored as UTF-8 with the line breaks of the message box, so it has to be read back with
// QString::fromUtf8 or the accented letters would not match. The label on the form carries the
// same notice on one line.
const char *const Notice = " Nombre d'enfants supérieur ou égal à 5 \r\n\r\n"
                           " Contacter le département des ventes\r\n"
                           " d'Ardenix Assurance au 1-800-555-0142\r\n"
                           " pour confirmer la prime des garanties\r\n"
                           " Maladie et Frais dentaires. ";

// The tables the rate module prices from (not the classes, requirements and cash values).
const char *const TablesDeTaux[] = {"tblCorv_Param",
                                    "tblCorv_Vie_T1",
                                    "tblCorv_Vie_T100",
                                    "tblCorv_Vie_T100_ExoPrimes",
                                    "tblCorv_Inv_Max_Selon_Salaire_Deductions",
                                    "tblCorv_Inv_Fact_ClasseRisque",
                                    "tblCorv_Inv_Fact_Sexe",
                                    "tblCorv_Inv_Fact_Fumeur",
                                    "tblCorv_Inv_Fact_CSST",
                                    "tblCorv_Inv_Fact_OccPropre",
                                    "tblCorv_Inv_Classe_A",
                                    "tblCorv_Inv_Classe_2A",
                                    "tblCorv_Inv_Classe_4A",
                                    "tblCorv_Inv_Index_Inflation",
                                    "tblCorv_Inv_FraisGenEnt",
                                    "tblCorv_Mal_AvecMedicament",
                                    "tblCorv_Mal_SansMedicament",
                                    "tblCorv_Mal_Dentaire",
                                    "tblCorv_AjustTaux_Mal_Dent",
                                    "tblCorv_Mal_Redoute"};

// The rate-module procedure an error box names, as the step of the recomputation that asked.
QString etape(const QString &texte)
{
    // The first match wins, so the order counts: "INVAL" is also part of CALC_CORV_INVAL_GAR_Index
    // and CALC_CORV_INVAL_FGE, and must come after both. Placed earlier, it would turn an index or
    // overhead box into "Palier".
    const std::pair<const char *, const char *> marques[] = {
        {"CALC_CORV_VIE_T1", "T1"},          {"CALC_CORV_VIE_MMA", "MMA"},
        {"CALC_CORV_VIE_PAC", "PAC"},        {"CALC_CORV_INVAL_GAR_Index", "Index"},
        {"CALC_CORV_INVAL_FGE", "FGE"},      {"INVAL", "Palier"},
        {"CALC_CORV_MAL_Base", "Base"},      {"CALC_CORV_MAL_Dentaire", "Dentaire"},
        {"CALC_CORV_MAL_Redoute", "Redoute"}};
    for (const auto &[marque, nom] : marques)
        if (texte.contains(QLatin1String(marque)))
            return QLatin1String(nom);
    // A text without a known procedure is returned whole, so a failed comparison shows what the
    // box really said.
    return texte;
}

}  // namespace

class TestCorvMal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void dentalWaitsForTheBase();
    void baseUnticked();
    void baseComesBackIndividual();
    void protection_data();
    void protection();
    void drugs();
    void largeFamily_data();
    void largeFamily();
    void criticalIllnessAmount_data();
    void criticalIllnessAmount();
    void criticalIllnessLeftEmpty();
    void criticalIllnessRepricing();
    void criticalIllnessUnticked();

    void recomputeOrder();
    void recomputeAt65();
    void recomputeMissingRate();
    void recomputeWholeQuote();

private:
    // A man non-smoker of that age, class 3A, T1 of 100 000 entered: the health tab in front.
    frmCalc_Corv *open(qint16 age);
    // Gives back the form to go on with, at the new age. The caller must use this pointer from
    // then on, as recomputeAt65() does.
    frmCalc_Corv *comeBack(frmCalc_Corv *f, qint16 age);
    // Every coverage of the insured and the spouse chosen, in the form's state.
    void everyCoverage(frmCalc_Corv *f);
    // Inserts one row in the rate tables. The values must stand in the order of the columns.
    void row(const QString &table, const QStringList &columns, const QVariantList &values);
    FormFixture m_fx;
};

void TestCorvMal::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvMal::init()
{
    m_fx.setUp();
}

void TestCorvMal::cleanup()
{
    m_fx.tearDown();
}

frmCalc_Corv *TestCorvMal::open(qint16 age)
{
    frmCalc_Corv *f = m_fx.openWithClass(age, QStringLiteral("3A"));
    // The T1 amount entered here is part of every quote opened this way: everyCoverage() does not
    // set it and counts on it being there.
    enterT1(f, QStringLiteral("100000"));
    chooseTab(f->tabGar, 2);
    // Boxes shown while the form was being set up are forgotten, so shownTexts() holds only what
    // the test itself provokes.
    MessageBox::clearShown();
    return f;
}

frmCalc_Corv *TestCorvMal::comeBack(frmCalc_Corv *f, qint16 age)
{
    return m_fx.comeBack(f, age);
}

void TestCorvMal::row(const QString &table, const QStringList &columns, const QVariantList &values)
{
    // One placeholder for each column: two columns a and b give "(a, b) VALUES (?, ?)". The values
    // are bound, and only the table and column names are pasted into the statement.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    m_fx.tauxDb().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
}

void TestCorvMal::everyCoverage(frmCalc_Corv *f)
{
    // Plain assignments to the state, without going through the boxes: no premium is computed
    // until the test calls CALC_Tout().
    f->m_VIE_T1_BAGA_curMt = dollars(50000);
    f->m_b_Gar_VIE_MMA = true;
    f->m_VIE_MMA_curMtIndem = dollars(100000);
    f->m_b_Gar_VIE_PAC = true;
    f->m_b_Conj = true;
    // The spouse's age and sex differ from those of the insured, so a rate looked up for the wrong
    // person gives another figure in recomputeWholeQuote().
    f->m_Conj_iAgeDernierAniv = 38;
    f->m_Conj_Sexe = QStringLiteral("F");
    f->m_Conj_Fumeur = QStringLiteral("Non");
    f->m_b_Gar_Vie_Conj_T1 = true;
    f->m_VIE_Conj_T1_curMtIndem = dollars(50000);
    f->m_VIE_Conj_curMtMMA = dollars(50000);

    f->m_b_Gar_INVAL_1 = f->m_b_Gar_INVAL_2 = f->m_b_Gar_INVAL_FGE = true;
    f->m_b_Gar_INVAL_1_Partiel = f->m_b_Gar_INVAL_1_Index = f->m_b_Gar_INVAL_1_BAGA = true;
    f->m_b_Gar_INVAL_2_Partiel = f->m_b_Gar_INVAL_2_Index = f->m_b_Gar_INVAL_2_BAGA = true;
    // The hand-computed amounts of recomputeWholeQuote() rest on these benefits, durations and
    // option amounts; a change here changes its expected totals.
    f->m_Inval_1_curMtIndem = dollars(2000);
    f->m_Inval_2_curMtIndem = dollars(1000);
    f->m_Inval_FGE_curMtIndem = dollars(1000);
    f->m_Inval_1_iNbDuree = f->m_Inval_2_iNbDuree = 65;
    f->m_Inval_1_iNbCarence = f->m_Inval_2_iNbCarence = 90;
    f->m_Inval_1_iNbOccPropre = f->m_Inval_2_iNbOccPropre = 2;
    f->m_Inval_1_CdIndex = f->m_Inval_2_CdIndex = QStringLiteral("IPC");
    f->m_Inval_1_BAGA_curMt = dollars(1000);
    f->m_Inval_2_BAGA_curMt = QStringLiteral("500");

    f->m_b_Gar_MAL_Base = f->m_b_Gar_MAL_Dentaire = f->m_b_Gar_MAL_Redoute = true;
    // Ticking the base box would have set the protection and the drugs. As the box is bypassed,
    // both are given here.
    f->m_MAL_CdProtect = QStringLiteral("I");
    f->m_b_MAL_Medicament = true;
    f->m_MAL_Redoute_curMtIndem = dollars(50000);
}

// ---------------------------------------------------------------------------------------------
// The boxes

void TestCorvMal::availability_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("disponible");
    // The health coverages are open from 18 to 64, both ends included; the rows stand on each side
    // of the two limits.
    QTest::newRow("17") << 17 << false;
    QTest::newRow("18") << 18 << true;
    QTest::newRow("64") << 64 << true;
    QTest::newRow("65") << 65 << false;
}

void TestCorvMal::availability()
{
    QFETCH(int, age);
    QFETCH(bool, disponible);
    m_fx.load();
    frmCalc_Corv *f = m_fx.handOver(client(1001, qint16(age)));
    // Asks for the health boxes to be enabled, yet the age still decides: at 17 and 65 the tab can
    // be opened but its base and critical-illness boxes stay greyed.
    f->Set_MAL_Enabled(true);

    QVERIFY(f->tabGar->isTabEnabled(2));
    QCOMPARE(f->chk_Mal[0]->isEnabled(), disponible);
    QCOMPARE(f->chk_Mal[2]->isEnabled(), disponible);
    // Dental stays closed at every age here, because it depends on the base, which is not ticked
    // yet. The amount box and the options wait for their own boxes in the same way.
    QVERIFY(!f->chk_Mal[1]->isEnabled());
    QVERIFY(greyed(f->txt_Mal_MtRedoute));
    for (QRadioButton *option : f->opt_Mal_Protect + f->opt_Mal_Medic)
        QVERIFY(!option->isEnabled());
}

void TestCorvMal::dentalWaitsForTheBase()
{
    frmCalc_Corv *f = open(40);
    QVERIFY(f->chk_Mal[0]->isEnabled());
    QVERIFY(!f->chk_Mal[1]->isEnabled());

    tick(f->chk_Mal[0]);

    QVERIFY(f->m_b_Gar_MAL_Base);
    QVERIFY(f->chk_Mal[1]->isEnabled());
    // Ticking the base chooses individual protection with drugs by default, and prices it at once:
    // no other action is needed before the premium is there.
    QVERIFY(f->opt_Mal_Protect[0]->isChecked());
    QVERIFY(f->opt_Mal_Medic[0]->isChecked());
    for (QRadioButton *option : f->opt_Mal_Protect + f->opt_Mal_Medic)
        QVERIFY(option->isEnabled());
    const Currency base = mod_Corv::CALC_CORV_MAL_Base(true, QStringLiteral("3A"), QStringLiteral("I"), 40);
    QVERIFY(base > Currency());
    QCOMPARE(f->m_MAL_Base_curPrime_Ann, base);
    // The box shows the monthly premium, while the rate module answers with the annual one.
    QCOMPARE(f->txt_Mal_MtPrime_Mens[0]->text(), Formater_Prime(Prime_Mensuelle(base)));

    tick(f->chk_Mal[1]);

    const Currency dent = mod_Corv::CALC_CORV_MAL_Dentaire(QStringLiteral("3A"), QStringLiteral("I"), 40);
    QVERIFY(dent > Currency());
    QCOMPARE(f->m_MAL_Dentaire_curPrime_Ann, dent);
    QCOMPARE(f->m_MAL_Dentaire_curPrime_Mens, Prime_Mensuelle(dent));
    QVERIFY(shownOnForm(f->lbl_Dent_Protect));
    QCOMPARE(f->lbl_Dent_Protect->text(), QStringLiteral("(Individuelle)"));
    // Critical illness is not ticked, so the subtotal is made of the base and dental alone.
    QCOMPARE(f->m_MAL_S_Tot_curPrime_Ann, base + dent);
    QCOMPARE(shownTexts(), QStringList());
}

void TestCorvMal::baseUnticked()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[0]);
    tick(f->chk_Mal[1]);
    QVERIFY(f->m_MAL_Dentaire_curPrime_Ann > Currency());

    // tick() on a box already ticked unticks it. Taking away the base must take dental with it,
    // since dental cannot stand alone.
    tick(f->chk_Mal[0]);

    QVERIFY(!f->m_b_Gar_MAL_Base);
    QVERIFY(!f->m_b_Gar_MAL_Dentaire);
    QVERIFY(!f->chk_Mal[1]->isChecked());
    QVERIFY(!f->chk_Mal[1]->isEnabled());
    QVERIFY(!shownOnForm(f->lbl_Dent_Protect));
    // The subtotal is checked with the premiums: it has to be worked out again after both
    // coverages are gone, or the old sum would remain.
    for (Currency c : {f->m_MAL_Base_curPrime_Ann, f->m_MAL_Base_curPrime_Mens, f->m_MAL_Dentaire_curPrime_Ann,
                       f->m_MAL_Dentaire_curPrime_Mens, f->m_MAL_S_Tot_curPrime_Ann})
        QCOMPARE(c, Currency());
    QVERIFY(f->txt_Mal_MtPrime_Mens[0]->text().isEmpty());
    QVERIFY(f->txt_Mal_MtPrime_Mens[1]->text().isEmpty());
    for (QRadioButton *option : f->opt_Mal_Protect + f->opt_Mal_Medic)
        QVERIFY(!option->isEnabled());
    // The protection code is emptied too, and does not keep the last choice.
    QVERIFY(f->m_MAL_CdProtect.isEmpty());
    QVERIFY(status(f).isEmpty());
}

void TestCorvMal::baseComesBackIndividual()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[0]);
    // Family protection without drugs differs from the default on both choices, so the return to
    // the default can be seen for each.
    tick(f->opt_Mal_Protect[2]);
    tick(f->opt_Mal_Medic[1]);
    QCOMPARE(f->m_MAL_CdProtect, QStringLiteral("F"));
    QVERIFY(!f->m_b_MAL_Medicament);
    tick(f->chk_Mal[0]);

    // Ticked a second time, the base starts over at individual with drugs. The earlier choice is
    // not remembered, in the options or in the state behind them, and the premium follows the
    // default.
    tick(f->chk_Mal[0]);

    QVERIFY(f->opt_Mal_Protect[0]->isChecked());
    QVERIFY(f->opt_Mal_Medic[0]->isChecked());
    QCOMPARE(f->m_MAL_CdProtect, QStringLiteral("I"));
    QVERIFY(f->m_b_MAL_Medicament);
    QCOMPARE(f->m_MAL_Base_curPrime_Ann,
             mod_Corv::CALC_CORV_MAL_Base(true, QStringLiteral("3A"), QStringLiteral("I"), 40));
}

void TestCorvMal::protection_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("dentaire");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("libelle");

    QTest::newRow("single parent, dental") << 1 << true << "M"
                                           << "(Monoparentale)";
    QTest::newRow("family, dental") << 2 << true << "F"
                                    << "(Familiale)";
    // Without dental the label is not shown, so its text is not compared and the last column stays
    // empty.
    QTest::newRow("family, no dental") << 2 << false << "F"
                                       << "";
}

void TestCorvMal::protection()
{
    QFETCH(int, option);
    QFETCH(bool, dentaire);
    QFETCH(QString, code);
    QFETCH(QString, libelle);
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[0]);
    if (dentaire)
        tick(f->chk_Mal[1]);

    // One click on a protection must reprice the base and, when chosen, dental as well, both with
    // the new code.
    tick(f->opt_Mal_Protect[option]);

    QCOMPARE(f->m_MAL_CdProtect, code);
    const Currency base = mod_Corv::CALC_CORV_MAL_Base(true, QStringLiteral("3A"), code, 40);
    // Without dental the expected premium is zero: a change of protection must not bring in a
    // coverage that was not asked for.
    const Currency dent = dentaire ? mod_Corv::CALC_CORV_MAL_Dentaire(QStringLiteral("3A"), code, 40) : Currency();
    QCOMPARE(f->m_MAL_Base_curPrime_Ann, base);
    QCOMPARE(f->m_MAL_Dentaire_curPrime_Ann, dent);
    QCOMPARE(f->m_MAL_S_Tot_curPrime_Ann, base + dent);
    QCOMPARE(f->txt_Mal_MtPrime_Mens[0]->text(), Formater_Prime(Prime_Mensuelle(base)));
    QCOMPARE(f->txt_Mal_MtPrime_Mens[1]->text(), Formater_Prime(Prime_Mensuelle(dent)));
    QCOMPARE(shownOnForm(f->lbl_Dent_Protect), dentaire);
    if (dentaire)
        QCOMPARE(f->lbl_Dent_Protect->text(), libelle);
}

void TestCorvMal::drugs()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[0]);

    tick(f->opt_Mal_Medic[1]);

    QVERIFY(!f->m_b_MAL_Medicament);
    // The first argument tells whether drugs are covered; the class, protection and age are those
    // of the default case.
    const Currency sans = mod_Corv::CALC_CORV_MAL_Base(false, QStringLiteral("3A"), QStringLiteral("I"), 40);
    QVERIFY(sans > Currency());
    QCOMPARE(f->m_MAL_Base_curPrime_Ann, sans);
}

void TestCorvMal::largeFamily_data()
{
    QTest::addColumn<int>("enfants");
    QTest::addColumn<bool>("avis");
    QTest::newRow("4") << 4 << false;
    QTest::newRow("5") << 5 << true;
}

void TestCorvMal::largeFamily()
{
    QFETCH(int, enfants);
    QFETCH(bool, avis);
    frmCalc_Corv *f = open(40);
    // Set before the base is ticked, because the tick is what brings up the notice. Four children
    // are below the limit and five reach it.
    f->m_iNbPAC = qint16(enfants);

    tick(f->chk_Mal[0]);

    QCOMPARE(shownTexts(), avis ? QStringList({QString::fromUtf8(Notice)}) : QStringList());
    QCOMPARE(shownOnForm(f->lbl_Mal_Pac_5), avis);
    if (avis) {
        QCOMPARE(f->lbl_Mal_Pac_5->text(),
                 QStringLiteral(" Contacter le département des ventes d'Ardenix Assurance au 1-800-555-0142 pour "
                                "confirmer la prime des garanties Maladie et Frais dentaires. "));
        // The notice does not hold back the price: the base is still charged, subject to the
        // confirmation it asks for.
        QVERIFY(f->m_MAL_Base_curPrime_Ann > Currency());
    }
}

// ---------------------------------------------------------------------------------------------
// The critical-illness amount

void TestCorvMal::criticalIllnessAmount_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << ""
                           << " MALADIES REDOUTÉES - le montant est à blanc ";
    QTest::newRow("10 000") << "10000"
                            << "  MALADIES REDOUTÉES - le montant est inférieur au minimum ( " + fr("20 000") + " )";
    // 19 999 breaks two rules, being too low and no multiple of 10 000. The minimum is the one
    // reported, so it is checked first, and only one message appears.
    QTest::newRow("19 999") << "19999"
                            << "  MALADIES REDOUTÉES - le montant est inférieur au minimum ( " + fr("20 000") + " )";
    QTest::newRow("20 000") << "20000"
                            << "";
    // Both limits are accepted themselves: 20 000 and 500 000 give no message.
    QTest::newRow("500 000") << "500000"
                             << "";
    QTest::newRow("510 000") << "510000"
                             << "  MALADIES REDOUTÉES - le montant dépasse le maximum ( " + fr("500 000") + " )";
    // Within the limits, so only the rule of multiples can refuse it.
    QTest::newRow("25 000") << "25000"
                            << " MALADIES REDOUTÉES  - le montant doit être un multiple de 10 000 $";
}

void TestCorvMal::criticalIllnessAmount()
{
    QFETCH(QString, texte);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[2]);
    QVERIFY(f->m_b_Gar_MAL_Redoute);
    // The tick moves the focus to the amount and whitens its box, but there is nothing to price
    // until an amount has been entered.
    QCOMPARE(QApplication::focusWidget(), f->txt_Mal_MtRedoute);
    QCOMPARE(Colors::backColor(f->txt_Mal_MtRedoute), Colors::white());
    QCOMPARE(f->m_MAL_Redoute_curPrime_Ann, Currency());

    // The amount is checked when the box is left. One refusal shows in five places: the message
    // box, the status line, the error flag, the red label and the disabled save and print.
    typeAndLeave(f->txt_Mal_MtRedoute, texte);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(status(f), message);
    QCOMPARE(f->m_bErr_MAL_Redoute_Mt, !message.isEmpty());
    QCOMPARE(isRed(f->lbl_Gar_Mal[2]), !message.isEmpty());
    QCOMPARE(saveAndPrintEnabled(f), message.isEmpty());
    if (!message.isEmpty()) {
        // The refused text stays in the box for the user to correct, while the amount behind it
        // and both premiums go to zero, so no quote carries them.
        QCOMPARE(f->txt_Mal_MtRedoute->text(), texte);
        QCOMPARE(f->m_MAL_Redoute_curMtIndem, Currency());
        QCOMPARE(f->m_MAL_Redoute_curPrime_Ann, Currency());
        QCOMPARE(f->m_MAL_Redoute_curPrime_Mens, Currency());
        return;
    }
    const qint64 montant = texte.toLongLong();
    QCOMPARE(f->m_MAL_Redoute_curMtIndem, dollars(montant));
    QCOMPARE(f->txt_Mal_MtRedoute->text(), Money::formatDevise(dollars(montant), 0));
    // The rate per 1000 of the amount, plus the 50.00 fee.
    db::Recordset rs;
    // The rate is read from the table for age 40, the age given to open(), so the expected premium
    // follows the sample data and no figure is fixed here.
    rs.Open(QStringLiteral("SELECT RED_HFumN FROM tblCorv_Mal_Redoute WHERE RED_NbAge = 40"), m_fx.taux());
    const Currency taux = rs.value(QStringLiteral("RED_HFumN")).value<Currency>();
    QVERIFY(taux > Currency());
    // With a rate of 2, an amount of 50 000 would give 2 x 50 000 x 0.001 = 100, and 150 with the
    // fee. The rate part is rounded to the cent before the fee is added.
    const Currency attendu = modUtil::ArondirCurrency_2decimales(taux * double(montant) * 0.001) + dollars(50);
    QCOMPARE(f->m_MAL_Redoute_curPrime_Ann, attendu);
    QCOMPARE(f->m_MAL_Redoute_curPrime_Mens, Prime_Mensuelle(attendu));
    QCOMPARE(f->txt_Mal_MtPrime_Mens[2]->text(), Formater_Prime(Prime_Mensuelle(attendu)));
}

void TestCorvMal::criticalIllnessLeftEmpty()
{
    frmCalc_Corv *f = open(40);
    QVERIFY(saveAndPrintEnabled(f));
    tick(f->chk_Mal[2]);
    // An empty amount is no error at the moment of ticking, as the user has had no chance to type.
    // It becomes one when the box is left, and then blocks saving and printing.
    QVERIFY(!f->m_bErr_MAL_Redoute_Mt);

    leave(f->txt_Mal_MtRedoute);

    QVERIFY(f->m_bErr_MAL_Redoute_Mt);
    QVERIFY(!saveAndPrintEnabled(f));
}

// The same amount again is priced only when an invalid one came in between.
void TestCorvMal::criticalIllnessRepricing()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[2]);
    typeAndLeave(f->txt_Mal_MtRedoute, QStringLiteral("50000"));
    const Currency prime = f->m_MAL_Redoute_curPrime_Ann;
    QVERIFY(prime > Currency());

    typeAndLeave(f->txt_Mal_MtRedoute, QStringLiteral("25000"));
    QCOMPARE(f->m_MAL_Redoute_curPrime_Ann, Currency());
    // The amount equals the last one priced. If the form compared only with that amount and
    // skipped the work, the premium would stay at the zero left by 25 000.
    typeAndLeave(f->txt_Mal_MtRedoute, QStringLiteral("50000"));

    QCOMPARE(f->m_MAL_Redoute_curPrime_Ann, prime);
    QVERIFY(!isRed(f->lbl_Gar_Mal[2]));
}

void TestCorvMal::criticalIllnessUnticked()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Mal[2]);
    // An amount that is refused, so that the form is in error when the coverage is dropped.
    typeAndLeave(f->txt_Mal_MtRedoute, QStringLiteral("25000"));
    QVERIFY(isRed(f->lbl_Gar_Mal[2]));

    tick(f->chk_Mal[2]);

    // Dropping the coverage lifts its error as well. A flag left up would keep saving and printing
    // disabled for a box the user can no longer reach.
    QVERIFY(!f->m_b_Gar_MAL_Redoute);
    QVERIFY(!f->m_bErr_MAL_Redoute_Mt);
    QVERIFY(!isRed(f->lbl_Gar_Mal[2]));
    QVERIFY(greyed(f->txt_Mal_MtRedoute));
    QVERIFY(f->txt_Mal_MtRedoute->text().isEmpty());
    QVERIFY(saveAndPrintEnabled(f));
}

// ---------------------------------------------------------------------------------------------
// Every premium again

// With no rate at all, each step that asks the rate module says so: the boxes come in the order
// of the steps.
void TestCorvMal::recomputeOrder()
{
    // Emptied before the form is opened, so no step can work from a rate read earlier. The boxes
    // this causes during the opening are cleared below.
    for (const char *table : TablesDeTaux)
        m_fx.tauxDb().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    frmCalc_Corv *f = open(40);
    everyCoverage(f);
    MessageBox::clearShown();

    f->CALC_Tout();

    QStringList etapes;
    for (const QString &texte : shownTexts()) {
        const QString e = etape(texte);
        // Boxes in a row from the same step count once, since a step may ask the module several
        // times. A step that returns later is listed again, which keeps the order visible.
        if (etapes.isEmpty() || etapes.last() != e)
            etapes << e;
    }
    // T1 and MMA are expected twice with both the insured and the spouse covered, and each of the
    // two tiers gives its own Palier followed by its Index.
    QCOMPARE(etapes, QStringList({"T1", "MMA", "T1", "MMA", "PAC", "Palier", "Index", "Palier", "Index", "FGE", "Base",
                                  "Dentaire", "Redoute"}));
    QVERIFY(status(f).isEmpty());
    QCOMPARE(f->cursor().shape(), Qt::ArrowCursor);
}

void TestCorvMal::recomputeAt65()
{
    // The last age at which the health coverages are offered, so that all three can be priced
    // before the birthday.
    frmCalc_Corv *f = open(64);
    tick(f->chk_Mal[0]);
    tick(f->chk_Mal[1]);
    tick(f->chk_Mal[2]);
    typeAndLeave(f->txt_Mal_MtRedoute, QStringLiteral("50000"));
    // The subtotal is above critical illness alone, which shows that the base or dental had a
    // premium to lose.
    QVERIFY(f->m_MAL_S_Tot_curPrime_Ann > f->m_MAL_Redoute_curPrime_Ann);

    // The earlier pointer is replaced: all checks below are on the form that came back.
    f = comeBack(f, 65);

    for (QCheckBox *box : f->chk_Mal) {
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
    }
    QVERIFY(!f->m_b_Gar_MAL_Base && !f->m_b_Gar_MAL_Dentaire && !f->m_b_Gar_MAL_Redoute);
    // The premiums and the critical-illness amount must go with the boxes. Any of them left in the
    // state could still count in the totals of a quote at 65.
    for (Currency c : {f->m_MAL_Base_curPrime_Ann, f->m_MAL_Base_curPrime_Mens, f->m_MAL_Dentaire_curPrime_Ann,
                       f->m_MAL_Dentaire_curPrime_Mens, f->m_MAL_Redoute_curPrime_Ann, f->m_MAL_Redoute_curPrime_Mens,
                       f->m_MAL_Redoute_curMtIndem})
        QCOMPARE(c, Currency());
    QVERIFY(greyed(f->txt_Mal_MtRedoute));
    QVERIFY(f->txt_Mal_MtRedoute->text().isEmpty());
}

void TestCorvMal::recomputeMissingRate()
{
    // Only the dental rates are taken away; the other steps still find theirs.
    m_fx.tauxDb().exec(QStringLiteral("DELETE FROM tblCorv_Mal_Dentaire"));
    frmCalc_Corv *f = open(40);
    everyCoverage(f);
    MessageBox::clearShown();

    f->CALC_Tout();

    QCOMPARE(shownTexts().size(), 1);
    QCOMPARE(etape(shownTexts().first()), QStringLiteral("Dentaire"));
    // The coverage stays chosen although it could not be priced: a failed rate gives zero premiums
    // but does not undo the user's choice.
    QVERIFY(f->m_b_Gar_MAL_Dentaire);
    QCOMPARE(f->m_MAL_Dentaire_curPrime_Ann, Currency());
    QCOMPARE(f->m_MAL_Dentaire_curPrime_Mens, Currency());
    // The list takes in steps on both sides of dental. Critical illness comes after it in the
    // order, so its premium shows that the recomputation went on past the error.
    for (Currency c : {f->m_VIE_T1_curPrime_Ann, f->m_VIE_MMA_curPrime_Ann, f->m_Vie_Conj_T1_curPrime_Ann,
                       f->m_VIE_PAC_curPrime_Ann, f->m_Inval_1_curPrime_Ann, f->m_Inval_2_BAGA_curPrime_Ann,
                       f->m_Inval_FGE_curPrime_Ann, f->m_MAL_Base_curPrime_Ann, f->m_MAL_Redoute_curPrime_Ann})
        QVERIFY(c > Currency());
}

// A quote on rates simple enough to price by hand, for a man of 40 non-smoker of class 3A and a
// woman of 38 non-smoker.
void TestCorvMal::recomputeWholeQuote()
{
    for (const char *table : TablesDeTaux)
        m_fx.tauxDb().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // The 0.09 turns annual into monthly premiums, 0.5 is the share an option is priced on, and
    // 0.10 the partial-disability rider: 10 % of a tier at 40.00 is 4.00. Fixed costs of 0 with a
    // factor of 1 leave the tiers as they are.
    row("tblCorv_Param",
        {"Corv_FactPrimeMens", "Corv_BAGA_Facteur", "Corv_Inval_MtMaxAbsolu", "Corv_Inval_FraisFixes",
         "Corv_Inval_FraisFixes_Facteur", "Corv_Inval_Gar_InvalPartielle"},
        {m("0.09"), m("0.5"), m("6000"), m("0"), m("1"), m("0.10")});
    const QStringList t1 = {"T1_NbAge",    "T1_HFumN_PP100", "T1_HFumN_PG100", "T1_FFumN_PP100",
                            "T1_GarMMA_H", "T1_GarMMA_F",    "T1_GarPAC"};
    // The 100 000 of T1 must be priced from the 1.20 column: 1.20 x 100 = 120.00. The 5 beside it
    // would give 500.00, so a wrong column shows at once.
    row("tblCorv_Vie_T1", t1, {40, m("5"), m("1.20"), m("5"), m("0.50"), m("0.40"), m("2")});
    // The spouse's row: 1 x 50 = 50.00 for T1 and 0.40 x 50 = 20.00 for MMA. With the row of age
    // 40, T1 would come to 250.00.
    row("tblCorv_Vie_T1", t1, {38, m("1"), m("1"), m("1"), m("0.50"), m("0.40"), m("2")});
    // All the disability factors are 1, so a tier costs its table rate for each 100 of benefit and
    // nothing else. Class 3A is sent to table A, whose column for 65 and 90 matches the duration
    // and waiting period of everyCoverage().
    row("tblCorv_Inv_Fact_ClasseRisque", {"CLR_CdClasseRisque", "CLR_CdTable", "CLR_Facteur"}, {"3A", "A", m("1")});
    row("tblCorv_Inv_Fact_Sexe", {"SEX_NbAge", "SEX_CdSexe", "SEX_Facteur"}, {40, "M", m("1")});
    row("tblCorv_Inv_Fact_Fumeur", {"FUM_Oui_Non", "FUM_Facteur"}, {false, m("1")});
    row("tblCorv_Inv_Fact_CSST", {"CSST_NbAge", "CSST_CdClasse", "CSST_CdSexe", "CSST_Facteur"},
        {40, "3A", "M", m("1")});
    row("tblCorv_Inv_Fact_OccPropre", {"OCP_CdClasse", "OCP_NbDuree", "OCP_Facteur"}, {"3A", 2, m("1")});
    row("tblCorv_Inv_Classe_A", {"IA_NbAge", "IA_65_90"}, {40, m("2")});
    // A quarter of the tier's premium: 10.00 on 40.00 and 5.00 on 20.00.
    row("tblCorv_Inv_Index_Inflation", {"PROT_NbAge", "PROT_IPC_65"}, {40, m("0.25")});
    row("tblCorv_Inv_FraisGenEnt", {"FGE_NbAge", "FGE_HFumN_3A"}, {40, m("1.50")});
    // The adjustment is neutral for both plans, and its dates span a whole century so that the
    // result does not depend on the day the test runs.
    for (const char *plan : {"DME", "DDE"})
        row("tblCorv_AjustTaux_Mal_Dent",
            {"AJUST_CdPlan", "AJUST_Classe", "AJUST_Facteur", "AJUST_DateDebut", "AJUST_DateFin"},
            {plan, "3A", m("1"), QDate(2000, 1, 1), QDate(2099, 12, 31)});
    // The age band of 18 to 64 holds the client's 40, and the annual rate is the premium itself
    // once multiplied by 1.
    row("tblCorv_Mal_AvecMedicament",
        {"AMED_Classe", "AMED_CdProtect", "AMED_NbAge_De", "AMED_NbAge_A", "AMED_Taux_An"},
        {"3A", "I", 18, 64, m("600")});
    row("tblCorv_Mal_Dentaire", {"DENT_Classe", "DENT_CdProtect", "DENT_NbAge_De", "DENT_NbAge_A", "DENT_Taux_An"},
        {"3A", "I", 18, 64, m("300")});
    row("tblCorv_Mal_Redoute", {"RED_NbAge", "RED_HFumN"}, {40, m("2")});
    // Opened only now, with the rates in place, because open() already enters the T1 amount.
    frmCalc_Corv *f = open(40);
    everyCoverage(f);
    MessageBox::clearShown();

    f->CALC_Tout();
    f->Afficher_FormaterCalculs();

    QCOMPARE(shownTexts(), QStringList());
    // Life: T1 120.00, its option 0.5 x 1.20 x 50 = 30.00, MMA 50.00, children 20.00, spouse T1
    // 50.00 and MMA 20.00.
    QCOMPARE(f->m_VIE_S_Tot_curPrime_Ann, money("290"));
    QCOMPARE(f->m_VIE_S_Tot_curPrime_Mens, money("26.10"));
    // Disability: tier 1 (2 x 2000 / 100) 40.00 with 4.00, 10.00 and (1000 / 2000 x 20.00) 10.00;
    // tier 2 20.00 with 2.00, 5.00 and 5.00; overhead 15.00.
    QCOMPARE(f->m_Inval_1_curPrime_Ann, money("40"));
    // The amount is held as the text "500": 500 / 1000 x (0.5 x 20.00) = 5.00.
    QCOMPARE(f->m_Inval_2_BAGA_curPrime_Ann, money("5"));
    // 64.00 for tier 1 with its riders, 32.00 for tier 2 and 15.00 for overhead make 111.00.
    QCOMPARE(f->m_Inval_S_Tot_curPrime_Ann, money("111"));
    QCOMPARE(f->m_Inval_S_Tot_curPrime_Mens, money("9.99"));
    // Health: 600.00, dental 300.00, critical illness 2 x 50 + 50.00.
    QCOMPARE(f->m_MAL_S_Tot_curPrime_Ann, money("1050"));
    QCOMPARE(f->m_MAL_S_Tot_curPrime_Mens, money("94.50"));
    // The three subtotals, 290 + 111 + 1050. The monthly total is 1451 x 0.09 = 130.59, which is
    // also the sum of the monthly subtotals, so no cent is lost to rounding with these rates.
    QCOMPARE(f->m_Tot_curPrime_Ann, money("1451"));
    QCOMPARE(f->m_Tot_curPrime_Mens, money("130.59"));
    QCOMPARE(f->txtTotal_A->text(), fr("1 451,00"));
    QCOMPARE(f->txtTotal_M->text(), fr("130,59"));
    QVERIFY(status(f).isEmpty());
}

QTEST_MAIN(TestCorvMal)
#include "tst_mal.moc"
