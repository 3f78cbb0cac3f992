// The disability coverages chosen on the Corvantique form, as a user chooses them: the amounts
// typed into the tier, option and overhead boxes and their limits, the tier and overhead boxes
// with their defaults and refusals, and the riders of each tier.
#include "AmountBox.h"
#include "Colors.h"
#include "FormFixture.h"
#include "Money.h"
#include "RichTextBox.h"
#include "frmAide.h"

#include <QAbstractItemView>
#include <QDir>

using namespace corv_form_test;
using clients_test::choose;

namespace {

// The expected messages are compared character for character, so their line breaks must be the
// same carriage return and line feed pair that the form writes.
const QString CrLf = QStringLiteral("\r\n");

// Which boxes the client's age and class offer is tested with the section; here each case is
// offered the boxes it clicks.
void offer(QCheckBox *box)
{
    // A disabled check box ignores clicks in Qt, so a box that the form has not offered must be
    // enabled before it is ticked, or the click would change nothing.
    box->setEnabled(true);
}

// The room left to each tier, as the maxima give it from the amounts already chosen.
void room(frmCalc_Corv *f)
{
    // Tier 1 is held by the lower of two limits, what the overhead leaves of the 6 000 cap and the
    // maximum by salary, less what tier 2 has taken. With a salary maximum of 8 000, an overhead
    // of 3 000 and no tier 2, that is min(3 000, 8 000) - 0 = 3 000.
    f->m_curMtMax_Inval_1 =
        qMin(dollars(6000) - f->m_Inval_FGE_curMtIndem, f->m_cur_Inval_Max_Revenu) - f->m_Inval_2_curMtIndem;
    // The overhead is left out for tier 2. With a salary maximum of 4 000, tier 1 at 2 000 and an
    // overhead of 3 000 this gives 2 000, although the cap leaves 1 000; the cap is then a
    // separate check when the amount box is left.
    f->m_curMtMax_Inval_2 = f->m_cur_Inval_Max_Revenu - f->m_Inval_1_curMtIndem;
}

// Here i is the index of the tier's box, 0 for tier 1 and 4 for tier 2. A click on an unticked box
// chooses the tier, and the amount it starts with is the room computed just before.
void tickTier(frmCalc_Corv *f, int i)
{
    // The maxima must be fresh at the moment of the click, because the default amount and the
    // refusal for lack of room both follow from them. They are computed again on each call, so an
    // amount changed since the last one counts.
    room(f);
    offer(f->chk_Inval[i]);
    tick(f->chk_Inval[i]);
}

// The amount may well be one that the form refuses: nothing is checked here, and some tests use
// this to leave a tier chosen but in error.
void chooseTier(frmCalc_Corv *f, int i, const QString &amount)
{
    tickTier(f, i);
    typeAndLeave(f->txt_Inval_Mt[i], amount);
}

// Unlike a tier, the overhead is ticked without calling room(), so the tier maxima keep their old
// values until the next tickTier().
void chooseOverhead(frmCalc_Corv *f, const QString &amount)
{
    offer(f->chk_Inval[8]);
    tick(f->chk_Inval[8]);
    typeAndLeave(f->txt_Inval_Mt[8], amount);
}

// The tier's benefit paid to 60, which offers its inflation protection.
void payTo60(frmCalc_Corv *f, int tier)
{
    QComboBox *list = f->cbo_Inval_Duree[tier];
    // findData() gives the row whose data is 60, or -1 if the list has none. The duration member
    // is then written as well, so it holds 60 even if choosing the row did not set it.
    choose(list, list->findData(60));
    (tier == 0 ? f->m_Inval_1_iNbDuree : f->m_Inval_2_iNbDuree) = 60;
}

// For a rider with an amount, the box is left blank and still has to be filled by the caller.
void tickRider(frmCalc_Corv *f, int i)
{
    offer(f->chk_Inval[i]);
    tick(f->chk_Inval[i]);
    // Ticking an inflation rider opens its list, and an open popup would catch the clicks that
    // follow. The array holds a list for boxes 2 and 6; for riders without one the pointer is
    // tested first.
    if (f->cbo_Inval_Index[i])
        f->cbo_Inval_Index[i]->hidePopup();
}

// maxRevenu is the maximum by salary, already formatted. It is quoted whole, not reduced by the
// other tier: after tier 1 at 1 800 under a maximum of 2 000, the message says 2 000 and not 200.
QString belowDefault(int tier, const QString &maxRevenu)
{
    // The doubled spaces and the blank before the line break are part of the compared text;
    // tidying them would make the comparisons fail.
    return QStringLiteral("  INVAL Palier %1  - le montant par défaut est inférieur au minimum ( ").arg(tier)
           + fr("300") + QStringLiteral(" )") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 ) ne peut dépasser : ") + maxRevenu
           + QStringLiteral(" ") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ") + fr("6 000")
           + QStringLiteral(" )");
}

// left is the formatted amount that the 6 000 cap still leaves to this tier, once the overhead and
// the other tier are taken off: 6 000 - 3 000 - 2 000 gives 1 000.
QString capMessage(int tier, const QString &left)
{
    return QStringLiteral("  INVAL Palier %1 - le montant dépasse le maximum du palier ( ").arg(tier) + left
           + QStringLiteral(" )") + CrLf + CrLf
           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 +  FGE ) ne peut dépasser ( ") + fr("6 000")
           + QStringLiteral(" )");
}

// No message must become an empty list, not a list holding an empty string, since it is compared
// with the list of the boxes really shown.
QStringList listOf(const QString &message)
{
    return message.isEmpty() ? QStringList() : QStringList{message};
}

}  // namespace

// Each test drives a real form through its widgets and then compares both what the user sees and
// what the form holds. The coverages share one numbering across the arrays of boxes, amounts and
// labels: 0 is tier 1, with its partial, inflation and option riders at 1, 2 and 3; 4 is tier 2,
// with the same riders at 5, 6 and 7; 8 is the overhead.
class TestCorvInvalChoix : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the tests, and init() and cleanup() around each test and
    // each of its data rows, so no row inherits the choices of another.
    void initTestCase();
    void init();
    void cleanup();

    // A slot whose name ends in _data supplies the rows of the test named without that ending;
    // renaming one of the pair without the other breaks the link.
    void tier1Amount_data();
    void tier1Amount();
    void tier2Amount_data();
    void tier2Amount();
    void overheadAmount_data();
    void overheadAmount();
    void optionAmount_data();
    void optionAmount();
    void amountBoxKeys();
    void pastedLetters();

    void tier1Default_data();
    void tier1Default();
    void defaultBelowMinimum_data();
    void defaultBelowMinimum();
    void overheadAtCapRefusesTier1();
    void tier2RefusedAtSalaryMaximum();
    void refusedTier1CanBeUnticked();
    void refusedTier2CanBeUnticked();
    void clickAfterRefusal_data();
    void clickAfterRefusal();
    void untickTier1();
    void untickTier2();
    void overheadDefault();

    void inflationRider_data();
    void inflationRider();
    void optionRider_data();
    void optionRider();
    void optionOfARefusedTier2();
    void partialRider();
    void clickWhileTheInflationListIsDown_data();
    void clickWhileTheInflationListIsDown();

private:
    // A man of 40 in that class earning 60 000, T1 chosen, in front of the disability tab, whose
    // maximum by salary is maxRevenu.
    frmCalc_Corv *open(qint64 maxRevenu, const QString &classe = QStringLiteral("4A"));
    // Tier 1 at 3 000 with its three riders, tier 2 at 2 000 with its three.
    void chooseBothTiers(frmCalc_Corv *f);
    // A rider's tier chosen (tier 1 at 3 000; for tier 2, tier 2 at 2 000 as well) on a form whose
    // disability maximum is 6 000.
    frmCalc_Corv *openWithTier(bool tier1);
    // The forms come from this fixture, so the tests hold plain pointers, use them within the row
    // that opened them and do not delete them.
    FormFixture m_fx;
};

void TestCorvInvalChoix::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvInvalChoix::init()
{
    m_fx.setUp();
}

void TestCorvInvalChoix::cleanup()
{
    m_fx.tearDown();
}

