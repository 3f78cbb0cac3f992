// The T100 submission saved with its client and shown again: the first and later saves, a new
// client saved first (or not at all), the reload priced anew with what today's ages still allow,
// the toolbar and input states it leaves, and a search or a read that fails.
#include "Colors.h"
#include "FormFixture.h"
#include "frmAssureBase.h"

using namespace t100_form_test;

namespace {

// The client's first name and surname are added to this prefix, as in "Lucie Gagnon".
const QString Question = QStringLiteral("Sauvegarde des données | Désirez-vous sauvegarder la soumission de ");
const QString ClientNonSauvegarde =
    QStringLiteral(" Le client n'a pas été sauvegardé; la soumission n'est pas sauvegardée ");
const QString GaRetiree = QStringLiteral(" La Garantie G.A. n'est plus Disponible. Client âgé de plus de 37 ans");

// A time on the fixed test day. The same call sets the clock and states the stamp expected, so the
// two can be compared for equality.
QDateTime at(int hour, int minute)
{
    return QDateTime(clients_test::today(), QTime(hour, minute));
}

// A whole amount wrapped for a column value or a statement parameter; comparisons with the form's
// own amounts use Currency directly.
QVariant money(qint64 units)
{
    return QVariant::fromValue(Currency::fromUnits(units));
}

}  // namespace

// Drives the real form by typing and clicking, then checks three places that must agree: the
// stored row, the form's fields and state, and the boxes shown. A case starts either from
// handOver, which passes a ready client straight to the form, or from screenWithNewClient, which
// goes through the client screen and leaves a client without a number. Reload cases write their
// row with storeRow first, because the form looks for a saved submission when it receives the
// client.
class TestT100Soumission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveCreatesTheRowLaterSavesKeepIt();
    void newClientIsSavedFirst();
    void baseZeroWritesNothing_data();
    void baseZeroWritesNothing();
    void clientNotSavedStoresNothing();
    void previousNewClientSavedFromTheSnapshot();
    void reloadShowsTheSavedSubmission();
    void reloadDropsWhatTodaysAgeNoLongerAllows();
    void reloadOpensTheInputsOfTheChosenRiders();
    void reloadSetsTheFormUnderThePostingFlag();
    void reloadEndsThroughTheGate_data();
    void reloadEndsThroughTheGate();
    void failedSearchStartsANewSubmission();
    void unreadableRowLeavesTheToolbarUsable();

private:
    // A stored submission of client `no`, every column filled, with the values given.
    void storeRow(qint32 no, const QVariantMap &values = {});
    frmAssureBase *screenWithNewClient(const QString &nom);
    // Looks the form up at each call and gives null when there is none, which closeForm relies on
    // to prove that it is gone.
    frmCalc_T100 *t100() { return formSlot<frmCalc_T100>(); }
    void closeForm(frmCalc_T100 *f);
    FormFixture m_fx;
};

void TestT100Soumission::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
}

// Runs before every data row too, so submissions and clients are counted from none and the first
// client numbered is 1001.
void TestT100Soumission::init()
{
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
    m_fx.load();
}

void TestT100Soumission::cleanup()
{
    m_fx.tearDown();
}

