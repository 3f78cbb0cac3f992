// The Corvantique form's bookkeeping: which input errors close Save and View/Print, when the
// submission counts as changed, the premiums and totals shown, saved disability codes brought
// back into their lists, the inputs' states after a reload, and the requirements of the insured
// and the spouse.
#include "Colors.h"
#include "FormFixture.h"

using namespace corv_form_test;

namespace {

// Lets the expectations be written as plain decimals while the form's fields receive and return
// Currency.
Currency money(double value)
{
    return Currency::fromDouble(value);
}

// The flags that close Save and View/Print, each on its own.
struct Blocage {
    // Doubles as the name of the data row in gate_data(), so a failing run says which flag let the
    // buttons through.
    const char *nom;
    // A pointer to member, so one test body can set a different flag on a freshly opened form for
    // each row.
    bool frmCalc_Corv::*flag;
    bool bloque;  // the value that blocks
};
// The position in this table is the value gate_data() hands to gate(). The sense of the flags is
// not uniform: the m_bErr_ flags block when true, while m_bClasseValide blocks when false, which
// is why the blocking value is stored with each flag. A new blocking flag needs a row here to be
// covered.
const Blocage Blocages[] = {
    {"spouse", &frmCalc_Corv::m_bErr_Conjoint, true},
    {"dependants", &frmCalc_Corv::m_bErr_NbPAC, true},
    {"salary", &frmCalc_Corv::m_bErr_Salaire, true},
    {"class not valid", &frmCalc_Corv::m_bClasseValide, false},
    {"no life coverage", &frmCalc_Corv::m_bErr_VIE_Obligatoire, true},
    {"T1 amount", &frmCalc_Corv::m_bErr_VIE_T1_Mt, true},
    {"T1 option", &frmCalc_Corv::m_bErr_VIE_T1_BAGA_Mt, true},
    {"T100 amount", &frmCalc_Corv::m_bErr_VIE_T100_Mt, true},
    {"T100 option", &frmCalc_Corv::m_bErr_VIE_T100_BAGA_Mt, true},
    {"MMA amount", &frmCalc_Corv::m_bErr_VIE_MMA_Mt, true},
    {"spouse T1", &frmCalc_Corv::m_bErr_VIE_Conj_T1_Mt, true},
    {"spouse MMA", &frmCalc_Corv::m_bErr_VIE_Conj_MMA_Mt, true},
    {"spouse T100", &frmCalc_Corv::m_bErr_VIE_Conj_T100_Mt, true},
    {"tier 1 amount", &frmCalc_Corv::m_bErr_Inval_1_Mt, true},
    {"tier 1 option", &frmCalc_Corv::m_bErr_Inval_1_BAGA_Mt, true},
    {"tier 2 amount", &frmCalc_Corv::m_bErr_Inval_2_Mt, true},
    {"tier 2 option", &frmCalc_Corv::m_bErr_Inval_2_BAGA_Mt, true},
    {"overhead amount", &frmCalc_Corv::m_bErr_Inval_FGE_Mt, true},
    {"critical illness", &frmCalc_Corv::m_bErr_MAL_Redoute_Mt, true},
    {"tier 1 duration", &frmCalc_Corv::m_bErr_Inval_1_NbDuree, true},
    {"tier 1 waiting", &frmCalc_Corv::m_bErr_Inval_1_NbCarence, true},
    {"tier 1 own occupation", &frmCalc_Corv::m_bErr_Inval_1_NbOccPropre, true},
    {"tier 1 inflation", &frmCalc_Corv::m_bErr_Inval_1_CdIndex, true},
    {"tier 2 duration", &frmCalc_Corv::m_bErr_Inval_2_NbDuree, true},
    {"tier 2 waiting", &frmCalc_Corv::m_bErr_Inval_2_NbCarence, true},
    {"tier 2 own occupation", &frmCalc_Corv::m_bErr_Inval_2_NbOccPropre, true},
    {"tier 2 inflation", &frmCalc_Corv::m_bErr_Inval_2_CdIndex, true},
};

}  // namespace

