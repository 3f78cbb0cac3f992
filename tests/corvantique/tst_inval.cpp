// The disability section of the Corvantique form as the user meets it: which boxes the client's
// age and occupation class offer, the section's reset and closing, the tiers' option lists, and
// the maxima that the salary and the family give.
#include "Colors.h"
#include "FormFixture.h"
#include "Money.h"

#include <QAbstractItemView>

using namespace corv_form_test;
using clients_test::items;

namespace {

// The form's messages are compared character for character, so line ends and the spaces around the
// texts count.
const QString CrLf = QStringLiteral("\r\n");
const QString Plus5Ans = QStringLiteral(" Occupation Propre = 5 ans,  n'est plus disponible !");

// Enabled for itself: a closed tab disables what it holds without changing it.
bool usable(const QWidget *input)
{
    // isEnabledTo stops at the direct parent, so a disabled tab further up is not counted.
    // isEnabled would report every box of a closed tab as disabled and hide the difference being
    // tested.
    return input->isEnabledTo(input->parentWidget());
}

bool greyedItself(const QWidget *input)
{
    // Both halves must hold: a box that is disabled but still white, or grey but still enabled,
    // does not count as greyed.
    return !usable(input) && Colors::backColor(input) == Colors::menuBarColor();
}

bool whiteItself(const QWidget *input)
{
    return usable(input) && Colors::backColor(input) == Colors::white();
}

bool black(const QWidget *label)
{
    return Colors::textColor(label) == Colors::black();
}

bool blank(const QComboBox *list)
{
    // A list showing the <Nil> marker is not blank. The tests rely on this to tell a choice that
    // was lost from one that was never made.
    return shownText(list).isEmpty();
}

// Puts a box in the state the form's own code leaves it in, without the click a user makes.
void setBox(frmCalc_Corv *f, int i, bool ticked)
{
    // m_b_Posting tells the form that it is setting its own controls; the "form busy" row of picks
    // shows a choice being ignored while it is up. It ends at false, not at its former value, so
    // do not call this with the flag already raised.
    f->m_b_Posting = true;
    f->chk_Inval[i]->setEnabled(true);
    f->chk_Inval[i]->setChecked(ticked);
    f->m_b_Posting = false;
}

void showCode(QComboBox *list, const QVariant &code)
{
    // findData gives -1 for a code the list lacks, and index -1 clears the selection, so a wrong
    // code shows up as a list without a row and not as an error here.
    list->setCurrentIndex(list->findData(code));
    list->setEnabled(true);
    Colors::setBackColor(list, Colors::white());
}

// A tier as its box leaves it once ticked (the tier boxes are tested with the amounts): chosen,
// a benefit of 1 000, the rows of the given codes in its lists, its riders' boxes offered.
void takeTier(frmCalc_Corv *f, int i, qint16 duree, qint16 occPropre = 2)
{
    // i is the tier's index in the arrays: 0 for tier 1 and 4 for tier 2. Anything other than 0
    // writes tier 2's fields. From the tier's index, +1 is its partial rider, +2 its inflation
    // protection and +3 its insurability option; 8 is the overhead coverage.
    const bool un = i == 0;
    setBox(f, i, true);
    (un ? f->m_b_Gar_INVAL_1 : f->m_b_Gar_INVAL_2) = true;
    (un ? f->m_b_INVAL_1_Ctrl_Gar_Accessibles : f->m_b_INVAL_2_Ctrl_Gar_Accessibles) = true;
    (un ? f->m_Inval_1_curMtIndem : f->m_Inval_2_curMtIndem) = dollars(1000);
    (un ? f->m_Inval_1_iNbDuree : f->m_Inval_2_iNbDuree) = duree;
    (un ? f->m_Inval_1_iNbCarence : f->m_Inval_2_iNbCarence) = 14;
    (un ? f->m_Inval_1_iNbOccPropre : f->m_Inval_2_iNbOccPropre) = occPropre;
    // The codes just stored are shown in the lists too, so that fields and controls agree, as they
    // would after real choices.
    showCode(f->cbo_Inval_Duree[i], duree);
    showCode(f->cbo_Inval_Carence[i], 14);
    showCode(f->cbo_Inval_OccProp[i], occPropre);
    // Must come last: which riders are offered depends on the tier's flags and duration set above.
    // A tier paid to 60 opens its inflation box, one paid for 2 years does not.
    f->Set_GAR_INVAL_Disponibles();
}

// The tier's inflation protection as its set-up leaves it.
void takeInflation(frmCalc_Corv *f, int i, const QString &code)
{
    // i is the rider's own box here, 2 for tier 1 and 6 for tier 2, not the index of the tier.
    setBox(f, i, true);
    (i == 2 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index) = true;
    (i == 2 ? f->m_Inval_1_CdIndex : f->m_Inval_2_CdIndex) = code;
    // No code means the rider is ticked but its list not yet answered: blank, enabled and white.
    // inflationListEntered starts from this state.
    if (code.isEmpty()) {
        f->cbo_Inval_Index[i]->setCurrentIndex(-1);
        f->cbo_Inval_Index[i]->setEnabled(true);
        Colors::setBackColor(f->cbo_Inval_Index[i], Colors::white());
    } else {
        showCode(f->cbo_Inval_Index[i], code);
    }
}

// Picks a row as a user does: into the list, its rows dropped down, the arrows to the row, Enter.
void pick(QComboBox *list, const QString &row)
{
    // A row's text must match in full, trailing spaces included. A QVERIFY that fails in this
    // helper marks the test as failed but only leaves the helper, so the calling test runs on.
    const int target = list->findText(row);
    QVERIFY2(target >= 0, qPrintable(row));
    QAbstractItemView *view = list->view();
    if (!view->isVisible()) {
        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Entering a blank inflation list drops it down already.
    if (!view->isVisible())
        QTest::keyClick(list, Qt::Key_F4);
    QVERIFY(view->isVisible());
    // With no current row the index is -1, so the first key is Down. The limit of 10 presses ends
    // the loop if the keys stop moving the selection; the longest way needed in a list of six rows
    // is six.
    for (int pas = 0; view->currentIndex().row() != target && pas < 10; ++pas)
        QTest::keyClick(view, view->currentIndex().row() < target ? Qt::Key_Down : Qt::Key_Up);
    // Enter in the open view counts as a user's choice, for which Qt emits activated.
    // setCurrentIndex does not emit it, which is why the picks are made with keys.
    QTest::keyClick(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!view->isVisible());
}

QStringList classMessages()
{
    // Only the class-change messages are kept, so other messages raised by typing a class do not
    // disturb the comparison. A message with the wrong icon adds an extra entry, which makes the
    // lists differ.
    QStringList out;
    for (const MessageBox::Shown &s : MessageBox::shown())
        if (s.text.startsWith(QLatin1String(" Changement de Classe"))) {
            if (s.icon != MessageBox::Warning)
                out << QStringLiteral("(no exclamation icon)");
            out << s.text;
        }
    return out;
}

QString classMessage(int palier)
{
    // palier is the tier number as displayed, 1 or 2, not the array index 0 or 4. The two line
    // breaks leave an empty line before the sentence.
    return QStringLiteral(" Changement de Classe - Invalidité - Palier %1 ").arg(palier) + CrLf + CrLf + Plus5Ans;
}

}  // namespace

// Most tests have three steps: open the form for an age and a class, put its fields and controls
// into a state with the helpers above, then make one change and compare. The helpers write fields
// directly, so the state they leave must match what the form itself would hold.
class TestCorvInval : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each row of a data table as well, so the fields written directly by one row do
    // not reach the next.
    void init();
    void cleanup();

