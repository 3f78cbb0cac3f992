/*
 * Checks that RateTable, which finds rows by an index on key columns, gives the same answers as
 * filtering a db::Recordset with the same key. It also covers the filter text, the count of key
 * changes, the values kept and the errors raised. initTestCase() fills two tables once for all
 * tests, and init() reopens m_table before each row of data, so that filters, counts and failed
 * openings do not carry over. Where it can, a test takes its expected value from a recordset or
 * from the walked table instead of writing it down.
 */
#include "AppError.h"
#include "Currency.h"
#include "RateTable.h"
#include "TestSupport.h"
#include "db/Types.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The order by Seq defines which row is first for a repeated key. Facteur exists in the table but
// is left out here, so tests can ask for a field the query lacks.
const QString Select = QStringLiteral("SELECT Seq, Plan, Age, Code, Taux FROM tblTaux ORDER BY Seq");
// Keys in the tests give their values in this order: plan, age, code.
const QStringList Key = {QStringLiteral("Plan"), QStringLiteral("Age"), QStringLiteral("Code")};

// The number of the row found, 0 for none.
int seqOf(RateTable &table, const QVariantList &key)
{
    const int row = table.find(key);
    // find() gives a negative number for a miss, which must not be passed on to value().
    return row < 0 ? 0 : table.value(row, QStringLiteral("Seq")).toInt();
}

// The number of the error raised by the call, or 0 when it raises none.
qint32 errorOf(const std::function<void()> &call)
{
    const auto e = TestSupport::errorOf(call);
    return e ? e->number() : 0;
}

}  // namespace

class TestRateTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void find_data();
    void find();
    void keyChanges_data();
    void keyChanges();
    void filterText_data();
    void filterText();
    void rangeFilterLeavesTheIndexAlone();
    void keyOnlyTableAnswersAsAWalkedOne_data();
    void keyOnlyTableAnswersAsAWalkedOne();
    void valuesComeBackAsRead_data();
    void valuesComeBackAsRead();
    void closedTableFailsAsTheLayerDoes();
    void refusedKeys_data();
    void refusedKeys();

private:
    // Declared before m_table, so the table is destroyed while the database it was opened on still
    // exists.
    std::unique_ptr<TestSupport::FixtureDb> m_db;
    RateTable m_table;
};

