// The insured's life coverages on the Corvantique form, entered as a user does: which boxes an
// age may use, the T1 amount and its insurability option, accidental death and dismemberment
// (MMA) for the insured and the spouse, and the tabs a valid T1 amount opens.
#include "Colors.h"
#include "FormFixture.h"
#include "Money.h"
#include "Primes.h"

using namespace corv_form_test;

namespace {

// What the rate module charges a man non-smoker for T1, and the rate it hands back.
Currency primeT1(qint64 montant, qint16 age, Currency *taux = nullptr)
{
    // The rate module always writes the rate here, so a local receives it and is copied out only
    // for callers that passed a pointer. Tests that price the option need that rate, because
    // CALC_CORV_BAGA takes it as its second argument.
    Currency t;
    const Currency prime = mod_Corv::CALC_CORV_VIE_T1(dollars(montant), age, "H", "Non", t);
    if (taux)
        *taux = t;
    return prime;
}

}  // namespace

// Qt Test runs init() before and cleanup() after each data row, so every row starts from a fresh
// setUp() of the fixture. A slot with a matching _data slot runs once per row. Expected premiums
// come from the rate module itself, so these tests check what the form does with a premium, not
// the tariff figures.
class TestCorvVie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void optionDroppedAt45();
    void lifeDroppedAt65();
    void mandatoryLifeWithdrawn_data();
    void mandatoryLifeWithdrawn();
    void t1Amount_data();
    void t1Amount();
    void t1OpensTheOtherTabs_data();
    void t1OpensTheOtherTabs();
    void t1Unticked();
    void amountBoxKeys();
    void boxesSetByTheForm();
    void option_data();
    void option();
    void optionFollowsT1();
    void optionAfterFailedT1Lookup();
    void mma_data();
    void mma();
    void mmaUnticked();
    void spouseMma_data();
    void spouseMma();
    void spouseMmaWaitsForTheEntry();

private:
    // Opens the form for a client of that age; the tests work on the pointer it returns.
    frmCalc_Corv *open(qint16 age);
    // The same client handed over again, a birthday later.
    frmCalc_Corv *comeBack(frmCalc_Corv *f, qint16 age);
    // Shared by all tests; setUp() and tearDown() bracket its use, so no test may rely on what
    // another left in it.
    FormFixture m_fx;
};

void TestCorvVie::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvVie::init()
{
    m_fx.setUp();
}

void TestCorvVie::cleanup()
{
    m_fx.tearDown();
}

// The form of a man non-smoker of that age, with a valid class: the life tab open.
frmCalc_Corv *TestCorvVie::open(qint16 age)
{
    // Class "A" is what makes the life tab usable here; the tests then start directly at the T1
    // box.
    return m_fx.openWithClass(age, QStringLiteral("A"));
}

frmCalc_Corv *TestCorvVie::comeBack(frmCalc_Corv *f, qint16 age)
{
    return m_fx.comeBack(f, age);
}

// ---------------------------------------------------------------------------------------------
// Which boxes an age may use

void TestCorvVie::availability_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("t1");  // T1 and MMA
    QTest::addColumn<bool>("option");

    // The rows sit on both sides of each age limit: T1 runs from 18 to 64, the option from 18 to
    // 44. At 45 only the option goes, at 65 everything does.
    QTest::newRow("17") << 17 << false << false;
    QTest::newRow("18") << 18 << true << true;
    QTest::newRow("44") << 44 << true << true;
    QTest::newRow("45") << 45 << true << false;
    QTest::newRow("64") << 64 << true << false;
    QTest::newRow("65") << 65 << false << false;
}