    // Availability, opening and reset
    void availability_data();
    void availability();
    void lostWithAge_data();
    void lostWithAge();
    void classLeavesTheProfessions();
    void resetOnNewSalary();
    void closing();

    // Option lists
    void durationRows_data();
    void durationRows();
    void durationRowsRebuiltWithAge();
    void durationAndInflation_data();
    void durationAndInflation();
    void picks_data();
    void picks();
    void inflationListEntered_data();
    void inflationListEntered();
    void ownOccupationAfterClass_data();
    void ownOccupationAfterClass();

    // Maxima
    void rooms_data();
    void rooms();
    void maximumBySalary_data();
    void maximumBySalary();
    void maximumWaitsForTheSalary();

private:
    // A man non-smoker of that age with that class typed in.
    frmCalc_Corv *open(qint16 age, const QString &classe);
    // Salary and life T1 entered, the disability tab in front.
    void openTab(frmCalc_Corv *f);
    // Returns the form to use from then on; callers assign it back to f before checking anything.
    frmCalc_Corv *comeBack(frmCalc_Corv *f, qint16 age);
    FormFixture m_fx;
};

void TestCorvInval::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvInval::init()
{
    m_fx.setUp();
}

void TestCorvInval::cleanup()
{
    m_fx.tearDown();
}

frmCalc_Corv *TestCorvInval::open(qint16 age, const QString &classe)
{
    return m_fx.openWithClass(age, classe);
}

void TestCorvInval::openTab(frmCalc_Corv *f)
{
    // The salary and T1 come before the tab: the check below expects tab 1 to be open once both
    // are in, and only then can it be chosen.
    typeAndLeave(f->txtSalaire, QStringLiteral("80000"));
    enterT1(f, QStringLiteral("100000"));
    QVERIFY(f->tabGar->isTabEnabled(1));
    chooseTab(f->tabGar, 1);
    // Messages raised while setting up are dropped, so a later comparison of the whole list sees
    // only the step under test.
    MessageBox::clearShown();
}

frmCalc_Corv *TestCorvInval::comeBack(frmCalc_Corv *f, qint16 age)
{
    return m_fx.comeBack(f, age);
}

// ---------------------------------------------------------------------------------------------
// Availability, opening and reset

void TestCorvInval::availability_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("paliers");  // both tiers, and their inflation protection
    QTest::addColumn<bool>("partiel");  // the partial-disability riders
    QTest::addColumn<bool>("fge");
    QTest::addColumn<bool>("baga");  // the insurability options

    // The rows stand on both sides of each limit. Tiers and inflation protection are offered from
    // 18 to 59 and the insurability options from 18 to 50; partial riders and overhead need those
    // ages for the tiers and class 3A or 4A. So 51 in 2A keeps the tiers and loses the options.
    QTest::newRow("17, 4A") << 17 << "4A" << false << false << false << false;
    QTest::newRow("18, A") << 18 << "A" << true << false << false << true;
    QTest::newRow("18, 4A") << 18 << "4A" << true << true << true << true;
    QTest::newRow("30, 3A") << 30 << "3A" << true << true << true << true;
    QTest::newRow("30, PA") << 30 << "PA" << true << false << false << true;
    QTest::newRow("50, B") << 50 << "B" << true << false << false << true;
    QTest::newRow("51, 2A") << 51 << "2A" << true << false << false << false;
    QTest::newRow("59, 4A") << 59 << "4A" << true << true << true << false;
    QTest::newRow("60, 4A") << 60 << "4A" << false << false << false << false;
}

void TestCorvInval::availability()
{
    QFETCH(int, age);
    QFETCH(QString, classe);
    QFETCH(bool, paliers);
    QFETCH(bool, partiel);
    QFETCH(bool, fge);
    QFETCH(bool, baga);
    frmCalc_Corv *f = open(qint16(age), classe);

    // The flags are listed in the order of the boxes in chk_Inval, tier 1 at 0 to 3, tier 2 at 4
    // to 7 and overhead at 8, so the index printed on failure is also the box number.
    const bool disp[] = {
        f->m_b_Gar_INVAL_1_Disp,       f->m_b_Gar_INVAL_1_Partiel_Disp, f->m_b_Gar_INVAL_1_Index_Disp,
        f->m_b_Gar_INVAL_1_BAGA_Disp,  f->m_b_Gar_INVAL_2_Disp,         f->m_b_Gar_INVAL_2_Partiel_Disp,
        f->m_b_Gar_INVAL_2_Index_Disp, f->m_b_Gar_INVAL_2_BAGA_Disp,    f->m_b_Gar_INVAL_FGE_Disp};
    const bool attendu[] = {paliers, partiel, paliers, baga, paliers, partiel, paliers, baga, fge};
    for (int i = 0; i < 9; ++i)
        QVERIFY2(disp[i] == attendu[i], qPrintable(QString::number(i)));

    // Until tier 1 is ticked only the tier-1 and overhead boxes may be.
    QCOMPARE(usable(f->chk_Inval[0]), paliers);
    QCOMPARE(usable(f->chk_Inval[8]), fge);
    // The available flags may already be true for boxes 1 to 7, yet the boxes stay disabled: a
    // rider waits for its tier, and tier 2 waits for tier 1.
    for (int i = 1; i < 8; ++i)
        QVERIFY2(!usable(f->chk_Inval[i]), qPrintable(QString::number(i)));
    // At 17 or 60 no tier can be taken, so the second half has nothing to tick.
    if (!paliers)
        return;

    // Both tiers ticked, each paid to 60.
    takeTier(f, 0, 60);
    takeTier(f, 4, 60);
    // Boxes 0, 2, 4 and 6 are plainly true because this point is reached only when tiers are
    // offered, and both tiers are paid to 60, a duration that allows inflation protection.
    const bool offert[] = {true, partiel, true, baga, true, partiel, true, baga, fge};
    for (int i = 0; i < 9; ++i)
        QVERIFY2(usable(f->chk_Inval[i]) == offert[i], qPrintable(QString::number(i)));
    for (int i : {0, 4})
        QVERIFY(f->chk_Inval[i]->isChecked());
}

