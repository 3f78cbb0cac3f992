// The disability premiums of the Corvantique form on the sample rates: each tier with its three
// riders, the business overhead expense, and what a tier that cannot be priced leaves behind.
// The coverages are set up in the form's state, as the tier and rider boxes leave it.
#include "FormFixture.h"
#include "Primes.h"

using namespace corv_form_test;

namespace {

// Every client here is opened at this age, and the expected premiums are asked from the rate
// module with it too, so both sides of a comparison read the same age row.
const qint16 Age = 40;

// One tier's members as the test sets and reads them.
struct Palier {
    // Each field but the last is a reference into the form: writing p.carence changes the form's
    // own member, and a read after a pricing gives the new value. A Palier must therefore not
    // outlive the form it was taken from.
    bool &choisi;
    Currency &indemnite;
    qint16 &duree, &carence, &occPropre;
    bool &erreur;
    Currency &primeA, &primeM;
    bool &partiel;
    Currency &partielA, &partielM;
    bool &index;
    QString &cdIndex;
    Currency &indexA, &indexM;
    bool &baga;
    Currency &bagaA, &bagaM;
    // A pointer to member carries no object, so the call names the form again: (f->*p.calculer)().
    void (frmCalc_Corv::*calculer)();
};

// The braces fill Palier by position, so their order must follow its declaration. Several
// neighbours share a type, such as the annual and monthly premiums, and two of them swapped would
// still compile and quietly test the wrong member.
Palier palier(frmCalc_Corv *f, int no)
{
    // Only 1 selects the first tier; any other number falls through to the second.
    if (no == 1)
        return {f->m_b_Gar_INVAL_1,
                f->m_Inval_1_curMtIndem,
                f->m_Inval_1_iNbDuree,
                f->m_Inval_1_iNbCarence,
                f->m_Inval_1_iNbOccPropre,
                f->m_bErr_Inval_1_Mt,
                f->m_Inval_1_curPrime_Ann,
                f->m_Inval_1_curPrime_Mens,
                f->m_b_Gar_INVAL_1_Partiel,
                f->m_Inval_1_Partiel_curPrime_Ann,
                f->m_Inval_1_Partiel_curPrime_Mens,
                f->m_b_Gar_INVAL_1_Index,
                f->m_Inval_1_CdIndex,
                f->m_Inval_1_Index_curPrime_Ann,
                f->m_Inval_1_Index_curPrime_Mens,
                f->m_b_Gar_INVAL_1_BAGA,
                f->m_Inval_1_BAGA_curPrime_Ann,
                f->m_Inval_1_BAGA_curPrime_Mens,
                &frmCalc_Corv::CALC_INVAL_Palier_1};
    return {f->m_b_Gar_INVAL_2,
            f->m_Inval_2_curMtIndem,
            f->m_Inval_2_iNbDuree,
            f->m_Inval_2_iNbCarence,
            f->m_Inval_2_iNbOccPropre,
            f->m_bErr_Inval_2_Mt,
            f->m_Inval_2_curPrime_Ann,
            f->m_Inval_2_curPrime_Mens,
            f->m_b_Gar_INVAL_2_Partiel,
            f->m_Inval_2_Partiel_curPrime_Ann,
            f->m_Inval_2_Partiel_curPrime_Mens,
            f->m_b_Gar_INVAL_2_Index,
            f->m_Inval_2_CdIndex,
            f->m_Inval_2_Index_curPrime_Ann,
            f->m_Inval_2_Index_curPrime_Mens,
            f->m_b_Gar_INVAL_2_BAGA,
            f->m_Inval_2_BAGA_curPrime_Ann,
            f->m_Inval_2_BAGA_curPrime_Mens,
            &frmCalc_Corv::CALC_INVAL_Palier_2};
}

// A tier of 2 000 a month to 65 after 90 days, two years own occupation, every rider chosen
// (indexed on the CPI, an option of 1 000).
void choisirTout(frmCalc_Corv *f, int no)
{
    // The assignments below go through the references straight into the form's state. Nothing is
    // priced here: the caller still has to run the tier's pricing, and may first change a value
    // for its own case.
    Palier p = palier(f, no);
    p.choisi = p.partiel = p.index = p.baga = true;
    p.indemnite = dollars(2000);
    p.duree = 65;
    p.carence = 90;
    p.occPropre = 2;
    p.cdIndex = QStringLiteral("IPC");
    // The option amount is not part of Palier because its type differs between the tiers: a
    // Currency in tier 1, a text in tier 2.
    if (no == 1)
        f->m_Inval_1_BAGA_curMt = dollars(1000);
    else
        f->m_Inval_2_BAGA_curMt = QStringLiteral("1000");
}

// What the rate module charges such a tier of the client.
Currency primePalier(const frmCalc_Corv *f, const Palier &p)
{
    // The expected premium is taken from the module itself with the values the form holds now. The
    // tests thus prove that the form passes the right arguments and stores the result, not that
    // the rates are right. The sex and smoker codes are fixed to match the client that open()
    // gives.
    return mod_Corv::CALC_CORV_INVAL_Palier(p.indemnite, f->m_sCdClasse, f->m_b_CSST, Age, QStringLiteral("H"),
                                            QStringLiteral("Non"), p.duree, p.carence, p.occPropre);
}

// True when the status line is empty and the cursor is an arrow, so a message or a wait cursor
// left behind by a calculation makes the test fail, also on the paths that end early.
bool auRepos(const frmCalc_Corv *f)
{
    return status(f).isEmpty() && f->cursor().shape() == Qt::ArrowCursor;
}

}  // namespace

