// The Velmora submission saved with its client and read back: the first save of a new client
// through the client screen, later saves of the same row, a reload at the client's new age, and
// a new client saved from the client screen while his submission waits.
#include "FormFixture.h"

using namespace velmora_form_test;

namespace {

// The start of the question; the test that expects it adds the client's first and last name.
const QString Question = QStringLiteral("Sauvegarde des données | Désirez-vous sauvegarder la soumission de ");
const QString Exo = QStringLiteral("L'avenant exonération des primes n'est plus disponible");
const QString Paie65 = QStringLiteral("L'option paiement jusqu'a 65 ans n'est plus disponible");

// Seconds are zero, so a stored time can be compared exactly with the one the clock was set to.
QDateTime at(int hour, int minute)
{
    return QDateTime(clients_test::today(), QTime(hour, minute));
}

}  // namespace

// Each test adds the rates its quote passes through and calls load before a form is opened. The
// band in the third argument follows the amount: "1" for 50 000 and 60 000, "2" for the initial
// 100 000, "3" for 250 000 and 300 000.
class TestFormSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveExistingClient();
    void reloadDropsWhatTheAgeNoLongerAllows_data();
    void reloadDropsWhatTheAgeNoLongerAllows();
    void reloadKeepsWhatIsStillAllowed();
    void reloadSetsTheFormUnderThePostingFlag();
    void wholeQuoteFromTheClientScreen();
    void sameLastNameIsTheSameNewClient_data();
    void sameLastNameIsTheSameNewClient();
    void newClientSavedFromTheClientScreen_data();
    void newClientSavedFromTheClientScreen();
    void clientNotSavedStoresNothing();
    void refusedWriteStoresNothing();
    void nullColumnOnReload();
    void clientDatabaseCannotBeOpened();

private:
    frmAssureBase *screenWithNewClient(const QString &nom = QStringLiteral("Gagnon"),
                                       const QString &prenom = QStringLiteral("Lucie"));
    void typeClient(frmAssureBase *screen, const QString &nom, const QString &prenom);
    // Gives null once the form has been closed and its deferred delete has run, which the reload
    // test relies on.
    frmCalc_Velmora *velmora() { return formSlot<frmCalc_Velmora>(); }
    FormFixture m_fx;
};

void TestFormSave::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

void TestFormSave::init()
{
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    // The clock is held at 10:30, so a first save has a known creation time; saveExistingClient
    // moves it on to tell the two stored times apart.
    Clock::setNow(at(10, 30));
}

void TestFormSave::cleanup()
{
    m_fx.tearDown();
}

// A man born 1 March 1979: 45 at the nearest birthday.
void TestFormSave::typeClient(frmAssureBase *screen, const QString &nom, const QString &prenom)
{
    type(screen->txtAssure[0], nom);
    type(screen->txtAssure[1], prenom);
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    // Leaving the date box makes the screen take in the date before the next click.
    leave(screen->txtAssure[2]);
}

// The client screen with a new client typed and handed over to Velmora.
frmAssureBase *TestFormSave::screenWithNewClient(const QString &nom, const QString &prenom)
{
    frmAssureBase *screen = m_fx.clients().open();
    typeClient(screen, nom, prenom);
    // This click hands the client over: Velmora opens with him and the client screen is hidden.
    click(screen->cmdCalcPrime);
    return screen;
}

