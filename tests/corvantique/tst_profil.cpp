// The client's work profile on the Corvantique form, entered as a user does: the class typed or
// found by occupation, the salary, and the CSST option.
#include "Colors.h"
#include "FormFixture.h"
#include "frmClasse_Corv.h"

using namespace corv_form_test;

namespace {

// The class search: the user picks nothing and presses one of the two buttons.
void answerChooser(bool ok, QString *depart = nullptr)
{
    // Both callers store this action before they click cmdClasseFind, since it is the chooser
    // opened by that click that it answers. The lambda holds copies of ok and of the depart
    // pointer, so it outlives this function, but the QString that depart points to must still
    // exist when the dialog opens.
    MessageBox::setNextDialogAction([ok, depart](QDialog *dialog) {
        auto *chooser = qobject_cast<frmClasse_Corv *>(dialog);
        // Any other dialog is turned down and depart is left as it was, so an unexpected window
        // shows up as a failed comparison in the test and not as a crash here.
        if (!chooser)
            return int(QDialog::Rejected);
        // Read before the click, so it is the occupation the chooser proposes by itself, with
        // nothing picked yet.
        if (depart)
            *depart = chooser->cboClasse->currentText();
        chooser->show();
        // cmdFin[0] accepts and cmdFin[1] cancels; the code returned below agrees with the button
        // pressed.
        QTest::mouseClick(chooser->cmdFin[ok ? 0 : 1], Qt::LeftButton);
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    });
}

}  // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, once per
// data row where a slot of the same name ending in _data gives rows. open() is not a slot, so it
// is only a helper: a test calls it first to get its own form.
class TestCorvProfil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classTyped_data();
    void classTyped();
    void firstValidClassOpensTheForm();
    void classFoundByOccupation();
    void classSearchCancelled();
    void salaryBox();
    void salaryLeft_data();
    void salaryLeft();
    void csst();

private:
    frmCalc_Corv *open();
    FormFixture m_fx;
};

void TestCorvProfil::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvProfil::init()
{
    m_fx.setUp();
}

void TestCorvProfil::cleanup()
{
    m_fx.tearDown();
}

frmCalc_Corv *TestCorvProfil::open()
{
    m_fx.load();
    frmCalc_Corv *f = m_fx.handOver(client(1001, 45));
    // Tests compare the complete list of shown messages, so anything said while loading must be
    // gone before they start.
    MessageBox::clearShown();
    return f;
}

void TestCorvProfil::classTyped_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QString>("classe");  // empty: refused
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QString>("message");

    // The row covers trimming and upper case together: " 3a " is typed, "3A" is both shown and
    // kept in m_sCdClasse, and the class counts as pro.
    QTest::newRow("3a with blanks") << " 3a "
                                    << "3A"
                                    << "3A" << true << "";
    QTest::newRow("4A") << "4A"
                        << "4A"
                        << "4A" << true << "";
    QTest::newRow("pa") << "pa"
                        << "PA"
                        << "PA" << false << "";
    QTest::newRow("B") << "B"
                       << "B"
                       << "B" << false << "";
    // An empty classe column marks a refusal: the box keeps the C, m_sCdClasse is empty and the
    // label turns red.
    QTest::newRow("C") << "C"
                       << "C"
                       << "" << false << " La classe doit etre 4A, 3A, 2A, A, B, ou PA ";
    QTest::newRow("blank") << ""
                           << ""
                           << "" << false << " La Classe est à blanc ";
}

void TestCorvProfil::classTyped()
{
    QFETCH(QString, tape);
    QFETCH(QString, affiche);
    QFETCH(QString, classe);
    QFETCH(bool, pro);
    QFETCH(QString, message);
    frmCalc_Corv *f = open();

    typeClass(f, tape);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    // Three outcomes: a blank entry leaves the box empty, a refused one stays exactly as typed,
    // and an accepted one is shown in its normal form, such as "PA" for "pa".
    QCOMPARE(f->txtClasse->text(), tape.trimmed().isEmpty() ? QString() : (classe.isEmpty() ? tape : affiche));
    QCOMPARE(f->m_sCdClasse, classe);
    QCOMPARE(f->m_bClasseValide, !classe.isEmpty());
    QCOMPARE(isRed(f->lblClasse), classe.isEmpty());
    // m_bClassePro is compared for accepted classes only; the false given in the two refused rows
    // is not tested.
    if (!classe.isEmpty())
        QCOMPARE(f->m_bClassePro, pro);
    QVERIFY(!saveAndPrintEnabled(f));  // no life coverage yet
    QCOMPARE(shownOnForm(f->lblInvalide), true);

    // A refused class is said again each time the box is left.
    if (!message.isEmpty()) {
        MessageBox::clearShown();
        // The focus has to return to the box first, otherwise there is nothing to leave a second
        // time.
        f->txtClasse->setFocus();
        leave(f->txtClasse);
        QCOMPARE(shownTexts(), QStringList({message}));
    }
}

