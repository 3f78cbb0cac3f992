// Finding clients by the beginning of their names, on a client file of generated names: in the
// lists' order, bisection finds exactly the clients a reading of every row finds.
#include "ClientEntry.h"
#include "ClientList.h"
#include "NameSearch.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "db/NameOrder.h"
#include "db/Recordset.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <cstring>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

// Few plain letters, so that many names share their beginnings, with what the name order folds
// into them (accents, case, letters that sort as one or two plain ones), letters of their own to
// the order (þ, ı), blanks, apostrophes and hyphens.
const QStringList Letters = {"a", "A", "á", "æ", "Æ", "e", "E", "é", "Ê", "o", "O", "ø", "Ø", "ô", "œ", "Œ", "l",
                             "L", "ł", "Ł", "d", "D", "đ", "Đ", "ð", "s", "S", "ß", "t", "þ", "ı", " ", "'", "-"};

QString generatedName(QRandomGenerator &random, int longest)
{
    QString out;
    const int length = 1 + int(random.bounded(longest));
    for (int i = 0; i < length; ++i)
        out += Letters.at(int(random.bounded(qsizetype(Letters.size()))));
    return out;
}

// The list's text as the rule reads it, case aside.
QString readAsTheRule(const QString &text)
{
    return db::foldedName(text).toCaseFolded();
}

// Another comparison than the program's: the bytes of the names, as a tool that knows nothing of
// the name order orders them when it rebuilds an index with its own stand-in for it.
int anotherNameOrder(void *, int lenA, const void *a, int lenB, const void *b)
{
    const int common = std::min(lenA, lenB);
    const int c = common > 0 ? std::memcmp(a, b, size_t(common)) : 0;
    return c != 0 ? c : lenA - lenB;
}

}  // namespace

class TestNameSearch : public QObject
{
    Q_OBJECT

private slots:
    void everyBeginningIsFoundByBisection();
    void fileIndexedUnderAnotherOrderIsFoundOnceOpened_data();
    void fileIndexedUnderAnotherOrderIsFoundOnceOpened();
};

// Every beginning of every listed text, as written and in plain letters ("Sas" of "Saß"), finds by
// bisection the rows whose text, read as the rule reads it, begins with it: no more, no fewer.
void TestNameSearch::everyBeginningIsFoundByBisection()
{
    constexpr int Clients = 3000;
    TestSupport::FixtureDb file(QStringLiteral("TQ_Assur.mdb"), QStringLiteral("essai"),
                                {TestSupport::sqlText(QStringLiteral("TQ_Assur.sql"))});
    db::Connection &cn = file.connection();
    QRandomGenerator random(46);
    cn.BeginTrans();
    for (int i = 0; i < Clients; ++i)
        cn.Execute(QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom) VALUES (?, ?, ?)"),
                   {1001 + i, generatedName(random, 6), generatedName(random, 4)});
    cn.CommitTrans();

    db::Recordset rows;
    rows.Open(ClientEntry::SqlListe, cn, db::adOpenStatic, db::adLockBatchOptimistic);
    QCOMPARE(rows.RecordCount(), Clients);
    ClientList::Source source;
    source.setRows(&rows);
    QStringList texts;
    QStringList readTexts;
    for (int row = 0; row < Clients; ++row) {
        texts << source.nom(row) + QStringLiteral(", ") + source.prenom(row);
        readTexts << readAsTheRule(texts.last());
    }
    QSet<QString> beginnings;
    for (const QString &text : texts) {
        const QString plain = db::foldedName(text);
        for (int k = 1; k <= text.size(); ++k)
            beginnings << text.left(k);
        for (int k = 1; k <= plain.size(); ++k)
            beginnings << plain.left(k);
    }

    int wrong = 0;
    QStringList told;
    for (const QString &typed : std::as_const(beginnings)) {
        const QString read = readAsTheRule(typed);
        QVector<int> scanned;
        for (int row = 0; row < Clients; ++row)
            if (readTexts.at(row).startsWith(read))
                scanned << row;
        QVector<int> bisected;
        for (const NameSearch::Rows &s : source.rowsBeginning(NameSearch::Typed(typed)))
            for (int row = s.first; row <= s.last; ++row)
                bisected << row;
        std::sort(bisected.begin(), bisected.end());
        if (bisected != scanned && ++wrong <= 5)
            told << QStringLiteral("\"%1\": %2 rows by bisection from \"%3\", %4 by the reading from \"%5\"")
                        .arg(typed)
                        .arg(bisected.size())
                        .arg(bisected.isEmpty() ? QString() : texts.at(bisected.first()))
                        .arg(scanned.size())
                        .arg(scanned.isEmpty() ? QString() : texts.at(scanned.first()));
    }
    if (wrong > 0)
        QFAIL(qPrintable(QStringLiteral("%1 of %2 beginnings found otherwise:\n").arg(wrong).arg(beginnings.size())
                         + told.join('\n')));
}