// The maximum is imposed instead of being derived from the salary, so each test can pick the limit
// that makes its sums simple.
frmCalc_Corv *TestCorvInvalChoix::open(qint64 maxRevenu, const QString &classe)
{
    frmCalc_Corv *f = m_fx.openWithClass(40, classe);
    typeAndLeave(f->txtSalaire, QStringLiteral("60000"));
    enterT1(f, QStringLiteral("100000"));
    chooseTab(f->tabGar, 1);
    // QCOMPARE returns without a value when it fails, which does not compile in a function
    // returning a pointer. Inside this lambda it does; a failure is recorded for the test, but the
    // opening carries on.
    [f] { QCOMPARE(f->tabGar->currentIndex(), 1); }();
    // This must come after the entries above, because the form works out this maximum itself from
    // what is typed and could replace a value set earlier.
    f->m_cur_Inval_Max_Revenu = dollars(maxRevenu);
    // Whatever was shown while the form was being filled is dropped, so the tests can count the
    // messages of their own clicks from zero.
    MessageBox::clearShown();
    return f;
}

frmCalc_Corv *TestCorvInvalChoix::openWithTier(bool tier1)
{
    // The two tiers take 5 000 at most, so neither the salary maximum nor the cap, both 6 000
    // here, gets in the way of the rider under test.
    frmCalc_Corv *f = open(6000);
    chooseTier(f, 0, QStringLiteral("3000"));
    if (!tier1)
        chooseTier(f, 4, QStringLiteral("2000"));
    return f;
}

// The two tiers add up to 5 000, which leaves room for an overhead of exactly 1 000 under the cap.
void TestCorvInvalChoix::chooseBothTiers(frmCalc_Corv *f)
{
    chooseTier(f, 0, QStringLiteral("3000"));
    // The duration is set before the riders are ticked, since the inflation protection goes with a
    // benefit paid to 60.
    payTo60(f, 0);
    for (int i : {1, 2, 3})
        tickRider(f, i);
    // The option was ticked last in the loop so that its amount can be typed at once. Clicking
    // another box first would leave it blank, and a blank amount is refused with a message.
    typeAndLeave(f->txt_Inval_Mt[3], QStringLiteral("300"));
    chooseTier(f, 4, QStringLiteral("2000"));
    payTo60(f, 4);
    for (int i : {5, 6, 7})
        tickRider(f, i);
    typeAndLeave(f->txt_Inval_Mt[7], QStringLiteral("200"));
}

// ---------------------------------------------------------------------------------------------
// Amounts typed

void TestCorvInvalChoix::tier1Amount_data()
{
    // The values of each row are streamed in the order of these columns and must match their
    // types.
    QTest::addColumn<int>("maxRevenu");
    QTest::addColumn<QString>("overhead");  // "": none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // "": accepted
    QTest::addColumn<QString>("shown");

    // The message gives two figures, the tier's own room and the maximum for both tiers. They are
    // equal here because tier 2 is empty.
    const QString salary = QStringLiteral("  INVAL Palier 1 - le montant dépasse le maximum basé sur le salaire ( ")
                           + fr("6 000") + QStringLiteral(" )") + CrLf + CrLf
                           + QStringLiteral(" La somme de ( Palier 1 + Palier 2 ) ne peut dépasser : ") + fr("6 000")
                           + QStringLiteral(" ");
    const QString minimum =
        QStringLiteral("  INVAL Palier 1  - le montant est inférieur au minimum ( ") + fr("300") + QStringLiteral(" )");
    const QString multiple = QStringLiteral("INVAL Palier 1 - le montant doit être un multiple de 100 $");

    // 299 is both under the minimum and not a multiple of 100; the minimum is the rule expected to
    // be reported.
    QTest::newRow("299") << 6000 << ""
                         << "299" << minimum << "299";
    QTest::newRow("300") << 6000 << ""
                         << "300"
                         << "" << fr("300");
    // 350 lies between the minimum and the maximum, so the multiple of 100 is the one rule it
    // breaks.
    QTest::newRow("350") << 6000 << ""
                         << "350" << multiple << "350";
    QTest::newRow("6000") << 6000 << ""
                          << "6000"
                          << "" << fr("6 000");
    // 6 100 exceeds the maximum by salary and the cap alike, both being 6 000. One message is
    // expected, and it is the one about the salary.
    QTest::newRow("6100") << 6000 << ""
                          << "6100" << salary << "6100";
    QTest::newRow("blank") << 6000 << ""
                           << "" << QStringLiteral(" INVAL Palier 1 - le montant est à blanc ") << "";
    // Raising the salary maximum to 8 000 lets 4 000 through the salary rule, so the cap alone
    // refuses it: the overhead of 3 000 leaves 3 000. The next row shows that the limit itself is
    // accepted.
    QTest::newRow("over the cap") << 8000 << "3000"
                                  << "4000" << capMessage(1, fr("3 000")) << "4000";
    QTest::newRow("up to the cap") << 8000 << "3000"
                                   << "3000"
                                   << "" << fr("3 000");
}

void TestCorvInvalChoix::tier1Amount()
{
    QFETCH(int, maxRevenu);
    QFETCH(QString, overhead);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmCalc_Corv *f = open(maxRevenu);
    // The overhead goes in before the tier is ticked, so that the room computed for the tier
    // already takes it into account.
    if (!overhead.isEmpty())
        chooseOverhead(f, overhead);
    tickTier(f, 0);
    QVERIFY(f->m_b_Gar_INVAL_1);
    // Only what the typed amount causes should be compared below.
    MessageBox::clearShown();

    typeAndLeave(f->txt_Inval_Mt[0], typed);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), listOf(message));
    QCOMPARE(status(f), message);
    // An accepted amount is shown formatted once the box is left, 6000 becoming 6 000, while a
    // refused one stays as typed for the user to correct.
    QCOMPARE(f->txt_Inval_Mt[0]->text(), shown);
    // The refused text stays in the box, but the benefit behind it goes back to zero, so it does
    // not use up room for the other coverages.
    QCOMPARE(f->m_Inval_1_curMtIndem, accepted ? AmountBox::Lire(typed) : Currency());
    QCOMPARE(f->m_bErr_Inval_1_Mt, !accepted);
    QCOMPARE(isRed(f->lbl_Gar_Inval[0]), !accepted);
    QCOMPARE(saveAndPrintEnabled(f), accepted);
    if (!accepted) {
        QCOMPARE(f->m_Inval_1_curPrime_Ann, Currency());
        QCOMPARE(f->m_Inval_1_curPrime_Mens, Currency());
        QVERIFY(f->txt_Inval_MtPrimeMens[0]->text().isEmpty());
    }
    // A refused amount does not drop the coverage: the tier stays chosen, in error, until it is
    // corrected or unticked.
    QVERIFY(f->m_b_Gar_INVAL_1);
}

void TestCorvInvalChoix::tier2Amount_data()
{
    QTest::addColumn<int>("maxRevenu");
    QTest::addColumn<QString>("overhead");
    QTest::addColumn<QString>("tier1");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // Tier 2 may have what tier 1 leaves of the salary maximum, 3 000 - 2 000 = 1 000. The wording
    // of the sum differs from tier 1's message, so the text cannot be shared.
    const QString salary = QStringLiteral("  INVAL Palier 2 - le montant dépasse le maximum basé sur le salaire ( ")
                           + fr("1 000") + QStringLiteral(" )") + CrLf + CrLf
                           + QStringLiteral(" La somme de ( Mt 1 + Mt 2 ) ne peut dépasser : ") + fr("3 000")
                           + QStringLiteral(" ");
    const QString minimum =
        QStringLiteral("  INVAL Palier 2  - le montant est inférieur au minimum ( ") + fr("300") + QStringLiteral(" )");

    QTest::newRow("over the salary maximum") << 3000 << ""
                                             << "2000"
                                             << "1500" << salary << "1500";
    QTest::newRow("up to it") << 3000 << ""
                              << "2000"
                              << "1000"
                              << "" << fr("1 000");
    QTest::newRow("minimum") << 3000 << ""
                             << "2000"
                             << "200" << minimum << "200";
    // Tier 1 is lowered to 1 000 here so that tier 2 has room for 2 000; 1 050 then breaks nothing
    // but the multiple of 100.
    QTest::newRow("multiple") << 3000 << ""
                              << "1000"
                              << "1050" << QStringLiteral("INVAL Palier 2 - le montant doit être un multiple de 100 $")
                              << "1050";
    QTest::newRow("blank") << 3000 << ""
                           << "2000"
                           << "" << QStringLiteral(" INVAL Palier 2 - le montant est à blanc ") << "";
    // Its default, 2 000, passes the salary rule but not the cap.
    QTest::newRow("over the cap") << 4000 << "3000"
                                  << "2000"
                                  << "2000" << capMessage(2, fr("1 000")) << "2000";
}

