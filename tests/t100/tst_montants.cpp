// The T100 amount boxes as a representative fills them: the base amount's bounds and premium
// rule, the rider amounts' bounds and the rule that they stay within the base, the re-check of
// the riders when the base changes, and what the boxes show while edited and after.
#include "FormFixture.h"

using namespace t100_form_test;

namespace {

// The spaces at both ends belong to the text and count in the comparison. The same message answers
// an empty box and a pasted text that is no amount.
const QString Blanc = QStringLiteral(" Le montant d'assurance désiré est a blanc ");
// One text serves both ends: 9 999 and 1 000 001 bring it alike, and so does a number of 20
// digits.
const QString Bornes = QStringLiteral(" Le Montant d'assurance désiré doit être entre 10 000 $ et 1 000 000 $");
// Only the start of the message. A row adds the formatted premium after the last space, such as
// 137,40, and the row with no rate compares with this text as it stands.
const QString RegleDePrime =
    QStringLiteral("Le montant de base doit être supérieur à 24 999 $ OU  la prime de base doit être d'au moins 200 $."
                   "\r\n\r\n La Prime de base annuelle = ");

// The rider's short name goes straight before the dash, without a space. When the amount is
// outside the box's bounds too, this text follows the bounds message after a blank line, in the
// same box.
QString auDessusDeLaBase(const QString &avenant)
{
    return avenant + QStringLiteral("- Le montant ne doit pas être supérieur au montant de la garantie de base");
}

}  // namespace

// Each test fills the real form's boxes, then compares what the user sees (messages, red captions,
// box text, buttons) with what the form stored (amounts, premiums, error flags). Members of the
// form are read directly, so renaming one there breaks these tests.
class TestT100Montants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void baseAmount_data();
    void baseAmount();
    void riderAmount_data();
    void riderAmount();
    void textHoldingNoAmount_data();
    void textHoldingNoAmount();
    void rejectedBaseRechecksTheRiders();
    void editingShowsBareDigits();
    void mouseOverTheBaseShowsItsLastMessage();

private:
    // Loads the form and hands it a client of that age. The age picks the rate, and so decides
    // whether a small base passes the premium rule.
    frmCalc_T100 *open(qint16 age);
    // Ticks a rider whose amount goes in a box: the focus lands there.
    void choose(frmCalc_T100 *f, int index);
    FormFixture m_fx;
};

void TestT100Montants::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100Montants::init()
{
    // Qt Test calls this before each data row, not once per test function, so a row never starts
    // from the amounts the row before it typed.
    m_fx.setUp();
}

void TestT100Montants::cleanup()
{
    m_fx.tearDown();
}

frmCalc_T100 *TestT100Montants::open(qint16 age)
{
    m_fx.load();
    return m_fx.handOver(client(1001, age));
}

void TestT100Montants::choose(frmCalc_T100 *f, int index)
{
    tick(f->chkGarantie[index]);
    // A refused tick is reported here, at its cause, rather than later as a wrong focus or amount.
    QVERIFY(f->chkGarantie[index]->isChecked());
}

// The rows stand on either side of each limit: 9 999 and 10 000, 24 999 and 25 000, 1 000 000 and
// 1 000 001. Age changes the premium for one amount: 10 000 is refused at 40 and accepted at 60.
void TestT100Montants::baseAmount_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // the last box shown; empty when accepted
    QTest::addColumn<QString>("shown");    // the box's text afterwards

    QTest::newRow("blank") << 40 << "" << Blanc << "";
    QTest::newRow("9 999") << 40 << "9999" << Bornes << "9999";
    QTest::newRow("10 000, premium above 200") << 60 << "10000"
                                               << "" << fr("10 000");
    QTest::newRow("1 000 000") << 40 << "1000000"
                               << "" << fr("1 000 000");
    QTest::newRow("1 000 001") << 40 << "1000001" << Bornes << "1000001";
    // 11.24 per 1000 on 10 000, and the 25.00 fee.
    QTest::newRow("10 000, premium below 200") << 40 << "10000" << RegleDePrime + fr("137,40") << "10000";
    // Less the fee of 25.00, 111,50 leaves 86,50, about 3.46 per 1000 on 24 999. That is a higher
    // rate than the one quoted for 25 000 below.
    QTest::newRow("24 999, premium below 200") << 18 << "24999" << RegleDePrime + fr("111,50") << "24999";
    // 3.15 per 1000: 103.75 with the fee.
    QTest::newRow("25 000, whatever the premium") << 18 << "25000"
                                                  << "" << fr("25 000");
    // No rate at 81: the rate module reports it, the rule has no premium to quote.
    QTest::newRow("10 000, no rate") << 81 << "10000" << RegleDePrime << "10000";
    // From 25 000 the amount alone satisfies the rule, so a missing premium does not refuse it.
    QTest::newRow("25 000, no rate") << 81 << "25000"
                                     << "" << fr("25 000");
}

