// The T100 form as the client screen hands it a client: a new submission, the insured under 18,
// the same client come back older before any amount, the toolbar without a premium, and the help
// topics.
#include "Accessibility.h"
#include "FormFixture.h"
#include "RichTextBox.h"
#include "frmAide.h"

#include <QDir>

using namespace t100_form_test;

class TestT100Form : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newSubmission();
    void ownerObligatoryUnder18_data();
    void ownerObligatoryUnder18();
    void olderBeforeAnyAmountIsTakenSilently();
    void viewPrintAndSaveNeedAPremium_data();
    void viewPrintAndSaveNeedAPremium();
    void helpTopics();

private:
    FormFixture m_fx;
};

void TestT100Form::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestT100Form::init()
{
    m_fx.setUp();
}

void TestT100Form::cleanup()
{
    m_fx.tearDown();
}

void TestT100Form::newSubmission()
{
    frmCalc_T100 *f = m_fx.open();

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral("Kestal 2000 - T100      -   Calcul des primes"));
    QCOMPARE(f->lblAssure->text(), QStringLiteral("Client:  Lucie Gagnon,  45 ans,  Homme,  Non-fumeur "));
    QCOMPARE(f->tabT100->currentIndex(), 0);
    for (QLineEdit *box : f->findChildren<QLineEdit *>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    for (int i : {1, 2, 3, 4, 5, 6, 7, 9})
        QVERIFY(!f->chkGarantie[i]->isChecked());
    QCOMPARE(f->cboRIP_NbDuree->currentIndex(), -1);
    QCOMPARE(f->cboAEmontant->currentIndex(), -1);
    QVERIFY(!f->chkPreneur->isChecked());
    QVERIFY(f->chkPreneur->isEnabled());
    QVERIFY(isRed(f->lblGar[0]));
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QVERIFY(!f->m_bDataChanged);
    QCOMPARE(QApplication::focusWidget(), f->txtMtBase);
    QCOMPARE(TestSupport::unnamedControls(f), QStringList());
}

void TestT100Form::ownerObligatoryUnder18_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("oblige");
    QTest::newRow("17") << 17 << true;
    QTest::newRow("18") << 18 << false;
}

void TestT100Form::ownerObligatoryUnder18()
{
    QFETCH(int, age);
    QFETCH(bool, oblige);
    frmCalc_T100 *f = m_fx.open(qint16(age));

    QCOMPARE(f->lblAssure->text().endsWith(QStringLiteral(" / Preneur OBLIGATOIRE")), oblige);
    QCOMPARE(shownOnForm(f->lblInfPreneur[3]), oblige);
    QCOMPARE(f->tabT100->currentIndex(), oblige ? 1 : 0);
    QCOMPARE(f->chkPreneur->isChecked(), oblige);
    QCOMPARE(f->chkPreneur->isEnabled(), !oblige);
    QCOMPARE(f->m_b_Preneur, oblige);
    if (oblige)  // the owner tab in front: its controls are named too
        QCOMPARE(TestSupport::unnamedControls(f), QStringList());

    // Without an owner the premiums tab stays closed.
    if (oblige) {
        MessageBox::clearShown();
        chooseTab(f->tabT100, 0);
        QCOMPARE(f->tabT100->currentIndex(), 1);
    }
}

// The same client a year older while the base amount is blank: there is nothing to price again,
// so nothing is said and the change state stays as it was.
void TestT100Form::olderBeforeAnyAmountIsTakenSilently()
{
    frmCalc_T100 *f = m_fx.open(45);
    const bool changeAvant = f->m_bDataChanged;
    const QString statutAvant = status(f);
    MessageBox::clearShown();

    f = m_fx.handOver(client(1001, 46));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->m_AEC.iAge, qint16(46));
    QCOMPARE(status(f), statutAvant);
    QCOMPARE(f->m_bDataChanged, changeAvant);
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QCOMPARE(f->txtPrimeBASE_A->text(), QString());
}

void TestT100Form::viewPrintAndSaveNeedAPremium_data()
{
    QTest::addColumn<int>("bouton");
    QTest::newRow("view/print") << 3;
    QTest::newRow("save") << 4;
}

// The buttons are greyed without an amount; called all the same, they ask for one.
void TestT100Form::viewPrintAndSaveNeedAPremium()
{
    QFETCH(int, bouton);
    frmCalc_T100 *f = m_fx.open();
    MessageBox::clearShown();

    f->cmdToolBar_Click(bouton);

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("  Choisir un montant de base SVP "));
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    QCOMPARE(m_fx.submissionCount(), 0);
    QCOMPARE(QApplication::focusWidget(), f->txtMtBase);
}

void TestT100Form::helpTopics()
{
    frmCalc_T100 *f = m_fx.open();
    // An amount first: leaving the base box empty for a button is refused, as it should be.
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    g_s_Chemin_App = QDir(TestSupport::sqlFolder() + QStringLiteral("/../help")).absolutePath() + QStringLiteral("/");
    frmAide *aide = formInstance<frmAide>();
    const QList<QPair<const char *, const char *>> topics{
        {"cmdInfo_1", "epp.rtf"},   {"cmdInfo_2", "epa.rtf"}, {"cmdInfo_3", "epp25.rtf"},
        {"cmdInfo_4", "dimti.rtf"}, {"cmdInfo_5", "did.rtf"}, {"cmdInfo_6", "rip.rtf"},
        {"cmdInfo_7", "ga.rtf"},    {"cmdInfo_9", "ae.rtf"},  {"cmdHelp", "aT100Cal.rtf"}};
    for (const auto &t : topics) {
        aide->showMinimized();
        click(f->findChild<QPushButton *>(QLatin1String(t.first)));
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + QLatin1String(t.second));
        QVERIFY(!(aide->windowState() & Qt::WindowMinimized));
        QVERIFY2(aide->TexteAide->toPlainText().length() > 300, t.second);
    }
    // On the owner tab, its own topic.
    QVERIFY(activate(f));
    chooseTab(f->tabT100, 1);
    click(f->cmdHelp);
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + QStringLiteral("aT100Pre.rtf"));
}

QTEST_MAIN(TestT100Form)
#include "tst_form.moc"