void TestCorvInvalChoix::tier2Amount()
{
    QFETCH(int, maxRevenu);
    QFETCH(QString, overhead);
    QFETCH(QString, tier1);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmCalc_Corv *f = open(maxRevenu);
    if (!overhead.isEmpty())
        chooseOverhead(f, overhead);
    // Tier 1 must be accepted first, because tier 2's room is computed from its benefit.
    chooseTier(f, 0, tier1);
    // In the cap row this sets tier 2's maximum to 4 000 - 2 000 = 2 000, while the cap leaves 6
    // 000 - 3 000 - 2 000 = 1 000. The 2 000 typed below is therefore within the first limit and
    // over the second.
    tickTier(f, 4);
    QVERIFY(f->m_b_Gar_INVAL_2);
    MessageBox::clearShown();

    typeAndLeave(f->txt_Inval_Mt[4], typed);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), listOf(message));
    QCOMPARE(status(f), message);
    QCOMPARE(f->txt_Inval_Mt[4]->text(), shown);
    QCOMPARE(f->m_Inval_2_curMtIndem, accepted ? AmountBox::Lire(typed) : Currency());
    QCOMPARE(f->m_bErr_Inval_2_Mt, !accepted);
    QCOMPARE(isRed(f->lbl_Gar_Inval[4]), !accepted);
    QCOMPARE(saveAndPrintEnabled(f), accepted);
    if (!accepted)
        QCOMPARE(f->m_Inval_2_curPrime_Ann, Currency());
    // Whatever happens to tier 2's amount, tier 1's benefit must not move.
    QCOMPARE(f->m_Inval_1_curMtIndem, AmountBox::Lire(tier1));
}

void TestCorvInvalChoix::overheadAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The overhead has a lower minimum than the tiers, 100 instead of 300. As with the tiers, the
    // minimum is expected ahead of the multiple, which 99 breaks too.
    QTest::newRow("99") << "99"
                        << QStringLiteral("  INVAL FGE  - le montant est inférieur au minimum ( ") + fr("100")
                               + QStringLiteral(" )")
                        << "99";
    // The test puts the tiers at 3 000 and 2 000, so the cap leaves 1 000. 1 100 is a multiple of
    // 100 and fails on that limit alone.
    QTest::newRow("1100") << "1100"
                          << QStringLiteral("  INVAL FGE - le montant dépasse le maximum absolu ( ") + fr("1 000")
                                 + QStringLiteral(" )") + CrLf + CrLf
                                 + QStringLiteral(" La somme de ( Mt 1 + Mt 2 + Mt FGE ) ne peut dépasser : ")
                                 + fr("6 000") + QStringLiteral(" ")
                          << "1100";
    QTest::newRow("150") << "150" << QStringLiteral("INVAL FGE - le montant doit être un multiple de 100 $") << "150";
    QTest::newRow("1000") << "1000"
                          << "" << fr("1 000");
    QTest::newRow("blank") << "" << QStringLiteral(" INVAL FGE - le montant est à blanc ") << "";
}

void TestCorvInvalChoix::overheadAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmCalc_Corv *f = open(6000);
    chooseTier(f, 0, QStringLiteral("3000"));
    chooseTier(f, 4, QStringLiteral("2000"));
    offer(f->chk_Inval[8]);
    tick(f->chk_Inval[8]);
    // The default is what the cap leaves, 6 000 - 5 000 = 1 000. It is written without the
    // thousands separator as long as the box has the focus.
    QCOMPARE(f->txt_Inval_Mt[8]->text(), QStringLiteral("1000"));  // being edited
    MessageBox::clearShown();

    typeAndLeave(f->txt_Inval_Mt[8], typed);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), listOf(message));
    QCOMPARE(status(f), message);
    QCOMPARE(f->txt_Inval_Mt[8]->text(), shown);
    QCOMPARE(f->m_Inval_FGE_curMtIndem, accepted ? AmountBox::Lire(typed) : Currency());
    QCOMPARE(f->m_bErr_Inval_FGE_Mt, !accepted);
    QCOMPARE(isRed(f->lbl_Gar_Inval[8]), !accepted);
    QCOMPARE(saveAndPrintEnabled(f), accepted);
    if (!accepted)
        QCOMPARE(f->m_Inval_FGE_curPrime_Ann, Currency());
}

void TestCorvInvalChoix::optionAmount_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("tier1");  // tier 1's benefit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const struct {
        int box;
        QString name;  // the coverage as the messages name it
        // The text is given whole because it cannot be built from the name: tier 1's name has two
        // blanks before its dash, and this message has one.
        QString multiple;
    } options[] = {
        {3, QStringLiteral("INVAL 1 - Droit d'achat assurance additionelle  -"),
         QStringLiteral("INVAL 1 - Droit d'achat assurance additionelle - le montant doit être un multiple de 100 $")},
        {7, QStringLiteral("INVAL 2 - Droit d'achat assurance additionelle -"),
         QStringLiteral("INVAL 2 - Droit d'achat assurance additionelle - le montant doit être un multiple de 100 $")}};
    for (const auto &o : options) {
        const QString minimum = QStringLiteral("  ") + o.name
                                + QStringLiteral(" le montant est inférieur au minimum ( ") + fr("100")
                                + QStringLiteral(" )");
        // Names the row after the box, such as "3: 50", and fills the first column. The row is
        // returned by reference so that the caller can go on streaming the other three columns
        // into it.
        auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%d: %s", o.box, name) << o.box; };
        row("0") << "3000"
                 << "0" << minimum;
        // 50 is not a multiple of 100 either, but the minimum is the rule reported.
        row("50") << "3000"
                  << "50" << minimum;
        for (const char *ok : {"100", "200", "300", "400", "500"})
            row(ok) << "3000" << ok << "";
        // The option's limit is a fixed 500 and does not follow the tier's benefit: 500 is
        // accepted even where tier 1 pays 300.
        row("500 on a 300 benefit") << "300"
                                    << "500"
                                    << "";
        row("600") << "3000"
                   << "600"
                   << QStringLiteral("  ") + o.name + QStringLiteral(" le montant dépasse le maximum ( ") + fr("500")
                          + QStringLiteral(" )");
        row("250") << "3000"
                   << "250" << o.multiple;
        row("blank") << "3000"
                     << "" << QStringLiteral(" ") + o.name + QStringLiteral(" le montant est à blanc ");
    }
}

void TestCorvInvalChoix::optionAmount()
{
    QFETCH(int, box);
    QFETCH(QString, tier1);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(6000);
    chooseTier(f, 0, tier1);
    // Tier 2 takes its minimum of 300, which fits beside each tier 1 amount used in the rows. Its
    // option may thus exceed its own tier's benefit as well.
    if (box == 7)
        chooseTier(f, 4, QStringLiteral("300"));
    tickRider(f, box);
    MessageBox::clearShown();

    typeAndLeave(f->txt_Inval_Mt[box], typed);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), listOf(message));
    QCOMPARE(status(f), message);
    // Only an accepted amount is reformatted, so the expected text is either the formatted value
    // or the raw typing.
    QCOMPARE(f->txt_Inval_Mt[box]->text(), accepted ? Money::formatDevise(AmountBox::Lire(typed), 0) : typed);
    QCOMPARE(isRed(f->lbl_Gar_Inval[box]), !accepted);
    QCOMPARE(saveAndPrintEnabled(f), accepted);
    if (box == 3) {
        QCOMPARE(f->m_bErr_Inval_1_BAGA_Mt, !accepted);
        // Tier 1's option is held as an amount, so a refusal leaves a zero Currency; for tier 2
        // the same state is the text "0".
        QCOMPARE(f->m_Inval_1_BAGA_curMt, accepted ? AmountBox::Lire(typed) : Currency());
    } else {
        QCOMPARE(f->m_bErr_Inval_2_BAGA_Mt, !accepted);
        // Held as text, the way the saved submission and the illustration read it.
        QCOMPARE(f->m_Inval_2_BAGA_curMt, accepted ? typed : QStringLiteral("0"));
    }
}

