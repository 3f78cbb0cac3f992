// The Corvantique submission saved with its client and shown again: the first and later saves, a
// new client saved first (or not at all), the row as the form holds it, and the reload priced
// anew with what the client's age allows today, its warnings, and a reload that fails.
#include "FormFixture.h"
#include "Money.h"
#include "frmAssureBase.h"
#include "modAssure.h"

#include <QPointer>
#include <memory>

using namespace corv_form_test;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Compared character for character, so the leading and trailing spaces belong to the expected
// text, as they do in the coverage messages below.
const QString ClientNonSauvegarde =
    QStringLiteral(" Le client n'a pas été sauvegardé; la soumission n'est pas sauvegardée ");

// Builds on the same today as the client fixtures, so only the time of day differs between two
// saves.
QDateTime at(int hour, int minute)
{
    return QDateTime(clients_test::today(), QTime(hour, minute));
}

QVariant money(qint64 units)
{
    // Currency is not a type QVariant knows by itself, so it has to be wrapped explicitly before
    // it can be bound to a query.
    return QVariant::fromValue(Currency::fromUnits(units));
}

// A box of dropped coverages: each line after a line break.
QString box(const QStringList &lines)
{
    // The break comes before each line, not between lines, so box({VieT1}) already starts with
    // one. One call stands for one message box; several boxes are several entries in the expected
    // list.
    QString text;
    for (const QString &line : lines)
        text += CrLf + line;
    return text;
}

const QString VieT1 = QStringLiteral(" VIE - La garantie T1 était présente , elle n'est plus disponible ");
const QString VieBagaT1 = QStringLiteral(" VIE - La garantie BAGA T1 était présente , elle n'est plus disponible ");
const QString Palier1 =
    QStringLiteral(" INVALIDITÉ - La garantie palier 1 était présente , elle n'est plus disponible ");
const QString MalBase = QStringLiteral(" MALADIE - La garantie de base était présente , elle n'est plus disponible ");

// Both tiers with their partial-disability and inflation riders, and the overhead expense.
QVariantMap deuxPaliers()
{
    // The keys are column names that storeRow writes into its UPDATE, so a misspelled one fails in
    // the database. The amounts, 2000 and 1000 for the tiers and 500 for the overhead, go with the
    // salary of 60 000 set here.
    return {{"Corv_Classe", "4A"},
            {"Corv_MtSalaire", money(60000)},
            {"Corv_b_INVAL_1_Base", true},
            {"Corv_INVAL_1_NbDuree", 65},
            {"Corv_INVAL_1_NbCarence", 30},
            {"Corv_INVAL_1_NbOccPropre", 2},
            {"Corv_INVAL_1_MtIndem", money(2000)},
            {"Corv_b_INVAL_1_InvalPartiel", true},
            {"Corv_b_INVAL_1_Indexation", true},
            {"Corv_INVAL_1_Index_CdIndex", "IPC"},
            {"Corv_b_INVAL_2_Base", true},
            {"Corv_INVAL_2_NbDuree", 65},
            {"Corv_INVAL_2_NbCarence", 30},
            {"Corv_INVAL_2_NbOccPropre", 2},
            {"Corv_INVAL_2_MtIndem", money(1000)},
            {"Corv_b_INVAL_2_InvalPartiel", true},
            {"Corv_b_INVAL_2_Indexation", true},
            {"Corv_INVAL_2_Index_CdIndex", "IPC"},
            {"Corv_b_INVAL_FGE", true},
            {"Corv_INVAL_FGE_MtIndem", money(500)}};
}

