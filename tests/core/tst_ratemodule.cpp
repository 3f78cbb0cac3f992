/*
 * Checks how a RateModule loads its tables, finds rows by key or by filter, counts filter changes
 * and reports errors in a message box and the log. The module is a single object shared by the
 * tests: init() loads it through Initialiser_RecordSets() and cleanup() resets it. Lookups go
 * through trap(), which turns an error into a report, so taux() returns 0 instead of failing. The
 * third table's name comes from g_troisieme, which lets one test make the loading fail after the
 * first two tables are open.
 */
#include "MessageBox.h"
#include "RateModule.h"
#include "RateModuleCase.h"
#include "TestSupport.h"
#include "db/Recordset.h"
#include "modMain.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using rate_module_test::readLog;

// Expected word for word, with number 3704, when a table is used before any loading.
const QString Closed = QStringLiteral("Opération non autorisée si l'objet est fermé.");

// A module of three tables of one rate file: one found by key, one walked, and one that fails to
// open when it names a table the file lacks.
struct State {
    // Declared first, so it is destroyed after the tables opened on it.
    db::Connection cnTaux;
    RateTable rsParAge;
    RateTable rsBandes;
    RateTable rsAbsente;
};
RateModule<State> g_module{QStringLiteral("modEssai")};
// Read at each loading, so a test can change it and load again.
QString g_troisieme = QStringLiteral("tblAbsente");

void Initialiser_RecordSets()
{
    // The connection must be open before the tables, and rsAbsente is opened last so that its
    // failure leaves the other two usable. A failure is reported under the name
    // Initialiser_RecordSets.
    g_module.load([](State &s) {
        g_module.openConnection(s.cnTaux, g_s_Cnx_Taux);
        // Keys must give their values in the order of these columns, age then sex. ORDER BY Seq
        // decides which row comes first when a key is repeated.
        s.rsParAge.Open(QStringLiteral("SELECT Seq, Age, Sexe, Taux FROM tblTaux ORDER BY Seq;"), s.cnTaux,
                        {QStringLiteral("Age"), QStringLiteral("Sexe")}, RateTable::KeyOnly);
        // Opened without KeyOnly, because rowsOf() and rowsWhere() walk its rows.
        s.rsBandes.Open(QStringLiteral("SELECT Seq, Age, Sexe, Taux FROM tblTaux ORDER BY Seq;"), s.cnTaux,
                        {QStringLiteral("Age")});
        s.rsAbsente.Open(QStringLiteral("SELECT Seq FROM ") + g_troisieme, s.cnTaux, {QStringLiteral("Seq")});
        g_module.releasePageCache(s.cnTaux);
    });
}

// A lookup as the modules write theirs: the rate of a key, 0 after a reported error.
Currency taux(RateTable State::*table, const QVariantList &key)
{
    // Starts at 0 and is assigned only when the whole lookup succeeds, so a trapped error leaves
    // 0.
    Currency result;
    g_module.trap(QStringLiteral("Calc_Taux"), [&] {
        // The table is named by a pointer to member and resolved here, within the trap and on the
        // module's current state.
        RateTable &t = g_module.state().*table;
        // rowOf() raises an error when no row has the key, so value() is not reached with a
        // missing row.
        result =
            t.value(g_module.rowOf(t, key, QStringLiteral(" Erreur - taux non trouvé ! /")), QStringLiteral("Taux"))
                .value<Currency>();
    });
    return result;
}

int filterChanges()
{
    const State &s = g_module.state();
    // The module counts the changes made by walking. A table found by key keeps its own count and
    // must be passed in to be added.
    return g_module.filterChanges({&s.rsParAge});
}

}  // namespace

class TestRateModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowOf_data();
    void rowOf();
    void filtersAreCountedOnlyWhenTheyChange();
    void failedLoadingIsReportedOnceThenByEachLookup();
    void lookupsBeforeTheLoadingReportTheClosedTable();

