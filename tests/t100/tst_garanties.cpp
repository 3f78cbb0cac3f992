// The T100 riders as a representative meets them: which are offered for the insured's and the
// owner's ages, the rules checked when a box is ticked, the exclusions, the refund-duration and
// children-amount lists, a forbidden rider dropped even without a valid base, and the riders of
// a saved submission that the client can no longer have.
#include "FormFixture.h"
#include "RichTextBox.h"
#include "frmAide.h"

#include <QAbstractItemView>
#include <QDir>

using namespace t100_form_test;

namespace {

const QString ErreurBase = QStringLiteral(" Erreur - Montant d'assurance désirée ");
// Box numbers of the form, used as indices into both chkGarantie and Codes. There is no 8, which
// is why Codes holds an empty filler there as well as at 0.
const int Riders[] = {1, 2, 3, 4, 5, 6, 7, 9};
const char *const Codes[] = {"", "EPP", "EPA", "EPP25", "DIMTI", "DID", "RIP", "GA", "", "AE"};

// The riders whose boxes can be ticked, by their codes.
QString offered(const frmCalc_T100 *f)
{
    // The codes come out in the order of Riders, so an expected string must keep that order: "EPA
    // DIMTI DID", not "DID EPA DIMTI".
    QStringList out;
    for (int i : Riders)
        if (f->chkGarantie[i]->isEnabled())
            out << QLatin1String(Codes[i]);
    return out.join(QLatin1Char(' '));
}

// Ticking RIP or AE leaves its list open. Cases close it here before going on, and the events
// queued by the closing are processed before the next check reads the form.
void closeList(QComboBox *list)
{
    list->hidePopup();
    QCoreApplication::processEvents();
}

}  // namespace

// Each case runs between setUp and tearDown of the form fixture and drives the form through its
// widgets. It then compares what is shown with the form's own members (flags, amounts, premiums),
// because a box can look right while the value behind it is stale.
class TestT100Garanties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offeredByAge_data();
    void offeredByAge();
    void noValidBaseRefusesEveryClick_data();
    void noValidBaseRefusesEveryClick();
    void ownerAged55CannotTakeEPP();
    void epp25ForAMinor();
    void eppRefusedBesideEpp25AfterTheOwnerTab();
    void dimtiAndDidExcludeEachOther();
    void forbiddenRiderDroppedWithoutValidBase_data();
    void forbiddenRiderDroppedWithoutValidBase();
    void ripDurations_data();
    void ripDurations();
    void ripAgeWithoutRates();
    void tickingAEChoosesTheFirstAmount();
    void tickingRIPChoosesTheShortestDuration();
    void clickWhileAListIsDown_data();
    void clickWhileAListIsDown();
    void savedRiderNoLongerPossible_data();
    void savedRiderNoLongerPossible();

private:
    // Rows that the form must find when it opens have to be in place before this call, as with
    // insertSubmission or the deleted RIP rates.
    frmCalc_T100 *open(qint16 age);
    // Enters an owner of that age on the owner tab and comes back to the premiums.
    void enterOwner(frmCalc_T100 *f, int age);
    void insertSubmission(qint32 no, const QVariantMap &values);
    FormFixture m_fx;
};

void TestT100Garanties::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100Garanties::init()
{
    m_fx.setUp();
}

void TestT100Garanties::cleanup()
{
    m_fx.tearDown();
}

// The form is loaded first and only then given client 1001, the number that the saved submissions
// are written and read under.
frmCalc_T100 *TestT100Garanties::open(qint16 age)
{
    m_fx.load();
    return m_fx.handOver(client(1001, age));
}

void TestT100Garanties::enterOwner(frmCalc_T100 *f, int age)
{
    // For an insured under 18 the form already has the owner tab in front, so the tab is changed
    // only when needed.
    if (f->tabT100->currentIndex() != 1)
        chooseTab(f->tabT100, 1);
    // tick is a click and therefore toggles. The form ticks this box itself for a minor, and
    // another click would remove the owner instead of adding one.
    if (!f->chkPreneur->isChecked())
        tick(f->chkPreneur);
    type(f->txtPr_Nom, QStringLiteral("Tremblay"));
    leave(f->txtPr_Nom);
    // The birth date is counted back from the test's own today, so an age of 40 means a birthday
    // falling today and the nearest birthday gives 40 as well.
    type(f->txtPr_DtNais, clients_test::today().addYears(-age).toString(QStringLiteral("yyyy-MM-dd")));
    leave(f->txtPr_DtNais);
    // Returning to the premiums is part of the entry: the form refuses this tab when an obligatory
    // owner is missing, so the check below shows that the owner was accepted.
    chooseTab(f->tabT100, 0);
    QCOMPARE(f->tabT100->currentIndex(), 0);
    QCOMPARE(f->m_iPrAgePlusProcheAniv, qint16(age));
}