void TestCorvVie::availability()
{
    QFETCH(int, age);
    QFETCH(bool, t1);
    QFETCH(bool, option);
    frmCalc_Corv *f = open(qint16(age));

    // The tab opens whatever the age; it is the boxes inside that are refused, so 17 and 65 still
    // reach it.
    QVERIFY(f->tabGar->isTabEnabled(0));
    QCOMPARE(f->chk_Vie[0]->isEnabled(), t1);
    // MMA waits for the T1 amount box to have been visited.
    QVERIFY(!f->chk_Vie[2]->isEnabled());
    QVERIFY(greyed(f->txt_Vie_Mt[0]));
    QVERIFY(greyed(f->txt_Vie_BAGA[0]));
    // The boxes at indexes 1 and 4 have no place on this form, so they must stay hidden and not
    // merely be disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{f->chk_Vie[1], f->txt_Vie_Mt[1], f->txt_Vie_BAGA[1],
                                                       f->lbl_Vie_BAGA[1], f->chk_Vie[4], f->txt_Vie_Mt[4]})
        QVERIFY(!shownOnForm(w));
    // Outside 18 to 64 there is nothing to tick, so the row ends once the premiums are known to be
    // zero.
    if (!t1) {
        QVERIFY(!f->chk_Vie[0]->isChecked());
        QCOMPARE(f->m_VIE_T1_curPrime_Ann, Currency());
        QCOMPARE(f->m_VIE_MMA_curPrime_Ann, Currency());
        return;
    }

    // Ticking must choose the coverage, move the focus to its amount box and whiten it. The option
    // box opens at the same moment when the age allows it, before any T1 amount is typed, while
    // MMA stays closed.
    tick(f->chk_Vie[0]);
    QVERIFY(f->m_b_Gar_VIE_T1);
    QCOMPARE(QApplication::focusWidget(), f->txt_Vie_Mt[0]);
    QCOMPARE(Colors::backColor(f->txt_Vie_Mt[0]), Colors::white());
    QCOMPARE(f->txt_Vie_BAGA[0]->isEnabled(), option);
    QVERIFY(!f->chk_Vie[2]->isEnabled());

    // Leaving the box is what runs the form's checks and pricing, and what enables MMA. 100000 is
    // within the limits at each of the allowed ages, so no message may appear.
    typeAndLeave(f->txt_Vie_Mt[0], QStringLiteral("100000"));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->chk_Vie[2]->isEnabled());
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, primeT1(100000, qint16(age)));
    QVERIFY(f->m_VIE_T1_curPrime_Ann > Currency());
    QVERIFY(!shownOnForm(f->chk_Vie[1]));
}

void TestCorvVie::optionDroppedAt45()
{
    frmCalc_Corv *f = open(44);
    enterT1(f, QStringLiteral("40000"));
    // Three times 40000 is 120000, so 130000 is refused. That leaves an error flag, a red label
    // and blocked buttons for the birthday to clear.
    typeAndLeave(f->txt_Vie_BAGA[0], QStringLiteral("130000"));
    QVERIFY(f->m_bErr_VIE_T1_BAGA_Mt);
    QVERIFY(isRed(f->lbl_Vie_BAGA[0]));
    QVERIFY(!saveAndPrintEnabled(f));

    f = comeBack(f, 45);

    // The refused text, the flag and the red label must all go with the option. If the flag
    // outlived the greyed box, the user would have no way left to correct it.
    QVERIFY(f->txt_Vie_BAGA[0]->text().isEmpty());
    QVERIFY(greyed(f->txt_Vie_BAGA[0]));
    QVERIFY(!f->m_bErr_VIE_T1_BAGA_Mt);
    QVERIFY(!isRed(f->lbl_Vie_BAGA[0]));
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, Currency());
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Mens, Currency());
    // T1 itself stays.
    QVERIFY(f->m_b_Gar_VIE_T1);
    QCOMPARE(f->m_VIE_T1_curMtIndem, dollars(40000));
}

void TestCorvVie::lifeDroppedAt65()
{
    frmCalc_Corv *f = open(64);
    enterT1(f, QStringLiteral("100000"));
    tick(f->chk_Vie[2]);
    // Leaving MMA ticked with a blank amount raises its error, so the client turns 65 with one
    // coverage priced and the other refused.
    typeAndLeave(f->txt_Vie_Mt[2], QString());
    QVERIFY(f->m_bErr_VIE_MMA_Mt);
    QVERIFY(f->m_VIE_T1_curPrime_Ann > Currency());

    f = comeBack(f, 65);

    // Index 0 is T1 and index 2 is MMA; both must be unticked, greyed and emptied, not just
    // disabled.
    for (int i : {0, 2}) {
        QVERIFY(!f->chk_Vie[i]->isChecked());
        QVERIFY(!f->chk_Vie[i]->isEnabled());
        QVERIFY(greyed(f->txt_Vie_Mt[i]));
        QVERIFY(f->txt_Vie_Mt[i]->text().isEmpty());
    }
    QVERIFY(!f->m_b_Gar_VIE_T1);
    QVERIFY(!f->m_b_Gar_VIE_MMA);
    QCOMPARE(f->m_VIE_T1_curMtIndem, Currency());
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_T1_curPrime_Mens, Currency());
    QCOMPARE(f->m_VIE_MMA_curPrime_Ann, Currency());
    // The refused MMA amount is still to be dealt with.
    QVERIFY(f->m_bErr_VIE_MMA_Mt);
}