// Drives a frmCalc_Corv directly: a test opens the form through the fixture, writes flags, amounts
// and premiums into its fields, calls the procedure under test and compares fields and widgets.
// Fields written by hand have no effect on the screen until Set_Save_Print_Selon_Err() and
// Afficher_FormaterCalculs() have run, and the tests rely on that order. QtTest runs init() and
// cleanup() around every test function and again around every data row, so each row begins with
// its own setUp(), load() and form.
class TestCorvEtat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gate_data();
    void gate();
    void premiumsAndTotals();
    void blankWhileInvalid();
    void subTotalFollowsTheTab();
    void subTotalBoxFromTheOpening_data();
    void subTotalBoxFromTheOpening();
    void changeState_data();
    void changeState();
    void errorsClearedPaintLabelsBack();
    void savedCodes_data();
    void savedCodes();
    void missingCodeWithTheGateClosed();
    void inputStates();
    void requirements_data();
    void requirements();

private:
    // The default age of 45 matters to some expectations: it lies in the 0 to 50 band that
    // requirements() inserts, and it is an age at which the T1 option is not offered. savedCodes()
    // asks for 55 because a duration to age 55 is then missing from the list.
    frmCalc_Corv *open(qint16 age = 45);
    // A valid submission with T1 chosen and the given premiums, shown.
    void valid(frmCalc_Corv *f, Currency annuelle, Currency mensuelle);
    // One fixture serves the whole class; init() and cleanup() set it up and tear it down around
    // each run, so forms obtained from open() are used within a single test.
    FormFixture m_fx;
};

void TestCorvEtat::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvEtat::init()
{
    m_fx.setUp();
}

void TestCorvEtat::cleanup()
{
    m_fx.tearDown();
}

// The data is loaded before the client is handed over, and the form returned is the one built for
// that client.
frmCalc_Corv *TestCorvEtat::open(qint16 age)
{
    m_fx.load();
    return m_fx.handOver(client(1001, age));
}

// Writes the fields a quote would have filled, without calculating any premium. The order counts:
// the class and the coverage flags come first, then the gate is computed from them, then the
// amounts are displayed, because the display leaves the boxes empty while the gate is closed. The
// life coverage error is cleared by hand since T1 is chosen here by its flag and not through the
// screen.
void TestCorvEtat::valid(frmCalc_Corv *f, Currency annuelle, Currency mensuelle)
{
    typeClass(f, QStringLiteral("A"));
    f->m_b_Gar_VIE_T1 = true;
    f->m_bErr_VIE_Obligatoire = false;
    f->m_VIE_T1_curPrime_Ann = annuelle;
    f->m_VIE_T1_curPrime_Mens = mensuelle;
    f->Set_Save_Print_Selon_Err();
    f->Afficher_FormaterCalculs();
}

// Adds one row without any error, then one for each entry of Blocages; the row carries an index
// because the member pointer itself is not a registered test data type.
void TestCorvEtat::gate_data()
{
    QTest::addColumn<int>("blocage");  // -1: nothing wrong
    QTest::newRow("nothing wrong") << -1;
    for (int i = 0; i < int(std::size(Blocages)); ++i)
        QTest::newRow(Blocages[i].nom) << i;
}

