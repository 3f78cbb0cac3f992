// The Velmora form's first tab: a new submission, the amount, the options and riders, the premiums
// the rate module prices, what enables Save and View/Print, what counts as a change; its
// captions and help topics.
#include "Accessibility.h"
#include "FormFixture.h"
#include "RichTextBox.h"
#include "frmAide.h"

#include <QDir>

using namespace velmora_form_test;

namespace {

// The two leading spaces belong to the message and are compared as they stand.
const QString Range = QStringLiteral("  Le montant doit être situé entre ");

// Only the lower bound varies, 25 000 normally and 50 000 with the discount; the upper one is the
// same in both cases. The bounds go through fr() because their format follows the regional
// settings, unlike the words.
QString range(const char *min)
{
    return Range + fr(min) + QStringLiteral(" et ") + fr("1 000 000");
}

}  // namespace

// Drives the real form through the fixture. Rates have to be registered before the form is opened
// or handed a client, because it prices at once and reports a missing rate in a message box, which
// would upset the cases that count boxes.
class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newSubmission();
    void amount_data();
    void amount();
    void typedAmountIsShownAsMoney();
    void fee_data();
    void fee();
    void discountAndWaiver();
    void monthlyTotalAddsRoundedMonths();
    void optionsAreRepriced();
    void availabilityByAge_data();
    void availabilityByAge();
    void lifeAndRefundExcludeEachOther();
    void riderWhileTheAmountIsInvalid();
    void ageChangeDropsTheWaiver();
    void sexAndSmokerChangeReprice();
    void saveAndPrintFollowEveryError();
    void changeTracking();
    void englishCaptions();
    void namesForAssistiveTools_data();
    void namesForAssistiveTools();
    void helpTopics();
    void closedWhileItsLoadErrorIsUp();

private:
    // Shared by the cases but set up and torn down around each, so rates and clients registered in
    // one case are not meant for the next.
    FormFixture m_fx;
};

void TestForm::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestForm::init()
{
    m_fx.setUp();
}

void TestForm::cleanup()
{
    m_fx.tearDown();
}

void TestForm::newSubmission()
{
    // Rates are per thousand of the amount: the default 100 000 gives 100 x 2.50 = 250.00 a year.
    // The third argument is the volume band, and "2" is the one that 100 000 falls in.
    m_fx.rate("MA004", 45, "2", 2.50);
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Velmora  - Calcul des primes"));
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client: Lucie Gagnon,    âge = 45 ans,  Homme , Non-fumeur "));
    QCOMPARE(f->tabGar->currentIndex(), 0);
    QVERIFY(f->opt_Mal_Grave[0]->isChecked());
    QVERIFY(f->opt_Paiement[0]->isChecked());
    QCOMPARE(f->m_s_Cd_MalGrave, QStringLiteral("04Mal"));
    QCOMPARE(f->m_s_CdPaiement, QStringLiteral("a_Vie"));
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("100 000"));
    for (QCheckBox *box : f->chk_Gar)
        QVERIFY(!box->isChecked());
    QVERIFY(!shownOnForm(f->fra_Rabais));
    QVERIFY(!f->chkPreneur->isChecked());
    QVERIFY(!f->fraPreneur->isEnabled());

    // Only the illness premium and the fee are priced.
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("250,00"));
    // A monthly premium is 9% of the annual one: 250.00 x 0.09 = 22.50, and likewise 6.75 for the
    // fee of 75.00.
    QCOMPARE(f->txt_Base_MtPrime_M->text(), fr("22,50"));
    // A rider that is not chosen leaves its boxes blank rather than showing a zero premium.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f->txt_Gar_MtPrime_A[i]->text(), QString());
        QCOMPARE(f->txt_Gar_MtPrime_M[i]->text(), QString());
    }
    QCOMPARE(f->txt_FraisAdm_A->text(), fr("75,00"));
    QCOMPARE(f->txt_FraisAdm_M->text(), fr("6,75"));
    QCOMPARE(f->txt_Total_A->text(), fr("325,00"));
    QCOMPARE(f->txt_Total_M->text(), fr("29,25"));
    // The member is compared as a Currency, so the total is checked apart from the way it is
    // formatted.
    QCOMPARE(f->m_Total_Ann, Currency::fromUnits(325));

    // Marked as changed at once, with nothing invalid.
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QCOMPARE(f->lblSaveAfaire->text(), QStringLiteral(" Sauvegarde à faire "));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QCOMPARE(f->txt_Mal_Grave_Mt->toolTip(), QStringLiteral(" Min = ") + fr("25 000") + QStringLiteral(" / Max = ")
                                                 + fr("1 000 000") + QStringLiteral(" / Tranches de ") + fr("1 000"));
}