void TestCorvInvalChoix::amountBoxKeys()
{
    frmCalc_Corv *f = open(6000);
    tickTier(f, 0);
    QLineEdit *box = f->txt_Inval_Mt[0];
    // Ticking the tier puts the user straight into its amount box.
    QCOMPARE(QApplication::focusWidget(), box);
    // The default as bare digits while it is edited.
    QCOMPARE(box->text(), QStringLiteral("6000"));

    // The letter, the comma and the point are dropped as they are typed, which leaves 3, 5, 0 and
    // 0. The point does not start a decimal part.
    type(box, QStringLiteral("3a5,0.0"));
    QCOMPARE(box->text(), QStringLiteral("3500"));
    // Return leaves the box just as a click elsewhere would, so it also triggers the check and the
    // formatting. Pending events are processed next so that their effects are there to be
    // compared.
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();

    QVERIFY(QApplication::focusWidget() != box);
    QCOMPARE(box->text(), fr("3 500"));
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(3500));
    QCOMPARE(shownTexts(), QStringList());
}

// Pasted letters: an error of the check, reported as such, and the amount refused.
void TestCorvInvalChoix::pastedLetters()
{
    frmCalc_Corv *f = open(6000);
    tickTier(f, 0);
    MessageBox::clearShown();

    // setText() puts the text in without any key press, which is how letters get past the
    // filtering that typing goes through.
    f->txt_Inval_Mt[0]->setText(QStringLiteral("abc"));
    leave(f->txt_Inval_Mt[0]);

    // The message names the form and the checking method, so renaming either in the error report
    // changes this expected text.
    QCOMPARE(shownTexts(), QStringList{TestSupport::errorBoxText(
                               QStringLiteral("frmCalc_Corvantique"), QStringLiteral("Valider_INVAL_Palier_1_Montant"),
                               modUtil::rt::text(modUtil::rt::TypeMismatch), modUtil::rt::TypeMismatch)});
    // After the error the form must be in the same state as after an ordinary refusal: flag set,
    // benefit at zero, label red and the text left in place.
    QVERIFY(f->m_bErr_Inval_1_Mt);
    QCOMPARE(f->m_Inval_1_curMtIndem, Currency());
    QVERIFY(isRed(f->lbl_Gar_Inval[0]));
    QCOMPARE(f->txt_Inval_Mt[0]->text(), QStringLiteral("abc"));
    QVERIFY(!saveAndPrintEnabled(f));
}

// ---------------------------------------------------------------------------------------------
// The tier and overhead boxes

void TestCorvInvalChoix::tier1Default_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("ownOccupation");  // its list may be changed

    // The class does not change the default of two years, only whether the user may change the
    // list.
    QTest::newRow("4A") << "4A" << true;
    QTest::newRow("3A") << "3A" << true;
    QTest::newRow("2A") << "2A" << false;
    QTest::newRow("A") << "A" << false;
}

void TestCorvInvalChoix::tier1Default()
{
    QFETCH(QString, classe);
    QFETCH(bool, ownOccupation);
    // 3 500 is below the 6 000 cap, so the maximum by salary decides the default.
    frmCalc_Corv *f = open(3500, classe);

    tickTier(f, 0);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->m_b_Gar_INVAL_1);
    QVERIFY(f->m_b_INVAL_1_Ctrl_Gar_Accessibles);
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(3500));
    QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[0]);
    QVERIFY(white(f->txt_Inval_Mt[0]));
    // Leaving the box without typing puts the default itself through the check, which must accept
    // it silently and format it.
    leave(f->txt_Inval_Mt[0]);
    QCOMPARE(f->txt_Inval_Mt[0]->text(), fr("3 500"));
    QCOMPARE(shownTexts(), QStringList());

    QCOMPARE(shownText(f->cbo_Inval_Duree[0]), QStringLiteral("2 ans"));
    QCOMPARE(shownText(f->cbo_Inval_Carence[0]), QStringLiteral("14 jours"));
    QCOMPARE(shownText(f->cbo_Inval_OccProp[0]), QStringLiteral("2 ans"));
    // The literals are cast because QCOMPARE needs both sides to be of one type and these members
    // are 16-bit integers.
    QCOMPARE(f->m_Inval_1_iNbDuree, qint16(2));
    QCOMPARE(f->m_Inval_1_iNbCarence, qint16(14));
    QCOMPARE(f->m_Inval_1_iNbOccPropre, qint16(2));
    QVERIFY(white(f->cbo_Inval_Duree[0]));
    QVERIFY(white(f->cbo_Inval_Carence[0]));
    QCOMPARE(white(f->cbo_Inval_OccProp[0]), ownOccupation);
    QCOMPARE(greyed(f->cbo_Inval_OccProp[0]), !ownOccupation);
    QVERIFY(saveAndPrintEnabled(f));
}

void TestCorvInvalChoix::defaultBelowMinimum_data()
{
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("maxRevenu");
    QTest::addColumn<QString>("overhead");
    QTest::addColumn<QString>("tier1");  // only when tier 2 is ticked
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");

    // The room is min(6 000, 250) = 250, under the minimum of 300 but not zero, so the tier is
    // chosen and warned about instead of being refused.
    QTest::newRow("salary maximum 250") << 0 << 250 << ""
                                        << "" << 250 << belowDefault(1, fr("250"));
    // The overhead leaves 6 000 - 5 900 = 100 to tier 1. The message nevertheless quotes the
    // salary maximum of 6 000, which is not what limits it here.
    QTest::newRow("overhead 5 900") << 0 << 6000 << "5900"
                                    << "" << 100 << belowDefault(1, fr("6 000"));
    // Tier 1 leaves 2 000 - 1 800 = 200, so tier 2's default is too low as well.
    QTest::newRow("tier 2 after 1 800") << 4 << 2000 << ""
                                        << "1800" << 200 << belowDefault(2, fr("2 000"));
}

void TestCorvInvalChoix::defaultBelowMinimum()
{
    QFETCH(int, tier);
    QFETCH(int, maxRevenu);
    QFETCH(QString, overhead);
    QFETCH(QString, tier1);
    QFETCH(int, expected);
    QFETCH(QString, message);
    frmCalc_Corv *f = open(maxRevenu);
    if (!overhead.isEmpty())
        chooseOverhead(f, overhead);
    if (!tier1.isEmpty())
        chooseTier(f, 0, tier1);
    MessageBox::clearShown();

    // The warning comes from the click itself; the amount box has not been left yet.
    tickTier(f, tier);

    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(MessageBox::shown().constFirst().icon, MessageBox::Warning);
    QVERIFY(f->chk_Inval[tier]->isChecked());
    QCOMPARE(f->txt_Inval_Mt[tier]->text(), QString::number(expected));  // being edited
    // Unlike an amount refused on leaving the box, a default that is too low is kept as the
    // benefit. The error flag and the zero premium checked next are what mark it as unusable.
    QCOMPARE(tier == 0 ? f->m_Inval_1_curMtIndem : f->m_Inval_2_curMtIndem, dollars(expected));
    QVERIFY(tier == 0 ? f->m_bErr_Inval_1_Mt : f->m_bErr_Inval_2_Mt);
    QVERIFY(isRed(f->lbl_Gar_Inval[tier]));
    QCOMPARE(tier == 0 ? f->m_Inval_1_curPrime_Ann : f->m_Inval_2_curPrime_Ann, Currency());
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
}

