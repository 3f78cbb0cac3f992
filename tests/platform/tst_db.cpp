/*
 * Exercises the database layer against real, mostly encrypted SQLite files in temporary folders. A
 * typical case builds a TempDb, opens a Connection on it, edits through a Recordset whose changes
 * wait in memory until UpdateBatch, and then reads the file back over a separate connection with
 * fileColumn. Failures are caught by errorOf and compared by number and often by their French and
 * English texts. The umask, the default locale, the name-order identity and the rebuild runner
 * belong to the whole process, so cases that change them restore them through scope guards or
 * destructors, even when a check returns early.
 */
#include "AppError.h"
#include "FullDisk.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "Currency.h"
#include "db/Connection.h"
#include "db/NameOrder.h"
#include "db/Recordset.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <QRandomGenerator>

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
// The SQLCipher header declares sqlite3_key only when this is defined, so it has to stand before
// the include. recordIn needs that function.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

using namespace db;

using TestSupport::errorOf;

namespace {

// Besides keying the files, this text is what openFailures looks for in error messages, so it has
// to be something no message would contain by chance.
const QString Password = QStringLiteral("Mdp-Secret-77");
const QString Provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;");

// The extra text lands between the provider and the data source and must bring its own closing
// semicolon, as "Mode=Read;" does. Path and password are inserted unquoted; cases with semicolons
// or leading quotes build their text with dataSource or passwordClause. The arguments go in
// through a single arg call, so a "%1" inside a path is not expanded again.
QString connectionText(const QString &path, const QString &password, const QString &extra = {})
{
    return QStringLiteral("%1%2Data Source=%3;Jet OLEDB:Database Password=%4").arg(Provider, extra, path, password);
}

// One encrypted file in its own folder, made with the statements a test needs.
struct TempDb {
    // Removes the folder and what is in it when the TempDb goes. Declare the TempDb before the
    // connections on it, so that they are closed first.
    QTemporaryDir dir;
    QString path;

    // Creates the file under the common password and runs the schema through a connection that is
    // gone when the constructor ends. A case therefore starts with a file that nobody holds open,
    // and its bytes can be compared from there on.
    explicit TempDb(const QString &schema = {})
    {
        path = dir.filePath(QStringLiteral("TQ_Assur.mdb"));
        Connection::Create(path, Password);
        if (!schema.isEmpty()) {
            Connection cn;
            cn.Open(text());
            cn.Execute(schema);
        }
    }
    QString text(const QString &extra = {}) const { return connectionText(path, Password, extra); }
};

// Values of one field over the rows the recordset shows, joined by commas.
QString column(Recordset &rs, const QString &field)
{
    QStringList out;
    // Starts from the first row whatever the current one is, and leaves the recordset at its end,
    // so a caller that needs a current row must move again. Rows hidden by a filter are not
    // visited. Null and empty text both add nothing between the commas: three rows with a value in
    // the first alone give "0012,,".
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        out << rs.text(field);
    return out.join(',');
}

// What a fresh connection finds in the file: the test's view of "what was written".
QString fileColumn(const TempDb &db, const QString &sql, const QString &field)
{
    // A connection of its own sees committed data and nothing else, so this can be called in the
    // middle of another connection's transaction to show that its changes have not reached the
    // file.
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(sql, cn);
    return column(rs, field);
}

// "AND"/"OR" between `count` copies of one comparison, with `last` at the end.
QString chainOf(int count, const QString &term, const QString &join, const QString &last)
{
    // The result has count + 1 comparisons: chainOf(2, "a", " OR ", "b") gives "a OR a OR b". The
    // last term differs so that the expected rows depend on the parser having reached the end.
    QString out;
    for (int i = 0; i < count; ++i)
        out += term + join;
    return out + last;
}

// The file's permission bits in octal, "600" for its owner alone.
QString modeOf(const QString &path)
{
    struct stat st {
    };
    // A missing file gives "none", which matches no octal mode, so a journal that was not created
    // fails the comparison with "600" instead of passing unnoticed.
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    // The mask drops the file-type bits that st_mode also carries.
    return QString::number(st.st_mode & 0777, 8);
}

// The first 16 bytes tell two things apart. A plain SQLite file begins with the fixed text "SQLite
// format 3" and a zero byte, while an encrypted one begins with its random salt. Cases use this
// both to show that a file is encrypted and to show that a recreated file has a new salt. A file
// that cannot be opened gives an empty array.
QByteArray fileHead(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(16);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name order files were written under before it read ø, ł, œ, æ, ß as plain letters: accents
// alone set aside, so that "Øberg" sorted after "Oberg" and "Saß" after "Sass".
int earlierNameOrder(void *, int lenA, const void *a, int lenB, const void *b)
{
    // Built once and kept, because the comparison runs for a great many pairs of names while an
    // index is written.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::French, QLocale::Canada));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    // Decomposition splits "é" into "e" and a combining accent, and the accent, a non-spacing
    // mark, is dropped. "ø", "ł" and "œ" have no such decomposition and pass through whole, which
    // is what makes this order differ from the present one for "Øberg" and "Oberg".
    const auto withoutAccents = [](const char *text, int length) {
        QString out;
        for (QChar c : QString::fromUtf8(text, length).normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                out += c;
        return out;
    };
    return collator.compare(withoutAccents(static_cast<const char *>(a), lenA),
                            withoutAccents(static_cast<const char *>(b), lenB));
}

// "ok", or what the file's check finds wrong (an index whose entries stand out of their order).
QString integrity(Connection &cn)
{
    sqlite3_stmt *stmt = nullptr;
    QStringList out;
    // Runs on the raw handle, so SQLite checks the indexes with the NAME collation registered on
    // that very connection. The same file can be "ok" under one order and faulty under another. If
    // the statement cannot be prepared the result is empty, which is not "ok" either.
    if (sqlite3_prepare_v2(cn.handle(), "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out.join('\n');
}

// Random bytes in place of what the file held, its size kept.
void overwriteWithRandomBytes(const QString &path)
{
    QFile f(path);
    const qint64 size = f.size();
    // ReadWrite does not truncate, so the bytes are replaced inside the existing file. A
    // connection that already has it open keeps the same file and finds the new bytes there,
    // unlike after a removal and a new copy.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes(int(size), Qt::Uninitialized);
    // fillRange counts in 32-bit words, hence the size divided by four; a database file is a whole
    // number of pages, so nothing is left over.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(size / 4));
    QCOMPARE(f.write(bytes), size);
}

// The file's failures as the layer names them, in French and in English.
const QString Missing =
    QStringLiteral("La base de données « TQ_Assur.mdb » est introuvable : le fichier a été supprimé ou déplacé.");
const QString MissingEn =
    QStringLiteral("The database \"TQ_Assur.mdb\" cannot be found: the file was deleted or moved.");
const QString Unwritable = QStringLiteral(
    "La base de données « TQ_Assur.mdb » ne peut pas être écrite : le fichier ou son dossier est protégé en écriture.");
const QString UnwritableEn =
    QStringLiteral("The database \"TQ_Assur.mdb\" cannot be written: the file or its folder is write-protected.");
// One text serves both causes, because an encrypted page read with the wrong key and a damaged
// page fail the same check and cannot be told apart.
const QString Damaged =
    QStringLiteral("La base de données « TQ_Assur.mdb » est endommagée, ou son mot de passe n'est pas le bon.");
const QString DamagedEn = QStringLiteral("The database \"TQ_Assur.mdb\" is damaged, or its password is wrong.");
const QString Closed = QStringLiteral("Opération non autorisée si l'objet est fermé.");

// Currency columns hold ten-thousandths, so 1005000 is 100.50. The rows are chosen for the
// filters: row 3 has a time of day on the same date as row 2, row 4 has Null in its boolean,
// currency and name, and row 5 repeats a plan code and a smoker code in lower case. Changing a
// value here changes the expected ids in filter_data and find_data.
const QString PavSchema = QStringLiteral(
    "CREATE TABLE tblPAV (PAV_Id INTEGER PRIMARY KEY, PAV_CdPlan_COMB TEXT(10), PAV_NbAge SMALLINT,"
    " PAV_CdFumeur TEXT(1), FUM_Oui_Non BOOLEAN, PAV_DtEffet DATETIME, PAV_Prime CURRENCY, PAV_Taux DOUBLE,"
    " Nom TEXT(50));"
    "INSERT INTO tblPAV VALUES (1, 'MA004', 45, 'N', 0, '2015-01-01 00:00:00', 1005000, 0.25, 'O''Brien');"
    "INSERT INTO tblPAV VALUES (2, 'MA004', 45, 'O', 1, '2015-03-01 00:00:00', 2000000, 0.5, 'Tremblay');"
    "INSERT INTO tblPAV VALUES (3, 'MA004', 50, 'N', 0, '2015-03-01 10:30:00', 1502500, 1.5, 'tremblay');"
    "INSERT INTO tblPAV VALUES (4, 'MB100', 45, 'N', NULL, '2016-06-30 00:00:00', NULL, 2.0, NULL);"
    "INSERT INTO tblPAV VALUES (5, 'ma004', 30, 'n', 0, '2014-12-31 00:00:00', 999999, 0, 'Émond');");

// Cl_No is an INTEGER PRIMARY KEY, so SQLite numbers a row sent without it: after clients 1 to 3
// come 4 and 5. Cl_Nom carries the width of 50 that textWidth and failedBatchWritesNothing run
// into, and the NAME collation, which gives each opening a name order to think about.
const QString ClientSchema = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS tblClient (Cl_No INTEGER PRIMARY KEY, Cl_Nom TEXT(50) COLLATE NAME, Cl_Prenom TEXT(50),"
    " Cl_DtNais DATETIME, Cl_Fumeur BOOLEAN, Cl_Prime CURRENCY, Cl_Note MEMO, Cl_NbProduits SMALLINT);"
    "INSERT INTO tblClient (Cl_No, Cl_Nom, Cl_Prenom, Cl_Prime) VALUES (1, 'Gagnon', 'Marie', 10000);"
    "INSERT INTO tblClient (Cl_No, Cl_Nom, Cl_Prenom, Cl_Prime) VALUES (2, 'Roy', 'Luc', 20000);"
    "INSERT INTO tblClient (Cl_No, Cl_Nom, Cl_Prenom, Cl_Prime) VALUES (3, 'Côté', 'Anne', 30000);");

// The order by key makes the comma-joined results of column and fileColumn comparable from one
// reading to the next.
const QString AllClients = QStringLiteral("SELECT * FROM tblClient ORDER BY Cl_No");

}  // namespace

// QVERIFY and QCOMPARE leave the running slot at the first failure, so code after them is not a
// dependable place for clean-up; guards and local objects do that work. Each slot makes its own
// files and can be run alone.
class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Connection text and opening
    void parseConnectionText_data();
    void parseConnectionText();
    void openFailures_data();
    void openFailures();
    void encryptedFileOpensAgain();
    void recreatedFileOpensWithItsNewSalt();
    void emptyFileStaysEncrypted();
    void unencryptedFileOpensFromDataSourceAlone();
    void anyPasswordOpensThroughItsClause_data();
    void anyPasswordOpensThroughItsClause();
    void anyFolderOpensThroughItsDataSource_data();
    void anyFolderOpensThroughItsDataSource();
    void createdFileAndJournalAreOwnersOnly();
    void readOnlyModeRefusesWrites_data();
    void readOnlyModeRefusesWrites();

    // Transactions
    void rollbackLeavesFileUnchanged();
    void nestedTransactionsAreSavepoints();
    void unmatchedCommitOrRollback_data();
    void unmatchedCommitOrRollback();
    void fullDiskEndsTheTransaction_data();
    void fullDiskEndsTheTransaction();
    void fileFaultNamed_data();
    void fileFaultNamed();
    void closedByAFailedOpeningNamesItsCause();

    // Types
    void readsTypedValues_data();
    void readsTypedValues();
    void writesStorageForms_data();
    void writesStorageForms();
    void refusesValuesThatDoNotFit_data();
    void refusesValuesThatDoNotFit();
    void currencyComputedInSqlReadsRounded();
    void nameCollationSortsAsFrench();
    void fileOfAnEarlierNameOrderIsReindexedOnce();
    void nameOrderRecordChecked_data();
    void nameOrderRecordChecked();
    void failedNameOrderRebuildKeepsTheFile_data();
    void failedNameOrderRebuildKeepsTheFile();
    void stoppedNameOrderRebuildKeepsTheFile_data();
    void stoppedNameOrderRebuildKeepsTheFile();
    void schemaChangesAreSeen();

    // Reading and moving
    void fieldsAndNavigation();
    void emptyResult();
    void longListKeepsEveryRow();

    // Filter and Find
    void filter_data();
    void filter();
    void filterShortLocaleDate_data();
    void filterShortLocaleDate();
    void badFilter_data();
    void badFilter();
    void filterSurvivesRequery();
    void find_data();
    void find();

    // Writing
    void addNewRoundTrip();
    void updateBatchAffectsCurrentOrAll();
    void requeryDropsUnsentRows();
    void readOnlyRecordsetRefusesWrites_data();
    void readOnlyRecordsetRefusesWrites();
    void textWidth_data();
    void textWidth();
    void failedBatchWritesNothing();
    void requeryThatCannotReadKeepsTheRows();
    void concurrentEditsOfDifferentFieldsBothSurvive();
    void rowDeletedElsewhereIsReported();
};

// ---------------------------------------------------------------- connection

void TestDatabase::parseConnectionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("full text") << connectionText("/p/TQ_Assur.mdb", "tqzm58") << "/p/TQ_Assur.mdb"
                               << "tqzm58" << false;
    // Text without a key in front is taken as the file itself, with no password and write access.
    QTest::newRow("data source alone") << "/p/TQ_Assur.mdb"
                                       << "/p/TQ_Assur.mdb"
                                       << "" << false;
    QTest::newRow("data source key alone") << "Data Source=/p/TQ_Assur.mdb"
                                           << "/p/TQ_Assur.mdb"
                                           << "" << false;
    QTest::newRow("trailing semicolon") << connectionText("/p/TQ_Assur.mdb", "tqzm58") + ";"
                                        << "/p/TQ_Assur.mdb"
                                        << "tqzm58" << false;
    // On this system a backslash is a character of the name, not a separator.
    QTest::newRow("backslashes") << connectionText("C:\\Brevio\\TQ_Assur.mdb", "pw") << "C:\\Brevio\\TQ_Assur.mdb"
                                 << "pw" << false;
    // Keys are matched without regard to case, while the values keep theirs.
    QTest::newRow("keys in any case") << "data source=/p/a.mdb;JET OLEDB:DATABASE PASSWORD=pw"
                                      << "/p/a.mdb"
                                      << "pw" << false;
    QTest::newRow("folder with blanks") << connectionText("/Program Files/Brevio/TQ_Assur.mdb", "pw")
                                        << "/Program Files/Brevio/TQ_Assur.mdb"
                                        << "pw" << false;
    // Quotes around a value, of either kind, keep a semicolon from ending it and are not part of
    // the result: '/p/a;b.mdb' and 'x;y' come out whole.
    QTest::newRow("quoted values") << "Data Source=\"/p/a;b.mdb\";Jet OLEDB:Database Password='x;y'"
                                   << "/p/a;b.mdb"
                                   << "x;y" << false;
    QTest::newRow("read mode before") << connectionText("/p/a.mdb", "pw", "Mode=Read;") << "/p/a.mdb"
                                      << "pw" << true;
    QTest::newRow("read mode after") << connectionText("/p/a.mdb", "pw") + ";Mode=Read"
                                     << "/p/a.mdb"
                                     << "pw" << true;
    // The word "Read" also begins "ReadWrite"; a test for the prefix alone would open this file
    // read-only.
    QTest::newRow("read-write mode") << connectionText("/p/a.mdb", "pw", "Mode=ReadWrite;") << "/p/a.mdb"
                                     << "pw" << false;
    // The first equals sign ends the key and later ones belong to the value, so the password is
    // "a=b".
    QTest::newRow("password with equals sign") << connectionText("/p/a.mdb", "a=b") << "/p/a.mdb"
                                               << "a=b" << false;
    QTest::newRow("quoted file alone") << "\"/p;q/a.mdb\";Jet OLEDB:Database Password=pw"
                                       << "/p;q/a.mdb"
                                       << "pw" << false;
    // Written before files were quoted: a folder beginning with a quote, read as it stands.
    QTest::newRow("unquoted folder beginning with a quote") << connectionText("'q/a.mdb", "pw") << "'q/a.mdb"
                                                            << "pw" << false;
    QTest::newRow("unquoted file alone beginning with a quote") << "'q/a.mdb;Jet OLEDB:Database Password=pw"
                                                                << "'q/a.mdb"
                                                                << "pw" << false;
}

void TestDatabase::parseConnectionText()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, password);
    QFETCH(bool, readOnly);
    const DataSource ds = DataSource::parse(text);
    QCOMPARE(ds.path, path);
    QCOMPARE(ds.password, password);
    QCOMPARE(ds.readOnly, readOnly);
}