void TestCorvVie::mandatoryLifeWithdrawn_data()
{
    QTest::addColumn<bool>("reload");

    QTest::newRow("the same client a birthday later") << false;
    QTest::newRow("the saved quote shown again") << true;
}

// T1 withdrawn by the client's age: the quote lacks its mandatory coverage, as if the user had
// unticked T1, and can be neither saved nor printed.
void TestCorvVie::mandatoryLifeWithdrawn()
{
    QFETCH(bool, reload);
    frmCalc_Corv *f = open(64);
    enterT1(f, QStringLiteral("100000"));
    tick(f->chk_Vie[2]);
    typeAndLeave(f->txt_Vie_Mt[2], QStringLiteral("100000"));
    QVERIFY(saveAndPrintEnabled(f));
    // Saving first clears m_bDataChanged, so the 65th birthday meets a quote with no pending
    // change.
    click(f->cmdToolBar[4]);
    QVERIFY(!f->m_bDataChanged);

    if (reload) {
        click(f->cmdToolBar[1]);
        // Objects released with deleteLater() are destroyed only when their deferred delete event
        // is delivered. Sending those events here finishes the destruction before the client is
        // handed over again. The old pointer must not be used past this point, which is why f is
        // assigned anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::clearShown();
        f = m_fx.handOver(client(1001, 65));
    } else {
        f = comeBack(f, 65);
    }

    QVERIFY(!f->m_b_Gar_VIE_T1);
    QVERIFY(!f->chk_Vie[0]->isChecked());
    // Both routes must end in the same state: the coverage is gone, and the mandatory life error
    // alone is enough to block saving and printing and to show lblInvalide.
    QVERIFY(f->m_bErr_VIE_Obligatoire);
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
}

// ---------------------------------------------------------------------------------------------
// The T1 amount

void TestCorvVie::t1Amount_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");  // empty: accepted

    // Messages are compared character for character, leading and trailing spaces included. The
    // limits are checked before the multiple: 500001 is no multiple of 10 000 either, yet the
    // maximum message is the one expected. 25000 lies between 20 000 and 500 000, so only the
    // multiple rule can refuse it.
    QTest::newRow("maximum") << "500000"
                             << "";
    QTest::newRow("above the maximum") << "500001"
                                       << "  VIE T1 - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("510 000") << "510000"
                             << "  VIE T1 - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("minimum") << "20000"
                             << "";
    QTest::newRow("below the minimum") << "10000"
                                       << "  VIE T1 - le montant est inférieur au minimum ( " + fr("20 000") + " )";
    QTest::newRow("not a multiple") << "25000"
                                    << "VIE T1 - le montant doit être un multiple de 10 000 $";
    QTest::newRow("blank") << ""
                           << " VIE T1 - le montant est à blanc ";
}

void TestCorvVie::t1Amount()
{
    QFETCH(QString, tape);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(55);
    // Guards the rows themselves: the "minimum" and "below the minimum" rows mean something only
    // while the rates give 20000 at this age.
    QCOMPARE(f->m_VIE_T1_curMtMin, dollars(20000));  // the sample rates' minimum at 55

    enterT1(f, tape);

    const bool accepte = message.isEmpty();
    // A refusal must give exactly one message; a second box, or another wording, fails the
    // comparison.
    QCOMPARE(shownTexts(), accepte ? QStringList() : QStringList({message}));
    if (!accepte)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    // The status line repeats the refusal and is empty after an accepted amount, so one comparison
    // covers both cases.
    QCOMPARE(status(f), message);
    QCOMPARE(f->m_bErr_VIE_T1_Mt, !accepte);
    QCOMPARE(isRed(f->lbl_Gar_Vie[0]), !accepte);
    QCOMPARE(saveAndPrintEnabled(f), accepte);
    QCOMPARE(shownOnForm(f->lblInvalide), !accepte);
    // The other coverages are offered once the box has been left, whatever it held.
    QVERIFY(f->chk_Vie[2]->isEnabled());
    // Unlike the MMA box, tab 2 opens only on a valid amount.
    QCOMPARE(f->tabGar->isTabEnabled(2), accepte);
    if (accepte) {
        // The row's text is turned back into a number and priced apart from the form, so the
        // stored amount, the yearly and monthly premiums and the displayed texts are all checked
        // against one source.
        const qint64 montant = tape.toLongLong();
        const Currency annuelle = primeT1(montant, 55);
        QCOMPARE(f->txt_Vie_Mt[0]->text(), Money::formatDevise(dollars(montant), 0));
        QCOMPARE(f->m_VIE_T1_curMtIndem, dollars(montant));
        QCOMPARE(f->m_VIE_T1_curPrime_Ann, annuelle);
        QCOMPARE(f->m_VIE_T1_curPrime_Mens, Prime_Mensuelle(annuelle));
        QCOMPARE(f->txt_Vie_MtPrime_Mens[0]->text(), Money::formatDevise(Prime_Mensuelle(annuelle)));
        // T1 is the only coverage chosen, so the yearly total must equal its premium alone.
        QCOMPARE(f->txtTotal_A->text(), Money::formatDevise(annuelle));
    } else {
        QCOMPARE(f->txt_Vie_Mt[0]->text(), tape);  // left as typed
        // A refused amount is never stored: the amount and both premiums stay zero, so it cannot
        // reach the total.
        QCOMPARE(f->m_VIE_T1_curMtIndem, Currency());
        QCOMPARE(f->m_VIE_T1_curPrime_Ann, Currency());
        QCOMPARE(f->m_VIE_T1_curPrime_Mens, Currency());
        QVERIFY(f->txt_Vie_MtPrime_Mens[0]->text().isEmpty());
        QVERIFY(f->txtTotal_A->text().isEmpty());
    }
}

