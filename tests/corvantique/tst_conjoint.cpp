// The spouse and the dependants on the Corvantique form: the spouse entered on its tab, the
// number of dependants, and the spouse's term life and the children's coverage with their
// premiums.
#include "AmountBox.h"
#include "Clock.h"
#include "Colors.h"
#include "FormFixture.h"
#include "Primes.h"
#include "modUtil.h"

using namespace corv_form_test;

namespace {

// The name the form puts in its error boxes, which differs from its class name frmCalc_Corv.
const QString Module = QStringLiteral("frmCalc_Corvantique");

// The three captions the spouse tab can take once the spouse is ticked: not filled in yet,
// accepted, and in error.
const QString Incomplet = QStringLiteral("Conjoint(e) incomplet ");
const QString Complet = QStringLiteral("Conjoint(e)");
const QString EnErreur = QStringLiteral("Conjoint(e) - En Erreur");

// Messages are compared whole, so their leading and trailing blanks and line breaks count.
const QString NomBlanc = QStringLiteral(" - Le nom ne peut être à blanc ");
const QString NomLong = QStringLiteral("\r\n - Le nom ne peut dépasser 50 charactères ");
const QString DateInvalide = QStringLiteral(" - La date de naissance est invalide ");

const QString NbBlanc = QStringLiteral(" Le nombre de personne(s) a charge est à blanc ");
const QString NbZero = QStringLiteral(" Le nombre de personne(s) a charge est à zéro ");
// Shown when the count changes while a disability tier is chosen.
const QString NbChange =
    QStringLiteral(" Changement du nombre de personnes à charge \r\n\r\n Ré-initialisation de la section INVALIDITÉ ");
const QString Ventes = QStringLiteral(
    " Nombre d'enfants supérieur ou égal à 5 \r\n\r\n Contacter le département des ventes\r\n d'Ardenix Assurance au "
    "1-800-555-0142\r\n pour confirmer la prime des garanties\r\n Maladie et Frais dentaires. ");

// A birth date as the user types it, so many years (and days) before the cases' today.
QString born(int years, int days = 0)
{
    // Positive days move the birth date later and so make the person younger: born(40) turns 40
    // today, while born(40, 1) is still 39 until tomorrow.
    return clients_test::today().addYears(-years).addDays(days).toString(Qt::ISODate);
}

// No other input in error: Save and View/Print then follow the spouse and dependants alone.
void makeSaveable(frmCalc_Corv *f)
{
    // The fields are set directly, which does not touch the buttons; the call below recomputes
    // Save and Print from them.
    f->m_b_Gar_VIE_T1 = true;
    f->m_bErr_VIE_Obligatoire = false;
    f->Set_Save_Print_Selon_Err();
}

void enterSpouse(frmCalc_Corv *f, const QString &nom, const QString &dtNais)
{
    // A tick is a click, so this must start from an unchecked box; on a checked one it would
    // remove the spouse. Box 0 is the name and box 2 the birth date; the first name in box 1 stays
    // empty.
    tick(f->chk_Conjoint_PAC[0]);
    type(f->txtConjoint[0], nom);
    leave(f->txtConjoint[0]);
    type(f->txtConjoint[2], dtNais);
    leave(f->txtConjoint[2]);
}

void enterCount(frmCalc_Corv *f, const QString &nombre)
{
    // Lets a case enter a second count without the click unticking the box.
    if (!f->chk_Conjoint_PAC[1]->isChecked())
        tick(f->chk_Conjoint_PAC[1]);
    type(f->txt_Nb_PAC, nombre);
    leave(f->txt_Nb_PAC);
}

// The spouse's T1 amount as its box hands it over once left: checked, then stored and priced.
bool enterSpouseT1(frmCalc_Corv *f, const QString &montant)
{
    // Filling the box from code does not go through the user's typing and leaving, so the steps
    // are called by hand. A refused amount stops before the store: the previous amount and premium
    // stay as they were.
    f->txt_Vie_Mt[3]->setText(montant);
    const bool ok = f->Valider_VIE_Conj_T1_Montant(montant);
    if (ok) {
        f->m_VIE_Conj_T1_curMtIndem = AmountBox::Lire(montant);
        f->CALC_VIE_Conj_T1();
    }
    return ok;
}

// Takes the expected premium from the rate module itself. The cases therefore check that the form
// passes the right amount, age, sex and smoker status, not that the rates are right. The rate
// returned through the last argument is dropped.
Currency t1Premium(Currency montant, qint16 age, const QString &sexe, const QString &fumeur)
{
    Currency taux;
    return mod_Corv::CALC_CORV_VIE_T1(montant, age, sexe, fumeur, taux);
}

}  // namespace