class TestCorvInvalPrimes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test, but init and cleanup around each data
    // row, so one row's form state does not reach the next.
    void initTestCase();
    void init();
    void cleanup();

    void tierPriced_data();
    void tierPriced();
    void tierNotPriced_data();
    void tierNotPriced();
    void index_data();
    void index();
    void partialWithoutTierPremium();
    void optionOfTier2_data();
    void optionOfTier2();
    void optionWithoutTierBenefit_data();
    void optionWithoutTierBenefit();
    void overhead_data();
    void overhead();
    void recomputeEqualsOnePricing();

private:
    frmCalc_Corv *open(const QString &classe = QStringLiteral("4A"));
    FormFixture m_fx;
};

void TestCorvInvalPrimes::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvInvalPrimes::init()
{
    m_fx.setUp();
}

void TestCorvInvalPrimes::cleanup()
{
    m_fx.tearDown();
}

// A man of 40, non-smoker, of the given class.
frmCalc_Corv *TestCorvInvalPrimes::open(const QString &classe)
{
    return m_fx.openWithClass(Age, classe);
}

// ---------------------------------------------------------------------------------------------
// The tiers

void TestCorvInvalPrimes::tierPriced_data()
{
    QTest::addColumn<int>("no");
    QTest::addColumn<bool>("csst");
    QTest::newRow("tier 1") << 1 << false;
    QTest::newRow("tier 2") << 2 << false;
    QTest::newRow("tier 1, CSST") << 1 << true;
}

void TestCorvInvalPrimes::tierPriced()
{
    QFETCH(int, no);
    QFETCH(bool, csst);
    frmCalc_Corv *f = open();
    // Set before the pricing, because primePalier() reads the same flag from the form afterwards:
    // the expected premium follows the row without a branch here.
    f->m_b_CSST = csst;
    choisirTout(f, no);
    Palier p = palier(f, no);

    (f->*p.calculer)();

    // Must be more than zero, or the comparisons below could pass on a tier that was not priced at
    // all.
    const Currency prime = primePalier(f, p);
    QVERIFY(prime > Currency());
    QCOMPARE(p.primeA, prime);
    QCOMPARE(p.primeM, Prime_Mensuelle(prime));
    // The riders are priced from the tier's new premium and benefit.
    QCOMPARE(p.partielA, mod_Corv::CALC_Corv_INVAL_Gar_InvalPartielle(prime));
    QCOMPARE(p.indexA, mod_Corv::CALC_CORV_INVAL_GAR_Index(prime, Age, QStringLiteral("IPC"), 65));
    // The option depends on three values: its own amount, the tier's premium and the tier's
    // benefit, here 1000 shared against 2000.
    QCOMPARE(p.bagaA, mod_Corv::CALC_Corv_INVAL_Gar_BAGA(dollars(1000), prime, dollars(2000)));
    // A rider that came out at zero on both sides would also compare equal, so each one is checked
    // to cost something.
    for (const Currency *rider : {&p.partielA, &p.indexA, &p.bagaA})
        QVERIFY(*rider > Currency());
    QCOMPARE(p.partielM, Prime_Mensuelle(p.partielA));
    QCOMPARE(p.indexM, Prime_Mensuelle(p.indexA));
    QCOMPARE(p.bagaM, Prime_Mensuelle(p.bagaA));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(auRepos(f));
}