void TestRateTable::initTestCase()
{
    m_db = std::make_unique<TestSupport::FixtureDb>(
        QStringLiteral("TQ_Taux.mdb"), QStringLiteral("essai"),
        QStringList{QStringLiteral("CREATE TABLE tblTaux (Seq INTEGER PRIMARY KEY, Plan TEXT(5), Age SMALLINT, "
                                   "Code TEXT(1), Taux CURRENCY, Facteur DOUBLE)")});
    // Row 5 has a Null code and row 6 an empty one, to keep the two apart. Row 7 has a plan made
    // of a digit only and a Null age, for keys whose kind differs from the column's.
    const QList<QVariantList> rows = {
        {1, "MA004", 45, "N"},        {2, "MA004", 45, "S"}, {3, "MA004", 46, "N"},
        {4, "MA004", 45, "N"},  // the key of row 1 again
        {5, "MA004", 45, QVariant()}, {6, "MB004", 45, ""},  {7, "7", QVariant(), "N"},
    };
    // The rate appended to each row is its Seq in whole units, so a rate read back tells which row
    // it came from.
    for (const QVariantList &r : rows)
        m_db->exec(QStringLiteral("INSERT INTO tblTaux (Seq, Plan, Age, Code, Taux) VALUES (?, ?, ?, ?, ?)"),
                   r + QVariantList{QVariant::fromValue(Currency::fromUnits(r[0].toInt()))});

    // Values that compare equal across their kinds (0, 0.0, False, 0 $; "" and Null), repeated.
    m_db->exec(QStringLiteral("CREATE TABLE tblValeurs (Seq INTEGER PRIMARY KEY, Code TEXT(5), Nombre INTEGER, "
                              "Facteur DOUBLE, Taux CURRENCY, Actif BOOLEAN)"));
    const QVariant zero$ = QVariant::fromValue(Currency::fromUnits(0));
    const QVariant half$ = QVariant::fromValue(Currency::fromRaw(5000));
    // Row 3 is Null in all but Seq, and "A" and "a" differ only by case. Values kept once and
    // shared between rows must not merge any of these.
    const QList<QVariantList> values = {
        {1, "A", 0, 0.0, zero$, false},
        {2, "", 0, 0.0, zero$, false},
        {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {4, "a", 1, 1.0, half$, true},
        {5, "A", 1, 0.5, half$, true},
        {6, "", QVariant(), 1.0, zero$, QVariant()},
    };
    for (const QVariantList &r : values)
        m_db->exec(QStringLiteral("INSERT INTO tblValeurs (Seq, Code, Nombre, Facteur, Taux, Actif) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   r);
}

void TestRateTable::init()
{
    // Opening again also drops the filter and the count of the previous row, and recovers a table
    // that a refused opening left closed.
    m_table.Open(Select, m_db->connection(), Key);
}

void TestRateTable::find_data()
{
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<int>("seq");

    QTest::newRow("hit") << QVariantList{"MA004", 45, "S"} << 2;
    // Rows 1 and 4 have this key; the first in the query's order is the answer.
    QTest::newRow("repeated key: the first row") << QVariantList{"MA004", 45, "N"} << 1;
    QTest::newRow("text without regard to case") << QVariantList{"ma004", 45, "s"} << 2;
    QTest::newRow("miss") << QVariantList{"MA004", 44, "N"} << 0;
    QTest::newRow("age as its text") << QVariantList{"MA004", "46", "N"} << 3;
    // "46" stands for the number 46 but "046" does not, although both would convert to it.
    QTest::newRow("age as other text") << QVariantList{"MA004", "046", "N"} << 0;
    QTest::newRow("age as a whole double") << QVariantList{"MA004", 46.0, "N"} << 3;
    // 46.0 is a whole number and matches an age, while 45.5 must not be rounded or cut to 45.
    QTest::newRow("age with a fraction") << QVariantList{"MA004", 45.5, "N"} << 0;
    // A Null in the key matches a Null in the row, and neither an empty text nor 0.
    QTest::newRow("Null code") << QVariantList{"MA004", 45, QVariant()} << 5;
    QTest::newRow("empty code") << QVariantList{"MB004", 45, ""} << 6;
    QTest::newRow("empty code is not Null") << QVariantList{"MB004", 45, QVariant()} << 0;
    QTest::newRow("Null age") << QVariantList{"7", QVariant(), "N"} << 7;
    QTest::newRow("Null age is not 0") << QVariantList{"7", 0, "N"} << 0;
    // The column decides the kind: the number 7 is looked for as the text '7' because Plan holds
    // text.
    QTest::newRow("text plan as a number") << QVariantList{7, QVariant(), "N"} << 7;
    // A miss, but its filter must still be valid, which needs the quote doubled.
    QTest::newRow("quote in the key") << QVariantList{"MA'04", 45, "N"} << 0;
}

// Each key finds the row the filter of the same key selects first.
void TestRateTable::find()
{
    QFETCH(QVariantList, key);
    QFETCH(int, seq);

    QCOMPARE(seqOf(m_table, key), seq);

    db::Recordset &rs = m_table.recordset();
    // The same key as a filter is the reference. With rows left, the recordset stands on the first
    // of them, which must be the row find() gave.
    rs.setFilter(m_table.filterText(key));
    QCOMPARE(rs.RecordCount() == 0 ? 0 : rs.value(QStringLiteral("Seq")).toInt(), seq);
}

void TestRateTable::keyChanges_data()
{
    QTest::addColumn<QList<QVariantList>>("keys");
    QTest::addColumn<int>("changes");

    const QVariantList a{"MA004", 45, "N"}, b{"MA004", 45, "S"}, miss{"MA004", 44, "N"};
    QTest::newRow("one key twice") << QList<QVariantList>{a, a} << 1;
    // Only the previous key is remembered: a, b, a, b are four changes, and the last b repeats the
    // one before it.
    QTest::newRow("two keys interleaved") << QList<QVariantList>{a, b, a, b, b} << 4;
    QTest::newRow("a miss is a key too") << QList<QVariantList>{miss, miss, a} << 2;
    // Both keys find row 1, but their filter texts differ in case, and the text is what counts.
    QTest::newRow("same row, other case") << QList<QVariantList>{a, {"ma004", 45, "N"}} << 2;
    // "45" and 45 both become (Age = 45), so the second lookup is no change.
    QTest::newRow("age as its text: same filter") << QList<QVariantList>{a, {"MA004", "45", "N"}} << 1;
    QTest::newRow("age as other text") << QList<QVariantList>{a, {"MA004", "045", "N"}} << 2;
}

// A lookup counts when its filter would differ from the previous lookup's, found or not.
void TestRateTable::keyChanges()
{
    QFETCH(QList<QVariantList>, keys);
    QFETCH(int, changes);

    // Opening the table is not counted as a lookup.
    QCOMPARE(m_table.keyChanges(), 0);
    for (const QVariantList &key : keys)
        m_table.find(key);
    QCOMPARE(m_table.keyChanges(), changes);
    // A new loading starts again.
    m_table.Open(Select, m_db->connection(), Key);
    QCOMPARE(m_table.keyChanges(), 0);
}

void TestRateTable::filterText_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("several columns") << Key << QVariantList{"MA004", 45, "N"}
                                     << "((Plan = 'MA004') AND (Age = 45) AND (Code = 'N'))";
    // A single column gets one pair of parentheses, without the outer pair that joins several.
    QTest::newRow("one column") << QStringList{"Age"} << QVariantList{4} << "(Age = 4)";
    QTest::newRow("Null") << QStringList{"Code"} << QVariantList{QVariant()} << "(Code = Null)";
    QTest::newRow("quote") << QStringList{"Plan"} << QVariantList{"MA'04"} << "(Plan = 'MA''04')";
    // Quotes follow the column's kind, not the key's: 7 is quoted for Plan, and "45" loses its
    // quotes for Age.
    QTest::newRow("number of a text column") << QStringList{"Plan"} << QVariantList{7} << "(Plan = '7')";
    QTest::newRow("text of a number column") << QStringList{"Age"} << QVariantList{"45"} << "(Age = 45)";
    // 45.5 cannot be a value of a whole-number column, so it stays in the filter as quoted text
    // instead of being rounded to an age that exists.
    QTest::newRow("no number of its column") << QStringList{"Age"} << QVariantList{45.5} << "(Age = '45.5')";
}

void TestRateTable::filterText()
{
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, key);
    QFETCH(QString, text);

    // Replaces the opening done by init(), as the text depends on the key columns and their kinds.
    m_table.Open(Select, m_db->connection(), columns);
    QCOMPARE(m_table.filterText(key), text);
}

// Bands are still looked up through the recordset's filter, which leaves lookups by key intact.
void TestRateTable::rangeFilterLeavesTheIndexAlone()
{
    db::Recordset &rs = m_table.recordset();
    // Leaves rows 6 and 7. The key looked up next belongs to row 3, which the filter hides, so
    // finding it shows that the index covers the whole table.
    rs.setFilter(QStringLiteral("(Seq >= 6)"));
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(seqOf(m_table, {"MA004", 46, "N"}), 3);
    QCOMPARE(m_table.value(m_table.find({"MA004", 46, "N"}), QStringLiteral("Taux")).value<Currency>(),
             Currency::fromUnits(3));
}

void TestRateTable::keyOnlyTableAnswersAsAWalkedOne_data()
{
    // The same rows as for find(), so both uses of a table are held to the same answers.
    find_data();
}

// A table never walked keeps its rows without the recordset: lookups by key and the fields of
// the rows found are the same, and a field the query lacks is still the layer's error.
void TestRateTable::keyOnlyTableAnswersAsAWalkedOne()
{
    QFETCH(QVariantList, key);
    QFETCH(int, seq);

    RateTable keyOnly;
    keyOnly.Open(Select, m_db->connection(), Key, RateTable::KeyOnly);
    QVERIFY(keyOnly.isOpen());
    // The table counts as open although its recordset is closed, so code using a KeyOnly table
    // must not go through recordset().
    QVERIFY(!keyOnly.recordset().isOpen());
    QCOMPARE(seqOf(keyOnly, key), seq);
    QCOMPARE(keyOnly.filterText(key), m_table.filterText(key));
    // A miss has no row whose fields could be compared.
    if (seq == 0)
        return;
    const int row = keyOnly.find(key);
    // The names are written in differing case on purpose: fields are found without regard to it.
    for (const char *field : {"Plan", "age", "CODE", "Taux"})
        QCOMPARE(keyOnly.value(row, QString::fromLatin1(field)),
                 m_table.value(m_table.find(key), QString::fromLatin1(field)));
    // Neither table was opened with Facteur in its query, and the error is the same whether or not
    // a recordset is behind the table.
    QCOMPARE(errorOf([&] { keyOnly.value(row, QStringLiteral("Facteur")); }), db::err::NoSuchField);
    QCOMPARE(errorOf([&] { m_table.value(row, QStringLiteral("Facteur")); }), db::err::NoSuchField);
}

void TestRateTable::valuesComeBackAsRead_data()
{
    // The use travels through the data table as an int and is cast back when the table is opened.
    QTest::addColumn<int>("use");
    QTest::newRow("walked") << int(RateTable::KeyAndWalks);
    QTest::newRow("by key only") << int(RateTable::KeyOnly);
}

// Every field of every row comes back as the recordset reads it: the same kind, Null or not,
// the same value, however often a value repeats in the table.
void TestRateTable::valuesComeBackAsRead()
{
    QFETCH(int, use);

    const QString select =
        QStringLiteral("SELECT Seq, Code, Nombre, Facteur, Taux, Actif FROM tblValeurs ORDER BY Seq");
    RateTable table;
    table.Open(select, m_db->connection(), {QStringLiteral("Seq")}, RateTable::Use(use));
    // A recordset of its own serves as the reference, because the table's is closed when it is
    // opened by key only.
    db::Recordset rs;
    rs.Open(select, m_db->connection());
    // Checked first, since an empty result would let the loops below pass without comparing
    // anything.
    QCOMPARE(rs.RecordCount(), 6);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int row = table.find({rs.valueAt(r, 0)});
        // Seq is unique and orders the query, so the row found for it has the same position in
        // both.
        QCOMPARE(row, r);
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant read = rs.valueAt(r, f);
            const QVariant kept = table.value(row, rs.field(f).name);
            // Kind and Null are compared before the value, because QVariant finds 0 and 0.0 equal
            // and the last comparison alone would miss a changed kind.
            QCOMPARE(kept.typeId(), read.typeId());
            QCOMPARE(kept.isNull(), read.isNull());
            QCOMPARE(kept, read);
        }
    }
}