void TestDatabase::openFailures_data()
{
    QTest::addColumn<QString>("fileKind");  // what is at the path
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint32>("number");

    QTest::newRow("missing file") << "none" << Password << err::Generic;
    // A wrong password, a missing one and a file that is no database share one error number, as
    // the encrypted file gives no means of telling them apart. A missing file and a folder are
    // found out without a key and are reported as Generic.
    QTest::newRow("wrong password") << "database"
                                    << "mauvais" << err::WrongPassword;
    QTest::newRow("no password") << "database"
                                 << "" << err::WrongPassword;
    QTest::newRow("not a database") << "garbage" << Password << err::WrongPassword;
    QTest::newRow("a folder") << "folder" << Password << err::Generic;
}

void TestDatabase::openFailures()
{
    QFETCH(QString, fileKind);
    QFETCH(QString, password);
    QFETCH(qint32, number);

    QTemporaryDir dir;
    // A folder name that stands out, so that a message which leaks the full path can be
    // recognised. Messages may name the file but not where it lies.
    const QString folder = dir.filePath(QStringLiteral("Dossier_Confidentiel"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/TQ_Assur.mdb");
    if (fileKind == "database") {
        Connection::Create(path, Password);
    } else if (fileKind == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes is a full database page, so the refusal comes from what the page holds and
        // not from the file being too short.
        f.write(QByteArray(4096, 'z'));
    } else if (fileKind == "folder") {
        QVERIFY(QDir().mkpath(path));
    }

    Connection cn;
    const auto e = errorOf([&] { cn.Open(connectionText(path, password)); });
    QVERIFY(e);
    QCOMPARE(e->number(), number);
    // The text the program shows, and the one the English logs write.
    for (const QString &text : {e->description(), e->englishDescription()}) {
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QStringLiteral("Dossier_Confidentiel")), qPrintable(text));
        QVERIFY(!text.contains(dir.path()));
        // Every text contains the empty string, so this check would fail for the row without a
        // password.
        if (!password.isEmpty())
            QVERIFY2(!text.contains(password), qPrintable(text));
        QVERIFY(!text.contains(Password));
    }
    QVERIFY(!cn.isOpen());
    // The connection is still usable for a good file afterwards.
    if (fileKind == "database") {
        // A failed opening must leave the object as good as new: the same Connection then opens
        // the file with the right password.
        cn.Open(connectionText(path, Password));
        QVERIFY(cn.isOpen());
    }
}

void TestDatabase::encryptedFileOpensAgain()
{
    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Nom TEXT(20));"
                             "INSERT INTO t VALUES (1, 'un');"));
    const QByteArray head = fileHead(db.path);
    // Guards the next check: an unreadable file would give an empty array, which differs from the
    // plain header as well.
    QCOMPARE(head.size(), 16);
    QVERIFY(head != QByteArray("SQLite format 3\0", 16));

    // Create keyed the file by passphrase; Open uses its own derived raw key: both must agree,
    // on the first opening (derivation) and on later ones (cached key).
    Connection first;
    first.Open(db.text());
    Connection second;
    second.Open(db.text());
    second.Execute(QStringLiteral("INSERT INTO t VALUES (2, 'deux')"));
    Recordset rs;
    // The first connection was open before the second added its row. It must see both rows, since
    // the insertion was committed as soon as its statement ended.
    rs.Open(QStringLiteral("SELECT Nom FROM t ORDER BY Id"), first);
    QCOMPARE(column(rs, "Nom"), QStringLiteral("un,deux"));
    first.Close();
    QVERIFY(!first.isOpen());
    first.Open(db.text());
    QVERIFY(first.isOpen());
}

void TestDatabase::recreatedFileOpensWithItsNewSalt()
{
    TempDb db(QStringLiteral("CREATE TABLE ancien (x)"));
    {
        // This opening has the key derived for the old salt, so that a key kept by path and
        // password alone would be at hand, and wrong, when the file is made again below.
        Connection cn;
        cn.Open(db.text());
    }
    const QByteArray oldSalt = fileHead(db.path);
    QVERIFY(QFile::remove(db.path));
    Connection::Create(db.path, Password);
    QVERIFY(fileHead(db.path) != oldSalt);

    Connection cn;
    cn.Open(db.text());
    cn.Execute(QStringLiteral("CREATE TABLE nouveau (x)"));
    // The one name expected also says that opening a file without a NAME column adds no table of
    // the layer's own to it.
    QCOMPARE(fileColumn(db, "SELECT name FROM sqlite_master ORDER BY name", "name"), QStringLiteral("nouveau"));

    // Same path, other password: the old key must not be served either.
    cn.Close();
    QVERIFY(QFile::remove(db.path));
    Connection::Create(db.path, QStringLiteral("autre"));
    cn.Open(connectionText(db.path, QStringLiteral("autre")));
    QVERIFY(cn.isOpen());
    // The file is now keyed by the other password. The first password opened this same path a
    // moment ago, and its key must not make the opening succeed now.
    const auto e = errorOf([&] {
        Connection c;
        c.Open(db.text());
    });
    QVERIFY(e);
    QCOMPARE(e->number(), err::WrongPassword);
}

void TestDatabase::emptyFileStaysEncrypted()
{
    // A zero-length file has no salt yet; what gets written into it must still be encrypted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TQ_Assur.mdb"));
    {
        QFile f(path);
        // Opening for writing and closing again is enough to leave a file of zero bytes at the
        // path.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    {
        Connection cn;
        cn.Open(connectionText(path, Password));
        cn.Execute(QStringLiteral("CREATE TABLE t (x); INSERT INTO t VALUES (7);"));
    }
    // Without the key being applied before the first write, SQLite would have started the file
    // with its plain header here.
    QVERIFY(fileHead(path) != QByteArray("SQLite format 3\0", 16));
    Connection cn;
    cn.Open(connectionText(path, Password));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT x FROM t"), cn);
    QCOMPARE(rs.text("x"), QStringLiteral("7"));
}

void TestDatabase::unencryptedFileOpensFromDataSourceAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Aide.mdb"));
    Connection::Create(path, QString());
    // An empty password means no encryption at all, so the file begins with the plain SQLite
    // header. The path alone, without any key, is then enough to open it.
    QCOMPARE(fileHead(path), QByteArray("SQLite format 3\0", 16));
    Connection cn;
    cn.Open(path);
    cn.Execute(QStringLiteral("CREATE TABLE t (x)"));
    // Execute returns the number of rows the statement touched, two for the two value lists.
    QCOMPARE(cn.Execute(QStringLiteral("INSERT INTO t VALUES (1), (2)")), 2);
}

void TestDatabase::anyPasswordOpensThroughItsClause_data()
{
    QTest::addColumn<QString>("password");
    // Marks the passwords whose clause must stay exactly the unquoted text. For the others the
    // form of the quoting is left open and the round trip through parse is what counts.
    QTest::addColumn<bool>("writtenAsIs");  // the clause is the plain text the program always wrote

    QTest::newRow("program default") << "tqzm58" << true;
    QTest::newRow("equals sign") << "a=b" << true;
    QTest::newRow("quotes inside") << "a\"\"b'c" << true;
    // A quote matters at the beginning of a value, where it would open a quoted one. Inside or at
    // the end it is an ordinary character and calls for no quoting.
    QTest::newRow("trailing quote") << "abc'" << true;
    QTest::newRow("empty") << "" << true;
    // The shapes the file format reads as a raw key, and as a raw key and salt.
    QTest::newRow("looks like a raw key") << "x'" + QString(64, 'a') + "'" << true;
    QTest::newRow("looks like a raw key and salt") << "x'" + QString(96, '0') + "'" << true;
    QTest::newRow("semicolon") << "ab;cd" << false;
    QTest::newRow("what looks like another key") << "x;Data Source=/autre.mdb" << false;
    // Unquoted values lose the blanks around them when parsed, so these passwords come back intact
    // only when quoted.
    QTest::newRow("leading blank") << " abc" << false;
    QTest::newRow("trailing blank") << "abc " << false;
    QTest::newRow("trailing tab") << "abc\t" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("leading single quote") << "'abc" << false;
    QTest::newRow("leading double quote") << "\"abc" << false;
    QTest::newRow("quoted, with doubled quotes inside") << "\"a\"\"b;\"" << false;
}

void TestDatabase::anyPasswordOpensThroughItsClause()
{
    QFETCH(QString, password);
    QFETCH(bool, writtenAsIs);

    const QString clause = passwordClause(password);
    if (writtenAsIs)
        QCOMPARE(clause, QStringLiteral(";Jet OLEDB:Database Password=") + password);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TQ_Assur.mdb"));
    // As the program writes it: the file, then the clause.
    const QString source = path + clause;
    const DataSource ds = DataSource::parse(source);
    QCOMPARE(ds.path, path);
    QCOMPARE(ds.password, password);
    // A key following the clause shows that the value ends where it should: a quote left open
    // would swallow ";Mode=Read" into the password.
    QCOMPARE(DataSource::parse(source + QStringLiteral(";Mode=Read")).password, password);

    // From here on the real file is used: the password given to Create and the one parsed out of
    // the text must lead to the same key, even where the password has the shape of a raw key.
    Connection::Create(path, password);
    {
        Connection cn;
        cn.Open(source);
        cn.Execute(QStringLiteral("CREATE TABLE t (x); INSERT INTO t VALUES (7);"));
    }
    // Once to derive the key, once from the cache.
    for (int i = 0; i < 2; ++i) {
        Connection cn;
        cn.Open(source);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT x FROM t"), cn);
        QCOMPARE(rs.text("x"), QStringLiteral("7"));
    }
}

void TestDatabase::anyFolderOpensThroughItsDataSource_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("writtenAsIs");  // the data source is the plain text the program always wrote

    QTest::newRow("plain") << "bin" << true;
    QTest::newRow("blanks inside") << "Program Files/Brevio" << true;
    QTest::newRow("quote inside") << "l'app/bin" << true;
    QTest::newRow("semicolon") << "p;semi/bin" << false;
    QTest::newRow("what looks like another key") << "x;Data Source=autre" << false;
    // An equals sign in the path needs quoting, though in a password it does not: the path may
    // stand first with no key before it, and "a=b/bin/TQ_Assur.mdb" would then read as a key named
    // "a" with a value.
    QTest::newRow("equals sign") << "a=b/bin" << false;
    QTest::newRow("leading single quote") << "'quoted/bin" << false;
    QTest::newRow("leading double quote") << "\"quoted/bin" << false;
    QTest::newRow("quoted, with doubled quotes inside") << "\"a\"\"b;\"/bin" << false;
    QTest::newRow("leading blank") << " bin" << false;
    QTest::newRow("blanks only") << "   /bin" << false;
    QTest::newRow("backslash inside") << "Brev\\io/bin" << true;
    // A backslash escapes nothing here. It stays as written, even before a slash or a quote, and
    // does not by itself call for quoting.
    QTest::newRow("backslash ending a folder") << "bin\\/sous\\" << true;
    QTest::newRow("backslash before a quote") << "l\\'app/b\\\"in" << true;
    QTest::newRow("backslash and semicolon") << "a\\;b/bin" << false;
    QTest::newRow("leading quote and backslash") << "'\\q/bin" << false;
    QTest::newRow("accents and other scripts") << "Données/Ünï 日本/bin" << true;
    QTest::newRow("everything together") << " \"x\\y;a=b 'é\\ " << false;
}

