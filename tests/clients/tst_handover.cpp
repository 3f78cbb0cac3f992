// Leaving the client screen for a product: the age windows, the representative check, the
// announcement, the hand-over to the product form and back, and the identity for the reports.
#include "StatusBar.h"
#include "ClientsFixture.h"
#include "RichTextBox.h"
#include "frmAssureBaseModif.h"
#include "frmRepresentant.h"
#include "frm_Pop_UP.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace clients_test;

namespace {

// Seen from today(), both ages must hold at once, so a test can tell which one a product received:
// 46 means the nearest birthday was used, 45 the last one. The next birthday, 20 November, has to
// be less than half a year ahead of today() for that.
const QDate Born45 = QDate(1978, 11, 20);  // 45 at the last birthday, 46 at the nearest

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named like another with
// _data added fills the table for it, and the test then runs once for each row. init() and
// cleanup() surround every such run, so nothing typed or stored in one row reaches the next.
class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ageWindows_data();
    void ageWindows();
    void handOver_data();
    void handOver();
    void savedNewClientTravelsWithItsNumber();
    void existingClientWithoutName_data();
    void existingClientWithoutName();
    void incompleteRepresentative_data();
    void incompleteRepresentative();
    void representativesReadAgainAfterTheirSave();
    void representativeFileFromTheToolbar();

    void announcementOncePerOpening();
    void screenComesBackAsItLeft();
    void pendingProduct_data();
    void pendingProduct();

    void reportIdentity_data();
    void reportIdentity();
    void newClientIdentity();
    void representativeNotFoundLeavesNoOldOne();
    void clientWithoutBirthDateCarriesNoOldAge();

private:
    frmAssureBase *open() { return m_fx.open(); }
    // Types a valid new client born on the given day.
    void typeClient(frmAssureBase *screen, const QDate &born);
    // Declared before m_products, so it is built first and destroyed last.
    Fixture m_fx;
    FakeProducts m_products;
};

// Runs once, before the first test. The Canadian French default locale applies to every QLocale
// made without arguments afterwards, so formatted values do not follow the settings of the machine
// that runs the tests.
void TestHandOver::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
}

void TestHandOver::init()
{
    m_fx.setUp();
    m_products.install();
}

// Undoes init() in reverse order. Qt Test also calls it after a failed row, where a QVERIFY or
// QCOMPARE has already returned from the test, so the tests need no clearing up of their own.
void TestHandOver::cleanup()
{
    m_products.uninstall();
    m_fx.tearDown();
}

// Fills the entry tab for Lucie Gagnon. handOver() confirms what the fields stand for: index 0
// arrives as Nom, index 1 as Prenom, and option 1 of optSexe as "F". The date is typed in ISO
// form, for example 1978-11-20, and the field is then left as a user would leave it before ticking
// the sex.
void TestHandOver::typeClient(frmAssureBase *screen, const QDate &born)
{
    type(screen->txtAssure[0], QStringLiteral("Gagnon"));
    type(screen->txtAssure[1], QStringLiteral("Lucie"));
    type(screen->txtAssure[2], born.toString(Qt::ISODate));
    leave(screen->txtAssure[2]);
    tick(screen->optSexe[1]);
}