void TestCorvInvalChoix::overheadAtCapRefusesTier1()
{
    frmCalc_Corv *f = open(6000);
    // With nothing else chosen, the overhead may take the whole cap, which brings tier 1's room to
    // min(0, 6 000) = 0.
    chooseOverhead(f, QStringLiteral("6000"));
    QCOMPARE(shownTexts(), QStringList());
    // This message writes the amount without a thousands separator, so it is not passed through
    // fr().
    const QString refused = QStringLiteral(" Le montant FGE égale le maximum disponible ( 6000 )");

    tickTier(f, 0);

    QCOMPARE(shownTexts(), QStringList{refused});
    QCOMPARE(MessageBox::shown().constFirst().icon, MessageBox::Warning);
    // With no room at all the click is undone: the box is unticked again and the coverage, its
    // amount and its controls stay as if it had not been touched.
    QVERIFY(!f->chk_Inval[0]->isChecked());
    QVERIFY(!f->m_b_Gar_INVAL_1);
    QVERIFY(!f->m_b_INVAL_1_Ctrl_Gar_Accessibles);
    QCOMPARE(f->m_Inval_1_curMtIndem, Currency());
    QVERIFY(greyed(f->txt_Inval_Mt[0]));
    QVERIFY(f->m_b_Gar_INVAL_FGE);
    QCOMPARE(f->m_Inval_FGE_curMtIndem, dollars(6000));
    QVERIFY(saveAndPrintEnabled(f));

    // Only the click of the box put back was let pass: the user's next one is heard, and refused.
    tickTier(f, 0);
    QCOMPARE(shownTexts(), (QStringList{refused, refused}));
    QVERIFY(!f->chk_Inval[0]->isChecked());
    QVERIFY(!f->m_b_Gar_INVAL_1);

    // Lowering the overhead frees 6 000 - 5 000 = 1 000. tickTier() computes the room again, and
    // the same click is now accepted with that default.
    typeAndLeave(f->txt_Inval_Mt[8], QStringLiteral("5000"));
    tickTier(f, 0);
    QVERIFY(f->chk_Inval[0]->isChecked());
    QVERIFY(f->m_b_Gar_INVAL_1);
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(1000));
    // The count is still that of the two refusals, so the accepted click said nothing.
    QCOMPARE(shownTexts().size(), 2);
}

void TestCorvInvalChoix::tier2RefusedAtSalaryMaximum()
{
    // The cap would still leave 2 000 to tier 2; it is the maximum by salary, used up by tier 1,
    // that refuses it.
    frmCalc_Corv *f = open(4000);
    chooseTier(f, 0, QStringLiteral("4000"));
    const QString refused = QStringLiteral(" Le Montant du palier 1 égale le maximum disponible ( 4000 )");

    tickTier(f, 4);

    QCOMPARE(shownTexts(), QStringList{refused});
    QVERIFY(!f->chk_Inval[4]->isChecked());
    QVERIFY(!f->m_b_Gar_INVAL_2);
    QVERIFY(greyed(f->txt_Inval_Mt[4]));
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(4000));

    tickTier(f, 4);
    QCOMPARE(shownTexts(), (QStringList{refused, refused}));
    QVERIFY(!f->chk_Inval[4]->isChecked());

    // Tier 1 at 3 000 leaves 4 000 - 3 000 = 1 000, which becomes tier 2's default on the third
    // click.
    typeAndLeave(f->txt_Inval_Mt[0], QStringLiteral("3000"));
    tickTier(f, 4);
    QVERIFY(f->m_b_Gar_INVAL_2);
    QCOMPARE(f->m_Inval_2_curMtIndem, dollars(1000));
    QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[4]);
}

// A tier whose amount was refused, then boxed in by the overhead: no amount can pass any more,
// so the user must be able to take it off.
void TestCorvInvalChoix::refusedTier1CanBeUnticked()
{
    frmCalc_Corv *f = open(4000);
    // 100 is under the minimum of 300, so tier 1 stays chosen with a benefit of zero.
    chooseTier(f, 0, QStringLiteral("100"));
    QVERIFY(f->m_bErr_Inval_1_Mt);
    chooseOverhead(f, QStringLiteral("6000"));
    // The refused tier takes no room, so the overhead can have the full 6 000. From then on tier 1
    // has 6 000 - 6 000 = 0 left.
    QVERIFY(!f->m_bErr_Inval_FGE_Mt);
    QVERIFY(!saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // The box is ticked, so this click takes the tier off. The refusal for lack of room must apply
    // to choosing a tier only, or the form would stay invalid with no way out.
    tick(f->chk_Inval[0]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->chk_Inval[0]->isChecked());
    // The box itself stays available, so the tier can be chosen again later.
    QVERIFY(f->chk_Inval[0]->isEnabled());
    QVERIFY(!f->m_b_Gar_INVAL_1);
    QVERIFY(!f->m_bErr_Inval_1_Mt);
    QVERIFY(!isRed(f->lbl_Gar_Inval[0]));
    QVERIFY(greyed(f->txt_Inval_Mt[0]));
    QVERIFY(f->txt_Inval_Mt[0]->text().isEmpty());
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(f->m_b_Gar_INVAL_FGE);
    QCOMPARE(f->m_Inval_FGE_curMtIndem, dollars(6000));
}

// Tier 2 refused, then tier 1 raised to the whole maximum by salary: tier 2 has no room left.
void TestCorvInvalChoix::refusedTier2CanBeUnticked()
{
    frmCalc_Corv *f = open(4000);
    chooseTier(f, 0, QStringLiteral("2000"));
    // Tier 1 leaves 2 000, so 2 500 is refused and tier 2's benefit falls to zero. That is why
    // tier 1 can then be raised to the full 4 000.
    chooseTier(f, 4, QStringLiteral("2500"));
    QVERIFY(f->m_bErr_Inval_2_Mt);
    typeAndLeave(f->txt_Inval_Mt[0], QStringLiteral("4000"));
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(4000));
    MessageBox::clearShown();

    // As for tier 1, taking off the refused tier must pass without a warning and clear its error,
    // although its room is now zero.
    tick(f->chk_Inval[4]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->chk_Inval[4]->isChecked());
    QVERIFY(f->chk_Inval[4]->isEnabled());
    QVERIFY(!f->m_b_Gar_INVAL_2);
    QVERIFY(!f->m_bErr_Inval_2_Mt);
    QVERIFY(!isRed(f->lbl_Gar_Inval[4]));
    QVERIFY(saveAndPrintEnabled(f));
    QVERIFY(f->m_b_Gar_INVAL_1);
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(4000));
}

void TestCorvInvalChoix::clickAfterRefusal_data()
{
    QTest::addColumn<int>("refused");       // tier 1 (overhead at its cap) or tier 2 (tier 1 at the maximum)
    QTest::addColumn<bool>("alreadyBack");  // the form set the box back itself while the warning was up
    QTest::addColumn<int>("next");          // the box the user clicks next
    QTest::addColumn<bool>("nextChosen");   // its coverage then

    // The overhead is already ticked in these cases, so the next click takes it off and false is
    // the expected state.
    QTest::newRow("tier 1 put back, overhead unticked") << 0 << false << 8 << false;
    QTest::newRow("tier 1 already back, overhead unticked") << 0 << true << 8 << false;
    // Tier 1's option starts unticked, so here the next click chooses it and true is expected.
    QTest::newRow("tier 2 put back, tier 1's option ticked") << 4 << false << 3 << true;
    QTest::newRow("tier 2 already back, tier 1's option ticked") << 4 << true << 3 << true;
}

// Only the click of a box put back is swallowed: a box that was back already fires none, and the
// user's next click is heard.
void TestCorvInvalChoix::clickAfterRefusal()
{
    QFETCH(int, refused);
    QFETCH(bool, alreadyBack);
    QFETCH(int, next);
    QFETCH(bool, nextChosen);
    // Each case leaves the refused tier exactly no room: 6 000 - 6 000 for tier 1, 4 000 - 4 000
    // for tier 2.
    frmCalc_Corv *f = open(refused == 0 ? 6000 : 4000);
    if (refused == 0)
        chooseOverhead(f, QStringLiteral("6000"));
    else
        chooseTier(f, 0, QStringLiteral("4000"));
    QCOMPARE(shownTexts(), QStringList());
    // The action has to be registered before the tick, because the warning opens during that click
    // and runs it while it is up.
    if (alreadyBack)
        MessageBox::setNextAnswer(MessageBox::Ok, [f, refused] {
            // Under the posting flag, as the form sets its own boxes while the warning's events run.
            f->m_b_Posting = true;
            f->chk_Inval[refused]->setChecked(false);
            f->m_b_Posting = false;
        });

    tickTier(f, refused);

    QCOMPARE(shownTexts().size(), 1);
    QVERIFY(!f->chk_Inval[refused]->isChecked());
    QVERIFY(!(refused == 0 ? f->m_b_Gar_INVAL_1 : f->m_b_Gar_INVAL_2));

    offer(f->chk_Inval[next]);
    tick(f->chk_Inval[next]);

    QCOMPARE(f->chk_Inval[next]->isChecked(), nextChosen);
    // A check box changes its own mark when clicked, even if the form ignores the click. The
    // coverage flag is therefore compared too: it shows that the form really acted on it.
    QCOMPARE(next == 8 ? f->m_b_Gar_INVAL_FGE : f->m_b_Gar_INVAL_1_BAGA, nextChosen);
    if (next == 8)
        QCOMPARE(f->m_Inval_FGE_curPrime_Ann, Currency());
    else
        QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[3]);
    // The one message is still the refusal; the next click brought none.
    QCOMPARE(shownTexts().size(), 1);
}

