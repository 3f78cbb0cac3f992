// The payor tab of the Velmora form: who pays when it is not the insured, checked as each box is
// left and again when the tab is left; obligatory for an insured of 17 or under.
#include "FormFixture.h"

using namespace velmora_form_test;

namespace {

// The tests compare message texts whole, so the blanks at either end count: Blank and NotADate
// start with a space, Under18 does not.
const QString Blank = QStringLiteral(" - Le nom ne peut être à blanc ");
const QString NotADate = QStringLiteral(" - La date de naissance est invalide ");
const QString Under18 = QStringLiteral("- Le preneur doit être âgé de 18 ans et plus");

// The literal ages below, such as 44 for a birth date of 1980-02-29, hold only while this date
// stays where it is.
QDate today()
{
    return clients_test::today();
}

// Gives yyyy-MM-dd, the form in which the tests type a birth date into the payor's box.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

}  // namespace

// Qt Test runs init and cleanup around every test and every data row, so a test starts from the
// rates set in init and opens its own form through openWithPayor.
class TestFormPayor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void name_data();
    void name();
    void birthDate_data();
    void birthDate();
    void leavingTheTabChecksTheWholePayor();
    void company();
    void untickingClearsThePayor();
    void minorNeedsAPayor();
    void englishPayorLine();

private:
    // The age must be one that init has a rate for: 45, the default, or 17.
    frmCalc_Velmora *openWithPayor(qint16 age = 45);
    FormFixture m_fx;
};

void TestFormPayor::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

// A rate of 2.00 per thousand on the 100 000 the form starts with gives the 200,00 checked after
// the payor is accepted.
void TestFormPayor::init()
{
    m_fx.setUp();
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA004", 17, "2", 1.00, "C");
}

void TestFormPayor::cleanup()
{
    m_fx.tearDown();
}

// The payor box ticked on the payor tab, as the user does first.
frmCalc_Velmora *TestFormPayor::openWithPayor(qint16 age)
{
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, age));
    // Under 18 the form ticks the payor box, locks it and opens tab 1 by itself, as
    // minorNeedsAPayor checks, so there is nothing to click here.
    if (age >= 18) {
        chooseTab(f->tabGar, 1);
        tick(f->chkPreneur);
    }
    // Boxes shown while the form was opening are dropped, so that the tests count only what their
    // own steps raise.
    MessageBox::clearShown();
    return f;
}

// The limit of 50 applies to the trimmed name: the third row types 2 + 50 + 1 = 53 characters and
// is accepted. A name of blanks counts as no name.
void TestFormPayor::name_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("kept");     // m_PrNom
    QTest::newRow("50 characters") << QString(50, 'n') << "" << QString(50, 'n');
    QTest::newRow("51 characters") << QString(51, 'n') << " - Le nom ne peut dépasser 50 charactères "
                                   << "";
    QTest::newRow("50 inside blanks") << "  " + QString(50, 'n') + " "
                                      << "" << QString(50, 'n');
    QTest::newRow("blanks only") << "   " << Blank << "";
    QTest::newRow("empty") << "" << Blank << "";
}

void TestFormPayor::name()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, kept);
    frmCalc_Velmora *f = openWithPayor();
    // Ticking the payor box must have put the focus in the name box, ready to type.
    QCOMPARE(QApplication::focusWidget(), f->txtPr_Nom);
    type(f->txtPr_Nom, typed);
    leave(f->txtPr_Nom);

    // The box keeps what was typed, refused or not; m_PrNom holds the trimmed name, or nothing
    // after a refusal.
    QCOMPARE(f->txtPr_Nom->text(), typed);
    QCOMPARE(f->m_PrNom, kept);
    if (message.isEmpty()) {
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!isRed(f->lblInfPreneur[1]));
    } else {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, Titre);
        QCOMPARE(boxes[0].icon, MessageBox::Warning);
        QVERIFY(isRed(f->lblInfPreneur[1]));
    }
    // The birth date is still missing either way.
    QVERIFY(!saveAndPrintEnabled(f));
}