// Both edges of each window, with the value just outside. The fixed birth dates depend on the
// year: 1 December 1963 must give 60 at the last birthday and 61 at the nearest, and Born45 must
// give 45 and 46, which holds from about June to 19 November 2024. If today() moves out of that
// span, these dates must move with it.
void TestHandOver::ageWindows_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("newClient");
    QTest::addColumn<int>("product");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<QString>("refusal");  // empty: handed over

    // Compared in full with the message shown, so the leading, trailing and doubled spaces are
    // part of the expected text.
    const QString velmora = QStringLiteral(" L'âge doit être entre  30 jours  et 60 ans ");
    const QString t100 = QStringLiteral(" L'âge doit être entre 0 et 80 ans ");
    const QDate t = today();
    // The lower edge for Velmora counts days, not years: 30 days old is accepted and 29 refused,
    // though both are age 0. These rows are relative to today() and stay right whatever day it
    // returns.
    QTest::newRow("Velmora, 30 days") << "F" << false << 0 << t.addDays(-30) << "";
    QTest::newRow("Velmora, 29 days") << "F" << false << 0 << t.addDays(-29) << velmora;
    QTest::newRow("Velmora, 29 days, English")
        << "A" << false << 0 << t.addDays(-29) << " The age must be between  30 days  and 60 years ";
    QTest::newRow("Velmora, new client of 30 days") << "F" << true << 0 << t.addDays(-30) << "";
    QTest::newRow("Velmora, nearest 60") << "F" << false << 0 << QDate(1964, 6, 15) << "";
    QTest::newRow("Velmora, nearest 61") << "F" << false << 0 << QDate(1963, 6, 15) << velmora;
    // Tells the two ways of counting apart. By the last birthday this client is 60 and inside the
    // window; the refusal proves that the nearest birthday, 61, decides.
    QTest::newRow("Velmora, 60 at the last birthday, 61 at the nearest")
        << "F" << true << 0 << QDate(1963, 12, 1) << velmora;
    // T100 has no lower limit in days: at 40 days the nearest birthday is the birth itself, so the
    // age is 0 and is accepted.
    QTest::newRow("T100, nearest 0") << "F" << false << 1 << t.addDays(-40) << "";
    QTest::newRow("T100, nearest 80") << "F" << false << 1 << QDate(1944, 6, 15) << "";
    QTest::newRow("T100, nearest 81") << "F" << false << 1 << QDate(1943, 6, 15) << t100;
    QTest::newRow("T100, new client of 81") << "F" << true << 1 << QDate(1943, 6, 15) << t100;
    QTest::newRow("T100, nearest 81, English")
        << "A" << false << 1 << QDate(1943, 6, 15) << " The age must be between 0 and 80 years ";
}

// Runs the same launch for a typed client and for a stored one. The stored client is added in each
// row, but is used only when the second tab is chosen; a new client is typed on the entry tab,
// where the screen opens.
void TestHandOver::ageWindows()
{
    QFETCH(QString, langue);
    QFETCH(bool, newClient);
    QFETCH(int, product);
    QFETCH(QDate, born);
    QFETCH(QString, refusal);
    g_s_Langue = langue;
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", born, 2);
    frmAssureBase *screen = open();
    if (newClient)
        typeClient(screen, born);
    else
        chooseTab(screen->tabAssure, 1);
    choose(screen->cboChoixProduit, product);
    click(screen->cmdCalcPrime);

    // A refused T100 leaves this text in the first panel. It is not expected after a successful
    // launch, where handOver() finds the panel empty again.
    if (product == ProductForms::T100 && !refusal.isEmpty())
        QCOMPARE(screen->statBar->panels[0]->text(), QStringLiteral("Test Calc Prime -IndexProduit = 1 / T-100 "));
    // A refusal must both warn and keep the user on the screen; an accepted age must do the
    // opposite on each count. Checking the message alone would miss a launch that warns and still
    // opens the product.
    if (refusal.isEmpty()) {
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(m_products.handedOver(qint16(product)));
        QVERIFY(!screen->isVisible());
    } else {
        QCOMPARE(shownTexts(), QStringList{refusal});
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
        QVERIFY(!m_products.handedOver(qint16(product)));
        QVERIFY(screen->isVisible());
    }
}

// The expected calls are an ordered list. Velmora alone receives Init_Lang, between setClient and
// Init_Assure. The age differs by product too: for Born45, Velmora and T100 get the nearest age,
// 46, and Corvantique the last, 45.
void TestHandOver::handOver_data()
{
    QTest::addColumn<bool>("newClient");
    QTest::addColumn<int>("product");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("age");

    const QStringList withLanguage{"load", "setClient", "Init_Lang", "Init_Assure"};
    const QStringList french{"load", "setClient", "Init_Assure"};
    QTest::newRow("Velmora, new client") << true << 0 << withLanguage << 46;
    QTest::newRow("Velmora, existing client") << false << 0 << withLanguage << 46;
    QTest::newRow("T100, existing client") << false << 1 << french << 46;
    // The -1 serves twice: it is the number under which the Corvantique form is looked up, and,
    // being below zero, it sends handOver() down the direct path instead of through the product
    // list.
    QTest::newRow("Corvantique, existing client") << false << -1 << french << 45;
    QTest::newRow("Corvantique, new client") << true << -1 << french << 45;
}

