// The policy owner on the T100 form: his name and birth date checked as the focus leaves them,
// the whole owner checked and applied on the way back to the premiums, the header line, the
// panel greyed or open, and what a save takes of an owner edited but not applied.
#include "BirthDate.h"
#include "Colors.h"
#include "FormFixture.h"
#include "db/Types.h"

using namespace t100_form_test;

namespace {

// The blanks at both ends belong to the text: it is compared whole with what the form shows, here
// and in DateInvalide.
const QString NomVide = QStringLiteral(" - Le nom du preneur ne peut être à blanc ");
const QString DateInvalide = QStringLiteral(" - La date de naissance est invalide ");

}  // namespace

// Qt Test runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data, once per row. The tests share the path of ownerTab(): type, leave the box,
// then go to tab 0, where the owner is applied. What is typed and what is applied are compared
// separately, since only the second reaches the header and the save.
class TestT100Preneur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nameCheckedOnLeaving_data();
    void nameCheckedOnLeaving();
    void birthDateCheckedOnLeaving_data();
    void birthDateCheckedOnLeaving();
    void premiumTabChecksTheWholeOwner();
    void ownerAppliedOnThePremiumTab_data();
    void ownerAppliedOnThePremiumTab();
    void clearingTheBoxForgetsTheOwner();
    void panelOpenOnlyWithAnOwner_data();
    void panelOpenOnlyWithAnOwner();
    void saveTakesTheOwnerAppliedLast();

private:
    // The owner tab of a client of 45 with a base amount, the owner box ticked.
    frmCalc_T100 *ownerTab();
    // Leaves each box after typing, so that both checks on leaving have run when it returns;
    // nothing is applied until tab 0 is chosen.
    void enterOwner(frmCalc_T100 *f, const QString &nom, const QString &dtNais);
    FormFixture m_fx;
};

void TestT100Preneur::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

// Runs before each test and again before each data row, so no row sees the form or the data
// another one left.
void TestT100Preneur::init()
{
    m_fx.setUp();
}

void TestT100Preneur::cleanup()
{
    m_fx.tearDown();
}

// The base amount is typed before the change of tab, so the missing amount cannot be what a later
// check or save complains of.
frmCalc_T100 *TestT100Preneur::ownerTab()
{
    m_fx.load();
    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    chooseTab(f->tabT100, 1);
    tick(f->chkPreneur);
    // Drops whatever the preparation showed, so that a test can compare the whole list of messages
    // with its own.
    MessageBox::clearShown();
    return f;
}

void TestT100Preneur::enterOwner(frmCalc_T100 *f, const QString &nom, const QString &dtNais)
{
    type(f->txtPr_Nom, nom);
    leave(f->txtPr_Nom);
    type(f->txtPr_DtNais, dtNais);
    leave(f->txtPr_DtNais);
}

void TestT100Preneur::nameCheckedOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");  // empty: accepted
    const QString fifty = QStringLiteral("Jean-Sébastien Tremblay-Lachapelle de la Vérendrye");
    // Guards the literal itself: one character more or less and the two rows below would no longer
    // stand on either side of the limit.
    QVERIFY(fifty.length() == 50);
    QTest::newRow("50 characters") << fifty << fifty << "";
    // A name too long is refused but not cut: the 51 characters stay in the box for the user to
    // shorten.
    QTest::newRow("51 characters") << fifty + "s" << fifty + "s"
                                   << " - Le nom ne peut dépasser 50 charactères ";
    QTest::newRow("outer blanks dropped") << "  Jean Roy  "
                                          << "Jean Roy"
                                          << "";
    // The blanks are dropped first and the length judged afterwards, so three blanks become an
    // empty name and get the message for one.
    QTest::newRow("blanks only") << "   "
                                 << "" << NomVide;
}