void TestCorvInvalPrimes::tierNotPriced_data()
{
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("remisAZero");  // the benefit and codes too

    for (int no : {1, 2}) {
        // Built as a QByteArray because newRow() takes a const char *. The two tiers times five
        // cases give ten rows.
        const QByteArray tier = "tier " + QByteArray::number(no) + ", ";
        QTest::newRow(tier + "no waiting period") << no << "carence" << false;
        QTest::newRow(tier + "no duration") << no << "duree" << false;
        QTest::newRow(tier + "no benefit") << no << "indemnite" << false;
        QTest::newRow(tier + "amount refused") << no << "erreur" << false;
        QTest::newRow(tier + "not chosen") << no << "choisi" << true;
    }
}

// A tier that is priced 0 leaves its riders as they were: they follow when priced themselves.
void TestCorvInvalPrimes::tierNotPriced()
{
    QFETCH(int, no);
    QFETCH(QString, cas);
    QFETCH(bool, remisAZero);
    frmCalc_Corv *f = open();
    choisirTout(f, no);
    Palier p = palier(f, no);
    (f->*p.calculer)();
    // Copies, not references: p.partielA and the others follow the form, so only values taken now
    // can show that the second pricing left the riders alone.
    const Currency partiel = p.partielA, index = p.indexA, baga = p.bagaA;
    // With a zero here, "unchanged" could not be told from "reset to zero".
    QVERIFY(partiel > Currency());

    // The tier has just been priced in full. One condition is now taken away and the same pricing
    // runs again, so the zero premium below can only come from that condition.
    if (cas == QLatin1String("carence"))
        p.carence = 0;
    else if (cas == QLatin1String("duree"))
        p.duree = 0;
    else if (cas == QLatin1String("indemnite"))
        p.indemnite = Currency();
    else if (cas == QLatin1String("erreur"))
        p.erreur = true;
    else
        p.choisi = false;
    (f->*p.calculer)();

    QCOMPARE(p.primeA, Currency());
    QCOMPARE(p.primeM, Currency());
    QCOMPARE(p.partielA, partiel);
    QCOMPARE(p.indexA, index);
    QCOMPARE(p.bagaA, baga);
    // Only a tier that is no longer chosen loses its benefit and its three codes. A tier priced
    // zero for another reason keeps what was entered, so it can be priced again once the cause is
    // gone.
    if (remisAZero) {
        QCOMPARE(p.indemnite, Currency());
        QCOMPARE(p.duree, qint16(0));
        QCOMPARE(p.carence, qint16(0));
        // The "indemnite" case is left out because the test itself emptied the benefit there.
        QCOMPARE(p.occPropre, qint16(0));
    } else if (cas != QLatin1String("indemnite")) {
        QCOMPARE(p.indemnite, dollars(2000));
    }
    QVERIFY(auRepos(f));
}

// ---------------------------------------------------------------------------------------------
// The riders

void TestCorvInvalPrimes::index_data()
{
    QTest::addColumn<int>("no");
    QTest::addColumn<int>("duree");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("choisi");
    QTest::addColumn<bool>("tarife");

    for (int no : {1, 2}) {
        const QByteArray tier = "tier " + QByteArray::number(no) + ", ";
        // Durations of 2 and 5 years carry no indexing premium even when the rider is chosen with
        // a code, while 55, 60 and 65 do. The tier's own premium is above zero in all these rows.
        QTest::newRow(tier + "2 years") << no << 2 << "IPC" << true << false;
        QTest::newRow(tier + "5 years") << no << 5 << "Fixe" << true << false;
        QTest::newRow(tier + "to 55") << no << 55 << "IPC" << true << true;
        QTest::newRow(tier + "to 60, fixed") << no << 60 << "Fixe" << true << true;
        QTest::newRow(tier + "to 65") << no << 65 << "IPC" << true << true;
        QTest::newRow(tier + "no code") << no << 65 << "" << true << false;
        QTest::newRow(tier + "not chosen") << no << 65 << "IPC" << false << false;
    }
}