void TestHandOver::handOver()
{
    QFETCH(bool, newClient);
    QFETCH(int, product);
    QFETCH(QStringList, calls);
    QFETCH(int, age);
    m_fx.addRep(2, "Tremblay", "Marc");
    // Stored with the same name, sex and smoker answer as the client typed below, so one set of
    // expected values serves both paths. Only the number differs.
    m_fx.addClient(1001, "Gagnon", "Lucie", Born45, 2, {{"As_Sexe", "F"}, {"As_Fumeur", "Oui"}});
    frmAssureBase *screen = open();
    if (newClient) {
        typeClient(screen, Born45);
        tick(screen->optFumeur[1]);
    } else {
        chooseTab(screen->tabAssure, 1);
    }
    if (product >= 0) {
        choose(screen->cboChoixProduit, product);
        click(screen->cmdCalcPrime);
    } else {
        // No item of the product list leads here; the hand-over itself is the same.
        if (newClient) {
            // The direct call skips the button, so the test does its preparation: validate the
            // entry first, then copy it into the variables that the hand-over sends. An existing
            // client needs neither step, since choosing the second tab is enough.
            QVERIFY(screen->Valider_NouvelAssure());
            screen->Remplir_Variables_NouvelAssure();
        }
        screen->Appel_Produit(ProductForms::Corvantique, newClient);
    }

    QVERIFY(MessageBox::shown().isEmpty());
    const FakeProducts::Received &got = m_products.received(qint16(product));
    QCOMPARE(got.calls, calls);
    // Noted by the fake product at the time of the hand-over, unlike the isVisible() check below,
    // which sees only the final state.
    QVERIFY(got.screenHidden);
    // A client typed but not saved has no number yet and travels as 0; a stored one keeps 1001.
    QCOMPARE(got.client.lngNoAssure, newClient ? 0 : 1001);
    QCOMPARE(got.client.Nom, QStringLiteral("Gagnon"));
    QCOMPARE(got.client.Prenom, QStringLiteral("Lucie"));
    QCOMPARE(got.client.Sexe, QStringLiteral("F"));
    QCOMPARE(got.client.Fumeur, QStringLiteral("Oui"));
    QCOMPARE(int(got.client.iAge), age);
    QVERIFY(m_products.form(qint16(product))->isVisible());
    QVERIFY(!screen->isVisible());
    QCOMPARE(screen->statBar->panels[0]->text(), QString());
    QCOMPARE(screen->lblProduitEnAttente->text(), QString());
    QVERIFY(screen->cboChoixProduit->isEnabled());
}

// Button 1 saves the typed client before the launch. The product and the report identity must then
// both carry the number given by the save, 1001 for this first client, and not the 0 of an unsaved
// entry.
void TestHandOver::savedNewClientTravelsWithItsNumber()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    frmAssureBase *screen = open();
    typeClient(screen, Born45);
    click(screen->cmdActionNvAssure[1]);
    click(screen->cmdCalcPrime);
    QCOMPARE(m_products.received(ProductForms::Velmora).client.lngNoAssure, 1001);
    QCOMPARE(screen->m_Rap_lngNoAss, 1001);
}

void TestHandOver::existingClientWithoutName_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("message");
    QTest::newRow("no first name") << "F"
                                   << "Gagnon"
                                   << ""
                                   << " L'information client est invalide ";
    QTest::newRow("no last name, English") << "A"
                                           << ""
                                           << "Lucie"
                                           << " Client information is invalid ";
}

// A stored client lacking either name is not handed over. After the message, the client file opens
// on that same client, here 1001, so that the user can complete it. No product is chosen, because
// the list already stands on Velmora when the screen opens.
void TestHandOver::existingClientWithoutName()
{
    QFETCH(QString, langue);
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, message);
    g_s_Langue = langue;
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, nom, prenom, Born45, 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    click(screen->cmdCalcPrime);
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
    QVERIFY(isFormLoaded<frmAssureBaseModif>());
    QCOMPARE(formInstance<frmAssureBaseModif>()->m_lngNoAssure, 1001);
    QVERIFY(!m_products.handedOver(ProductForms::Velmora));
}