void TestT100Soumission::storeRow(qint32 no, const QVariantMap &values)
{
    // The defaults describe a plain quote without riders or owner. The owner's birth date is
    // today, as a save with an untouched owner panel writes it.
    QVariantMap row{{"T100_NoAssure", no},    {"T100_DtCree", at(9, 0)},
                    {"T100_Age", 45},         {"T100_Sexe", "H"},
                    {"T100_Fumeur", "Non"},   {"T100_MtBase", money(100000)},
                    {"T100_DureeGarRIP", 0},  {"T100_PrNom", ""},
                    {"T100_PrPrenom", ""},    {"T100_PrDtNais", clients_test::today().startOfDay()},
                    {"T100_PrAge", 0},        {"T100_PrSexe", "H"},
                    {"T100_PrFumeur", "Non"}, {"T100_DtDerniereMaj", at(9, 0)}};
    // Base has a pair of premiums like the riders, yearly and monthly columns alike, but no flag,
    // so it is missing from the flag loop below.
    for (const char *stem : {"Base", "EPP", "EPA", "EPP25", "DIMTI", "DID", "RIP", "GA", "AE"}) {
        row.insert(QStringLiteral("T100_Mt%1_PrimeA").arg(QLatin1String(stem)), money(0));
        row.insert(QStringLiteral("T100_Mt%1_PrimeM").arg(QLatin1String(stem)), money(0));
    }
    // Just these four riders have an amount column of their own; RIP has its duration instead, and
    // the EPP family has neither.
    for (const char *stem : {"DIMTI", "DID", "GA", "AE"})
        row.insert(QStringLiteral("T100_MtGar%1").arg(QLatin1String(stem)), money(0));
    for (const char *stem : {"EPP", "EPA", "EPP25", "DIMTI", "DID", "RIP", "GA", "AE"})
        row.insert(QStringLiteral("T100_bGar%1").arg(QLatin1String(stem)), false);
    row.insert(QStringLiteral("T100_bPreneur"), false);
    // Comes last so that the caller's values replace the defaults. An empty QVariant replaces too,
    // which is how a case stores a null in a column.
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    // The map is sorted by key, and keys() and values() walk it in that same order, so each value
    // meets its own column without a separate list.
    const QStringList columns = row.keys();
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    m_fx.assur().Execute(QStringLiteral("INSERT INTO tblAssureT100 (%1) VALUES (%2)")
                             .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         row.values());
}

// The client screen with a new client (a man born 1 March 1979, 45) handed over to T100.
frmAssureBase *TestT100Soumission::screenWithNewClient(const QString &nom)
{
    // The client has no number yet: one is given only when a save goes through the client screen.
    frmAssureBase *screen = m_fx.clients().open();
    type(screen->txtAssure[0], nom);
    type(screen->txtAssure[1], QStringLiteral("Lucie"));
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    leave(screen->txtAssure[2]);
    clients_test::choose(screen->cboChoixProduit, ProductForms::T100);
    // This click opens the T100 form with the client; callers then fetch it with t100(), as the
    // function returns the client screen.
    click(screen->cmdCalcPrime);
    return screen;
}

// Closes the form for good, so that the next handOver has to build a new one. The caller's pointer
// is dead afterwards and must be assigned again, and texts needed later must be copied first.
void TestT100Soumission::closeForm(frmCalc_T100 *f)
{
    click(f->cmdToolBar[1]);
    // The form is deleted through a deferred event. Sending it now removes the form at once
    // instead of at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!t100());
    MessageBox::clearShown();
}