// Writes a complete submission in which every amount is zero and every rider is off, then lays the
// given values over it. A case names only the columns it cares about.
void TestT100Garanties::insertSubmission(qint32 no, const QVariantMap &values)
{
    // The saved age is 30 whatever age the case opens the form with, so a client opened at 50 or
    // 38 has grown older since the submission.
    QVariantMap row{{"T100_NoAssure", no},
                    {"T100_Age", 30},
                    {"T100_Sexe", "H"},
                    {"T100_Fumeur", "Non"},
                    {"T100_PrNom", ""},
                    {"T100_PrAge", 0},
                    {"T100_PrSexe", "H"},
                    {"T100_PrFumeur", "Non"},
                    {"T100_DureeGarRIP", 0},
                    {"T100_DtCree", "2024-01-10T10:00:00"},
                    {"T100_PrDtNais", "2024-01-10T00:00:00"},
                    {"T100_DtDerniereMaj", "2024-01-10T10:00:00"}};
    for (const char *c :
         {"MtBase",       "MtBase_PrimeA",  "MtBase_PrimeM",  "MtEPP_PrimeA", "MtEPP_PrimeM",   "MtEPA_PrimeA",
          "MtEPA_PrimeM", "MtEPP25_PrimeA", "MtEPP25_PrimeM", "MtGarDIMTI",   "MtDIMTI_PrimeA", "MtDIMTI_PrimeM",
          "MtGarDID",     "MtDID_PrimeA",   "MtDID_PrimeM",   "MtRIP_PrimeA", "MtRIP_PrimeM",   "MtGarGA",
          "MtGA_PrimeA",  "MtGA_PrimeM",    "MtGarAE",        "MtAE_PrimeA",  "MtAE_PrimeM"})
        row.insert(QStringLiteral("T100_") + QLatin1String(c), QVariant::fromValue(Currency()));
    for (const char *c :
         {"bGarEPP", "bGarEPA", "bGarEPP25", "bGarDIMTI", "bGarDID", "bGarRIP", "bGarGA", "bGarAE", "bPreneur"})
        row.insert(QStringLiteral("T100_") + QLatin1String(c), 0);
    // Has to follow the defaults: QMap::insert replaces the value of an existing key, so the
    // case's value wins and no column appears twice in the statement.
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    // keys() and values() of a QMap both run in key order, so the nth placeholder receives the
    // value of the nth column.
    m_fx.assur().Execute(QStringLiteral("INSERT INTO tblAssureT100 (") + row.keys().join(QLatin1Char(','))
                             + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
                         row.values());
}

// The ages stand on both sides of each limit: GA ends after 37, EPA and RIP after 55, DIMTI and
// DID after 60, and AE after 65.
void TestT100Garanties::offeredByAge_data()
{
    QTest::addColumn<int>("insured");
    QTest::addColumn<int>("owner");  // -1: none
    QTest::addColumn<QString>("riders");

    QTest::newRow("18") << 18 << -1 << "EPA DIMTI DID RIP GA AE";
    QTest::newRow("37") << 37 << -1 << "EPA DIMTI DID RIP GA AE";
    QTest::newRow("38") << 38 << -1 << "EPA DIMTI DID RIP AE";
    QTest::newRow("55") << 55 << -1 << "EPA DIMTI DID RIP AE";
    QTest::newRow("56") << 56 << -1 << "DIMTI DID AE";
    QTest::newRow("60") << 60 << -1 << "DIMTI DID AE";
    QTest::newRow("61") << 61 << -1 << "AE";
    QTest::newRow("65") << 65 << -1 << "AE";
    QTest::newRow("66") << 66 << -1 << "";
    // With an owner, EPP appears and AE goes. EPA is missing because the insured is under 18; the
    // last row, with an insured of 30, has it and loses EPP25 instead.
    QTest::newRow("17, owner 54") << 17 << 54 << "EPP EPP25 DIMTI DID RIP GA";
    // At 55 the owner loses EPP25 here, yet EPP is still offered: its own age limit is checked
    // only when the box is clicked, as ownerAged55CannotTakeEPP shows.
    QTest::newRow("17, owner 55") << 17 << 55 << "EPP DIMTI DID RIP GA";
    QTest::newRow("0, owner 30") << 0 << 30 << "EPP EPP25 DIMTI DID RIP GA";
    QTest::newRow("30, owner 40") << 30 << 40 << "EPP EPA DIMTI DID RIP GA";
}