// Absolute as the program builds them, and relative, whose text begins with the folder's own name.
void TestDatabase::anyFolderOpensThroughItsDataSource()
{
    QFETCH(QString, folder);
    QFETCH(bool, writtenAsIs);

    // The relative form puts the folder's first character at the very start of the text, where a
    // blank or a quote has a meaning. In the absolute path below the same character stands in the
    // middle.
    const QString relative = folder + QStringLiteral("/TQ_Assur.mdb");
    const QString bare = dataSource(relative, Password);
    if (writtenAsIs)
        QCOMPARE(bare, relative + passwordClause(Password));
    QCOMPARE(DataSource::parse(bare).path, relative);
    QCOMPARE(DataSource::parse(bare).password, Password);

    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(folder)));
    const QString path = dir.filePath(relative);
    const QString source = dataSource(path, Password);
    // The result of dataSource has to work in both places: alone, and as the value after "Data
    // Source=". Quoted paths must therefore be accepted with and without the key in front.
    for (const QString &text : {source, Provider + QStringLiteral("Data Source=") + source}) {
        const DataSource ds = DataSource::parse(text + QStringLiteral(";Mode=Read"));
        QCOMPARE(ds.path, path);
        QCOMPARE(ds.password, Password);
        QVERIFY(ds.readOnly);
    }

    Connection::Create(path, Password);
    {
        Connection cn;
        cn.Open(source);
        cn.Execute(QStringLiteral("CREATE TABLE t (x); INSERT INTO t VALUES (7);"));
    }
    Connection cn;
    cn.Open(Provider + QStringLiteral("Data Source=") + source);
    // Just the last part of the path is given, which is also what the error messages quote.
    QCOMPARE(cn.fileName(), QStringLiteral("TQ_Assur.mdb"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT x FROM t"), cn);
    QCOMPARE(rs.text("x"), QStringLiteral("7"));
}

void TestDatabase::createdFileAndJournalAreOwnersOnly()
{
    // Under this mask a new file would normally be readable by everybody, mode 644, so a result of
    // 600 shows that the layer narrows the rights itself. The mask belongs to the whole process
    // and the guard puts it back even if a check fails.
    const mode_t saved = umask(022);
    const auto restore = qScopeGuard([&] { umask(saved); });

    TempDb db(ClientSchema);
    QCOMPARE(modeOf(db.path), QStringLiteral("600"));

    Connection cn;
    cn.Open(db.text());
    // The journal exists while a change is pending, so it has to be looked at between the UPDATE
    // and the commit. It holds former contents of the pages and needs the same narrow rights as
    // the database.
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Changé'"));
    const QString journal = db.path + QStringLiteral("-journal");
    QCOMPARE(modeOf(journal), QStringLiteral("600"));
    cn.CommitTrans();
    QCOMPARE(modeOf(db.path), QStringLiteral("600"));
}

void TestDatabase::readOnlyModeRefusesWrites_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("trailing");
    QTest::newRow("mode before the source") << "Mode=Read;" << false;
    QTest::newRow("mode at the end") << ";Mode=Read" << true;
}

void TestDatabase::readOnlyModeRefusesWrites()
{
    QFETCH(QString, extra);
    QFETCH(bool, trailing);
    TempDb db(ClientSchema);
    Connection cn;
    // A mode before the data source goes through connectionText; one at the end is appended,
    // bringing its semicolon in front.
    cn.Open(trailing ? db.text() + extra : db.text(extra));

    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    QCOMPARE(rs.RecordCount(), 3);

    auto e = errorOf([&] { cn.Execute(QStringLiteral("DELETE FROM tblClient")); });
    QVERIFY(e);
    QVERIFY(!e->description().contains(db.dir.path()));

    // The lock type asked for lets the recordset buffer a new row although the connection is
    // read-only. The refusal comes when the batch is sent, and the transaction opened for it must
    // be gone afterwards.
    rs.AddNew();
    rs.setValue("Cl_Nom", QStringLiteral("Nouveau"));
    e = errorOf([&] { rs.UpdateBatch(); });
    QVERIFY(e);
    QCOMPARE(cn.transactionDepth(), 0);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
}

// ---------------------------------------------------------------- transactions

void TestDatabase::rollbackLeavesFileUnchanged()
{
    TempDb db(ClientSchema);
    // The whole file is kept, not just its rows, so that the last check also covers the header and
    // pages no query would show.
    const QByteArray before = [&] {
        QFile f(db.path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    Connection cn;
    cn.Open(db.text());
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Changé' WHERE Cl_No = 1"));
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.AddNew();
    rs.setValue("Cl_Nom", QStringLiteral("Ajouté"));
    // AddNew made the new row current, so the recordset goes back to the first row and on to the
    // second, Roy, before deleting.
    rs.MoveFirst();
    rs.MoveNext();
    rs.Delete();
    rs.UpdateBatch();
    // UpdateBatch inside a caller's transaction must not commit it. The depth is still the
    // caller's 1, and the rollback that follows can undo the batch together with the UPDATE.
    QCOMPARE(cn.transactionDepth(), 1);
    cn.RollbackTrans();
    QCOMPARE(cn.transactionDepth(), 0);

    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
    cn.Close();
    QFile f(db.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestDatabase::nestedTransactionsAreSavepoints()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Externe' WHERE Cl_No = 1"));
    cn.BeginTrans();
    QCOMPARE(cn.transactionDepth(), 2);
    cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Interne' WHERE Cl_No = 2"));
    // Undoes the change to client 2 and brings the depth back to 1, with the outer change to
    // client 1 still pending. The next BeginTrans opens a second inner level whose commit merely
    // hands its change to the outer one. The file ends as "Externe,Roy,Gardé".
    cn.RollbackTrans();
    cn.BeginTrans();
    cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Gardé' WHERE Cl_No = 3"));
    cn.CommitTrans();
    // Nothing reaches the file before the outermost commit.
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
    cn.CommitTrans();
    QCOMPARE(cn.transactionDepth(), 0);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Externe,Roy,Gardé"));
}

void TestDatabase::unmatchedCommitOrRollback_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("rollback") << false;
}

void TestDatabase::unmatchedCommitOrRollback()
{
    QFETCH(bool, commit);
    TempDb db;
    Connection cn;
    cn.Open(db.text());
    // With no transaction open, both calls must fail and leave the depth at 0 and not at -1. The
    // pair of calls that follows shows that the count is still right.
    const auto e = errorOf([&] { commit ? cn.CommitTrans() : cn.RollbackTrans(); });
    QVERIFY(e);
    QCOMPARE(cn.transactionDepth(), 0);
    cn.BeginTrans();
    cn.CommitTrans();
}

void TestDatabase::fullDiskEndsTheTransaction_data()
{
    QTest::addColumn<bool>("added");        // a new row, else a change to a stored one
    QTest::addColumn<bool>("byStatement");  // an UPDATE statement, else the recordset's batch
    QTest::addColumn<bool>("callersOwn");   // within a transaction the caller began
    QTest::newRow("new row sent alone") << true << false << false;
    QTest::newRow("changed row sent alone") << false << false << false;
    QTest::newRow("new row within the caller's transaction") << true << false << true;
    QTest::newRow("changed row within the caller's transaction") << false << false << true;
    QTest::newRow("statement within the caller's transaction") << false << true << true;
}

// The database itself ends the transaction when the disk has no room left for a write: the
// failure reported is the full disk, the rollbacks after it are no error, nothing reaches the
// file, and the same write goes through once the disk has room again.
void TestDatabase::fullDiskEndsTheTransaction()
{
    QFETCH(bool, added);
    QFETCH(bool, byStatement);
    QFETCH(bool, callersOwn);
    TestSupport::FullDisk::install();
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);

    if (!byStatement && added) {
        rs.AddNew();
        rs.setValue("Cl_No", 4);
        rs.setValue("Cl_Nom", QStringLiteral("Ajouté"));
    } else if (!byStatement) {
        rs.MoveFirst();
        rs.MoveNext();
        rs.setValue("Cl_Nom", QStringLiteral("Changé"));
    }
    // The same write runs twice, first on the full disk and later with room again. When the caller
    // owns the transaction, it is begun in here but ended outside, by a rollback after the failure
    // and by a commit after the success.
    auto write = [&] {
        if (callersOwn)
            cn.BeginTrans();
        if (byStatement)
            cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Changé' WHERE Cl_No = 2"));
        else
            rs.UpdateBatch();
    };
    const QString stored = QStringLiteral("Gagnon,Roy,Côté");

    TestSupport::FullDisk::setFull(true);
    // The switch acts on the whole process. The guard turns it off when a check below returns
    // early, or the cases that follow would find a full disk too.
    const auto roomAgain = qScopeGuard([] { TestSupport::FullDisk::setFull(false); });
    // Acts as a caller would: roll back in the handler, then pass the error on. SQLite has already
    // ended the transaction by then, so a RollbackTrans that complained would replace the disk
    // error with its own, and the number and texts checked below would not match.
    const auto e = errorOf([&] {
        try {
            write();
        } catch (...) {
            if (callersOwn)
                cn.RollbackTrans();
            throw;
        }
    });
    QVERIFY(e);
    QCOMPARE(e->number(), err::Generic);
    QCOMPARE(e->description(), QStringLiteral("La base de données « TQ_Assur.mdb » ou le disque est plein."));
    QCOMPARE(e->englishDescription(), QStringLiteral("The database \"TQ_Assur.mdb\" or the disk is full."));
    QCOMPARE(cn.transactionDepth(), 0);

    TestSupport::FullDisk::setFull(false);
    // Read back before the second attempt, to tell a write that was wholly undone from one that
    // was half done and then repeated.
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), stored);
    QCOMPARE(TestSupport::firstRow(cn, QStringLiteral("PRAGMA integrity_check")).value("integrity_check").toString(),
             QStringLiteral("ok"));
    // No edit is made again: the failed batch has to be still waiting in the recordset, with its
    // row marked as new or changed.
    write();
    if (callersOwn)
        cn.CommitTrans();
    QCOMPARE(cn.transactionDepth(), 0);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"),
             added ? stored + QStringLiteral(",Ajouté") : QStringLiteral("Gagnon,Changé,Côté"));
}

// The values pass through the test table as int, which Qt can store in a column without the
// enumeration being declared to it.
enum FileFault {
    Removed,               // the file deleted while the connection is open
    Renamed,               // the file renamed in its folder
    Replaced,              // another file moved into its place
    ProtectedWhileOpen,    // the file write-protected while the connection is open
    ProtectedBeforeOpen,   // the file write-protected before the connection opens it
    FolderProtected,       // its folder write-protected: the journal cannot be made beside it
    OverwrittenWhileOpen,  // random bytes written over it while the connection is open
};

void TestDatabase::fileFaultNamed_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("english");
    QTest::newRow("file removed") << int(Removed) << Missing << MissingEn;
    QTest::newRow("file renamed") << int(Renamed) << Missing << MissingEn;
    QTest::newRow("another file in its place") << int(Replaced) << Missing << MissingEn;
    QTest::newRow("file write-protected while open") << int(ProtectedWhileOpen) << Unwritable << UnwritableEn;
    QTest::newRow("file write-protected before opening") << int(ProtectedBeforeOpen) << Unwritable << UnwritableEn;
    QTest::newRow("folder write-protected") << int(FolderProtected) << Unwritable << UnwritableEn;
    QTest::newRow("random bytes over it") << int(OverwrittenWhileOpen) << Damaged << DamagedEn;
}

