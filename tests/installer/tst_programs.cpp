/*
 * Starts the built kadrel executable as a child process and judges it from outside: exit code,
 * standard error, log and the files it leaves. The tests go through kadrel(), which keeps the
 * error text in m_stderr for the checks that follow. They share one temporary folder, so each
 * works in subfolders of its own and relies on the others not creating what it expects to be
 * absent. The databases must have been built beside the executable beforehand.
 */
#include "KadrelLog.h"
#include "Settings.h"
#include "TestSupport.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/prctl.h>

namespace {

// Root writes into any folder; the installer's user does not. In the started program only: the
// privilege leaves the bounding set, which its start does not give back.
void withoutOverride()
{
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// The one line the program itself wrote on its standard error; Qt may add its own notices.
QStringList ownLines(const QString &stderrText)
{
    // The prefix test also drops the empty piece that split() leaves after the last line break.
    QStringList out;
    for (const QString &line : stderrText.split('\n'))
        if (line.startsWith(QStringLiteral("kadrel")))
            out << line;
    return out;
}

}  // namespace

// The kadrel program as the installer starts it.
class TestPrograms : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so what one test writes is still there for the next. No
    // test may create "old" directly in it: newInstallation() counts on finding no previous
    // version there.
    QTemporaryDir m_dir;

    // Standard error of the latest kadrel() call; the next call overwrites it.
    QString m_stderr;