// Saves twice at two different times to tell what belongs to the creation of the row from what
// each save rewrites.
void TestT100Soumission::firstSaveCreatesTheRowLaterSavesKeepIt()
{
    Clock::setNow(at(10, 30));
    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // The typed amount must mark the form as waiting for a save; otherwise the label being hidden
    // after the save would prove nothing.
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(m_fx.submissionCount(), 1);
    QVariantMap row = m_fx.submission(1001);
    QCOMPARE(row.value("T100_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("T100_DtDerniereMaj").toDateTime(), at(10, 30));
    QCOMPARE(row.value("T100_Age").toInt(), 45);
    QCOMPARE(row.value("T100_Sexe").toString(), QStringLiteral("H"));
    QCOMPARE(row.value("T100_Fumeur").toString(), QStringLiteral("Non"));
    QCOMPARE(row.value("T100_MtBase").value<Currency>(), Currency::fromUnits(100000));
    // Makes sure there is a premium at all, or the next comparison could succeed with zero on both
    // sides.
    QVERIFY(f->m_cur_MtBase_PrimeA > Currency());
    QCOMPARE(row.value("T100_MtBase_PrimeA").value<Currency>(), f->m_cur_MtBase_PrimeA);
    QCOMPARE(row.value("T100_MtBase_PrimeM").value<Currency>(), f->m_cur_MtBase_PrimeM);
    // Riders not chosen: flag off, nothing priced.
    for (const char *stem : {"EPP", "EPA", "EPP25", "DIMTI", "DID", "RIP", "GA", "AE"}) {
        // The flag and the premium are checked separately, since a rider could be marked off and
        // still leave an amount behind.
        QVERIFY(!row.value(QStringLiteral("T100_bGar%1").arg(QLatin1String(stem))).toBool());
        QCOMPARE(row.value(QStringLiteral("T100_Mt%1_PrimeA").arg(QLatin1String(stem))).value<Currency>(), Currency());
    }
    QCOMPARE(row.value("T100_DureeGarRIP").toInt(), 0);
    // No owner: the panel's values as they stand.
    QVERIFY(!row.value("T100_bPreneur").toBool());
    QCOMPARE(row.value("T100_PrNom").toString(), QString());
    // A null also reads as an empty string through toString, so the next line alone could not tell
    // a stored empty text from a missing one.
    QVERIFY(!row.value("T100_PrPrenom").isNull());
    QCOMPARE(row.value("T100_PrPrenom").toString(), QString());
    QCOMPARE(row.value("T100_PrDtNais").toDate(), clients_test::today());
    QCOMPARE(row.value("T100_PrAge").toInt(), 0);
    QCOMPARE(row.value("T100_PrSexe").toString(), QStringLiteral("H"));
    QCOMPARE(row.value("T100_PrFumeur").toString(), QStringLiteral("Non"));
    // The form is clean and knows the row as written.
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!f->m_bDataChanged);
    // The form's copy of the saved row is renewed by the save itself, without reading the client
    // again.
    QCOMPARE(f->m_SoumExistante.NoAssure, 1001);
    QCOMPARE(f->m_SoumExistante.MtBase, Currency::fromUnits(100000));
    QCOMPARE(status(f), QString());

    // A later save rewrites that row.
    Clock::setNow(at(11, 15));
    // 45 minutes later with another amount: the creation stamp must stay at 10:30 while the update
    // stamp moves to 11:15, still in a single row.
    typeAmount(f, f->txtMtBase, QStringLiteral("150000"));
    click(f->cmdToolBar[4]);
    QCOMPARE(m_fx.submissionCount(), 1);
    row = m_fx.submission(1001);
    QCOMPARE(row.value("T100_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("T100_DtDerniereMaj").toDateTime(), at(11, 15));
    QCOMPARE(row.value("T100_MtBase").value<Currency>(), Currency::fromUnits(150000));
}

// A submission is stored under its client's number, so a client without one has to be saved before
// the row is written. One click on the form's save does both.
void TestT100Soumission::newClientIsSavedFirst()
{
    screenWithNewClient(QStringLiteral("Gagnon"));
    frmCalc_T100 *f = t100();
    QVERIFY(f);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(m_fx.clients().client(1001).value("As_Nom").toString(), QStringLiteral("Gagnon"));
    const QVariantMap row = m_fx.submission(1001);
    QCOMPARE(row.value("T100_MtBase").value<Currency>(), Currency::fromUnits(100000));
    // A first save puts the same time in both stamps.
    QCOMPARE(row.value("T100_DtCree"), row.value("T100_DtDerniereMaj"));
    QCOMPARE(f->m_AEC.lngNoAssure, 1001);
    // 0 is the number of an unsaved client; a row under it would mean that the submission was
    // written before the client.
    QVERIFY(m_fx.submission(0).isEmpty());
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
}

void TestT100Soumission::baseZeroWritesNothing_data()
{
    QTest::addColumn<bool>("nouveau");
    QTest::newRow("client already saved") << false;
    QTest::newRow("new client") << true;
}

// Nothing offers a save without a premium; should one come, the client alone is saved.
void TestT100Soumission::baseZeroWritesNothing()
{
    QFETCH(bool, nouveau);
    // The comma runs the client screen for its effect only and yields the form it opened. The
    // other branch passes a client numbered 1001 who is not in the client table.
    frmCalc_T100 *f =
        nouveau ? (screenWithNewClient(QStringLiteral("Gagnon")), t100()) : m_fx.handOver(client(1001, 45));
    QVERIFY(f);
    MessageBox::clearShown();

    // Called directly because the toolbar gives no way to save in this state.
    f->Save_Soumission(false);

    QCOMPARE(m_fx.submissionCount(), 0);
    // Only the new client is written. The other came with a number, so there was nothing to save,
    // and the table stays empty.
    QCOMPARE(m_fx.clients().clientCount(), nouveau ? 1 : 0);
    // The same number by two routes: handed over with the client, or given by the client's save.
    QCOMPARE(f->m_AEC.lngNoAssure, 1001);
    QCOMPARE(status(f), QString());
}

// The client screen cannot number the client: nothing is stored, under 0 or any other number,
// and the submission still waits; once the client can be saved, the next save stores it.
void TestT100Soumission::clientNotSavedStoresNothing()
{
    // Without this row there is no last number to count from. The recordsets are opened again so
    // that modAssure works with the emptied table.
    m_fx.assur().Execute(QStringLiteral("DELETE FROM USys_tblNoAssure"));
    modAssure::Initialiser_RecordSets();
    screenWithNewClient(QStringLiteral("Gagnon"));
    frmCalc_T100 *f = t100();
    QVERIFY(f);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    const QStringList texts = shownTexts();
    QVERIFY(!texts.isEmpty());
    // The client's own failure may show boxes first, so only the last one, which is the
    // submission's, is compared.
    QCOMPARE(texts.last(), ClientNonSauvegarde);
    QCOMPARE(m_fx.submissionCount(), 0);
    QCOMPARE(m_fx.clients().clientCount(), 0);
    QCOMPARE(f->m_AEC.lngNoAssure, 0);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    // The failed save must leave the way open for another: the amount is still there and the
    // buttons still work.
    QVERIFY(saveAndPrintEnabled(f));

    // The last number used is 1500, so the retry has to number the client 1501 and store the
    // submission under it.
    m_fx.assur().Execute(QStringLiteral("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 1500)"));
    modAssure::Initialiser_RecordSets();
    MessageBox::clearShown();
    click(f->cmdToolBar[4]);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(m_fx.submissionCount(), 1);
    QCOMPARE(m_fx.submission(1501).value("T100_MtBase").value<Currency>(), Currency::fromUnits(100000));
}

// Two new clients in a row: yes to the question saves the first from the client screen's
// snapshot, with his submission, before the second one's new submission is shown.
void TestT100Soumission::previousNewClientSavedFromTheSnapshot()
{
    frmAssureBase *screen = screenWithNewClient(QStringLiteral("Gagnon"));
    frmCalc_T100 *f = t100();
    QVERIFY(f);
    typeAmount(f, f->txtMtBase, QStringLiteral("100000"));
    // Unlike the button used by closeForm, this one leaves the form alive: f is still valid after
    // the second client is handed over.
    click(f->cmdToolBar[2]);
    QVERIFY(activate(screen));
    click(screen->cmdActionNvAssure[2]);
    type(screen->txtAssure[0], QStringLiteral("Roy"));
    type(screen->txtAssure[1], QStringLiteral("Marc"));
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    leave(screen->txtAssure[2]);
    MessageBox::clearShown();

    QString question;
    // Set before the click, since the question comes up while the click is being handled.
    answerYesNo(true, &question);
    click(screen->cmdCalcPrime);

    // The fields of the client screen already show Marc Roy, so the name asked about, and the
    // client saved, can only come from what was kept of the first one.
    QCOMPARE(question, Question + QStringLiteral("Lucie Gagnon"));
    QCOMPARE(m_fx.clients().clientCount(), 1);
    QCOMPARE(m_fx.clients().client(1001).value("As_Nom").toString(), QStringLiteral("Gagnon"));
    QCOMPARE(m_fx.submission(1001).value("T100_MtBase").value<Currency>(), Currency::fromUnits(100000));
    // Down again once the first client is saved; left up, it would concern the wrong client from
    // here on.
    QVERIFY(!f->m_bSaveAssurePrecedent);
    QCOMPARE(f->m_AEC.Nom, QStringLiteral("Roy"));
    // The second client is still unsaved and starts with an empty quote: the first one's number
    // and amount must not pass to him.
    QCOMPARE(f->m_AEC.lngNoAssure, 0);
    QCOMPARE(f->txtMtBase->text(), QString());
}

// A full round trip: fill in the form, save, close it, and hand the same client over again to a
// new form. What is shown must equal what was shown before, although the stored premium and
// owner's age are altered in between.
void TestT100Soumission::reloadShowsTheSavedSubmission()
{
    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));
    chooseTab(f->tabT100, 1);
    tick(f->chkPreneur);
    type(f->txtPr_Nom, QStringLiteral("Jean Roy"));
    type(f->txtPr_DtNais, QStringLiteral("1980-02-29"));
    tick(f->optPr_Sexe[1]);
    tick(f->optPr_Fumeur[1]);
    // Back to the first tab, where the amount is typed; the owner's panel is on the second.
    chooseTab(f->tabT100, 0);
    typeAmount(f, f->txtMtBase, QStringLiteral("250000"));
    click(f->cmdToolBar[4]);
    // Copied before the form is closed, as the reload is compared with these texts.
    const QString primeBase = f->txtPrimeBASE_A->text();
    const QString total = f->txtTotal_A->text();
    QVERIFY(!primeBase.isEmpty());
    closeForm(f);
    // The stored owner's age is a record only; and the stored premiums are priced anew.
    m_fx.assur().Execute(QStringLiteral("UPDATE tblAssureT100 SET T100_PrAge = 99, T100_MtBase_PrimeA = ?"),
                         {money(1)});

    f = m_fx.handOver(client(1001, 45));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->tabT100->currentIndex(), 0);
    QCOMPARE(f->txtMtBase->text(), fr("250 000"));
    // The premium is that of the first form and not the 1 put in the row, so the reload has
    // computed it again.
    QCOMPARE(f->txtPrimeBASE_A->text(), primeBase);
    QCOMPARE(f->txtTotal_A->text(), total);
    QVERIFY(f->chkPreneur->isChecked());
    QCOMPARE(f->txtPr_Nom->text(), QStringLiteral("Jean Roy"));
    QCOMPARE(f->txtPr_DtNais->text(), QStringLiteral("1980-02-29"));
    // Worked out from the birth date; the row says 99.
    QCOMPARE(f->txtPr_Age->text(), QStringLiteral("44"));
    QCOMPARE(f->lblPr_DtNaisAuLong->text(), QLocale().toString(QDate(1980, 2, 29), QLocale::LongFormat));
    QVERIFY(f->optPr_Sexe[1]->isChecked());
    QVERIFY(f->optPr_Fumeur[1]->isChecked());
    // These labels turn red while the owner's data is incomplete, so a restored owner must leave
    // them plain.
    QVERIFY(!isRed(f->lblInfPreneur[0]));
    QVERIFY(!isRed(f->lblInfPreneur[1]));
    QVERIFY(f->fraPreneur[0]->isEnabled());
    QCOMPARE(f->lblPreneur->text(), QStringLiteral("Preneur: Jean Roy, 44 ans, Femme,  Fumeur "));
    // Clean, valid and whole again.
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(!shownOnForm(f->lblInvalide));
    for (int i = 0; i <= 4; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f->txtMtBase);
    QCOMPARE(status(f), QString());
}