// The folder fixture is shared, with setUp and tearDown run around every case. Many cases set the
// form's fields directly to reach a state without replaying the entries that lead to it.
class TestCorvConjoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The spouse entry.
    void spouseChecked_data();
    void spouseChecked();
    void spouseCaption();
    void spouseName_data();
    void spouseName();
    void firstNameCut();
    void spouseBirthDate_data();
    void spouseBirthDate();
    void spouseUnchecked();

    // The spouse's term life.
    void spouseAgeAvailability_data();
    void spouseAgeAvailability();
    void spouseT1Amount_data();
    void spouseT1Amount();
    void spouseT1AmountNotRead();
    void spouseT1Premium_data();
    void spouseT1Premium();
    void spouseInErrorNotPriced();
    void spouseT1SwitchedOff();
    void spouseT1ChosenOnLifeTab();

    // The dependants and the children's coverage.
    void countBox_data();
    void countBox();
    void countOverflow();
    void countChanged_data();
    void countChanged();
    void largeFamily_data();
    void largeFamily();
    void childrenCoverage_data();
    void childrenCoverage();
    void childrenUnchecked();

private:
    // By default the insured is a man of 45, so the spouse starts as a woman and the children's
    // coverage is within the insured's age range.
    frmCalc_Corv *open(qint16 age = 45, const QString &sexe = QStringLiteral("H"));
    FormFixture m_fx;
};

void TestCorvConjoint::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvConjoint::init()
{
    m_fx.setUp();
}

void TestCorvConjoint::cleanup()
{
    m_fx.tearDown();
}

// A new submission with a valid class: the spouse and children boxes are open.
frmCalc_Corv *TestCorvConjoint::open(qint16 age, const QString &sexe)
{
    return m_fx.openWithClass(age, QStringLiteral("A"), sexe);
}

// ---------------------------------------------------------------------------------------------
// The spouse entry

void TestCorvConjoint::spouseChecked_data()
{
    QTest::addColumn<QString>("assure");
    QTest::addColumn<int>("sexeChoisi");
    QTest::addColumn<QString>("sexe");

    // The form proposes the other sex for the spouse: option 0 is H and option 1 is F.
    QTest::newRow("insured man") << "H" << 1 << "F";
    QTest::newRow("insured woman") << "F" << 0 << "H";
}

void TestCorvConjoint::spouseChecked()
{
    QFETCH(QString, assure);
    QFETCH(int, sexeChoisi);
    QFETCH(QString, sexe);
    frmCalc_Corv *f = open(45, assure);
    // The spouse tab is closed until the box is ticked; ticking it both opens the tab and moves to
    // it.
    QVERIFY(!f->tabGar->isTabEnabled(3));

    tick(f->chk_Conjoint_PAC[0]);

    QVERIFY(f->m_b_Conj);
    QVERIFY(f->tabGar->isTabEnabled(3));
    QCOMPARE(f->tabGar->currentIndex(), 3);
    QCOMPARE(f->tabGar->tabText(3), Incomplet);
    QVERIFY(f->optSexe[sexeChoisi]->isChecked());
    QCOMPARE(f->m_Conj_Sexe, sexe);
    QVERIFY(f->optFumeur[0]->isChecked());
    QCOMPARE(f->m_Conj_Fumeur, QStringLiteral("Non"));
    for (QLineEdit *box : f->txtConjoint) {
        QVERIFY(box->isEnabled());
        QCOMPARE(box->text(), QString());
    }
    for (QRadioButton *option : f->optSexe + f->optFumeur)
        QVERIFY(option->isEnabled());
    // Incomplete, not in error: nothing said, nothing blocked, no age.
    QVERIFY(!f->m_bErr_Conjoint);
    QCOMPARE(f->m_Conj_iAgeDernierAniv, qint16(0));
    QCOMPARE(shownTexts(), QStringList());
}

// Follows the caption through its states and shows that Save and Print go with the error flag, not
// with completeness: an untouched spouse blocks nothing, while a name box left empty does.
void TestCorvConjoint::spouseCaption()
{
    frmCalc_Corv *f = open();
    makeSaveable(f);
    tick(f->chk_Conjoint_PAC[0]);
    QCOMPARE(f->tabGar->tabText(3), Incomplet);
    QVERIFY(saveAndPrintEnabled(f));

    // The name was already empty after the tick. Leaving the box is what turns "incomplete" into
    // an error.
    type(f->txtConjoint[0], QString());
    leave(f->txtConjoint[0]);
    QCOMPARE(f->tabGar->tabText(3), EnErreur);
    QVERIFY(f->m_bErr_Conjoint);
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));

    type(f->txtConjoint[0], QStringLiteral("Tremblay"));
    leave(f->txtConjoint[0]);
    // A valid name is enough for this caption, even though no birth date has been typed.
    QCOMPARE(f->tabGar->tabText(3), Complet);
    QVERIFY(!f->m_bErr_Conjoint);
    QVERIFY(saveAndPrintEnabled(f));

    // Born tomorrow, which is refused, so a complete spouse goes back to error.
    type(f->txtConjoint[2], born(0, 1));
    leave(f->txtConjoint[2]);
    QCOMPARE(f->tabGar->tabText(3), EnErreur);
    QVERIFY(!saveAndPrintEnabled(f));

    // The next client's new submission does not speak of this spouse.
    f = m_fx.handOver(client(1002, 40, "F", "Non", "Roy", "Paul"));
    // The caption the tab carries before any spouse is ticked, with its shortcut letter.
    QCOMPARE(f->tabGar->tabText(3), QStringLiteral(" Con&joint(e)"));
    QVERIFY(!f->tabGar->isTabEnabled(3));
    QVERIFY(!f->chk_Conjoint_PAC[0]->isChecked());
}

