// The build step that makes the program's databases, run as the build runs it.
#include "db/Connection.h"
#include "db/NameOrder.h"
#include "db/Recordset.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Gives the permission bits as octal text, so that a failed comparison shows something like "644"
// against "600". A path that cannot be read gives "none", which matches no mode and fails the
// comparison too.
QString modeOf(const QString &path)
{
    struct stat st {
    };
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    // The mask drops the file type bits: a regular file of mode 0100600 comes out as "600".
    return QString::number(st.st_mode & 0777, 8);
}

void writeFile(const QString &path, const QByteArray &content)
{
    // The file is closed, and its content written out, when f goes out of scope. Callers can
    // therefore start the build program as soon as this returns.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

}  // namespace

class TestMkdb : public QObject
{
    Q_OBJECT

private slots:
    void buildsOwnersOnlyDatabaseWithAnyPassword_data();
    void buildsOwnersOnlyDatabaseWithAnyPassword();
    void buildsInAnyFolder_data();
    void buildsInAnyFolder();
    void clientDatabaseRecordsItsNameOrder();
};

// The passwords hold characters that mean something in a connection string or an ini file: a
// separator, blanks at both ends, a quote, and a text of the form x'...' around 64 hexadecimal
// digits. Each has to be taken as a plain password.
void TestMkdb::buildsOwnersOnlyDatabaseWithAnyPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "tqzm58";
    QTest::newRow("semicolon and blanks") << " ab;cd ";
    QTest::newRow("leading double quote") << "\"ab";
    QTest::newRow("looks like a raw key") << "x'" + QString(64, 'a') + "'";
}

void TestMkdb::buildsOwnersOnlyDatabaseWithAnyPassword()
{
    QFETCH(QString, password);
    // The build program inherits this mask, under which a file created in the ordinary way would
    // come out as 644. A mode of 600 is then the program's own doing and not an effect of the
    // account that runs the test.
    const mode_t saved = umask(022);
    // QVERIFY and QCOMPARE leave the function as soon as they fail, so the guard puts the mask
    // back on those paths too.
    const auto restore = qScopeGuard([&] { umask(saved); });

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(folder));
    {
        // The settings reach the disk when this object is destroyed at the end of the block,
        // before the program is started and reads them.
        QSettings ini(folder + QStringLiteral("/Brevio.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), password);
    }
    const QString schema = dir.filePath(QStringLiteral("TQ_Taux.sql"));
    const QString path = folder + QStringLiteral("/TQ_Taux.mdb");

    // Made, then rebuilt into a new file that replaces it.
    for (const int version : {1, 2}) {
        // The statement has no IF NOT EXISTS and would fail in a file that already holds t. The
        // second run thus succeeds only in a new file, and reading 2 afterwards shows that this
        // file took the place of the first.
        writeFile(schema,
                  QByteArray("CREATE TABLE t (x); INSERT INTO t VALUES (") + QByteArray::number(version) + ");");
        QProcess mkdb;
        mkdb.start(QStringLiteral(BREVIO_MKDB),
                   {"--folder", folder, "--db", "TQ_Taux.mdb", "--schema", schema, "--rebuildable", "--stamp",
                    dir.filePath(QStringLiteral("TQ_Taux.stamp"))});
        QVERIFY(mkdb.waitForFinished(60000));
        // The exit code means nothing after a crash, so the exit status is tested with it. The
        // program's error output becomes the failure message.
        QVERIFY2(mkdb.exitStatus() == QProcess::NormalExit && mkdb.exitCode() == 0,
                 mkdb.readAllStandardError().constData());
        QCOMPARE(modeOf(path), QStringLiteral("600"));

        db::Connection cn;
        // The password reached the program through the ini file and comes here through the
        // connection string. Both must keep its every character for the file to open.
        cn.Open(db::dataSource(path, password));
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT x FROM t"), cn);
        QCOMPARE(rs.text("x"), QString::number(version));
    }
}

void TestMkdb::buildsInAnyFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("semicolon") << "p;semi/bin";
    QTest::newRow("leading quote") << "'quoted/bin";
    QTest::newRow("leading double quote") << "\"quoted/bin";
    QTest::newRow("equals sign") << "a=b/bin";
}