void TestCorvInval::lostWithAge_data()
{
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("apres");
    QTest::addColumn<bool>("paliersPerdus");

    // One year across each limit: 50 to 51 loses only the insurability options, 59 to 60 loses
    // both tiers and all that hangs on them.
    QTest::newRow("50 -> 51: the insurability options") << 50 << 51 << false;
    QTest::newRow("59 -> 60: everything") << 59 << 60 << true;
}

void TestCorvInval::lostWithAge()
{
    QFETCH(int, avant);
    QFETCH(int, apres);
    QFETCH(bool, paliersPerdus);
    // Class 4A is used because the partial riders are offered in it, so age alone explains what is
    // lost.
    frmCalc_Corv *f = open(qint16(avant), QStringLiteral("4A"));
    takeTier(f, 0, 60);
    takeTier(f, 4, 60);
    // Both options chosen, tier 1's refused, tier 2's at 300; both partial riders priced.
    for (int i : {1, 3, 5, 7})
        setBox(f, i, true);
    // setBox changes only the box, so the coverage flags have to be raised separately. At 59 the
    // options are no longer offered; they are forced on here so that their clearing can be seen at
    // 60 as well.
    f->m_b_Gar_INVAL_1_Partiel = f->m_b_Gar_INVAL_2_Partiel = true;
    f->m_b_Gar_INVAL_1_BAGA = f->m_b_Gar_INVAL_2_BAGA = true;
    f->m_Inval_1_BAGA_curMt = dollars(300);
    f->m_bErr_Inval_1_BAGA_Mt = true;
    Colors::setTextColor(f->lbl_Gar_Inval[3], Colors::red());
    // Tier 1's option amount is a Currency and tier 2's is text, so the two are set, and later
    // checked, in different forms.
    f->m_Inval_2_BAGA_curMt = QStringLiteral("300");
    for (Currency *prime :
         {&f->m_Inval_1_BAGA_curPrime_Ann, &f->m_Inval_2_BAGA_curPrime_Mens, &f->m_Inval_1_Partiel_curPrime_Ann,
          &f->m_Inval_2_Partiel_curPrime_Mens, &f->m_Inval_1_curPrime_Ann, &f->m_Inval_2_curPrime_Mens})
        *prime = dollars(12);
    f->m_bErr_Inval_2_Mt = true;
    Colors::setTextColor(f->lbl_Gar_Inval[4], Colors::red());

    f = comeBack(f, qint16(apres));

    // The options go in both rows, with their ticks and any red label.
    for (int i : {3, 7}) {
        QVERIFY(!usable(f->chk_Inval[i]));
        QVERIFY(!f->chk_Inval[i]->isChecked());
        QVERIFY(black(f->lbl_Gar_Inval[i]));
    }
    QVERIFY(!f->m_b_Gar_INVAL_1_BAGA);
    QVERIFY(!f->m_b_Gar_INVAL_2_BAGA);
    QVERIFY(!f->m_bErr_Inval_1_BAGA_Mt);
    QCOMPARE(f->m_Inval_1_BAGA_curMt, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    QCOMPARE(f->m_Inval_1_BAGA_curPrime_Ann, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curPrime_Mens, Currency());

    QCOMPARE(f->m_b_Gar_INVAL_1, !paliersPerdus);
    QCOMPARE(f->m_b_Gar_INVAL_2, !paliersPerdus);
    QCOMPARE(f->chk_Inval[0]->isChecked(), !paliersPerdus);
    // From 50 to 51 the tiers must survive with their amount of 1 000 and an open partial box; the
    // checks after this block apply only to the loss of everything.
    if (!paliersPerdus) {
        QVERIFY(usable(f->chk_Inval[1]));
        QCOMPARE(f->m_Inval_1_curMtIndem, dollars(1000));
        return;
    }
    for (int i = 0; i < 9; ++i) {
        QVERIFY2(!usable(f->chk_Inval[i]), qPrintable(QString::number(i)));
        QVERIFY2(!f->chk_Inval[i]->isChecked(), qPrintable(QString::number(i)));
    }
    QVERIFY(!f->m_b_Gar_INVAL_1_Partiel);
    QVERIFY(!f->m_b_Gar_INVAL_2_Partiel);
    QVERIFY(!f->m_bErr_Inval_2_Mt);
    QVERIFY(black(f->lbl_Gar_Inval[4]));
    // Code 0 stands for no choice, so the durations, waiting periods and own-occupation periods
    // all return to it.
    for (qint16 code : {f->m_Inval_1_iNbDuree, f->m_Inval_1_iNbCarence, f->m_Inval_1_iNbOccPropre,
                        f->m_Inval_2_iNbDuree, f->m_Inval_2_iNbCarence, f->m_Inval_2_iNbOccPropre})
        QCOMPARE(code, qint16(0));
    for (Currency montant :
         {f->m_Inval_1_curMtIndem, f->m_Inval_2_curMtIndem, f->m_Inval_1_curPrime_Ann, f->m_Inval_2_curPrime_Mens,
          f->m_Inval_1_Partiel_curPrime_Ann, f->m_Inval_2_Partiel_curPrime_Mens})
        QCOMPARE(montant, Currency());
    // The inflation lists must end both empty and greyed, since the tiers they belong to are gone.
    for (int i : {2, 6}) {
        QVERIFY(blank(f->cbo_Inval_Index[i]));
        QVERIFY(greyedItself(f->cbo_Inval_Index[i]));
    }
}

void TestCorvInval::classLeavesTheProfessions()
{
    // At 30 the age allows everything, so what disappears below is due to the class alone.
    frmCalc_Corv *f = open(30, QStringLiteral("4A"));
    takeTier(f, 0, 2);
    takeTier(f, 4, 2);
    // Boxes 1 and 5 are the partial riders and 8 is overhead, the three that depend on class 3A or
    // 4A.
    for (int i : {1, 5, 8})
        setBox(f, i, true);
    f->m_b_Gar_INVAL_1_Partiel = f->m_b_Gar_INVAL_2_Partiel = true;
    f->m_Inval_1_Partiel_curPrime_Ann = f->m_Inval_2_Partiel_curPrime_Mens = dollars(25);

    typeClass(f, QStringLiteral("B"));

    for (int i : {1, 5, 8}) {
        QVERIFY2(!usable(f->chk_Inval[i]), qPrintable(QString::number(i)));
        QVERIFY2(!f->chk_Inval[i]->isChecked(), qPrintable(QString::number(i)));
    }
    QVERIFY(!f->m_b_Gar_INVAL_1_Partiel);
    QVERIFY(!f->m_b_Gar_INVAL_2_Partiel);
    QCOMPARE(f->m_Inval_1_Partiel_curPrime_Ann, Currency());
    QCOMPARE(f->m_Inval_2_Partiel_curPrime_Mens, Currency());
    // The tiers stay, and so do their insurability options' boxes.
    QVERIFY(f->m_b_Gar_INVAL_1);
    // Box 7 stays open because the insurability options depend on age and not on class: 30 in
    // class B still has them.
    QVERIFY(usable(f->chk_Inval[4]));
    QVERIFY(usable(f->chk_Inval[7]));
}

void TestCorvInval::resetOnNewSalary()
{
    frmCalc_Corv *f = open(30, QStringLiteral("4A"));
    // openTab enters a salary of 80 000, so the 90 000 typed later is a change of salary and not a
    // first entry.
    openTab(f);
    takeTier(f, 0, 60);
    takeTier(f, 4, 65);
    takeInflation(f, 2, QStringLiteral("IPC"));
    for (int i : {1, 3, 5, 7, 8})
        setBox(f, i, true);
    // Only some of the coverages have their flag raised although more boxes are ticked. The reset
    // must clear boxes, flags and amounts each in their own right.
    f->m_b_Gar_INVAL_FGE = f->m_b_Gar_INVAL_2_BAGA = f->m_b_Gar_INVAL_1_Partiel = true;
    f->m_Inval_FGE_curMtIndem = dollars(500);
    f->m_Inval_2_BAGA_curMt = QStringLiteral("200");
    f->m_Inval_1_BAGA_curMt = dollars(100);
    for (Currency *prime :
         {&f->m_Inval_1_curPrime_Ann, &f->m_Inval_1_Index_curPrime_Mens, &f->m_Inval_2_Index_curPrime_Mens,
          &f->m_Inval_2_BAGA_curPrime_Ann, &f->m_Inval_FGE_curPrime_Mens, &f->m_Inval_S_Tot_curPrime_Ann})
        *prime = dollars(40);
    // 0 and 4 are the tiers' amounts, 3 and 7 the options' and 8 the overhead's; the other riders
    // have no amount checked here.
    for (int i : {0, 3, 4, 7, 8})
        f->txt_Inval_Mt[i]->setText(QStringLiteral("1 000 $"));
    for (QLineEdit *box : f->txt_Inval_MtPrimeMens)
        box->setText(QStringLiteral("3,60 $"));
    // Tier 2's waiting period as a reload leaves a code its list lacks.
    f->cbo_Inval_Carence[4]->setCurrentIndex(-1);
    f->cbo_Inval_Carence[4]->setPlaceholderText(QStringLiteral("<Nil>"));
    f->m_bErr_Inval_2_NbCarence = f->m_bErr_Inval_1_Mt = f->m_bErr_Inval_FGE_Mt = true;
    for (int i : {0, 8})
        Colors::setTextColor(f->lbl_Gar_Inval[i], Colors::red());

    // Leaving the salary box with a new value is the single action that sets off the reset.
    typeAndLeave(f->txtSalaire, QStringLiteral("90000"));

    // Exactly one message is expected, however many coverages were cleared.
    QCOMPARE(shownTexts(), QStringList{QStringLiteral(" Changement de salaire ") + CrLf + CrLf
                                       + QStringLiteral(" Ré-initialisation de la section INVALIDITÉ ")});
    for (int i = 0; i < 9; ++i) {
        QVERIFY2(!f->chk_Inval[i]->isChecked(), qPrintable(QString::number(i)));
        QVERIFY2(f->txt_Inval_MtPrimeMens[i]->text().isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(black(f->lbl_Gar_Inval[i]), qPrintable(QString::number(i)));
    }
    for (int i : {0, 3, 4, 7, 8})
        QVERIFY(f->txt_Inval_Mt[i]->text().isEmpty());
    for (int i : {0, 4}) {
        QVERIFY(blank(f->cbo_Inval_Duree[i]));
        QVERIFY(blank(f->cbo_Inval_Carence[i]));
        QVERIFY(blank(f->cbo_Inval_OccProp[i]));
    }
    QVERIFY(blank(f->cbo_Inval_Index[2]));
    // The lists keep their rows.
    QCOMPARE(f->cbo_Inval_Carence[4]->count(), 6);

    // The section's own flag and the two tiers' access flags fall with the coverage flags, so
    // nothing stays open for entry after a reset.
    for (bool choisi : {f->m_b_Gar_INVAL_1, f->m_b_Gar_INVAL_1_Partiel, f->m_b_Gar_INVAL_1_Index, f->m_b_Gar_INVAL_2,
                        f->m_b_Gar_INVAL_2_BAGA, f->m_b_Gar_INVAL_FGE, f->m_b_INVAL_Enabled,
                        f->m_b_INVAL_1_Ctrl_Gar_Accessibles, f->m_b_INVAL_2_Ctrl_Gar_Accessibles, f->m_bErr_Inval_1_Mt,
                        f->m_bErr_Inval_FGE_Mt, f->m_bErr_Inval_2_NbCarence})
        QVERIFY(!choisi);
    for (Currency montant :
         {f->m_Inval_1_curMtIndem, f->m_Inval_2_curMtIndem, f->m_Inval_FGE_curMtIndem, f->m_Inval_1_BAGA_curMt,
          f->m_Inval_1_curPrime_Ann, f->m_Inval_1_Index_curPrime_Mens, f->m_Inval_2_Index_curPrime_Mens,
          f->m_Inval_2_BAGA_curPrime_Ann, f->m_Inval_FGE_curPrime_Mens, f->m_Inval_S_Tot_curPrime_Ann})
        QCOMPARE(montant, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    QVERIFY(f->m_Inval_1_CdIndex.isEmpty());
    QCOMPARE(f->m_Inval_2_iNbDuree, qint16(0));
    QCOMPARE(f->m_Inval_1_iNbOccPropre, qint16(0));
    // The tab stays as the salary left it; the new salary's maximum is in.
    QVERIFY(f->tabGar->isTabEnabled(1));
    // The reset clears the amounts but not the maximum, which is worked out again for 90 000 with
    // no spouse and no children.
    QCOMPARE(f->m_cur_Inval_Max_Revenu, mod_Corv::CALC_Corv_Indemnite_Max_Salaire(dollars(90000), false, 0));
}

void TestCorvInval::closing()
{
    frmCalc_Corv *f = open(30, QStringLiteral("4A"));
    openTab(f);
    takeTier(f, 0, 60);
    takeTier(f, 4, 60);
    takeInflation(f, 6, QStringLiteral("Fixe"));
    setBox(f, 8, true);
    // The amount boxes are opened and whitened by hand, so that finding them grey below proves the
    // closing did it.
    for (int i : {0, 3, 4, 7, 8}) {
        f->txt_Inval_Mt[i]->setEnabled(true);
        Colors::setBackColor(f->txt_Inval_Mt[i], Colors::white());
    }

    // Closing only withdraws access, unlike the reset after a new salary: boxes are disabled and
    // greyed while ticks and choices stay.
    f->Set_INVAL_Enabled(false);

    QVERIFY(!f->m_b_INVAL_Enabled);
    QVERIFY(!f->m_b_INVAL_1_Ctrl_Gar_Accessibles);
    QVERIFY(!f->m_b_INVAL_2_Ctrl_Gar_Accessibles);
    for (int i = 0; i < 9; ++i)
        QVERIFY2(!usable(f->chk_Inval[i]), qPrintable(QString::number(i)));
    // The boxes ticked at the start must still be ticked though disabled, so closing the section
    // does not lose the quote.
    for (int i : {0, 4, 6, 8})
        QVERIFY2(f->chk_Inval[i]->isChecked(), qPrintable(QString::number(i)));
    for (int i : {0, 3, 4, 7, 8})
        QVERIFY(greyedItself(f->txt_Inval_Mt[i]));
    for (int i : {0, 4}) {
        QVERIFY(greyedItself(f->cbo_Inval_Duree[i]));
        QVERIFY(greyedItself(f->cbo_Inval_Carence[i]));
        QVERIFY(greyedItself(f->cbo_Inval_OccProp[i]));
    }
    // Tier 1's inflation list was not taken in this test and must be grey just like tier 2's,
    // which was.
    QVERIFY(greyedItself(f->cbo_Inval_Index[2]));
    QVERIFY(greyedItself(f->cbo_Inval_Index[6]));
    // What the boxes show and the tab are left alone.
    QCOMPARE(shownText(f->cbo_Inval_Duree[4]), QStringLiteral("à 60 ans"));
    QVERIFY(f->tabGar->isTabEnabled(1));
    QCOMPARE(f->tabGar->currentIndex(), 1);
}

// ---------------------------------------------------------------------------------------------
// Option lists

void TestCorvInval::durationRows_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("codes");

    const QStringList cinq = {"2 ans", "5 ans", "à 55 ans", "à 60 ans", "à 65 ans"};
    const QStringList quatre = {"2 ans", "5 ans", "à 60 ans", "à 65 ans"};
    // 54 and 55 stand on both sides of the one change in the list: a benefit paid to 55 is last
    // sold at 54, after which four rows are left instead of five.
    QTest::newRow("18") << 18 << cinq << QList<int>{2, 5, 55, 60, 65};
    QTest::newRow("54") << 54 << cinq << QList<int>{2, 5, 55, 60, 65};
    QTest::newRow("55") << 55 << quatre << QList<int>{2, 5, 60, 65};
    QTest::newRow("59") << 59 << quatre << QList<int>{2, 5, 60, 65};
}

void TestCorvInval::durationRows()
{
    QFETCH(int, age);
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, codes);
    frmCalc_Corv *f = open(qint16(age), QStringLiteral("A"));
    for (int i : {0, 4}) {
        QComboBox *list = f->cbo_Inval_Duree[i];
        QCOMPARE(items(list), rows);
        // The codes behind the rows are compared as well as the texts, since the code is what is
        // stored: "à 60 ans" carries 60 and "2 ans" carries 2.
        QList<int> stored;
        for (int r = 0; r < list->count(); ++r)
            stored << list->itemData(r).toInt();
        QCOMPARE(stored, codes);
        // Filling the list must not select its first row, or a duration would appear that nobody
        // chose.
        QVERIFY(blank(list));
    }
}

void TestCorvInval::durationRowsRebuiltWithAge()
{
    frmCalc_Corv *f = open(54, QStringLiteral("A"));
    takeTier(f, 0, 60);
    // 55 is still sold at 54, so this is a valid choice until the client comes back a year older.
    // Tier 1 at 60 is the control case, which must not be disturbed.
    takeTier(f, 4, 55);

    f = comeBack(f, 55);

    for (int i : {0, 4})
        QCOMPARE(items(f->cbo_Inval_Duree[i]), (QStringList{"2 ans", "5 ans", "à 60 ans", "à 65 ans"}));
    // Tier 1 keeps its row; tier 2's duration is no longer sold and is marked for a new choice.
    QCOMPARE(shownText(f->cbo_Inval_Duree[0]), QStringLiteral("à 60 ans"));
    // The code is checked as well as the text: "à 60 ans" moves from index 3 to index 2, so the
    // row has to be found again by its code.
    QCOMPARE(f->cbo_Inval_Duree[0]->currentData().toInt(), 60);
    QVERIFY(!f->m_bErr_Inval_1_NbDuree);
    QCOMPARE(shownText(f->cbo_Inval_Duree[4]), QStringLiteral("<Nil>"));
    QVERIFY(f->m_bErr_Inval_2_NbDuree);
}

void TestCorvInval::durationAndInflation_data()
{
    QTest::addColumn<int>("palier");
    QTest::addColumn<int>("avant");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("inflation");  // the rider's box offered after the pick

    // The rows cross the border both ways. Inflation protection goes with a benefit paid to an age
    // (55, 60 or 65) and not with one paid for 2 or 5 years.
    QTest::newRow("tier 1, to 60 -> 5 years") << 0 << 60 << "5 ans" << 5 << false;
    QTest::newRow("tier 1, 2 years -> to 60") << 0 << 2 << "à 60 ans" << 60 << true;
    QTest::newRow("tier 2, 5 years -> to 55") << 4 << 5 << "à 55 ans" << 55 << true;
    QTest::newRow("tier 2, to 65 -> 2 years") << 4 << 65 << "2 ans" << 2 << false;
}

void TestCorvInval::durationAndInflation()
{
    QFETCH(int, palier);
    QFETCH(int, avant);
    QFETCH(QString, ligne);
    QFETCH(int, code);
    QFETCH(bool, inflation);
    frmCalc_Corv *f = open(40, QStringLiteral("A"));
    openTab(f);
    // Tier 1 is always taken, since tier 2 depends on it. When tier 2 is under test, tier 1 simply
    // stays at 60.
    takeTier(f, 0, palier == 0 ? qint16(avant) : 60);
    if (palier == 4)
        takeTier(f, 4, qint16(avant));
    const int rider = palier + 2;
    // The rider is put on only where the starting duration allows it, so that its removal can be
    // seen when the pick shortens the duration.
    if (avant >= 55)
        takeInflation(f, rider, QStringLiteral("Fixe"));
    // A reference to the form's field and not a copy, so the check after the pick reads the new
    // value. It is raised first to show that a valid choice lowers it.
    bool &erreur = palier == 0 ? f->m_bErr_Inval_1_NbDuree : f->m_bErr_Inval_2_NbDuree;
    erreur = true;
    const qint16 modifs = f->m_iNbModifs;

    pick(f->cbo_Inval_Duree[palier], ligne);

    QCOMPARE(palier == 0 ? f->m_Inval_1_iNbDuree : f->m_Inval_2_iNbDuree, qint16(code));
    QVERIFY(!erreur);
    // One pick counts as one change, even when it also takes the inflation rider away.
    QCOMPARE(f->m_iNbModifs, qint16(modifs + 1));
    QCOMPARE(shownText(f->cbo_Inval_Duree[palier]), ligne);
    QCOMPARE(usable(f->chk_Inval[rider]), inflation);
    if (!inflation) {
        QVERIFY(!f->chk_Inval[rider]->isChecked());
        QVERIFY(!(palier == 0 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index));
    }
}

void TestCorvInval::picks_data()
{
    QTest::addColumn<int>("liste");  // 0 waiting period, 1 own occupation
    QTest::addColumn<int>("palier");
    QTest::addColumn<bool>("palier1");  // tier 1 chosen
    QTest::addColumn<bool>("posting");  // the form busy setting its own controls
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<int>("code");  // stored after the pick
    QTest::addColumn<int>("compte");

    // compte is how many changes the pick adds. Where it is 0 the stored code must still be the
    // one takeTier put there: 14 for the waiting period, 2 for own occupation.
    QTest::newRow("waiting period, tier 1") << 0 << 0 << true << false << "90 jours" << 90 << 1;
    QTest::newRow("waiting period, tier 2") << 0 << 4 << true << false << "180 jours" << 180 << 1;
    QTest::newRow("waiting period, form busy") << 0 << 0 << true << true << "30 jours" << 14 << 0;
    QTest::newRow("own occupation, tier 1") << 1 << 0 << true << false << "5 ans" << 5 << 1;
    QTest::newRow("own occupation, tier 2") << 1 << 4 << true << false << "5 ans" << 5 << 1;
    QTest::newRow("own occupation, tier 2 without tier 1") << 1 << 4 << false << false << "5 ans" << 2 << 0;
}

void TestCorvInval::picks()
{
    QFETCH(int, liste);
    QFETCH(int, palier);
    QFETCH(bool, palier1);
    QFETCH(bool, posting);
    QFETCH(QString, ligne);
    QFETCH(int, code);
    QFETCH(int, compte);
    frmCalc_Corv *f = open(40, QStringLiteral("4A"));
    openTab(f);
    takeTier(f, 0, 2);
    if (palier == 4)
        takeTier(f, 4, 2);
    // Set after the tiers because takeTier raises this flag. Lowering it here gives the case of
    // tier 2 set up without tier 1, in which the pick must be ignored.
    f->m_b_Gar_INVAL_1 = palier1;
    const bool un = palier == 0;
    bool &erreur = liste == 0 ? (un ? f->m_bErr_Inval_1_NbCarence : f->m_bErr_Inval_2_NbCarence)
                              : (un ? f->m_bErr_Inval_1_NbOccPropre : f->m_bErr_Inval_2_NbOccPropre);
    erreur = true;
    const qint16 modifs = f->m_iNbModifs;

    // Raised only around the pick, because setBox inside takeTier puts it back to false.
    f->m_b_Posting = posting;
    pick(liste == 0 ? f->cbo_Inval_Carence[palier] : f->cbo_Inval_OccProp[palier], ligne);
    f->m_b_Posting = false;

    const qint16 stocke = liste == 0 ? (un ? f->m_Inval_1_iNbCarence : f->m_Inval_2_iNbCarence)
                                     : (un ? f->m_Inval_1_iNbOccPropre : f->m_Inval_2_iNbOccPropre);
    QCOMPARE(stocke, qint16(code));
    QCOMPARE(f->m_iNbModifs, qint16(modifs + compte));
    // An ignored pick must leave the error flag up; only a pick that was stored lowers it.
    QCOMPARE(erreur, compte == 0);
}

void TestCorvInval::inflationListEntered_data()
{
    QTest::addColumn<int>("rider");
    QTest::newRow("tier 1") << 2;
    QTest::newRow("tier 2") << 6;
}

void TestCorvInval::inflationListEntered()
{
    QFETCH(int, rider);
    frmCalc_Corv *f = open(40, QStringLiteral("A"));
    openTab(f);
    takeTier(f, 0, 60);
    if (rider == 6)
        takeTier(f, 4, 60);
    // An empty code gives a ticked rider with a blank open list, the one state in which entering
    // the list is expected to propose a row.
    takeInflation(f, rider, QString());
    QComboBox *list = f->cbo_Inval_Index[rider];
    QString &code = rider == 2 ? f->m_Inval_1_CdIndex : f->m_Inval_2_CdIndex;
    bool &erreur = rider == 2 ? f->m_bErr_Inval_1_CdIndex : f->m_bErr_Inval_2_CdIndex;
    erreur = true;
    const qint16 modifs = f->m_iNbModifs;

    // Giving the list the focus is the whole action here; no key is pressed and no row is picked
    // yet.
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();

    QCOMPARE(shownText(list), QStringLiteral("4% Fixe pendant 10 ans"));
    QVERIFY(list->view()->isVisible());
    // Entering the blank list shows a first row and adds one change, but the code stays empty and
    // the error up until a row is really picked.
    QCOMPARE(f->m_iNbModifs, qint16(modifs + 1));
    QVERIFY(code.isEmpty());

    // The list is already dropped down, so pick goes straight to the arrow keys. Its choice adds
    // the second change, hence modifs + 2.
    pick(list, QStringLiteral("IPC ( min 2% - max 4% ) "));

    QCOMPARE(code, QStringLiteral("IPC"));
    QVERIFY(!erreur);
    QCOMPARE(f->m_iNbModifs, qint16(modifs + 2));

    // Back into a list that shows a row: nothing drops down, nothing counts.
    f->cbo_Inval_Duree[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(f->m_iNbModifs, qint16(modifs + 2));
    QCOMPARE(shownText(list), QStringLiteral("IPC ( min 2% - max 4% ) "));
}

void TestCorvInval::ownOccupationAfterClass_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<int>("occ1");  // 0: the tier is not chosen
    QTest::addColumn<int>("occ2");
    QTest::addColumn<QStringList>("messages");

    // A tier at 5 years is cut to 2, with one message for it, when the new class is neither 3A nor
    // 4A. With both tiers at 5, as in 4A to 2A, two messages come, tier 1's first; in 3A both keep
    // their 5 years in silence.
    QTest::newRow("4A -> A, tier 1 at 5 years") << "4A"
                                                << "A" << 5 << 2 << QStringList{classMessage(1)};
    QTest::newRow("3A -> B, tier 2 at 5 years") << "3A"
                                                << "B" << 2 << 5 << QStringList{classMessage(2)};
    QTest::newRow("4A -> 2A, both at 5 years") << "4A"
                                               << "2A" << 5 << 5 << QStringList{classMessage(1), classMessage(2)};
    QTest::newRow("4A -> 3A, both at 5 years") << "4A"
                                               << "3A" << 5 << 5 << QStringList();
    QTest::newRow("A -> 3A, tier 1 only") << "A"
                                          << "3A" << 2 << 0 << QStringList();
}

void TestCorvInval::ownOccupationAfterClass()
{
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QFETCH(int, occ1);
    QFETCH(int, occ2);
    QFETCH(QStringList, messages);
    frmCalc_Corv *f = open(40, avant);
    takeTier(f, 0, 2, qint16(occ1));
    if (occ2 != 0)
        takeTier(f, 4, 2, qint16(occ2));
    QComboBox *liste4 = f->cbo_Inval_OccProp[4];
    // Taken before the class changes: when tier 2 is not chosen, its list must come out in exactly
    // this state and colour, whatever the new class.
    const bool liste4Ouverte = usable(liste4);
    const QColor liste4Couleur = Colors::backColor(liste4);
    const qint16 modifs = f->m_iNbModifs;

    typeClass(f, apres);

    QCOMPARE(classMessages(), messages);
    // The correction made by the form is not counted as a change made by the user.
    QCOMPARE(f->m_iNbModifs, modifs);
    const bool pro = apres.endsWith(QLatin1String("3A")) || apres.endsWith(QLatin1String("4A"));
    // For 4A to A with 5 years, pro is false and 2 is expected; for 4A to 3A the 5 is kept.
    const int attendu1 = pro ? occ1 : 2;
    QCOMPARE(f->m_Inval_1_iNbOccPropre, qint16(attendu1));
    QCOMPARE(f->cbo_Inval_OccProp[0]->currentData().toInt(), attendu1);
    // Outside 3A and 4A only 2 years is left, so the list is greyed; within them it must be open
    // and white, also on arriving from class A.
    QVERIFY(pro ? whiteItself(f->cbo_Inval_OccProp[0]) : greyedItself(f->cbo_Inval_OccProp[0]));
    if (occ2 == 0) {
        QCOMPARE(usable(liste4), liste4Ouverte);
        QCOMPARE(Colors::backColor(liste4), liste4Couleur);
        return;
    }
    const int attendu2 = pro ? occ2 : 2;
    QCOMPARE(f->m_Inval_2_iNbOccPropre, qint16(attendu2));
    QCOMPARE(shownText(liste4), attendu2 == 5 ? QStringLiteral("5 ans") : QStringLiteral("2 ans"));
    QVERIFY(pro ? whiteItself(liste4) : greyedItself(liste4));
}

// ---------------------------------------------------------------------------------------------
// Maxima

void TestCorvInval::rooms_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<int>("fge");
    QTest::addColumn<int>("room1");
    QTest::addColumn<int>("room2");
    QTest::addColumn<int>("roomFge");
    QTest::addColumn<QString>("shown");  // the maximum as the tiers' tool tip quotes it

    // For the row with overhead, 8 000 less tier 2's 1 000 leaves 7 000, but 6 000 less 1 000 and
    // 3 000 leaves 2 000, and the lower is tier 1's room. Tier 2 keeps its 8 000, while overhead
    // has 6 000 - 1 000 = 5 000.
    QTest::newRow("nothing chosen") << 4000 << 0 << 0 << 0 << 4000 << 4000 << 6000 << fr("4 000");
    QTest::newRow("overhead and tier 2") << 8000 << 0 << 1000 << 3000 << 2000 << 8000 << 5000 << fr("8 000");
    QTest::newRow("tier 1 at the maximum") << 2000 << 2000 << 0 << 0 << 2000 << 0 << 4000 << fr("2 000");
    // The room is not stopped at zero: a maximum of 3 000 with 4 000 already in tier 2 gives tier
    // 1 a room of -1 000.
    QTest::newRow("room used up") << 3000 << 0 << 4000 << 0 << -1000 << 3000 << 2000 << fr("3 000");
    QTest::newRow("no maximum") << 0 << 0 << 0 << 500 << 0 << 0 << 6000 << fr("0");
}