void TestNameSearch::fileIndexedUnderAnotherOrderIsFoundOnceOpened_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    const struct {
        const char *typed;
        const char *found;
    } rows[] = {{"øb", "Øberg, Anne"},  {"obr", "Obrien, Anne"}, {"vac", "Vachon, Anne"},  {"saß", "Saß, Anne"},
                {"sas", "Saß, Anne"},   {"sa,", "Sa, Anne"},     {"łucz", "Łuczak, Anne"}, {"luc", "Lucas, Anne"},
                {"cœ", "Cœur, Anne"},   {"coe", "Cœur, Anne"},   {"æd", "Ædel, Anne"},     {"ab", "Abel, Anne"},
                {"đur", "Đurić, Anne"}, {"dur", "Đurić, Anne"},  {"ade", "Adelson, Anne"}};
    for (const auto &r : rows)
        QTest::newRow(r.typed) << QString::fromUtf8(r.typed) << QString::fromUtf8(r.found);
}

// A client file whose name index was built under another comparison, its header's marker kept
// (as after an upgrade of the collator, or a file carried from another machine): once the program
// has opened it, a name typed lands on its client.
void TestNameSearch::fileIndexedUnderAnotherOrderIsFoundOnceOpened()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    TestSupport::FixtureDb file(QStringLiteral("TQ_Assur.mdb"), QStringLiteral("essai"),
                                {TestSupport::sqlText(QStringLiteral("TQ_Assur.sql"))});
    {
        db::Connection &cn = file.connection();
        sqlite3_create_collation_v2(cn.handle(), "NAME", SQLITE_UTF8, nullptr, anotherNameOrder, nullptr);
        const QStringList names = {"Øberg", "Obrien", "Vachon", "Saß",  "Sa",    "Sassine", "Łuczak", "Lucas",
                                   "Cœur",  "Cofer",  "Ædel",   "Abel", "Đurić", "Dupré",   "Adelson"};
        for (int i = 0; i < names.size(); ++i)
            cn.Execute(
                QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom) VALUES (?, ?, 'Anne')"),
                {1001 + i, names[i]});
        // Neighbours on either side, so that a search through a list out of order goes astray.
        const QStringList around = {"Oa", "Od", "Ot", "Pa", "Ra", "Sb", "Ta", "Lo", "Ly", "Ma",
                                    "Ca", "Cu", "Ac", "Af", "Dv", "Ea", "Ua", "Vb", "Aa"};
        int no = 2001;
        for (const QString &start : around)
            for (int k = 0; k < 12; ++k)
                cn.Execute(
                    QStringLiteral("INSERT INTO tblAssureBase (As_NoAssure, As_Nom, As_Prenom) VALUES (?, ?, 'Paul')"),
                    {no++, start + QStringLiteral("lin%1").arg(k, 2, 10, QLatin1Char('0'))});
        // Whatever the file says of the order that built it is what a file of an earlier version says.
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS brevio_name_order"));
    }

    db::Connection cn;
    cn.Open(file.dataSource());
    db::Recordset rows;
    rows.Open(ClientEntry::SqlListe, cn, db::adOpenStatic, db::adLockBatchOptimistic);
    ClientList::Source source;
    source.setRows(&rows);
    const int row = NameSearch::firstFrom(source.rowsBeginning(NameSearch::Typed(typed)), 0);
    QVERIFY2(row >= 0, "no client found");
    QCOMPARE(source.nom(row) + QStringLiteral(", ") + source.prenom(row), found);
}

QTEST_GUILESS_MAIN(TestNameSearch)
#include "tst_namesearch.moc"