void TestCorvVie::t1OpensTheOtherTabs_data()
{
    QTest::addColumn<QString>("salaire");
    QTest::addColumn<bool>("invalidite");
    QTest::newRow("no salary") << "" << false;
    QTest::newRow("a salary") << "45000" << true;
}

void TestCorvVie::t1OpensTheOtherTabs()
{
    QFETCH(QString, salaire);
    QFETCH(bool, invalidite);
    frmCalc_Corv *f = open(40);
    // The salary goes in before T1 because the tabs are looked at just after T1 is left. Neither
    // tab may open on the salary alone, which the two checks below confirm.
    if (!salaire.isEmpty())
        typeAndLeave(f->txtSalaire, salaire);
    QVERIFY(!f->tabGar->isTabEnabled(1));
    QVERIFY(!f->tabGar->isTabEnabled(2));

    enterT1(f, QStringLiteral("100000"));

    // Tab 1 needs both a valid T1 and a salary, while tab 2 needs only the T1. Tab 3 stays closed
    // in both rows.
    QCOMPARE(f->tabGar->isTabEnabled(1), invalidite);
    QCOMPARE(f->m_b_INVAL_Enabled, invalidite);
    QVERIFY(f->tabGar->isTabEnabled(2));
    QVERIFY(f->m_b_MAL_Enabled);
    QVERIFY(!f->tabGar->isTabEnabled(3));
}

void TestCorvVie::t1Unticked()
{
    frmCalc_Corv *f = open(40);
    typeAndLeave(f->txtSalaire, QStringLiteral("45000"));
    enterT1(f, QStringLiteral("100000"));
    QVERIFY(saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // The box is already ticked, so this second click unticks it. The messages were cleared just
    // before, so what is read next comes from the unticking alone.
    tick(f->chk_Vie[0]);

    QCOMPARE(shownTexts(), QStringList({" Assurance Vie Obligatoire ( T1 ) "}));
    QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(status(f), QString());  // said in the box only
    QVERIFY(f->m_bErr_VIE_Obligatoire);
    QVERIFY(!f->m_b_Gar_VIE_T1);
    // Both tabs had been opened by the valid T1 and must close again with it, even though the
    // salary is still there.
    QVERIFY(!f->tabGar->isTabEnabled(1));
    QVERIFY(!f->tabGar->isTabEnabled(2));
    QVERIFY(f->txt_Vie_Mt[0]->text().isEmpty());
    QVERIFY(greyed(f->txt_Vie_Mt[0]));
    QVERIFY(greyed(f->txt_Vie_BAGA[0]));
    QCOMPARE(f->m_VIE_T1_curMtIndem, Currency());
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, Currency());
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
    // MMA stays offered.
    QVERIFY(f->chk_Vie[2]->isEnabled());

    // Ticked again: the error goes, and a valid amount opens the tabs again.
    MessageBox::clearShown();
    enterT1(f, QStringLiteral("100000"));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->m_bErr_VIE_Obligatoire);
    QVERIFY(f->tabGar->isTabEnabled(1));
    QVERIFY(f->tabGar->isTabEnabled(2));
    QVERIFY(saveAndPrintEnabled(f));
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, primeT1(100000, 40));
}