// Covers both ways of writing the row: the first save creates it with equal creation and update
// times, the second changes it in place and moves the update time alone.
void TestFormSave::saveExistingClient()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA0V1", 45, "2", 1.00);
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    tick(f->chk_Gar[0]);
    // The blanks around the programme name are typed on purpose: the row must hold "Club Or"
    // trimmed.
    setRabais(f, true, QStringLiteral("  Club Or "));
    click(f->cmdToolBar[4]);

    QVariantMap row = m_fx.submission(1001);
    QCOMPARE(row.value("Velm_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Velm_DtDerniereMaj").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Velm_Age").toInt(), 45);
    QCOMPARE(row.value("Velm_Sexe").toString(), QStringLiteral("H"));
    QCOMPARE(row.value("Velm_Fumeur").toString(), QStringLiteral("Non"));
    QCOMPARE(row.value("Velm_Cd_MalGrave").toString(), QStringLiteral("04Mal"));
    QCOMPARE(row.value("Velm_Mt_MalGrave").value<Currency>(), Currency::fromUnits(100000));
    QCOMPARE(row.value("Velm_Cd_Paiement").toString(), QStringLiteral("a_Vie"));
    // 2.00 per thousand on 100 000 is 200.00, and the discount of 10 % leaves 180.00. The monthly
    // premium is 9 % of that, 16.20. The life rider goes the same way: 100.00, 90.00, 8.10.
    QCOMPARE(row.value("Velm_Mal_Grave_MtPrime_Ann").value<Currency>(), Currency::fromUnits(180));
    QCOMPARE(row.value("Velm_Mal_Grave_MtPrime_Mens").value<Currency>(), Currency::fromCents(1620));
    QVERIFY(row.value("Velm_b_Ass_Vie").toBool());
    QCOMPARE(row.value("Velm_Ass_Vie_MtPrime_Ann").value<Currency>(), Currency::fromUnits(90));
    QCOMPARE(row.value("Velm_Ass_Vie_MtPrime_Mens").value<Currency>(), Currency::fromCents(810));
    QVERIFY(!row.value("Velm_b_RP_Deces").toBool());
    // A rider that was not chosen reads back as a zero premium beside its false flag.
    QCOMPARE(row.value("Velm_RP_Deces_MtPrime_Ann").value<Currency>(), Currency());
    QVERIFY(!row.value("Velm_b_ExoPrimes").toBool());
    QVERIFY(row.value("Velm_b_Rabais").toBool());
    QCOMPARE(row.value("Velm_Rabais_Programme").toString(), QStringLiteral("Club Or"));
    QVERIFY(!row.value("Velm_bPreneur").toBool());
    QCOMPARE(row.value("Velm_PrNom").toString(), QString());
    // Without a payor the birth date column holds today at midnight and the age 0, so a reader
    // must go by Velm_bPreneur to know whether there is one.
    QCOMPARE(row.value("Velm_PrDtNais").toDateTime(), clients_test::today().startOfDay());
    QCOMPARE(row.value("Velm_PrAge").toInt(), 0);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(saveAndPrintEnabled(f));

    // A later save rewrites the same row.
    Clock::setNow(at(11, 15));
    // Ticking again unticks the life rider, which marks the quote as waiting to be saved; its
    // premium must then be stored as zero, not left at 90.00.
    tick(f->chk_Gar[0]);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    click(f->cmdToolBar[4]);
    QCOMPARE(m_fx.submissionCount(), 1);
    row = m_fx.submission(1001);
    QCOMPARE(row.value("Velm_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Velm_DtDerniereMaj").toDateTime(), at(11, 15));
    QVERIFY(!row.value("Velm_b_Ass_Vie").toBool());
    QCOMPARE(row.value("Velm_Ass_Vie_MtPrime_Ann").value<Currency>(), Currency());
    QVERIFY(MessageBox::shown().size() == 1);  // the discount dialog
}

// The quote is saved at 45 with payment to 65. At 46 that option is gone; at 56 the waiver is gone
// too, and its message comes first.
void TestFormSave::reloadDropsWhatTheAgeNoLongerAllows_data()
{
    QTest::addColumn<bool>("waiver");
    QTest::addColumn<int>("ageNow");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("65ans at 46") << false << 46 << QStringList{Paie65};
    QTest::newRow("both at 56") << true << 56 << QStringList{Exo, Paie65};
}