void TestForm::amount_data()
{
    QTest::addColumn<bool>("rabais");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("shown");    // the box once left

    // The 1 000 here is written with a plain space as part of the sentence, so it does not go
    // through fr() like the bounds of the range message.
    const QString multiple = QStringLiteral("Le montant doit être un multiple de 1 000 $");
    // Both limits are accepted themselves; the rejected rows just beyond them are whole thousands,
    // so that only the range rule can refuse them.
    QTest::newRow("25 000") << false << "25000"
                            << "" << fr("25 000");
    QTest::newRow("1 000 000") << false << "1000000"
                               << "" << fr("1 000 000");
    QTest::newRow("24 000") << false << "24000" << range("25 000") << "24000";
    QTest::newRow("1 001 000") << false << "1001000" << range("25 000") << "1001000";
    // A typed zero is an amount out of range, which is a different message from the one for a
    // blank box.
    QTest::newRow("0") << false << "0" << range("25 000") << "0";
    // More digits than any amount holds are out of range too, not a run-time error.
    QTest::newRow("15 digits") << false << "999999999999999" << range("25 000") << "999999999999999";
    QTest::newRow("20 digits") << false << "12345678901234567890" << range("25 000") << "12345678901234567890";
    // Inside the range, so this row can fail only on the multiple of 1 000.
    QTest::newRow("25 500") << false << "25500" << multiple << "25500";
    QTest::newRow("blank") << false << ""
                           << " Maladie grave - le montant est à blanc "
                           << "";
    // 49 000 is valid without the discount; turning the discount on raises the minimum to 50 000.
    QTest::newRow("discount, 49 000") << true << "49000" << range("50 000") << "49000";
    QTest::newRow("discount, 50 000") << true << "50000"
                                      << "" << fr("50 000");
}

void TestForm::amount()
{
    QFETCH(bool, rabais);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // Every volume band used here gets a rate, so an accepted amount cannot bring up a
    // missing-rate box, whichever band it falls in.
    for (double amountVolume : {1.0, 2.0, 3.0})
        m_fx.rate("MA004", 45, QString::number(int(amountVolume)), 2.00);
    frmCalc_Velmora *f = m_fx.open();
    if (rabais) {
        // The discount comes before the amount because it decides which minimum applies. Boxes
        // shown while it is being set are not part of the case.
        setRabais(f, true, QStringLiteral("Club"));
        MessageBox::clearShown();
    }

    typeAmount(f, typed);

    const bool accepted = message.isEmpty();
    if (accepted) {
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        // An accepted amount is reformatted on leaving the box; a refused one stays as typed, so
        // the user can correct it.
        QCOMPARE(f->txt_Mal_Grave_Mt->text(), shown);
        QCOMPARE(status(f), QString());
        QVERIFY(saveAndPrintEnabled(f));
        QVERIFY(!isRed(f->lbl_Mal_Montant));
        QVERIFY(!f->txt_Base_MtPrime_A->text().isEmpty());
    } else {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        // One box per refused amount: leaving the field must not validate it twice. The status
        // line then repeats the same text.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, Titre);
        QCOMPARE(boxes[0].icon, MessageBox::Warning);
        QCOMPARE(status(f), message);
        QCOMPARE(f->txt_Mal_Grave_Mt->text(), shown);
        QVERIFY(!saveAndPrintEnabled(f));
        QVERIFY(shownOnForm(f->lblInvalide));
        QVERIFY(isRed(f->lbl_Mal_Montant));
        // A refused amount is held as zero, and the premiums, the fee and the total go blank, so
        // no price of the earlier amount stays on screen.
        QCOMPARE(f->m_cur_MtMalGrave, Currency());
        QCOMPARE(f->txt_Base_MtPrime_A->text(), QString());
        QCOMPARE(f->txt_Total_A->text(), QString());
        QCOMPARE(f->txt_FraisAdm_A->text(), QString());
    }
}