void TestT100Preneur::nameCheckedOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    frmCalc_T100 *f = ownerTab();
    // Ticking the box raises the error flag before anything is typed, so an accepted name is seen
    // to lower it.
    QVERIFY(f->m_bErr_Preneur);

    type(f->txtPr_Nom, typed);
    leave(f->txtPr_Nom);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), accepted ? QStringList() : QStringList{message});
    if (!accepted)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->txtPr_Nom->text(), kept);
    QCOMPARE(isRed(f->lblInfPreneur[0]), !accepted);
    // An accepted name lowers the flag although the birth date is still blank: leaving a box
    // judges that box, and the whole owner waits for the change of tab.
    QCOMPARE(f->m_bErr_Preneur, !accepted);
    // The focus goes on all the same.
    QVERIFY(QApplication::focusWidget() != f->txtPr_Nom);
    // Only applying the owner on the premium tab takes the name.
    QCOMPARE(f->m_PrNom, QString());
}

void TestT100Preneur::birthDateCheckedOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("age");      // the age box
    // Today is 15 June 2024.
    QTest::newRow("not a date") << "31-31-1980" << DateInvalide << "";
    QTest::newRow("tomorrow") << "2024-06-16"
                              << "- La date de naissance est plus grande que la date du jour "
                              << "";
    // 15 January 2007 is 17 years and 5 months back, nearer to the 17th birthday than to the 18th,
    // so the age is 17 and refused.
    QTest::newRow("17 years 5 months") << "2007-01-15"
                                       << "- Le preneur (17ans), a moins de 18 ans "
                                       << "";
    // Two months older, at 17 years and 7 months, the nearest birthday is the 18th: accepted,
    // although the owner has not turned 18.
    QTest::newRow("17 years 7 months: 18") << "2006-11-15"
                                           << ""
                                           << "18";
    QTest::newRow("45") << "1979-03-01"
                        << ""
                        << "45";
    // Exactly 100 today: the upper limit is still accepted, and the row after it, a year older, is
    // refused.
    QTest::newRow("100") << "1924-06-15"
                         << ""
                         << "100";
    QTest::newRow("101") << "1923-06-15"
                         << "- Le preneur a plus de 100 ans "
                         << "";
}

void TestT100Preneur::birthDateCheckedOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, age);
    frmCalc_T100 *f = ownerTab();
    type(f->txtPr_Nom, QStringLiteral("Jean Roy"));
    leave(f->txtPr_Nom);
    // With the name accepted first, the flag below depends on the date alone.
    QVERIFY(!f->m_bErr_Preneur);

    type(f->txtPr_DtNais, typed);
    leave(f->txtPr_DtNais);

    const bool accepted = message.isEmpty();
    QCOMPARE(shownTexts(), accepted ? QStringList() : QStringList{message});
    if (!accepted)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->txtPr_Age->text(), age);
    QCOMPARE(isRed(f->lblInfPreneur[1]), !accepted);
    QCOMPARE(f->m_bErr_Preneur, !accepted);
    if (accepted) {
        // The expected text comes from the same date functions, so this checks that the label
        // follows the typed date, not how a long date is worded.
        QCOMPARE(f->lblPr_DtNaisAuLong->text(), BirthDate::longDate(db::dateFromText(typed)));
        QVERIFY(!isRed(f->lblPr_DtNaisAuLong));
        QCOMPARE(f->m_iPrAgePlusProcheAniv, qint16(age.toInt()));
    } else {
        QCOMPARE(f->lblPr_DtNaisAuLong->text(), QStringLiteral(" Date invalide ! "));
        QVERIFY(isRed(f->lblPr_DtNaisAuLong));
        // A refused date leaves the age at 0, so no premium can be priced on an age from an
        // earlier entry.
        QCOMPARE(f->m_iPrAgePlusProcheAniv, qint16(0));
    }
}