// Made, then given its SQL file again, as each build does with the client database.
void TestMkdb::buildsInAnyFolder()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    // The test only names this folder and does not make it, so the program has to create it
    // together with its parent.
    const QString program = dir.filePath(folder);
    const QString schema = dir.filePath(QStringLiteral("TQ_Assur.sql"));
    // IF NOT EXISTS lets the second run pass over the table, while the INSERT adds a row each
    // time. Two rows at the end show that both runs worked on the same file.
    writeFile(schema, "CREATE TABLE IF NOT EXISTS t (x); INSERT INTO t VALUES (1);");
    for (int run = 0; run < 2; ++run) {
        QProcess mkdb;
        mkdb.start(QStringLiteral(BREVIO_MKDB), {"--folder", program, "--db", "TQ_Assur.mdb", "--schema", schema});
        QVERIFY(mkdb.waitForFinished(60000));
        QVERIFY2(mkdb.exitStatus() == QProcess::NormalExit && mkdb.exitCode() == 0,
                 mkdb.readAllStandardError().constData());
    }
    db::Connection cn;
    cn.Open(db::dataSource(QDir(program).filePath(QStringLiteral("TQ_Assur.mdb")), QStringLiteral("tqzm58")));
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT x FROM t"), cn);
    QCOMPARE(rs.RecordCount(), 2);
}

// The file made has name indexes and records the order that built them: the program's first
// opening finds it settled and writes nothing.
void TestMkdb::clientDatabaseRecordsItsNameOrder()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("bin"));
    const QString schema = dir.filePath(QStringLiteral("TQ_Assur.sql"));
    writeFile(schema, "CREATE TABLE IF NOT EXISTS t (Id INTEGER PRIMARY KEY, Nom TEXT(50) COLLATE NAME);"
                      "CREATE INDEX IF NOT EXISTS idxNom ON t (Nom); INSERT INTO t (Nom) VALUES ('Øberg'), ('Oberg');");
    QProcess mkdb;
    mkdb.start(QStringLiteral(BREVIO_MKDB), {"--folder", program, "--db", "TQ_Assur.mdb", "--schema", schema});
    QVERIFY(mkdb.waitForFinished(60000));
    QVERIFY2(mkdb.exitStatus() == QProcess::NormalExit && mkdb.exitCode() == 0,
             mkdb.readAllStandardError().constData());
    const QString path = QDir(program).filePath(QStringLiteral("TQ_Assur.mdb"));
    const auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        db::Connection cn;
        // Read mode keeps this check from changing the file before its bytes are taken below.
        cn.Open(db::dataSource(path, QStringLiteral("tqzm58")) + QStringLiteral(";Mode=Read"));
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT version, collator, fingerprint FROM brevio_name_order"), cn);
        QCOMPARE(rs.RecordCount(), 1);
        const db::NameOrderIdentity own = db::nameOrderIdentity();
        QCOMPARE(rs.value("version").toInt(), own.version);
        QCOMPARE(rs.text("collator"), own.collator);
        QCOMPARE(rs.text("fingerprint"), own.fingerprint);
    }
    // Taken once the reading connection is closed and before the first ordinary opening, which is
    // the one under test.
    const QByteArray made = bytes();
    {
        // The block closes the connection before the second comparison, so that anything written
        // on closing would be seen as well.
        db::Connection cn;
        cn.Open(db::dataSource(path, QStringLiteral("tqzm58")));
    }
    QVERIFY(bytes() == made);
}

QTEST_GUILESS_MAIN(TestMkdb)
#include "tst_mkdb.moc"