void TestCorvProfil::firstValidClassOpensTheForm()
{
    frmCalc_Corv *f = open();
    QVERIFY(!f->txtSalaire->isEnabled());

    // A refused class must open nothing, which shows that it is a valid class and not just any
    // entry that unlocks the salary and the life tab.
    typeClass(f, QStringLiteral("C"));
    QVERIFY(!f->txtSalaire->isEnabled());
    QVERIFY(!f->tabGar->isTabEnabled(0));

    typeClass(f, QStringLiteral("2A"));
    QVERIFY(f->txtSalaire->isEnabled());
    QCOMPARE(Colors::backColor(f->txtSalaire), Colors::white());
    QVERIFY(f->chk_Conjoint_PAC[0]->isEnabled());
    QVERIFY(f->chk_Conjoint_PAC[1]->isEnabled());
    QVERIFY(f->tabGar->isTabEnabled(0));
    QVERIFY(f->m_b_VIE_Enabled);
    QVERIFY(!isRed(f->lblClasse));
    // The life tab, the salary and the family boxes are the only ones opened.
    for (int i = 1; i < 4; ++i)
        QVERIFY(!f->tabGar->isTabEnabled(i));

    // A second valid class on a form already open must keep the life section enabled and still
    // update the pro mark.
    typeClass(f, QStringLiteral("4A"));
    QVERIFY(f->m_b_VIE_Enabled);
    QVERIFY(f->m_bClassePro);
}

void TestCorvProfil::classFoundByOccupation()
{
    frmCalc_Corv *f = open();
    QString depart;
    answerChooser(true, &depart);

    click(f->cmdClasseFind);

    // The first search starts on the first occupation of the list, in description order.
    const QVariantMap premier =
        TestSupport::firstRow(m_fx.taux(), QStringLiteral("SELECT * FROM tblCorv_Classe ORDER BY CLA_DescClasse"), {});
    // The text noted on opening is the description of the first row in description order;
    // accepting without a choice must then give that same row's class code.
    QCOMPARE(depart, premier.value("CLA_DescClasse").toString());
    QCOMPARE(f->txtClasse->text(), premier.value("CLA_CdClasse").toString());
    QCOMPARE(f->m_sCdClasse, premier.value("CLA_CdClasse").toString());
    QVERIFY(f->m_bClasseValide);
    QVERIFY(f->txtSalaire->isEnabled());
    QCOMPARE(shownTexts(), QStringList({QString()}));  // the chooser itself, nothing said
}

void TestCorvProfil::classSearchCancelled()
{
    frmCalc_Corv *f = open();
    typeClass(f, QStringLiteral("B"));
    // Written by hand so that the last check can tell whether a cancelled search overwrites the
    // occupation already there.
    f->lbEmploi->setText(QStringLiteral("Menuisier"));
    MessageBox::clearShown();
    answerChooser(false);

    click(f->cmdClasseFind);

    // Entry 0 is the chooser, which is recorded like a message, and entry 1 is the warning about
    // the cancelled search.
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown()[1].text, QStringLiteral(" Recherche d'une classe - annulé  "));
    QCOMPARE(MessageBox::shown()[1].icon, MessageBox::Warning);
    QCOMPARE(f->txtClasse->text(), QStringLiteral("B"));
    QCOMPARE(f->m_sCdClasse, QStringLiteral("B"));
    QCOMPARE(f->lbEmploi->text(), QStringLiteral("Menuisier"));
}