void TestCorvInvalPrimes::index()
{
    QFETCH(int, no);
    QFETCH(int, duree);
    QFETCH(QString, code);
    QFETCH(bool, choisi);
    QFETCH(bool, tarife);
    frmCalc_Corv *f = open();
    choisirTout(f, no);
    Palier p = palier(f, no);
    // These three replace the values of choisirTout() before the first and only pricing, so no
    // earlier index premium can mix in.
    p.duree = qint16(duree);
    p.cdIndex = code;
    p.index = choisi;

    (f->*p.calculer)();

    QVERIFY(p.primeA > Currency());
    // The module is asked only for rows that should have a price; the others expect zero outright.
    // The base is the tier premium just computed, since indexing is charged on it.
    const Currency attendu =
        tarife ? mod_Corv::CALC_CORV_INVAL_GAR_Index(p.primeA, Age, code, qint16(duree)) : Currency();
    QVERIFY(!tarife || attendu > Currency());
    QCOMPARE(p.indexA, attendu);
    QCOMPARE(p.indexM, Prime_Mensuelle(attendu));
    // Dropping the rider also clears its code: the "not chosen" row goes in with IPC and must come
    // out empty. A chosen rider keeps its code, the empty one included.
    QCOMPARE(p.cdIndex, choisi ? code : QString());
}

void TestCorvInvalPrimes::partialWithoutTierPremium()
{
    frmCalc_Corv *f = open();
    choisirTout(f, 1);
    // An arbitrary amount other than zero, so that the zeros checked below must have been written
    // by the call.
    f->m_Inval_1_Partiel_curPrime_Ann = f->m_Inval_1_Partiel_curPrime_Mens = dollars(99);
    // The rider is still chosen and the tier still has its benefit; only the tier's premium is
    // gone, so that alone must bring the rider to zero.
    f->m_Inval_1_curPrime_Ann = Currency();

    f->CALC_INVAL_1_Inv_Part();

    QCOMPARE(f->m_Inval_1_Partiel_curPrime_Ann, Currency());
    QCOMPARE(f->m_Inval_1_Partiel_curPrime_Mens, Currency());
    QVERIFY(auRepos(f));
}

// Tier 2 holds its option amount as the text its box accepted.
void TestCorvInvalPrimes::optionOfTier2_data()
{
    QTest::addColumn<bool>("choisi");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("montant");  // -1: the text is no amount
    QTest::addColumn<QString>("texteApres");

    QTest::newRow("1000") << true << "1000" << 1000 << "1000";
    // The no-break space U+00A0 groups the thousands: the text must be read as 1500 and stay in
    // the member exactly as typed.
    QTest::newRow("grouped as the settings write it")
        << true << QStringLiteral("1\u00A0500") << 1500 << QStringLiteral("1\u00A0500");
    QTest::newRow("0") << true << "0" << 0 << "0";
    // An option that is not chosen has its text put back to "0", whatever it held.
    QTest::newRow("not chosen") << false << "1000" << 0 << "0";
    QTest::newRow("no amount") << true << "abc" << -1 << "abc";
}

void TestCorvInvalPrimes::optionOfTier2()
{
    QFETCH(bool, choisi);
    QFETCH(QString, texte);
    QFETCH(int, montant);
    QFETCH(QString, texteApres);
    frmCalc_Corv *f = open();
    choisirTout(f, 2);
    // The tier is priced first: the option needs its premium, and the refused text below needs an
    // earlier option premium that it must leave in place.
    f->CALC_INVAL_Palier_2();
    const Currency avant = f->m_Inval_2_BAGA_curPrime_Ann;
    QVERIFY(avant > Currency());
    f->m_b_Gar_INVAL_2_BAGA = choisi;
    f->m_Inval_2_BAGA_curMt = texte;

    f->CALC_INVAL_2_BAGA();

    QCOMPARE(f->m_Inval_2_BAGA_curMt, texteApres);
    // A text that is no number ends in one error box for a type mismatch, naming the procedure.
    // The text stays and the earlier premium is not overwritten.
    if (montant < 0) {
        QCOMPARE(shownTexts(), QStringList({TestSupport::errorBoxText(
                                   QStringLiteral("frmCalc_Corvantique"), QStringLiteral("CALC_INVAL_2_BAGA"),
                                   modUtil::rt::text(modUtil::rt::TypeMismatch), modUtil::rt::TypeMismatch)}));
        QCOMPARE(f->m_Inval_2_BAGA_curPrime_Ann, avant);
    } else {
        QCOMPARE(shownTexts(), QStringList());
        const Currency attendu =
            montant == 0
                ? Currency()
                : mod_Corv::CALC_Corv_INVAL_Gar_BAGA(dollars(montant), f->m_Inval_2_curPrime_Ann, dollars(2000));
        QCOMPARE(f->m_Inval_2_BAGA_curPrime_Ann, attendu);
        QCOMPARE(f->m_Inval_2_BAGA_curPrime_Mens, Prime_Mensuelle(attendu));
    }
    QVERIFY(auRepos(f));
}