void TestForm::typedAmountIsShownAsMoney()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    frmCalc_Velmora *f = m_fx.open();
    // The leading zero must disappear once the text has been read as a number.
    typeAmount(f, QStringLiteral("0100000"));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("100 000"));
    // Entering the box again gives the bare digits, all selected; letters cannot be typed.
    f->txt_Mal_Grave_Mt->setFocus(Qt::TabFocusReason);
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), QStringLiteral("100000"));
    QCOMPARE(f->txt_Mal_Grave_Mt->selectedText(), QStringLiteral("100000"));
    // The selected digits are replaced by the first key. The x and the space are refused, which
    // leaves 150000.
    QTest::keyClicks(f->txt_Mal_Grave_Mt, QStringLiteral("1x50 000"));
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), QStringLiteral("150000"));
    // Enter moves on like Tab.
    QTest::keyClick(f->txt_Mal_Grave_Mt, Qt::Key_Return);
    QVERIFY(!f->txt_Mal_Grave_Mt->hasFocus());
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("150 000"));
    // 150 thousands at 2.00. The new amount is priced on leaving the box, without any further
    // action.
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("300,00"));
}

void TestForm::fee_data()
{
    QTest::addColumn<bool>("rabais");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("annual");
    QTest::addColumn<QString>("monthly");
    // The fee falls from 100.00 to 75.00 at 50 000 exactly. The discount changes neither the fee
    // nor that threshold, and the monthly fee is again 9%.
    QTest::newRow("49 000") << false << "49000" << fr("100,00") << fr("9,00");
    QTest::newRow("50 000") << false << "50000" << fr("75,00") << fr("6,75");
    QTest::newRow("50 000, discount") << true << "50000" << fr("75,00") << fr("6,75");
    QTest::newRow("99 000, discount") << true << "99000" << fr("75,00") << fr("6,75");
}

void TestForm::fee()
{
    QFETCH(bool, rabais);
    QFETCH(QString, typed);
    QFETCH(QString, annual);
    QFETCH(QString, monthly);
    // Both bands have the same rate, so the only thing that can differ between the rows is the
    // fee.
    m_fx.rate("MA004", 45, "1", 2.00);
    m_fx.rate("MA004", 45, "2", 2.00);
    frmCalc_Velmora *f = m_fx.open();
    if (rabais)
        setRabais(f, true, QStringLiteral("Club"));
    typeAmount(f, typed);
    QCOMPARE(f->txt_FraisAdm_A->text(), annual);
    QCOMPARE(f->txt_FraisAdm_M->text(), monthly);
}

void TestForm::discountAndWaiver()
{
    // Illness 200.00 and life 100.00 before the discount; the waiver 5 per 100.
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    m_fx.rates().waiver(45, "M", velmora_test::money(5));
    frmCalc_Velmora *f = m_fx.open();
    // Index 0 is the life rider, 1 the refund of premiums and 2 the waiver; the same index is used
    // for the premium boxes.
    tick(f->chk_Gar[0]);
    tick(f->chk_Gar[2]);
    QVERIFY(MessageBox::shown().isEmpty());
    // The life rider has no amount of its own: it takes over the illness amount.
    QCOMPARE(f->txt_GarVie_Mt->text(), fr("100 000"));
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), fr("100,00"));
    // The waiver is a percentage of the other premiums, without the fee: 5% of 200.00 + 100.00 =
    // 15.00. With the fee of 75.00 the total is 390.00.
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), fr("15,00"));
    QCOMPARE(f->txt_Gar_MtPrime_M[2]->text(), fr("1,35"));
    QCOMPARE(f->txt_Total_A->text(), fr("390,00"));

    setRabais(f, true, QStringLiteral("Club"));
    // 180.00 + 90.00 carry a waiver of 13.50, itself discounted to 12.15; the fee is not.
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("180,00"));
    QCOMPARE(f->txt_Base_MtPrime_M->text(), fr("16,20"));
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), fr("90,00"));
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), fr("12,15"));
    // 12.15 x 0.09 = 1.0935, rounded to the cent.
    QCOMPARE(f->txt_Gar_MtPrime_M[2]->text(), fr("1,09"));
    QCOMPARE(f->txt_FraisAdm_A->text(), fr("75,00"));
    QCOMPARE(f->txt_Total_A->text(), fr("357,15"));
    QCOMPARE(f->lbl_Rabais_PCent->text(),
             QStringLiteral("Ces primes incluent  10 % de rabais, sauf sur les frais administratifs."));

    // Removing the life rider reprices the waiver on the illness premium alone.
    tick(f->chk_Gar[0]);
    QCOMPARE(f->txt_GarVie_Mt->text(), QString());
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), QString());
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), fr("8,10"));
}