void TestT100Garanties::offeredByAge()
{
    QFETCH(int, insured);
    QFETCH(int, owner);
    QFETCH(QString, riders);
    frmCalc_T100 *f = open(qint16(insured));
    if (owner >= 0)
        enterOwner(f, owner);

    QCOMPARE(offered(f), riders);
    // Being offered must not mean being chosen: opening the form or entering an owner ticks no
    // rider.
    for (int i : Riders)
        QVERIFY(!f->chkGarantie[i]->isChecked());
}

void TestT100Garanties::noValidBaseRefusesEveryClick_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("untick");
    QTest::newRow("no base, ticking DIMTI") << "" << false;
    QTest::newRow("base refused, ticking DIMTI") << "9999" << false;
    QTest::newRow("base refused, unticking DIMTI") << "9999" << true;
}

// The click on DIMTI must be undone in both directions, ticking and unticking, with the same
// warning each time.
void TestT100Garanties::noValidBaseRefusesEveryClick()
{
    QFETCH(QString, base);
    QFETCH(bool, untick);
    frmCalc_T100 *f = open(30);
    // The rider has to be ticked while the base is still valid, since the later click would be
    // refused. The base is spoiled only afterwards.
    if (untick) {
        typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
        tick(f->chkGarantie[4]);
        typeAmount(f, f->txtMtDIMTI, QStringLiteral("50000"));
    }
    typeAmount(f, f->txtMtBase, base);
    MessageBox::clearShown();

    tick(f->chkGarantie[4]);

    QCOMPARE(shownTexts(), QStringList{ErreurBase});
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
    // The box is back where it was before the click: still ticked in the unticking row, still
    // empty in the two others. The flag behind it must agree.
    QCOMPARE(f->chkGarantie[4]->isChecked(), untick);
    QCOMPARE(f->m_bGarDIMTI, untick);
}

void TestT100Garanties::ownerAged55CannotTakeEPP()
{
    frmCalc_T100 *f = open(30);
    enterOwner(f, 55);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // The box is enabled although the owner is too old, so the refusal below can come only from
    // the check made on the click.
    QVERIFY(f->chkGarantie[1]->isEnabled());
    MessageBox::clearShown();

    tick(f->chkGarantie[1]);

    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Le preneur doit avoir entre 18 et 54 ans")});
    QVERIFY(!f->chkGarantie[1]->isChecked());
    QVERIFY(!f->m_bGarEPP);
    QCOMPARE(f->m_cur_MtEPP_PrimeA, Currency());
}

void TestT100Garanties::epp25ForAMinor()
{
    frmCalc_T100 *f = open(17);
    // 54 is the oldest owner for whom EPP25 is offered, and 17 the oldest insured who is still a
    // minor, so both limits are tested at once.
    enterOwner(f, 54);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    MessageBox::clearShown();

    tick(f->chkGarantie[3]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->m_bGarEPP25);
    QVERIFY(f->m_cur_MtEPP25_PrimeA > Currency());
    // EPP was open to this insured before and is now closed by EPP25; it opens again after the
    // second click. EPA stays closed throughout, because at 17 the age alone rules it out.
    QVERIFY(!f->chkGarantie[1]->isEnabled());
    QVERIFY(!f->chkGarantie[2]->isEnabled());

    tick(f->chkGarantie[3]);

    QVERIFY(!f->m_bGarEPP25);
    QCOMPARE(f->m_cur_MtEPP25_PrimeA, Currency());
    QVERIFY(f->chkGarantie[1]->isEnabled());
    QVERIFY(!f->chkGarantie[2]->isEnabled());
}