// Every section whose boxes and options have handlers: the work profile with the CSST, a spouse
// and two children, the life coverages of all three, both tiers with riders and the overhead, and
// the three health coverages.
QVariantMap toutesSections()
{
    // Starts from the two tiers and adds the rest; insert would replace an equal key, but the two
    // maps have none in common. The client's own T1 is absent because storeRow saves it through
    // the form.
    QVariantMap values = deuxPaliers();
    const QVariantMap autres{{"Corv_b_CSST", true},
                             {"Corv_b_Conj", true},
                             {"Corv_Conj_Nom", "Gagnon"},
                             {"Corv_Conj_Prenom", "Marc"},
                             {"Corv_Conj_Sexe", "H"},
                             {"Corv_Conj_Fumeur", "Oui"},
                             {"Corv_Conj_DtNais", QDateTime(clients_test::today().addYears(-40), QTime())},
                             {"Corv_b_PAC", true},
                             {"Corv_Nb_PAC", 2},
                             {"Corv_b_VIE_MMA", true},
                             {"Corv_VIE_MMA_MtIndem", money(50000)},
                             {"Corv_b_VIE_Conj_T1", true},
                             {"Corv_VIE_Conj_T1_MtIndem", money(50000)},
                             {"Corv_VIE_Conj_MMA_MtIndem", money(20000)},
                             {"Corv_b_VIE_PAC", true},
                             {"Corv_b_MAL_Base", true},
                             {"Corv_MAL_CdProtect", "F"},
                             {"Corv_b_MAL_Medicament", true},
                             {"Corv_b_MAL_Dentaire", true},
                             {"Corv_b_MAL_Redoute", true},
                             {"Corv_MAL_Redoute_MtIndem", money(50000)}};
    for (auto it = autres.begin(); it != autres.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

}  // namespace

// Each test gets its data from m_fx, renewed by init and cleanup, and drives the form through its
// widgets: cmdToolBar[4] saves and cmdToolBar[1] leaves. What was saved is then read straight from
// tblAssureCorvantique, so the checks do not depend on the form's own reading of the row. The
// reload tests first make a stored row with storeRow, then hand the client over again, often at
// another age.
class TestCorvSoumission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveCreatesTheRowLaterSavesKeepIt();
    void spouseColumns_data();
    void spouseColumns();
    void tier2OptionStoredAsText();
    void newClientIsSavedFirst_data();
    void newClientIsSavedFirst();

    void reloadDropsWhatTodaysAgeNoLongerAllows_data();
    void reloadDropsWhatTodaysAgeNoLongerAllows();
    void reloadPricesAnewAndStaysClean();
    void reloadWithACodeNoLongerListed();
    void failedReloadLeavesAWayOut();
    void reloadedQuoteCanBeChanged();
    void formSetsItselfUnderThePostingFlag_data();
    void formSetsItselfUnderThePostingFlag();

private:
    frmCalc_Corv *open(qint16 age, const QString &classe);
    // A quote with T1 of 100 000 saved at that age, then the stored row given these values, as an
    // earlier quote would have left it; the form is closed.
    void storeRow(qint16 age, const QString &classe, const QVariantMap &values);
    void closeForm(frmCalc_Corv *f);
    // The map is a copy of the row at the time of the call, so it must be read again after another
    // save. An empty map stands for no row, which newClientIsSavedFirst relies on for number 0.
    QVariantMap submission(qint32 no)
    {
        return TestSupport::firstRow(
            m_fx.assur(), QStringLiteral("SELECT * FROM tblAssureCorvantique WHERE Corv_NoAssure = ?"), {no});
    }
    // Counts the whole table without a client number, so a row saved under the wrong number is
    // noticed too.
    int submissionCount()
    {
        return TestSupport::rowCount(m_fx.assur(), QStringLiteral("SELECT Corv_NoAssure FROM tblAssureCorvantique"));
    }
    FormFixture m_fx;
};

void TestCorvSoumission::initTestCase()
{
    FormFixture::initTestCase();
}

void TestCorvSoumission::init()
{
    m_fx.setUp();
    m_fx.clients().addRep(2, QStringLiteral("Tremblay"), QStringLiteral("Marc"));
}

void TestCorvSoumission::cleanup()
{
    // Tests that set the clock do not put it back themselves. Doing it here covers a test that
    // leaves early on a failed check, since cleanup still runs then.
    Clock::reset();
    m_fx.tearDown();
}

// Leaves the form with T1 of 100 000 entered and not yet saved. Messages from the entry are
// cleared, so a test sees only those its own steps cause.
frmCalc_Corv *TestCorvSoumission::open(qint16 age, const QString &classe)
{
    frmCalc_Corv *f = m_fx.openWithClass(age, classe);
    enterT1(f, QStringLiteral("100000"));
    MessageBox::clearShown();
    return f;
}

void TestCorvSoumission::closeForm(frmCalc_Corv *f)
{
    // Leaving may delete the form, so the check goes through a guarded pointer that turns null.
    // The caller must not use its own pointer after this call.
    QPointer<frmCalc_Corv> form(f);
    click(f->cmdToolBar[1]);
    // Deferred deletions normally wait for the event loop, which a test function does not return
    // to; they are sent by hand so that the old form is gone before another one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form || !form->isVisible());
    MessageBox::clearShown();
}