void TestCorvConjoint::spouseName_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("stocke");

    const QString cinquante = QString(50, QLatin1Char('a'));
    QTest::newRow("50 characters") << cinquante << "" << cinquante;
    // 53 characters typed but accepted: the limit of 50 leaves out the surrounding blanks, while
    // the stored name keeps them.
    QTest::newRow("50 between blanks") << "  " + cinquante + " "
                                       << ""
                                       << "  " + cinquante + " ";
    // One character over the limit. A refused name is not stored; the word Invalide takes its
    // place.
    QTest::newRow("51 characters") << cinquante + "b" << NomLong << "Invalide";
    QTest::newRow("blanks only") << "   " << NomBlanc << "Invalide";
    QTest::newRow("accented") << "Bélanger-Côté"
                              << ""
                              << "Bélanger-Côté";
}

// One refusal has to show everywhere at once: one warning box, the stored marker, the error flag,
// the red label and the tab caption.
void TestCorvConjoint::spouseName()
{
    QFETCH(QString, tape);
    QFETCH(QString, message);
    QFETCH(QString, stocke);
    frmCalc_Corv *f = open();
    tick(f->chk_Conjoint_PAC[0]);

    type(f->txtConjoint[0], tape);
    leave(f->txtConjoint[0]);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->m_Conj_Nom, stocke);
    QCOMPARE(f->m_bErr_Conj_Nom, !message.isEmpty());
    QCOMPARE(isRed(f->lbl_Conj_Labels[0]), !message.isEmpty());
    QCOMPARE(f->tabGar->tabText(3), message.isEmpty() ? Complet : EnErreur);
}

void TestCorvConjoint::firstNameCut()
{
    frmCalc_Corv *f = open();
    tick(f->chk_Conjoint_PAC[0]);
    // 49 letters plus "xyz" make 52 typed characters; the last three are lost without a message,
    // whereas a last name that is too long is refused.
    const QString prenom = QString(49, QLatin1Char('p'));

    type(f->txtConjoint[1], prenom + QStringLiteral("xyz"));
    leave(f->txtConjoint[1]);

    QCOMPARE(f->txtConjoint[1]->text(), prenom);
    QCOMPARE(f->m_Conj_Prenom, prenom);
    QCOMPARE(shownTexts(), QStringList());
}

void TestCorvConjoint::spouseBirthDate_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("age");
    QTest::addColumn<QDate>("stockee");

    const QDate today = clients_test::today();
    const QDate demain = today.addDays(1);
    QTest::newRow("today") << born(0) << ""
                           << "0" << today;
    // A date in the future is refused, yet it is stored; only the age stays blank.
    QTest::newRow("tomorrow") << born(0, 1)
                              << "- La date de naissance ( " + QLocale().toString(demain, QLocale::LongFormat)
                                     + " ) est plus grande que la date du jour "
                              << "" << demain;
    // Forty years ago less one day: the last birthday reached is the 39th.
    QTest::newRow("birthday tomorrow") << born(40, 1) << ""
                                       << "39" << today.addYears(-40).addDays(1);
    QTest::newRow("birthday today") << born(40) << ""
                                    << "40" << today.addYears(-40);
    // Text that is no date leaves today's date in the field, so the validity flag is what tells it
    // from a real entry.
    QTest::newRow("not a date") << "pas une date" << DateInvalide << "" << today;
}

void TestCorvConjoint::spouseBirthDate()
{
    QFETCH(QString, tape);
    QFETCH(QString, message);
    QFETCH(QString, age);
    QFETCH(QDate, stockee);
    frmCalc_Corv *f = open();
    tick(f->chk_Conjoint_PAC[0]);
    // With a valid name in place, the caption checked at the end depends on the date alone.
    type(f->txtConjoint[0], QStringLiteral("Tremblay"));
    leave(f->txtConjoint[0]);

    type(f->txtConjoint[2], tape);
    leave(f->txtConjoint[2]);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->m_Conj_DtNais, stockee);
    QCOMPARE(f->m_Conj_bAgeValide, message.isEmpty());
    QCOMPARE(f->m_bErr_Conj_DtNais, !message.isEmpty());
    QCOMPARE(f->txtAge->text(), age);
    // A blank age converts to 0, so a refused date is expected to leave the age field at 0.
    QCOMPARE(f->m_Conj_iAgeDernierAniv, qint16(age.toInt()));
    QCOMPARE(f->lblDtNaisAuLong->text(), message.isEmpty() ? QLocale().toString(stockee, QLocale::LongFormat)
                                                           : QStringLiteral(" Date invalide ! "));
    QCOMPARE(isRed(f->lblDtNaisAuLong), !message.isEmpty());
    QCOMPARE(f->tabGar->tabText(3), message.isEmpty() ? Complet : EnErreur);
}