void TestHandOver::incompleteRepresentative_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("complete");
    QTest::newRow("no code") << "F"
                             << "Marc"
                             << "" << false;
    QTest::newRow("no code, English") << "A"
                                      << "Marc"
                                      << "" << false;
    QTest::newRow("no first name") << "F"
                                   << ""
                                   << "AB1234" << false;
    // Six blanks are not an empty code, so this representative counts as complete and the product
    // opens without a message. The row fixes the present rule: trimming the code before the check
    // would make it fail.
    QTest::newRow("a code of blanks is not checked further") << "F"
                                                             << "Marc"
                                                             << "      " << true;
}

void TestHandOver::incompleteRepresentative()
{
    QFETCH(QString, langue);
    QFETCH(QString, prenom);
    QFETCH(QString, code);
    QFETCH(bool, complete);
    g_s_Langue = langue;
    // A complete representative who comes first in the list. The check must use the client's own,
    // number 3, and the file must open on 3, not on the first entry.
    m_fx.addRep(2, "Arsenault", "Julie");
    m_fx.addRep(3, "Tremblay", prenom, code);
    m_fx.addClient(1001, "Gagnon", "Lucie", Born45, 3);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    click(screen->cmdCalcPrime);

    QCOMPARE(m_products.handedOver(ProductForms::Velmora), complete);
    // The row with a complete representative ends here; everything below concerns the file opened
    // by a refusal.
    if (complete) {
        QVERIFY(MessageBox::shown().isEmpty());
        return;
    }
    // The same French text is expected in the English row: this message does not follow
    // g_s_Langue.
    QCOMPARE(shownTexts(), QStringList{"Erreur de validation veuillez modifier le courtier"});
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
    QVERIFY(isFormLoaded<frmRepresentant>());
    frmRepresentant *rep = formInstance<frmRepresentant>();
    QVERIFY(rep->isVisible());
    // Opened by the check, the file appears while the client screen stays visible. Opened from the
    // toolbar, it hides the screen, as representativeFileFromTheToolbar() shows.
    QVERIFY(screen->isVisible());
    QCOMPARE(rep->cboRepres->currentData().toInt(), 3);
    QCOMPARE(rep->form_To_Show.data(), static_cast<QWidget *>(screen));
    // Edit mode on that representative: fields, Save and Cancel open; New, Modify and the list closed.
    QVERIFY(rep->txtRep[6]->isEnabled());
    QVERIFY(rep->cmdAction[1]->isEnabled());
    QVERIFY(rep->cmdAction[0]->isEnabled());
    QVERIFY(!rep->cmdRep[0]->isEnabled());
    QVERIFY(!rep->cmdRep[1]->isEnabled());
    QVERIFY(!rep->cboRepres->isEnabled());
    // focusWidget() gives the child that last received the focus within the window, even when the
    // window is not the active one, so the result does not depend on the desktop.
    QCOMPARE(rep->focusWidget(), static_cast<QWidget *>(rep->txtRep[6]));
    // Opened on the check, the file keeps its French texts.
    QCOMPARE(rep->windowTitle(), QStringLiteral("  Représentant"));
}

// Goes through the whole repair: a launch refused for an empty code, the correction and save in
// the representative's file, the return, and a second launch that succeeds. The client typed
// before the refusal must still be there, since it is not typed again.
void TestHandOver::representativesReadAgainAfterTheirSave()
{
    m_fx.addRep(2, "Arsenault", "Julie");
    m_fx.addRep(3, "Tremblay", "Marc", "");
    frmAssureBase *screen = open();
    choose(screen->cboRepres, 1);
    typeClient(screen, Born45);
    click(screen->cmdCalcPrime);
    QVERIFY(isFormLoaded<frmRepresentant>());
    frmRepresentant *rep = formInstance<frmRepresentant>();

    type(rep->txtRep[6], QStringLiteral("XY9876"));
    type(rep->txtRep[1], QStringLiteral("Marcel"));
    click(rep->cmdAction[1]);
    click(rep->cmdToolBar[1]);
    QVERIFY(rep->isUnloaded());

    // The list shows the change and still offers the representative chosen before.
    QCOMPARE(items(screen->cboRepres), (QStringList{"Arsenault, Julie", "Tremblay, Marcel"}));
    QCOMPARE(screen->cboRepres->currentText(), QStringLiteral("Tremblay, Marcel"));
    QCOMPARE(screen->statBar->panels[0]->text(), QString());
    // The refusal of the first launch is still recorded. Without this, the check for no message
    // after the second launch would fail.
    MessageBox::clearShown();
    click(screen->cmdCalcPrime);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(m_products.handedOver(ProductForms::Velmora));
    // The new code can come only from data read after the save, because the code was empty when
    // the screen opened.
    QCOMPARE(screen->m_Rap_Re_Code, QStringLiteral("XY9876"));
}