void TestT100Montants::baseAmount()
{
    QFETCH(int, age);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmCalc_T100 *f = open(qint16(age));
    // Drops whatever opening the form may have shown, so that the texts read below come from this
    // entry.
    MessageBox::clearShown();

    typeAmount(f, f->txtMtBase, typed);

    const bool accepted = message.isEmpty();
    const QStringList texts = shownTexts();
    if (accepted) {
        // At 81 an accepted amount may still bring the rate module's own message; at the other
        // ages nothing may be shown.
        QVERIFY(texts.isEmpty() || age == 81);
    } else {
        QVERIFY(!texts.isEmpty());
        // Only the last box is compared, because the rate module may have shown its own before it.
        QCOMPARE(texts.last(), message);
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Warning);
    }
    QCOMPARE(f->txtMtBase->text(), shown);
    QCOMPARE(isRed(f->lblGar[0]), !accepted);
    QCOMPARE(f->m_bErr_Mt_Base, !accepted);
    // The form keeps the message after the box is closed, and empties it once an amount is
    // accepted. The mouse passing over the box shows this text.
    QCOMPARE(f->m_sMsgErr_Mt_Base, message);
    if (!accepted) {
        // A refused amount is stored as zero while the box keeps what was typed. The riders are
        // then compared with that zero, not with the last good base.
        QCOMPARE(f->m_curMtBase, Currency());
        QCOMPARE(f->m_cur_MtBase_PrimeA, Currency());
        QVERIFY(!saveAndPrintEnabled(f));
        QVERIFY(shownOnForm(f->lblInvalide));
        QCOMPARE(f->txtPrimeBASE_A->text(), QString());
    } else {
        // The premium is left out of this check, since the row of 25 000 at 81 has no rate to make
        // one from.
        QVERIFY(f->m_curMtBase > Currency());
    }
}

void TestT100Montants::riderAmount_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const QString dimtiBornes = QStringLiteral("DIMTI- Le montant doit être entre 5 000 et 100 000");
    // 120 000 breaks two rules at once, over 100 000 and over the base. Both texts come in one
    // box, the bounds first.
    QTest::newRow("DIMTI above its bounds and the base")
        << 4 << "100000"
        << "120000" << dimtiBornes + QStringLiteral("\r\n\r\n") + auDessusDeLaBase("DIMTI");
    // The base itself is still allowed; the next row shows the first dollar that is not.
    QTest::newRow("DIMTI equal to the base") << 4 << "50000"
                                             << "50000"
                                             << "";
    QTest::newRow("DIMTI one dollar above the base") << 4 << "50000"
                                                     << "50001" << auDessusDeLaBase("DIMTI");
    QTest::newRow("DIMTI 4 999") << 4 << "100000"
                                 << "4999" << dimtiBornes;
    QTest::newRow("DIMTI blank") << 4 << "100000"
                                 << "" << QStringLiteral("DIMTI- Le montant d'assurance désiré est a blanc ");
    QTest::newRow("DID 50 000") << 5 << "100000"
                                << "50000"
                                << "";
    QTest::newRow("DID 50 001") << 5 << "100000"
                                << "50001" << QStringLiteral("DID- Le montant doit être entre 5 000 et 50 000");
    QTest::newRow("GA 9 999") << 7 << "100000"
                              << "9999" << QStringLiteral("GA- Le montant doit être entre 10 000 et 25 000");
    QTest::newRow("GA 25 000") << 7 << "100000"
                               << "25000"
                               << "";
    QTest::newRow("GA blank") << 7 << "100000"
                              << "" << QStringLiteral("GA- Le montant d'assurance désiré est a blanc ");
}

