// The Corvantique form as the client screen hands it a client: a new submission, its controls and
// notices, a class alone that changes nothing, the minimum of T1 and a duration lost with the age,
// the toolbar's refusals and the help topics.
#include "Accessibility.h"
#include "FormFixture.h"
#include "RichTextBox.h"
#include "frmAide.h"
#include "Money.h"
#include "frmCrViewer.h"

#include <QDir>
#include <QStyleOptionGroupBox>

using namespace corv_form_test;

namespace {

// A submission the user could save: a valid class and T1 with its premium, totals shown.
void makeChanged(frmCalc_Corv *f)
{
    // Only the class goes in by way of the form. T1 and its premiums are written straight into the
    // fields, so the three calls at the end must follow them: they bring the save and print
    // buttons, the displayed totals and the changed state into line with those values.
    typeClass(f, QStringLiteral("A"));
    f->m_b_Gar_VIE_T1 = true;
    f->m_bErr_VIE_Obligatoire = false;
    f->m_VIE_T1_curMtIndem = Currency::fromUnits(100000);
    f->m_VIE_T1_curPrime_Ann = Currency::fromUnits(120);
    // fromDouble carries the cents that fromUnits could not. The monthly figure is 0.09 of the
    // annual one (120 x 0.09 = 10.80); nothing here computes it, so change the two together.
    f->m_VIE_T1_curPrime_Mens = Currency::fromDouble(10.80);
    f->Set_Save_Print_Selon_Err();
    f->Afficher_FormaterCalculs();
    f->Evaluer_DataChanged();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class TestCorvForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // init and cleanup also run around each row of a data-driven test, so no row sees the form
    // that the row before it left.
    void init();
    void cleanup();

    void newSubmission();
    void everyControlIsNamed();
    void invalidNoticeClearOfTheFrames();
    void loadFailure();
    void t1Minimum_data();
    void t1Minimum();
    void anotherClientAfterAClassAlone();
    void savedDurationLostWithAge();
    void viewPrintAndSaveRefused_data();
    void viewPrintAndSaveRefused();
    void helpTopics();

private:
    FormFixture m_fx;
};

void TestCorvForm::initTestCase()
{
    // A static call on the class and not on m_fx: it runs once for the whole program, while setUp
    // and tearDown run around each test.
    FormFixture::initTestCase();
}

void TestCorvForm::init()
{
    m_fx.setUp();
}

void TestCorvForm::cleanup()
{
    m_fx.tearDown();
}

void TestCorvForm::newSubmission()
{
    frmCalc_Corv *f = m_fx.open();

    // Opening a new submission must raise no message box at all, so the list of shown texts is
    // compared whole.
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Corvantique - Calcul des primes"));
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client:  Lucie Gagnon,    âge = 45 ans,  Homme,   Non-fumeur "));
    QCOMPARE(status(f), QStringLiteral(" Nouvelle Soumission "));
    QCOMPARE(f->tabGar->currentIndex(), 0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!f->tabGar->isTabEnabled(i));
    QCOMPARE(QApplication::focusWidget(), f->cmdClasseFind);
    QVERIFY(!f->txtSalaire->isEnabled());
    QVERIFY(!f->chk_Conjoint_PAC[0]->isEnabled());
    QVERIFY(!f->chk_Conjoint_PAC[1]->isEnabled());
    QVERIFY(f->opt_CSST[1]->isChecked());
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(!shownOnForm(f->lblInvalide));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(!f->m_bDataChanged);
    // The flag for the missing mandatory T1 is already up on a fresh form, although no notice is
    // shown and nothing counts as changed.
    QVERIFY(f->m_bErr_VIE_Obligatoire);
    QVERIFY(f->m_Conj_bAgeValide);
    QCOMPARE(f->m_Conj_DtNais, Clock::today());
    // This amount is held as text, so its empty state is the string "0" and not a zero Currency.
    QCOMPARE(f->m_Inval_2_BAGA_curMt, QStringLiteral("0"));
    // The benefit durations this age may choose.
    QCOMPARE(clients_test::items(f->cbo_Inval_Duree[0]),
             QStringList({"2 ans", "5 ans", "à 55 ans", "à 60 ans", "à 65 ans"}));
    // Term to 100 is never offered.
    for (QWidget *w : std::initializer_list<QWidget *>{f->chk_Vie[1], f->txt_Vie_Mt[1], f->txt_Vie_BAGA[1],
                                                       f->chk_Vie[4], f->txt_Vie_Mt[4]})
        QVERIFY(!shownOnForm(w));
    QCOMPARE(TestSupport::unnamedControls(f), QStringList());
}

// The red notice of an invalid entry, once shown, stands clear of the frames under it: touching a
// frame's caption, it would read as part of it.
void TestCorvForm::invalidNoticeClearOfTheFrames()
{
    frmCalc_Corv *f = m_fx.open();
    // Z is not an occupation class the form accepts, which is what brings the notice up.
    typeClass(f, QStringLiteral("Z"));
    QVERIFY(shownOnForm(f->lblInvalide));
    // Positions are measured below, so the window must be on screen and its pending layout events
    // handled first; earlier coordinates could still move.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();

    const int apart = 4;
    // The notice's rectangle is taken in form coordinates and stretched by 4 pixels above and
    // below. A notice on rows 100 to 119 becomes 96 to 123, so a frame starting at 123 fails and
    // one starting at 124 passes.
    const QRect notice =
        QRect(f->lblInvalide->mapTo(f, QPoint(0, 0)), f->lblInvalide->size()).adjusted(0, -apart, 0, apart);
    for (QGroupBox *frame : f->fra_array) {
        // QGroupBox keeps its own initStyleOption protected, so the option is filled by hand. The
        // title and the sub-controls must be set, because the style works out the caption's place
        // from them.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect caption =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // An empty rectangle intersects nothing, so without this check the next one would pass
        // even if no caption had been found.
        QVERIFY(!caption.isEmpty());
        QVERIFY2(!notice.intersects(QRect(frame->mapTo(f, caption.topLeft()), caption.size())),
                 qPrintable(frame->title()));
        QVERIFY2(!notice.intersects(QRect(frame->mapTo(f, QPoint(0, 0)), frame->size())), qPrintable(frame->title()));
    }
}

void TestCorvForm::everyControlIsNamed()
{
    frmCalc_Corv *f = m_fx.open();
    for (int i = 0; i < 4; ++i) {
        // A new submission has its tabs disabled, so each is enabled by hand and brought to the
        // front before the names are checked with that page current.
        f->tabGar->setTabEnabled(i, true);
        f->tabGar->setCurrentIndex(i);
        QCOMPARE(TestSupport::unnamedControls(f), QStringList());
    }
}

// A report database without the illustration's tables: the form says so once, without an icon,
// and still takes the client.
void TestCorvForm::loadFailure()
{
    // The table must go before the form is opened, since the failure under test happens during
    // loading.
    m_fx.rapDb().exec(QStringLiteral("DROP TABLE tbl_Rap_CORV_Garanties_Main"));
    frmCalc_Corv *f = m_fx.open();

    const QList<MessageBox::Shown> shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, MessageBox::NoIcon);
    // The message must carry both the form's name and the procedure's, and the log joins them with
    // a dash. The name reported is frmCalc_Corvantique, not that of the C++ class.
    QVERIFY2(shown[0].text.contains(QStringLiteral("frmCalc_Corvantique")), qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(QStringLiteral("Form_Load")), qPrintable(shown[0].text));
    QVERIFY(TestSupport::readFile(g_s_Log_Err).contains(QStringLiteral("frmCalc_Corvantique - Form_Load")));
    QVERIFY(f->isVisible());
    QCOMPARE(f->m_AEC.lngNoAssure, 1001);
    QCOMPARE(status(f), QStringLiteral(" Nouvelle Soumission "));
}