// Saved with EPP (no owner) and GA, the client now 38: only GA is announced; both are gone from
// the form and its premiums, the form is clean, and the stored row stays as it was.
void TestT100Soumission::reloadDropsWhatTodaysAgeNoLongerAllows()
{
    // The quote was made at 37, the last age at which GA is allowed, and the client comes back at
    // 38. EPP is marked without an owner.
    storeRow(1001, {{"T100_Age", 37},
                    {"T100_bGarEPP", true},
                    {"T100_MtEPP_PrimeA", money(50)},
                    {"T100_bGarGA", true},
                    {"T100_MtGarGA", money(50000)},
                    {"T100_MtGA_PrimeA", money(40)}});

    frmCalc_T100 *f = m_fx.handOver(client(1001, 38));

    // The whole list is compared, so a box for EPP as well would fail here.
    QCOMPARE(shownTexts(), QStringList{GaRetiree});
    QVERIFY(!f->chkGarantie[1]->isChecked());
    QVERIFY(!f->chkGarantie[7]->isChecked());
    QVERIFY(!f->m_bGarEPP);
    QVERIFY(!f->m_bGarGA);
    QCOMPARE(f->txtMtGA->text(), QString());
    QCOMPARE(f->txtPrimeGA_A->text(), QString());
    QCOMPARE(f->txtPrimeEPP_A->text(), QString());
    // The amounts kept by the form are checked besides the fields: the stored 40 and 50 could
    // otherwise stay in the total behind empty boxes.
    QCOMPARE(f->m_cur_MtGA_PrimeA, Currency());
    QCOMPARE(f->m_cur_MtEPP_PrimeA, Currency());
    // With both riders gone the total is the base premium alone.
    QCOMPARE(f->txtTotal_A->text(), f->txtPrimeBASE_A->text());
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(saveAndPrintEnabled(f));
    // The reload only reads: dropping a rider changes the form, and the row keeps both flags until
    // somebody saves.
    const QVariantMap row = m_fx.submission(1001);
    QVERIFY(row.value("T100_bGarEPP").toBool());
    QVERIFY(row.value("T100_bGarGA").toBool());
}