// Goes through a real save first, so that the columns not named in values hold what the form
// writes. The stored premiums therefore cover T1 alone, which does no harm because a reload prices
// anew. The map must hold at least one column, or the SET clause would be empty.
void TestCorvSoumission::storeRow(qint16 age, const QString &classe, const QVariantMap &values)
{
    frmCalc_Corv *f = open(age, classe);
    click(f->cmdToolBar[4]);
    QCOMPARE(submissionCount(), 1);
    closeForm(f);
    QStringList sets;
    for (auto it = values.begin(); it != values.end(); ++it)
        sets << it.key() + QStringLiteral(" = ?");
    // A QVariantMap gives its keys and its values in the same key order, so each question mark
    // meets its own value. No WHERE is needed, since the count above has shown that this is the
    // only row.
    m_fx.assur().Execute(QStringLiteral("UPDATE tblAssureCorvantique SET ") + sets.join(QStringLiteral(", ")),
                         values.values());
}

// ---------------------------------------------------------------------------------------------
// Save

void TestCorvSoumission::firstSaveCreatesTheRowLaterSavesKeepIt()
{
    // The clock is set before the form opens, so both date columns can be compared to the exact
    // minute.
    Clock::setNow(at(10, 30));
    frmCalc_Corv *f = open(45, QStringLiteral("A"));
    QVERIFY(shownOnForm(f->lblSaveAfaire));

    click(f->cmdToolBar[4]);

    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
    QCOMPARE(submissionCount(), 1);
    QVariantMap row = submission(1001);
    QCOMPARE(row.value("Corv_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Corv_DtDerniereMaj").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Corv_Age").toInt(), 45);
    QCOMPARE(row.value("Corv_Sexe").toString(), QStringLiteral("H"));
    QCOMPARE(row.value("Corv_Fumeur").toString(), QStringLiteral("Non"));
    QCOMPARE(row.value("Corv_Classe").toString(), QStringLiteral("A"));
    QVERIFY(row.value("Corv_b_VIE_T1").toBool());
    QCOMPARE(row.value("Corv_VIE_T1_MtIndem").value<Currency>(), dollars(100000));
    // Without this, the two comparisons that follow would also pass with zero on both sides. They
    // use the form's own premiums instead of fixed figures, so new rates do not break the test.
    QVERIFY(f->m_VIE_T1_curPrime_Ann > Currency());
    QCOMPARE(row.value("Corv_VIE_T1_MtPrime_Ann").value<Currency>(), f->m_VIE_T1_curPrime_Ann);
    QCOMPARE(row.value("Corv_VIE_T1_MtPrime_Mens").value<Currency>(), f->m_VIE_T1_curPrime_Mens);
    for (const char *column : {"Corv_VIE_T100_MtIndem", "Corv_VIE_T100_MtPrime_Ann", "Corv_VIE_T100_MtBAGA",
                               "Corv_VIE_Conj_T100_MtIndem", "Corv_VIE_Conj_T100_MtPrime_Mens"})
        QCOMPARE(row.value(column).toInt(), 0);
    QVERIFY(!row.value("Corv_b_VIE_T100").toBool());
    // This amount is kept as text, so an option that was not taken reads "0", while an index code
    // that was not chosen reads as an empty string.
    QCOMPARE(row.value("Corv_INVAL_2_BAGA_MtIndem").toString(), QStringLiteral("0"));
    QCOMPARE(row.value("Corv_INVAL_1_Index_CdIndex").toString(), QString());
    // Clean again.
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(!f->m_bDataChanged);
    // The save takes the current annual total as the saved one, which leaves the form with nothing
    // pending.
    QCOMPARE(f->m_curTotalAnnSauve, f->m_Tot_curPrime_Ann);
    for (int i = 0; i <= 4; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    QCOMPARE(status(f), QString());

    // A later save rewrites the same row and keeps its creation.
    Clock::setNow(at(11, 15));
    // Only the amount and the clock change between the two saves, so a creation date of 11:15
    // would mean that the row had been made anew.
    typeAndLeave(f->txt_Vie_Mt[0], QStringLiteral("150000"));
    click(f->cmdToolBar[4]);
    QCOMPARE(submissionCount(), 1);
    row = submission(1001);
    QCOMPARE(row.value("Corv_DtCree").toDateTime(), at(10, 30));
    QCOMPARE(row.value("Corv_DtDerniereMaj").toDateTime(), at(11, 15));
    QCOMPARE(row.value("Corv_VIE_T1_MtIndem").value<Currency>(), dollars(150000));
}

void TestCorvSoumission::spouseColumns_data()
{
    QTest::addColumn<bool>("conjoint");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QDate>("dtNais");
    // Without a spouse the name is empty but the birth date column still gets a date: today.
    QTest::newRow("no spouse: today") << false << QString() << clients_test::today();
    QTest::newRow("spouse: names trimmed") << true << QStringLiteral("Roy") << QDate(1980, 5, 10);
}

void TestCorvSoumission::spouseColumns()
{
    QFETCH(bool, conjoint);
    QFETCH(QString, nom);
    QFETCH(QDate, dtNais);
    // An afternoon time is chosen on purpose: the birth date is expected at the start of the day,
    // so 16:45 leaking into the column would fail the comparison.
    Clock::setNow(at(16, 45));
    frmCalc_Corv *f = open(45, QStringLiteral("A"));
    if (conjoint) {
        // The spouse has to be ticked before tab 3 is chosen, because the tick is what opens that
        // tab.
        tick(f->chk_Conjoint_PAC[0]);
        chooseTab(f->tabGar, 3);
        // The spaces around both names must be gone in the stored row, which is compared with
        // "Roy" and "Julie".
        typeAndLeave(f->txtConjoint[0], QStringLiteral("  Roy  "));
        typeAndLeave(f->txtConjoint[1], QStringLiteral(" Julie "));
        typeAndLeave(f->txtConjoint[2], QStringLiteral("1980-05-10"));
        MessageBox::clearShown();
    }

    click(f->cmdToolBar[4]);

    const QVariantMap row = submission(1001);
    QCOMPARE(row.value("Corv_b_Conj").toBool(), conjoint);
    QCOMPARE(row.value("Corv_Conj_Nom").toString(), nom);
    QCOMPARE(row.value("Corv_Conj_DtNais").toDateTime(), dtNais.startOfDay());
    if (conjoint) {
        QCOMPARE(row.value("Corv_Conj_Prenom").toString(), QStringLiteral("Julie"));
        // The test never enters the spouse's sex: the client is "H" and the form itself supplies
        // "F".
        QCOMPARE(row.value("Corv_Conj_Sexe").toString(), QStringLiteral("F"));
        // Compared with the form's own figure, because the age of someone born in 1980 depends on
        // the day the test runs.
        QCOMPARE(row.value("Corv_Conj_Age").toInt(), int(f->m_Conj_iAgeDernierAniv));
    }
}

void TestCorvSoumission::tier2OptionStoredAsText()
{
    frmCalc_Corv *f = m_fx.openWithClass(40, QStringLiteral("4A"));
    // The salary goes in before the disability amounts, because the maximum they are held against
    // is worked out from it.
    typeAndLeave(f->txtSalaire, QStringLiteral("60000"));
    enterT1(f, QStringLiteral("100000"));
    chooseTab(f->tabGar, 1);
    tick(f->chk_Inval[0]);
    typeAndLeave(f->txt_Inval_Mt[0], QStringLiteral("2000"));
    // Box 0 is tier 1, box 4 is tier 2 and box 7 is tier 2's BAGA option; the amount fields use
    // the same numbers. They are filled in that order, so tier 1 stands before tier 2 and tier 2
    // before its option.
    tick(f->chk_Inval[4]);
    typeAndLeave(f->txt_Inval_Mt[4], QStringLiteral("1000"));
    tick(f->chk_Inval[7]);
    typeAndLeave(f->txt_Inval_Mt[7], QStringLiteral("300"));
    // If the form had refused the option, the test stops here with the messages shown instead of
    // failing later on a stored value.
    QVERIFY2(f->m_b_Gar_INVAL_2_BAGA, qPrintable(shownTexts().join('|')));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    const QVariantMap row = submission(1001);
    QVERIFY(row.value("Corv_b_INVAL_2_BAGA").toBool());
    // The text is the bare number, without decimals or a grouping space, whereas the tier's own
    // amount next to it is a Currency.
    QCOMPARE(row.value("Corv_INVAL_2_BAGA_MtIndem").toString(), QStringLiteral("300"));
    QCOMPARE(row.value("Corv_INVAL_2_MtIndem").value<Currency>(), dollars(1000));
    QCOMPARE(row.value("Corv_MtSalaire").value<Currency>(), dollars(60000));
}

void TestCorvSoumission::newClientIsSavedFirst_data()
{
    QTest::addColumn<bool>("numerote");
    QTest::newRow("client screen saves him") << true;
    QTest::newRow("client screen cannot number him") << false;
}

// Nothing is ever stored under number 0: without a number the submission waits, still to save.
void TestCorvSoumission::newClientIsSavedFirst()
{
    QFETCH(bool, numerote);
    // Emptying the number table leaves the client screen nothing to number from. It has to happen
    // before the recordsets are opened and the fixture loads.
    if (!numerote)
        m_fx.assur().Execute(QStringLiteral("DELETE FROM USys_tblNoAssure"));
    modAssure::Initialiser_RecordSets();
    m_fx.load();
    // The new client exists only in this open screen. Saving the submission has to save the client
    // through it first and take over the number given there.
    frmAssureBase *screen = m_fx.clients().open();
    type(screen->txtAssure[0], QStringLiteral("Gagnon"));
    type(screen->txtAssure[1], QStringLiteral("Lucie"));
    type(screen->txtAssure[2], QStringLiteral("1979-03-01"));
    leave(screen->txtAssure[2]);
    // Number 0 marks a client not saved yet; both cases start from it.
    frmCalc_Corv *f = m_fx.handOver(client(0, 45, QStringLiteral("F")));
    typeClass(f, QStringLiteral("A"));
    enterT1(f, QStringLiteral("100000"));
    MessageBox::clearShown();

    click(f->cmdToolBar[4]);

    // Holds for both cases, whether or not the client received a number.
    QVERIFY(submission(0).isEmpty());
    if (numerote) {
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(shownTexts().join('|')));
        QCOMPARE(m_fx.clients().client(1001).value("As_Nom").toString(), QStringLiteral("Gagnon"));
        const QVariantMap row = submission(1001);
        QCOMPARE(row.value("Corv_VIE_T1_MtIndem").value<Currency>(), dollars(100000));
        QCOMPARE(row.value("Corv_DtCree"), row.value("Corv_DtDerniereMaj"));
        // The form has to carry the new number on, otherwise its next save would again be for
        // client 0.
        QCOMPARE(f->m_AEC.lngNoAssure, 1001);
        QVERIFY(!shownOnForm(f->lblSaveAfaire));
    } else {
        // Only the last message is compared, so the client screen may show its own before it. With
        // no message at all the index is -1, for which value() gives an empty string, and the
        // comparison fails cleanly.
        QCOMPARE(shownTexts().value(shownTexts().size() - 1), ClientNonSauvegarde);
        QCOMPARE(submissionCount(), 0);
        QCOMPARE(f->m_AEC.lngNoAssure, 0);
        // The entry is kept as unsaved work and saving stays possible, so the user can try again
        // once the client has a number.
        QVERIFY(f->m_bDataChanged);
        QVERIFY(shownOnForm(f->lblSaveAfaire));
        QVERIFY(saveAndPrintEnabled(f));
    }
}

// ---------------------------------------------------------------------------------------------
// Reload

void TestCorvSoumission::reloadDropsWhatTodaysAgeNoLongerAllows_data()
{
    QTest::addColumn<int>("ageSauve");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QVariantMap>("valeurs");
    QTest::addColumn<int>("age");
    // One entry per message box, in the order shown; an empty list means that the reload must be
    // silent.
    QTest::addColumn<QStringList>("boites");
    QTest::addColumn<bool>("t1Reste");

    // The amount alone makes the option count as present: no flag is stored with it, yet the 44 to
    // 45 case expects its warning.
    QVariantMap baga{{"Corv_VIE_T1_MtBAGA", money(50000)}};
    QVariantMap troisGroupes{
        {"Corv_MtSalaire", money(60000)}, {"Corv_b_INVAL_1_Base", true},   {"Corv_INVAL_1_NbDuree", 65},
        {"Corv_INVAL_1_NbCarence", 30},   {"Corv_INVAL_1_NbOccPropre", 2}, {"Corv_INVAL_1_MtIndem", money(1000)},
        {"Corv_b_MAL_Base", true},        {"Corv_MAL_CdProtect", "I"},     {"Corv_b_MAL_Medicament", true}};

    // At 60 the whole disability group goes, in a single box of seven lines: each tier followed by
    // its two riders, then the overhead. T1 is not touched.
    QTest::newRow("59 to 60: both tiers, riders, overhead")
        << 59 << "4A" << deuxPaliers() << 60
        << QStringList{box(
               {Palier1, " INVALIDITÉ - 1 - L'invalidité partielle était présente , elle n'est plus disponible ",
                " INVALIDITÉ - 1 - La protection contre l'inflation était présente , elle n'est plus disponible ",
                " INVALIDITÉ - La garantie palier 2 était présente , elle n'est plus disponible ",
                " INVALIDITÉ - 2 - L'invalidité partielle était présente , elle n'est plus disponible ",
                " INVALIDITÉ - 2 - La protection contre l'inflation était présente , elle n'est plus disponible ",
                " INVALIDITÉ - 2 - La garantie Frais généraux était présente , elle n'est plus disponible "})}
        << true;
    // Only the option falls away at 45; T1 itself remains with its 100 000.
    QTest::newRow("44 to 45: T1's option") << 44 << "A" << baga << 45 << QStringList{box({VieBagaT1})} << true;
    // At 65 life, disability and health each lose something, and each group reports in its own
    // box, in that order. The stored drug coverage adds no line of its own to the health box.
    QTest::newRow("59 to 65: a box per group")
        << 59 << "A" << troisGroupes << 65 << QStringList{box({VieT1}), box({Palier1}), box({MalBase})} << false;
    QTest::newRow("nothing dropped") << 50 << "A" << troisGroupes << 50 << QStringList() << true;
}

void TestCorvSoumission::reloadDropsWhatTodaysAgeNoLongerAllows()
{
    QFETCH(int, ageSauve);
    QFETCH(QString, classe);
    QFETCH(QVariantMap, valeurs);
    QFETCH(int, age);
    QFETCH(QStringList, boites);
    QFETCH(bool, t1Reste);
    storeRow(qint16(ageSauve), classe, valeurs);

    // Only the age differs from the saved quote; the client number is the same, which is how the
    // form finds the stored row.
    frmCalc_Corv *f = m_fx.handOver(client(1001, qint16(age)));

    QCOMPARE(shownTexts(), boites);
    QCOMPARE(f->chk_Vie[0]->isChecked(), t1Reste);
    QCOMPARE(f->m_b_Gar_VIE_T1, t1Reste);
    QCOMPARE(f->txtClasse->text(), classe);
    // The options of what is dropped go with it; T1's amount stays while T1 does.
    QCOMPARE(f->m_VIE_T1_BAGA_curMt, Currency());
    QCOMPARE(f->txt_Vie_BAGA[0]->text(), QString());
    if (t1Reste)
        QCOMPARE(f->txt_Vie_Mt[0]->text(), fr("100 000"));
    // Box 0, tier 1, is the only one that may stay ticked, and only under 60 with a stored tier 1.
    // So "nothing dropped" expects one tick out of nine, and "59 to 60" expects none.
    for (int i = 0; i <= 8; ++i)
        QCOMPARE(f->chk_Inval[i]->isChecked(), age < 60 && valeurs.contains("Corv_b_INVAL_1_Base") && i == 0);
    QCOMPARE(f->chk_Mal[0]->isChecked(), age < 65 && valeurs.contains("Corv_b_MAL_Base"));
    QVERIFY(!f->m_b_Gar_INVAL_FGE);
    // Dropping coverages on reload is not the user's change, so the form must not ask to be saved.
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    for (int i = 0; i <= 2; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    // The stored row stays as it was until the user saves.
    QVERIFY(submission(1001).value("Corv_b_VIE_T1").toBool());
}

// The stored premiums are a record only: the form shows today's, and does not count as changed.
void TestCorvSoumission::reloadPricesAnewAndStaysClean()
{
    frmCalc_Corv *f = open(45, QStringLiteral("A"));
    // The texts are copied now because closeForm may delete the form they come from.
    const QString prime = f->txt_Vie_MtPrime_Mens[0]->text();
    const QString total = f->txtTotal_A->text();
    QVERIFY(!prime.isEmpty());
    click(f->cmdToolBar[4]);
    closeForm(f);
    // Sets both stored premiums to 1, a figure the form would not work out for this quote, so a
    // reload that merely displayed the stored columns would be caught.
    m_fx.assur().Execute(QStringLiteral("UPDATE tblAssureCorvantique SET Corv_VIE_T1_MtPrime_Ann = ?, "
                                        "Corv_VIE_T1_MtPrime_Mens = ?"),
                         {money(1), money(1)});

    f = m_fx.handOver(client(1001, 45));

    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->txt_Vie_MtPrime_Mens[0]->text(), prime);
    QCOMPARE(f->txtTotal_A->text(), total);
    // The reference total must be the one just priced; if it came from the stored premiums, the
    // form would look changed as soon as it opened.
    QCOMPARE(f->m_curTotalAnnSauve, f->m_Tot_curPrime_Ann);
    QVERIFY(!f->m_bDataChanged);
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QVERIFY(!shownOnForm(f->lblReCalcul));
    QVERIFY(!shownOnForm(f->lblInvalide));
    for (int i = 0; i <= 4; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());
    QCOMPARE(f->tabGar->currentIndex(), 0);
}

// Saved at 54 paid to 55, shown at 55: the list no longer has that duration.
void TestCorvSoumission::reloadWithACodeNoLongerListed()
{
    // The duration is written straight into the row, with 55 still ahead of a client aged 54; one
    // birthday later the list no longer offers it.
    storeRow(54, QStringLiteral("A"),
             {{"Corv_MtSalaire", money(60000)},
              {"Corv_b_INVAL_1_Base", true},
              {"Corv_INVAL_1_NbDuree", 55},
              {"Corv_INVAL_1_NbCarence", 30},
              {"Corv_INVAL_1_NbOccPropre", 2},
              {"Corv_INVAL_1_MtIndem", money(1000)}});

    frmCalc_Corv *f = m_fx.handOver(client(1001, 55));

    QCOMPARE(shownTexts(), QStringList{QStringLiteral(" Invalidité -  Durée (55) non trouvée")});
    // The list is left without a choice instead of falling back on another duration, and the error
    // flag checked next records that.
    QCOMPARE(shownText(f->cbo_Inval_Duree[0]), QStringLiteral("<Nil>"));
    QVERIFY(f->m_bErr_Inval_1_NbDuree);
    // While a code is in error, buttons 3 and 4 are blocked and the total stays blank, but the
    // amount that was read from the row is kept for the user to complete.
    QVERIFY(!f->cmdToolBar[3]->isEnabled());
    QVERIFY(!f->cmdToolBar[4]->isEnabled());
    QVERIFY(shownOnForm(f->lblInvalide));
    QVERIFY(!shownOnForm(f->lblSaveAfaire));
    QCOMPARE(f->txtTotal_A->text(), QString());
    QCOMPARE(f->txt_Inval_Mt[0]->text(), fr("1 000"));
}

// A stored row the reload cannot show: the error is reported and the toolbar still leads out.
void TestCorvSoumission::failedReloadLeavesAWayOut()
{
    QVariantMap valeurs = deuxPaliers();
    valeurs.insert("Corv_b_INVAL_2_BAGA", true);
    // The column holds text, so the database accepts "abc"; it is the form that cannot turn it
    // into an amount during the reload.
    valeurs.insert("Corv_INVAL_2_BAGA_MtIndem", "abc");
    storeRow(45, QStringLiteral("4A"), valeurs);

    // A guarded pointer, because the click on the toolbar further down may delete the form.
    QPointer<frmCalc_Corv> f = m_fx.handOver(client(1001, 45));

    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    // One message only, and it must name the routine that failed, so the error is reported once
    // and not again by each caller.
    QVERIFY(texts[0].contains(QStringLiteral("Afficher_Soumission_Existante")));
    QVERIFY(f->isVisible());
    for (int i = 0; i <= 2; ++i)
        QVERIFY(f->cmdToolBar[i]->isEnabled());

    click(f->cmdToolBar[1]);
    // Carries out the pending deletion, so that the last check sees the form either gone or
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f || !f->isVisible());
}