void TestCorvInvalChoix::untickTier1()
{
    frmCalc_Corv *f = open(6000);
    // The three amounts come to 1 000 + 3 000 + 2 000 = 6 000, exactly the cap, so all are
    // accepted without a message.
    chooseOverhead(f, QStringLiteral("1000"));
    chooseBothTiers(f);
    QVERIFY(f->m_b_Gar_INVAL_1 && f->m_b_Gar_INVAL_1_Partiel && f->m_b_Gar_INVAL_1_Index && f->m_b_Gar_INVAL_1_BAGA);
    QVERIFY(f->m_b_Gar_INVAL_2 && f->m_b_Gar_INVAL_2_Partiel && f->m_b_Gar_INVAL_2_Index && f->m_b_Gar_INVAL_2_BAGA);
    QCOMPARE(shownTexts(), QStringList());
    // The overhead's premiums are noted before the click so that the end of the test can show they
    // were left alone.
    const Currency overheadAnnual = f->m_Inval_FGE_curPrime_Ann;
    const Currency overheadMonthly = f->m_Inval_FGE_curPrime_Mens;

    // Tier 2 depends on tier 1, so this single click must take off both tiers and all six riders.
    tick(f->chk_Inval[0]);

    QCOMPARE(shownTexts(), QStringList());
    // The flags are gathered in an array so that a failure can report which one is still set, by
    // its position here.
    const bool chosen[] = {f->m_b_Gar_INVAL_1,       f->m_b_Gar_INVAL_1_Partiel, f->m_b_Gar_INVAL_1_Index,
                           f->m_b_Gar_INVAL_1_BAGA,  f->m_b_Gar_INVAL_2,         f->m_b_Gar_INVAL_2_Partiel,
                           f->m_b_Gar_INVAL_2_Index, f->m_b_Gar_INVAL_2_BAGA};
    for (int i = 0; i < 8; ++i)
        QVERIFY2(!chosen[i], qPrintable(QString::number(i)));
    for (Currency prime :
         {f->m_Inval_1_curPrime_Ann, f->m_Inval_1_Partiel_curPrime_Ann, f->m_Inval_1_Index_curPrime_Ann,
          f->m_Inval_1_BAGA_curPrime_Ann, f->m_Inval_2_curPrime_Ann, f->m_Inval_2_Partiel_curPrime_Ann,
          f->m_Inval_2_Index_curPrime_Ann, f->m_Inval_2_BAGA_curPrime_Ann, f->m_Inval_1_curPrime_Mens,
          f->m_Inval_1_Partiel_curPrime_Mens, f->m_Inval_1_Index_curPrime_Mens, f->m_Inval_1_BAGA_curPrime_Mens,
          f->m_Inval_2_curPrime_Mens, f->m_Inval_2_Partiel_curPrime_Mens, f->m_Inval_2_Index_curPrime_Mens,
          f->m_Inval_2_BAGA_curPrime_Mens})
        QCOMPARE(prime, Currency());
    QCOMPARE(f->m_Inval_1_curMtIndem, Currency());
    QCOMPARE(f->m_Inval_2_curMtIndem, Currency());
    // Tier 2's option amount is text, so its cleared state is "0" and not an empty string.
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    QVERIFY(!f->m_b_INVAL_1_Ctrl_Gar_Accessibles);
    QVERIFY(!f->m_b_INVAL_2_Ctrl_Gar_Accessibles);
    QVERIFY(f->chk_Inval[0]->isEnabled());
    QVERIFY(!f->chk_Inval[0]->isChecked());
    // Tier 1's own box stays available, but the other seven, tier 2's included, must be unticked
    // and disabled until tier 1 is chosen again.
    for (int i = 1; i <= 7; ++i) {
        QVERIFY2(!f->chk_Inval[i]->isEnabled(), qPrintable(QString::number(i)));
        QVERIFY2(!f->chk_Inval[i]->isChecked(), qPrintable(QString::number(i)));
    }
    for (int i : {0, 3, 4, 7})
        QVERIFY(greyed(f->txt_Inval_Mt[i]));
    for (QComboBox *list : {f->cbo_Inval_Duree[0], f->cbo_Inval_Carence[0], f->cbo_Inval_OccProp[0],
                            f->cbo_Inval_Index[2], f->cbo_Inval_Duree[4], f->cbo_Inval_Index[6]}) {
        QVERIFY(shownText(list).isEmpty());
        QVERIFY(greyed(list));
    }
    // The overhead is chosen on its own.
    QVERIFY(f->m_b_Gar_INVAL_FGE);
    QVERIFY(f->chk_Inval[8]->isChecked());
    QCOMPARE(f->m_Inval_FGE_curMtIndem, dollars(1000));
    QCOMPARE(f->txt_Inval_Mt[8]->text(), fr("1 000"));
    QCOMPARE(f->m_Inval_FGE_curPrime_Ann, overheadAnnual);
    QCOMPARE(f->m_Inval_FGE_curPrime_Mens, overheadMonthly);
    QVERIFY(saveAndPrintEnabled(f));
}

void TestCorvInvalChoix::untickTier2()
{
    frmCalc_Corv *f = open(6000);
    chooseBothTiers(f);

    // Taking off tier 2 reaches its own riders and nothing above it, in contrast with tier 1.
    tick(f->chk_Inval[4]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!f->m_b_Gar_INVAL_2 && !f->m_b_Gar_INVAL_2_Partiel && !f->m_b_Gar_INVAL_2_Index);
    QVERIFY(!f->m_b_Gar_INVAL_2_BAGA);
    QVERIFY(!f->m_b_INVAL_2_Ctrl_Gar_Accessibles);
    QCOMPARE(f->m_Inval_2_Index_curPrime_Ann, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    // Tier 1 is still chosen, so tier 2 can be ticked again, while its riders are closed until it
    // is.
    QVERIFY(f->chk_Inval[4]->isEnabled());
    QVERIFY(!f->chk_Inval[4]->isChecked());
    for (int i : {5, 6, 7}) {
        QVERIFY(!f->chk_Inval[i]->isEnabled());
        QVERIFY(!f->chk_Inval[i]->isChecked());
    }
    // Tier 1 as it was.
    QVERIFY(f->m_b_Gar_INVAL_1 && f->m_b_Gar_INVAL_1_Partiel && f->m_b_Gar_INVAL_1_Index && f->m_b_Gar_INVAL_1_BAGA);
    QVERIFY(f->m_b_INVAL_1_Ctrl_Gar_Accessibles);
    QCOMPARE(f->m_Inval_1_curMtIndem, dollars(3000));
    QCOMPARE(f->m_Inval_1_BAGA_curMt, dollars(300));
    for (int i : {0, 1, 2, 3})
        QVERIFY(f->chk_Inval[i]->isChecked());
    QVERIFY(saveAndPrintEnabled(f));
}

// Both tiers take the whole cap: the overhead starts at 0, without a word, until its box is left.
void TestCorvInvalChoix::overheadDefault()
{
    frmCalc_Corv *f = open(6000);
    // The tiers take 4 000 + 2 000 = 6 000, so the overhead's maximum is zero. Unlike a tier
    // without room, the overhead is still chosen when ticked.
    chooseTier(f, 0, QStringLiteral("4000"));
    chooseTier(f, 4, QStringLiteral("2000"));

    offer(f->chk_Inval[8]);
    tick(f->chk_Inval[8]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->m_b_Gar_INVAL_FGE);
    QCOMPARE(f->m_Inval_FGE_curMtIndem, Currency());
    QCOMPARE(f->m_curMtMax_Inval_FGE, Currency());
    QCOMPARE(f->m_Inval_FGE_curPrime_Ann, Currency());
    QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[8]);
    QVERIFY(white(f->txt_Inval_Mt[8]));

    tick(f->chk_Inval[8]);  // leaving the box refuses the 0 first
    // The click first takes the focus out of the amount box, whose check refuses the 0 and shows
    // one message. The same click then unticks the overhead, which must clear that error, the red
    // label and the status text.
    QCOMPARE(shownTexts().size(), 1);

    QVERIFY(!f->m_b_Gar_INVAL_FGE);
    QVERIFY(!f->m_bErr_Inval_FGE_Mt);
    QVERIFY(!isRed(f->lbl_Gar_Inval[8]));
    QVERIFY(greyed(f->txt_Inval_Mt[8]));
    QVERIFY(f->txt_Inval_Mt[8]->text().isEmpty());
    QVERIFY(status(f).isEmpty());
    QVERIFY(saveAndPrintEnabled(f));
}