void TestForm::monthlyTotalAddsRoundedMonths()
{
    // Chosen so that rounding shows: 100 x 0.1005 = 10.05 a year, and 9% of that is 0.9045, shown
    // as 0.90. Taking 9% of the annual total of 95.10 would give 8.56 instead of 8.55.
    m_fx.rate("MA004", 45, "2", 0.1005);
    m_fx.rate("MA0V1", 45, "2", 0.1005);
    frmCalc_Velmora *f = m_fx.open();
    tick(f->chk_Gar[0]);
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("10,05"));
    QCOMPARE(f->txt_Base_MtPrime_M->text(), fr("0,90"));
    QCOMPARE(f->txt_Gar_MtPrime_M[0]->text(), fr("0,90"));
    QCOMPARE(f->txt_Total_A->text(), fr("95,10"));
    // 0.90 + 0.90 + 6.75, not 0.09 of the annual total.
    QCOMPARE(f->txt_Total_M->text(), fr("8,55"));
}

void TestForm::optionsAreRepriced()
{
    // Four different rates, so each price tells which code was looked up. The letter after M
    // follows the payment option: A for the first, C for the second, B for the third. The last
    // three characters follow the illness option. MA004 is needed because the form opens on it.
    m_fx.rate("MA004", 45, "2", 1.00);
    m_fx.rate("MA025", 45, "2", 3.00);
    m_fx.rate("MC025", 45, "2", 4.00);
    m_fx.rate("MB025", 45, "2", 5.00);
    frmCalc_Velmora *f = m_fx.open();
    tick(f->opt_Mal_Grave[2]);
    QCOMPARE(f->m_s_Cd_MalGrave, QStringLiteral("25Mal"));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("300,00"));
    // The illness option stays at 25 while the payment changes, so each step moves just one part
    // of the rate code.
    tick(f->opt_Paiement[1]);
    QCOMPARE(f->m_s_CdPaiement, QStringLiteral("20ans"));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("400,00"));
    tick(f->opt_Paiement[2]);
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("500,00"));
    QCOMPARE(f->txt_Total_A->text(), fr("575,00"));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestForm::availabilityByAge_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("waiver");
    QTest::addColumn<bool>("to65");
    // The rows stand on both sides of each limit: the waiver is offered from 18 to 55, the payment
    // to 65 from 1 to 45.
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("17") << 17 << false << true;
    QTest::newRow("18") << 18 << true << true;
    QTest::newRow("45") << 45 << true << true;
    QTest::newRow("46") << 46 << true << false;
    QTest::newRow("55") << 55 << true << false;
    QTest::newRow("56") << 56 << false << false;
}