// A write that the file itself refuses names the file and why, whatever the statement or the
// batch; nothing of it reaches the file, and once the file is as it was the same write goes through.
void TestDatabase::fileFaultNamed()
{
    QFETCH(int, fault);
    QFETCH(QString, description);
    QFETCH(QString, english);
    TempDb db(ClientSchema);
    const QString folder = QFileInfo(db.path).absolutePath();
    TestSupport::WriteProtect protect;
    const auto refused = [](const QString &why) {
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    };
    // This protection has to be there before the connection opens the file, which can then get it
    // for reading only. The other faults strike after the opening, further down.
    if (fault == ProtectedBeforeOpen)
        refused(protect.protect(db.path));
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.MoveFirst();
    rs.MoveNext();
    // Leaves a change waiting in the buffer, so that UpdateBatch below has something to send in
    // each case.
    rs.setValue("Cl_Nom", QStringLiteral("Changé"));
    const QByteArray before = fileBytes(db.path);

    // Stays equal to the database's path unless the case moves the bytes away. The checks during
    // the fault and the repair afterwards both go by it.
    QString content = db.path;  // where the file's bytes are during the case
    QTemporaryDir elsewhere;
    switch (fault) {
    case Removed:
        content = elsewhere.filePath(QStringLiteral("gardé.mdb"));
        // A second name for the same file, made before the first is removed. The bytes the
        // connection still holds open thus stay reachable, and can be compared and later moved
        // back. A hard link needs both temporary folders to be on the same filesystem.
        QCOMPARE(::link(QFile::encodeName(db.path).constData(), QFile::encodeName(content).constData()), 0);
        QVERIFY(QFile::remove(db.path));
        break;
    case Renamed:
        content = db.path + QStringLiteral(".ancien");
        QVERIFY(QFile::rename(db.path, content));
        break;
    case Replaced:
        content = db.path + QStringLiteral(".ancien");
        // The connection follows the renamed file, while a copy with the same bytes takes over its
        // name. Contents cannot give the swap away; it shows in the path now leading to another
        // file than the one held open. A write that went ahead would land in the file set aside.
        QVERIFY(QFile::rename(db.path, content));
        QVERIFY(QFile::copy(content, db.path));
        break;
    case ProtectedWhileOpen:
        refused(protect.protect(db.path));
        break;
    case FolderProtected:
        refused(protect.protect(folder));
        break;
    case OverwrittenWhileOpen:
        // The copy is taken first, since the random bytes leave nothing to restore from.
        QVERIFY(QFile::copy(db.path, elsewhere.filePath(QStringLiteral("copie.mdb"))));
        overwriteWithRandomBytes(db.path);
        break;
    }
    // Taken after the fault and before the writes: comparing with it later shows that the refused
    // writes left the bytes alone, even in the file that was renamed or unlinked.
    const QByteArray during = fileBytes(content);

    // A direct statement and a recordset's batch reach the file by different calls, yet both must
    // name the same cause. The batch comes second and stays pending after its failure, ready for
    // the last attempt.
    for (const auto &write : std::initializer_list<std::function<void()>>{
             [&] { cn.Execute(QStringLiteral("UPDATE tblClient SET Cl_Nom = 'Changé' WHERE Cl_No = 2")); },
             [&] { rs.UpdateBatch(); }}) {
        const auto e = errorOf(write);
        QVERIFY(e);
        QCOMPARE(e->number(), err::Generic);
        QCOMPARE(e->description(), description);
        QCOMPARE(e->englishDescription(), english);
        QCOMPARE(cn.transactionDepth(), 0);
    }
    QCOMPARE(fileBytes(content), during);

    // The file as it was: nothing was written, and the same write goes through.
    protect.release();
    // QFile::rename does not overwrite, so the copy that took the name has to go before the
    // original can return.
    if (fault == Replaced)
        QVERIFY(QFile::remove(db.path));
    // Moving the bytes back returns the very file the connection holds, not a copy of it, so its
    // open handle and the path agree again and the write below can go through.
    if (content != db.path)
        QVERIFY(QFile::rename(content, db.path));
    // Here a new file takes the place of the overwritten one, which the open connection goes on
    // holding. That is why this case stops before the last write.
    if (fault == OverwrittenWhileOpen) {
        QVERIFY(QFile::remove(db.path));
        QVERIFY(QFile::copy(elsewhere.filePath(QStringLiteral("copie.mdb")), db.path));
    }
    QCOMPARE(fileBytes(db.path), before);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
    if (fault == OverwrittenWhileOpen || fault == ProtectedBeforeOpen)
        return;  // the connection holds bytes that are gone, or opened the file for reading
    rs.UpdateBatch();
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Changé,Côté"));
}

// What is asked of a connection that could not be opened, or of a recordset on it, names why it
// could not be, not only that it is closed; a connection the program closed says it is closed.
void TestDatabase::closedByAFailedOpeningNamesItsCause()
{
    TempDb db(ClientSchema);
    overwriteWithRandomBytes(db.path);
    Connection cn;
    auto e = errorOf([&] { cn.Open(db.text()); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::WrongPassword);
    QCOMPARE(e->description(), Damaged);
    QCOMPARE(e->englishDescription(), DamagedEn);

    Recordset rs;
    // The order counts: rs.Open has to fail on this connection first, for the recordset to have a
    // cause to give when MoveFirst and UpdateBatch are asked of it. The number is Closed
    // throughout, and the text is that of the failed opening.
    for (const auto &step : std::initializer_list<std::function<void()>>{
             [&] { cn.Execute(QStringLiteral("DELETE FROM tblClient")); }, [&] { cn.BeginTrans(); },
             [&] { rs.Open(AllClients, cn); }, [&] { rs.MoveFirst(); }, [&] { rs.UpdateBatch(); }}) {
        e = errorOf(step);
        QVERIFY(e);
        QCOMPARE(e->number(), err::Closed);
        QCOMPARE(e->description(), Damaged);
        QCOMPARE(e->englishDescription(), DamagedEn);
    }

    // An explicit Close clears the remembered cause, after which the plain text about a closed
    // object returns. The recordset keeps its own and needs its own Close.
    cn.Close();
    e = errorOf([&] { cn.Execute(QStringLiteral("DELETE FROM tblClient")); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::Closed);
    QCOMPARE(e->description(), Closed);
    rs.Close();
    e = errorOf([&] { rs.MoveFirst(); });
    QVERIFY(e);
    QCOMPARE(e->description(), Closed);
}

// ---------------------------------------------------------------- types

void TestDatabase::readsTypedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");  // invalid: Null

    QTest::newRow("text") << "Txt" << QVariant(QStringLiteral("abc"));
    // QString("") is empty but not null, and the value has to come back as valid. The next row, a
    // stored Null, gives an invalid QVariant instead.
    QTest::newRow("empty text is not Null") << "Vide" << QVariant(QString(""));
    QTest::newRow("Null text") << "SansTxt" << QVariant();
    QTest::newRow("memo") << "Memo" << QVariant(QStringLiteral("une longue note"));
    QTest::newRow("boolean true") << "Oui" << QVariant(true);
    QTest::newRow("boolean false") << "Non" << QVariant(false);
    QTest::newRow("Null boolean is not False") << "SansBool" << QVariant();
    QTest::newRow("date and time") << "Dt" << QVariant(QDateTime(QDate(2015, 3, 1), QTime(10, 30)));
    // A stored date without a time is read as a date and time at midnight, so callers meet a
    // single type in DATETIME columns.
    QTest::newRow("date alone") << "DtJour" << QVariant(QDate(2015, 3, 1).startOfDay());
    QTest::newRow("Null date") << "SansDt" << QVariant();
    QTest::newRow("currency") << "Prime" << QVariant::fromValue(Currency::fromRaw(12345678));
    QTest::newRow("Null currency is not zero") << "SansPrime" << QVariant();
    QTest::newRow("double") << "Taux" << QVariant(2.5);
    QTest::newRow("byte") << "Octet" << QVariant(200);
    QTest::newRow("smallint") << "Petit" << QVariant(-7);
    QTest::newRow("integer") << "Long" << QVariant(100000);
}

void TestDatabase::readsTypedValues()
{
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    // SQLite stores integers, reals, texts and blobs, and has no dates, booleans or currency of
    // its own. The type declared for the column decides what the stored value becomes: 12345678 in
    // a CURRENCY column is 1234.5678, and 1 in a BOOLEAN column is true.
    TempDb db(QStringLiteral(
        "CREATE TABLE t (Id INTEGER PRIMARY KEY, Txt TEXT(10), Vide TEXT(10), SansTxt TEXT(10), Memo MEMO,"
        " Oui BOOLEAN, Non BOOLEAN, SansBool BOOLEAN, Dt DATETIME, DtJour DATETIME, SansDt DATETIME,"
        " Prime CURRENCY, SansPrime CURRENCY, Taux DOUBLE, Octet BYTE, Petit SMALLINT, Long INTEGER);"
        "INSERT INTO t VALUES (1, 'abc', '', NULL, 'une longue note', 1, 0, NULL, '2015-03-01 10:30:00',"
        " '2015-03-01', NULL, 12345678, NULL, 2.5, 200, -7, 100000);"));
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t"), cn);
    const QVariant v = rs.value(field);
    if (!expected.isValid()) {
        QVERIFY(rs.isNull(field));
        QCOMPARE(rs.text(field), QString());
        return;
    }
    QVERIFY(!rs.isNull(field));
    // QVariant converts between numeric types when it compares, so an int 1 could pass for true.
    // Comparing the types first rules that out.
    QCOMPARE(v.metaType(), expected.metaType());
    if (expected.metaType() == QMetaType::fromType<Currency>())
        QCOMPARE(v.value<Currency>().raw(), expected.value<Currency>().raw());
    else
        QCOMPARE(v, expected);
}

void TestDatabase::writesStorageForms_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    // quote() shows the storage form as well as the value: '0042' is text and 42 would be a
    // number, a difference that reading the field as text would hide.
    QTest::addColumn<QString>("stored");  // SQL quote() of what the file holds
    QTest::addColumn<QVariant>("readBack");

    const QDateTime dt(QDate(2015, 3, 1), QTime(10, 30));
    QTest::newRow("currency") << "Prime" << QVariant::fromValue(Currency::fromRaw(12345678)) << "12345678"
                              << QVariant::fromValue(Currency::fromRaw(12345678));
    QTest::newRow("negative currency") << "Prime" << QVariant::fromValue(-Currency::fromRaw(12345678)) << "-12345678"
                                       << QVariant::fromValue(Currency::fromRaw(-12345678));
    QTest::newRow("currency from a double")
        << "Prime" << QVariant(1234.5678) << "12345678" << QVariant::fromValue(Currency::fromRaw(12345678));
    QTest::newRow("currency from a whole number")
        << "Prime" << QVariant(12) << "120000" << QVariant::fromValue(Currency::fromUnits(12));
    QTest::newRow("currency from text") << "Prime" << QVariant(QStringLiteral("1 234,56")) << "12345600"
                                        << QVariant::fromValue(Currency::fromRaw(12345600));
    QTest::newRow("boolean true") << "Fumeur" << QVariant(true) << "1" << QVariant(true);
    QTest::newRow("boolean false") << "Fumeur" << QVariant(false) << "0" << QVariant(false);
    // -1 is the True of Visual Basic and Access. It is stored as 1, so that a comparison with 1 in
    // SQL finds these rows too.
    QTest::newRow("boolean from -1") << "Fumeur" << QVariant(-1) << "1" << QVariant(true);
    QTest::newRow("date and time") << "DtNais" << QVariant(dt) << "'2015-03-01 10:30:00'" << QVariant(dt);
    QTest::newRow("date alone") << "DtNais" << QVariant(QDate(2015, 3, 1)) << "'2015-03-01 00:00:00'"
                                << QVariant(QDate(2015, 3, 1).startOfDay());
    QTest::newRow("date from ISO text") << "DtNais" << QVariant(QStringLiteral("2015-03-01")) << "'2015-03-01 00:00:00'"
                                        << QVariant(QDate(2015, 3, 1).startOfDay());
    QTest::newRow("text that looks like a number")
        << "Nom" << QVariant(QStringLiteral("0042")) << "'0042'" << QVariant(QStringLiteral("0042"));
    // SQLite gives a column declared MEMO numeric affinity, because the word contains none of the
    // type names it looks for. Plain text bound to it would be turned into a number where it looks
    // like one, "007" into 7 and "1.50" into 1.5. The quotes in the expected form show that it
    // stayed text.
    QTest::newRow("memo with leading zeros")
        << "Note" << QVariant(QStringLiteral("007")) << "'007'" << QVariant(QStringLiteral("007"));
    QTest::newRow("memo with trailing zero")
        << "Note" << QVariant(QStringLiteral("1.50")) << "'1.50'" << QVariant(QStringLiteral("1.50"));
    QTest::newRow("smallint from text") << "NbProduits" << QVariant(QStringLiteral("12")) << "12" << QVariant(12);
    QTest::newRow("Null") << "Nom" << QVariant() << "NULL" << QVariant();
}

void TestDatabase::writesStorageForms()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    QFETCH(QVariant, readBack);

    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Nom TEXT(10), Note MEMO, Prime CURRENCY,"
                             " Fumeur BOOLEAN, DtNais DATETIME, NbProduits SMALLINT);"));
    {
        Connection cn;
        cn.Open(db.text());
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM t"), cn, adOpenKeyset, adLockBatchOptimistic);
        rs.AddNew();
        rs.setValue(field, input);
        // Update ends the editing of the row in memory; the file receives it at UpdateBatch.
        rs.Update();
        rs.UpdateBatch();
    }
    QCOMPARE(fileColumn(db, QStringLiteral("SELECT quote(%1) AS q FROM t").arg(field), "q"), stored);

    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t"), cn);
    const QVariant v = rs.value(field);
    if (!readBack.isValid()) {
        QVERIFY(rs.isNull(field));
        return;
    }
    QCOMPARE(v.metaType(), readBack.metaType());
    if (readBack.metaType() == QMetaType::fromType<Currency>())
        QCOMPARE(v.value<Currency>().raw(), readBack.value<Currency>().raw());
    else
        QCOMPARE(v, readBack);
}

void TestDatabase::refusesValuesThatDoNotFit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<qint32>("number");

    QTest::newRow("text in currency") << "Prime" << QVariant(QStringLiteral("abc")) << err::TypeMismatch;
    QTest::newRow("text in date") << "DtNais" << QVariant(QStringLiteral("pas une date")) << err::TypeMismatch;
    QTest::newRow("text in boolean") << "Fumeur" << QVariant(QStringLiteral("peut-être")) << err::TypeMismatch;
    // A BYTE ends at 255 and a SMALLINT at 32767. SQLite itself would store both numbers without
    // complaint, so the limits are the layer's to keep, and it reports 6, the overflow number that
    // Currency uses too.
    QTest::newRow("byte overflow") << "Octet" << QVariant(300) << 6;
    QTest::newRow("smallint overflow") << "NbProduits" << QVariant(40000) << 6;
    QTest::newRow("unknown field") << "Inconnu" << QVariant(1) << err::NoSuchField;
}

void TestDatabase::refusesValuesThatDoNotFit()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(qint32, number);

    // The one row gives setValue a current row to work on, so the error can only come from the
    // value or the field name.
    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Prime CURRENCY, DtNais DATETIME,"
                             " Fumeur BOOLEAN, Octet BYTE, NbProduits SMALLINT);"
                             "INSERT INTO t (Id, Octet) VALUES (1, 5);"));
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t"), cn, adOpenKeyset, adLockBatchOptimistic);
    const auto e = errorOf([&] { rs.setValue(field, input); });
    QVERIFY(e);
    QCOMPARE(e->number(), number);
    // The refusal comes at setValue, before anything enters the buffer. The width of a text is
    // treated otherwise: textWidth shows it being accepted here and refused by the file.
    QVERIFY(!rs.hasPendingChanges());
}