void TestCorvEtat::gate()
{
    QFETCH(int, blocage);
    frmCalc_Corv *f = open();
    // Starts from an open gate, checked on the next line, so that a closed gate afterwards can
    // come from the single flag changed below and from nothing else.
    valid(f, money(120), money(10.80));
    QVERIFY(saveAndPrintEnabled(f));
    if (blocage >= 0)
        f->*(Blocages[blocage].flag) = Blocages[blocage].bloque;

    // Changing a flag does not move the buttons; this call reads the flags again and sets
    // m_bSaveEnabled, the buttons and lblInvalide together.
    f->Set_Save_Print_Selon_Err();

    QCOMPARE(f->m_bSaveEnabled, blocage < 0);
    QCOMPARE(saveAndPrintEnabled(f), blocage < 0);
    QCOMPARE(shownOnForm(f->lblInvalide), blocage >= 0);
    // The text is compared in the valid row too: the label keeps its wording and is merely hidden.
    QCOMPARE(f->lblInvalide->text(), QStringLiteral("Information invalide ou incomplète"));
    // Quit, close and the client screen stay open whatever the input.
    for (int i = 0; i < 3; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
}

// The T1 line carries its insurability option; the monthly total adds the monthly premiums
// shown, never a twelfth of the annual total.
void TestCorvEtat::premiumsAndTotals()
{
    // Three families of coverage receive a premium, so the totals have to cross the life,
    // disability and critical illness tabs.
    frmCalc_Corv *f = open();
    valid(f, money(137.11), money(12.34));
    f->m_VIE_T1_BAGA_curPrime_Ann = money(12.22);
    f->m_VIE_T1_BAGA_curPrime_Mens = money(1.10);
    f->m_Inval_1_curPrime_Ann = money(600);
    f->m_Inval_1_curPrime_Mens = money(54);
    f->m_MAL_Redoute_curPrime_Ann = money(250);
    f->m_MAL_Redoute_curPrime_Mens = money(22.50);

    // valid() has already displayed the T1 premium alone; the premiums written since then reach
    // the boxes and totals through this second call.
    f->Afficher_FormaterCalculs();

    // 12.34 for T1 plus 1.10 for its option gives 13.44 on the one line; the sub-total is the same
    // because T1 is the only life line priced.
    QCOMPARE(f->txt_Vie_MtPrime_Mens[0]->text(), fr("13,44"));
    QCOMPARE(f->txt_SousTotal->text(), fr("13,44"));
    QCOMPARE(f->txt_Inval_MtPrimeMens[0]->text(), fr("54,00"));
    QCOMPARE(f->txt_Mal_MtPrime_Mens[2]->text(), fr("22,50"));
    // 13.44 + 54.00 + 22.50 = 89.94. A twelfth of the annual 999.33 would be about 83.28, so the
    // two ways of reaching a monthly total cannot be confused here.
    QCOMPARE(f->txtTotal_M->text(), fr("89,94"));
    // 137.11 + 12.22 + 600 + 250 = 999.33, the option's annual premium being counted as well.
    QCOMPARE(f->txtTotal_A->text(), fr("999,33"));
    QCOMPARE(f->m_Tot_curPrime_Ann, money(999.33));
    QCOMPARE(f->m_Inval_S_Tot_curPrime_Ann, money(600));
    // A line without a premium is empty, not a formatted zero.
    for (int i : {2, 3, 5})
        QCOMPARE(f->txt_Vie_MtPrime_Mens[i]->text(), QString());
    for (int i = 1; i < 9; ++i)
        QCOMPARE(f->txt_Inval_MtPrimeMens[i]->text(), QString());
    QCOMPARE(f->txt_Mal_MtPrime_Mens[0]->text(), QString());
}

// A wrong input empties every premium and total box; the totals kept are the last valid ones.
void TestCorvEtat::blankWhileInvalid()
{
    // The form first shows a valid total of 120, so the empty boxes checked later were really
    // emptied and had not simply stayed blank.
    frmCalc_Corv *f = open();
    valid(f, money(120), money(10.80));
    QCOMPARE(f->txtTotal_A->text(), fr("120,00"));
    f->m_bErr_Salaire = true;
    // The premium is doubled while the salary is wrong, so a total recalculated in spite of the
    // error would read 240 and be caught by the last comparison.
    f->m_VIE_T1_curPrime_Ann = money(240);
    f->Set_Save_Print_Selon_Err();

    f->Afficher_FormaterCalculs();

    for (const QVector<QLineEdit *> *boxes :
         {&f->txt_Vie_MtPrime_Mens, &f->txt_Inval_MtPrimeMens, &f->txt_Mal_MtPrime_Mens})
        for (QLineEdit *box : *boxes)
            QCOMPARE(box->text(), QString());
    QCOMPARE(f->txt_SousTotal->text(), QString());
    QCOMPARE(f->txtTotal_A->text(), QString());
    QCOMPARE(f->txtTotal_M->text(), QString());
    // Still 120 although the T1 premium is now 240: while the gate is closed the display procedure
    // empties the boxes and leaves the stored totals alone.
    QCOMPARE(f->m_Tot_curPrime_Ann, money(120));
}

void TestCorvEtat::subTotalFollowsTheTab()
{
    frmCalc_Corv *f = open();
    valid(f, money(120), money(10.80));
    // Each tab gets a different monthly amount (10.80, 54 and 30), so a sub-total taken from the
    // wrong tab cannot pass.
    f->m_Inval_1_curPrime_Mens = money(54);
    f->m_MAL_Base_curPrime_Mens = money(30);
    f->Afficher_FormaterCalculs();
    // The premiums were written straight into the fields, so the tabs are enabled by hand to let
    // each be chosen.
    for (int i = 0; i < 4; ++i)
        f->tabGar->setTabEnabled(i, true);
    QVERIFY(activate(f));

    // The form opens on tab 0, so the walk starts at 1 and returns to 0 last; every step is then a
    // real change of tab. Nothing is recalculated in between: the change of tab alone must refresh
    // the sub-total.
    const QList<QPair<int, QString>> tabs{{1, fr("54,00")}, {2, fr("30,00")}, {0, fr("10,80")}};
    for (const auto &[tab, sousTotal] : tabs) {
        chooseTab(f->tabGar, tab);
        QVERIFY(shownOnForm(f->lbl_Sous_Total));
        QCOMPARE(f->txt_SousTotal->text(), sousTotal);
    }
    // The spouse's tab has no premium: no sub-total.
    chooseTab(f->tabGar, 3);
    QVERIFY(!shownOnForm(f->lbl_Sous_Total));
    QVERIFY(!shownOnForm(f->txt_SousTotal));
    chooseTab(f->tabGar, 1);
    QVERIFY(shownOnForm(f->txt_SousTotal));
    // While an input is wrong the caption comes back with its box left as it was: hidden here.
    chooseTab(f->tabGar, 3);
    // The error is raised while the spouse's tab has the box hidden. Going back to tab 1 restores
    // the caption, whereas the box, which returned in the valid case just above, now stays hidden.
    f->m_bErr_Salaire = true;
    f->Set_Save_Print_Selon_Err();
    chooseTab(f->tabGar, 1);
    QVERIFY(shownOnForm(f->lbl_Sous_Total));
    QVERIFY(!shownOnForm(f->txt_SousTotal));
}

void TestCorvEtat::subTotalBoxFromTheOpening_data()
{
    QTest::addColumn<int>("age");
    QTest::newRow("30") << 30;
    // Past the ages of T1: such a client's quote is never valid, and the box is there all the same.
    QTest::newRow("70") << 70;
    QTest::newRow("80") << 80;
}

// The box stands beside its caption from the opening, empty while nothing is priced.
void TestCorvEtat::subTotalBoxFromTheOpening()
{
    QFETCH(int, age);
    frmCalc_Corv *f = open(qint16(age));
    QVERIFY(activate(f));

    // The life tab is the one shown at the opening, so its sub-total is the one whose box is
    // examined.
    QCOMPARE(f->tabGar->currentIndex(), 0);
    QVERIFY(shownOnForm(f->lbl_Sous_Total));
    QVERIFY(shownOnForm(f->txt_SousTotal));
    QCOMPARE(f->txt_SousTotal->text(), QString());

    // A class alone prices nothing: the box must stay in view and stay empty.
    typeClass(f, QStringLiteral("A"));
    QVERIFY(shownOnForm(f->txt_SousTotal));
    QCOMPARE(f->txt_SousTotal->text(), QString());

    // valid() writes flags and premiums directly, so 10,80 is expected for the ages of 70 and 80
    // as well.
    valid(f, money(120), money(10.80));
    QVERIFY(shownOnForm(f->txt_SousTotal));
    QCOMPARE(f->txt_SousTotal->text(), fr("10,80"));
}

// The reference is a T1 premium of 120 with no modification counted. The rows vary the counter or
// the premium separately, since either one is enough to mark the submission as changed.
void TestCorvEtat::changeState_data()
{
    QTest::addColumn<int>("modifs");
    QTest::addColumn<double>("prime");  // the T1 annual premium after the change
    QTest::addColumn<bool>("change");
    QTest::newRow("nothing") << 0 << 120.0 << false;
    QTest::newRow("a code chosen") << 1 << 120.0 << true;
    QTest::newRow("another total") << 0 << 130.0 << true;
    // The smallest difference in cents must count: 120.01 against 120 is a change, so the
    // comparison allows no tolerance of that size.
    QTest::newRow("a cent more") << 0 << 120.01 << true;
}

void TestCorvEtat::changeState()
{
    QFETCH(int, modifs);
    QFETCH(double, prime);
    QFETCH(bool, change);
    frmCalc_Corv *f = open();
    valid(f, money(120), money(10.80));
    // Takes the present state as the saved one. It has to follow valid(), whose display call has
    // just brought the totals to 120.
    f->Set_DataChanged_False();

    f->m_iNbModifs = qint16(modifs);
    f->m_VIE_T1_curPrime_Ann = money(prime);
    // Refreshes the totals from the new premium before the state is evaluated; reversing the two
    // calls would judge the previous totals.
    f->Afficher_FormaterCalculs();
    f->Evaluer_DataChanged();

    QCOMPARE(f->m_bDataChanged, change);
    QCOMPARE(shownOnForm(f->lblSaveAfaire), change);
    QCOMPARE(f->lblSaveAfaire->text(), QStringLiteral(" Sauvegarde à faire "));

    // An amount changed back to what it was: clean again, unless a code was chosen meanwhile.
    f->m_VIE_T1_curPrime_Ann = money(120);
    // Back at 120 the amounts agree with the reference again, but m_iNbModifs is not lowered: the
    // row with one code chosen stays changed, the row that went to 130 becomes clean.
    f->Afficher_FormaterCalculs();
    f->Evaluer_DataChanged();
    QCOMPARE(f->m_bDataChanged, modifs > 0);
}

void TestCorvEtat::errorsClearedPaintLabelsBack()
{
    frmCalc_Corv *f = open();
    // C is refused as a class in this setup, which turns the class label red by the form's own
    // means; the other labels are painted by hand below.
    typeClass(f, QStringLiteral("C"));
    QVERIFY(isRed(f->lblClasse));
    for (QLabel *label : {f->lbl_Gar_Vie[0], f->lbl_Gar_Inval[4], f->lbl_Gar_Mal[2], f->lbSalaire})
        Colors::setTextColor(label, Colors::red());

    // Removes the red and opens the gate, but does not make the class valid. m_bSaveEnabled is
    // therefore true beside a false m_bClasseValide until Set_Save_Print_Selon_Err() is run, which
    // closes the gate again for such a class.
    f->Set_Erreurs_a_Nil();

    QVERIFY(f->m_bSaveEnabled);
    QVERIFY(!f->m_bClasseValide);
    for (QLabel *label : {f->lblClasse, f->lbl_Gar_Vie[0], f->lbl_Gar_Inval[4], f->lbl_Gar_Mal[2], f->lbSalaire})
        QVERIFY2(!isRed(label), qPrintable(label->objectName()));
}

void TestCorvEtat::savedCodes_data()
{
    QTest::addColumn<int>("genre");  // 0 duration, 1 waiting period, 2 own occupation, 3 inflation
    // Indexes below 4 belong to tier 1 and the others to tier 2. The rows use both sides so that
    // each kind of list is checked against the error flag of the right tier.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QString>("message");  // empty: found

    QTest::newRow("duration 60") << 0 << 0 << "60"
                                 << "à 60 ans"
                                 << "";
    // The form is opened for a client of 55, for whom the list offers no duration to age 55. The
    // code is therefore a miss, shown as <Nil>.
    QTest::newRow("duration 55 at 55") << 0 << 4 << "55"
                                       << "<Nil>"
                                       << " Invalidité -  Durée (55) non trouvée";
    QTest::newRow("waiting 90") << 1 << 4 << "90"
                                << "90 jours"
                                << "";
    QTest::newRow("waiting 45") << 1 << 0 << "45"
                                << "<Nil>"
                                << " Invalidité -  Carence (45) non trouvée";
    QTest::newRow("own occupation 5") << 2 << 0 << "5"
                                      << "5 ans"
                                      << "";
    QTest::newRow("own occupation 3") << 2 << 4 << "3"
                                      << "<Nil>"
                                      << " Invalidité -  Occupation Propre (3) non trouvée";
    QTest::newRow("inflation IPC") << 3 << 6 << "IPC"
                                   << "IPC ( min 2% - max 4% ) "
                                   << "";
    // IPC is found in the row above while ipc is not, so a saved code must match the list in its
    // exact case.
    QTest::newRow("inflation ipc, compared exactly") << 3 << 2 << "ipc"
                                                     << "<Nil>"
                                                     << " Invalidité -  Protection contre inflation (ipc) non trouvée";
}

void TestCorvEtat::savedCodes()
{
    QFETCH(int, genre);
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, affiche);
    QFETCH(QString, message);
    // One age serves all the rows; it is the duration row with code 55 that depends on it.
    frmCalc_Corv *f = open(55);
    valid(f, money(120), money(10.80));
    // Sets the reference so that the count of modifications read below, 0 or 1, comes from the
    // procedure called and not from the preparation.
    f->Set_DataChanged_False();
    // Duration, waiting period and own occupation have one list per tier, reached at 0 or 4,
    // whereas inflation is reached at the index itself. Index 6, for example, means duration list
    // 4 but inflation list 6.
    QComboBox *listes[] = {f->cbo_Inval_Duree[index < 4 ? 0 : 4], f->cbo_Inval_Carence[index < 4 ? 0 : 4],
                           f->cbo_Inval_OccProp[index < 4 ? 0 : 4], f->cbo_Inval_Index[index]};
    // Same order as listes, so genre selects a list and its flag together; index 6 with genre 3
    // gives m_bErr_Inval_2_CdIndex.
    bool *erreurs[] = {index < 4 ? &f->m_bErr_Inval_1_NbDuree : &f->m_bErr_Inval_2_NbDuree,
                       index < 4 ? &f->m_bErr_Inval_1_NbCarence : &f->m_bErr_Inval_2_NbCarence,
                       index < 4 ? &f->m_bErr_Inval_1_NbOccPropre : &f->m_bErr_Inval_2_NbOccPropre,
                       index < 4 ? &f->m_bErr_Inval_1_CdIndex : &f->m_bErr_Inval_2_CdIndex};
    // A code found clears the flag an earlier miss left.
    *erreurs[genre] = true;
    // Messages from the opening or from valid() must not be mistaken for those of the lookup.
    MessageBox::clearShown();

    // Three of the procedures take the code as a number and the inflation one takes it as text,
    // hence the conversion of the row's string.
    switch (genre) {
    case 0:
        f->Afficher_CBO_cbo_Inval_Duree_Texte(qint16(code.toInt()), index);
        break;
    case 1:
        f->Afficher_CBO_cbo_Inval_Carence_Texte(qint16(code.toInt()), index);
        break;
    case 2:
        f->Afficher_CBO_cbo_Inval_OccProp_Texte(qint16(code.toInt()), index);
        break;
    default:
        f->Afficher_CBO_cbo_Inval_Index_Texte(code, index);
        break;
    }

    const bool trouve = message.isEmpty();
    QCOMPARE(shownText(listes[genre]), affiche);
    // The flag was true before the call, so a found code must actively lower it; a miss has to
    // leave it raised.
    QCOMPARE(*erreurs[genre], !trouve);
    // A miss counts as a modification, because the submission no longer holds the saved code; a
    // code found again leaves the count at 0.
    QCOMPARE(f->m_iNbModifs, qint16(trouve ? 0 : 1));
    QCOMPARE(shownTexts(), trouve ? QStringList() : QStringList({message}));
    if (!trouve) {
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
        // No call to Set_Save_Print_Selon_Err() is made here: on a miss the lookup itself must
        // close the gate and show the label.
        QVERIFY(!saveAndPrintEnabled(f));
        QVERIFY(shownOnForm(f->lblInvalide));
    }
    // A found code does not itself reopen Save and View/Print.
    QCOMPARE(f->m_bSaveEnabled, trouve);
    // Choosing a row of the list shows it again.
    if (!trouve) {
        // After a miss the list still has its rows, and choosing one replaces <Nil> with the text
        // of that row.
        listes[genre]->setCurrentIndex(0);
        QCOMPARE(shownText(listes[genre]), listes[genre]->itemText(0));
    }
}