void TestForm::availabilityByAge()
{
    QFETCH(int, age);
    QFETCH(bool, waiver);
    QFETCH(bool, to65);
    // Under 18 the rate is looked up as "C" instead of "N"; with the wrong one the form would
    // report a missing rate on opening.
    m_fx.rate("MA004", age, "2", 2.00, age < 18 ? "C" : "N");
    frmCalc_Velmora *f = m_fx.open(qint16(age));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->chk_Gar[2]->isEnabled(), waiver);
    QCOMPARE(f->opt_Paiement[2]->isEnabled(), to65);
    // The life and refund riders and the second payment option have no age limit within the tested
    // ages.
    QVERIFY(f->chk_Gar[0]->isEnabled());
    QVERIFY(f->chk_Gar[1]->isEnabled());
    QVERIFY(f->opt_Paiement[1]->isEnabled());
    // Ages 0 and 1 take the singular. The comma in the searched text keeps " an, " from matching
    // inside " ans, ".
    QVERIFY(f->lblAssure->text().contains(age <= 1 ? QStringLiteral(" an, ") : QStringLiteral(" ans, ")));
}

void TestForm::lifeAndRefundExcludeEachOther()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    m_fx.rate("MA0R1", 45, "2", 0.50);
    frmCalc_Velmora *f = m_fx.open();
    tick(f->chk_Gar[0]);
    QVERIFY(!f->chk_Gar[1]->isEnabled());
    // Clearing the life box has to free the refund box again; otherwise the user could not change
    // from one to the other.
    tick(f->chk_Gar[0]);
    QVERIFY(f->chk_Gar[0]->isEnabled());
    QVERIFY(f->chk_Gar[1]->isEnabled());
    tick(f->chk_Gar[1]);
    QVERIFY(!f->chk_Gar[0]->isEnabled());
    QCOMPARE(f->txt_Gar_MtPrime_A[1]->text(), fr("50,00"));
    QCOMPARE(f->txt_Gar_MtPrime_M[1]->text(), fr("4,50"));
    // The amount box belongs to the life rider, so choosing the refund leaves it blank.
    QCOMPARE(f->txt_GarVie_Mt->text(), QString());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestForm::riderWhileTheAmountIsInvalid()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    frmCalc_Velmora *f = m_fx.open();
    typeAmount(f, QStringLiteral("25500"));
    // Drops the box that the refused amount has just shown, so that the check below sees only what
    // the rider causes.
    MessageBox::clearShown();
    tick(f->chk_Gar[0]);
    // No rate is asked (a missing one would be reported) and nothing is shown.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), QString());
    QVERIFY(!saveAndPrintEnabled(f));

    // The rider stayed ticked while the amount was refused, so a valid amount must price it
    // without another click.
    typeAmount(f, QStringLiteral("100000"));
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), fr("100,00"));
    QCOMPARE(f->txt_GarVie_Mt->text(), fr("100 000"));
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblInvalide));
}

void TestForm::ageChangeDropsTheWaiver()
{
    // Rates exist for both ages because the form prices again at 56. The waiver rate is given for
    // 55 alone: at 56 the rider is past its limit and must not be priced.
    m_fx.rate("MA004", 55, "2", 2.00);
    m_fx.rate("MA004", 56, "2", 3.00);
    m_fx.rates().waiver(55, "M", velmora_test::money(5));
    frmCalc_Velmora *f = m_fx.open(55);
    tick(f->chk_Gar[2]);
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), fr("10,00"));
    // Button 4 saves and button 2 goes back to the client screen. Saving first clears the mark, so
    // the mark seen later can come only from the change of age.
    click(f->cmdToolBar[4]);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    MessageBox::clearShown();

    // The same client comes back a year older.
    click(f->cmdToolBar[2]);
    // The pointer is taken again from the hand-over instead of trusting the earlier one.
    f = m_fx.handOver(client(1001, 56));
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("L'avenant exonération des primes n'est plus disponible"));
    QCOMPARE(boxes[0].title, Titre);
    QCOMPARE(boxes[0].icon, MessageBox::Warning);
    QCOMPARE(status(f), QStringLiteral(" Changement:  / Âge  55 --> 56"));
    QVERIFY(!f->chk_Gar[2]->isChecked());
    QVERIFY(!f->chk_Gar[2]->isEnabled());
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), QString());
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("300,00"));
    QVERIFY(shownOnForm(f->lblReCalcul));
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client: Lucie Gagnon,    âge = 56 ans,  Homme , Non-fumeur "));
}