void TestCorvForm::t1Minimum_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("minimum");
    QTest::newRow("45, a minimum") << 45 << true;
    QTest::newRow("70, T1 not sold") << 70 << false;
}

void TestCorvForm::t1Minimum()
{
    QFETCH(int, age);
    QFETCH(bool, minimum);
    frmCalc_Corv *f = m_fx.open(qint16(age));

    // The expected minimum comes from the calculation module itself, for the same age, sex and
    // smoking status as the client. The test therefore checks what the form does with the figure,
    // not the figure.
    const Currency min = mod_Corv::CALC_CORV_VIE_T1_Montant_MIN(qint16(age), "H", "Non");
    // Ties the row to the tariff: at 45 the minimum must be above zero and at 70 it must be zero,
    // otherwise the label check below would be testing the wrong wording.
    QCOMPARE(min > Currency(), minimum);
    QCOMPARE(f->m_VIE_T1_curMtMin, min);
    QCOMPARE(f->lbl_Gar_Vie[0]->text(),
             minimum ? QStringLiteral(" Vie T1      (minimum = ") + Money::formatDevise(min, 0) + QStringLiteral(" )")
                     : QStringLiteral(" Vie T1 "));
}

// A class typed alone prices nothing: the quote is no change, and another client comes without
// a question.
void TestCorvForm::anotherClientAfterAClassAlone()
{
    frmCalc_Corv *f = m_fx.open();
    typeClass(f, QStringLiteral("A"));
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    click(f->cmdToolBar[2]);

    // The form to go on with is the one handOver returns, so f is reassigned before anything else
    // is checked.
    f = m_fx.handOver(client(1002, 45, "H", "Non", "Roy", "Paul"));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->m_AEC.Nom, QStringLiteral("Roy"));
    QVERIFY(f->txtClasse->text().isEmpty());
    QCOMPARE(status(f), QStringLiteral(" Nouvelle Soumission "));
}