void TestT100Soumission::reloadOpensTheInputsOfTheChosenRiders()
{
    // One rider with an amount and one with a duration, so that both kinds of input have to be
    // opened.
    storeRow(1001, {{"T100_bGarDIMTI", true},
                    {"T100_MtGarDIMTI", money(25000)},
                    {"T100_bGarRIP", true},
                    {"T100_DureeGarRIP", 20}});

    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));

    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(f->chkGarantie[4]->isChecked());
    QVERIFY(f->chkGarantie[6]->isChecked());
    QCOMPARE(f->txtMtDIMTI->text(), fr("25 000"));
    QCOMPARE(f->cboRIP_NbDuree->currentText(), QStringLiteral("20 ans"));
    // An input's state shows twice, in its enabled flag and in its background, and the two must
    // change together.
    for (QWidget *open : std::initializer_list<QWidget *>{f->txtMtDIMTI, f->cboRIP_NbDuree}) {
        QVERIFY2(open->isEnabled(), qPrintable(open->objectName()));
        QCOMPARE(Colors::backColor(open), Colors::white());
    }
    for (QWidget *closed : std::initializer_list<QWidget *>{f->txtMtDID, f->txtMtGA, f->cboAEmontant}) {
        QVERIFY2(!closed->isEnabled(), qPrintable(closed->objectName()));
        QCOMPARE(Colors::backColor(closed), Colors::menuBarColor());
    }
    // The stored amount is 0 and is shown as an empty field.
    QCOMPARE(f->txtMtDID->text(), QString());
    QVERIFY(!f->txtPrimeDIMTI_A->text().isEmpty());
    QVERIFY(!f->txtPrimeRIP_A->text().isEmpty());
    QVERIFY(!f->m_bDataChanged);

    // Another client without a submission: every rider input closed again.
    f = m_fx.handOver(client(1002, 45, "F", "Non", "Roy", "Julie"));
    for (QWidget *input :
         std::initializer_list<QWidget *>{f->txtMtDIMTI, f->txtMtDID, f->txtMtGA, f->cboRIP_NbDuree, f->cboAEmontant}) {
        QVERIFY2(!input->isEnabled(), qPrintable(input->objectName()));
        QCOMPARE(Colors::backColor(input), Colors::menuBarColor());
    }
    QCOMPARE(f->txtMtDIMTI->text(), QString());
    // -1 means that no entry is chosen: the 20 years of the previous client are not left in the
    // list.
    QCOMPARE(f->cboRIP_NbDuree->currentIndex(), -1);
}