void TestDatabase::currencyComputedInSqlReadsRounded()
{
    // 0.01 x 0.57 in SQL arithmetic leaves 56.99999999999999 ten-thousandths in the file.
    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Prime CURRENCY);"
                             "INSERT INTO t VALUES (1, 100), (2, -100);"
                             "UPDATE t SET Prime = Prime * 0.57;"));
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Prime FROM t ORDER BY Id"), cn);
    // Cutting the decimals off would give 56, and -56 for the row below: one ten-thousandth short
    // each time.
    QCOMPARE(rs.value("Prime").value<Currency>().raw(), qint64(57));
    rs.MoveNext();
    QCOMPARE(rs.value("Prime").value<Currency>().raw(), qint64(-57));
}

void TestDatabase::nameCollationSortsAsFrench()
{
    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Nom TEXT(50) COLLATE NAME);"
                             "CREATE INDEX idxNom ON t (Nom);"));
    Connection cn;
    cn.Open(db.text());
    // The names go in out of order, so a listing that merely followed the row numbers would fail.
    // Each is bound as a parameter, not written into the statement.
    for (const char *name : {"Zola", "Émond", "emond", "Eaton"})
        cn.Execute(QStringLiteral("INSERT INTO t (Nom) VALUES (?)"), {QString::fromUtf8(name)});

    Recordset rs;
    rs.Open(QStringLiteral("SELECT Nom FROM t ORDER BY Nom"), cn);
    QStringList order = column(rs, "Nom").split(',');
    QCOMPARE(order.size(), 4);
    QCOMPARE(order.first(), QStringLiteral("Eaton"));
    QCOMPARE(order.last(), QStringLiteral("Zola"));
    // "emond" and "Émond" compare as equal, so SQLite may return them in either order. Sorting the
    // middle two by code makes the check independent of that.
    order = order.mid(1, 2);
    order.sort();
    QCOMPARE(order, QStringList({QStringLiteral("emond"), QStringLiteral("Émond")}));

    // Equal under the collation: a search for one spelling finds both.
    rs.Open(QStringLiteral("SELECT Nom FROM t WHERE Nom = ? ORDER BY Id"), cn, adOpenStatic, adLockReadOnly,
            {QStringLiteral("EMOND")});
    QCOMPARE(rs.RecordCount(), 2);
}

// A client file written before the name order read ø, ł, œ, æ, ß as plain letters: its name index
// holds names now equal ("Øberg" and "Oberg") in the earlier order's places. The first opening
// that may write the file rebuilds the index, once; the clients are then listed, renamed and
// deleted as in any file.
void TestDatabase::fileOfAnEarlierNameOrderIsReindexedOnce()
{
    TempDb db(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Nom TEXT(50) COLLATE NAME, "
                             "Prenom TEXT(50) COLLATE NAME);"
                             "CREATE INDEX idxNom ON t (Nom, Prenom);"));
    {
        Connection cn;
        cn.Open(db.text());
        // Puts the earlier order in place of NAME on this connection, after Open has registered
        // the present one. The rows that follow are filed in the index where the earlier order
        // wants them. The replacement ends with the connection, and the file keeps the index.
        sqlite3_create_collation_v2(cn.handle(), "NAME", SQLITE_UTF8, nullptr, earlierNameOrder, nullptr);
        cn.Execute(QStringLiteral("INSERT INTO t VALUES (1, 'Øberg', 'Åsa'), (2, 'Oberg', 'Åsa'), (3, 'Saß', 'Li'), "
                                  "(4, 'Sass', 'Li'), (5, 'Cœur', 'Marie'), (6, 'Coeur', 'Marie'), "
                                  "(7, 'Łuczak', 'Ola'), (8, 'Luczak', 'Ola'), (9, 'Ædel', 'Đuro'), "
                                  "(10, 'Aedel', 'Duro')"));
        // What such a file's header holds.
        cn.Execute(QStringLiteral("PRAGMA application_id = 0"));
    }
    const QString listing = QStringLiteral("SELECT Id, Nom FROM t ORDER BY Nom, Prenom");
    // Compares neighbours with the layer's own function, equal names being allowed. The first row
    // has no predecessor, which the null string marks. An empty list counts as a failure, so a
    // listing that lost its rows does not pass.
    const auto inNameOrder = [](Recordset &rs) {
        QString previous;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            const QString nom = rs.value("Nom").toString();
            if (!previous.isNull() && compareNames(previous, nom) > 0)
                return false;
            previous = nom;
        }
        return rs.RecordCount() > 0;
    };

    // Opened to be read only, it is left as it is.
    const QByteArray written = fileBytes(db.path);
    {
        Connection cn;
        cn.Open(db.text(QStringLiteral("Mode=Read;")));
        // SQLite checks the index under the order now registered and finds entries out of place.
        // Without this check the case could pass with a file that had nothing wrong in it.
        QVERIFY(integrity(cn) != QLatin1String("ok"));
        Recordset rs;
        rs.Open(listing, cn);
        QCOMPARE(rs.RecordCount(), 10);
    }
    // Compared byte by byte: a connection opened for reading must neither rebuild the index nor
    // leave a note that it saw the file.
    QCOMPARE(fileBytes(db.path), written);

    {
        Connection cn;
        cn.Open(db.text());
        QCOMPARE(integrity(cn), QStringLiteral("ok"));
    }
    const QByteArray rebuilt = fileBytes(db.path);
    // The rebuild must have written something; the second opening below then has to leave those
    // bytes exactly as they are.
    QVERIFY(rebuilt != written);
    // Later openings write nothing.
    {
        Connection cn;
        cn.Open(db.text());
        QCOMPARE(integrity(cn), QStringLiteral("ok"));
    }
    QCOMPARE(fileBytes(db.path), rebuilt);

    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(listing, cn);
    QCOMPARE(rs.RecordCount(), 10);
    QVERIFY(inNameOrder(rs));
    // Both statements have to find entries that the earlier order had misplaced. A stale entry
    // would show as a wrong count here or as a fault in the last integrity check.
    QCOMPARE(cn.Execute(QStringLiteral("UPDATE t SET Nom = 'Berg' WHERE Id IN (1, 4, 5, 8, 9)")), 5);
    QCOMPARE(cn.Execute(QStringLiteral("DELETE FROM t WHERE Id IN (2, 3, 6, 7, 10)")), 5);
    rs.Open(QStringLiteral("SELECT Id FROM t ORDER BY Nom, Prenom"), cn);
    // The five rows left share the name Berg, so the first name decides: Åsa (1), Đuro (9), Li
    // (4), Marie (5), Ola (8). Đ has to sort as a plain D to come before Li.
    QCOMPARE(column(rs, "Id"), QStringLiteral("1,9,4,5,8"));
    QCOMPARE(integrity(cn), QStringLiteral("ok"));
}

namespace {

const QString NamedSchema = QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY, Nom TEXT(50) COLLATE NAME, "
                                           "Prenom TEXT(50) COLLATE NAME); CREATE INDEX idxNom ON t (Nom, Prenom);");

// Rows written through an index built under the earlier name order, as another machine or another
// version of the collator would have built it.
void insertUnderEarlierOrder(const TempDb &db, int rows)
{
    Connection cn;
    cn.Open(db.text());
    // Has to come after Open, which sets up the present order under the same name. Opening first
    // also leaves the file's record saying that all is in order, while the rows written next
    // contradict it.
    sqlite3_create_collation_v2(cn.handle(), "NAME", SQLITE_UTF8, nullptr, earlierNameOrder, nullptr);
    // The first ten rows take the names as they are and later ones get their index added, as in
    // "Øberg10" for i = 10. Whatever the number of rows, a search for OBERG therefore finds ids 1
    // and 2 alone.
    const QStringList names = {"Øberg", "Oberg", "Saß", "Sass", "Cœur", "Coeur", "Łuczak", "Luczak", "Ædel", "Aedel"};
    // One transaction for the lot; with up to 20000 rows, a commit for each would take far too
    // long.
    cn.BeginTrans();
    for (int i = 0; i < rows; ++i)
        cn.Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                   {i + 1, names[i % names.size()] + (i < names.size() ? QString() : QString::number(i)),
                    QStringLiteral("Åsa")});
    cn.CommitTrans();
}

std::optional<NameOrderIdentity> recordIn(const TempDb &db)
{
    sqlite3 *raw = nullptr;
    std::optional<NameOrderIdentity> out;
    const QByteArray key = Password.toUtf8();
    // Goes to SQLite directly instead of through Connection, whose opening may rebuild the indexes
    // and rewrite the very record that is to be read. The key and then the page size must be set
    // before the first read of the file. A missing table or an unreadable file gives an empty
    // result.
    sqlite3_open_v2(QFile::encodeName(db.path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(raw, key.constData(), int(key.size()));
    sqlite3_exec(raw, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT version, collator, fingerprint FROM brevio_name_order", -1, &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        out = NameOrderIdentity{sqlite3_column_int(stmt, 0),
                                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))),
                                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)))};
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return out;
}

// Whatever a case made the process's name order, and whoever it had run the rebuilds, goes back.
struct OwnNameOrder {
    // Runs also when a check or a skip leaves the slot early. Without it the next case would open
    // its files under a made-up identity, or call a runner whose captured variables no longer
    // exist.
    ~OwnNameOrder()
    {
        setNameOrderIdentityForTests(std::nullopt);
        setNameOrderRebuildRunner(nullptr);
    }
};

}  // namespace

void TestDatabase::nameOrderRecordChecked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("the same order") << "" << false;
    QTest::newRow("another version of the program's order") << "version" << true;
    QTest::newRow("another collator") << "collator" << true;
    QTest::newRow("another fingerprint") << "fingerprint" << true;
    // Dropping the table leaves the marker in the header untouched. The marker alone must not
    // count as proof of the order, because it knows the program's version but not the collator.
    QTest::newRow("no record, the marker kept") << "no record" << true;
}

// The file records the order its name indexes were built under. A file whose index was built
// under another order and whose record differs from the process's in any part, or that has no
// record (every file written before it was kept, the header's marker saying the program's own
// version), is rebuilt at its opening and records the process's order; one whose record matches
// is not touched at all, even if its index was built otherwise (another machine that said the
// same of itself).
void TestDatabase::nameOrderRecordChecked()
{
    QFETCH(QString, change);
    QFETCH(bool, rebuilt);
    const OwnNameOrder restore;
    TempDb db(NamedSchema);
    {
        // Opening a file that has NAME columns writes the record, which the next lines read back
        // and compare with the identity of the running process.
        Connection cn;
        cn.Open(db.text());
    }
    const std::optional<NameOrderIdentity> own = recordIn(db);
    QVERIFY(own);
    QCOMPARE(*own, nameOrderIdentity());
    QCOMPARE(own->version, NameOrderVersion);
    QVERIFY(own->collator.contains(QStringLiteral("ICU")));
    QCOMPARE(own->fingerprint.size(), 64);

    // Gives every row of the table a truly stale index, while the record still says it was built
    // under this process's order.
    insertUnderEarlierOrder(db, 40);
    NameOrderIdentity process = *own;
    if (change == QLatin1String("version"))
        process.version = NameOrderVersion + 1;
    else if (change == QLatin1String("collator"))
        process.collator = QStringLiteral("Qt 6.9.0; ICU 77.1; collation 153.128");
    else if (change == QLatin1String("fingerprint"))
        process.fingerprint = QString(64, QLatin1Char('0'));
    // The file's record is left alone; it is the process that now claims another identity.
    // Changing one part at a time shows that a difference in any of the three is enough for a
    // rebuild.
    setNameOrderIdentityForTests(process);
    if (change == QLatin1String("no record")) {
        Connection cn;
        cn.Open(db.text());
        cn.Execute(QStringLiteral("DROP TABLE brevio_name_order"));
        // A connection that may write would restore the record at its opening, so the marker is
        // read through one opened for reading.
        Connection reading;
        reading.Open(db.text(QStringLiteral("Mode=Read;")));
        Recordset rs;
        rs.Open(QStringLiteral("PRAGMA application_id"), reading);
        QCOMPARE(rs.value("application_id").toInt(), NameOrderVersion);
    }
    const QByteArray before = fileBytes(db.path);

    Connection cn;
    cn.Open(db.text());
    // The index is sound exactly when it was rebuilt. In the row where the record matches it stays
    // out of order, since the opening goes by the record and does not check the index itself.
    QCOMPARE(integrity(cn) == QLatin1String("ok"), rebuilt);
    if (rebuilt) {
        QVERIFY(fileBytes(db.path) != before);
        QCOMPARE(recordIn(db), std::optional<NameOrderIdentity>(process));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Id FROM t WHERE Nom = 'OBERG' ORDER BY Id"), cn);
        // Finds the rows through the index, by a spelling stored in neither: "Øberg" and "Oberg"
        // must now stand together.
        QCOMPARE(column(rs, "Id"), QStringLiteral("1,2"));
    } else {
        QCOMPARE(fileBytes(db.path), before);
    }
    // Closed before the bytes are taken, so that the comparison runs from one closed state of the
    // file to the next.
    cn.Close();
    // Once recorded, the next opening leaves the file as it is.
    const QByteArray settled = fileBytes(db.path);
    cn.Open(db.text());
    cn.Close();
    QCOMPARE(fileBytes(db.path), settled);
}

void TestDatabase::failedNameOrderRebuildKeepsTheFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("english");
    const QString full = QStringLiteral("La base de données « TQ_Assur.mdb » ou le disque est plein.");
    const QString fullEn = QStringLiteral("The database \"TQ_Assur.mdb\" or the disk is full.");
    const QString unwritable = QStringLiteral("La base de données « TQ_Assur.mdb » ne peut pas être écrite : le "
                                              "fichier ou son dossier est protégé en écriture.");
    const QString unwritableEn =
        QStringLiteral("The database \"TQ_Assur.mdb\" cannot be written: the file or its folder is write-protected.");
    QTest::newRow("full disk") << "full" << full << fullEn;
    QTest::newRow("small filesystem filled") << "small filesystem" << full << fullEn;
    QTest::newRow("file write-protected as the rebuild begins") << "protected" << unwritable << unwritableEn;
    QTest::newRow("damaged page")
        << "damaged"
        << QStringLiteral("La base de données « TQ_Assur.mdb » est endommagée, ou son mot de passe n'est pas le bon.")
        << QStringLiteral("The database \"TQ_Assur.mdb\" is damaged, or its password is wrong.");
}