private:
    // Built once and shared by the tests, which only read from it.
    std::unique_ptr<TestSupport::FixtureDb> m_taux;
    QTemporaryDir m_logDir;
};

void TestRateModule::initTestCase()
{
    m_taux = std::make_unique<TestSupport::FixtureDb>(
        QStringLiteral("TQ_Taux.mdb"), QStringLiteral("essai"),
        QStringList{QStringLiteral("CREATE TABLE tblTaux (Seq INTEGER PRIMARY KEY, Age SMALLINT, Sexe TEXT(1), "
                                   "Taux CURRENCY)")});
    // Rows 1 and 4 share the key (45, M). Age 45 has three rows, age 46 one and sex F one. Each
    // rate equals its Seq, so the rate found tells which row was read.
    const QList<QVariantList> rows = {{1, 45, "M", 1}, {2, 45, "F", 2}, {3, 46, "M", 3}, {4, 45, "M", 4}};
    for (const QVariantList &r : rows)
        m_taux->exec(QStringLiteral("INSERT INTO tblTaux (Seq, Age, Sexe, Taux) VALUES (?, ?, ?, ?)"),
                     {r[0], r[1], r[2], QVariant::fromValue(Currency::fromUnits(r[3].toInt()))});
    // Created without rows, so that the ordinary loading can open the third table too.
    m_taux->exec(QStringLiteral("CREATE TABLE tblAbsente (Seq INTEGER PRIMARY KEY)"));
}

void TestRateModule::init()
{
    rate_module_test::startCase(m_logDir);
    // Must be set before the loading, which opens its connection with it.
    g_s_Cnx_Taux = m_taux->dataSource();
    Initialiser_RecordSets();
}

void TestRateModule::cleanup()
{
    // Without this, the next test would start from this one's tables and counts.
    g_module.reset();
    rate_module_test::endCase();
}

void TestRateModule::rowOf_data()
{
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("seq");        // of the row found, 0 for none
    QTest::addColumn<QString>("error");  // the rule failure's text otherwise

    // Rows 1 and 4 both match, and the lower Seq wins.
    QTest::newRow("first row of the key") << QVariantList{45, "M"} << ""
                                          << "" << 1 << "";
    QTest::newRow("no row") << QVariantList{47, "M"} << ""
                            << "" << 0 << "Pas trouvé /\r\n\r\n((Age = 47) AND (Sexe = 'M'))";
    // The two texts wrap the filter in the message only. " (" and ") /Durée = 5" around "((Age =
    // 45) AND (Sexe = 'X'))" give the three opening parentheses expected.
    QTest::newRow("filter wrapped") << QVariantList{45, "X"} << " ("
                                    << ") /Durée = 5" << 0
                                    << "Pas trouvé /\r\n\r\n (((Age = 45) AND (Sexe = 'X'))) /Durée = 5";
}

void TestRateModule::rowOf()
{
    QFETCH(QVariantList, key);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, seq);
    QFETCH(QString, error);

    RateTable &t = g_module.state().rsParAge;
    int row = -1;
    // Called without trap(), so the error arrives here with its number and text instead of in a
    // message box.
    const auto e = TestSupport::errorOf(
        [&] { row = RateModuleBase::rowOf(t, key, QStringLiteral("Pas trouvé /"), before, after); });
    // A seq of 0 marks a row of data that expects the error.
    if (seq) {
        QVERIFY(!e);
        QCOMPARE(t.value(row, QStringLiteral("Seq")).toInt(), seq);
    } else {
        QVERIFY(e);
        QCOMPARE(e->number(), 9999);
        QCOMPARE(e->description(), error);
    }
}