// A blank name and an invalid date: both messages in turn, and the owner tab stays.
void TestT100Preneur::premiumTabChecksTheWholeOwner()
{
    frmCalc_T100 *f = ownerTab();
    type(f->txtPr_DtNais, QStringLiteral("abc"));
    MessageBox::clearShown();

    chooseTab(f->tabT100, 0);

    const QStringList texts = shownTexts();
    QVERIFY2(texts.size() >= 2, qPrintable(texts.join('|')));
    // The date was typed without leaving its box, so its own check may speak before the check of
    // the whole owner; only the last two messages are compared.
    QCOMPARE(texts.mid(texts.size() - 2), (QStringList{NomVide, DateInvalide}));
    QCOMPARE(f->tabT100->currentIndex(), 1);
    QVERIFY(f->m_bErr_Preneur);
    QVERIFY(isRed(f->lblInfPreneur[0]));
    QVERIFY(isRed(f->lblInfPreneur[1]));
    QCOMPARE(f->lblPreneur->text(), QString());
}

void TestT100Preneur::ownerAppliedOnThePremiumTab_data()
{
    QTest::addColumn<bool>("femme");
    QTest::addColumn<bool>("fumeur");
    QTest::addColumn<QString>("header");
    // The double blank before the smoker text and the blank after it are part of the header and
    // must stay for the comparison to hold.
    QTest::newRow("man, non-smoker") << false << false << "Preneur: Jean Roy, 45 ans, Homme,  Non-Fumeur ";
    QTest::newRow("woman, smoker") << true << true << "Preneur: Jean Roy, 45 ans, Femme,  Fumeur ";
}

void TestT100Preneur::ownerAppliedOnThePremiumTab()
{
    QFETCH(bool, femme);
    QFETCH(bool, fumeur);
    QFETCH(QString, header);
    frmCalc_T100 *f = ownerTab();
    enterOwner(f, QStringLiteral("Jean Roy"), QStringLiteral("1979-03-01"));
    // Option 0 of both groups is the default, man and non-smoker, so the first row ticks nothing.
    if (femme)
        tick(f->optPr_Sexe[1]);
    if (fumeur)
        tick(f->optPr_Fumeur[1]);
    // Both boxes have been accepted, yet the header is still empty: it is written when the owner
    // is applied.
    QCOMPARE(f->lblPreneur->text(), QString());

    chooseTab(f->tabT100, 0);

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->tabT100->currentIndex(), 0);
    QCOMPARE(f->lblPreneur->text(), header);
    QCOMPARE(f->m_PrNom, QStringLiteral("Jean Roy"));
    // The members keep short codes, H or F and Oui or Non, while the header spells out Homme or
    // Femme.
    QCOMPARE(f->m_PrSexe, femme ? QStringLiteral("F") : QStringLiteral("H"));
    QCOMPARE(f->m_PrFumeur, fumeur ? QStringLiteral("Oui") : QStringLiteral("Non"));
    QCOMPARE(f->m_PrDtNais, QDate(1979, 3, 1));
    QCOMPARE(f->m_iPrAgePlusProcheAniv, qint16(45));
    QVERIFY(!f->m_bErr_Preneur);
}

void TestT100Preneur::clearingTheBoxForgetsTheOwner()
{
    frmCalc_T100 *f = ownerTab();
    enterOwner(f, QStringLiteral("Jean Roy"), QStringLiteral("1979-03-01"));
    // Applied first, then back to the owner tab, so the members hold an owner that clearing has to
    // wipe.
    chooseTab(f->tabT100, 0);
    chooseTab(f->tabT100, 1);

    // The box has been ticked since ownerTab(), so this second tick clears it.
    tick(f->chkPreneur);

    QVERIFY(!f->m_b_Preneur);
    QVERIFY(!f->m_bErr_Preneur);
    QVERIFY(!f->fraPreneur[0]->isEnabled());
    QVERIFY(!f->txtPr_Nom->isEnabled());
    for (QLineEdit *box : {f->txtPr_Nom, f->txtPr_DtNais, f->txtPr_Age})
        QCOMPARE(box->text(), QString());
    QCOMPARE(f->lblPr_DtNaisAuLong->text(), QString());
    QVERIFY(f->optPr_Sexe[0]->isChecked());
    QVERIFY(f->optPr_Fumeur[0]->isChecked());
    QCOMPARE(f->m_PrNom, QString());
    // The birth date goes back to the test's current day, not to a null date.
    QCOMPARE(f->m_PrDtNais, clients_test::today());
    QCOMPARE(f->m_iPrAgePlusProcheAniv, qint16(0));
    // The header follows on the way back, without any check of the owner.
    QCOMPARE(f->lblPreneur->text(), QStringLiteral("Preneur: Jean Roy, 45 ans, Homme,  Non-Fumeur "));
    chooseTab(f->tabT100, 0);
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->lblPreneur->text(), QString());
}