void TestCorvEtat::missingCodeWithTheGateClosed()
{
    frmCalc_Corv *f = open(55);
    // The refused class closes the gate before any lookup takes place.
    typeClass(f, QStringLiteral("C"));
    QVERIFY(!f->m_bSaveEnabled);
    // Button 3 lies outside the three that gate() requires to stay enabled, so its state tells
    // whether the toolbar was set again.
    f->cmdToolBar[3]->setEnabled(true);  // as no gate would leave it: the procedure must not touch it
    MessageBox::clearShown();

    f->Afficher_CBO_cbo_Inval_Duree_Texte(55, 0);
    f->Afficher_CBO_cbo_Inval_Carence_Texte(45, 0);

    // Each miss gives its own message, in the order of the calls, even though the gate was already
    // closed.
    QCOMPARE(shownTexts(),
             QStringList({" Invalidité -  Durée (55) non trouvée", " Invalidité -  Carence (45) non trouvée"}));
    // The flags must be raised in this case too; otherwise correcting the class alone would reopen
    // Save with the codes still missing.
    QVERIFY(f->m_bErr_Inval_1_NbDuree);
    QVERIFY(f->m_bErr_Inval_1_NbCarence);
    QVERIFY(f->cmdToolBar[3]->isEnabled());
}

void TestCorvEtat::inputStates()
{
    frmCalc_Corv *f = open();
    for (int i = 0; i < 4; ++i)  // as the reload of a saved submission leaves them
        f->tabGar->setTabEnabled(i, true);
    f->m_b_Gar_VIE_T1 = true;
    f->m_b_Gar_VIE_T1_BAGA_Disp = false;  // 45 and over
    f->m_b_Gar_INVAL_1 = true;
    // Tier 1 is chosen without its inflation protection, so its other inputs must open while the
    // inflation list stays closed.
    f->m_b_Gar_INVAL_1_Index = false;
    f->m_b_Gar_MAL_Base = false;
    f->m_b_Gar_MAL_Redoute = true;
    Colors::setTextColor(f->lbl_Gar_Vie[0], Colors::red());    // chosen: keeps its red
    Colors::setTextColor(f->lbl_Gar_Inval[2], Colors::red());  // not chosen: black
    // Read before the call so that the final comparison shows whether the option's text colour was
    // altered.
    const QColor protectColor = f->opt_Mal_Protect[0]->palette().color(QPalette::WindowText);

    f->Set_Input_Ctrl_Gris_ou_Blanc();

    // From here on, open names this lambda and hides the member function that built the form
    // above. A state needs both the enabled property and the background to agree: a disabled white
    // box is neither open nor closed.
    auto open = [](QWidget *w) { return w->isEnabled() && Colors::backColor(w) == Colors::white(); };
    auto closed = [](QWidget *w) { return !w->isEnabled() && Colors::backColor(w) == Colors::menuBarColor(); };
    QVERIFY(open(f->txt_Vie_Mt[0]));
    QVERIFY(closed(f->txt_Vie_BAGA[0]));
    QVERIFY(isRed(f->lbl_Gar_Vie[0]));
    for (QWidget *w : std::initializer_list<QWidget *>{f->cbo_Inval_Duree[0], f->cbo_Inval_Carence[0],
                                                       f->cbo_Inval_OccProp[0], f->txt_Inval_Mt[0]})
        QVERIFY2(open(w), qPrintable(w->objectName()));
    QVERIFY(closed(f->cbo_Inval_Index[2]));
    QVERIFY(!isRed(f->lbl_Gar_Inval[2]));
    // None of these coverages was chosen above, so their inputs are disabled and take the grey of
    // the menu bar.
    for (QWidget *w : std::initializer_list<QWidget *>{f->txt_Vie_Mt[2], f->txt_Vie_Mt[3], f->txt_Vie_Conj_MMA,
                                                       f->cbo_Inval_Duree[4], f->txt_Inval_Mt[7], f->txt_Inval_Mt[8]})
        QVERIFY2(closed(w), qPrintable(w->objectName()));
    QVERIFY(open(f->txt_Mal_MtRedoute));
    // The options are checked for being disabled but not for a background; their text colour is
    // compared separately.
    for (QRadioButton *option : f->opt_Mal_Protect + f->opt_Mal_Medic)
        QVERIFY(!option->isEnabled());
    QCOMPARE(f->opt_Mal_Protect[0]->palette().color(QPalette::WindowText), protectColor);
}