void TestRateModule::filtersAreCountedOnlyWhenTheyChange()
{
    State &s = g_module.state();
    QCOMPARE(filterChanges(), 0);

    // The same filter twice is one change. Age 46 makes two and the filter on sex three, each
    // repeat adding nothing.
    QCOMPARE(g_module.rowsOf(s.rsBandes, {45}).RecordCount(), 3);
    QCOMPARE(g_module.rowsOf(s.rsBandes, {45}).RecordCount(), 3);
    QCOMPARE(filterChanges(), 1);
    QCOMPARE(g_module.rowsOf(s.rsBandes, {46}).RecordCount(), 1);
    QCOMPARE(filterChanges(), 2);
    QCOMPARE(g_module.rowsWhere(s.rsBandes, QStringLiteral("(Sexe = 'F')")).RecordCount(), 1);
    QCOMPARE(g_module.rowsWhere(s.rsBandes, QStringLiteral("(Sexe = 'F')")).RecordCount(), 1);
    QCOMPARE(filterChanges(), 3);
    // The tables found by key count their own key changes.
    QCOMPARE(taux(&State::rsParAge, {45, "F"}), Currency::fromUnits(2));
    QCOMPARE(taux(&State::rsParAge, {45, "F"}), Currency::fromUnits(2));
    // Three changes from walking rsBandes and one from the two equal lookups in rsParAge.
    QCOMPARE(filterChanges(), 4);

    // A new loading starts the count again.
    Initialiser_RecordSets();
    QCOMPARE(filterChanges(), 0);
    // The state is asked for again after the loading instead of using the reference taken before
    // it.
    QCOMPARE(g_module.rowsOf(g_module.state().rsBandes, {45}).RecordCount(), 3);
    QCOMPARE(filterChanges(), 1);
}

void TestRateModule::failedLoadingIsReportedOnceThenByEachLookup()
{
    g_troisieme = QStringLiteral("tblInconnue");
    MessageBox::clearShown();
    Initialiser_RecordSets();
    // Restored at once, before any check can leave the test early, so that later loadings find the
    // existing table.
    g_troisieme = QStringLiteral("tblAbsente");

    auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    // Only the start is fixed here. The missing table's name is looked for anywhere in the text.
    QVERIFY(shown[0].text.startsWith(" ERREUR / Module : modEssai\r\n\r\n ERREUR / Procedure : "
                                     "Initialiser_RecordSets\r\n\r\n"));
    QVERIFY(shown[0].text.contains("tblInconnue"));
    QVERIFY(readLog().contains(" - Initialiser_RecordSets 2024-06-15 09 h 30 min 00 s\r\n               Msg ...\r\n"));

    // The tables opened before the failing one work; the failing one reports each lookup, naming
    // why it could not be opened.
    MessageBox::clearShown();
    QCOMPARE(taux(&State::rsParAge, {46, "M"}), Currency::fromUnits(3));
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(taux(&State::rsAbsente, {1}), Currency());
    shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    // The number is that of a closed table, but the text is the reason its opening failed, not the
    // general one in Closed.
    QCOMPARE(shown[0].text,
             TestSupport::errorBoxText("modEssai", "Calc_Taux", QStringLiteral("no such table: tblInconnue"), 3704));
    QVERIFY(readLog().contains(" - Calc_Taux 2024-06-15 09 h 30 min 00 s\r\n              Msg...\r\n"));
}

void TestRateModule::lookupsBeforeTheLoadingReportTheClosedTable()
{
    // Undoes the loading done by init(), which leaves the tables closed.
    g_module.reset();
    MessageBox::clearShown();
    QCOMPARE(taux(&State::rsParAge, {45, "M"}), Currency());
    // trap() returns false when the call inside it failed, which tells a caller that has no result
    // to look at.
    const bool walked =
        g_module.trap(QStringLiteral("Calc_Bandes"), [] { g_module.rowsOf(g_module.state().rsBandes, {45}); });
    QVERIFY(!walked);
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, TestSupport::errorBoxText("modEssai", "Calc_Taux", Closed, 3704));
    QCOMPARE(shown[1].text, TestSupport::errorBoxText("modEssai", "Calc_Bandes", Closed, 3704));
    // A lookup refused by a closed table does not count as a filter change.
    QCOMPARE(filterChanges(), 0);
}

QTEST_MAIN(TestRateModule)
#include "tst_ratemodule.moc"