void TestT100Preneur::panelOpenOnlyWithAnOwner_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("open");
    QTest::newRow("no owner") << 45 << false << false;
    QTest::newRow("owner ticked") << 45 << true << true;
    // For a client of 17 the panel is open without a tick, because the owner is required.
    QTest::newRow("owner obligatory") << 17 << false << true;
}

void TestT100Preneur::panelOpenOnlyWithAnOwner()
{
    QFETCH(int, age);
    QFETCH(bool, ticked);
    QFETCH(bool, open);
    m_fx.load();
    frmCalc_T100 *f = m_fx.handOver(client(1001, qint16(age)));
    chooseTab(f->tabT100, 1);
    if (ticked)
        tick(f->chkPreneur);

    for (QGroupBox *frame : f->fraPreneur)
        QCOMPARE(frame->isEnabled(), open);
    for (QLineEdit *box : {f->txtPr_Nom, f->txtPr_DtNais}) {
        QCOMPARE(box->isEnabled(), open);
        QCOMPARE(Colors::backColor(box), open ? Colors::white() : Colors::menuBarColor());
    }
    // The age box is filled by the form from the birth date, so when open it has another colour
    // than the two boxes the user types in.
    QCOMPARE(Colors::backColor(f->txtPr_Age), open ? Colors::toolTipColor() : Colors::menuBarColor());
    for (QRadioButton *option : f->optPr_Sexe + f->optPr_Fumeur)
        QCOMPARE(option->isEnabled(), open);
    // The focus is checked only where the user ticked the box, which sends him straight to the
    // name.
    if (ticked)
        QCOMPARE(QApplication::focusWidget(), f->txtPr_Nom);
}

// A name edited on the owner tab and saved at once: the save takes the owner applied last.
void TestT100Preneur::saveTakesTheOwnerAppliedLast()
{
    frmCalc_T100 *f = ownerTab();
    enterOwner(f, QStringLiteral("Jean Roy"), QStringLiteral("1979-03-01"));
    chooseTab(f->tabT100, 0);
    chooseTab(f->tabT100, 1);
    // Name and sex both change after the owner was applied, and the tab does not, so the members
    // still hold Jean Roy, a man.
    type(f->txtPr_Nom, QStringLiteral("Paul Roy"));
    tick(f->optPr_Sexe[1]);
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    // Reads back the stored row of client 1001, the one ownerTab() handed over, so the values come
    // from the database and not from the form.
    const QVariantMap row = m_fx.submission(1001);
    QVERIFY(row.value("T100_bPreneur").toBool());
    QCOMPARE(row.value("T100_PrNom").toString(), QStringLiteral("Jean Roy"));
    QCOMPARE(row.value("T100_PrSexe").toString(), QStringLiteral("H"));
    QCOMPARE(row.value("T100_PrFumeur").toString(), QStringLiteral("Non"));
    QCOMPARE(row.value("T100_PrDtNais").toDate(), QDate(1979, 3, 1));
    QCOMPARE(row.value("T100_PrAge").toInt(), 45);
}

// Provides main() with an application object. The moc file is included after it because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestT100Preneur)
#include "tst_preneur.moc"
