/*
 * Runs the installation step from command line to finished files inside a temporary folder and
 * judges it by its return status, the files it leaves and the lines of its log. run hands
 * Form_Load a line of the form previous folder;new folder;user;language, while a fake operating
 * system supplies the version, the hot fixes and the users folder. init builds this setting and
 * cleanup takes it down for each data row, including the global state of Settings, Clock and
 * MessageBox. Many checks address log lines by position: start, command line and barcode come
 * first, then normally the operating system.
 */
#include "Clock.h"
#include "FakeOperatingSystem.h"
#include "KadrelLog.h"
#include "MessageBox.h"
#include "Settings.h"
#include "TestSupport.h"
#include "WarningSeen.h"
#include "db/Connection.h"
#include "frmKadrel.h"
#include "frmOstrin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

const QString Password = QStringLiteral("essai");
// The folder julie has to match the user name in the command lines, since the store is looked up
// under that user. With a file name added it reads, for instance,
// Users/julie/AppData/Local/VirtualStore/Program Files/Brevio/TQ_Assur.mdb.
const QString StoreBase = QStringLiteral("Users/julie/AppData/Local/VirtualStore/");

// Creates the folders on the way, so a test can name a path in a folder that does not exist yet. A
// failed open returns from this helper and not from its caller.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(content);
}

// The marker tells an absent file from an empty one, and the data of newInstallation uses it as
// the expected content when no database may appear.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The log gives folders with symbolic links resolved, and the temporary folder may lie behind one.
// The folder has to exist when this is called: for a path that does not, canonicalFilePath returns
// an empty string and only the slash remains.
QString canonicalFolder(const QString &path)
{
    return QFileInfo(path).canonicalFilePath() + '/';
}

QString modeOf(const QString &path)
{
    struct stat st {
    };
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    // The mask drops the file type and leaves the permission bits, written in octal: a file
    // readable and writable by its owner alone gives "600".
    return QString::number(st.st_mode & 0777, 8);
}

// A client database of the previous version: its representatives have no code yet. One of this
// version has it already.
void makeOldDatabase(const QString &path, bool upgradedBefore, bool withCode = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    db::Connection::Create(path, Password);
    db::Connection cn;
    cn.Open(db::dataSource(path, Password));
    cn.Execute(QStringLiteral("CREATE TABLE tblRepresentant (Re_NoRep INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "Re_Nom TEXT(50) COLLATE NAME, Re_Prenom TEXT(50) COLLATE NAME, Re_DtCree DATETIME)"));
    cn.Execute(QStringLiteral("INSERT INTO tblRepresentant (Re_Nom, Re_Prenom) VALUES (?, ?), (?, ?)"),
               {QStringLiteral("Représentant"), QStringLiteral("Officiel"), QStringLiteral("Tremblay"),
                QStringLiteral("Julie")});
    // Made after the insert and before the column is added, so the copy holds both representatives
    // but no Re_Code. This is the table an upgrade leaves behind.
    if (upgradedBefore)
        cn.Execute(QStringLiteral("CREATE TABLE tblRepresentantX AS SELECT * FROM tblRepresentant"));
    if (withCode)
        cn.Execute(QStringLiteral("ALTER TABLE tblRepresentant ADD COLUMN Re_Code TEXT(6)"));
}

}  // namespace