void TestT100Montants::riderAmount()
{
    QFETCH(int, index);
    QFETCH(QString, base);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    frmCalc_T100 *f = open(30);
    // The base goes in first because the rider's amount is measured against it.
    typeAmount(f, f->txtMtBase, base);
    choose(f, index);
    QLineEdit *box = index == 4 ? f->txtMtDIMTI : index == 5 ? f->txtMtDID : f->txtMtGA;
    QCOMPARE(QApplication::focusWidget(), box);
    MessageBox::clearShown();

    typeAmount(f, box, typed);

    const bool accepted = message.isEmpty();
    // The whole list is compared, so a second box for the same entry would fail the row.
    QCOMPARE(shownTexts(), accepted ? QStringList() : QStringList{message});
    QCOMPARE(isRed(f->chkGarantie[index]), !accepted);
    QCOMPARE(saveAndPrintEnabled(f), accepted);
    const Currency amount = index == 4 ? f->m_cur_MtDIMTI : index == 5 ? f->m_cur_MtDID : f->m_cur_MtGA;
    const Currency premium = index == 4   ? f->m_cur_MtDIMTI_PrimeA
                             : index == 5 ? f->m_cur_MtDID_PrimeA
                                          : f->m_cur_MtGA_PrimeA;
    if (accepted) {
        QCOMPARE(amount, Currency::fromUnits(typed.toLongLong()));
        QVERIFY(premium > Currency());
        QString grouped = typed;
        // Works from the right, so an inserted space does not shift the places still to come:
        // 50000 has 5 digits, one space goes in at 2, giving 50 000, and the loop ends at -1.
        for (int i = grouped.size() - 3; i > 0; i -= 3)
            grouped.insert(i, QLatin1Char(' '));
        QCOMPARE(box->text(), fr(grouped.toUtf8().constData()));
    } else {
        QCOMPARE(amount, Currency());
        QCOMPARE(premium, Currency());
        QCOMPARE(box->text(), typed);
    }
}

void TestT100Montants::textHoldingNoAmount_data()
{
    QTest::addColumn<int>("index");  // 0 the base; 4, 5, 7 a rider, on a base of 100 000
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString nines = QStringLiteral("999999999999999");
    QTest::newRow("base, 15 digits") << 0 << false << nines << Bornes;
    // This number is beyond a signed 64-bit integer, whose largest value has 19 digits, while the
    // 15 digits of the row above fit in one.
    QTest::newRow("base, 20 digits") << 0 << false << "12345678901234567890" << Bornes;
    QTest::newRow("base, pasted letters") << 0 << true << "abc" << Blanc;
    // The leading digits are not read as 100 000: one word makes the whole text no amount.
    QTest::newRow("base, pasted words and digits") << 0 << true << "100000 dollars" << Blanc;
    QTest::newRow("DIMTI, 15 digits") << 4 << false << nines
                                      << QStringLiteral("DIMTI- Le montant doit être entre 5 000 et 100 000\r\n\r\n")
                                             + auDessusDeLaBase("DIMTI");
    QTest::newRow("DID, pasted letters") << 5 << true << "cinq mille"
                                         << QStringLiteral("DID- Le montant d'assurance désiré est a blanc ");
    QTest::newRow("GA, 16 digits") << 7 << false << "1000000000000000"
                                   << QStringLiteral("GA- Le montant doit être entre 10 000 et 25 000\r\n\r\n")
                                          + auDessusDeLaBase("GA");
}

// Digits too many for any amount lie beyond the box's bounds, and a pasted text that is no amount
// is as good as blank: the box's own message, never a run-time error.
void TestT100Montants::textHoldingNoAmount()
{
    QFETCH(int, index);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, message);
    frmCalc_T100 *f = open(30);
    QLineEdit *box = f->txtMtBase;
    if (index != 0) {
        typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
        choose(f, index);
        box = index == 4 ? f->txtMtDIMTI : index == 5 ? f->txtMtDID : f->txtMtGA;
    }
    MessageBox::clearShown();

    if (pasted) {
        // Pasted past the keys the box lets through.
        box->setFocus(Qt::TabFocusReason);
        box->setText(text);
        // The amount is judged when the box is left, and setting the text does not move the focus.
        leave(box);
    } else {
        typeAmount(f, box, text);
    }

    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(box->text(), text);
    // The label and the check box are of different classes, so the cast gives both branches one
    // pointer type.
    QVERIFY(isRed(index == 0 ? static_cast<QWidget *>(f->lblGar[0]) : f->chkGarantie[index]));
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
    const Currency amount = index == 0   ? f->m_curMtBase
                            : index == 4 ? f->m_cur_MtDIMTI
                            : index == 5 ? f->m_cur_MtDID
                                         : f->m_cur_MtGA;
    QCOMPARE(amount, Currency());
    QVERIFY(index == 0   ? f->m_bErr_Mt_Base
            : index == 4 ? f->m_bErr_Mt_DIMTI
            : index == 5 ? f->m_bErr_Mt_DID
                         : f->m_bErr_Mt_GA);
}