// The rebuild at the opening fails: the opening fails with the file's name and the cause, in the
// layer's words; the file is not used at all, so nothing is written through its stale index; its
// bytes are those it had; and once the cause is gone the next opening rebuilds it.
void TestDatabase::failedNameOrderRebuildKeepsTheFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, description);
    QFETCH(QString, english);
    const OwnNameOrder restore;
    TestSupport::FullDisk::install();
    // Empty unless the case needs a small filesystem. It is declared ahead of the connections, so
    // it outlives them and is not taken away while a file on it is open.
    std::unique_ptr<TestSupport::SmallDisk> small;
    std::unique_ptr<TempDb> made = std::make_unique<TempDb>(NamedSchema);
    const TempDb *db = made.get();
    QString path = db->path;
    QString text = db->text();
    if (fault == QLatin1String("small filesystem")) {
        small = std::make_unique<TestSupport::SmallDisk>();
        const QString refused = small->mount(4);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        path = QDir(small->path()).filePath(QStringLiteral("TQ_Assur.mdb"));
        text = connectionText(path, Password);
    }
    // Enough rows for the index to spread over many pages: the rebuild then needs real room on the
    // disk, and the page damaged below lies inside the file.
    insertUnderEarlierOrder(*db, 3000);
    {
        Connection cn;
        cn.Open(db->text());
        // Without its record the file has to be rebuilt at the next opening, which is the step the
        // fault is meant to hit.
        cn.Execute(QStringLiteral("DROP TABLE brevio_name_order"));
    }
    if (path != db->path)
        QVERIFY(QFile::copy(db->path, path));
    const QByteArray before = fileBytes(path);

    TestSupport::WriteProtect protect;
    QByteArray page;
    // The start of the ninth page, for pages of 4096 bytes. The page is saved first and 64 bytes
    // inside it are overwritten, enough to make its check fail while the first page, with the
    // salt, still opens.
    const qint64 damagedAt = 8 * 4096;
    if (fault == QLatin1String("full")) {
        TestSupport::FullDisk::setFull(true);
    } else if (fault == QLatin1String("small filesystem")) {
        QVERIFY(small->fill());
    } else if (fault == QLatin1String("protected")) {
        // The opening itself may write; the rebuild, on its connection of its own, finds it protected.
        QString refused;
        // Protecting the file before Open would test the opening and not the rebuild. The runner
        // is called in between: it protects the file and then starts the rebuild it was handed.
        // The protection stays on, so the common checks below see the same fault present from the
        // start.
        setNameOrderRebuildRunner([&](NameOrderRebuild &rebuild) {
            refused = protect.protect(path);
            rebuild.run();
        });
        const auto e = errorOf([&] { Connection().Open(text); });
        // Removed at once: the lambda refers to locals of this block, and the openings below must
        // go the usual way.
        setNameOrderRebuildRunner(nullptr);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(e);
        QCOMPARE(e->description(), description);
        QCOMPARE(e->englishDescription(), english);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(damagedAt);
        page = f.read(4096);
        f.seek(damagedAt + 100);
        f.write(QByteArray(64, '\x5a'));
    }
    // Taken with the fault in place, since the damaged case has changed the bytes itself. The
    // later comparison with the bytes from before the fault is made after the repair.
    const QByteArray faulty = fileBytes(path);

    Connection cn;
    const auto e = errorOf([&] { cn.Open(text); });
    QVERIFY(e);
    QCOMPARE(e->description(), description);
    QCOMPARE(e->englishDescription(), english);
    // Not opened: no write can go through the stale index, and each names the cause.
    QVERIFY(!cn.isOpen());
    // The failed opening leaves the connection closed and remembering why, so a write names the
    // true cause instead of speaking of a closed object.
    const auto write = errorOf([&] { cn.Execute(QStringLiteral("UPDATE t SET Nom = 'Berg' WHERE Id = 1")); });
    QVERIFY(write);
    QCOMPARE(write->description(), description);
    QCOMPARE(fileBytes(path), faulty);

    TestSupport::FullDisk::setFull(false);
    protect.release();
    if (small)
        small->free();
    if (fault == QLatin1String("damaged")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(damagedAt);
        f.write(page);
    }
    // With the fault undone the file is byte for byte what it was, so the failed attempts left
    // neither a half-built index nor a record behind.
    QCOMPARE(fileBytes(path), before);

    // The cause gone, the next opening rebuilds.
    cn.Open(text);
    // The same Connection object is used again, so the failure it remembered must not stand in the
    // way. The queries below then check that no row was lost and that the index finds both
    // spellings.
    QCOMPARE(integrity(cn), QStringLiteral("ok"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT count(*) AS n FROM t"), cn);
    QCOMPARE(rs.value("n").toInt(), 3000);
    rs.Open(QStringLiteral("SELECT Id FROM t WHERE Nom = 'OBERG' ORDER BY Id"), cn);
    QCOMPARE(column(rs, "Id"), QStringLiteral("1,2"));
}

void TestDatabase::stoppedNameOrderRebuildKeepsTheFile_data()
{
    QTest::addColumn<bool>("underWay");
    QTest::newRow("stopped before it began") << false;
    QTest::newRow("stopped from another thread while it sorts") << true;
}

// A rebuild stopped is rolled back: the opening fails as stopped, the file keeps every byte, and
// the next opening rebuilds it.
void TestDatabase::stoppedNameOrderRebuildKeepsTheFile()
{
    QFETCH(bool, underWay);
    const OwnNameOrder restore;
    TempDb db(NamedSchema);
    // Many rows make the sort last long enough for the other thread to catch it under way.
    insertUnderEarlierOrder(db, 20000);
    {
        Connection cn;
        cn.Open(db.text());
        cn.Execute(QStringLiteral("DROP TABLE brevio_name_order"));
    }
    const QByteArray before = fileBytes(db.path);
    int progressSeen = 0;
    setNameOrderRebuildRunner([&](NameOrderRebuild &rebuild) {
        if (!underWay) {
            // A stop asked for in advance has to be remembered: run is still called, and must end
            // as interrupted instead of clearing the request and starting.
            rebuild.stop();
            rebuild.run();
            return;
        }
        // The rebuild runs on a thread of its own while this one watches, so progress and stop are
        // both used across threads.
        std::thread worker([&] { rebuild.run(); });
        QElapsedTimer waited;
        waited.start();
        // Waits until the work has visibly begun. The limit of 20 seconds keeps a rebuild that
        // makes no progress from hanging the test; the check on progressSeen then reports it.
        while (rebuild.progress() < 50 && waited.elapsed() < 20000)
            QThread::msleep(2);
        progressSeen = rebuild.progress();
        rebuild.stop();
        // The runner may not return before the thread has ended, because the worker uses the
        // rebuild by reference. An unjoined std::thread would also end the program when destroyed.
        worker.join();
    });
    Connection cn;
    const auto e = errorOf([&] { cn.Open(db.text()); });
    setNameOrderRebuildRunner(nullptr);
    QVERIFY(e);
    QCOMPARE(e->number(), err::Canceled);
    QCOMPARE(e->description(), QStringLiteral("L'ouverture de la base de données « TQ_Assur.mdb » a été interrompue."));
    QCOMPARE(e->englishDescription(), QStringLiteral("The opening of the database \"TQ_Assur.mdb\" was interrupted."));
    if (underWay) {
        // A reading from 50 to 999 shows that the stop arrived after the work had started and
        // before the counter had reached 1000.
        QVERIFY2(progressSeen >= 50, qPrintable(QString::number(progressSeen)));
        QVERIFY(progressSeen < 1000);
    }
    QVERIFY(!cn.isOpen());
    // The pages written before the stop have to be rolled back, so this holds for a rebuild
    // interrupted halfway as well as for one that did not start.
    QCOMPARE(fileBytes(db.path), before);

    cn.Open(db.text());
    QCOMPARE(integrity(cn), QStringLiteral("ok"));
}

void TestDatabase::schemaChangesAreSeen()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Vu"));
    // Sending a batch here makes the layer look at the table once. What it may remember of its
    // columns and key is out of date after each of the two changes below.
    rs.UpdateBatch();

    // A column added later is a memo like any other.
    cn.Execute(QStringLiteral("ALTER TABLE tblClient ADD COLUMN Cl_Remarque MEMO"));
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Remarque", QStringLiteral("0012"));
    rs.UpdateBatch();
    // The leading zeros survive only if the new column is known to be a memo. The two commas stand
    // for clients 2 and 3, whose value is Null.
    QCOMPARE(fileColumn(db, AllClients, "Cl_Remarque"), QStringLiteral("0012,,"));

    // The same table made again with another key is written by its new key.
    cn.Execute(QStringLiteral("DROP TABLE tblClient;"
                              "CREATE TABLE tblClient (Cl_Code TEXT(5) PRIMARY KEY, Cl_Nom TEXT(50));"
                              "INSERT INTO tblClient VALUES ('A1', 'Avant');"));
    rs.Open(QStringLiteral("SELECT * FROM tblClient"), cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Après"));
    rs.UpdateBatch();
    QCOMPARE(fileColumn(db, "SELECT * FROM tblClient", "Cl_Nom"), QStringLiteral("Après"));
}

// ---------------------------------------------------------------- reading and moving

void TestDatabase::fieldsAndNavigation()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    // One plain column, one renamed and one computed, to see what each reports about itself. The
    // bound 2 leaves clients 2 and 3.
    rs.Open(QStringLiteral("SELECT Cl_No, Cl_Nom AS Nom, Cl_Prime * 2 AS Double FROM tblClient WHERE Cl_No >= ?"
                           " ORDER BY Cl_No"),
            cn, adOpenStatic, adLockReadOnly, {2});
    QCOMPARE(rs.fieldCount(), 3);
    QCOMPARE(rs.field(1).name, QStringLiteral("Nom"));
    // The name follows the alias, while column and table give the stored origin, which is what a
    // write has to go by. The computed field has no table.
    QCOMPARE(rs.field(1).column, QStringLiteral("Cl_Nom"));
    QCOMPARE(rs.field(1).table, QStringLiteral("tblClient"));
    QVERIFY(rs.field(2).table.isEmpty());
    QCOMPARE(rs.fieldIndex("NOM"), 1);
    QCOMPARE(rs.fieldIndex("absent"), -1);

    QCOMPARE(rs.RecordCount(), 2);
    QVERIFY(!rs.bof());
    QVERIFY(!rs.eof());
    QCOMPARE(rs.value("cl_no").toInt(), 2);
    QCOMPARE(rs.text("nOm"), QStringLiteral("Roy"));
    rs.MoveNext();
    QCOMPARE(rs.AbsolutePosition(), 2);
    QCOMPARE(rs.value("CL_NO").toInt(), 3);
    // Stepping off the last row is allowed and leads to eof; one more step from there, or reading
    // a field there, is an error.
    rs.MoveNext();
    QVERIFY(rs.eof());
    auto e = errorOf([&] { rs.MoveNext(); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::NoCurrentRow);
    e = errorOf([&] { rs.value("Nom"); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::NoCurrentRow);
    rs.MoveFirst();
    QCOMPARE(rs.value(0).toInt(), 2);
    rs.MovePrevious();
    QVERIFY(rs.bof());
    rs.MoveLast();
    QCOMPARE(rs.value(0).toInt(), 3);
    e = errorOf([&] { rs.value("Absent"); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::NoSuchField);

    // An unknown table is reported under the same number as an unknown field, and the failed Open
    // leaves the recordset closed although it had rows a moment ago.
    e = errorOf([&] { rs.Open(QStringLiteral("SELECT * FROM tblAbsente"), cn); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::NoSuchField);
    QVERIFY(!rs.isOpen());
    e = errorOf([&] { rs.Open(QStringLiteral("SELEC * FROM tblClient"), cn); });
    QVERIFY(e);
    QCOMPARE(e->number(), err::Syntax);
}

void TestDatabase::emptyResult()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblClient WHERE Cl_No > 99"), cn);
    QCOMPARE(rs.RecordCount(), 0);
    QVERIFY(rs.eof());
    QVERIFY(rs.bof());
    // Moving to the first row of nothing is no error, so the usual loop from MoveFirst to eof runs
    // zero times. The fields are known even without a row.
    rs.MoveFirst();
    QVERIFY(rs.eof());
    QCOMPARE(rs.fieldIndex("Cl_Nom"), 1);
}

// A list far longer than the few rows of the other cases: every value comes back as stored
// (Null apart from empty, long texts, accents), and filters, deletions, additions and changes
// reach the right rows.
void TestDatabase::longListKeepsEveryRow()
{
    // Has to agree with the limit of 1000 written into the recursive query below.
    const int rows = 1000;
    // The remainder of i by 4 picks the name: Null, empty, "Émond 2" or "nom3". Each hundredth row
    // gets a note of 300 zeros, as hex turns each of the 150 zero bytes into two digits; the
    // others get Null, the CASE having no ELSE. Prime holds i whole units.
    TempDb db(QStringLiteral(
        "CREATE TABLE tblLong (No INTEGER PRIMARY KEY, Nom TEXT(255), Prime CURRENCY, Note MEMO);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO tblLong SELECT i, CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'Émond ' || i "
        "ELSE 'nom' || i END, i * 10000, CASE WHEN i % 100 = 0 THEN substr(hex(zeroblob(150)), 1, 300) END FROM n"));
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblLong ORDER BY No"), cn, adOpenStatic, adLockBatchOptimistic);
    QCOMPARE(rs.RecordCount(), rows);
    int i = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ++i;
        QCOMPARE(rs.value("No").toInt(), i);
        const QVariant nom = rs.value("Nom");
        switch (i % 4) {
        case 0:
            QVERIFY(rs.isNull("Nom"));
            break;
        case 1:
            QVERIFY(!rs.isNull("Nom"));
            QCOMPARE(nom.toString(), QString(""));
            break;
        case 2:
            QCOMPARE(nom.toString(), QStringLiteral("Émond %1").arg(i));
            break;
        default:
            QCOMPARE(nom.toString(), QStringLiteral("nom%1").arg(i));
        }
        QCOMPARE(rs.value("Prime").value<Currency>(), Currency::fromUnits(i));
        QCOMPARE(rs.text("Note"), i % 100 == 0 ? QString(300, QLatin1Char('0')) : QString());
    }
    QCOMPARE(i, rows);
    // valueAt counts rows from 0, unlike setAbsolutePosition below, so the last row is rows - 1.
    QCOMPARE(rs.valueAt(rows - 1, 0).toInt(), rows);

    rs.setFilter(QStringLiteral("(Nom = 'NOM999')"));
    QCOMPARE(column(rs, "No"), QStringLiteral("999"));
    rs.setFilter(QStringLiteral("(Nom = 'émond 998')"));
    QCOMPARE(column(rs, "No"), QStringLiteral("998"));
    // Row 998 is "Émond 998" and passes because É sorts after n in this comparison. Row 1000 has a
    // Null name and fails it, whatever its amount.
    rs.setFilter(QStringLiteral("(Nom >= 'nom997') AND (Prime > 996)"));
    // 997 has an empty name; an accented letter sorts after the plain ones.
    QCOMPARE(column(rs, "No"), QStringLiteral("998,999"));
    rs.setFilter(QString());

    rs.setAbsolutePosition(500);
    // Kept for the row about to be deleted. The deletion makes row 501 current, and going back to
    // this bookmark later must fail instead of landing on a neighbour.
    const int bookmark = rs.Bookmark();
    rs.Delete();
    QCOMPARE(rs.RecordCount(), rows - 1);
    QCOMPARE(rs.value("No").toInt(), 501);
    // Row 500 is already marked as deleted, yet positions before it have not moved: position 10 is
    // still No 10.
    rs.setAbsolutePosition(10);
    rs.setValue("Nom", QStringLiteral("Changé"));
    rs.AddNew();
    rs.setValue("No", 2000);
    rs.setValue("Nom", QStringLiteral("Nouveau"));
    // One row deleted and one added bring the count back to 1000, although none of it has been
    // sent.
    QCOMPARE(rs.RecordCount(), rows);
    const auto deleted = errorOf([&] { rs.setBookmark(bookmark); });
    QVERIFY(deleted);
    QCOMPARE(deleted->number(), err::NoCurrentRow);
    rs.UpdateBatch();
    // Row 500 is gone, 503 kept its own name (503 % 4 is 3), and the change and the addition
    // landed under their own numbers: no row slipped into another's place after the deletion.
    QCOMPARE(
        fileColumn(db, QStringLiteral("SELECT * FROM tblLong WHERE No IN (10, 500, 503, 2000) ORDER BY No"), "Nom"),
        QStringLiteral("Changé,nom503,Nouveau"));
    QCOMPARE(fileColumn(db, QStringLiteral("SELECT count(*) AS n FROM tblLong"), "n"), QString::number(rows));
}

// ---------------------------------------------------------------- filter and find

void TestDatabase::filter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("ids");

    QTest::newRow("three conditions") << "((PAV_CdPlan_COMB = 'MA004') AND (PAV_NbAge = 45) AND (PAV_CdFumeur = 'N'))"
                                      << "1";
    // Row 4 holds Null here and is listed neither as false nor as true.
    QTest::newRow("boolean false") << "(FUM_Oui_Non=False)"
                                   << "1,3,5";
    QTest::newRow("boolean true") << "(FUM_Oui_Non = True)"
                                  << "2";
    QTest::newRow("or") << "(PAV_NbAge = 50) OR (PAV_CdPlan_COMB = 'MB100')"
                        << "3,4";
    QTest::newRow("nested") << "((PAV_NbAge = 45) AND ((PAV_CdFumeur = 'O') OR (PAV_CdPlan_COMB = 'MB100')))"
                            << "2,4";
    QTest::newRow("matches nothing") << "(PAV_CdPlan_COMB = 'ZZ999')"
                                     << "";
    QTest::newRow("text without regard to case") << "(PAV_CdPlan_COMB = 'ma004')"
                                                 << "1,2,3,5";
    QTest::newRow("name without regard to case") << "(Nom = 'TREMBLAY')"
                                                 << "2,3";
    QTest::newRow("doubled quote") << "(Nom = 'O''Brien')"
                                   << "1";
    // Row 5 holds a small "n", which counts as equal to "N", so row 2 is the only one left.
    QTest::newRow("not equal") << "(PAV_CdFumeur <> 'N')"
                               << "2";
    QTest::newRow("less") << "(PAV_NbAge < 45)"
                          << "5";
    QTest::newRow("less or equal") << "(PAV_NbAge <= 45)"
                                   << "1,2,4,5";
    QTest::newRow("greater") << "(PAV_NbAge > 45)"
                             << "3";
    QTest::newRow("greater or equal") << "(PAV_NbAge >= 45)"
                                      << "1,2,3,4";
    QTest::newRow("negative number") << "(PAV_NbAge > -1)"
                                     << "1,2,3,4,5";
    QTest::newRow("decimal on double") << "(PAV_Taux > 0.4)"
                                       << "2,3,4";
    // The literal is converted to the column's scale: 100.5 becomes 1005000 ten-thousandths, the
    // stored amount of row 1.
    QTest::newRow("decimal on currency") << "(PAV_Prime = 100.5)"
                                         << "1";
    QTest::newRow("four decimals on currency") << "(PAV_Prime = 99.9999)"
                                               << "5";
    QTest::newRow("whole number on currency") << "(PAV_Prime >= 150)"
                                              << "2,3";
    // A date alone means midnight, so row 3, at 10:30 on the same day, is not equal to it.
    QTest::newRow("ISO date") << "(PAV_DtEffet = 2015-03-01)"
                              << "2";
    QTest::newRow("date between #") << "(PAV_DtEffet >= #2015-03-01#)"
                                    << "2,3,4";
    QTest::newRow("date and time between #") << "(PAV_DtEffet = #2015-03-01 10:30:00#)"
                                             << "3";
    QTest::newRow("quoted date") << "(PAV_DtEffet < '2015-01-01')"
                                 << "5";
    QTest::newRow("date range") << "(PAV_DtEffet >= #2015-01-01#) AND (PAV_DtEffet < #2016-01-01#)"
                                << "1,2,3";
    // Unlike in SQL, where a comparison with Null is true for no row, "= Null" finds the Null
    // values here and "<> Null" the others.
    QTest::newRow("equals Null") << "(FUM_Oui_Non = Null)"
                                 << "4";
    QTest::newRow("not Null") << "(PAV_Prime <> Null)"
                              << "1,2,3,5";
    // AND binds tighter than OR: (45 and O) or 30 gives rows 2 and 5. Read the other way, 45 and
    // (O or 30), it would give row 2 alone.
    QTest::newRow("lower-case keywords, no blanks") << "(PAV_NbAge=45)and(PAV_CdFumeur='O')or(PAV_NbAge=30)"
                                                    << "2,5";
    QTest::newRow("bracketed column") << "([PAV_NbAge] = 50)"
                                      << "3";
    QTest::newRow("column without regard to case") << "(pav_nbage = 50)"
                                                   << "3";
    QTest::newRow("no parentheses") << "PAV_NbAge = 50"
                                    << "3";
    // 922337203685478 is just above the largest currency, 922337203685477.5807. Scaling it would
    // overflow, perhaps to a negative number, so the comparison must still come out as "less" for
    // each amount that is not Null.
    QTest::newRow("whole number above the currency range") << "(PAV_Prime < 922337203685478)"
                                                           << "1,2,3,5";
    QTest::newRow("whole number below the currency range") << "(PAV_Prime > -922337203685478)"
                                                           << "1,2,3,5";
    QTest::newRow("largest whole number on currency") << "(PAV_Prime >= 9223372036854775807)"
                                                      << "";
    QTest::newRow("smallest whole number on currency") << "(PAV_Prime <= -9223372036854775808)"
                                                       << "";
    QTest::newRow("ten levels of parentheses")
        << QString(10, '(') + "PAV_NbAge = 45" + QString(10, ')') + " AND (PAV_CdFumeur = 'N')"
        << "1,4";
    // A long chain on one level is not deep nesting and must be accepted. The term that matches
    // comes last, so the 200000 before it have to be got through without running out of stack.
    QTest::newRow("long chain of OR") << chainOf(200000, "(PAV_NbAge = 99)", " OR ", "(PAV_NbAge = 50)") << "3";
    QTest::newRow("long chain of AND") << chainOf(200000, "(PAV_NbAge >= 45)", " AND ", "(PAV_CdFumeur = 'N')")
                                       << "1,3,4";
}

void TestDatabase::filter()
{
    QFETCH(QString, filter);
    QFETCH(QString, ids);

    TempDb db(PavSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblPAV ORDER BY PAV_Id"), cn);
    // Starting from the last row shows that setting the filter moves to the first match; from the
    // first row this could not be told from staying in place.
    rs.MoveLast();
    rs.setFilter(filter);
    QCOMPARE(rs.filter(), filter);
    // The filter moves to its first row.
    QCOMPARE(rs.eof(), ids.isEmpty());
    if (!ids.isEmpty())
        QCOMPARE(rs.text("PAV_Id"), ids.section(',', 0, 0));
    // Ids joined by n commas stand for n + 1 rows, and the empty text for none.
    QCOMPARE(rs.RecordCount(), ids.isEmpty() ? 0 : int(ids.count(',')) + 1);
    QCOMPARE(column(rs, "PAV_Id"), ids);

    // Clearing the filter brings back the five rows and starts again from the first.
    rs.setFilter(QString());
    QCOMPARE(rs.filter(), QString());
    QCOMPARE(rs.RecordCount(), 5);
    QCOMPARE(rs.text("PAV_Id"), QStringLiteral("1"));
}

void TestDatabase::filterShortLocaleDate_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada);
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

void TestDatabase::filterShortLocaleDate()
{
    QFETCH(QLocale, locale);
    // A default-constructed QLocale copies the default at this moment, so it has to be taken
    // before setDefault. The guard puts it back for the cases that follow.
    const QLocale saved;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });

    TempDb db(PavSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblPAV ORDER BY PAV_Id"), cn);
    const QString shortDate = QLocale().toString(QDate(2015, 3, 1), QLocale::ShortFormat);
    // In the en_US form the month comes first and in the others here it does not, so a parser with
    // a fixed order would look for 3 January in some rows and find nothing. Where the short form
    // has a two-digit year, 15 has to mean 2015.
    rs.setFilter(QStringLiteral("(PAV_DtEffet = %1)").arg(shortDate));
    QCOMPARE(column(rs, "PAV_Id"), QStringLiteral("2"));
    rs.setFilter(QStringLiteral("(PAV_DtEffet < #%1#)").arg(shortDate));
    QCOMPARE(column(rs, "PAV_Id"), QStringLiteral("1,5"));
}