void TestCorvEtat::requirements_data()
{
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("palier1");
    QTest::addColumn<double>("fge");
    QTest::addColumn<double>("conjointT1");
    QTest::addColumn<QString>("proposant");
    QTest::addColumn<QString>("conjoint");

    // Requirements by measure: R1 to 2 500, R2 to 3 000, R3 beyond; the spouse is older (R4).
    QTest::newRow("life weighs more") << 300000.0 << 2500.0 << 0.0 << 0.0 << "R2"
                                      << "";
    // Tier 1 and overhead make 2 000 + 500 = 2 500, against 200 000 / 100 = 2 000 for life; 2 500
    // is the inclusive top of R1.
    QTest::newRow("disability weighs more") << 200000.0 << 2000.0 << 500.0 << 0.0 << "R1"
                                            << "";
    // 250 000 / 100 equals the 2 500 of tier 1. The result stays R1, whereas adding the two would
    // give 5 000 and R3.
    QTest::newRow("a tie") << 250000.0 << 2500.0 << 0.0 << 0.0 << "R1"
                           << "";
    QTest::newRow("nothing chosen") << 0.0 << 0.0 << 0.0 << 0.0 << "R1"
                                    << "";
    // 400 000 / 100 = 4 000 falls in R3 for the insured. The spouse, aged 60, falls in the band
    // from 51 to 99, where any amount listed gives R4.
    QTest::newRow("a spouse") << 400000.0 << 0.0 << 0.0 << 100000.0 << "R3"
                              << "R4";
}