void TestFormSave::reloadDropsWhatTheAgeNoLongerAllows()
{
    QFETCH(bool, waiver);
    QFETCH(int, ageNow);
    QFETCH(QStringList, boxes);
    // MB004 prices the payment to 65 chosen at 45. MA004 is needed at the new age, because the
    // reload falls back to payment for life: 3.00 per thousand on 100 000 gives the 300,00 checked
    // below.
    m_fx.rate("MB004", 45, "2", 5.00);
    m_fx.rate("MA004", ageNow, "2", 3.00);
    m_fx.rates().waiver(45, "M", velmora_test::money(2));
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    tick(f->opt_Paiement[2]);
    if (waiver)
        tick(f->chk_Gar[2]);
    click(f->cmdToolBar[4]);
    // Button 1 of the toolbar closes the form.
    click(f->cmdToolBar[1]);
    // The closed form is deleted through a deferred event, which is not delivered by itself inside
    // a test function. Sending it here makes sure the next handOver builds a new form and reads
    // the row back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!velmora());
    MessageBox::clearShown();

    // The same client number with a later age makes the form find the row saved above and test it
    // against today's limits.
    f = m_fx.handOver(client(1001, qint16(ageNow)));
    QCOMPARE(shownTexts(), boxes);
    QCOMPARE(MessageBox::shown()[0].title, Titre);
    // A choice that is no longer allowed is replaced, not left empty: payment goes back to the
    // first option, and the dropped waiver loses its tick and its premium.
    QVERIFY(f->opt_Paiement[0]->isChecked());
    QVERIFY(!f->opt_Paiement[2]->isEnabled());
    QCOMPARE(f->m_s_CdPaiement, QStringLiteral("a_Vie"));
    QVERIFY(!f->chk_Gar[2]->isChecked());
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("300,00"));
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), QString());
    // The premiums differ from the stored ones because choices were dropped, so the form says they
    // were recalculated and asks for a save, which it can already do.
    QVERIFY(shownOnForm(f->lblReCalcul));
    QCOMPARE(f->lblReCalcul->text(), QStringLiteral("Primes Re-Calculées"));
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QVERIFY(saveAndPrintEnabled(f));
    // Stored as it was until it is saved.
    QCOMPARE(m_fx.submission(1001).value("Velm_Cd_Paiement").toString(), QStringLiteral("65ans"));
}

void TestFormSave::reloadKeepsWhatIsStillAllowed()
{
    // The MA004 rows price the quote on its way to the final state: first the initial 100 000,
    // then 250 000 before the other illness option is ticked and MA024 takes over.
    m_fx.rate("MA004", 45, "2", 1.00);
    m_fx.rate("MA004", 45, "3", 1.00);
    m_fx.rate("MA024", 45, "3", 1.00);
    m_fx.rate("MA0R2", 45, "3", 0.20);
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    typeAmount(f, QStringLiteral("250000"));
    tick(f->opt_Mal_Grave[1]);
    tick(f->chk_Gar[1]);
    chooseTab(f->tabGar, 1);
    tick(f->chkPreneur);
    type(f->txtPr_Nom, QStringLiteral("Jean Tremblay"));
    type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    chooseTab(f->tabGar, 0);
    setRabais(f, true, QStringLiteral("Club Or"));
    click(f->cmdToolBar[4]);
    // The form is closed and deleted, so what appears after the second handOver comes from the
    // stored row and not from the old widgets.
    click(f->cmdToolBar[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stored premiums are a record only: the rates have changed since.
    m_fx.rates().taux().Execute("UPDATE tblVelmora_Taux_Paie_a_Vie SET PAV_MtTaux = ? WHERE PAV_CdPlan_COMB = 'MA024'",
                                {velmora_test::money(2.00)});
    // load runs again after the UPDATE, so that the reopened quote is priced at the new rate.
    m_fx.load();
    MessageBox::clearShown();

    f = m_fx.handOver(client(1001, 45));
    QVERIFY(MessageBox::shown().isEmpty());
    // The quote has a payor, yet the form comes back on the first tab: tab 1 opens by itself for a
    // minor, not here.
    QCOMPARE(f->tabGar->currentIndex(), 0);
    QVERIFY(f->opt_Mal_Grave[1]->isChecked());
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("250 000"));
    QVERIFY(f->chk_Gar[1]->isChecked());
    // The kept second rider still shuts out the first one after a reload, as a live click on it
    // would.
    QVERIFY(!f->chk_Gar[0]->isEnabled());
    // 2.00 per thousand on 250 000 is 500.00, less 10 % is 450.00; the stored premium, worked out
    // at 1.00, would have been 225.00. The rider at 0.20 gives 50.00, then 45.00.
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("450,00"));
    QCOMPARE(f->txt_Gar_MtPrime_A[1]->text(), fr("45,00"));
    QVERIFY(shownOnForm(f->fra_Rabais));
    QCOMPARE(f->lbl_Rabais_Program->text(), QStringLiteral("Programme: Club Or"));
    QVERIFY(f->chkPreneur->isChecked());
    QVERIFY(f->chkPreneur->isEnabled());
    QCOMPARE(f->txtPr_Nom->text(), QStringLiteral("Jean Tremblay"));
    QCOMPARE(f->txtPr_DtNais->text(), QStringLiteral("1980-02-29"));
    QCOMPARE(f->txtPr_Age->text(), QStringLiteral("44"));
    QCOMPARE(f->lblPreneur->text(), QStringLiteral(" Preneur: Jean Tremblay, 44 ans "));
    // A changed rate alone does not mark the quote for saving or as recalculated, unlike a choice
    // dropped for age.
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(saveAndPrintEnabled(f));
}