// ---------------------------------------------------------------------------------------------
// Riders

void TestCorvInvalChoix::inflationRider_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("tier 1") << 2;
    QTest::newRow("tier 2") << 6;
}

void TestCorvInvalChoix::inflationRider()
{
    QFETCH(int, box);
    // One body serves both tiers: boxes 2 and 6 are the inflation riders, and the tier's own box
    // is two lower.
    const bool tier1 = box == 2;
    frmCalc_Corv *f = openWithTier(tier1);
    // The rider is prepared by hand instead of through tickRider(), because that helper closes the
    // list whose opening is checked here.
    payTo60(f, tier1 ? 0 : 4);
    QComboBox *list = f->cbo_Inval_Index[box];
    offer(f->chk_Inval[box]);

    tick(f->chk_Inval[box]);

    QVERIFY(list->view()->isVisible());
    // The list is closed so that it does not catch the later click on the rider's box.
    list->hidePopup();
    QVERIFY(tier1 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index);
    // The first choice is made for the user. What the list shows is a sentence, while the form
    // keeps the short code compared on the next line.
    QCOMPARE(shownText(list), QStringLiteral("4% Fixe pendant 10 ans"));
    QCOMPARE(tier1 ? f->m_Inval_1_CdIndex : f->m_Inval_2_CdIndex, QStringLiteral("Fixe"));
    QVERIFY(white(list));

    // A saved code that its list lacks.
    f->Afficher_CBO_cbo_Inval_Index_Texte(QStringLiteral("XYZ"), box);
    // A code missing from the list is reported as an error and blocks saving and printing, even
    // though the rider is still chosen.
    QVERIFY(tier1 ? f->m_bErr_Inval_1_CdIndex : f->m_bErr_Inval_2_CdIndex);
    QVERIFY(!saveAndPrintEnabled(f));
    MessageBox::clearShown();

    // Unticking must work from this error state too, and clear the code, the flag and the premiums
    // together.
    tick(f->chk_Inval[box]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!(tier1 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index));
    QVERIFY((tier1 ? f->m_Inval_1_CdIndex : f->m_Inval_2_CdIndex).isEmpty());
    QVERIFY(!(tier1 ? f->m_bErr_Inval_1_CdIndex : f->m_bErr_Inval_2_CdIndex));
    QCOMPARE(tier1 ? f->m_Inval_1_Index_curPrime_Ann : f->m_Inval_2_Index_curPrime_Ann, Currency());
    QCOMPARE(tier1 ? f->m_Inval_1_Index_curPrime_Mens : f->m_Inval_2_Index_curPrime_Mens, Currency());
    QVERIFY(shownText(list).isEmpty());
    QVERIFY(greyed(list));
    QVERIFY(saveAndPrintEnabled(f));
}

void TestCorvInvalChoix::optionRider_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("tier 1") << 3;
    QTest::newRow("tier 2") << 7;
}

void TestCorvInvalChoix::optionRider()
{
    QFETCH(int, box);
    const bool tier1 = box == 3;
    frmCalc_Corv *f = openWithTier(tier1);
    QLineEdit *amount = f->txt_Inval_Mt[box];

    tickRider(f, box);

    QVERIFY(tier1 ? f->m_b_Gar_INVAL_1_BAGA : f->m_b_Gar_INVAL_2_BAGA);
    QCOMPARE(QApplication::focusWidget(), amount);
    // The option has no default: its box starts blank and its amount at zero, whereas a tier
    // starts at the room it has left.
    QVERIFY(amount->text().isEmpty());
    QVERIFY(white(amount));
    // Both options are compared in each row, because neither holds an amount yet whichever tier is
    // under test.
    QCOMPARE(f->m_Inval_1_BAGA_curMt, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    QCOMPARE(tier1 ? f->m_Inval_1_BAGA_curPrime_Ann : f->m_Inval_2_BAGA_curPrime_Ann, Currency());

    // 250 is within the limits but not a multiple of 100. The refusal puts the option in error, so
    // that the next click can show it is still possible to take it off.
    typeAndLeave(amount, QStringLiteral("250"));
    QVERIFY(isRed(f->lbl_Gar_Inval[box]));
    QVERIFY(!saveAndPrintEnabled(f));
    MessageBox::clearShown();

    tick(f->chk_Inval[box]);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(!(tier1 ? f->m_b_Gar_INVAL_1_BAGA : f->m_b_Gar_INVAL_2_BAGA));
    QVERIFY(!(tier1 ? f->m_bErr_Inval_1_BAGA_Mt : f->m_bErr_Inval_2_BAGA_Mt));
    QVERIFY(!isRed(f->lbl_Gar_Inval[box]));
    QVERIFY(amount->text().isEmpty());
    QVERIFY(greyed(amount));
    QCOMPARE(f->m_Inval_1_BAGA_curMt, Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    QCOMPARE(tier1 ? f->m_Inval_1_BAGA_curPrime_Ann : f->m_Inval_2_BAGA_curPrime_Ann, Currency());
    QVERIFY(saveAndPrintEnabled(f));
}

// A whole quote on the sample rates: class 4A, 200 000 a year and six dependants give a maximum of
// 9 100, so tier 2's default next to tier 1 at 3 000 passes the salary rule but not the cap. The
// option chosen on that refused tier costs nothing until the tier has a benefit again.
void TestCorvInvalChoix::optionOfARefusedTier2()
{
    // open() is not used because it overwrites the maximum by salary, which this test wants the
    // form to work out from the entries.
    frmCalc_Corv *f = m_fx.openWithClass(40, QStringLiteral("4A"));
    typeAndLeave(f->txtSalaire, QStringLiteral("200000"));
    tick(f->chk_Conjoint_PAC[1]);
    typeAndLeave(f->txt_Nb_PAC, QStringLiteral("6"));
    enterT1(f, QStringLiteral("100000"));
    chooseTab(f->tabGar, 1);
    // Checks the starting point of the sums below; if the rates or entries change, the test stops
    // here and not at a later amount.
    QCOMPARE(f->m_cur_Inval_Max_Revenu, dollars(9100));
    // The boxes are ticked without offer() or room(): on this path the form itself must have
    // enabled them and computed their maxima.
    tick(f->chk_Inval[0]);
    typeAndLeave(f->txt_Inval_Mt[0], QStringLiteral("3000"));
    tick(f->chk_Inval[4]);
    QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[4]);
    // The default is 9 100 - 3 000 = 6 100. It brings no message at the click because the cap is
    // checked when the box is left.
    QCOMPARE(f->m_Inval_2_curMtIndem, dollars(6100));
    QCOMPARE(shownTexts(), QStringList());

    // The cap leaves 6 000 - 3 000 = 3 000, so leaving the box with 6 100 in it is refused and the
    // benefit goes back to zero.
    leave(f->txt_Inval_Mt[4]);

    QCOMPARE(shownTexts(), QStringList{capMessage(2, fr("3 000"))});
    QCOMPARE(f->m_Inval_2_curMtIndem, Currency());
    QVERIFY(f->m_bErr_Inval_2_Mt);
    MessageBox::clearShown();

    tick(f->chk_Inval[7]);
    QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[7]);
    // Two amounts are typed in turn, so both a first entry and a change are seen to be accepted
    // and to cost nothing.
    for (const QString &option : {QStringLiteral("200"), QStringLiteral("300")}) {
        typeAndLeave(f->txt_Inval_Mt[7], option);

        QCOMPARE(shownTexts(), QStringList());
        QCOMPARE(f->m_Inval_2_BAGA_curMt, option);
        QVERIFY(!f->m_bErr_Inval_2_BAGA_Mt);
        QCOMPARE(f->m_Inval_2_BAGA_curPrime_Ann, Currency());
        QCOMPARE(f->m_Inval_2_BAGA_curPrime_Mens, Currency());
        // Tier 2 is still refused: no premium nor total is shown.
        QVERIFY(!saveAndPrintEnabled(f));
        QVERIFY(f->txt_Inval_MtPrimeMens[7]->text().isEmpty());
        QVERIFY(f->txtTotal_A->text().isEmpty());
    }

    // 3 000 is exactly what the cap leaves. Accepting it must also price the option, which keeps
    // the 300 typed last and is not entered again.
    typeAndLeave(f->txt_Inval_Mt[4], QStringLiteral("3000"));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(saveAndPrintEnabled(f));
    const Currency palier2 = f->m_Inval_2_curPrime_Ann;
    QVERIFY(palier2 > Currency());
    // The expected premium is computed from the option's amount, tier 2's annual premium and tier
    // 2's benefit, so it can be right only if the form priced the tier before its option.
    const Currency option = mod_Corv::CALC_Corv_INVAL_Gar_BAGA(dollars(300), palier2, dollars(3000));
    QVERIFY(option > Currency());
    QCOMPARE(f->m_Inval_2_BAGA_curPrime_Ann, option);
    QCOMPARE(f->txt_Inval_MtPrimeMens[7]->text(), Money::formatDevise(f->m_Inval_2_BAGA_curPrime_Mens));
    // Three terms are enough because neither tier has a partial or inflation rider here, and the
    // overhead is not chosen.
    QCOMPARE(f->m_Inval_S_Tot_curPrime_Ann, f->m_Inval_1_curPrime_Ann + palier2 + option);
    QCOMPARE(f->m_Tot_curPrime_Ann, f->m_VIE_S_Tot_curPrime_Ann + f->m_Inval_S_Tot_curPrime_Ann);
    QCOMPARE(f->txtTotal_A->text(), Money::formatDevise(f->m_Tot_curPrime_Ann));
}