void TestCorvVie::amountBoxKeys()
{
    frmCalc_Corv *f = open(40);
    tick(f->chk_Vie[0]);

    // The letter, the dash, the comma and the point are dropped as they are typed, leaving the
    // digits 1, 0, 0, 0, 0, 0, which read 100000.
    type(f->txt_Vie_Mt[0], QStringLiteral("10a0-0,0.0"));
    QCOMPARE(f->txt_Vie_Mt[0]->text(), QStringLiteral("100000"));
    // Return must act like leaving the box: the focus moves on, the amount is stored and the text
    // is regrouped as 100 000.
    QTest::keyClick(f->txt_Vie_Mt[0], Qt::Key_Return);
    QCoreApplication::processEvents();

    QVERIFY(QApplication::focusWidget() != f->txt_Vie_Mt[0]);
    QCOMPARE(f->m_VIE_T1_curMtIndem, dollars(100000));
    QCOMPARE(f->txt_Vie_Mt[0]->text(), fr("100 000"));
    // Back in the box: the bare number, all of it selected, so that typing replaces it.
    f->txt_Vie_Mt[0]->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(f->txt_Vie_Mt[0]->text(), QStringLiteral("100000"));
    QCOMPARE(f->txt_Vie_Mt[0]->selectedText(), QStringLiteral("100000"));
}

// A box the form itself ticks, while it sets its controls, chooses nothing.
void TestCorvVie::boxesSetByTheForm()
{
    frmCalc_Corv *f = open(40);

    // While m_b_Posting is set, the form takes changes to its controls as its own. The box does
    // end up ticked, but the coverage is not chosen, the amount box stays grey and the mandatory
    // life error stands. The flag must be lowered again, or later user clicks would be ignored
    // too.
    f->m_b_Posting = true;
    f->chk_Vie[0]->setChecked(true);
    f->m_b_Posting = false;

    QVERIFY(!f->m_b_Gar_VIE_T1);
    QVERIFY(greyed(f->txt_Vie_Mt[0]));
    QVERIFY(f->m_bErr_VIE_Obligatoire);
    QCOMPARE(shownTexts(), QStringList());
}

// ---------------------------------------------------------------------------------------------
// The insurability option

void TestCorvVie::option_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");

    // The option's maximum is the lower of three times T1 and 150 000. With T1 at 40000 it is 120
    // 000; at 50000 both limits meet at 150 000; at 100000 three times would give 300 000, so the
    // cap applies and 160000 is refused. There is no minimum: 0 and a blank are both accepted.
    QTest::newRow("three times T1") << "40000"
                                    << "120000"
                                    << "";
    QTest::newRow("above three times T1") << "40000"
                                          << "130000"
                                          << "  VIE T1 BAGA - le montant dépasse le maximum ( " + fr("120 000") + " )";
    QTest::newRow("not a multiple") << "40000"
                                    << "15000"
                                    << " VIE T1 BAGA  - le montant doit être un multiple de 10 000 $";
    QTest::newRow("0") << "40000"
                       << "0"
                       << "";
    QTest::newRow("blank") << "40000"
                           << ""
                           << "";
    QTest::newRow("the cap") << "50000"
                             << "150000"
                             << "";
    QTest::newRow("above the cap") << "100000"
                                   << "160000"
                                   << "  VIE T1 BAGA - le montant dépasse le maximum ( " + fr("150 000") + " )";
}

void TestCorvVie::option()
{
    QFETCH(QString, t1);
    QFETCH(QString, tape);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(40);
    enterT1(f, t1);
    // Clears whatever entering T1 showed, so that only the option's own message is compared.
    MessageBox::clearShown();

    typeAndLeave(f->txt_Vie_BAGA[0], tape);

    const bool accepte = message.isEmpty();
    QCOMPARE(shownTexts(), accepte ? QStringList() : QStringList({message}));
    if (!accepte)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(status(f), message);
    QCOMPARE(f->m_bErr_VIE_T1_BAGA_Mt, !accepte);
    QCOMPARE(isRed(f->lbl_Vie_BAGA[0]), !accepte);
    QCOMPARE(saveAndPrintEnabled(f), accepte);

    Currency taux;
    // The option is priced on the rate that T1's lookup returns, so T1 is priced first and its
    // rate kept.
    const Currency primeVie = primeT1(t1.toLongLong(), 40, &taux);
    // A refused entry, a zero and a blank all count as an amount of 0, for which the module is not
    // called and the premium must be zero.
    const qint64 montant = accepte ? tape.toLongLong() : 0;
    const Currency annuelle = montant ? mod_Corv::CALC_CORV_BAGA(dollars(montant), taux) : Currency();
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, dollars(montant));
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Ann, annuelle);
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Mens, Prime_Mensuelle(annuelle));
    // Makes sure the module really charges something for a positive amount; otherwise the
    // comparisons above could pass by matching zero with zero.
    QVERIFY(montant == 0 || annuelle > Currency());
    if (accepte) {
        // A blank stays blank, whereas a typed 0 is shown as a formatted zero.
        QCOMPARE(f->txt_Vie_BAGA[0]->text(), tape.isEmpty() ? QString() : Money::formatDevise(dollars(montant), 0));
        // The T1 line shows the option with it.
        QCOMPARE(f->txt_Vie_MtPrime_Mens[0]->text(),
                 Money::formatDevise(Prime_Mensuelle(primeVie) + Prime_Mensuelle(annuelle)));
    } else {
        QCOMPARE(f->txt_Vie_BAGA[0]->text(), tape);
    }
}