// The form fills itself from the saved quote with its own hands: no box, option, list or tab it
// sets may act as the user's click would.
void TestFormSave::reloadSetsTheFormUnderThePostingFlag()
{
    m_fx.rate("MA004", 45, "3", 1.00);
    m_fx.rate("MA024", 45, "3", 1.00);
    m_fx.rate("MA0R2", 45, "3", 0.20);
    m_fx.load();
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    typeAmount(f, QStringLiteral("250000"));
    tick(f->opt_Mal_Grave[1]);
    tick(f->chk_Gar[1]);
    chooseTab(f->tabGar, 1);
    tick(f->chkPreneur);
    // A company is used here so that this box too is among those the reload has to set.
    tick(f->chk_Preneur_Cie);
    type(f->txtPr_Nom, QStringLiteral("Tremblay et fils"));
    chooseTab(f->tabGar, 0);
    setRabais(f, true, QStringLiteral("Club Or"));
    click(f->cmdToolBar[4]);
    click(f->cmdToolBar[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageBox::clearShown();

    // The form is created before the client is handed over, so that the watch is in place when the
    // saved values are filled in.
    f = formInstance<frmCalc_Velmora>();
    const product_form_test::PostingWatch watch(f, f->postingFlag());
    f = m_fx.handOver(client(1001, 45));

    QVERIFY(f->chk_Gar[1]->isChecked());
    QVERIFY(f->chk_Preneur_Cie->isChecked());
    // Guards the next check: an empty list would prove nothing if the watch had seen no change at
    // all.
    QVERIFY(watch.changes > 0);
    // Lists the changes made while the posting flag was down; one entry means that a handler could
    // have taken a restored value for a user's action.
    QCOMPARE(watch.whileDown, QStringList());
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QCOMPARE(status(f), QString());
}

// Follows one new client through the whole round: handed over, priced, left waiting, saved, closed
// and read back.
void TestFormSave::wholeQuoteFromTheClientScreen()
{
    // The rates cover the steps on the way as well: 100 000 at first, then 300 000 with the first
    // option, then MA024 with its life rider at 0.40.
    m_fx.rate("MA004", 45, "2", 1.00);
    m_fx.rate("MA004", 45, "3", 1.00);
    m_fx.rate("MA024", 45, "3", 1.20);
    m_fx.rate("MA0V2", 45, "3", 0.40);
    m_fx.rates().waiver(45, "M", velmora_test::money(4));
    m_fx.load();
    frmAssureBase *screen = screenWithNewClient();
    frmCalc_Velmora *f = velmora();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QVERIFY(!screen->isVisible());
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client: Lucie Gagnon,    âge = 45 ans,  Homme , Non-fumeur "));

    QVERIFY(activate(f));
    typeAmount(f, QStringLiteral("300000"));
    tick(f->opt_Mal_Grave[1]);
    tick(f->chk_Gar[0]);
    tick(f->chk_Gar[2]);
    // 360.00 + 120.00, the waiver 4 % of them, the fee.
    QCOMPARE(f->txt_Base_MtPrime_A->text(), fr("360,00"));
    // 0.40 per thousand on 300 000 is 120.00. The waiver is 4 % of 360.00 + 120.00, which is
    // 19.20.
    QCOMPARE(f->txt_Gar_MtPrime_A[0]->text(), fr("120,00"));
    QCOMPARE(f->txt_Gar_MtPrime_A[2]->text(), fr("19,20"));
    // 360.00 + 120.00 + 19.20 is 499.20, and a fee of 75.00 makes 574.20. The monthly total is 9 %
    // of it, 51.678, rounded to 51.68.
    QCOMPARE(f->txt_Total_A->text(), fr("574,20"));
    QCOMPARE(f->txt_Total_M->text(), fr("51,68"));

    // Back on the client screen the submission waits to be saved.
    click(f->cmdToolBar[2]);
    QVERIFY(screen->isVisible());
    QVERIFY(screen->lblProduitEnAttente->isVisible());
    QCOMPARE(screen->lblProduitEnAttente->text(), QStringLiteral("Velmora à sauvegarder "));
    // The product cannot be changed while a submission waits, since the choice would no longer
    // match the open form.
    QVERIFY(!screen->cboChoixProduit->isEnabled());
    QVERIFY(activate(screen));
    click(screen->cmdCalcPrime);
    // The same form must come back, not a second one that has lost the quote.
    QCOMPARE(velmora(), f);
    QVERIFY(f->isVisible());

    // Saved: the client first, then his submission under his new number.
    QVERIFY(activate(f));
    click(f->cmdToolBar[4]);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    // The new client had no number until this save; he gets 1001, and the submission is filed
    // under it.
    QCOMPARE(m_fx.clients().client(1001).value("As_Nom").toString(), QStringLiteral("Gagnon"));
    QVariantMap row = m_fx.submission(1001);
    QCOMPARE(row.value("Velm_Cd_MalGrave").toString(), QStringLiteral("24Mal"));
    QCOMPARE(row.value("Velm_Mt_MalGrave").value<Currency>(), Currency::fromUnits(300000));
    QVERIFY(row.value("Velm_b_Ass_Vie").toBool());
    QVERIFY(row.value("Velm_b_ExoPrimes").toBool());
    QCOMPARE(row.value("Velm_ExoPrimes_MtPrime_Ann").value<Currency>(), Currency::fromCents(1920));
    QCOMPARE(row.value("Velm_DtCree"), row.value("Velm_DtDerniereMaj"));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));

    // Closed, then reopened from the client screen: the saved submission comes back.
    click(f->cmdToolBar[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->lblProduitEnAttente->text(), QString());
    QVERIFY(activate(screen));
    // This time the client has a number, so the form is filled from his stored row and must show
    // the totals it was saved with, with no message and nothing left to save.
    click(screen->cmdCalcPrime);
    f = velmora();
    QVERIFY(f);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(f->opt_Mal_Grave[1]->isChecked());
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("300 000"));
    QVERIFY(f->chk_Gar[0]->isChecked());
    QVERIFY(f->chk_Gar[2]->isChecked());
    QCOMPARE(f->txt_GarVie_Mt->text(), fr("300 000"));
    QCOMPARE(f->txt_Total_A->text(), fr("574,20"));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QCOMPARE(m_fx.submissionCount(), 1);
    // The round leaves one client and one submission; saving and reopening must not add either a
    // second time.
    QCOMPARE(m_fx.clients().clientCount(), 1);
}