void TestT100Garanties::eppRefusedBesideEpp25AfterTheOwnerTab()
{
    frmCalc_T100 *f = open(10);
    enterOwner(f, 40);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    tick(f->chkGarantie[3]);
    QVERIFY(!f->chkGarantie[1]->isEnabled());
    // Going to the owner tab and back sets the boxes again from the ages, which reopens EPP
    // although EPP25 is still ticked. That is the only way this case gets to click EPP and meet
    // the exclusion message.
    chooseTab(f->tabT100, 1);
    chooseTab(f->tabT100, 0);
    QVERIFY(f->chkGarantie[1]->isEnabled());
    MessageBox::clearShown();

    tick(f->chkGarantie[1]);

    QCOMPARE(shownTexts(), QStringList{QStringLiteral("La garantie E.P.P. ne peut-être combinée à E.P.P. 25")});
    QVERIFY(!f->chkGarantie[1]->isChecked());
    // The refused click leaves the rider chosen first untouched.
    QVERIFY(f->m_bGarEPP25);
}

void TestT100Garanties::dimtiAndDidExcludeEachOther()
{
    frmCalc_T100 *f = open(30);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));

    tick(f->chkGarantie[4]);
    QVERIFY(!f->chkGarantie[5]->isEnabled());
    QVERIFY(f->txtMtDIMTI->isEnabled());
    QVERIFY(!f->txtMtDID->isEnabled());
    // Ticking the rider opens its amount box and moves the focus there, ready for typing.
    QCOMPARE(QApplication::focusWidget(), f->txtMtDIMTI);
    typeAmount(f, f->txtMtDIMTI, QStringLiteral("50000"));
    tick(f->chkGarantie[7]);
    typeAmount(f, f->txtMtGA, QStringLiteral("20000"));
    const Currency gaSeul = f->m_cur_Total_PrimeA;
    tick(f->chkGarantie[6]);
    closeList(f->cboRIP_NbDuree);
    // Kept while DIMTI is still part of the submission, to be compared after the next click has
    // removed it. The RIP premium depends on the other premiums, so it must then be lower.
    const Currency ripAvecDimti = f->m_cur_MtRIP_PrimeA;

    tick(f->chkGarantie[4]);

    QVERIFY(f->chkGarantie[5]->isEnabled());
    // Unticking clears the text as well as the amount and the premium. A leftover in one of them
    // would show or charge a rider that is no longer chosen.
    QCOMPARE(f->txtMtDIMTI->text(), QString());
    QVERIFY(!f->txtMtDIMTI->isEnabled());
    QCOMPARE(f->m_cur_MtDIMTI, Currency());
    QCOMPARE(f->m_cur_MtDIMTI_PrimeA, Currency());
    // The refund is priced again without the DIMTI premium.
    QVERIFY(f->m_cur_MtRIP_PrimeA < ripAvecDimti);
    QVERIFY(gaSeul > Currency());
}

void TestT100Garanties::forbiddenRiderDroppedWithoutValidBase_data()
{
    QTest::addColumn<int>("rider");
    QTest::newRow("AE, an owner entered") << 9;
    QTest::newRow("EPP, the owner removed") << 1;
}