    enum class Display { Offscreen, None };
    // Returns the program's exit code, or -1 if it didn't start, crashed or ran longer than 60
    // seconds. The tests expect 0 or 1, so -1 fails in each of them.
    int kadrel(const QStringList &arguments, Display display = Display::Offscreen, const QString &folder = QString(),
               bool asUser = false)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display == Display::Offscreen) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            // The child would otherwise inherit these from the desktop the tests run on and could
            // still find a display.
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        p.setProcessEnvironment(env);
        // Relative folders in the command line are resolved against this one.
        if (!folder.isEmpty())
            p.setWorkingDirectory(folder);
        // The modifier runs in the child after the fork and before the program is loaded, so the
        // test process keeps its own privileges.
        if (asUser)
            p.setChildProcessModifier(withoutOverride);
        // No shell is involved: quotes, blanks and semicolons reach the program exactly as they
        // stand in the list.
        p.start(QStringLiteral(KADREL_PATH), arguments);
        const bool finished = p.waitForFinished(60000);
        // Read before the outcome is judged, so the text is also there after a crash or a timeout.
        m_stderr = QString::fromLocal8Bit(p.readAllStandardError());
        if (!finished || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }

    // The client database of this version as the build made it, where a previous installation left it.
    void putCurrentDatabase(const QString &folder)
    {
        // A failing QVERIFY leaves only this helper, and the calling test carries on without the
        // database.
        QVERIFY(QDir().mkpath(folder));
        const QString built =
            QDir(QFileInfo(QStringLiteral(KADREL_PATH)).absolutePath()).filePath(QStringLiteral("V2_0_TQ_Assur.mdb"));
        // QFile::copy() refuses to overwrite, so a folder can be filled only once per run; the
        // callers each pass a different one.
        QVERIFY2(QFile::copy(built, QDir(folder).filePath(QStringLiteral("TQ_Assur.mdb"))),
                 "build the databases first");
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // Refused before anything is written: one line on standard error tells the installer why.
    void refusedLineSaysWhy_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << ""
                               << "the command line is empty";
        QTest::newRow("blanks") << "   "
                                << "the command line is empty";
        QTest::newRow("three fields") << "{old};{new};julie"
                                      << "the command line has 3 of the four fields";
        QTest::newRow("quoted") << "\"{old};{new};julie;F\""
                                << "the command line is between quotes";
        // The path would end up at the same place as {new}, which is acceptable in itself: the
        // ".." alone is the ground for refusal.
        QTest::newRow("climbs out") << "{old};{root}/x/../new;julie;F"
                                    << "holds \"..\"";
        // Only the last level of the new folder may be created; a missing parent isn't made up
        // for.
        QTest::newRow("parent missing") << "{old};{root}/missing/new;julie;F"
                                        << "the new installation folder cannot be created: No such file or directory";
        // A single name of 300 characters exceeds the 255 bytes that Linux file systems commonly
        // allow.
        QTest::newRow("over-long folder") << "{old};{root}/" + QString(300, 'n') + ";julie;F"
                                          << "the new installation folder cannot be created: File name too long";
        // The expected text stops at the colon, leaving the system's own reason open.
        QTest::newRow("folder not writable") << "{old};{root}/locked;julie;F"
                                             << "Kadrel.log cannot be written in the new installation folder: ";
        QTest::newRow("parent not writable") << "{old};{root}/locked/new;julie;F"
                                             << "the new installation folder cannot be created: Permission denied";
    }
    void refusedLineSaysWhy()
    {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        const QString locked = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        // The folder can be listed and entered but not written to.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A failing check returns early, so the write permission is given back by a guard and not
        // by a last statement.
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // The rows use placeholders for the temporary paths. "{old};{new};julie" becomes two full
        // paths and a name, still three fields.
        line.replace(QStringLiteral("{old}"), m_dir.filePath(QStringLiteral("old")))
            .replace(QStringLiteral("{new}"), m_dir.filePath(QStringLiteral("new")))
            .replace(QStringLiteral("{root}"), m_dir.path());
        // Taken after "locked" is made, so a difference later can only come from the run.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // The last argument takes the override privileges away; as root the program could write
        // into "locked" and the two rows about it would not be refused.
        QCOMPARE(kadrel({line}, Display::Offscreen, QString(), true), 1);

        const QStringList own = ownLines(m_stderr);
        QCOMPARE(own.size(), 1);
        QVERIFY2(own.first().startsWith(QStringLiteral("kadrel: ")) && own.first().contains(reason),
                 qPrintable(m_stderr));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The listing of the parent doesn't look inside "locked", hence this second check.
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Run by a script where no desktop is: nothing to show, so the whole run goes to the log.
    void runsWithoutDisplay()
    {
        const QString target = m_dir.filePath(QStringLiteral("headless"));
        putCurrentDatabase(m_dir.filePath(QStringLiteral("previous")));
        const QString line = m_dir.filePath(QStringLiteral("previous")) + ';' + target + QStringLiteral(";julie;F");
        QCOMPARE(kadrel({line}, Display::None), 0);
        QCOMPARE(ownLines(m_stderr), QStringList());
        QCOMPARE(kadrelLogMessages(target).size(), 8);
        // Index 3 follows the start, command line and barcode messages. The name is computed here
        // with Qt's own function, so the test suits whichever system it runs on.
        QCOMPARE(kadrelLogMessages(target).at(3),
                 QStringLiteral(": Installed on this OS : ") + QSysInfo::prettyProductName());
    }

    // Folders whose names the data-source texts must quote, reached as the installer may name
    // them: relative to where it starts the program. The database is already of this version.
    void carriesOverInAnyFolder_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("semicolon") << "p;semi";
        QTest::newRow("leading quote") << "'quoted";
        QTest::newRow("leading double quote") << "\"quoted";
        QTest::newRow("equals sign") << "a=b";
    }
    void carriesOverInAnyFolder()
    {
        QFETCH(QString, base);
        const QString root = m_dir.filePath(base);
        putCurrentDatabase(QDir(root).filePath(QStringLiteral("old")));

        // The fields are relative and the special folder is the working directory. A name such as
        // "p;semi" therefore never enters the line, where its semicolon would split a field in
        // two.
        QCOMPARE(kadrel({QStringLiteral("old;new;julie;F")}, Display::Offscreen, root), 0);

        const QString target = QDir(root).filePath(QStringLiteral("new"));
        const QStringList messages = kadrelLogMessages(target);
        // The temporary path may contain symbolic links, and the logged path is the resolved one.
        QCOMPARE(messages.at(4), QStringLiteral(": Source path = ") + QFileInfo(root).canonicalFilePath()
                                     + QStringLiteral("/old/TQ_Assur.mdb"));
        QCOMPARE(messages.last(), QStringLiteral(": Column \"Re_Code\" already present in table \"tblRepresentant\", "
                                                 "nothing to add."));
        // The password is read with the program's own folder set, then the setting is cleared
        // again, since it is shared by the whole process.
        Settings::setProgramFolder(QFileInfo(QStringLiteral(KADREL_PATH)).absolutePath());
        const QString password = Settings::databasePassword();
        Settings::setProgramFolder(QString());
        db::Connection cn;
        // The test's own connection goes through the same oddly named folder, so dataSource() has
        // to quote it here as well.
        cn.Open(db::dataSource(QDir(target).filePath(QStringLiteral("TQ_Assur.mdb")), password));
        QCOMPARE(TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase")), 0);
        // The old folder must be left with a .bak of its database.
        QVERIFY(QFileInfo::exists(QDir(root).filePath(QStringLiteral("old/TQ_Assur.bak"))));
    }

    void threeFieldsChangeNothing()
    {
        const QString target = m_dir.filePath(QStringLiteral("three"));
        QCOMPARE(kadrel({m_dir.filePath(QStringLiteral("old")) + ';' + target + QStringLiteral(";julie")}), 1);
        // Refusal has to come before the folder is created, not just before it is filled.
        QVERIFY(!QFileInfo::exists(target));
    }

    // A folder with a blank reaches the program in two arguments: together they are the line.
    void newInstallation()
    {
        const QString target = m_dir.filePath(QStringLiteral("new folder"));
        QVERIFY(QDir().mkpath(target));
        QFile supplied(QDir(target).filePath(QStringLiteral("V2_0_TQ_Assur.mdb")));
        QVERIFY(supplied.open(QIODevice::WriteOnly));
        supplied.write("supplied");
        // Closing flushes the content before the child process looks for it.
        supplied.close();
        // The fifth field, "more", must not cause a refusal, and the log still has to repeat it.
        const QString line = m_dir.filePath(QStringLiteral("old")) + ';' + target + QStringLiteral(";julie;F;more");
        // Splitting at the blank gives "...;.../new" and "folder;julie;F;more". The logged command
        // line must show them joined by one blank again.
        QCOMPARE(kadrel(line.split(' ')), 0);

        QFile copied(QDir(target).filePath(QStringLiteral("TQ_Assur.mdb")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        // Comparing the bytes shows that the supplied file was taken over unchanged.
        QCOMPARE(copied.readAll(), QByteArray("supplied"));
        QCOMPARE(kadrelLogMessages(target),
                 QStringList({
                     QStringLiteral(": Start installation."),
                     QStringLiteral(": Command line = ") + line,
                     QStringLiteral(": Barcode library is built into Brevio, nothing to register."),
                     QStringLiteral(": Installed on this OS : ") + QSysInfo::prettyProductName(),
                     QStringLiteral(": Source path or file doesn't exists, so, there's no previous "
                                    "version."),
                     QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to "
                                    "TQ_Assur.mdb."),
                 }));
    }

    // The empty client database the build lays out beside the program is one Brevio can use.
    void suppliedDatabaseIsEmpty()
    {
        const QString folder = QFileInfo(QStringLiteral(KADREL_PATH)).absolutePath();
        const QString path = QDir(folder).filePath(QStringLiteral("V2_0_TQ_Assur.mdb"));
        QVERIFY2(QFileInfo::exists(path), "build the databases first");
        Settings::setProgramFolder(folder);
        const QString password = Settings::databasePassword();
        Settings::setProgramFolder(QString());
        db::Connection cn;
        cn.Open(db::dataSource(path, password));
        QCOMPARE(TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase")), 0);
        // This is the column an update would add, so a new database must already have it, as text.
        // The casts to int let QCOMPARE print both values when they differ.
        QCOMPARE(int(cn.columnType(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code")).kind),
                 int(db::ColumnKind::Text));
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