void TestDatabase::badFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<qint32>("number");

    QTest::newRow("unbalanced opening") << "((PAV_NbAge = 45)" << err::Syntax;
    QTest::newRow("unbalanced closing") << "(PAV_NbAge = 45))" << err::Syntax;
    QTest::newRow("missing literal") << "(PAV_NbAge = )" << err::Syntax;
    QTest::newRow("missing literal at end") << "PAV_NbAge =" << err::Syntax;
    QTest::newRow("unterminated quote") << "(PAV_CdFumeur = 'N)" << err::Syntax;
    QTest::newRow("missing operator") << "(PAV_NbAge 45)" << err::Syntax;
    QTest::newRow("missing column") << "(= 45)" << err::Syntax;
    QTest::newRow("dangling AND") << "(PAV_NbAge = 45) AND" << err::Syntax;
    QTest::newRow("two literals") << "(PAV_NbAge = 45 46)" << err::Syntax;
    QTest::newRow("impossible date") << "(PAV_DtEffet = #2015-13-45#)" << err::Syntax;
    QTest::newRow("unterminated date") << "(PAV_DtEffet = #2015-01-01)" << err::Syntax;
    QTest::newRow("unknown word") << "(PAV_CdFumeur = Oui)" << err::Syntax;
    // Beyond some depth the filter is refused as a syntax error; a parser that called itself for
    // each of the 100000 levels could exhaust the stack. Ten levels are accepted, as filter_data
    // shows.
    QTest::newRow("parentheses nested too deep")
        << QString(100000, '(') + "PAV_NbAge = 45" + QString(100000, ')') << err::Syntax;
    QTest::newRow("unknown column") << "(Inconnu = 1)" << err::NoSuchField;
}