void TestCorvConjoint::spouseUnchecked()
{
    frmCalc_Corv *f = open();
    makeSaveable(f);
    // Starts from a spouse in error, to show that removing the spouse also removes the error and
    // frees Save and Print.
    enterSpouse(f, QStringLiteral("Tremblay"), QStringLiteral("pas une date"));
    QVERIFY(!saveAndPrintEnabled(f));

    // The second click unchecks the box.
    tick(f->chk_Conjoint_PAC[0]);

    QVERIFY(!f->m_b_Conj);
    QVERIFY(!f->tabGar->isTabEnabled(3));
    QCOMPARE(f->tabGar->currentIndex(), 0);
    // The caption keeps neither the error nor "incomplete", because there is no longer a spouse to
    // judge.
    QCOMPARE(f->tabGar->tabText(3), Complet);
    QVERIFY(!f->m_bErr_Conjoint);
    QVERIFY(!f->m_bErr_Conj_DtNais);
    QVERIFY(saveAndPrintEnabled(f));
    QCOMPARE(f->m_Conj_Nom, QString());
    QCOMPARE(f->m_Conj_Sexe, QString());
    // The birth date goes back to today rather than to a null date.
    QCOMPARE(f->m_Conj_DtNais, Clock::today());
    QCOMPARE(f->lblDtNaisAuLong->text(), QString());
    // The boxes are only locked; checking the box again empties them.
    QCOMPARE(f->txtConjoint[0]->text(), QStringLiteral("Tremblay"));
    for (QLineEdit *box : f->txtConjoint)
        QVERIFY(!box->isEnabled());

    tick(f->chk_Conjoint_PAC[0]);
    QCOMPARE(f->txtConjoint[0]->text(), QString());
    QCOMPARE(f->tabGar->tabText(3), Incomplet);
}

// ---------------------------------------------------------------------------------------------
// The spouse's term life

void TestCorvConjoint::spouseAgeAvailability_data()
{
    QTest::addColumn<int>("ans");
    QTest::addColumn<bool>("offert");

    // The coverage is offered from 18 to 64 inclusive, so the rows stand on either side of both
    // limits.
    QTest::newRow("17") << 17 << false;
    QTest::newRow("18") << 18 << true;
    QTest::newRow("64") << 64 << true;
    QTest::newRow("65") << 65 << false;
}

void TestCorvConjoint::spouseAgeAvailability()
{
    QFETCH(int, ans);
    QFETCH(bool, offert);
    frmCalc_Corv *f = open();
    // Set by hand in place of entering the insured's own T1 amount first.
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;

    enterSpouse(f, QStringLiteral("Tremblay"), born(ans));

    QCOMPARE(f->txtAge->text(), QString::number(ans));
    QCOMPARE(f->m_b_Gar_Vie_Conj_T1_Disp, offert);
    QCOMPARE(f->chk_Vie[3]->isEnabled(), offert);
    // Being offered does not choose the coverage; the user still has to tick it.
    QVERIFY(!f->chk_Vie[3]->isChecked());

    // Until the insured's T1 box has been left once, it is not offered.
    f->m_b_VIE_Ctrl_Gar_Accessibles = false;
    // Changing the field alone leaves the checkbox as it was; this call applies it.
    f->Set_GAR_Conjoint_Disponibles();
    QVERIFY(!f->chk_Vie[3]->isEnabled());
}

void TestCorvConjoint::spouseT1Amount_data()
{
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("message");  // empty: accepted

    // Fails both the minimum and the multiple rule, and the minimum is the one reported.
    QTest::newRow("9 999") << "9999"
                           << "  VIE Conjoint T1 - le montant est inférieur au minimum ( " + fr("10 000") + " )";
    QTest::newRow("10 000") << "10000"
                            << "";
    QTest::newRow("15 000") << "15000"
                            << " VIE Conjoint T1  - le montant doit être un multiple de 10 000 $";
    QTest::newRow("500 000") << "500000"
                             << "";
    // Above the maximum and not a multiple of 10 000, yet only the maximum is reported; the next
    // row is a multiple and is refused for the same reason.
    QTest::newRow("500 001") << "500001"
                             << "  VIE Conjoint T1 - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("510 000") << "510000"
                             << "  VIE Conjoint T1 - le montant dépasse le maximum ( " + fr("500 000") + " )";
    QTest::newRow("blank") << "  "
                           << " Conjoint VIE T1 - le montant est à blanc ";
}

void TestCorvConjoint::spouseT1Amount()
{
    QFETCH(QString, montant);
    QFETCH(QString, message);
    frmCalc_Corv *f = open();
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    enterSpouse(f, QStringLiteral("Tremblay"), born(40));
    f->SetUp_Gar_VIE_Conj_T1(true);
    QVERIFY(f->txt_Vie_Mt[3]->isEnabled());
    QCOMPARE(Colors::backColor(f->txt_Vie_Mt[3]), Colors::white());
    QVERIFY(f->txt_Vie_Conj_MMA->isEnabled());
    // Entering the spouse may have left boxes on record; from here on only those of the validation
    // count.
    MessageBox::clearShown();

    QCOMPARE(f->Valider_VIE_Conj_T1_Montant(montant), message.isEmpty());

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->m_bErr_VIE_Conj_T1_Mt, !message.isEmpty());
    // The status bar repeats the refusal word for word and is empty when the amount is accepted.
    QCOMPARE(status(f), message);
}