// Once shown again, the quote is the user's to change: the salary, the spouse and the dependants
// are open as after a class typed in, and what rests on them is priced again and saved.
void TestCorvSoumission::reloadedQuoteCanBeChanged()
{
    storeRow(40, QStringLiteral("A"), {{"Corv_MtSalaire", money(60000)}});
    frmCalc_Corv *f = m_fx.handOver(client(1001, 40));
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(white(f->txtSalaire));
    QVERIFY(f->chk_Conjoint_PAC[0]->isEnabled());
    QVERIFY(f->chk_Conjoint_PAC[1]->isEnabled());
    // Asks the rate function directly with the inputs the form should be using. The expected
    // maximum thus follows the tables, and a difference means that the form passed a stale salary,
    // spouse or count.
    const auto maximum = [](qint64 salaire, bool conjoint, qint16 personnes) {
        return mod_Corv::CALC_Corv_Indemnite_Max_Salaire(dollars(salaire), conjoint, personnes);
    };
    QCOMPARE(f->m_cur_Inval_Max_Revenu, maximum(60000, false, 0));

    // From here one input changes at a time: salary 90 000, then the spouse, then two dependants.
    // The maximum is compared after each, so a handler that fails to price again is found at its
    // own step.
    typeAndLeave(f->txtSalaire, QStringLiteral("90000"));
    QCOMPARE(f->m_curMtSalaire, dollars(90000));
    QCOMPARE(f->m_cur_Inval_Max_Revenu, maximum(90000, false, 0));

    tick(f->chk_Conjoint_PAC[0]);
    QVERIFY(f->m_b_Conj);
    QVERIFY(f->tabGar->isTabEnabled(3));
    QCOMPARE(f->m_cur_Inval_Max_Revenu, maximum(90000, true, 0));

    tick(f->chk_Conjoint_PAC[1]);
    typeAndLeave(f->txt_Nb_PAC, QStringLiteral("2"));
    QCOMPARE(f->m_iNbPAC, qint16(2));
    QCOMPARE(f->m_cur_Inval_Max_Revenu, maximum(90000, true, 2));

    // The children's coverage the dependants offer, priced and in the total.
    chooseTab(f->tabGar, 0);
    QVERIFY(f->chk_Vie[5]->isEnabled());
    // Taken after the salary, spouse and dependants are in, so the difference measured below is
    // the children's premium and nothing else.
    const Currency total = f->m_Tot_curPrime_Ann;
    tick(f->chk_Vie[5]);
    // Priced with the client's age of 40; the number of children is not an argument.
    const Currency enfants = mod_Corv::CALC_CORV_VIE_PAC(40);
    QVERIFY(enfants > Currency());
    QCOMPARE(f->m_VIE_PAC_curPrime_Ann, enfants);
    QCOMPARE(f->m_Tot_curPrime_Ann, total + enfants);
    QVERIFY(shownOnForm(f->lblSaveAfaire));
    QCOMPARE(shownTexts(), QStringList());

    // The spouse's entry is incomplete, not in error: the quote saves with what was changed.
    QVERIFY(saveAndPrintEnabled(f));
    // The spouse was ticked but never named, and the row must still be stored with the spouse flag
    // set.
    click(f->cmdToolBar[4]);
    const QVariantMap row = submission(1001);
    QCOMPARE(row.value("Corv_MtSalaire").value<Currency>(), dollars(90000));
    QVERIFY(row.value("Corv_b_Conj").toBool());
    QVERIFY(row.value("Corv_b_PAC").toBool());
    QCOMPARE(row.value("Corv_Nb_PAC").toInt(), 2);
    QVERIFY(row.value("Corv_b_VIE_PAC").toBool());
}