void TestDatabase::badFilter()
{
    QFETCH(QString, filter);
    QFETCH(qint32, number);

    TempDb db(PavSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblPAV ORDER BY PAV_Id"), cn);
    // A good filter is set first, so that a bad one has something to destroy: the recordset must
    // keep the old filter text and its rows 1, 2 and 4.
    const QString kept = QStringLiteral("(PAV_NbAge = 45)");
    rs.setFilter(kept);
    rs.MoveNext();

    auto e = errorOf([&] { rs.setFilter(filter); });
    QVERIFY(e);
    QCOMPARE(e->number(), number);
    QVERIFY(!e->description().isEmpty());
    // The recordset is as it was.
    QCOMPARE(rs.filter(), kept);
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(column(rs, "PAV_Id"), QStringLiteral("1,2,4"));

    rs.MoveFirst();
    // Find reads the same language as the filter and must refuse the same texts with the same
    // numbers.
    e = errorOf([&] { rs.Find(filter); });
    QVERIFY(e);
    QCOMPARE(e->number(), number);
}

void TestDatabase::filterSurvivesRequery()
{
    TempDb db(PavSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblPAV ORDER BY PAV_Id"), cn);
    rs.setFilter(QStringLiteral("(PAV_NbAge = 45)"));
    // Row 6 meets the filter and row 7 does not, so the list after the requery shows both that the
    // rows were read again and that the filter was applied to the new ones.
    cn.Execute(QStringLiteral("INSERT INTO tblPAV (PAV_Id, PAV_NbAge) VALUES (6, 45), (7, 46)"));
    rs.Requery();
    QCOMPARE(rs.filter(), QStringLiteral("(PAV_NbAge = 45)"));
    QCOMPARE(column(rs, "PAV_Id"), QStringLiteral("1,2,4,6"));
}

void TestDatabase::find_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<int>("start");      // one-based position to search from
    QTest::addColumn<QString>("found");  // empty: a miss

    QTest::newRow("from the first row") << "PAV_NbAge = 45" << 1 << "1";
    // The search begins with the current row itself, not the one after it. A loop that looks for
    // the next match has to move on first or it will find the same row again.
    QTest::newRow("current row counts") << "PAV_NbAge = 45" << 2 << "2";
    QTest::newRow("forward only") << "PAV_NbAge = 45" << 3 << "4";
    QTest::newRow("text without regard to case") << "Nom = 'tremblay'" << 1 << "2";
    QTest::newRow("date") << "PAV_DtEffet > #2015-06-01#" << 1 << "4";
    QTest::newRow("parenthesised") << "(PAV_CdFumeur = 'O')" << 1 << "2";
    QTest::newRow("miss") << "PAV_NbAge = 99" << 1 << "";
    QTest::newRow("miss past the last match") << "PAV_NbAge = 50" << 4 << "";
}

void TestDatabase::find()
{
    QFETCH(QString, criteria);
    QFETCH(int, start);
    QFETCH(QString, found);

    TempDb db(PavSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblPAV ORDER BY PAV_Id"), cn);
    rs.setAbsolutePosition(start);
    rs.Find(criteria);
    // A miss leaves the recordset at eof, not on the row it started from, so callers test eof
    // after Find.
    if (found.isEmpty()) {
        QVERIFY(rs.eof());
        return;
    }
    QVERIFY(!rs.eof());
    QCOMPARE(rs.text("PAV_Id"), found);
    // Find moves without hiding anything: the five rows are still counted, unlike after a filter.
    QCOMPARE(rs.RecordCount(), 5);
}

// ---------------------------------------------------------------- writing

void TestDatabase::addNewRoundTrip()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    const QDateTime born(QDate(1970, 5, 17), QTime(0, 0));

    rs.AddNew();
    // Fields of a new row are Null until set, the key included; its number is given when the row
    // is written.
    QVERIFY(rs.isNull("Cl_No"));
    rs.setValue("Cl_Nom", QStringLiteral("Émond"));
    rs.setValue("Cl_Prenom", QString(""));
    rs.setValue("Cl_DtNais", born);
    rs.setValue("Cl_Fumeur", true);
    rs.setValue("Cl_Prime", QVariant::fromValue(Currency::fromRaw(12345678)));
    rs.setValue("Cl_Note", QStringLiteral("Note d'essai"));
    rs.Update();
    rs.AddNew();
    rs.setValue("Cl_Nom", QStringLiteral("Second"));
    rs.Update();
    QVERIFY(rs.hasPendingChanges());
    QCOMPARE(rs.RecordCount(), 5);
    // Two rows are complete in the buffer, but Update does not write, and the file still has its
    // three clients.
    QCOMPARE(fileColumn(db, AllClients, "Cl_No"), QStringLiteral("1,2,3"));

    rs.UpdateBatch();
    QVERIFY(!rs.hasPendingChanges());
    QCOMPARE(rs.text("Cl_Nom"), QStringLiteral("Second"));
    // The numbers given by SQLite, 4 and 5 in the order the rows were added, come back into the
    // buffered rows, and the current row stays where it was.
    QCOMPARE(rs.value("Cl_No"), QVariant(5));
    rs.MovePrevious();
    QCOMPARE(rs.value("Cl_No"), QVariant(4));

    Connection fresh;
    fresh.Open(db.text());
    Recordset check;
    check.Open(QStringLiteral("SELECT * FROM tblClient WHERE Cl_No = ?"), fresh, adOpenStatic, adLockReadOnly, {4});
    QCOMPARE(check.RecordCount(), 1);
    QCOMPARE(check.text("Cl_Nom"), QStringLiteral("Émond"));
    QVERIFY(!check.isNull("Cl_Prenom"));
    QCOMPARE(check.text("Cl_Prenom"), QString(""));
    QCOMPARE(check.value("Cl_DtNais"), QVariant(born));
    QCOMPARE(check.value("Cl_Fumeur"), QVariant(true));
    QCOMPARE(check.value("Cl_Prime").value<Currency>().raw(), qint64(12345678));
    QCOMPARE(check.text("Cl_Note"), QStringLiteral("Note d'essai"));
    QVERIFY(check.isNull("Cl_NbProduits"));

    // The row just sent can be changed again and sent by its new key.
    rs.MoveFirst();
    rs.Find(QStringLiteral("Cl_No = 4"));
    rs.setValue("Cl_Prenom", QStringLiteral("Paul"));
    rs.UpdateBatch();
    // The change went to client 4 by the key read back after the first batch. The text ends with a
    // comma because client 5 has a Null first name.
    QCOMPARE(fileColumn(db, AllClients, "Cl_Prenom"), QStringLiteral("Marie,Luc,Anne,Paul,"));
}

void TestDatabase::updateBatchAffectsCurrentOrAll()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Un"));
    rs.MoveNext();
    rs.setValue("Cl_Nom", QStringLiteral("Deux"));
    rs.MoveNext();
    // Three kinds of pending work are now in the buffer: changes to clients 1 and 2 and the
    // deletion of client 3. The moves that follow make client 2 current.
    rs.Delete();
    rs.MoveFirst();
    rs.MoveNext();

    // Sends the current row alone. The change to client 1 and the deletion must stay pending for
    // the next call, which sends what is left and nothing twice.
    rs.UpdateBatch(adAffectCurrent);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Deux,Côté"));
    QVERIFY(rs.hasPendingChanges());

    rs.UpdateBatch(adAffectAll);
    QVERIFY(!rs.hasPendingChanges());
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Un,Deux"));
    QCOMPARE(rs.RecordCount(), 2);
}

void TestDatabase::requeryDropsUnsentRows()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Modifié"));
    rs.AddNew();
    rs.setValue("Cl_Nom", QStringLiteral("Jamais envoyé"));
    rs.Update();
    QCOMPARE(rs.RecordCount(), 4);

    // Reads the rows again and throws away the changed name and the added row, neither of which
    // had been sent. The UpdateBatch that follows therefore has nothing to write.
    rs.Requery();
    QVERIFY(!rs.hasPendingChanges());
    QCOMPARE(column(rs, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
    rs.UpdateBatch();
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
}

void TestDatabase::readOnlyRecordsetRefusesWrites_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("setValue") << 0;
    QTest::newRow("AddNew") << 1;
    QTest::newRow("Delete") << 2;
    QTest::newRow("UpdateBatch") << 3;
}

void TestDatabase::readOnlyRecordsetRefusesWrites()
{
    QFETCH(int, operation);
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    // Opened without a cursor or lock type, a recordset is read-only, which is what each operation
    // below runs into.
    rs.Open(AllClients, cn);
    const auto e = errorOf([&] {
        switch (operation) {
        case 0:
            rs.setValue("Cl_Nom", QStringLiteral("X"));
            break;
        case 1:
            rs.AddNew();
            break;
        case 2:
            rs.Delete();
            break;
        // UpdateBatch is refused even though nothing is pending: the lock type decides, not
        // whether there is work to do.
        default:
            rs.UpdateBatch();
            break;
        }
    });
    QVERIFY(e);
    QCOMPARE(e->number(), err::ReadOnly);
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(rs.text("Cl_Nom"), QStringLiteral("Gagnon"));
}

void TestDatabase::textWidth_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("50 on a new row") << 50 << true << true;
    QTest::newRow("51 on a new row") << 51 << true << false;
    QTest::newRow("50 on a changed row") << 50 << false << true;
    QTest::newRow("51 on a changed row") << 51 << false << false;
}

void TestDatabase::textWidth()
{
    QFETCH(int, length);
    QFETCH(bool, newRow);
    QFETCH(bool, accepted);

    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    if (newRow)
        rs.AddNew();
    // Accented letters count as one character each, as the user sees them.
    const QString value = QString(length - 1, QChar('a')) + QStringLiteral("é");
    rs.setValue("Cl_Nom", value);  // the buffer takes it; the file decides
    rs.Update();

    const auto e = errorOf([&] { rs.UpdateBatch(); });
    const QString inFile = fileColumn(db, AllClients, "Cl_Nom");
    if (accepted) {
        QVERIFY(!e);
        QVERIFY(inFile.contains(value));
    } else {
        QVERIFY(e);
        // The message has to name the column, since the error comes with the batch, long after the
        // value was typed in. The row stays pending so that it can be put right and sent again.
        QVERIFY(e->description().contains(QStringLiteral("Cl_Nom")));
        QCOMPARE(inFile, QStringLiteral("Gagnon,Roy,Côté"));
        QVERIFY(rs.hasPendingChanges());
        QCOMPARE(cn.transactionDepth(), 0);
    }
}

void TestDatabase::failedBatchWritesNothing()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Changé"));
    rs.MoveNext();
    rs.Delete();
    rs.AddNew();
    rs.setValue("Cl_Nom", QStringLiteral("Bon"));
    rs.AddNew();
    // The bad row is the last of four pending changes, after an update, a deletion and a good new
    // row. Whatever was already carried out when it fails has to be undone.
    rs.setValue("Cl_Nom", QString(51, QChar('x')));

    QVERIFY(errorOf([&] { rs.UpdateBatch(); }));
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Roy,Côté"));
    // The autonumber handed out inside the failed batch does not stay in the buffer.
    rs.MovePrevious();
    QCOMPARE(rs.text("Cl_Nom"), QStringLiteral("Bon"));
    // The number was given inside a transaction that was rolled back, so another row may get it
    // later. A buffer that kept it would hold a key for a row the file does not have.
    QVERIFY(rs.isNull("Cl_No"));

    // Once the bad value is put right, the whole batch goes through.
    rs.MoveNext();
    rs.setValue("Cl_Nom", QStringLiteral("Corrigé"));
    rs.UpdateBatch();
    // Roy is gone, and the new rows follow in the order they were added. The failed batch had kept
    // the kind of each change, so the second call could carry out all four.
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Changé,Côté,Bon,Corrigé"));
}

// A requery that cannot read the file leaves the rows as they were read, not an empty recordset
// on which every later step would fail.
void TestDatabase::requeryThatCannotReadKeepsTheRows()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.MoveFirst();
    // An unsent change is part of what has to survive: the rows shown after the failure still
    // carry it, though a requery that works drops such changes.
    rs.setValue("Cl_Nom", QStringLiteral("Changé"));
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("copie.mdb"));
    QVERIFY(QFile::copy(db.path, copy));
    overwriteWithRandomBytes(db.path);

    const auto e = errorOf([&] { rs.Requery(); });
    QVERIFY(e);
    QCOMPARE(e->description(), Damaged);
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(column(rs, "Cl_Nom"), QStringLiteral("Changé,Roy,Côté"));

    // The bytes back in the file the connection holds.
    QFile original(copy);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QFile file(db.path);
    // The bytes are written back into the existing file instead of replacing it with the copy. The
    // connection holds this file open, and a new one under the same name would not be the one it
    // reads and writes.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(original.readAll()), file.size());
    file.close();
    // The buffered change goes out over the same connection and recordset, so the failed requery
    // cost neither the rows nor the pending edit.
    rs.UpdateBatch();
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Changé,Roy,Côté"));
}

void TestDatabase::concurrentEditsOfDifferentFieldsBothSurvive()
{
    TempDb db(ClientSchema);
    Connection cnA, cnB;
    cnA.Open(db.text());
    cnB.Open(db.text());
    Recordset a, b;
    a.Open(AllClients, cnA, adOpenKeyset, adLockBatchOptimistic);
    b.Open(AllClients, cnB, adOpenKeyset, adLockBatchOptimistic);
    // Both recordsets have read client 1 before either changes it, so each holds the old value of
    // the field the other edits. If the second batch wrote the whole row, it would put "Gagnon"
    // back; it must send the changed field and no other.
    a.setValue("Cl_Nom", QStringLiteral("Gagnon-Roy"));
    b.setValue("Cl_Prenom", QStringLiteral("Marie-Ève"));
    a.UpdateBatch();
    b.UpdateBatch();
    QCOMPARE(fileColumn(db, "SELECT Cl_Nom || ' ' || Cl_Prenom AS n FROM tblClient WHERE Cl_No = 1", "n"),
             QStringLiteral("Gagnon-Roy Marie-Ève"));
}

void TestDatabase::rowDeletedElsewhereIsReported()
{
    TempDb db(ClientSchema);
    Connection cn;
    cn.Open(db.text());
    Recordset rs;
    rs.Open(AllClients, cn, adOpenKeyset, adLockBatchOptimistic);
    rs.setValue("Cl_Nom", QStringLiteral("Nouveau nom"));
    rs.MoveNext();
    rs.setValue("Cl_Nom", QStringLiteral("Autre"));
    {
        Connection other;
        other.Open(db.text());
        // Committed at once by a connection of its own. The recordset knows nothing of it and
        // still holds client 2 with a pending change.
        other.Execute(QStringLiteral("DELETE FROM tblClient WHERE Cl_No = 2"));
    }
    // The update of client 2 finds no row, which SQLite itself does not regard as an error, so the
    // layer has to notice it. The change to client 1 belongs to the same batch and is undone with
    // it: the file still says "Gagnon".
    const auto e = errorOf([&] { rs.UpdateBatch(); });
    QVERIFY(e);
    QCOMPARE(fileColumn(db, AllClients, "Cl_Nom"), QStringLiteral("Gagnon,Côté"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file has to be
// included at the end because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_db.moc"