void TestForm::sexAndSmokerChangeReprice()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    // The second rate is for a female smoker; the first relies on the default arguments, which fit
    // the male non-smoker the form opens with. 400.00 therefore proves that both changes reached
    // the lookup.
    m_fx.rate("MA004", 45, "2", 4.00, "S", "F");
    frmCalc_Velmora *f = m_fx.open();
    click(f->cmdToolBar[4]);
    click(f->cmdToolBar[2]);
    MessageBox::clearShown();
    // The first name changes too. It appears in the client line but not in the status, which lists
    // only what affects the price.
    f = m_fx.handOver(client(1001, 45, "F", "Oui", "Gagnon", "Louise"));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(status(f), QStringLiteral(" Changement:  / Sexe   / Fumeur  "));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("400,00"));
    QVERIFY(shownOnForm(f->lblReCalcul));
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client: Louise Gagnon,    âge = 45 ans,  Femme , Fumeur"));
}

void TestForm::saveAndPrintFollowEveryError()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    frmCalc_Velmora *f = m_fx.open();
    typeAmount(f, QStringLiteral("25500"));
    QVERIFY(!saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // A payor is named: his name and birth date are missing too.
    chooseTab(f->tabGar, 1);
    // Ticking the box makes the payor's fields required at once, before the user has typed
    // anything. The amount is already invalid, so errors now stand on both tabs.
    tick(f->chkPreneur);
    QVERIFY(isRed(f->lblInfPreneur[1]));
    QVERIFY(isRed(f->lblInfPreneur[2]));
    QVERIFY(!saveAndPrintEnabled(f));
    type(f->txtPr_Nom, QStringLiteral("Placements Gagnon"));
    leave(f->txtPr_Nom);
    type(f->txtPr_DtNais, QStringLiteral("1970-03-01"));
    leave(f->txtPr_DtNais);
    // Completing the payor removes his errors only; Save and Print need every error gone,
    // including those on a tab that is not in front.
    QVERIFY(MessageBox::shown().isEmpty());
    // The amount is still wrong.
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));

    chooseTab(f->tabGar, 0);
    QCOMPARE(f->txt_Base_MtPrime_A->text(), QString());
    typeAmount(f, QStringLiteral("100000"));
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("200,00"));
    // The age is worked out from the typed birth date, so it depends on the day the form takes as
    // today.
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Placements Gagnon, 54 ans "));
}

void TestForm::changeTracking()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    frmCalc_Velmora *f = m_fx.open();
    // Saving sets the state that later changes are compared with. Going back to that state clears
    // the mark, so it is not a flag that stays on once anything has been touched.
    click(f->cmdToolBar[4]);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    // A rider chosen and removed again.
    tick(f->chk_Gar[0]);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    tick(f->chk_Gar[0]);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    // The discount on and off again.
    setRabais(f, true, QStringLiteral("Club"));
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    setRabais(f, false);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    // The payor alone is no change.
    QVERIFY(activate(f));
    MessageBox::clearShown();
    chooseTab(f->tabGar, 1);
    tick(f->chkPreneur);
    type(f->txtPr_Nom, QStringLiteral("Placements Gagnon"));
    // No birth date is typed here. With the company box ticked its absence is no error, while it
    // is one for a payor who is a person.
    tick(f->chk_Preneur_Cie);
    chooseTab(f->tabGar, 0);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join(QLatin1Char(0x7c))));
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