// The two rows run the same course from opposite sides: AE is forbidden once an owner is entered,
// EPP once the owner is removed. The base is made invalid in between, so the form has to drop the
// rider without being able to price anything.
void TestT100Garanties::forbiddenRiderDroppedWithoutValidBase()
{
    QFETCH(int, rider);
    const bool ae = rider == 9;
    frmCalc_T100 *f = open(30);
    // EPP is offered only with an owner, so one must exist before the box can be ticked.
    if (!ae)
        enterOwner(f, 40);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    tick(f->chkGarantie[rider]);
    if (ae)
        closeList(f->cboAEmontant);
    QVERIFY(f->chkGarantie[rider]->isChecked());
    typeAmount(f, f->txtMtBase, QStringLiteral("9999"));
    MessageBox::clearShown();

    if (ae) {
        enterOwner(f, 40);
    } else {
        chooseTab(f->tabT100, 1);
        // The owner box is ticked at this point, so this click removes the owner.
        tick(f->chkPreneur);
        chooseTab(f->tabT100, 0);
    }

    // The form unticks the rider by itself here. That must not bring up the warning which a user's
    // own click gets when the base is invalid.
    QVERIFY(!shownTexts().contains(ErreurBase));
    QVERIFY(!f->chkGarantie[rider]->isChecked());
    QVERIFY(!f->chkGarantie[rider]->isEnabled());
    QVERIFY(!(ae ? f->m_bGarAE : f->m_bGarEPP));
    QCOMPARE(ae ? f->m_cur_MtAE_PrimeA : f->m_cur_MtEPP_PrimeA, Currency());
    if (ae) {
        QCOMPARE(f->m_cur_MtAE, Currency());
        QCOMPARE(f->cboAEmontant->currentIndex(), -1);
        QVERIFY(!f->cboAEmontant->isEnabled());
    }

    // Made valid again, the submission is saved without the rider.
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    QVERIFY(saveAndPrintEnabled(f));
    click(f->cmdToolBar[4]);
    const QVariantMap row = m_fx.submission(1001);
    QVERIFY(!row.isEmpty());
    // Reads the stored row, not the form, so a flag cleared on the screen but still written as
    // true would be caught.
    QCOMPARE(row.value(ae ? "T100_bGarAE" : "T100_bGarEPP").toBool(), false);
}

void TestT100Garanties::ripDurations_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QStringList>("durations");
    QTest::newRow("30") << 30 << QStringList{"10 ans", "15 ans", "20 ans", "25 ans", "30 ans"};
    // The longest duration goes first: 30 years is no longer listed at 50. At 56 the list is empty
    // and the RIP box is closed with it.
    QTest::newRow("50") << 50 << QStringList{"10 ans", "15 ans", "20 ans", "25 ans"};
    QTest::newRow("56") << 56 << QStringList();
}

void TestT100Garanties::ripDurations()
{
    QFETCH(int, age);
    QFETCH(QStringList, durations);
    frmCalc_T100 *f = open(qint16(age));

    QCOMPARE(clients_test::items(f->cboRIP_NbDuree), durations);
    // The list is filled when the client is handed over, but a duration is chosen only when the
    // rider is ticked.
    QCOMPARE(f->cboRIP_NbDuree->currentIndex(), -1);
    QCOMPARE(f->chkGarantie[6]->isEnabled(), !durations.isEmpty());
}

void TestT100Garanties::ripAgeWithoutRates()
{
    // Must come before open, because the list of durations is filled from this table while the
    // form takes the client.
    m_fx.taux().Execute(QStringLiteral("DELETE FROM tbl_Gar_RIP WHERE RIP_NbAge = 30"));
    frmCalc_T100 *f = open(30);

    // The comparison is with the whole list of messages, so the missing age is reported once and
    // nothing else is said.
    QCOMPARE(shownTexts(), QStringList{TestSupport::errorBoxText(
                               QStringLiteral("frmCalc_T100"), QStringLiteral("Remplir_Cbo_RIP"),
                               QStringLiteral(" Erreur - Âge ( 30 ) pour RIP - non trouvé ! "), 9999)});
    QCOMPARE(f->cboRIP_NbDuree->count(), 0);

    // Ticked, the rider opens an empty list and no duration is chosen.
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    tick(f->chkGarantie[6]);
    closeList(f->cboRIP_NbDuree);
    QVERIFY(f->m_bGarRIP);
    QCOMPARE(f->m_iRIP_NbDuree, qint16(0));
    QCOMPARE(f->m_cur_MtRIP_PrimeA, Currency());
}