void TestCorvInval::rooms()
{
    QFETCH(int, maximum);
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(int, fge);
    QFETCH(int, room1);
    QFETCH(int, room2);
    QFETCH(int, roomFge);
    QFETCH(QString, shown);
    frmCalc_Corv *f = open(40, QStringLiteral("4A"));
    // The four inputs are written directly and the calculation called by hand, so the rows can
    // hold combinations that the boxes might not accept.
    f->m_cur_Inval_Max_Revenu = dollars(maximum);
    f->m_Inval_1_curMtIndem = dollars(p1);
    f->m_Inval_2_curMtIndem = dollars(p2);
    f->m_Inval_FGE_curMtIndem = dollars(fge);

    f->CALC_MAX_Inval_Mt_1_2_FGE();

    QCOMPARE(f->m_curMtMax_Inval_1, dollars(room1));
    QCOMPARE(f->m_curMtMax_Inval_2, dollars(room2));
    QCOMPARE(f->m_curMtMax_Inval_FGE, dollars(roomFge));
    // The tool tip quotes the overall maximum, not the room left: with 4 000 in tier 2 it still
    // says 3 000.
    for (int i : {0, 4})
        QCOMPARE(f->txt_Inval_Mt[i]->toolTip(), QStringLiteral(" Maximum (Palier 1 + Palier 2 )= ") + shown);
    // The 6 000 for the tiers and overhead together is a fixed limit, the same in all rows
    // whatever the salary maximum.
    QCOMPARE(f->txt_Inval_Mt[8]->toolTip(),
             QStringLiteral(" Maximum (Palier 1 + Palier 2 + Mt FGE ) = ") + fr("6 000"));
    for (int i : {3, 7})
        QCOMPARE(f->txt_Inval_Mt[i]->toolTip(),
                 QStringLiteral(" Minimum : ") + fr("100") + QStringLiteral(" / Maximum : ") + fr("500"));
}