void TestCorvEtat::requirements()
{
    QFETCH(double, t1);
    QFETCH(double, palier1);
    QFETCH(double, fge);
    QFETCH(double, conjointT1);
    QFETCH(QString, proposant);
    QFETCH(QString, conjoint);
    // Both tables are emptied so that the expected codes depend on the bands inserted below.
    m_fx.tauxDb().exec(QStringLiteral("DELETE FROM tblCorv_Exigence"));
    m_fx.tauxDb().exec(QStringLiteral("DELETE FROM tblCorv_ExigenceTexte"));
    // Each band starts one ten-thousandth above the end of the previous one, so 2 500 belongs to
    // R1 and 2 500.0001 to R2 without overlap.
    const QList<QVariantList> rows{{0, 50, 0.0, 2500.0, "R1"},
                                   {0, 50, 2500.0001, 3000.0, "R2"},
                                   {0, 50, 3000.0001, 99999999.0, "R3"},
                                   {51, 99, 0.0, 99999999.0, "R4"}};
    for (const QVariantList &r : rows) {
        m_fx.tauxDb().exec(QStringLiteral("INSERT INTO tblCorv_Exigence (CorvExig_NbAge_De, CorvExig_NbAge_A, "
                                          "CorvExig_MontantMin, CorvExig_MontantMax, CorvExig_CdExigence) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {r[0], r[1], QVariant::fromValue(money(r[2].toDouble())),
                            QVariant::fromValue(money(r[3].toDouble())), r[4]});
        // The text stored for a requirement is its own code, which lets the results be compared
        // with R1 to R4 directly.
        m_fx.tauxDb().exec(
            QStringLiteral("INSERT INTO tblCorv_ExigenceTexte (CorvExigTxt_CdExigence, CorvExigTxt_Texte) "
                           "VALUES (?, ?)"),
            {r[4], r[4]});
    }
    frmCalc_Corv *f = open(45);
    f->m_VIE_T1_curMtIndem = money(t1);
    f->m_Inval_1_curMtIndem = money(palier1);
    f->m_Inval_FGE_curMtIndem = money(fge);
    f->m_VIE_Conj_T1_curMtIndem = money(conjointT1);
    // Set in every row, even without a spouse's coverage, so the empty result for the spouse comes
    // from the zero amount and not from a missing age.
    f->m_Conj_iAgeDernierAniv = 60;
    MessageBox::clearShown();

    QCOMPARE(f->CALC_Exigence_Proposant(), proposant);
    QCOMPARE(f->CALC_Exigence_Conjoint(), conjoint);
    // No message may appear, including when nothing is chosen or the spouse has no requirement.
    QCOMPARE(shownTexts(), QStringList());
}

QTEST_MAIN(TestCorvEtat)
#include "tst_etat.moc"