void TestT100Garanties::tickingAEChoosesTheFirstAmount()
{
    frmCalc_T100 *f = open(30);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    QCOMPARE(clients_test::items(f->cboAEmontant),
             (QStringList{fr("1 000"), fr("2 000"), fr("3 000"), fr("4 000"), fr("5 000"), fr("6 000"), fr("7 000"),
                          fr("8 000"), fr("9 000"), fr("10 000")}));

    tick(f->chkGarantie[9]);

    QVERIFY(f->cboAEmontant->view()->isVisible());
    closeList(f->cboAEmontant);
    QCOMPARE(f->cboAEmontant->currentIndex(), 0);
    QCOMPARE(f->m_cur_MtAE, Currency::fromUnits(1000));
    QCOMPARE(status(f), QStringLiteral(" Montant AE = 1000"));
    // 1000 costs 8 a year. Choosing 10000 below gives ten times that, 80, and the monthly premium
    // is then 7.20, which is 0.09 of the annual one.
    QCOMPARE(f->m_cur_MtAE_PrimeA, Currency::fromUnits(8));
    QVERIFY(f->m_bDataChanged);

    clients_test::choose(f->cboAEmontant, 9);

    QCOMPARE(f->m_cur_MtAE, Currency::fromUnits(10000));
    QCOMPARE(status(f), QStringLiteral(" Montant AE = 10000"));
    QCOMPARE(f->m_cur_MtAE_PrimeA, Currency::fromUnits(80));
    QCOMPARE(f->m_cur_MtAE_PrimeM, Currency::fromCents(720));
}

void TestT100Garanties::tickingRIPChoosesTheShortestDuration()
{
    frmCalc_T100 *f = open(30);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));

    tick(f->chkGarantie[6]);
    closeList(f->cboRIP_NbDuree);

    QCOMPARE(f->cboRIP_NbDuree->currentText(), QStringLiteral("10 ans"));
    QCOMPARE(f->m_iRIP_NbDuree, qint16(10));
    const Currency dix = f->m_cur_MtRIP_PrimeA;
    QVERIFY(dix > Currency());

    // Index 4 is the fifth of the five durations listed at 30, "30 ans". Its annual premium must
    // be lower than the one for 10 years.
    clients_test::choose(f->cboRIP_NbDuree, 4);
    QCOMPARE(f->m_iRIP_NbDuree, qint16(30));
    QVERIFY(f->m_cur_MtRIP_PrimeA < dix);

    // Unticked, the rider leaves nothing behind.
    tick(f->chkGarantie[6]);
    QCOMPARE(f->cboRIP_NbDuree->currentIndex(), -1);
    QVERIFY(!f->cboRIP_NbDuree->isEnabled());
    QCOMPARE(f->m_iRIP_NbDuree, qint16(0));
    QCOMPARE(f->m_cur_MtRIP_PrimeA, Currency());
}

// The shared helper supplies the four columns fetched by the test. 6 and 9 are the riders' box
// numbers, used there as indices of chkGarantie.
void TestT100Garanties::clickWhileAListIsDown_data()
{
    // The list of RIP or AE, by its rider's box.
    product_form_test::clickWhileDownTable(
        {{6, "RIP"}, {9, "AE"}}, {"on the EPA box", "in the base amount", "on a help button", "on the owner tab"});
}

// Ticking RIP or AE drops its list down by itself; the user's next click elsewhere closes the list
// and is heard too. A list the user opened himself only closes, as lists do.
void TestT100Garanties::clickWhileAListIsDown()
{
    QFETCH(int, list);
    QFETCH(bool, userOpened);
    QFETCH(int, target);
    QFETCH(bool, clickHeard);
    frmCalc_T100 *f = open(30);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // Needed for the click on a help button, which loads epa.rtf from this folder; the other
    // targets do not use it.
    g_s_Chemin_App = QDir(TestSupport::sqlFolder() + QStringLiteral("/../help")).absolutePath() + QStringLiteral("/");
    const int rider = list;
    QComboBox *down = rider == 6 ? f->cboRIP_NbDuree : f->cboAEmontant;
    MessageBox::clearShown();

    tickOnScreen(f->chkGarantie[rider]);
    QVERIFY(down->view()->isVisible());
    // Closing the list and clicking on it again turns it into one opened by the user, with the
    // rider still ticked.
    if (userOpened) {
        closeList(down);
        clickOnScreen(down);
        QVERIFY(down->view()->isVisible());
    }

    switch (target) {
    case product_form_test::OnBox:
        tickOnScreen(f->chkGarantie[2]);
        // Only this branch reads clickHeard: the EPA box changes if the click went through and
        // stays empty if it merely closed the list. The other three branches expect the click to
        // have had its effect.
        QCOMPARE(f->chkGarantie[2]->isChecked(), clickHeard);
        QCOMPARE(f->m_bGarEPA, clickHeard);
        break;
    case product_form_test::OnAmount:
        clickOnScreen(f->txtMtBase);
        QCOMPARE(QApplication::focusWidget(), f->txtMtBase);
        break;
    case product_form_test::OnHelp:
        clickOnScreen(f->cmdInfo[2]);
        QCOMPARE(formInstance<frmAide>()->TexteAide->fileName(), g_s_Chemin_App + QStringLiteral("epa.rtf"));
        break;
    case product_form_test::OnTab:
        clickOnScreen(f->tabT100->tabBar(), f->tabT100->tabBar()->tabRect(1).center());
        QCOMPARE(f->tabT100->currentIndex(), 1);
        break;
    }
    QVERIFY(!down->view()->isVisible());
    // The click elsewhere must not disturb the choice made by ticking: 10 years for RIP, 1000 for
    // AE.
    QCOMPARE(down->currentIndex(), 0);
    QVERIFY(rider == 6 ? f->m_iRIP_NbDuree == 10 : f->m_cur_MtAE == Currency::fromUnits(1000));
    QCOMPARE(shownTexts(), QStringList());
}