// A tier paid to 55 chosen at 54: a year later the duration is no longer sold, and the list says
// so rather than showing another duration.
void TestCorvForm::savedDurationLostWithAge()
{
    frmCalc_Corv *f = m_fx.open(54);
    makeChanged(f);
    f->m_b_Gar_INVAL_1 = true;
    f->m_Inval_1_iNbDuree = 55;
    // At 54 the rows are 2 ans, 5 ans, à 55 ans, à 60 ans and à 65 ans, so index 2 is the row
    // matching the 55 stored just above.
    f->cbo_Inval_Duree[0]->setCurrentIndex(2);
    QCOMPARE(f->cbo_Inval_Duree[0]->currentText(), QStringLiteral("à 55 ans"));
    QVERIFY(saveAndPrintEnabled(f));
    // Forgets earlier messages, so that those checked below can only come from the hand-over.
    MessageBox::clearShown();

    f = m_fx.handOver(client(1001, 55));

    QCOMPARE(shownTexts(), QStringList({" Invalidité -  Durée (55) non trouvée"}));
    QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(clients_test::items(f->cbo_Inval_Duree[0]), QStringList({"2 ans", "5 ans", "à 60 ans", "à 65 ans"}));
    // At 55 the row at index 2 is "à 60 ans": keeping the old index would quietly show a longer
    // duration. The list must show the <Nil> marker instead.
    QCOMPARE(shownText(f->cbo_Inval_Duree[0]), QStringLiteral("<Nil>"));
    // The lost code stays stored and is flagged as an error; the flag, not a changed value, is
    // what goes with the blocked save and print.
    QCOMPARE(f->m_Inval_1_iNbDuree, qint16(55));
    QVERIFY(f->m_bErr_Inval_1_NbDuree);
    QVERIFY(!saveAndPrintEnabled(f));
    QVERIFY(shownOnForm(f->lblInvalide));
    QVERIFY(f->m_bDataChanged);
}

void TestCorvForm::viewPrintAndSaveRefused_data()
{
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("t1");
    QTest::addColumn<QString>("message");
    // Buttons 3 and 4 are view/print and save. Without T1 the refusal is about the mandatory
    // coverage; with T1 but no premium entered, the total is 0 and that is what the message names.
    QTest::newRow("view/print without T1") << 3 << false << "\r\n Assurance Vie Obligatoire ( T1 ) ";
    QTest::newRow("save without T1") << 4 << false << "\r\n Assurance Vie Obligatoire ( T1 ) ";
    QTest::newRow("view/print, total 0") << 3 << true << "\r\n La prime totale est a zéro ";
    QTest::newRow("save, total 0") << 4 << true << "\r\n La prime totale est a zéro ";
}