// Pasted letters: the error is reported, the amount refused, its flag left as it was.
void TestCorvConjoint::spouseT1AmountNotRead()
{
    frmCalc_Corv *f = open();
    f->SetUp_Gar_VIE_Conj_T1(true);
    MessageBox::clearShown();

    QVERIFY(!f->Valider_VIE_Conj_T1_Montant(QStringLiteral("abc")));

    // The expected text and number come from the same run-time error table as the form's, and the
    // procedure named is the validator.
    QCOMPARE(shownTexts(), QStringList{TestSupport::errorBoxText(Module, QStringLiteral("Valider_VIE_Conj_T1_Montant"),
                                                                 modUtil::rt::text(modUtil::rt::TypeMismatch),
                                                                 modUtil::rt::TypeMismatch)});
    QVERIFY(!f->m_bErr_VIE_Conj_T1_Mt);
}

void TestCorvConjoint::spouseT1Premium_data()
{
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("assure");  // the spouse is of the other sex

    QTest::newRow("wife, 50 000") << "50000"
                                  << "H";
    QTest::newRow("wife, 100 000") << "100000"
                                   << "H";
    QTest::newRow("husband, 250 000") << "250000"
                                      << "F";
}

void TestCorvConjoint::spouseT1Premium()
{
    QFETCH(QString, montant);
    QFETCH(QString, assure);
    frmCalc_Corv *f = open(45, assure);
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    enterSpouse(f, QStringLiteral("Tremblay"), born(40));
    f->SetUp_Gar_VIE_Conj_T1(true);
    const Currency mt = AmountBox::Lire(montant);
    // Read from the form, which has derived it from the insured's sex; the expected premiums below
    // are computed with it.
    const QString sexe = f->m_Conj_Sexe;

    QVERIFY(enterSpouseT1(f, montant));

    const Currency nonFumeur = t1Premium(mt, 40, sexe, QStringLiteral("Non"));
    // Without this, a rate lookup that gave zero on both sides would pass the comparisons below.
    QVERIFY(nonFumeur > Currency());
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, nonFumeur);
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Mens, Prime_Mensuelle(nonFumeur));
    QCOMPARE(status(f), QString());

    // The smoker option reprices at once.
    tick(f->optFumeur[1]);
    QCOMPARE(f->m_Conj_Fumeur, QStringLiteral("Oui"));
    const Currency fumeur = t1Premium(mt, 40, sexe, QStringLiteral("Oui"));
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, fumeur);
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Mens, Prime_Mensuelle(fumeur));

    // So does the sex option.
    const int autre = sexe == QLatin1String("F") ? 0 : 1;
    tick(f->optSexe[autre]);
    const QString autreSexe = autre == 0 ? QStringLiteral("H") : QStringLiteral("F");
    QCOMPARE(f->m_Conj_Sexe, autreSexe);
    // The smoker status set just before still counts, so the changes add up from step to step.
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, t1Premium(mt, 40, autreSexe, QStringLiteral("Oui")));

    // A new birth date of another age reprices.
    type(f->txtConjoint[2], born(50));
    leave(f->txtConjoint[2]);
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, t1Premium(mt, 50, autreSexe, QStringLiteral("Oui")));
    // Repricing touches the premium only; the insured amount is still the one entered at the
    // start.
    QCOMPARE(f->m_VIE_Conj_T1_curMtIndem, mt);
}

// While the spouse entry is wrong, the chosen T1 keeps its amount but costs nothing; correcting
// the name prices it again.
void TestCorvConjoint::spouseInErrorNotPriced()
{
    frmCalc_Corv *f = open();
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    enterSpouse(f, QStringLiteral("Tremblay"), born(40));
    f->SetUp_Gar_VIE_Conj_T1(true);
    QVERIFY(enterSpouseT1(f, QStringLiteral("100000")));
    const Currency prime = f->m_Vie_Conj_T1_curPrime_Ann;

    type(f->txtConjoint[0], QString());
    leave(f->txtConjoint[0]);
    QCOMPARE(f->m_Conj_Nom, QStringLiteral("Invalide"));
    // Asks for the premium again on purpose: with the name marked Invalide the calculation has to
    // give zero, not the earlier figure.
    f->CALC_VIE_Conj_T1();
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, Currency());
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Mens, Currency());
    QCOMPARE(f->m_VIE_Conj_T1_curMtIndem, Currency::fromUnits(100000));

    type(f->txtConjoint[0], QStringLiteral("Tremblay-Roy"));
    // Leaving the corrected name is enough to reprice; no calculation is called here.
    leave(f->txtConjoint[0]);
    QCOMPARE(f->m_Conj_Nom, QStringLiteral("Tremblay-Roy"));
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, prime);
}