class TestKadrel : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that each data row gets a new, empty folder; destroying the object
    // deletes the folder with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Becomes the current system when constructed and withdraws itself when destroyed, so its
    // lifetime decides what a run sees.
    std::unique_ptr<FakeOperatingSystem> m_os;
    WarningSeen m_warning;

    QString at(const QString &relative) const { return m_dir->filePath(relative); }
    QString oldFolder() const { return at(QStringLiteral("old")); }
    QString newFolder() const { return at(QStringLiteral("new")); }

    // Uses a new form for each run, so a second run in the same test shares nothing with the first
    // but the files on disk. The tests expect 0 for success and 1 when a step failed or the line
    // was refused.
    int run(const QString &commandLine)
    {
        frmKadrel kadrel;
        return kadrel.Form_Load(commandLine);
    }
    // Gives, with the temporary folder as root, root/old;root/new;julie;F. It creates neither
    // folder; each test makes the ones its case needs.
    QString standardLine(const QString &language = QStringLiteral("F")) const
    {
        return oldFolder() + ';' + newFolder() + QStringLiteral(";julie;") + language;
    }

    // The messages of the log, without their date and time.
    QStringList messages() const
    {
        // Reading an absent log would give an empty list, on which last() and at() are not
        // allowed. The marker keeps those calls valid and makes the failure readable.
        if (!QFile::exists(QDir(newFolder()).filePath(QStringLiteral("Kadrel.log"))))
            return {QStringLiteral("<no log>")};
        return kadrelLogMessages(newFolder());
    }

    // The fixed lines by their position in the log. Position 1 is left blank because it holds the
    // command line, which differs from run to run; the callers ask for 0 and 2.
    QString header(int index) const
    {
        static const QStringList lines = {
            QStringLiteral(": Start installation."), QString(),
            QStringLiteral(": Barcode library is built into Brevio, nothing to register.")};
        return lines.at(index);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_os = std::make_unique<FakeOperatingSystem>();
        // Windows XP SP3 by default: the VirtualStore is not searched and no hot fix is asked for,
        // so tests about other matters deal with neither. Those that need them call setWindows
        // again.
        m_os->setWindows(QStringLiteral("5.1.2600"), 3);
        // Keeps the search of the users folder inside the temporary folder instead of the
        // machine's real profiles.
        m_os->users = at(QStringLiteral("Users"));
        // Clears the fields in place. The action set by expect holds a pointer to this member, so
        // its address must not change.
        m_warning = WarningSeen();
        // The databases' password is a setting of the program folder.
        writeFile(at(QStringLiteral("prog/Brevio.ini")), "[Database]\nPassword=" + Password.toUtf8() + "\n");
        Settings::setProgramFolder(at(QStringLiteral("prog")));
        MessageBox::enableTesting(true);
    }

    // Runs after each data row, also when a check failed and the test returned early, so global
    // state set by one test does not leak into the next.
    void cleanup()
    {
        MessageBox::enableTesting(false);
        Settings::setProgramFolder(QString());
        Clock::reset();
        // Must be emptied here and not left to the assignment in init: that would construct the
        // new system first and then destroy the old one, whose destructor would reset the current
        // system to null.
        m_os.reset();
        m_dir.reset();
    }

    // Nothing is created or written when the line cannot be used.
    void refusedCommandLine_data()
    {
        // QtTest calls a data function before init, when no temporary folder exists yet. The rows
        // therefore hold placeholders that the test itself replaces.
        QTest::addColumn<QString>("line");
        QTest::newRow("three fields") << QStringLiteral("{old};{new};julie");
        // The line leaves out the last folder's parent: of root/missing/new, the folder missing
        // does not exist. The run must refuse this and not create the whole path.
        QTest::newRow("parent of the new folder missing") << QStringLiteral("{old};{root}/missing/new;julie;F");
        // Resolved, this path is the ordinary new folder, so it is the two dots themselves that
        // get the line refused, not the place they lead to.
        QTest::newRow("new folder climbs out") << QStringLiteral("{old};{root}/old/../new;julie;F");
        QTest::newRow("new folder climbs out, Windows separators")
            << QStringLiteral("{old};{root}\\old\\..\\new;julie;F");
        QTest::newRow("previous folder climbs out") << QStringLiteral("{root}/new/../old;{new};julie;F");
        // The user name becomes a folder name in the path to the VirtualStore, so it is held to
        // the same rule as the folders.
        QTest::newRow("user name climbs out") << QStringLiteral("{old};{new};../../etc;F");
    }
    void refusedCommandLine()
    {
        QFETCH(QString, line);
        // The previous folder exists, so the check at the end can prove that a refused run wrote
        // nothing into it either.
        QDir().mkpath(oldFolder());
        line.replace(QStringLiteral("{old}"), oldFolder())
            .replace(QStringLiteral("{new}"), newFolder())
            .replace(QStringLiteral("{root}"), m_dir->path());
        QCOMPARE(run(line), 1);
        QVERIFY(!QFileInfo::exists(newFolder()));
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("missing"))));
        QCOMPARE(QDir(oldFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Fields beyond the fourth are ignored; a second run appends to the first one's log.
    void runsAppendTheirLog_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("previousSuffix");
        QTest::newRow("four fields") << QString() << QString();
        QTest::newRow("five fields") << QStringLiteral(";surplus") << QString();
        QTest::newRow("previous folder with trailing separator") << QString() << QStringLiteral("/");
        QTest::newRow("previous folder with Windows separator") << QString() << QStringLiteral("\\");
    }
    void runsAppendTheirLog()
    {
        QFETCH(QString, extra);
        QFETCH(QString, previousSuffix);
        QDir().mkpath(oldFolder());
        // The content is no database, yet the run returns 0: a supplied database is put in place
        // without being opened or upgraded.
        writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "empty");
        const QString line = oldFolder() + previousSuffix + ';' + newFolder() + QStringLiteral(";julie;F") + extra;
        QCOMPARE(run(line), 0);
        QCOMPARE(run(line), 0);
        // Six lines for a first run, eleven after the second: the line about the supplied database
        // is not repeated. The command line is logged as it was given, extra field and trailing
        // separator included.
        const QStringList firstRun = {
            header(0),
            QStringLiteral(": Command line = ") + line,
            header(2),
            QStringLiteral(": Installed on this OS : Windows XP Service Pack 3"),
            QStringLiteral(": Source path or file doesn't exists, so, there's no previous version."),
            QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to TQ_Assur.mdb."),
        };
        // The second run finds the database in place and leaves it.
        QCOMPARE(messages(), firstRun + firstRun.mid(0, 5));
    }

    void logLineStartsWithDateAndTime()
    {
        // Date and time are written by the default locale, so the test fixes it: Canadian French
        // gives 2026-03-05 and 14 h 07 min 09 s.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
        const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));
        Clock::setNow(moment);
        run(standardLine());
        // Restored before the first check, because a failing check returns at once and would leave
        // the French locale to the tests after it. The clock is reset in cleanup.
        QLocale::setDefault(QLocale::c());
        // Read as raw bytes because messages() cuts off the very part under test, and splits the
        // text at the CR LF that has to end the line.
        QFile f(QDir(newFolder()).filePath(QStringLiteral("Kadrel.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The short date, a blank, the full time without a time zone.
        const QString expected = QStringLiteral("2026-03-05 14 h 07 min 09 s: Start installation.\r\n");
        QCOMPARE(QString::fromLocal8Bit(f.readLine()), expected);
    }

    void newInstallation_data()
    {
        QTest::addColumn<bool>("databaseThere");
        QTest::addColumn<bool>("suppliedThere");
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QString>("lastMessage");
        QTest::addColumn<int>("status");
        // Also the last line when the database is already there, since nothing follows it in that
        // case.
        const QString none = QStringLiteral(": Source path or file doesn't exists, so, there's no previous version.");
        QTest::newRow("supplied database put in place")
            << false << true << QByteArray("supplied")
            << QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to TQ_Assur.mdb.") << 0;
        QTest::newRow("database already there") << true << true << QByteArray("in place") << none << 0;
        // With neither database present the run ends with status 1 and creates no TQ_Assur.mdb.
        QTest::newRow("supplied database missing")
            << false << false << QByteArray("<missing>")
            << QStringLiteral(": Error in FileRename : File not found: V2_0_TQ_Assur.mdb") << 1;
    }
    void newInstallation()
    {
        QFETCH(bool, databaseThere);
        QFETCH(bool, suppliedThere);
        QDir().mkpath(newFolder());
        if (databaseThere)
            writeFile(at(QStringLiteral("new/TQ_Assur.mdb")), "in place");
        if (suppliedThere)
            writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "supplied");
        // No previous folder at all.
        QTEST(run(standardLine()), "status");
        QTEST(readBytes(at(QStringLiteral("new/TQ_Assur.mdb"))), "database");
        QTEST(messages().last(), "lastMessage");
        // The log speaks of renaming, yet the supplied file has to remain under its own name with
        // its content unchanged.
        if (suppliedThere)
            QCOMPARE(readBytes(at(QStringLiteral("new/V2_0_TQ_Assur.mdb"))), QByteArray("supplied"));
    }

    // The main path of an upgrade: the previous database is copied to the new folder, the original
    // becomes the .bak, and the copy gains the Re_Code column.
    void carryOver()
    {
        const QString previous = at(QStringLiteral("old/TQ_Assur.mdb"));
        makeOldDatabase(previous, false);
        // Taken before the run, since afterwards these bytes are to be found in the .bak and no
        // longer under the old name.
        const QByteArray before = readBytes(previous);
        // An earlier backup stands in the way on purpose; the run has to replace it with the
        // database just carried over.
        writeFile(at(QStringLiteral("old/TQ_Assur.bak")), "earlier backup");
        QDir().mkpath(newFolder());
        writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "supplied");

        QCOMPARE(run(standardLine()), 0);

        // Skips the four opening lines: start, command line, barcode and operating system.
        QCOMPARE(messages().mid(4),
                 QStringList({
                     QStringLiteral(": Source path = ") + canonicalFolder(oldFolder()) + QStringLiteral("TQ_Assur.mdb"),
                     QStringLiteral(": Destination path = ") + canonicalFolder(newFolder()),
                     QStringLiteral(": File copied successfully."),
                     QStringLiteral(": Column \"Re_Code\" added successfully in table "
                                    "\"tblRepresentant\"."),
                 }));
        QVERIFY(!QFileInfo::exists(previous));
        QCOMPARE(readBytes(at(QStringLiteral("old/TQ_Assur.bak"))), before);
        // A supplied database is left alone when a previous one is carried over.
        QCOMPARE(readBytes(at(QStringLiteral("new/V2_0_TQ_Assur.mdb"))), QByteArray("supplied"));

        db::Connection cn;
        cn.Open(at(QStringLiteral("new/TQ_Assur.mdb")) + db::passwordClause(Password));
        const db::ColumnType code = cn.columnType(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code"));
        QCOMPARE(int(code.kind), int(db::ColumnKind::Text));
        QCOMPARE(code.width, 6);
        // This table did not exist before the run: the upgrade itself makes it as a copy of the
        // representatives, so both rows have to be in it.
        QCOMPARE(TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblRepresentantX")), 2);
        QCOMPARE(TestSupport::firstRow(cn, QStringLiteral("SELECT Re_Prenom FROM tblRepresentantX WHERE Re_Nom = ?"),
                                       {QStringLiteral("Tremblay")})
                     .value(QStringLiteral("Re_Prenom"))
                     .toString(),
                 QStringLiteral("Julie"));
        // The new database stays its owner's alone, as the previous one was.
        QCOMPARE(QFile::permissions(at(QStringLiteral("new/TQ_Assur.mdb"))) & (QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    void databaseUpgradedBefore()
    {
        // The copied table exists but the column does not. The upgrade fails on creating
        // tblRepresentantX a second time, and the log has to name that table.
        makeOldDatabase(at(QStringLiteral("old/TQ_Assur.mdb")), true);
        QCOMPARE(run(standardLine()), 1);
        QVERIFY(messages().last().startsWith(QStringLiteral(": Error in AddColumnRepresentant : ")));
        QVERIFY(messages().last().contains(QStringLiteral("tblRepresentantX")));
        db::Connection cn;
        cn.Open(at(QStringLiteral("new/TQ_Assur.mdb")) + db::passwordClause(Password));
        // The column would be of kind Text had it been added, so the failure has to come before
        // the table is altered.
        QCOMPARE(int(cn.columnType(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code")).kind),
                 int(db::ColumnKind::Untyped));
    }

    // Installed again over a database of this version: nothing to add, and nothing failed.
    void databaseWithItsCodeAlready_data()
    {
        QTest::addColumn<bool>("upgradedBefore");
        QTest::newRow("as this version ships it") << false;
        QTest::newRow("upgraded by an earlier run") << true;
    }
    void databaseWithItsCodeAlready()
    {
        QFETCH(bool, upgradedBefore);
        // Both rows have Re_Code. In the second, tblRepresentantX exists too, which made
        // databaseUpgradedBefore fail; here the column must be found before any attempt to create
        // that table.
        makeOldDatabase(at(QStringLiteral("old/TQ_Assur.mdb")), upgradedBefore, true);
        const QByteArray before = readBytes(at(QStringLiteral("old/TQ_Assur.mdb")));
        QCOMPARE(run(standardLine()), 0);
        // Starts at the seventh line, after the source and destination paths at positions 4 and 5.
        QCOMPARE(messages().mid(6), QStringList({QStringLiteral(": File copied successfully."),
                                                 QStringLiteral(": Column \"Re_Code\" already present in table "
                                                                "\"tblRepresentant\", nothing to add.")}));
        // Equal byte for byte: looking for the column must not write to the copy.
        QCOMPARE(readBytes(at(QStringLiteral("new/TQ_Assur.mdb"))), before);
        QCOMPARE(readBytes(at(QStringLiteral("old/TQ_Assur.bak"))), before);
    }

    // A file that opens as no database, or not with the setting's password, is said to be so
    // without naming one cause only; one cut short (a full disk, a copy broken off) cannot be read.
    // Either is told in the log's English, whatever the run's language.
    void unopenableDatabase_data()
    {
        QTest::addColumn<QString>("previous");
        // Ignored by the first two rows. As the row names have it, 4096 bytes are exactly the
        // first page, so 6000 keeps that page and 1904 bytes of the second.
        QTest::addColumn<int>("keptBytes");  // of a database cut short
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("description");
        const QString unopenable =
            QStringLiteral("TQ_Assur.mdb could not be opened as a database (wrong password or damaged file)");
        const QString unreadable = QStringLiteral("The database \"TQ_Assur.mdb\" cannot be read.");
        QTest::newRow("damaged file") << "damaged" << 0 << "F" << unopenable;
        QTest::newRow("other password") << "other password" << 0 << "F" << unopenable;
        QTest::newRow("English run, first page only") << "cut short" << 4096 << "A" << unreadable;
        QTest::newRow("English run, cut inside the second page") << "cut short" << 6000 << "A" << unreadable;
        QTest::newRow("French run, first page only") << "cut short" << 4096 << "F" << unreadable;
        QTest::newRow("French run, cut inside the second page") << "cut short" << 6000 << "F" << unreadable;
    }
    void unopenableDatabase()
    {
        QFETCH(QString, previous);
        QFETCH(int, keptBytes);
        QFETCH(QString, language);
        QFETCH(QString, description);
        const QString path = at(QStringLiteral("old/TQ_Assur.mdb"));
        if (previous == "damaged") {
            writeFile(path, QByteArray(8192, '\x5a'));
        } else {
            makeOldDatabase(path, false);
            // The database has already been created with the usual password; changing the setting
            // afterwards makes the two disagree.
            if (previous == "other password")
                writeFile(at(QStringLiteral("prog/Brevio.ini")), "[Database]\nPassword=autre\n");
            if (previous == "cut short") {
                // Makes sure the file really gets shorter: resizing to more than its size would
                // extend it instead, and the row would test something else.
                QVERIFY(readBytes(path).size() > keptBytes);
                QVERIFY(QFile::resize(path, keptBytes));
            }
        }
        // Taken after the damage, because the run must copy the file in just that state.
        const QByteArray before = readBytes(path);
        QCOMPARE(run(standardLine(language)), 1);
        QCOMPARE(messages().last(), QStringLiteral(": Error in AddColumnRepresentant : ") + description);
        // The copy comes before the upgrade, so the new folder holds the file unchanged even
        // though the run returned 1.
        QCOMPARE(readBytes(at(QStringLiteral("new/TQ_Assur.mdb"))), before);
    }

    // The log and the databases a run writes are their owner's alone, whatever the old ones allowed.
    void filesAreOwnersOnly_data()
    {
        QTest::addColumn<bool>("carryOver");
        QTest::newRow("carried over") << true;
        QTest::newRow("new installation") << false;
    }
    void filesAreOwnersOnly()
    {
        QFETCH(bool, carryOver);
        // With this mask a file created with the usual mode 666 ends up as 644, so a result of 600
        // proves that the run restricts the files itself, whatever mask the tests were started
        // with.
        const mode_t saved = umask(022);
        // Puts the mask back on every way out, also when a failing check returns early; the mask
        // belongs to the whole process.
        const auto restore = qScopeGuard([&] { umask(saved); });
        const QString source =
            carryOver ? at(QStringLiteral("old/TQ_Assur.mdb")) : at(QStringLiteral("new/V2_0_TQ_Assur.mdb"));
        makeOldDatabase(source, false);
        // The source is readable by all, mode 644. Were its permissions simply copied along with
        // it, the check for 600 below would fail.
        QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
        QDir().mkpath(newFolder());

        QCOMPARE(run(standardLine()), 0);

        QCOMPARE(modeOf(at(QStringLiteral("new/Kadrel.log"))), QStringLiteral("600"));
        QCOMPARE(modeOf(at(QStringLiteral("new/TQ_Assur.mdb"))), QStringLiteral("600"));
        // The backup has to be 600 as well, although it stems from a file that was 644.
        if (carryOver)
            QCOMPARE(modeOf(at(QStringLiteral("old/TQ_Assur.bak"))), QStringLiteral("600"));
    }

    // A field's line break shows in its line and starts none: every line of the log is the run's.
    void lineBreakInAFieldIsVisible_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("written");
        // The text after the break imitates a dated log line; it has to stay within the command
        // line's own entry.
        QTest::newRow("line feed") << "julie\n01/01/2026 00:00:00: Forged."
                                   << "julie<LF>01/01/2026 00:00:00: Forged.";
        QTest::newRow("carriage return and line feed") << "julie\r\n: Forged."
                                                       << "julie<CR><LF>: Forged.";
        QTest::newRow("carriage return") << "julie\r: Forged."
                                         << "julie<CR>: Forged.";
    }
    void lineBreakInAFieldIsVisible()
    {
        QFETCH(QString, user);
        QFETCH(QString, written);
        QDir().mkpath(newFolder());
        writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "supplied");
        QCOMPARE(run(oldFolder() + ';' + newFolder() + ';' + user + QStringLiteral(";F")), 0);
        QFile f(at(QStringLiteral("new/Kadrel.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromLocal8Bit(f.readAll());
        // The same six lines as any first installation with a supplied database. A break let
        // through from the user name would make the count of one of the two characters seven.
        QCOMPARE(log.count('\n'), 6);
        QCOMPARE(log.count('\r'), 6);
        QCOMPARE(messages().at(1), QStringLiteral(": Command line = ") + oldFolder() + ';' + newFolder() + ';' + written
                                       + QStringLiteral(";F"));
    }

    void wrongPasswordLeavesTheCopy()
    {
        makeOldDatabase(at(QStringLiteral("old/TQ_Assur.mdb")), false);
        const QByteArray before = readBytes(at(QStringLiteral("old/TQ_Assur.mdb")));
        // Written after the database was made, so the run tries this password on a database that
        // has another.
        writeFile(at(QStringLiteral("prog/Brevio.ini")), "[Database]\nPassword=autre\n");
        QCOMPARE(run(standardLine()), 1);
        QVERIFY(messages().last().startsWith(QStringLiteral(": Error in AddColumnRepresentant : ")));
        // The password tried must not appear in the log's error text.
        QVERIFY(!messages().last().contains(QStringLiteral("autre")));
        QCOMPARE(readBytes(at(QStringLiteral("new/TQ_Assur.mdb"))), before);
    }

    // The same folder named twice: the only database is backed up, never deleted.
    void sameFolderKeepsTheDatabase_data()
    {
        // The second folder is the first one with this suffix, so comparing the two as plain text
        // would find them equal in the first row alone. A single dot is accepted, unlike the two
        // dots refused in refusedCommandLine.
        QTest::addColumn<QString>("newSuffix");
        QTest::newRow("same text") << QString();
        QTest::newRow("trailing separator") << QStringLiteral("/");
        QTest::newRow("through a dot") << QStringLiteral("/./");
    }
    void sameFolderKeepsTheDatabase()
    {
        QFETCH(QString, newSuffix);
        makeOldDatabase(at(QStringLiteral("new/TQ_Assur.mdb")), false);
        const QByteArray before = readBytes(at(QStringLiteral("new/TQ_Assur.mdb")));
        QCOMPARE(run(newFolder() + ';' + newFolder() + newSuffix + QStringLiteral(";julie;F")), 0);
        // The original bytes are in the .bak while TQ_Assur.mdb, checked next, is the upgraded
        // one. Both lie in the same folder here, so moving the original away must not take the
        // working database with it.
        QCOMPARE(readBytes(at(QStringLiteral("new/TQ_Assur.bak"))), before);
        db::Connection cn;
        cn.Open(at(QStringLiteral("new/TQ_Assur.mdb")) + db::passwordClause(Password));
        QCOMPARE(int(cn.columnType(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code")).kind),
                 int(db::ColumnKind::Text));
    }

    void readOnlyPreviousDatabaseIsKept()
    {
        const QString previous = at(QStringLiteral("old/TQ_Assur.mdb"));
        makeOldDatabase(previous, false);
        // Readable, so the copy and the backup succeed, but marked read-only, so the original must
        // not be removed.
        QVERIFY(QFile::setPermissions(previous, QFileDevice::ReadOwner));
        // A failed step makes the status 1 without stopping the run: the error is logged on the
        // way and adding the column is still the last message.
        QCOMPARE(run(standardLine()), 1);
        const QStringList seen = messages();
        QVERIFY(seen.contains(QStringLiteral(": Error in FileRename : Permission denied: TQ_Assur.mdb is read-only")));
        QCOMPARE(seen.last(), QStringLiteral(": Column \"Re_Code\" added successfully in table \"tblRepresentant\"."));
        // Both the original and its backup exist afterwards.
        QVERIFY(QFileInfo::exists(previous));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("old/TQ_Assur.bak"))));
    }

    void failedCopyEndsTheRun()
    {
        makeOldDatabase(at(QStringLiteral("old/TQ_Assur.mdb")), false);
        const QByteArray before = readBytes(at(QStringLiteral("old/TQ_Assur.mdb")));
        // Something the copy cannot replace stands in the way.
        writeFile(at(QStringLiteral("new/TQ_Assur.mdb/keep")), "x");
        // Here the failure does end the run: the error is the last line, and neither backup nor
        // upgrade follows a copy that did not succeed.
        QCOMPARE(run(standardLine()), 1);
        QVERIFY(messages().last().startsWith(QStringLiteral(": Error in Form_Load : ")));
        QCOMPARE(readBytes(at(QStringLiteral("old/TQ_Assur.mdb"))), before);
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("old/TQ_Assur.bak"))));
        // Hidden files are listed too, so a partial copy under a dotted name would show up. The
        // folder named TQ_Assur.mdb is not listed, as only files are.
        QCOMPARE(QDir(newFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Kadrel.log")}));
    }

    // Which copy of the previous database is carried over.
    void sourceChoice_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("storeFile");  // under the VirtualStore; "" for none
        QTest::addColumn<bool>("previousExists");
        QTest::addColumn<bool>("previousHasDatabase");
        QTest::addColumn<QString>("expected");  // "store", "previous" or "none"
        // Relative to the user's VirtualStore. Each row places a copy there, so a result other
        // than "store" means that it was passed over, not that there was none.
        const QString pf = QStringLiteral("Program Files/Brevio/TQ_Assur.mdb");
        QTest::newRow("store wins over previous") << "6.1.7601"
                                                  << "new" << pf << true << true << "store";
        QTest::newRow("store, previous folder empty") << "6.0.6002"
                                                      << "new" << pf << true << false << "store";
        // The store's copy does not count when the previous folder itself does not exist.
        QTest::newRow("previous folder missing") << "6.1.7601"
                                                 << "new" << pf << false << false << "none";
        QTest::newRow("XP looks at previous only") << "5.1.2600"
                                                   << "new" << pf << true << true << "previous";
        QTest::newRow("XP, previous folder empty") << "5.1.2600"
                                                   << "new" << pf << true << false << "none";
        QTest::newRow("newer than 7") << "10.0.19045"
                                      << "new" << pf << true << true << "store";
        // The x86 branch of the store is searched when the new folder's path contains x86, in
        // lower case too; the next row has the same store file without it and falls back to the
        // previous folder.
        QTest::newRow("x86 in lower case") << "6.1.7601"
                                           << "app (x86)"
                                           << "Program Files (x86)/Brevio/TQ_Assur.mdb" << true << true << "store";
        QTest::newRow("x86 store unused without x86")
            << "6.1.7601"
            << "new"
            << "Program Files (x86)/Brevio/TQ_Assur.mdb" << true << true << "previous";
        QTest::newRow("hidden folder not searched")
            << "6.1.7601"
            << "new"
            << "Program Files/.Brevio/TQ_Assur.mdb" << true << true << "previous";
        // The name is matched with its case, so tq_assur.mdb is not taken for TQ_Assur.mdb.
        QTest::newRow("name differing in case") << "6.1.7601"
                                                << "new"
                                                << "Program Files/Brevio/tq_assur.mdb" << true << true << "previous";
        QTest::newRow("nearest copy") << "6.1.7601"
                                      << "new"
                                      << "Program Files/TQ_Assur.mdb" << true << true << "store";
    }
    void sourceChoice()
    {
        QFETCH(QString, version);
        QFETCH(QString, newName);
        QFETCH(QString, storeFile);
        QFETCH(bool, previousExists);
        QFETCH(bool, previousHasDatabase);
        QFETCH(QString, expected);
        // Service pack 1 keeps Windows 7 from asking for the hot fix, so no warning interrupts
        // these rows.
        m_os->setWindows(version, 1);
        if (previousExists)
            QDir().mkpath(oldFolder());
        if (previousHasDatabase)
            writeFile(at(QStringLiteral("old/TQ_Assur.mdb")), "previous");
        const QString store = at(StoreBase + storeFile);
        writeFile(store, "store");
        const QString target = at(newName);
        QDir().mkpath(target);
        writeFile(QDir(target).filePath(QStringLiteral("V2_0_TQ_Assur.mdb")), "supplied");

        // The status is ignored: the files hold plain words instead of databases, so the upgrade
        // of a carried-over copy fails. Only the choice of the source matters, and the word found
        // in the copy tells it.
        run(oldFolder() + ';' + target + QStringLiteral(";julie;F"));

        QFile copied(QDir(target).filePath(QStringLiteral("TQ_Assur.mdb")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        const QByteArray content = copied.readAll();
        if (expected == QLatin1String("store")) {
            QCOMPARE(content, QByteArray("store"));
            QVERIFY(!QFileInfo::exists(store));
            // The backup is made beside the file that was carried over, in the store and not in
            // the previous folder.
            QCOMPARE(readBytes(QFileInfo(store).absolutePath() + QStringLiteral("/TQ_Assur.bak")), QByteArray("store"));
            // The copy in the previous folder is left as it was.
            if (previousHasDatabase)
                QCOMPARE(readBytes(at(QStringLiteral("old/TQ_Assur.mdb"))), QByteArray("previous"));
        } else if (expected == QLatin1String("previous")) {
            QCOMPARE(content, QByteArray("previous"));
            QVERIFY(QFileInfo::exists(store));
        } else {
            QCOMPARE(content, QByteArray("supplied"));
            QVERIFY(QFileInfo::exists(store));
        }
    }

    void fileSearch_data()
    {
        QTest::addColumn<QStringList>("files");
        // An empty text means a match in the root itself, so a search without a match needs a mark
        // of its own.
        QTest::addColumn<QString>("found");  // relative to the root; "-" for none
        // The search goes level by level: a match one folder down wins over a deeper one, even
        // when the deeper one comes first by name, as the next row shows.
        QTest::newRow("depth 1 before depth 2") << QStringList{"a/TQ_Assur.mdb", "b/c/TQ_Assur.mdb"} << "a/";
        QTest::newRow("depth 1 whatever the names") << QStringList{"z/TQ_Assur.mdb", "a/b/TQ_Assur.mdb"} << "z/";
        QTest::newRow("in the root itself") << QStringList{"TQ_Assur.mdb", "a/TQ_Assur.mdb"} << "";
        QTest::newRow("deep") << QStringList{"a/b/c/d/e/TQ_Assur.mdb"} << "a/b/c/d/e/";
        // writeFile turns TQ_Assur.mdb into a folder here, and the search has to go on to the real
        // file in k.
        QTest::newRow("a folder of that name is no match") << QStringList{"TQ_Assur.mdb/x", "k/TQ_Assur.mdb"} << "k/";
        QTest::newRow("none") << QStringList{"a/TQ_Assur.bak"} << "-";
    }
    void fileSearch()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        for (const QString &f : files)
            writeFile(at(QStringLiteral("root/") + f), "x");
        frmKadrel kadrel;
        const QString result = kadrel.FileSearch(at(QStringLiteral("root")), QStringLiteral("TQ_Assur.mdb"));
        // The result is the folder that holds the file, with its trailing slash and without the
        // file name: a file in root/a gives root/a/.
        QCOMPARE(result, found == QLatin1String("-") ? QString() : at(QStringLiteral("root/")) + found);
        // A start folder that does not exist gives an empty string and no error.
        QCOMPARE(kadrel.FileSearch(at(QStringLiteral("nowhere")), QStringLiteral("TQ_Assur.mdb")), QString());
    }

    void operatingSystems_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("servicePack");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("vistaOrLater");
        QTest::addColumn<bool>("warning");
        // The warning belongs to version 6.1 without a service pack; with service pack 1 it is
        // gone. A service pack of 0 adds nothing to the logged text.
        QTest::newRow("7") << "6.1.7600" << 0 << "Windows 7" << true << true;
        QTest::newRow("7 SP1") << "6.1.7601" << 1 << "Windows 7 Service Pack 1" << true << false;
        QTest::newRow("Vista") << "6.0.6000" << 0 << "Windows Vista" << true << false;
        QTest::newRow("2003 SP2") << "5.2.3790" << 2 << "Windows 2003 Service Pack 2" << false << false;
        QTest::newRow("XP SP3") << "5.1.2600" << 3 << "Windows XP Service Pack 3" << false << false;
        QTest::newRow("2000") << "5.0.2195" << 4 << "Windows 2000 Service Pack 4" << false << false;
        QTest::newRow("NT 4.0") << "4.0.1381" << 6 << "Windows NT 4.0 Service Pack 6" << false << false;
        // From here on no Windows name is known for the version and the text is the general one,
        // but the version still counts as Vista or later.
        QTest::newRow("8.1") << "6.3.9600" << 0 << "Windows ME or other or newer than Win7" << true << false;
        QTest::newRow("10") << "10.0.19045" << 0 << "Windows ME or other or newer than Win7" << true << false;
        QTest::newRow("not Windows") << "" << 0 << "Debian GNU/Linux 12 (bookworm)" << false << false;
    }
    void operatingSystems()
    {
        QFETCH(QString, version);
        QFETCH(int, servicePack);
        QFETCH(bool, vistaOrLater);
        QFETCH(bool, warning);
        if (version.isEmpty()) {
            OperatingSystemProvider::OperatingSystemRow row;
            row.Windows = false;
            // The number 12 is higher than Vista's 6.0, so this row shows that the version is not
            // judged unless the system is Windows. The caption is logged as it stands.
            row.Version = QStringLiteral("12");
            row.Caption = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
            m_os->rows = {row};
        } else {
            m_os->setWindows(version, servicePack);
        }
        writeFile(at(QStringLiteral("old/TQ_Assur.mdb")), "previous");
        // A different content in each place makes the decision visible from outside: the store's
        // copy is carried over from Vista on, the previous folder's before that.
        writeFile(at(StoreBase + QStringLiteral("Program Files/Brevio/TQ_Assur.mdb")), "store");
        // Set before the run, because the warning is shown and closed while Form_Load is still at
        // work.
        m_warning.expect();
        run(standardLine());
        QFETCH(QString, text);
        QCOMPARE(messages().at(3), QStringLiteral(": Installed on this OS : ") + text);
        QCOMPARE(readBytes(at(QStringLiteral("new/TQ_Assur.mdb"))),
                 vistaOrLater ? QByteArray("store") : QByteArray("previous"));
        QCOMPARE(m_warning.count, warning ? 1 : 0);
        // The hot fixes are asked for once, and just on the system that may need the warning.
        QCOMPARE(m_os->hotFixQueries, warning ? 1 : 0);
    }

    void noOperatingSystemRow()
    {
        // Without a row the run writes no line for the operating system, so the source path moves
        // up to position 3, and the store is not searched.
        m_os->rows.clear();
        writeFile(at(QStringLiteral("old/TQ_Assur.mdb")), "previous");
        writeFile(at(StoreBase + QStringLiteral("Program Files/Brevio/TQ_Assur.mdb")), "store");
        run(standardLine());
        QCOMPARE(messages().at(3),
                 QStringLiteral(": Source path = ") + canonicalFolder(oldFolder()) + QStringLiteral("TQ_Assur.mdb"));
    }

    void hotFix_data()
    {
        QTest::addColumn<QStringList>("hotFixes");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::newRow("listed") << QStringList{"KB976902", "KB980681"} << "F" << true << ""
                                << "";
        QTest::newRow("listed in lower case") << QStringList{"kb980681"} << "F" << true << ""
                                              << "";
        // The empty entry among the hot fixes must be passed over without harm.
        QTest::newRow("missing, English") << QStringList{"KB976902", QString()} << "A" << false << "Windows 7 HotFix"
                                          << "Continue";
        QTest::newRow("missing, a in lower case") << QStringList() << "a" << false << "Windows 7 HotFix"
                                                  << "Continue";
        QTest::newRow("missing, French") << QStringList() << "F" << false << "Mise à jour Windows 7"
                                         << "Continuer";
        QTest::newRow("missing, empty code") << QStringList() << "" << false << "Mise à jour Windows 7"
                                             << "Continuer";
        QTest::newRow("missing, other code") << QStringList() << "E" << false << "Mise à jour Windows 7"
                                             << "Continuer";
    }
    void hotFix()
    {
        QFETCH(QStringList, hotFixes);
        QFETCH(QString, language);
        QFETCH(bool, installed);
        // The one system in operatingSystems for which the hot fixes are looked up.
        m_os->setWindows(QStringLiteral("6.1.7600"), 0);
        m_os->hotFixes = hotFixes;
        QDir().mkpath(newFolder());
        writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "supplied");
        m_warning.expect();
        QCOMPARE(run(standardLine(language)), 0);
        const QStringList seen = messages();
        // Compares two truth values, so the line has to be there when the hot fix is installed and
        // must not be there when it is missing.
        QCOMPARE(seen.at(4) == QLatin1String(": HotFix KB980681 is installed"), installed);
        // The run goes on after the warning, with no line for the missing hot fix.
        QCOMPARE(seen.at(installed ? 5 : 4),
                 QStringLiteral(": Source path or file doesn't exists, so, there's no previous version."));
        QCOMPARE(m_warning.count, installed ? 0 : 1);
        if (!installed) {
            QTEST(m_warning.caption, "caption");
            QTEST(m_warning.button, "button");
            QVERIFY(m_warning.onTop);
        }
        // Each warning noted is the one dialog shown; any further message box would make the
        // numbers differ.
        QVERIFY(MessageBox::shown().size() == m_warning.count);
    }

    void failingChecks_data()
    {
        QTest::addColumn<bool>("failOs");
        QTest::addColumn<QString>("line");
        // The failed query takes the place of the line it should have led to: position 3 for the
        // operating system, position 4, after the system's line, for the hot fixes.
        QTest::newRow("operating system") << true << ": Error in IsVistaOrWin7 : Not found";
        QTest::newRow("hot fixes") << false << ": Error in Win7HotFix : Invalid class";
    }
    void failingChecks()
    {
        QFETCH(bool, failOs);
        m_os->setWindows(QStringLiteral("6.1.7600"), 0);
        m_os->failOs = failOs;
        // Exactly one of the two queries fails in each row.
        m_os->failHotFix = !failOs;
        QDir().mkpath(newFolder());
        writeFile(at(QStringLiteral("new/V2_0_TQ_Assur.mdb")), "supplied");
        m_warning.expect();
        // The status is 1, yet the run goes on to its end and still puts the supplied database in
        // place.
        QCOMPARE(run(standardLine()), 1);
        const QStringList seen = messages();
        QTEST(seen.at(failOs ? 3 : 4), "line");
        QCOMPARE(seen.last(),
                 QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to TQ_Assur.mdb."));
        // A query that failed is not taken for a missing hot fix, so no warning appears.
        QCOMPARE(m_warning.count, 0);
        // When the version is unknown the hot fixes are not asked for at all.
        QCOMPARE(m_os->hotFixQueries, failOs ? 0 : 1);
    }
};

QTEST_MAIN(TestKadrel)
#include "tst_kadrel.moc"