void TestCorvForm::viewPrintAndSaveRefused()
{
    QFETCH(int, bouton);
    QFETCH(bool, t1);
    QFETCH(QString, message);
    frmCalc_Corv *f = m_fx.open();
    typeClass(f, QStringLiteral("A"));
    // The error flag is lowered by hand even when T1 is absent. The buttons are then enabled, and
    // the refusal has to come from the click itself.
    f->m_bErr_VIE_Obligatoire = false;
    f->m_b_Gar_VIE_T1 = t1;
    f->Set_Save_Print_Selon_Err();
    QVERIFY(saveAndPrintEnabled(f));
    MessageBox::clearShown();

    click(f->cmdToolBar[bouton]);

    QCOMPARE(shownTexts(), QStringList({message}));
    QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
    QCOMPARE(MessageBox::shown()[0].title, g_s_Titre_App);
    // The click raises the flag again when T1 is missing and leaves it down when only the total is
    // at fault.
    QCOMPARE(f->m_bErr_VIE_Obligatoire, !t1);
    // The report viewer may not have been created at all; if it has been, it must not be on
    // screen.
    QVERIFY(!formSlot<frmCrViewer>() || !formSlot<frmCrViewer>()->isVisible());
}

void TestCorvForm::helpTopics()
{
    frmCalc_Corv *f = m_fx.open();
    // The closing slash is needed, because a topic's path is this folder and the file name simply
    // joined together.
    g_s_Chemin_App = QDir(TestSupport::sqlFolder() + QStringLiteral("/../help")).absolutePath() + QStringLiteral("/");
    frmAide *aide = formInstance<frmAide>();
    // The tabs open as the coverages become available.
    for (int i = 0; i < 4; ++i)
        f->tabGar->setTabEnabled(i, true);
    // Every "?" shows its coverage's topic, the two tiers sharing theirs.
    const QList<QPair<const char *, const char *>> topics{{"cmd_Info_Vie_0", "Corv_T1.rtf"},
                                                          {"cmd_Info_Vie_2", "Corv_MMA.rtf"},
                                                          {"cmd_Info_Vie_3", "Corv_T1_Conj.rtf"},
                                                          {"cmd_Info_Vie_5", "Corv_MMA_PAC.rtf"},
                                                          {"cmd_Info_Inval_0", "Corv_Inval.rtf"},
                                                          {"cmd_Info_Inval_1", "Corv_Inval_Part.rtf"},
                                                          {"cmd_Info_Inval_2", "Corv_Inval_Inf.rtf"},
                                                          {"cmd_Info_Inval_3", "Corv_Inval_Add.rtf"},
                                                          {"cmd_Info_Inval_4", "Corv_Inval.rtf"},
                                                          {"cmd_Info_Inval_5", "Corv_Inval_Part.rtf"},
                                                          {"cmd_Info_Inval_6", "Corv_Inval_Inf.rtf"},
                                                          {"cmd_Info_Inval_7", "Corv_Inval_Add.rtf"},
                                                          {"cmd_Info_Inval_8", "Corv_Frais_Gen.rtf"},
                                                          {"cmd_Info_Mal_1", "Corv_Frais_Dent.rtf"},
                                                          {"cmd_Info_Mal_2", "Corv_Maladies_Redoutées.rtf"},
                                                          {"cmdHelp", "Corv_Cal.rtf"}};
    for (const auto &t : topics) {
        // The viewer is minimised before each click, so finding it in its normal state afterwards
        // proves that the click restored it.
        aide->showMinimized();
        auto *button = f->findChild<QPushButton *>(QLatin1String(t.first));
        QVERIFY2(button, t.first);
        button->click();
        QCoreApplication::processEvents();
        QCOMPARE(shownTexts(), QStringList());
        // The topic names are read as UTF-8 because one of them has an accented letter; the button
        // names are plain ASCII, so Latin-1 is enough for them.
        QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + QString::fromUtf8(t.second));
        QVERIFY(!(aide->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
        // The file name alone would match even if nothing had been read, so a fair length of text
        // is required too.
        QVERIFY2(aide->TexteAide->toPlainText().length() > 300, t.second);
    }
    // The health topic is long: the viewer takes the whole screen for it.
    f->cmd_Info_Mal[0]->click();
    QCoreApplication::processEvents();
    QCOMPARE(aide->TexteAide->fileName(), g_s_Chemin_App + QStringLiteral("Corv_Ass_Mal.rtf"));
    QVERIFY(aide->windowState() & Qt::WindowMaximized);
    // A topic that is not there leaves the viewer shown, without a word.
    g_s_Chemin_App = QStringLiteral("/nowhere/");
    f->cmd_Info_Vie[0]->click();
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(aide->isVisible());
}

// QTEST_MAIN supplies main with an application object. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCorvForm)
#include "tst_form.moc"