// Both rows keep the last name Gagnon and change the first name, once by correcting the entry and
// once by starting a new one.
void TestFormSave::sameLastNameIsTheSameNewClient_data()
{
    QTest::addColumn<bool>("newEntry");
    QTest::addColumn<QString>("prenom");
    QTest::newRow("first name corrected") << false << QStringLiteral("Lucy");
    QTest::newRow("another new client, same last name") << true << QStringLiteral("Marc");
}

// Two new clients not saved yet are told apart by their last name alone: a corrected first name
// is still the same client, whose submission stays without a question and is saved under the
// name the entry now holds.
void TestFormSave::sameLastNameIsTheSameNewClient()
{
    QFETCH(bool, newEntry);
    QFETCH(QString, prenom);
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA004", 45, "1", 2.00);
    m_fx.load();
    frmAssureBase *screen = screenWithNewClient();
    frmCalc_Velmora *f = velmora();
    // 50 000 is not the initial amount, so finding it later proves that the quote was kept and not
    // started afresh.
    typeAmount(f, QStringLiteral("50000"));
    click(f->cmdToolBar[2]);
    QVERIFY(activate(screen));
    if (newEntry) {
        // Starts a new entry on the client screen; the same last name is typed into it again.
        click(screen->cmdActionNvAssure[2]);
        typeClient(screen, QStringLiteral("Gagnon"), prenom);
    } else {
        type(screen->txtAssure[1], prenom);
        leave(screen->txtAssure[1]);
    }
    MessageBox::clearShown();

    click(screen->cmdCalcPrime);
    QCOMPARE(velmora(), f);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    // The form keeps the quote but takes over the first name now on the client screen.
    QCOMPARE(f->lblAssure->text(),
             QStringLiteral(" Client: ") + prenom + QStringLiteral(" Gagnon,    âge = 45 ans,  Homme , Non-fumeur "));
    QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("50 000"));
    QVERIFY(shownOnForm(f->lblSaveAfaire));

    QVERIFY(activate(f));
    click(f->cmdToolBar[4]);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    // One client is stored, under the new first name. In the second row this means that Lucie is
    // not saved and Marc gets the quote entered for her.
    QCOMPARE(m_fx.clients().clientCount(), 1);
    QCOMPARE(m_fx.clients().client(1001).value("As_Prenom").toString(), prenom);
    QCOMPARE(m_fx.submission(1001).value("Velm_Mt_MalGrave").value<Currency>(), Currency::fromUnits(50000));
}