// A new T1 amount moves the option's maximum: the option is checked again each time.
void TestCorvVie::optionFollowsT1()
{
    frmCalc_Corv *f = open(40);
    enterT1(f, QStringLiteral("50000"));
    typeAndLeave(f->txt_Vie_BAGA[0], QStringLiteral("150000"));
    QVERIFY(f->m_VIE_T1_BAGA_curPrime_Ann > Currency());
    MessageBox::clearShown();

    // Only T1 is touched here. Its new maximum for the option is 3 x 40000 = 120000, so the 150000
    // already in the option box becomes too high and its stored amount and premium fall to zero.
    // T1 itself is valid and keeps its premium.
    typeAndLeave(f->txt_Vie_Mt[0], QStringLiteral("40000"));

    const QString trop = "  VIE T1 BAGA - le montant dépasse le maximum ( " + fr("120 000") + " )";
    QCOMPARE(shownTexts(), QStringList({trop}));
    QVERIFY(f->m_bErr_VIE_T1_BAGA_Mt);
    QVERIFY(isRed(f->lbl_Vie_BAGA[0]));
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, Currency());
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, primeT1(40000, 40));
    QVERIFY(!saveAndPrintEnabled(f));

    // Raising T1 again makes the same option valid, and it is priced on the new rate.
    MessageBox::clearShown();
    // Three times 100000 is 300000, so the cap of 150 000 applies and the option's 150000 is valid
    // again. Nothing is retyped in the option box, so the form has to go back to the amount
    // entered earlier.
    typeAndLeave(f->txt_Vie_Mt[0], QStringLiteral("100000"));
    QCOMPARE(shownTexts(), QStringList());
    Currency taux;
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, primeT1(100000, 40, &taux));
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, dollars(150000));
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Ann, mod_Corv::CALC_CORV_BAGA(dollars(150000), taux));
    QVERIFY(!isRed(f->lbl_Vie_BAGA[0]));
    QVERIFY(saveAndPrintEnabled(f));
}

// No T1 rate for the client's new age: the option is not priced on the rate of the old one.
void TestCorvVie::optionAfterFailedT1Lookup()
{
    // Only the rates for age 41 are removed, so the lookup at 40 still succeeds and leaves a real
    // rate behind. A rate kept from that first lookup is exactly what must not be used later.
    m_fx.tauxDb().exec(QStringLiteral("DELETE FROM tblCorv_Vie_T1 WHERE T1_NbAge = 41"));
    frmCalc_Corv *f = open(40);
    enterT1(f, QStringLiteral("100000"));
    typeAndLeave(f->txt_Vie_BAGA[0], QStringLiteral("50000"));
    QVERIFY(f->m_VIE_T1_BAGA_curPrime_Ann > Currency());
    f = comeBack(f, 41);

    // A new T1 amount forces a lookup at 41, which finds no row.
    typeAndLeave(f->txt_Vie_Mt[0], QStringLiteral("200000"));

    // Filtering looks for the message among those shown, so other boxes may appear as well.
    QVERIFY(!shownTexts().filter(QStringLiteral("T1 - taux non trouvé")).isEmpty());
    QCOMPARE(f->m_VIE_T1_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_T1_curTaux, Currency());
    // The option's amount of 50000 is still valid and is kept, but with the T1 rate back at zero
    // its premium must be zero too.
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, dollars(50000));
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_T1_BAGA_curPrime_Mens, Currency());
    QCOMPARE(status(f), QString());
}