void TestCorvConjoint::spouseT1SwitchedOff()
{
    frmCalc_Corv *f = open();
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    enterSpouse(f, QStringLiteral("Tremblay"), born(40));
    f->SetUp_Gar_VIE_Conj_T1(true);
    // 15 000 is not a multiple of 10 000, so the amount flag is raised and switching off has
    // something to clear.
    QVERIFY(!enterSpouseT1(f, QStringLiteral("15000")));
    // Amount and premium are planted directly, so the zeros checked afterwards can only come from
    // switching off.
    f->m_VIE_Conj_curMtMMA = Currency::fromUnits(50000);
    f->m_Vie_Conj_MMA_curPrime_Ann = Currency::fromUnits(25);

    f->SetUp_Gar_VIE_Conj_T1(false);

    QVERIFY(!f->m_b_Gar_Vie_Conj_T1);
    QVERIFY(!f->m_bErr_VIE_Conj_T1_Mt);
    // The posting flag must be down again once the switch is done.
    QVERIFY(!f->m_b_Posting);
    QCOMPARE(f->m_VIE_Conj_curMtMMA, Currency());
    QCOMPARE(f->m_Vie_Conj_MMA_curPrime_Ann, Currency());
    for (QLineEdit *box : {f->txt_Vie_Mt[3], f->txt_Vie_Conj_MMA}) {
        QCOMPARE(box->text(), QString());
        QVERIFY(!box->isEnabled());
        QCOMPARE(Colors::backColor(box), Colors::menuBarColor());
    }

    // Unchecking the spouse box drops a chosen coverage with its amount and premiums.
    f->SetUp_Gar_VIE_Conj_T1(true);
    QVERIFY(enterSpouseT1(f, QStringLiteral("100000")));
    // Unchecks the spouse this time, which must take away the availability as well as the chosen
    // coverage.
    tick(f->chk_Conjoint_PAC[0]);
    QVERIFY(!f->m_b_Gar_Vie_Conj_T1);
    QVERIFY(!f->m_b_Gar_Vie_Conj_T1_Disp);
    QCOMPARE(f->m_VIE_Conj_T1_curMtIndem, Currency());
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, Currency());
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Mens, Currency());
    QVERIFY(!f->chk_Vie[3]->isEnabled());
    QVERIFY(!f->txt_Vie_Mt[3]->isEnabled());
}

// The whole road: the insured's T1 taken, the spouse entered, the spouse's T1 ticked and its
// amount typed on the life tab.
void TestCorvConjoint::spouseT1ChosenOnLifeTab()
{
    frmCalc_Corv *f = open();
    // Entering and leaving the insured's own amount is what opens the spouse's coverage here; the
    // other cases set a flag instead.
    tick(f->chk_Vie[0]);
    type(f->txt_Vie_Mt[0], QStringLiteral("100000"));
    leave(f->txt_Vie_Mt[0]);
    enterSpouse(f, QStringLiteral("Tremblay"), born(40));
    // Ticking the spouse moved the form to the spouse tab, and the coverage boxes can take clicks
    // and focus only on the life tab.
    chooseTab(f->tabGar, 0);
    QVERIFY(f->chk_Vie[3]->isEnabled());
    MessageBox::clearShown();

    tick(f->chk_Vie[3]);
    QCOMPARE(QApplication::focusWidget(), f->txt_Vie_Mt[3]);
    type(f->txt_Vie_Mt[3], QStringLiteral("100000"));
    leave(f->txt_Vie_Mt[3]);

    QCOMPARE(shownTexts(), QStringList());
    // The box shows the amount regrouped in French form once it is left.
    QCOMPARE(f->txt_Vie_Mt[3]->text(), fr("100 000"));
    // A man is insured by default, so the spouse is priced as a woman of 40 and, by default, a
    // non-smoker.
    const Currency prime = t1Premium(Currency::fromUnits(100000), 40, QStringLiteral("F"), QStringLiteral("Non"));
    QCOMPARE(f->m_Vie_Conj_T1_curPrime_Ann, prime);
    QCOMPARE(f->txt_Vie_MtPrime_Mens[3]->text(), Formater_Prime(Prime_Mensuelle(prime)));
    QVERIFY(saveAndPrintEnabled(f));
}

// ---------------------------------------------------------------------------------------------
// The dependants and the children's coverage

void TestCorvConjoint::countBox_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("message");  // empty: accepted

    QTest::newRow("blank") << ""
                           << "" << 0 << NbBlanc;
    QTest::newRow("0") << "0"
                       << "0" << 0 << NbZero;
    // Refused zeros stay as typed, while the accepted 003 in the next row is rewritten as 3.
    QTest::newRow("00") << "00"
                        << "00" << 0 << NbZero;
    QTest::newRow("003") << "003"
                         << "3" << 3 << "";
    QTest::newRow("12") << "12"
                        << "12" << 12 << "";
    // Only the digits typed reach the box, so this entry is accepted as 2.
    QTest::newRow("letters dropped") << "2a"
                                     << "2" << 2 << "";
}