void TestT100Montants::rejectedBaseRechecksTheRiders()
{
    frmCalc_T100 *f = open(30);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    choose(f, 4);
    typeAmount(f, f->txtMtDIMTI, QStringLiteral("50000"));
    choose(f, 7);
    typeAmount(f, f->txtMtGA, QStringLiteral("20000"));
    QVERIFY(saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // One dollar under the lower bound is enough to refuse the base. The boxes then come in a
    // fixed order: the base, DIMTI, GA.
    typeAmount(f, f->txtMtBase, QStringLiteral("9999"));

    // The stored base is 0 by then: both riders are above it.
    QCOMPARE(shownTexts(), (QStringList{Bornes, auDessusDeLaBase("DIMTI"), auDessusDeLaBase("GA")}));
    for (QWidget *caption : {static_cast<QWidget *>(f->lblGar[0]), static_cast<QWidget *>(f->chkGarantie[4]),
                             static_cast<QWidget *>(f->chkGarantie[7])})
        QVERIFY(isRed(caption));
    QVERIFY(!saveAndPrintEnabled(f));
    // The riders keep their amounts until their own boxes are left.
    QCOMPARE(f->m_cur_MtDIMTI, Currency::fromUnits(50000));
    QCOMPARE(f->m_cur_MtGA, Currency::fromUnits(20000));

    MessageBox::clearShown();
    // Only the base is typed again. The riders recover without a visit to their boxes because
    // their amounts were kept.
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!isRed(f->lblGar[0]));
    QVERIFY(!isRed(f->chkGarantie[4]));
    QVERIFY(!isRed(f->chkGarantie[7]));
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(f->m_cur_MtDIMTI_PrimeA > Currency());
    QVERIFY(f->m_cur_MtGA_PrimeA > Currency());
}

void TestT100Montants::editingShowsBareDigits()
{
    frmCalc_T100 *f = open(40);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    QCOMPARE(f->txtMtBase->text(), fr("100 000"));

    f->txtMtBase->setFocus(Qt::TabFocusReason);
    QCOMPARE(f->txtMtBase->text(), QStringLiteral("100000"));
    // The whole text is selected on entry, so the first key typed replaces it.
    QCOMPARE(f->txtMtBase->selectedText(), QStringLiteral("100000"));

    // Only digits can be typed; Enter moves on as Tab does.
    QTest::keyClicks(f->txtMtBase, QStringLiteral("2a-5"));
    // The letter and the minus sign are dropped, and the old 100000 is gone with its selection.
    QCOMPARE(f->txtMtBase->text(), QStringLiteral("25"));
    QTest::keyClick(f->txtMtBase, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != f->txtMtBase);
}

void TestT100Montants::mouseOverTheBaseShowsItsLastMessage()
{
    frmCalc_T100 *f = open(40);
    typeAmount(f, f->txtMtBase, QStringLiteral("9999"));
    // Empties the bar first, so that the message read below can only come from the mouse.
    f->Set_StatusBar(QString(), 1);

    QTest::mouseMove(f->txtMtBase, QPoint(5, 5));
    // A second move to another point gives a movement inside the box even if the pointer was
    // already at the first.
    QTest::mouseMove(f->txtMtBase, QPoint(10, 6));
    QCOMPARE(status(f), Bornes);

    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // Puts in a text to be wiped: with an empty bar, the last check would pass even if the mouse
    // did nothing.
    f->Set_StatusBar(QStringLiteral("autre chose"), 1);
    QTest::mouseMove(f->txtMtBase, QPoint(6, 5));
    QTest::mouseMove(f->txtMtBase, QPoint(12, 7));
    QCOMPARE(status(f), QString());
}

// Makes the main function with a QApplication, which widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestT100Montants)
#include "tst_montants.moc"