void TestCorvInval::maximumBySalary_data()
{
    QTest::addColumn<int>("salaire");
    QTest::addColumn<bool>("conjoint");
    QTest::addColumn<int>("enfants");

    QTest::newRow("alone") << 80000 << false << 0;
    QTest::newRow("spouse") << 80000 << true << 0;
    QTest::newRow("two children") << 120000 << false << 2;
    QTest::newRow("spouse and a child") << 47500 << true << 1;
}

void TestCorvInval::maximumBySalary()
{
    QFETCH(int, salaire);
    QFETCH(bool, conjoint);
    QFETCH(int, enfants);
    frmCalc_Corv *f = open(40, QStringLiteral("A"));
    // Before a salary is given there is no maximum to quote, so the tip must be empty and not show
    // zero.
    QVERIFY(f->txt_Inval_Mt[0]->toolTip().isEmpty());

    typeAndLeave(f->txtSalaire, QString::number(salaire));
    // The family is entered after the salary, so the maximum already worked out has to be renewed
    // by each of these entries.
    if (conjoint)
        tick(f->chk_Conjoint_PAC[0]);
    if (enfants != 0) {
        // The children's box is ticked before their number is typed, in the order a user meets
        // them.
        tick(f->chk_Conjoint_PAC[1]);
        typeAndLeave(f->txt_Nb_PAC, QString::number(enfants));
    }

    const Currency maximum = mod_Corv::CALC_Corv_Indemnite_Max_Salaire(dollars(salaire), conjoint, qint16(enfants));
    // A maximum of zero would let the comparisons below pass on a form that had calculated
    // nothing.
    QVERIFY(maximum > Currency());
    QCOMPARE(f->m_cur_Inval_Max_Revenu, maximum);
    // With no amount chosen yet, each tier has the whole maximum as its room.
    QCOMPARE(f->m_curMtMax_Inval_1, maximum);
    QCOMPARE(f->m_curMtMax_Inval_2, maximum);
    QCOMPARE(f->m_curMtMax_Inval_FGE, dollars(6000));
    QCOMPARE(f->txt_Inval_Mt[4]->toolTip(),
             QStringLiteral(" Maximum (Palier 1 + Palier 2 )= ") + Money::formatDevise(maximum, 0));
}

void TestCorvInval::maximumWaitsForTheSalary()
{
    frmCalc_Corv *f = open(40, QStringLiteral("A"));

    // The spouse is ticked before any salary, the reverse of maximumBySalary: the family alone
    // must not produce a maximum or a tool tip.
    tick(f->chk_Conjoint_PAC[0]);

    QCOMPARE(f->m_cur_Inval_Max_Revenu, Currency());
    QVERIFY(f->txt_Inval_Mt[0]->toolTip().isEmpty());

    typeAndLeave(f->txtSalaire, QStringLiteral("80000"));
    // The spouse ticked earlier must be taken into account once the salary arrives, hence true in
    // the expected calculation.
    QCOMPARE(f->m_cur_Inval_Max_Revenu, mod_Corv::CALC_Corv_Indemnite_Max_Salaire(dollars(80000), true, 0));
}

// Builds this file as a test program of its own; the generated moc code is included here because
// the class is declared in this source file.
QTEST_MAIN(TestCorvInval)
#include "tst_inval.moc"