// The form fills itself from the saved quote with its own hands: no box, option, list or tab it
// sets may act as the user's click would.
void TestT100Soumission::reloadSetsTheFormUnderThePostingFlag()
{
    // Sets something of each kind the form restores: boxes, amounts, the two lists, the owner's
    // options and date.
    storeRow(1001, {{"T100_bGarDIMTI", true},
                    {"T100_MtGarDIMTI", money(25000)},
                    {"T100_bGarRIP", true},
                    {"T100_DureeGarRIP", 20},
                    {"T100_bGarAE", true},
                    {"T100_MtGarAE", money(5000)},
                    {"T100_bPreneur", true},
                    {"T100_PrNom", "Jean Roy"},
                    {"T100_PrDtNais", QDate(1980, 2, 29).startOfDay()},
                    {"T100_PrAge", 44},
                    {"T100_PrSexe", "F"},
                    {"T100_PrFumeur", "Oui"}});

    // The form is fetched before the client is handed over, so that the watch is in place when the
    // filling starts.
    frmCalc_T100 *f = formInstance<frmCalc_T100>();
    const product_form_test::PostingWatch watch(f, f->m_b_Posting);
    f = m_fx.handOver(client(1001, 45));

    QVERIFY(f->chkGarantie[4]->isChecked());
    QCOMPARE(f->cboRIP_NbDuree->currentText(), QStringLiteral("20 ans"));
    QVERIFY(f->chkPreneur->isChecked());
    QVERIFY(f->optPr_Fumeur[1]->isChecked());
    // Without this the next check would also pass if the watch had seen nothing at all.
    QVERIFY(watch.changes > 0);
    // Collects what changed while the flag was down; a single entry means that a control was set
    // as if the user had touched it.
    QCOMPARE(watch.whileDown, QStringList());
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QCOMPARE(status(f), QString());
}