void TestCorvProfil::salaryBox()
{
    frmCalc_Corv *f = open();
    typeClass(f, QStringLiteral("A"));

    // The box drops what is not a digit while typing: the a and the hyphen disappear and 45000
    // remains.
    type(f->txtSalaire, QStringLiteral("4a5-000"));
    QCOMPARE(f->txtSalaire->text(), QStringLiteral("45000"));
    leave(f->txtSalaire);

    QCOMPARE(f->txtSalaire->text(), fr("45 000").remove(QStringLiteral(",00")));
    QCOMPARE(f->m_curMtSalaire, Currency::fromUnits(45000));
    QVERIFY(f->m_bSalaireValide);
    QVERIFY(QApplication::focusWidget() != f->txtSalaire);
    // Back in the box: the bare number to edit.
    f->txtSalaire->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(f->txtSalaire->text(), QStringLiteral("45000"));
    QCOMPARE(f->txtSalaire->selectedText(), QStringLiteral("45000"));
    // Enter moves on, as Tab does.
    QTest::keyClick(f->txtSalaire, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(QApplication::focusWidget() != f->txtSalaire);
    QCOMPARE(shownTexts(), QStringList());
}

void TestCorvProfil::salaryLeft_data()
{
    QTest::addColumn<QString>("avant");  // the salary first entered
    QTest::addColumn<bool>("t1");        // T1 chosen
    QTest::addColumn<bool>("palier");    // a disability tier chosen
    QTest::addColumn<QString>("apres");  // the salary typed next
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("erreur");
    QTest::addColumn<bool>("ongletInval");
    QTest::addColumn<bool>("ouverte");  // the disability section counted open

    QTest::newRow("first salary, T1 chosen") << "" << true << false << "45000"
                                             << "" << false << true << true;
    QTest::newRow("first salary, no T1") << "" << false << false << "45000"
                                         << "" << false << false << false;
    QTest::newRow("emptied, no tier") << "45000" << true << false << ""
                                      << "" << false << false << false;
    QTest::newRow("zero, no tier") << "45000" << true << false << "0"
                                   << "" << false << false << false;
    // With a tier chosen, taking the salary away is an error and the disability tab stays open;
    // without a tier the same step closes the tab and says nothing.
    QTest::newRow("emptied, a tier") << "45000" << true << true << ""
                                     << "  Erreur - le salaire est à blanc. Il est requis pour INVALIDITé " << true
                                     << true << true;
    QTest::newRow("zero, a tier") << "45000" << true << true << "0"
                                  << " Erreur -  le salaire  est à zéro. Il est requis pour INVALIDITé " << true << true
                                  << true;
    QTest::newRow("changed, a tier") << "45000" << true << true << "50000"
                                     << " Changement de salaire \r\n\r\n Ré-initialisation de la section INVALIDITÉ "
                                     << false << true << false;
    QTest::newRow("changed, no tier") << "45000" << true << false << "50000"
                                      << "" << false << true << true;
    QTest::newRow("the same, a tier") << "45000" << true << true << "45000"
                                      << "" << false << true << true;
}

void TestCorvProfil::salaryLeft()
{
    QFETCH(QString, avant);
    QFETCH(bool, t1);
    QFETCH(bool, palier);
    QFETCH(QString, apres);
    QFETCH(QString, message);
    QFETCH(bool, erreur);
    QFETCH(bool, ongletInval);
    QFETCH(bool, ouverte);
    frmCalc_Corv *f = open();
    typeClass(f, QStringLiteral("A"));
    // The T1 choice is set straight on the form's flags, the mandatory-life error being its
    // opposite, so each row controls it without pricing a coverage.
    f->m_b_Gar_VIE_T1 = t1;
    f->m_bErr_VIE_Obligatoire = !t1;
    if (!avant.isEmpty()) {
        type(f->txtSalaire, avant);
        leave(f->txtSalaire);
    }
    // The tier is marked only after the first salary has been left, so the only salary change made
    // with a tier in place is the one under test.
    f->m_b_Gar_INVAL_1 = palier;
    MessageBox::clearShown();

    type(f->txtSalaire, apres);
    leave(f->txtSalaire);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList({message}));
    QCOMPARE(f->m_bErr_Salaire, erreur);
    QCOMPARE(isRed(f->lbSalaire), erreur);
    QCOMPARE(f->tabGar->isTabEnabled(1), ongletInval);
    // The reset of the disability section on a new salary leaves its tab as it was.
    QCOMPARE(f->m_b_INVAL_Enabled, ouverte);
    QCOMPARE(f->m_bSalaireValide, !apres.isEmpty() && apres != QLatin1String("0"));
    // An empty text converts to 0, so the emptied rows expect a zero amount just as the "0" rows
    // do.
    QCOMPARE(f->m_curMtSalaire, Currency::fromUnits(apres.toLongLong()));
    if (erreur)
        QVERIFY(!saveAndPrintEnabled(f));
    if (apres == QLatin1String("0"))
        QCOMPARE(f->txtSalaire->text(), QStringLiteral("0"));  // left as typed
}

void TestCorvProfil::csst()
{
    frmCalc_Corv *f = open();
    typeClass(f, QStringLiteral("A"));
    QVERIFY(!f->m_b_CSST);

    tick(f->opt_CSST[0]);
    QVERIFY(f->m_b_CSST);
    tick(f->opt_CSST[1]);
    QVERIFY(!f->m_b_CSST);

    // The form's own setting of the option is not the user's choice.
    f->m_b_Posting = true;
    f->opt_CSST[0]->setChecked(true);
    f->m_b_Posting = false;
    QVERIFY(!f->m_b_CSST);
}

QTEST_MAIN(TestCorvProfil)
#include "tst_profil.moc"