void TestForm::englishCaptions()
{
    // Set before the form opens, since the captions are put on while it is being prepared.
    g_s_Langue = QStringLiteral("A");
    m_fx.rate("MA004", 45, "2", 2.00);
    frmCalc_Velmora *f = m_fx.open();
    QCOMPARE(f->windowTitle(), QStringLiteral(" Velmora - Premium Calculation"));
    // English has no tooltip on these buttons, so the French one must be removed and not left in
    // place.
    QCOMPARE(f->cmdHelp->toolTip(), QString());
    QCOMPARE(f->cmdToolBar[4]->toolTip(), QString());
    QCOMPARE(f->cmdToolBar[4]->text(), QStringLiteral(" &Save"));
    QCOMPARE(f->cmdToolBar[2]->text(), QStringLiteral("C&ustomer Info"));
    QCOMPARE(f->tabGar->tabText(0), QStringLiteral(" &Velmora "));
    QCOMPARE(f->tabGar->tabText(1), QStringLiteral(" P&olicyholder "));
    QCOMPARE(f->opt_Mal_Grave[2]->text(), QStringLiteral(" 25 illnesses"));
    QCOMPARE(f->lblSaveAfaire->text(), QStringLiteral(" Save to be made "));
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Customer: Lucie Gagnon,    age = 45 years,  Male , Non-smoker "));
    QCOMPARE(f->txt_Mal_Grave_Mt->toolTip().contains(QStringLiteral(" / Multiples of ")), true);
    // Amounts follow the regional settings, the texts around them the language.
    typeAmount(f, QStringLiteral("24000"));
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("  The amount must be between ") + fr("25 000")
                                       + QStringLiteral(" and ") + fr("1 000 000")});
    QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Ardenix Assurance - Illustration"));

    // The next hand-over, in French again, captions the whole form anew.
    click(f->cmdToolBar[2]);
    g_s_Langue = QStringLiteral("F");
    f = m_fx.handOver(client(1001, 45));
    QCOMPARE(f->windowTitle(), QStringLiteral(" Velmora  - Calcul des primes"));
    QCOMPARE(f->cmdHelp->toolTip(), QStringLiteral(" Comment utiliser cette forme "));
    QCOMPARE(f->opt_Mal_Grave[2]->text(), QStringLiteral(" 25 maladies (incluant perte d'autonomie)"));
    QCOMPARE(f->tabGar->tabText(1), QStringLiteral(" Pr&eneur "));
}

// Each button opens its own topic of the program's help, in the language of the moment, and the
// topic reads as one.
void TestForm::namesForAssistiveTools_data()
{
    QTest::addColumn<QString>("langue");
    // The object name of the control; for a member of an array, the index follows an underscore,
    // as in chk_Gar_2.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("amount, F") << "F"
                               << "txt_Mal_Grave_Mt"
                               << "Montant — Maladies graves";
    QTest::newRow("amount, A") << "A"
                               << "txt_Mal_Grave_Mt"
                               << "Amount — Critical illness";
    QTest::newRow("illness premium, F") << "F"
                                        << "txt_Base_MtPrime_A"
                                        << "Prime annuelle — Maladies graves";
    QTest::newRow("illness help, F") << "F"
                                     << "cmd_Info_Maladie_0"
                                     << "Aide — 4 maladies";
    QTest::newRow("rider help, F") << "F"
                                   << "cmd_Info_Gar_0"
                                   << "Aide — Assurance vie";
    QTest::newRow("rider box, A") << "A"
                                  << "chk_Gar_2"
                                  << "Premium waiver";
    QTest::newRow("rider premium, F") << "F"
                                      << "txt_Gar_MtPrime_M_1"
                                      << "Prime mensuelle — Remboursement de primes au décès";
    QTest::newRow("payment help, A") << "A"
                                     << "cmd_Info_Paiement"
                                     << "Help — Premium payment options";
    QTest::newRow("total, F") << "F"
                              << "txt_Total_A"
                              << "Total des primes annuelles";
    // The payor's boxes take their name from the label beside them, colon included, with the space
    // before it in French and none in English.
    QTest::newRow("payor name, F") << "F"
                                   << "txtPr_Nom"
                                   << "Nom :";
    QTest::newRow("payor age, A") << "A"
                                  << "txtPr_Age"
                                  << "Age:";
}

// What a screen reader reads: every control named, none by its frame's title or by "?".
void TestForm::namesForAssistiveTools()
{
    QFETCH(QString, langue);
    QFETCH(QString, control);
    QFETCH(QString, name);
    g_s_Langue = langue;
    frmCalc_Velmora *f = m_fx.open();
    // Run again for each row, over the whole form. The names are joined so that a failure lists
    // all the controls concerned.
    QCOMPARE(TestSupport::unnamedControls(f).join(QLatin1Char(' ')), QString());
    auto *w = f->findChild<QWidget *>(control);
    // Ends the case with the name that was not found, before the null pointer is used.
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(TestSupport::accessibleName(w), name);
}