// The tier's amount was refused after the option was chosen: with no benefit to share out the
// option costs nothing, and no error is reported.
void TestCorvInvalPrimes::optionWithoutTierBenefit_data()
{
    QTest::addColumn<int>("no");
    QTest::newRow("tier 1") << 1;
    QTest::newRow("tier 2") << 2;
}

void TestCorvInvalPrimes::optionWithoutTierBenefit()
{
    QFETCH(int, no);
    frmCalc_Corv *f = open();
    choisirTout(f, no);
    Palier p = palier(f, no);
    (f->*p.calculer)();
    QVERIFY(p.bagaA > Currency());
    // Only the benefit is emptied. The tier keeps its premium, because the tier is not priced
    // again, so the option is asked for with a premium to share but nothing to divide by.
    p.indemnite = Currency();

    (no == 1 ? f->CALC_INVAL_1_BAGA() : f->CALC_INVAL_2_BAGA());

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(p.bagaA, Currency());
    QCOMPARE(p.bagaM, Currency());
    QVERIFY(auRepos(f));
}

// ---------------------------------------------------------------------------------------------
// The business overhead expense

void TestCorvInvalPrimes::overhead_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("choisi");
    QTest::addColumn<bool>("erreur");
    QTest::addColumn<bool>("tarife");

    QTest::newRow("4A") << "4A" << true << false << true;
    QTest::newRow("3A") << "3A" << true << false << true;
    // A class without a rate is an ordinary result: a premium of zero, and no error box, as the
    // last check of the test confirms.
    QTest::newRow("class A: no rate") << "A" << true << false << false;
    QTest::newRow("amount refused") << "4A" << true << true << false;
    QTest::newRow("not chosen") << "4A" << false << false << false;
}

void TestCorvInvalPrimes::overhead()
{
    QFETCH(QString, classe);
    QFETCH(bool, choisi);
    QFETCH(bool, erreur);
    QFETCH(bool, tarife);
    frmCalc_Corv *f = open(classe);
    f->m_b_Gar_INVAL_FGE = choisi;
    f->m_Inval_FGE_curMtIndem = dollars(3000);
    f->m_bErr_Inval_FGE_Mt = erreur;

    // The same form is priced with the flag off and then on. The expected premium takes no account
    // of it, so both passes must give the same amount.
    for (bool csst : {false, true}) {
        f->m_b_CSST = csst;
        f->CALC_INVAL_FGE();

        const Currency attendu =
            tarife ? mod_Corv::CALC_CORV_INVAL_FGE(dollars(3000), classe, Age, "H", "Non") : Currency();
        QVERIFY(!tarife || attendu > Currency());
        QCOMPARE(f->m_Inval_FGE_curPrime_Ann, attendu);
        QCOMPARE(f->m_Inval_FGE_curPrime_Mens, Prime_Mensuelle(attendu));
        // A refused amount stays in the form although it is priced zero; only dropping the
        // coverage clears it.
        QCOMPARE(f->m_Inval_FGE_curMtIndem, choisi ? dollars(3000) : Currency());
        QVERIFY(auRepos(f));
    }
    QCOMPARE(shownTexts(), QStringList());
}

// The recomputation prices the riders twice over, with the result of one pricing of the tier.
void TestCorvInvalPrimes::recomputeEqualsOnePricing()
{
    frmCalc_Corv *f = open();
    choisirTout(f, 1);
    choisirTout(f, 2);
    // A benefit different from tier 1's, so that a recomputation mixing up the two tiers would
    // change the figures.
    f->m_Inval_2_curMtIndem = dollars(1000);
    f->CALC_INVAL_Palier_1();
    f->CALC_INVAL_Palier_2();
    // Holds copies of seven amounts for each tier, fourteen in all, in the same order as the
    // second list, so the two can be compared as a whole.
    QList<Currency> une;
    for (int no : {1, 2}) {
        Palier p = palier(f, no);
        une << p.primeA << p.partielA << p.indexA << p.bagaA << p.partielM << p.indexM << p.bagaM;
    }

    f->CALC_Tout();

    QList<Currency> apres;
    for (int no : {1, 2}) {
        Palier p = palier(f, no);
        apres << p.primeA << p.partielA << p.indexA << p.bagaA << p.partielM << p.indexM << p.bagaM;
    }
    QCOMPARE(apres, une);
    // Rules out an equality reached because both lists hold zeros.
    QVERIFY(!une.contains(Currency()));
    QVERIFY(auRepos(f));
}

// Supplies main(). The include below brings in the meta-object code, which is needed here because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCorvInvalPrimes)
#include "tst_inval_primes.moc"