void TestCorvConjoint::countBox()
{
    QFETCH(QString, tape);
    QFETCH(QString, affiche);
    QFETCH(int, nombre);
    QFETCH(QString, message);
    frmCalc_Corv *f = open();
    makeSaveable(f);

    tick(f->chk_Conjoint_PAC[1]);
    QVERIFY(f->m_b_PAC);
    QVERIFY(f->txt_Nb_PAC->isEnabled());
    QCOMPARE(Colors::backColor(f->txt_Nb_PAC), Colors::white());
    QCOMPARE(QApplication::focusWidget(), f->txt_Nb_PAC);
    type(f->txt_Nb_PAC, tape);
    leave(f->txt_Nb_PAC);

    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->txt_Nb_PAC->text(), affiche);
    QCOMPARE(f->m_iNbPAC, qint16(nombre));
    QCOMPARE(f->m_bErr_NbPAC, !message.isEmpty());
    QCOMPARE(isRed(f->lbl_Nb_Pac), !message.isEmpty());
    // makeSaveable has removed the other errors, so the buttons depend on the count alone.
    QCOMPARE(saveAndPrintEnabled(f), message.isEmpty());

    // Entering the box again shows the plain number, all selected.
    if (!affiche.isEmpty()) {
        // For the row "00" the box comes back as 0, because the number is shown instead of the
        // text.
        f->txt_Nb_PAC->setFocus(Qt::TabFocusReason);
        QCOMPARE(f->txt_Nb_PAC->selectedText(), QString::number(affiche.toInt()));
    }
}

// A count beyond what the box can hold is reported, and refused: the stored count, the flag and
// Save follow the box.
void TestCorvConjoint::countOverflow()
{
    frmCalc_Corv *f = open();
    makeSaveable(f);
    // A valid count first, so that the zero found later shows that the old count is not kept after
    // a refusal.
    enterCount(f, QStringLiteral("2"));
    QVERIFY(saveAndPrintEnabled(f));

    // Beyond 32 767, the largest value of the 16-bit count.
    type(f->txt_Nb_PAC, QStringLiteral("99999"));
    leave(f->txt_Nb_PAC);

    QCOMPARE(shownTexts(),
             QStringList{TestSupport::errorBoxText(Module, QStringLiteral("txt_Nb_PAC_LostFocus"),
                                                   modUtil::rt::text(modUtil::rt::Overflow), modUtil::rt::Overflow)});
    QCOMPARE(f->m_iNbPAC, qint16(0));
    QVERIFY(f->m_bErr_NbPAC);
    QVERIFY(isRed(f->lbl_Nb_Pac));
    QVERIFY(!saveAndPrintEnabled(f));

    type(f->txt_Nb_PAC, QStringLiteral("2"));
    leave(f->txt_Nb_PAC);
    QCOMPARE(f->m_iNbPAC, qint16(2));
    QVERIFY(saveAndPrintEnabled(f));
}

void TestCorvConjoint::countChanged_data()
{
    QTest::addColumn<bool>("palier");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("message");

    QTest::newRow("tier chosen, 2 to 3") << true << "3" << true;
    QTest::newRow("tier chosen, 2 again") << true << "2" << false;
    QTest::newRow("no tier, 2 to 3") << false << "3" << false;
}

void TestCorvConjoint::countChanged()
{
    QFETCH(bool, palier);
    QFETCH(QString, second);
    QFETCH(bool, message);
    frmCalc_Corv *f = open();
    enterCount(f, QStringLiteral("2"));
    // Set directly to stand for a chosen disability tier; no real tier is entered.
    f->m_b_Gar_INVAL_1 = palier;
    MessageBox::clearShown();

    // The warning needs both a chosen tier and a different count: going from 2 to 3 gives it, and
    // typing 2 again does not.
    type(f->txt_Nb_PAC, second);
    leave(f->txt_Nb_PAC);

    QCOMPARE(shownTexts(), message ? QStringList{NbChange} : QStringList());
    if (message)
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(f->m_iNbPAC, qint16(second.toInt()));
}

void TestCorvConjoint::largeFamily_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("maladie");
    QTest::addColumn<bool>("avis");

    // The notice needs five dependants or more together with the basic health coverage; four with
    // it or five without it give nothing.
    QTest::newRow("5 with health") << "5" << true << true;
    QTest::newRow("6 with health") << "6" << true << true;
    QTest::newRow("4 with health") << "4" << true << false;
    QTest::newRow("5 without health") << "5" << false << false;
}

void TestCorvConjoint::largeFamily()
{
    QFETCH(QString, nombre);
    QFETCH(bool, maladie);
    QFETCH(bool, avis);
    frmCalc_Corv *f = open();
    // Must be set before the count is entered, since leaving the count box is what decides on the
    // notice.
    f->m_b_Gar_MAL_Base = maladie;

    enterCount(f, nombre);

    QCOMPARE(shownTexts(), avis ? QStringList{Ventes} : QStringList());
    // isHidden looks at the label's own state; isVisible would also be false when the label sits
    // on a tab that is not in front.
    QCOMPARE(!f->lbl_Mal_Pac_5->isHidden(), avis);
    if (avis) {
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
        QCOMPARE(f->lbl_Mal_Pac_5->text(),
                 QStringLiteral(" Contacter le département des ventes d'Ardenix Assurance au 1-800-555-0142 pour "
                                "confirmer la prime des garanties Maladie et Frais dentaires. "));
        QVERIFY(isRed(f->lbl_Mal_Pac_5));

        // Said again at every departure from the box; gone with a smaller family.
        MessageBox::clearShown();
        // Entered and left with the count unchanged, which must still repeat the warning.
        f->txt_Nb_PAC->setFocus(Qt::TabFocusReason);
        leave(f->txt_Nb_PAC);
        QCOMPARE(shownTexts(), QStringList{Ventes});
        type(f->txt_Nb_PAC, QStringLiteral("4"));
        leave(f->txt_Nb_PAC);
        QVERIFY(f->lbl_Mal_Pac_5->isHidden());
    }
}