void TestForm::helpTopics()
{
    // Object name of the button, French file, English file. The English names do not share one
    // ending ("-eng", "_eng", " - eng"), so they are listed and not derived.
    const QList<QStringList> topics = {
        {"cmd_Info_Maladie_0", "Aide04Ma.rtf", "Aide04Ma-eng.rtf"},
        {"cmd_Info_Maladie_1", "Aide24Ma.rtf", "Aide24Ma-eng.rtf"},
        {"cmd_Info_Maladie_2", "Aide25Ma.rtf", "Aide25Ma-eng.rtf"},
        {"cmd_Info_Paiement", "AideOptP.rtf", "AideOptP_eng.rtf"},
        {"cmd_Info_Gar_0", "VelmAvAV.rtf", "VelmAvAV-eng.rtf"},
        {"cmd_Info_Gar_1", "VelmAvRD.rtf", "VelmAvRD-eng.rtf"},
        {"cmd_Info_Gar_2", "VelmAvEx.rtf", "VelmAvEx-eng.rtf"},
        {"cmdHelp", "aVelmoraCal.rtf", "aVelmoraCal - eng.rtf"},
    };
    m_fx.rate("MA004", 45, "2", 2.00);
    frmCalc_Velmora *f = m_fx.open();
    // Changed only after the form is open, so loading still uses the fixture's own folder. The
    // final slash is needed because file names are appended directly.
    g_s_Chemin_App = QDir(TestSupport::sqlFolder() + QStringLiteral("/../help")).absolutePath() + QStringLiteral("/");
    frmAide *aide = formInstance<frmAide>();
    for (const QString &langue : {QStringLiteral("F"), QStringLiteral("A")}) {
        // The form stays open and keeps its captions; the topic's language must be read at the
        // click.
        g_s_Langue = langue;
        for (const QStringList &t : topics) {
            const QString file = t[langue == QLatin1String("F") ? 1 : 2];
            // Minimized before each click, so the checks below prove that the button brings the
            // window back and does not just load the text.
            aide->showMinimized();
            click(f->findChild<QPushButton *>(t[0]));
            QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(file + ": " + shownTexts().join('|')));
            QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + file);
            QVERIFY(aide->isVisible());
            QVERIFY(!(aide->windowState() & Qt::WindowMinimized));
            const QString text = aide->TexteAide->toPlainText();
            // The title and the minimum length show that the file was read as rich text with real
            // content, since a topic that failed to load would leave little or nothing.
            QVERIFY2(text.startsWith(QStringLiteral("Velmora - ")) && text.length() > 150, qPrintable(file));
        }
    }
}

// The client database cannot be opened when the form loads; the user closes the form behind its
// error box. The hand-over stops there: the client screen stays, nothing uses the closed form.
void TestForm::closedWhileItsLoadErrorIsUp()
{
    m_fx.load();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.clients().addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 2);
    frmAssureBase *screen = m_fx.clients().open();
    chooseTab(screen->tabAssure, 1);
    // Points the client connection at a file that does not exist, after the client screen has been
    // opened with the good one. Only the loading of the Velmora form meets the error.
    g_s_Cnx_Assur = g_s_Chemin_App + QStringLiteral("absent.mdb") + g_s_Mot_Passe;
    MessageBox::clearShown();
    // Runs while the error box is up. The form being loaded is the latest in the list, so
    // constLast() is the one that gets closed.
    MessageBox::setNextAnswer(MessageBox::Ok, [] { Form::loadedForms().constLast()->close(); });

    click(screen->cmdCalcPrime);
    // Deferred deletions wait for the event loop, which the test does not return to here. Sending
    // them by hand destroys the closed form now, so any later use of it would show up within this
    // case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second box would mean that the hand-over went on after the form was closed.
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("Form_Load")));
    QVERIFY(!isFormLoaded<frmCalc_Velmora>());
    QVERIFY(screen->isVisible());
}

// Creates the QApplication that the widgets need before running the cases. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