// The other way into the file, with nothing to correct: the title follows the language, the screen
// hides, and closing the file brings it back through form_To_Show.
void TestHandOver::representativeFileFromTheToolbar()
{
    g_s_Langue = QStringLiteral("A");
    m_fx.addRep(2, "Arsenault", "Julie");
    frmAssureBase *screen = open();
    click(screen->cmdToolBar[2]);
    QVERIFY(isFormLoaded<frmRepresentant>());
    frmRepresentant *rep = formInstance<frmRepresentant>();
    QVERIFY(rep->isVisible());
    QVERIFY(!screen->isVisible());
    QCOMPARE(rep->windowTitle(), QStringLiteral(" Representative"));
    QCOMPARE(rep->form_To_Show.data(), static_cast<QWidget *>(screen));
    click(rep->cmdToolBar[1]);
    QVERIFY(screen->isVisible());
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestHandOver::announcementOncePerOpening()
{
    frmAssureBase *screen = open();
    // Opening with Velmora already selected must not announce anything: the timer waits for a
    // choice made in the list. That is why the test goes to T100 and back, since choosing the
    // current item again would be no change.
    QVERIFY(!screen->tmr_Pop_Up->isActive());
    QCoreApplication::processEvents();
    QVERIFY(!isFormLoaded<frm_Pop_UP>());

    choose(screen->cboChoixProduit, 1);
    QVERIFY(!screen->tmr_Pop_Up->isActive());
    choose(screen->cboChoixProduit, 0);
    QVERIFY(screen->tmr_Pop_Up->isActive());
    QCOMPARE(screen->tmr_Pop_Up->interval(), 500);
    // The announcement comes 500 ms later, so the test has to let events run. QTRY_VERIFY polls
    // until the form is loaded and gives up after five seconds by default.
    QTRY_VERIFY(isFormLoaded<frm_Pop_UP>());
    frm_Pop_UP *popUp = formInstance<frm_Pop_UP>();
    QVERIFY(popUp->isVisible());
    QCOMPARE(popUp->windowTitle(), QStringLiteral("Ardenix Assurance"));
    QCOMPARE(popUp->TexteAide->fileName(), g_s_Chemin_App + QStringLiteral("Velmora_Pop_Up.rtf"));
    QVERIFY(!screen->tmr_Pop_Up->isActive());
    click(popUp->cmdToolBar);
    QVERIFY(!isFormLoaded<frm_Pop_UP>());

    // Velmora chosen again arms the timer; its tick shows nothing more.
    choose(screen->cboChoixProduit, 1);
    choose(screen->cboChoixProduit, 0);
    QVERIFY(screen->tmr_Pop_Up->isActive());
    // Waits for the tick itself. Checking for the form at once would prove nothing, as it could
    // not have appeared yet.
    QTRY_VERIFY(!screen->tmr_Pop_Up->isActive());
    QVERIFY(!isFormLoaded<frm_Pop_UP>());

    // A new opening announces again, in the language of the day.
    click(screen->cmdToolBar[1]);
    // Carries out pending deleteLater() calls now; processEvents() alone would leave them waiting.
    // The old screen pointer must not be used after this line, and open() gives a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_s_Langue = QStringLiteral("A");
    screen = open();
    choose(screen->cboChoixProduit, 1);
    choose(screen->cboChoixProduit, 0);
    QTRY_VERIFY(isFormLoaded<frm_Pop_UP>());
    QCOMPARE(formInstance<frm_Pop_UP>()->TexteAide->fileName(),
             g_s_Chemin_App + QStringLiteral("Velmora_Pop_Up_eng.RTF"));
    QVERIFY(MessageBox::shown().isEmpty());
}

// A window manager may drop the maximised state of the screen while a product form hides it; it
// comes back as it left all the same.
void TestHandOver::screenComesBackAsItLeft()
{
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Gagnon", "Lucie", Born45, 2);
    frmAssureBase *screen = open();
    QVERIFY(screen->isMaximized());
    chooseTab(screen->tabAssure, 1);
    click(screen->cmdCalcPrime);
    QVERIFY(!screen->isVisible());
    // Stands in for the window manager: the state is lost while the screen is hidden. The screen
    // must therefore restore the state it had when it left, not the one it finds on its return.
    screen->setWindowState(Qt::WindowNoState);

    m_products.back(ProductForms::Velmora, QStringLiteral("Velmora"), false);
    QVERIFY(screen->isMaximized());

    // Made normal by the user, it comes back normal.
    screen->showNormal();
    // A second departure, this time from the normal state. It proves that the state is noted
    // afresh at each hand-over and that the return does not simply maximise.
    click(screen->cmdCalcPrime);
    m_products.back(ProductForms::Velmora, QStringLiteral("Velmora"), false);
    QVERIFY(!screen->isMaximized());
}

void TestHandOver::pendingProduct_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("T100") << "F" << 1 << "T100"
                          << "T100 à sauvegarder ";
    QTest::newRow("Velmora, English") << "A" << 0 << "Velmora"
                                      << "Velmora to be saved ";
}