// Age is counted in completed years. A date in the future gets its own message, not the one for
// being under 18, and text that is no date is treated like an empty box.
void TestFormPayor::birthDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("age");
    QTest::addColumn<bool>("warning");

    // The latest birth date that is accepted; one day later the payor is still 17 and is refused.
    const QDate d18 = today().addYears(-18);
    QTest::newRow("today") << iso(today()) << Under18 << "" << false;
    QTest::newRow("tomorrow") << iso(today().addDays(1))
                              << "- La date de naissance est plus grande que la date du jour "
                              << "" << false;
    QTest::newRow("18th birthday today") << iso(d18) << ""
                                         << "18" << false;
    QTest::newRow("18th birthday tomorrow") << iso(d18.addDays(1)) << Under18 << "" << false;
    QTest::newRow("100") << iso(today().addYears(-100)) << ""
                         << "100" << false;
    // Over 100 is a warning, not a refusal: 100 passes silently, 101 passes with a message.
    QTest::newRow("101") << iso(today().addYears(-101)) << ""
                         << "101" << true;
    QTest::newRow("not a date") << "abc" << NotADate << "" << false;
    QTest::newRow("empty") << "" << NotADate << "" << false;
}

void TestFormPayor::birthDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, age);
    QFETCH(bool, warning);
    frmCalc_Velmora *f = openWithPayor();
    // A valid name goes in first, so that the birth date alone decides whether save and print are
    // enabled.
    type(f->txtPr_Nom, QStringLiteral("Jean Tremblay"));
    leave(f->txtPr_Nom);
    type(f->txtPr_DtNais, typed);
    leave(f->txtPr_DtNais);

    QCOMPARE(f->txtPr_DtNais->text(), typed);
    QCOMPARE(f->txtPr_Age->text(), age);
    if (message.isEmpty()) {
        QCOMPARE(shownTexts(),
                 warning ? QStringList{QStringLiteral(" Attention! le preneur a plus de 100 ans ")} : QStringList());
        QVERIFY(saveAndPrintEnabled(f));
        QVERIFY(!isRed(f->lblInfPreneur[2]));
        // The expected text comes from the default QLocale, so the form has to format its long
        // date with the same locale.
        QCOMPARE(f->lblPr_DtNaisAuLong->text(),
                 QLocale().toString(QDate::fromString(typed, Qt::ISODate), QLocale::LongFormat));
        QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Jean Tremblay, ") + age + QStringLiteral(" ans "));
    } else {
        QCOMPARE(shownTexts(), QStringList{message});
        QVERIFY(!saveAndPrintEnabled(f));
        QVERIFY(isRed(f->lblInfPreneur[2]));
        QCOMPARE(f->lblPr_DtNaisAuLong->text(), QStringLiteral(" Date invalide ! "));
        QVERIFY(isRed(f->lblPr_DtNaisAuLong));
        // The summary line stays empty although the name is good: a refused birth date leaves no
        // payor to show.
        QCOMPARE(f->lblPreneur->text(), QString());
    }
}

void TestFormPayor::leavingTheTabChecksTheWholePayor()
{
    frmCalc_Velmora *f = openWithPayor();
    // With both boxes empty, leaving reports the name first and then the date, and the form goes
    // back to tab 1.
    chooseTab(f->tabGar, 0);
    QCOMPARE(shownTexts(), (QStringList{Blank, NotADate}));
    QCOMPARE(f->tabGar->currentIndex(), 1);
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));

    MessageBox::clearShown();
    type(f->txtPr_Nom, QStringLiteral("Jean Tremblay"));
    type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    // The date box is not left explicitly: choosing the other tab has to be enough to get the
    // payor checked and accepted.
    chooseTab(f->tabGar, 0);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->tabGar->currentIndex(), 0);
    QVERIFY(saveAndPrintEnabled(f));
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Jean Tremblay, 44 ans "));
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("200,00"));
}

// A company needs a name but no birth date, so ticking the company box lifts the block on saving
// and turns the date box off.
void TestFormPayor::company()
{
    frmCalc_Velmora *f = openWithPayor();
    type(f->txtPr_Nom, QStringLiteral("  Placements Gagnon inc. "));
    tick(f->chk_Preneur_Cie);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!f->txtPr_DtNais->isEnabled());
    QVERIFY(!isRed(f->lblInfPreneur[2]));
    QVERIFY(saveAndPrintEnabled(f));
    chooseTab(f->tabGar, 0);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Placements Gagnon inc."));
    // A company's birth date is held as today's date, the value minorNeedsAPayor later finds in
    // the stored row.
    QCOMPARE(f->m_PrDtNais, today());

    // A person again: the birth date is needed at once, without a message.
    chooseTab(f->tabGar, 1);
    // The second tick unticks the box, since tick acts as a click.
    tick(f->chk_Preneur_Cie);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(f->txtPr_DtNais->isEnabled());
    QVERIFY(isRed(f->lblInfPreneur[2]));
}