void TestCorvConjoint::childrenCoverage_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("offert");

    // The insured's age decides here, from 18 to 64 inclusive; no spouse is entered and the number
    // of children plays no part.
    QTest::newRow("40, one child") << 40 << "1" << true;
    QTest::newRow("40, six children") << 40 << "6" << true;
    QTest::newRow("18") << 18 << "2" << true;
    QTest::newRow("64") << 64 << "2" << true;
    QTest::newRow("17") << 17 << "2" << false;
    QTest::newRow("65") << 65 << "2" << false;
}

void TestCorvConjoint::childrenCoverage()
{
    QFETCH(int, age);
    QFETCH(QString, nombre);
    QFETCH(bool, offert);
    frmCalc_Corv *f = open(qint16(age));
    // Stands for the insured's own T1 having been entered; the box checked next is still closed
    // because there is no count yet.
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    QVERIFY(!f->chk_Vie[5]->isEnabled());

    enterCount(f, nombre);

    QCOMPARE(f->m_b_Gar_VIE_PAC_Disp, offert);
    QCOMPARE(f->chk_Vie[5]->isEnabled(), offert);
    if (!offert)
        return;

    f->SetUp_Gar_VIE_PAC(true);

    // A flat premium of the insured's age, whatever the number of children.
    const Currency prime = mod_Corv::CALC_CORV_VIE_PAC(qint16(age));
    // Keeps the comparisons below from passing on two zeros.
    QVERIFY(prime > Currency());
    QVERIFY(f->m_b_Gar_VIE_PAC);
    QCOMPARE(f->m_VIE_PAC_curPrime_Ann, prime);
    QCOMPARE(f->m_VIE_PAC_curPrime_Mens, Prime_Mensuelle(prime));
    QVERIFY(!f->m_b_Posting);
    QCOMPARE(status(f), QString());

    // Switching off must bring both premiums back to zero, or they would go on counting for a
    // coverage no longer held.
    f->SetUp_Gar_VIE_PAC(false);
    QVERIFY(!f->m_b_Gar_VIE_PAC);
    QCOMPARE(f->m_VIE_PAC_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_PAC_curPrime_Mens, Currency());
}

void TestCorvConjoint::childrenUnchecked()
{
    frmCalc_Corv *f = open();
    makeSaveable(f);
    f->m_b_VIE_Ctrl_Gar_Accessibles = true;
    // With this coverage and a count of five the large-family notice is showing, so unticking has
    // it to remove as well.
    f->m_b_Gar_MAL_Base = true;
    enterCount(f, QStringLiteral("5"));
    f->SetUp_Gar_VIE_PAC(true);
    QVERIFY(!f->lbl_Mal_Pac_5->isHidden());
    MessageBox::clearShown();

    // Unchecks the box, which must clear the count, the notice, the children's coverage and its
    // premiums in one step.
    tick(f->chk_Conjoint_PAC[1]);

    QVERIFY(!f->m_b_PAC);
    QCOMPARE(f->txt_Nb_PAC->text(), QString());
    QVERIFY(!f->txt_Nb_PAC->isEnabled());
    QCOMPARE(Colors::backColor(f->txt_Nb_PAC), Colors::menuBarColor());
    QCOMPARE(f->m_iNbPAC, qint16(0));
    QVERIFY(f->lbl_Mal_Pac_5->isHidden());
    QVERIFY(!f->m_b_Gar_VIE_PAC_Disp);
    QVERIFY(!f->m_b_Gar_VIE_PAC);
    QCOMPARE(f->m_VIE_PAC_curPrime_Ann, Currency());
    QCOMPARE(f->m_VIE_PAC_curPrime_Mens, Currency());
    QVERIFY(!f->chk_Vie[5]->isEnabled());
    // The warnings that leaving the count box can give must not appear when the whole entry is
    // dropped.
    QCOMPARE(shownTexts(), QStringList());

    // A count in error goes with the box.
    tick(f->chk_Conjoint_PAC[1]);
    // The box comes back empty, so leaving it at once raises the blank-count error.
    leave(f->txt_Nb_PAC);
    QVERIFY(f->m_bErr_NbPAC);
    QVERIFY(!saveAndPrintEnabled(f));
    // Unchecking is a way out of the error: flag, red label and blocked buttons all go without a
    // count being typed.
    tick(f->chk_Conjoint_PAC[1]);
    QVERIFY(!f->m_bErr_NbPAC);
    QVERIFY(!isRed(f->lbl_Nb_Pac));
    QVERIFY(saveAndPrintEnabled(f));
}

QTEST_MAIN(TestCorvConjoint)
#include "tst_conjoint.moc"