// Follows one product through its unsaved state: back with changes, reopened, locked again while
// the screen is hidden, then released. The list is locked so that the user cannot launch a
// different product while this one waits to be saved.
void TestHandOver::pendingProduct()
{
    QFETCH(QString, langue);
    QFETCH(int, product);
    QFETCH(QString, code);
    QFETCH(QString, label);
    g_s_Langue = langue;
    m_fx.addRep(2, "Tremblay", "Marc");
    m_fx.addClient(1001, "Gagnon", "Lucie", Born45, 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboChoixProduit, product);
    click(screen->cmdCalcPrime);

    // The product form's back action with unsaved changes.
    m_products.back(qint16(product), code, true);
    // A widget reports itself visible only if its parents are visible too, so this also shows that
    // the screen has come back.
    QVERIFY(screen->lblProduitEnAttente->isVisible());
    QCOMPARE(screen->lblProduitEnAttente->text(), label);
    QVERIFY(!screen->cboChoixProduit->isEnabled());

    // The launch reopens the same product; the hand-over itself unlocks the list.
    m_products.forget();
    click(screen->cmdCalcPrime);
    QVERIFY(m_products.handedOver(qint16(product)));
    QVERIFY(screen->cboChoixProduit->isEnabled());
    QCOMPARE(screen->lblProduitEnAttente->text(), QString());

    // While the screen is hidden, the call only locks the list.
    screen->Set_Produit_En_Attente(code, true);
    QVERIFY(!screen->cboChoixProduit->isEnabled());
    QCOMPARE(screen->lblProduitEnAttente->text(), QString());

    // The product form closes or saves.
    m_products.back(qint16(product), code, true);
    screen->Set_Produit_En_Attente(QString(), false);
    QVERIFY(screen->cboChoixProduit->isEnabled());
    QVERIFY(!screen->lblProduitEnAttente->isVisible());
    QCOMPARE(screen->lblProduitEnAttente->text(), QString());
}

// Representative 1 is stored in French. With the language "A" both of his names are replaced by
// English ones; with "F" they arrive as stored, spaces around the last name included.
void TestHandOver::reportIdentity_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("reNom");
    QTest::addColumn<QString>("rePrenom");
    QTest::newRow("English, official") << "A"
                                       << "Representative"
                                       << "Official";
    QTest::newRow("French, official") << "F"
                                      << " Représentant "
                                      << "Officiel";
}