void TestFormPayor::untickingClearsThePayor()
{
    frmCalc_Velmora *f = openWithPayor();
    type(f->txtPr_Nom, QStringLiteral("Jean Tremblay"));
    type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    leave(f->txtPr_DtNais);
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Jean Tremblay, 44 ans "));
    // This tick unticks the payor box. The name, date, age and summary line are emptied, and an
    // insured of 45 can be saved without a payor.
    tick(f->chkPreneur);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->txtPr_Nom->text(), QString());
    QCOMPARE(f->txtPr_DtNais->text(), QString());
    QCOMPARE(f->txtPr_Age->text(), QString());
    QCOMPARE(f->lblPreneur->text(), QString());
    QCOMPARE(f->m_PrNom, QString());
    QVERIFY(!f->fraPreneur->isEnabled());
    QVERIFY(saveAndPrintEnabled(f));
    chooseTab(f->tabGar, 0);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestFormPayor::minorNeedsAPayor()
{
    // At 17 the form demands a payor on its own; saving stays blocked because the name and birth
    // date are still empty.
    frmCalc_Velmora *f = openWithPayor(17);
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(f->lblAssure->text(),
             QStringLiteral(" Client: Lucie Gagnon,    âge = 17 ans,  Homme  / Preneur OBLIGATOIRE"));
    QVERIFY(shownOnForm(f->lblInfPreneur[0]));
    QCOMPARE(f->lblInfPreneur[0]->text(), QStringLiteral("Preneur obligatoire "));
    QCOMPARE(f->tabGar->currentIndex(), 1);
    QVERIFY(f->chkPreneur->isChecked());
    QVERIFY(!f->chkPreneur->isEnabled());
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));

    // A company will do.
    type(f->txtPr_Nom, QStringLiteral("Marc Gagnon"));
    tick(f->chk_Preneur_Cie);
    QVERIFY(saveAndPrintEnabled(f));
    // Button 4 of the toolbar saves, and the row is then read back under client number 1001.
    click(f->cmdToolBar[4]);
    QVERIFY(MessageBox::shown().isEmpty());
    const QVariantMap row = m_fx.submission(1001);
    QVERIFY(row.value("Velm_bPreneur").toBool());
    QVERIFY(row.value("Velm_b_Pr_Cie").toBool());
    QCOMPARE(row.value("Velm_PrNom").toString(), QStringLiteral("Marc Gagnon"));
    QCOMPARE(row.value("Velm_PrDtNais").toDateTime().date(), today());
}

void TestFormPayor::englishPayorLine()
{
    // Set before openWithPayor, so that the form is loaded and filled with the language already
    // English.
    g_s_Langue = QStringLiteral("A");
    frmCalc_Velmora *f = openWithPayor();
    chooseTab(f->tabGar, 0);
    QCOMPARE(shownTexts(), (QStringList{QStringLiteral(" - The name is blank "),
                                        QStringLiteral(" - The date of birth is invalid ")}));
    MessageBox::clearShown();
    type(f->txtPr_Nom, QStringLiteral("John Smith"));
    // Born today means aged 0: a valid date, refused for the age and not as a bad date, though the
    // long date label reads invalid in both cases.
    type(f->txtPr_DtNais, iso(today()));
    leave(f->txtPr_DtNais);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("- The policyholder must be aged 18 and over")});
    QCOMPARE(f->lblPr_DtNaisAuLong->text(), QStringLiteral(" Invalid date ! "));
    MessageBox::clearShown();
    type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    leave(f->txtPr_DtNais);
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Policyholder: John Smith, 44 years old "));
}

// The class is defined in this .cpp, so the moc output is included below; without it the Q_OBJECT
// members would have no definition at link time.
QTEST_MAIN(TestFormPayor)
#include "tst_formpayor.moc"