// The form fills itself from the saved quote, or prices it again for the same client come back
// older, with its own hands: no box, option or list it sets may act as the user's click would.
void TestCorvSoumission::formSetsItselfUnderThePostingFlag_data()
{
    QTest::addColumn<int>("ageSauve");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("ageRetour");  // 0: the client does not come back

    // The first two cases end after the reload; only the last one has a return age and goes on to
    // the second half of the test.
    QTest::newRow("shown again as saved") << 45 << 45 << 0;
    QTest::newRow("shown again a birthday later, the disability dropped") << 59 << 60 << 0;
    QTest::newRow("shown again, then back a birthday later, the health dropped") << 64 << 64 << 65;
}

void TestCorvSoumission::formSetsItselfUnderThePostingFlag()
{
    QFETCH(int, ageSauve);
    QFETCH(int, age);
    QFETCH(int, ageRetour);
    storeRow(qint16(ageSauve), QStringLiteral("4A"), toutesSections());

    // The form is fetched before the client is handed over, so that the watch is already in place
    // while the form fills itself from the row.
    frmCalc_Corv *f = formInstance<frmCalc_Corv>();
    auto watch = std::make_unique<product_form_test::PostingWatch>(f, f->m_b_Posting);
    f = m_fx.handOver(client(1001, qint16(age)));
    // One sign from each group shows that the row really reached the form; with an empty form
    // there would be little for the watch to see.
    QVERIFY(f->m_b_Conj);
    QVERIFY(f->chk_Conjoint_PAC[1]->isChecked());
    QVERIFY(f->opt_CSST[0]->isChecked());
    QVERIFY(f->chk_Vie[3]->isChecked());
    QVERIFY(f->chk_Mal[1]->isChecked());
    if (ageRetour == 0) {
        // An empty whileDown list proves something only if changes were seen at all, hence this
        // check first. The list holds the changes made while the posting flag was not set, and
        // there must be none.
        QVERIFY(watch->changes > 0);
        QCOMPARE(watch->whileDown, QStringList());
        QVERIFY(!f->m_bDataChanged);
        QVERIFY(!shownOnForm(f->lblSaveAfaire));
        return;
    }

    // A new watch starts counting from zero, so the changes of the first display cannot stand in
    // for those of the return.
    watch = std::make_unique<product_form_test::PostingWatch>(f, f->m_b_Posting);
    // The same client returns to the open form at 65, so this goes through the form's own
    // repricing and not through the stored row.
    f = m_fx.comeBack(f, qint16(ageRetour));
    QVERIFY(watch->changes > 0);
    QCOMPARE(watch->whileDown, QStringList());
    QVERIFY(!f->m_b_Gar_MAL_Base && !f->m_b_Gar_MAL_Dentaire && !f->m_b_Gar_MAL_Redoute);
    QVERIFY(!f->chk_Mal[0]->isChecked());
    // Unlike a reload, a return at another age is announced in the status line and asks for a new
    // calculation.
    QCOMPARE(status(f), QStringLiteral(" Changement  / Age  64 --> 65"));
    QVERIFY(shownOnForm(f->lblReCalcul));
}

QTEST_MAIN(TestCorvSoumission)
#include "tst_soumission.moc"