void TestHandOver::reportIdentity()
{
    QFETCH(QString, langue);
    QFETCH(QString, reNom);
    QFETCH(QString, rePrenom);
    g_s_Langue = langue;
    m_fx.addRep(1, " Représentant ", "Officiel", "000000",
                {{"Re_Adresse", "1 place Ville-Marie"},
                 {"Re_Ville", "Montréal"},
                 {"Re_Province", "Québec"},
                 {"Re_CdPostal", "H3B 2Y5 QC"},
                 {"Re_Notel", "514 555-0100"}});
    m_fx.addRep(2, "Arsenault", "Julie");
    m_fx.addClient(1001, "Gagnon", "Lucie", Born45, 1,
                   {{"As_Sexe", "F"},
                    {"As_Fumeur", "Oui"},
                    {"As_Adresse", "12 rue des Érables"},
                    {"As_Ville", "Laval"},
                    {"As_Province", "Québec"},
                    {"As_CdPostal", "H7N 2T4"},
                    {"As_Notel", "4505550199"}});
    frmAssureBase *screen = open();
    // The entry's representative is another one; the client keeps his own.
    choose(screen->cboRepres, 0);
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboChoixProduit, 1);
    click(screen->cmdCalcPrime);
    QVERIFY(m_products.handedOver(ProductForms::T100));

    QCOMPARE(screen->m_Rap_lngNoAss, 1001);
    QCOMPARE(screen->m_Rap_Nom, QStringLiteral("Gagnon"));
    QCOMPARE(screen->m_Rap_Prenom, QStringLiteral("Lucie"));
    QCOMPARE(screen->m_Rap_Adresse, QStringLiteral("12 rue des Érables"));
    QCOMPARE(screen->m_Rap_Ville, QStringLiteral("Laval"));
    QCOMPARE(screen->m_Rap_Prov, QStringLiteral("Québec"));
    QCOMPARE(screen->m_Rap_CdPostal, QStringLiteral("H7N 2T4"));
    QCOMPARE(screen->m_Rap_Tel, QStringLiteral("4505550199"));
    QCOMPARE(screen->m_Rap_Sexe, QStringLiteral("F"));
    QCOMPARE(screen->m_Rap_Fumeur, QStringLiteral("Oui"));
    QCOMPARE(screen->m_Rap_DtNais, Born45);
    // The reports carry both ages, whichever one the product uses: for Born45, 46 at the nearest
    // birthday and 45 at the last.
    QCOMPARE(int(screen->m_Rap_iAge), 46);
    QCOMPARE(int(screen->m_Rap_iAgeDernierAniv), 45);
    QCOMPARE(screen->m_Rap_lngNoRep, 1);
    QCOMPARE(screen->m_Rap_Re_Nom, reNom);
    QCOMPARE(screen->m_Rap_Re_Prenom, rePrenom);
    QCOMPARE(screen->m_Rap_Re_Code, QStringLiteral("000000"));
    QCOMPARE(screen->m_Rap_Re_Adresse, QStringLiteral("1 place Ville-Marie"));
    QCOMPARE(screen->m_Rap_Re_Ville, QStringLiteral("Montréal"));
    QCOMPARE(screen->m_Rap_Re_Prov, QStringLiteral("Québec"));
    QCOMPARE(screen->m_Rap_Re_CdPostal, QStringLiteral("H3B 2Y5"));
    QCOMPARE(screen->m_Rap_Re_Tel, QStringLiteral("514 555-0100"));
}

void TestHandOver::newClientIdentity()
{
    // A null telephone in the database must reach the reports as an empty text. QString compares
    // null and empty as equal, so the check below accepts either.
    m_fx.addRep(2, "Arsenault", "Julie", "AB1234", {{"Re_Notel", QVariant()}});
    m_fx.addRep(3, "Tremblay", "Marc");
    frmAssureBase *screen = open();
    choose(screen->cboRepres, 0);
    typeClient(screen, Born45);
    click(screen->cmdCalcPrime);
    QVERIFY(m_products.handedOver(ProductForms::Velmora));
    // The client was never saved, so the number is 0, yet the name, birth date and chosen
    // representative are filled in all the same.
    QCOMPARE(screen->m_Rap_lngNoAss, 0);
    QCOMPARE(screen->m_Rap_Nom, QStringLiteral("Gagnon"));
    QCOMPARE(screen->m_Rap_lngNoRep, 2);
    QCOMPARE(screen->m_Rap_Re_Nom, QStringLiteral("Arsenault"));
    QCOMPARE(screen->m_Rap_Re_Tel, QString());
    QCOMPARE(screen->m_Rap_DtNais, Born45);
}