// The waiting quote can be filed in two ways: by its own save button, or by answering yes when
// another client is handed over.
void TestFormSave::newClientSavedFromTheClientScreen_data()
{
    QTest::addColumn<bool>("anotherNext");
    QTest::newRow("the same client handed over again") << false;
    QTest::newRow("another new client next") << true;
}

// A new client handed over unsaved, then saved with the client screen's own button: the form
// files his submission under that number and never adds him a second time.
void TestFormSave::newClientSavedFromTheClientScreen()
{
    QFETCH(bool, anotherNext);
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.rate("MA004", 45, "1", 2.00);
    m_fx.load();
    frmAssureBase *screen = screenWithNewClient();
    frmCalc_Velmora *f = velmora();
    typeAmount(f, QStringLiteral("60000"));
    click(f->cmdToolBar[2]);
    QVERIFY(activate(screen));
    // The client screen's own save button: the client now has a number while the open form still
    // holds the quote entered before he had one.
    click(screen->cmdActionNvAssure[1]);
    QCOMPARE(m_fx.clients().clientCount(), 1);
    MessageBox::clearShown();

    if (anotherNext) {
        click(screen->cmdActionNvAssure[2]);
        typeClient(screen, QStringLiteral("Roy"), QStringLiteral("Marc"));
        QString question;
        // The answer is set up before the click, because the question is asked while the click is
        // still being handled.
        answerYesNo(true, &question);
        click(screen->cmdCalcPrime);
        // The question names Lucie, whose quote is waiting, not Marc Roy who is being handed over.
        QCOMPARE(question, Question + QStringLiteral("Lucie Gagnon"));
    } else {
        click(screen->cmdCalcPrime);
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        QCOMPARE(f->txt_Mal_Grave_Mt->text(), fr("60 000"));
        QVERIFY(activate(f));
        click(f->cmdToolBar[4]);
    }
    // Holds for both rows: Roy is handed over but not saved, so Lucie stays the one client, with
    // her 60 000 filed under 1001.
    QCOMPARE(m_fx.clients().clientCount(), 1);
    QCOMPARE(m_fx.clients().client(1001).value("As_Prenom").toString(), QStringLiteral("Lucie"));
    QCOMPARE(m_fx.submissionCount(), 1);
    QCOMPARE(m_fx.submission(1001).value("Velm_Mt_MalGrave").value<Currency>(), Currency::fromUnits(60000));
}

// The client screen cannot give the client a number: nothing is stored, the submission still
// waits to be saved, and the next save, once the client is saved, stores it.
void TestFormSave::clientNotSavedStoresNothing()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.load();
    // Without its row the number table can give the client screen no new client number, so saving
    // the client fails.
    m_fx.assur().Execute(QStringLiteral("DELETE FROM USys_tblNoAssure"));
    // The record sets are opened again so that the client module works from the table as it now
    // stands; the same is done after the row is put back.
    modAssure::Initialiser_RecordSets();
    screenWithNewClient();
    frmCalc_Velmora *f = velmora();
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);
    const QStringList texts = shownTexts();
    QVERIFY(!texts.isEmpty());
    // The client screen may report its own failure first, so only the last message is compared.
    QCOMPARE(texts.last(), QStringLiteral(" Le client n'a pas été sauvegardé; la soumission n'est pas sauvegardée "));
    QCOMPARE(MessageBox::shown().last().title, Titre);
    QCOMPARE(m_fx.submissionCount(), 0);
    QCOMPARE(m_fx.clients().clientCount(), 0);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QVERIFY(saveAndPrintEnabled(f));

    // The last number given is 1500, so the client saved next becomes 1501 and his submission must
    // be found there.
    m_fx.assur().Execute(QStringLiteral("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 1500)"));
    modAssure::Initialiser_RecordSets();
    MessageBox::clearShown();
    // The same form saves again with nothing retyped: the failed attempt must have left the quote
    // whole.
    click(f->cmdToolBar[4]);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(m_fx.submissionCount(), 1);
    QVERIFY(!m_fx.submission(1501).isEmpty());
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