void TestRateTable::closedTableFailsAsTheLayerDoes()
{
    RateTable never;
    const auto ours = TestSupport::errorOf([&] { never.find({"MA004", 45, "N"}); });
    db::Recordset closed;
    const auto layers = TestSupport::errorOf([&] { closed.setFilter(QStringLiteral("(Age = 45)")); });
    // Both calls must have raised an error before the two are read and compared.
    QVERIFY(ours && layers);
    QCOMPARE(ours->number(), db::err::Closed);
    QCOMPARE(ours->description(), layers->description());
    // A lookup on a table that was not opened leaves the count alone.
    QCOMPARE(never.keyChanges(), 0);
}

void TestRateTable::refusedKeys_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<qint32>("error");

    // An empty key marks the rows in which the opening itself must fail.
    QTest::newRow("column not in the query")
        << QStringList{"Plan", "Facteur"} << QVariantList{} << db::err::NoSuchField;
    // Taux is in the query, but a money column is not accepted as part of a key.
    QTest::newRow("money column") << QStringList{"Plan", "Taux"} << QVariantList{} << db::err::TypeMismatch;
    // A key needs exactly one value per column: with three columns, two values or four are refused
    // alike.
    QTest::newRow("key too short") << Key << QVariantList{"MA004", 45} << db::err::Syntax;
    QTest::newRow("key too long") << Key << QVariantList{"MA004", 45, "N", "X"} << db::err::Syntax;
}

// A table that cannot be indexed as asked is left closed; a key that does not fit is refused.
void TestRateTable::refusedKeys()
{
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, key);
    QFETCH(qint32, error);

    if (key.isEmpty()) {
        QCOMPARE(errorOf([&] { m_table.Open(Select, m_db->connection(), columns); }), error);
        // init() had opened this table, so the failed opening must also close what was open
        // before.
        QVERIFY(!m_table.isOpen());
        // The key is also too short, but the closed table is noticed first, so the error is Closed
        // and not Syntax.
        QCOMPARE(errorOf([&] { m_table.find({"MA004"}); }), db::err::Closed);
    } else {
        QCOMPARE(errorOf([&] { m_table.find(key); }), error);
        // A refused key is not counted, unlike a key that fits and finds nothing.
        QCOMPARE(m_table.keyChanges(), 0);
    }
}

// Runs with a core application only, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestRateTable)
#include "tst_ratetable.moc"