// The first launch fills the report fields with Arsenault. The second client names representative
// 77, who does not exist, so nothing is read to overwrite them; they must be emptied, or his
// reports would carry another client's representative.
void TestHandOver::representativeNotFoundLeavesNoOldOne()
{
    m_fx.addRep(2, "Arsenault", "Julie");
    m_fx.addRep(3, "Tremblay", "Marc");
    m_fx.addClient(1001, "Auger", "Anne", Born45, 2);
    m_fx.addClient(1002, "Bélanger", "Bruno", Born45, 77);  // his representative is gone
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    click(screen->cmdCalcPrime);
    QCOMPARE(screen->m_Rap_Re_Nom, QStringLiteral("Arsenault"));

    m_products.back(ProductForms::Velmora, QString(), false);
    choose(screen->cboAssureExistant, 1);
    // Shown without his representative; the entry's representative passes the check.
    QCOMPARE(MessageBox::shown().size(), 1);
    MessageBox::clearShown();
    // The launch needs a complete representative to pass its check. Choosing Tremblay on the entry
    // tab provides one, and the return to the second tab makes the existing client the one
    // launched.
    chooseTab(screen->tabAssure, 0);
    choose(screen->cboRepres, 1);
    chooseTab(screen->tabAssure, 1);
    m_products.forget();
    click(screen->cmdCalcPrime);

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(m_products.handedOver(ProductForms::Velmora));
    QCOMPARE(screen->m_Rap_Nom, QStringLiteral("Bélanger"));
    // The number stays as stored with the client, 77, even though no representative answers to it.
    // Tremblay, who only passed the check, must not appear in the fields below either.
    QCOMPARE(screen->m_Rap_lngNoRep, 77);
    for (const QString *member :
         {&screen->m_Rap_Re_Nom, &screen->m_Rap_Re_Prenom, &screen->m_Rap_Re_Code, &screen->m_Rap_Re_Adresse,
          &screen->m_Rap_Re_Ville, &screen->m_Rap_Re_Prov, &screen->m_Rap_Re_CdPostal, &screen->m_Rap_Re_Tel})
        QCOMPARE(*member, QString());
}

// The second tab first shows Anne, aged 46 and 45, and then Bruno, who has no birth date. Each age
// sent after that must be 0, which proves that hers were not kept.
void TestHandOver::clientWithoutBirthDateCarriesNoOldAge()
{
    m_fx.addRep(2, "Arsenault", "Julie");
    m_fx.addClient(1001, "Auger", "Anne", Born45, 2);
    m_fx.addClient(1002, "Bélanger", "Bruno", QDate(), 2);
    frmAssureBase *screen = open();
    chooseTab(screen->tabAssure, 1);
    choose(screen->cboAssureExistant, 1);

    // Velmora counts days from a birth date there is not.
    click(screen->cmdCalcPrime);
    QCOMPARE(shownTexts(), QStringList{" L'âge doit être entre  30 jours  et 60 ans "});

    MessageBox::clearShown();
    choose(screen->cboChoixProduit, 1);
    // T100 accepts ages from 0, so a missing date, counted as age 0, passes where Velmora refuses
    // it.
    click(screen->cmdCalcPrime);
    QVERIFY(m_products.handedOver(ProductForms::T100));
    QCOMPARE(int(m_products.received(ProductForms::T100).client.iAge), 0);
    QVERIFY(!screen->m_Rap_DtNais.isValid());
    QCOMPARE(int(screen->m_Rap_iAge), 0);
    QCOMPARE(int(screen->m_Rap_iAgeDernierAniv), 0);

    m_products.back(ProductForms::T100, QString(), false);
    // Called directly because the list does not offer Corvantique. It takes the age at the last
    // birthday, so this covers the second of the two ages.
    screen->Appel_Produit(ProductForms::Corvantique, false);
    QCOMPARE(int(m_products.received(ProductForms::Corvantique).client.iAge), 0);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same unit.
QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