void TestCorvInvalChoix::partialRider()
{
    frmCalc_Corv *f = open(6000);
    chooseTier(f, 0, QStringLiteral("3000"));

    // This rider has neither an amount nor a list, so the click alone completes the choice.
    tickRider(f, 1);
    QVERIFY(f->m_b_Gar_INVAL_1_Partiel);
    QVERIFY(f->chk_Inval[1]->isChecked());

    tick(f->chk_Inval[1]);
    QVERIFY(!f->m_b_Gar_INVAL_1_Partiel);
    QCOMPARE(f->m_Inval_1_Partiel_curPrime_Ann, Currency());
    QCOMPARE(f->m_Inval_1_Partiel_curPrime_Mens, Currency());
    // Taking off the rider leaves its tier chosen.
    QVERIFY(f->m_b_Gar_INVAL_1);
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(saveAndPrintEnabled(f));
}

void TestCorvInvalChoix::clickWhileTheInflationListIsDown_data()
{
    // The inflation list of a tier, by the tier's first box.
    product_form_test::clickWhileDownTable({{0, "tier 1"}, {4, "tier 2"}}, {"on the next rider", "in the tier's amount",
                                                                            "on the rider's help", "on the life tab"});
}

// Ticking the inflation protection drops its list down; the user's click elsewhere closes the
// list and is heard too, not spent on the closing alone. A list the user opened himself only
// closes, as lists do.
void TestCorvInvalChoix::clickWhileTheInflationListIsDown()
{
    // These columns are those of the shared table: the tier's first box, who opened the list,
    // where the user clicks and whether that click should take effect.
    QFETCH(int, list);
    QFETCH(bool, userOpened);
    QFETCH(int, target);
    QFETCH(bool, clickHeard);
    const int tier = list;
    const bool tier1 = tier == 0;
    frmCalc_Corv *f = open(6000, QStringLiteral("3A"));
    // For tier 2, tier 1 is lowered to 3 000 so that 2 000 fits beside it under the maximum of 6
    // 000.
    chooseTier(f, 0, tier1 ? QStringLiteral("4000") : QStringLiteral("3000"));
    if (!tier1)
        chooseTier(f, 4, QStringLiteral("2000"));
    QComboBox *duree = f->cbo_Inval_Duree[tier];
    choose(duree, duree->findData(65));
    QCOMPARE(tier1 ? f->m_Inval_1_iNbDuree : f->m_Inval_2_iNbDuree, qint16(65));
    // The offsets hold for both tiers: the inflation rider is box 2 or 6, and the option just
    // after it is box 3 or 7.
    const int rider = tier + 2;
    const int next = tier + 3;
    QComboBox *down = f->cbo_Inval_Index[rider];
    // Both boxes are enabled beforehand, so that no set-up is needed between the opening of the
    // list and the click under test.
    for (int i : {rider, next})
        offer(f->chk_Inval[i]);
    // The help file's name is appended directly to this path, hence the slash at its end.
    g_s_Chemin_App = QDir(TestSupport::sqlFolder() + QStringLiteral("/../help")).absolutePath() + QStringLiteral("/");
    // The clicks are aimed at positions on the screen, so the window must really be displayed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    MessageBox::clearShown();

    tickOnScreen(f->chk_Inval[rider]);
    QVERIFY(tier1 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index);
    QVERIFY(down->view()->isVisible());
    // The list that opened by itself is closed and then opened again by a click on it, which makes
    // it the user's own.
    if (userOpened) {
        down->hidePopup();
        clickOnScreen(down);
        QVERIFY(down->view()->isVisible());
    }

    switch (target) {
    case product_form_test::OnBox:
        tickOnScreen(f->chk_Inval[next]);
        // When the click is spent on closing the list, neither the box nor its coverage may
        // change; otherwise both must follow it.
        QCOMPARE(f->chk_Inval[next]->isChecked(), clickHeard);
        QCOMPARE(tier1 ? f->m_b_Gar_INVAL_1_BAGA : f->m_b_Gar_INVAL_2_BAGA, clickHeard);
        if (clickHeard) {
            QVERIFY(white(f->txt_Inval_Mt[next]));
            QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[next]);
        }
        break;
    // This branch and the two below do not read clickHeard: they expect the click to take effect
    // in each row that reaches them.
    case product_form_test::OnAmount:
        clickOnScreen(f->txt_Inval_Mt[tier]);
        QCOMPARE(QApplication::focusWidget(), f->txt_Inval_Mt[tier]);
        break;
    case product_form_test::OnHelp:
        clickOnScreen(f->cmd_Info_Inval[rider]);
        QCOMPARE(formInstance<frmAide>()->TexteAide->fileName(), g_s_Chemin_App + QStringLiteral("Corv_Inval_Inf.rtf"));
        break;
    case product_form_test::OnTab:
        // Tabs are not widgets of their own, so the click is aimed at the middle of the first tab
        // inside the tab bar.
        clickOnScreen(f->tabGar->tabBar(), f->tabGar->tabBar()->tabRect(0).center());
        QCOMPARE(f->tabGar->currentIndex(), 0);
        break;
    }
    // Wherever the click landed, the list must be closed with the rider still chosen and its
    // default code unchanged.
    QVERIFY(!down->view()->isVisible());
    QVERIFY(tier1 ? f->m_b_Gar_INVAL_1_Index : f->m_b_Gar_INVAL_2_Index);
    QCOMPARE(tier1 ? f->m_Inval_1_CdIndex : f->m_Inval_2_CdIndex, QStringLiteral("Fixe"));
    QCOMPARE(shownTexts(), QStringList());
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code, needed here because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TestCorvInvalChoix)
#include "tst_inval_choix.moc"