// ---------------------------------------------------------------------------------------------
// Accidental death and dismemberment

void TestCorvVie::mma_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");

    // MMA, once ticked, must have an amount: a blank and a 0 are refused, each with its own
    // message, although 0 is also below the minimum of 30 000. 35000 is within the limits and
    // fails only as a multiple.
    QTest::newRow("blank") << ""
                           << " VIE MMA - le montant est à blanc ";
    QTest::newRow("0") << "0"
                       << "  VIE MMA - le montant est a zéro ";
    QTest::newRow("20 000") << "20000"
                            << "  VIE MMA - le montant est inférieur au minimum ( " + fr("30 000") + " )";
    QTest::newRow("510 000") << "510000"
                             << "  VIE MMA - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("35 000") << "35000"
                            << "VIE MMA - le montant doit être un multiple de 10 000 $";
    QTest::newRow("30 000") << "30000"
                            << "";
    QTest::newRow("40 000") << "40000"
                            << "";
    QTest::newRow("500 000") << "500000"
                             << "";
}

void TestCorvVie::mma()
{
    QFETCH(QString, tape);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(40);
    // MMA can be ticked only after the T1 box has been left, so T1 comes first.
    enterT1(f, QStringLiteral("100000"));
    tick(f->chk_Vie[2]);
    QVERIFY(f->m_b_Gar_VIE_MMA);
    QCOMPARE(QApplication::focusWidget(), f->txt_Vie_Mt[2]);
    QCOMPARE(Colors::backColor(f->txt_Vie_Mt[2]), Colors::white());
    MessageBox::clearShown();

    typeAndLeave(f->txt_Vie_Mt[2], tape);

    const bool accepte = message.isEmpty();
    QCOMPARE(shownTexts(), accepte ? QStringList() : QStringList({message}));
    if (!accepte)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(status(f), message);
    QCOMPARE(f->m_bErr_VIE_MMA_Mt, !accepte);
    QCOMPARE(isRed(f->lbl_Gar_Vie[2]), !accepte);
    QCOMPARE(saveAndPrintEnabled(f), accepte);
    const qint64 montant = accepte ? tape.toLongLong() : 0;
    // The MMA premium depends on the amount, age and sex only; no smoker answer is passed, unlike
    // for T1.
    const Currency annuelle = montant ? mod_Corv::CALC_CORV_VIE_MMA(dollars(montant), 40, "H") : Currency();
    QVERIFY(montant == 0 || annuelle > Currency());
    QCOMPARE(f->m_VIE_MMA_curMtIndem, dollars(montant));
    QCOMPARE(f->m_VIE_MMA_curPrime_Ann, annuelle);
    QCOMPARE(f->m_VIE_MMA_curPrime_Mens, Prime_Mensuelle(annuelle));
    QCOMPARE(f->txt_Vie_MtPrime_Mens[2]->text(), accepte ? Money::formatDevise(Prime_Mensuelle(annuelle)) : QString());
}

void TestCorvVie::mmaUnticked()
{
    frmCalc_Corv *f = open(40);
    enterT1(f, QStringLiteral("100000"));
    tick(f->chk_Vie[2]);
    typeAndLeave(f->txt_Vie_Mt[2], QStringLiteral("35000"));
    QVERIFY(!saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // The second click unticks MMA while its amount is in error. Unlike T1, this coverage is
    // optional, so no message appears and the error goes with it.
    tick(f->chk_Vie[2]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->m_b_Gar_VIE_MMA);
    QVERIFY(!f->m_bErr_VIE_MMA_Mt);
    QVERIFY(!isRed(f->lbl_Gar_Vie[2]));
    QVERIFY(f->txt_Vie_Mt[2]->text().isEmpty());
    QVERIFY(greyed(f->txt_Vie_Mt[2]));
    QCOMPARE(f->m_VIE_MMA_curPrime_Ann, Currency());
    QVERIFY(saveAndPrintEnabled(f));
    // With MMA gone, the total must be back to the T1 premium alone.
    QCOMPARE(f->txtTotal_A->text(), Money::formatDevise(primeT1(100000, 40)));
}

// The spouse's T1 is chosen (the spouse's entry opens the box beside it); her MMA is typed.
void TestCorvVie::spouseMma_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");

    // The spouse's rules differ from the insured's: a blank or a 0 is accepted and the minimum is
    // 10 000, not 30 000. 5000 and 505000 are no multiples of 10 000 either, but the limits are
    // checked first, so theirs is the message expected.
    QTest::newRow("blank") << ""
                           << "";
    QTest::newRow("0") << "0"
                       << "";
    QTest::newRow("10 000") << "10000"
                            << "";
    QTest::newRow("500 000") << "500000"
                             << "";
    QTest::newRow("5 000") << "5000"
                           << "  VIE Conjoint MMA - le montant est inférieur au minimum ( " + fr("10 000") + " )";
    QTest::newRow("505 000") << "505000"
                             << "  VIE Conjoint MMA - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("15 000") << "15000"
                            << "VIE Conjoint MMA - le montant doit être un multiple de 10 000 $";
}