// The file refuses the submission's row: the error is reported, nothing is stored and the form
// still shows the submission as waiting to be saved; the next save, once allowed, stores it.
void TestFormSave::refusedWriteStoresNothing()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.load();
    // The client is stored beforehand, so the one write that can fail here is that of the
    // submission.
    m_fx.clients().addClient(1001, QStringLiteral("Gagnon"), QStringLiteral("Lucie"), QDate(1979, 3, 1), 2);
    // The SQLite trigger aborts the insert into tblAssureVelmora, which makes the write fail in
    // the database itself and not in the form's checks.
    m_fx.assur().Execute(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON tblAssureVelmora "
                                        "BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);
    QCOMPARE(MessageBox::shown().size(), 1);
    // The error box names the procedure that failed, which shows that the report comes from the
    // save and not from a later step.
    QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("Save_Soumission")));
    QCOMPARE(m_fx.submissionCount(), 0);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QVERIFY(saveAndPrintEnabled(f));

    m_fx.assur().Execute(QStringLiteral("DROP TRIGGER refus"));
    MessageBox::clearShown();
    // With the trigger gone the same click works, and the reminder to save goes out once the row
    // is really there.
    click(f->cmdToolBar[4]);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(m_fx.submissionCount(), 1);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

// A stored submission missing a value the form needs: reading it back reports the Null, and the
// form stays usable.
void TestFormSave::nullColumnOnReload()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.load();
    // The row is written straight into the table, because the form would not store an empty
    // amount; the other two columns are valid, so the Null is met on the amount.
    m_fx.assur().Execute(QStringLiteral("INSERT INTO tblAssureVelmora (Velm_NoAssure, Velm_Cd_MalGrave, "
                                        "Velm_Mt_MalGrave, Velm_Cd_Paiement) VALUES (1001, '04Mal', NULL, 'a_Vie')"));
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    const QStringList texts = shownTexts();
    // The first report is the Null; what is priced from the values not read follows it.
    QVERIFY(!texts.isEmpty());
    QVERIFY(texts.first().contains(QStringLiteral("Remplir_Vars_Calcul_SoumExistante")));
    QVERIFY(texts.first().contains(QStringLiteral("Utilisation incorrecte de Null")));
    // Whatever could not be read, the user must still be able to go back to the client screen or
    // close the form.
    QVERIFY(f->cmdToolBar[2]->isEnabled());
    QVERIFY(f->cmdToolBar[1]->isEnabled());
}

// The client database cannot be opened when the form loads: the user is told once, the form
// still takes its client, and a save reports that it cannot write instead of storing anything.
void TestFormSave::clientDatabaseCannotBeOpened()
{
    m_fx.rate("MA004", 45, "2", 2.00);
    m_fx.load();
    const QString kept = g_s_Cnx_Assur;
    // Points at a file that does not exist, to make the opening fail when handOver loads the form.
    g_s_Cnx_Assur = g_s_Chemin_App + QStringLiteral("absent.mdb") + g_s_Mot_Passe;
    frmCalc_Velmora *f = m_fx.handOver(client(1001, 45));
    // Put back before the first check: a failing check returns from the test at once and would
    // leave the wrong path to the tests that follow.
    g_s_Cnx_Assur = kept;
    QStringList texts = shownTexts();
    QVERIFY(!texts.isEmpty());
    QVERIFY(texts.first().contains(QStringLiteral("Form_Load")));
    QVERIFY(f->isVisible());
    QCOMPARE(f->lblAssure->text(), QStringLiteral(" Client: Lucie Gagnon,    âge = 45 ans,  Homme , Non-fumeur "));

    MessageBox::clearShown();
    // The path is right again, but the form tried to open the database when it loaded and does not
    // try again, so the save has nothing to write to and reports it once.
    click(f->cmdToolBar[4]);
    texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().contains(QStringLiteral("Save_Soumission")));
    QCOMPARE(m_fx.submissionCount(), 0);
    // The reminder must stay on, since the quote exists nowhere but in the form.
    QVERIFY(shownOnForm(f->lblSaveAfaire));
}

// As the test class is defined in this .cpp, the moc output is included after it to supply its
// Q_OBJECT members.
QTEST_MAIN(TestFormSave)
#include "tst_formsave.moc"