void TestT100Soumission::reloadEndsThroughTheGate_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("open");
    // The stored row is the same for both ages and has no owner. Only the client's age today
    // decides: at 17 an owner is required, so the quote comes back invalid.
    QTest::newRow("valid") << 45 << true;
    QTest::newRow("owner now obligatory, none saved") << 17 << false;
}

// The toolbar comes back whole, but Save and View/Print only as far as the input allows.
void TestT100Soumission::reloadEndsThroughTheGate()
{
    QFETCH(int, age);
    QFETCH(bool, open);
    storeRow(1001);

    frmCalc_T100 *f = m_fx.handOver(client(1001, qint16(age)));

    // The first three buttons are open in both rows; a quote that cannot be saved must not shut
    // the user in.
    for (int i = 0; i <= 2; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    QCOMPARE(f->cmdToolBar[3]->isEnabled(), open);
    QCOMPARE(f->cmdToolBar[4]->isEnabled(), open);
    QCOMPARE(shownOnForm(f->lblInvalide), !open);
    // An invalid quote is still shown with its amount, ready to be completed.
    QCOMPARE(f->txtMtBase->text(), fr("100 000"));
}

// The search for the next client's row fails: his submission starts anew rather than taking the
// previous client's, and cannot be saved over that client's row.
void TestT100Soumission::failedSearchStartsANewSubmission()
{
    storeRow(1001);
    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));
    // Shows that the first client's row was really found, so there is something that could be
    // carried over by mistake.
    QVERIFY(f->m_AEC_bSoumisExiste);
    QCOMPARE(f->txtMtBase->text(), fr("100 000"));
    // Renaming the table makes the search itself fail, which is not the same as finding no row,
    // and keeps the data for the checks below.
    m_fx.assur().Execute(QStringLiteral("ALTER TABLE tblAssureT100 RENAME TO tblAssureT100_ailleurs"));
    MessageBox::clearShown();

    f = m_fx.handOver(client(1002, 45, "F", "Non", "Roy", "Julie"));

    QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(QStringLiteral("Get_SoumissionT100")));
    // Left true from the first client, this flag would make the next save treat his row as the
    // current one.
    QVERIFY(!f->m_AEC_bSoumisExiste);
    QCOMPARE(f->txtMtBase->text(), QString());
    QCOMPARE(f->m_curMtBase, Currency());
    QVERIFY(isRed(f->lblGar[0]));

    // The table is back, so a save could write again. It is reported as failed all the same, the
    // single row keeps its 100 000, and the 300 000 typed still waits.
    m_fx.assur().Execute(QStringLiteral("ALTER TABLE tblAssureT100_ailleurs RENAME TO tblAssureT100"));
    typeAmount(f, f->txtMtBase, QStringLiteral("300000"));
    MessageBox::clearShown();
    click(f->cmdToolBar[4]);
    texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(QStringLiteral("Save_Soumission")));
    QCOMPARE(m_fx.submissionCount(), 1);
    QCOMPARE(m_fx.submission(1001).value("T100_MtBase").value<Currency>(), Currency::fromUnits(100000));
    QVERIFY(shownOnForm(f->lblSaveAfaire));
}

// A stored row missing a value: the read is reported, and the toolbar still leads out.
void TestT100Soumission::unreadableRowLeavesTheToolbarUsable()
{
    // storeRow puts a null in a column the form needs; the row is found, and it is the reading of
    // it that fails.
    storeRow(1001, {{"T100_MtBase", QVariant()}});

    frmCalc_T100 *f = m_fx.handOver(client(1001, 45));

    const QStringList texts = shownTexts();
    QVERIFY(!texts.isEmpty());
    // Only the first box is checked, as the failed read may be followed by others.
    QVERIFY(texts.first().contains(QStringLiteral("Remplir_Vars_SoumissionExistante")));
    QVERIFY(texts.first().contains(QStringLiteral("Utilisation incorrecte de Null")));
    // Save and View/Print are left out on purpose: what counts is that the buttons leading out of
    // the form still work.
    for (int i = 0; i <= 2; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TestT100Soumission)
#include "tst_soumission.moc"