// Each row saves one rider that the form can no longer offer at the given age or amount, together
// with a valid base of 100000, and names the one message expected on opening.
void TestT100Garanties::savedRiderNoLongerPossible_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QVariantMap>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rider");
    QTest::addColumn<int>("icon");

    const QVariant base = QVariant::fromValue(Currency::fromUnits(100000));
    // 2500 falls between 2000 and 3000, as the list goes up in thousands, so the saved amount
    // matches no entry.
    QTest::newRow("AE of 2 500") << 30
                                 << QVariantMap{{"T100_MtBase", base},
                                                {"T100_bGarAE", 1},
                                                {"T100_MtGarAE", QVariant::fromValue(Currency::fromUnits(2500))}}
                                 << " Montant AE non trouvé - SVP Re-sélectionner " << 9 << int(MessageBox::NoIcon);
    QTest::newRow("RIP of 30 years at 50")
        << 50 << QVariantMap{{"T100_MtBase", base}, {"T100_bGarRIP", 1}, {"T100_DureeGarRIP", 30}}
        << " RIP - Durée non trouvé - SVP Re-sélectionner " << 6 << int(MessageBox::Warning);
    // 38 is the first age at which GA is no longer offered. The amount of 20000 plays no part in
    // the refusal.
    QTest::newRow("GA at 38") << 38
                              << QVariantMap{{"T100_MtBase", base},
                                             {"T100_bGarGA", 1},
                                             {"T100_MtGarGA", QVariant::fromValue(Currency::fromUnits(20000))}}
                              << " La Garantie G.A. n'est plus Disponible. Client âgé de plus de 37 ans" << 7
                              << int(MessageBox::NoIcon);
}

void TestT100Garanties::savedRiderNoLongerPossible()
{
    QFETCH(int, age);
    QFETCH(QVariantMap, saved);
    QFETCH(QString, message);
    QFETCH(int, rider);
    QFETCH(int, icon);
    // Written before the form opens, as the submission is read when the client is handed over.
    insertSubmission(1001, saved);

    frmCalc_T100 *f = open(qint16(age));

    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(int(MessageBox::shown().first().icon), icon);
    QVERIFY(!f->chkGarantie[rider]->isChecked());
    // Rider 9 is AE, 6 is RIP, and anything else is taken for GA. A new row for another rider
    // needs its own branch here and in the next line.
    QCOMPARE(rider == 9 ? f->m_bGarAE : rider == 6 ? f->m_bGarRIP : f->m_bGarGA, false);
    QCOMPARE(rider == 9 ? f->m_cur_MtAE_PrimeA : rider == 6 ? f->m_cur_MtRIP_PrimeA : f->m_cur_MtGA_PrimeA, Currency());
    QCOMPARE(f->m_curMtBase, Currency::fromUnits(100000));
    // Only the rider is lost: the base amount is kept, and the total is still priced from it.
    QVERIFY(f->m_cur_Total_PrimeA > Currency());
}

QTEST_MAIN(TestT100Garanties)
#include "tst_garanties.moc"