namespace {

// Puts the form in the state that follows a chosen spouse T1 by writing its fields directly,
// without going through the spouse's entry. Age 38 and sex "F" are what her MMA is priced on, so
// the expected premiums in the tests must use the same values. The box has to be enabled, since a
// disabled widget in Qt takes neither focus nor keys.
void spouseT1Chosen(frmCalc_Corv *f)
{
    f->m_b_Gar_Vie_Conj_T1 = true;
    f->m_Conj_iAgeDernierAniv = 38;
    f->m_Conj_Sexe = QStringLiteral("F");
    f->txt_Vie_Conj_MMA->setEnabled(true);
    Colors::setBackColor(f->txt_Vie_Conj_MMA, Colors::white());
}

}  // namespace

void TestCorvVie::spouseMma()
{
    QFETCH(QString, tape);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(40);
    enterT1(f, QStringLiteral("100000"));
    spouseT1Chosen(f);
    MessageBox::clearShown();

    typeAndLeave(f->txt_Vie_Conj_MMA, tape);

    const bool accepte = message.isEmpty();
    QCOMPARE(shownTexts(), accepte ? QStringList() : QStringList({message}));
    if (!accepte)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(status(f), message);
    QCOMPARE(f->m_bErr_VIE_Conj_MMA_Mt, !accepte);
    QCOMPARE(isRed(f->lbl_Vie_Conj_MMA), !accepte);
    QCOMPARE(saveAndPrintEnabled(f), accepte);
    const qint64 montant = accepte ? tape.toLongLong() : 0;
    // Priced on the spouse's age and sex, not on the insured's 40 and "H"; a mix-up in the form
    // would show here.
    const Currency annuelle = montant ? mod_Corv::CALC_CORV_VIE_MMA(dollars(montant), 38, "F") : Currency();
    QVERIFY(montant == 0 || annuelle > Currency());
    QCOMPARE(f->m_VIE_Conj_curMtMMA, dollars(montant));
    QCOMPARE(f->m_Vie_Conj_MMA_curPrime_Ann, annuelle);
    QCOMPARE(f->m_Vie_Conj_MMA_curPrime_Mens, Prime_Mensuelle(annuelle));
    if (accepte)
        QCOMPARE(f->txt_Vie_Conj_MMA->text(), tape.isEmpty() ? QString() : Money::formatDevise(dollars(montant), 0));
    else
        QCOMPARE(f->txt_Vie_Conj_MMA->text(), tape);
}

// While the spouse's name or birth date is wrong her MMA is not priced; once it is right, leaving
// the box with the same amount prices it.
void TestCorvVie::spouseMmaWaitsForTheEntry()
{
    frmCalc_Corv *f = open(40);
    enterT1(f, QStringLiteral("100000"));
    spouseT1Chosen(f);
    // Stands for a wrong name or birth date. The amount is still checked and stored without a
    // message; only the pricing waits.
    f->m_bErr_Conjoint = true;

    typeAndLeave(f->txt_Vie_Conj_MMA, QStringLiteral("50000"));
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->m_VIE_Conj_curMtMMA, dollars(50000));
    QCOMPARE(f->m_Vie_Conj_MMA_curPrime_Ann, Currency());

    f->m_bErr_Conjoint = false;
    // The box is entered and left without typing. The form must therefore price on leaving even
    // when the amount is unchanged, otherwise the premium would stay at zero after the spouse's
    // entry is corrected.
    f->txt_Vie_Conj_MMA->setFocus(Qt::TabFocusReason);
    leave(f->txt_Vie_Conj_MMA);

    QCOMPARE(f->m_Vie_Conj_MMA_curPrime_Ann, mod_Corv::CALC_CORV_VIE_MMA(dollars(50000), 38, "F"));
    QVERIFY(f->m_Vie_Conj_MMA_curPrime_Ann > Currency());
    QVERIFY(saveAndPrintEnabled(f));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCorvVie)
#include "tst_vie.moc"
