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

// The kadrel program as the installer starts it.
class TestPrograms : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    int kadrel(const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KADREL_PATH), arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void threeFieldsChangeNothing()
    {
        const QString target = m_dir.filePath(QStringLiteral("three"));
        QCOMPARE(kadrel({m_dir.filePath(QStringLiteral("old")) + ';' + target + QStringLiteral(";julie")}), 1);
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
        supplied.close();
        const QString line = m_dir.filePath(QStringLiteral("old")) + ';' + target + QStringLiteral(";julie;F;more");
        QCOMPARE(kadrel(line.split(' ')), 0);

        QFile copied(QDir(target).filePath(QStringLiteral("TQ_Assur.mdb")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("supplied"));
        const QString log = TestSupport::readFile(QDir(target).filePath(QStringLiteral("Kadrel.log")));
        QStringList messages;
        for (const QString &l : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            messages << l.mid(l.indexOf(QStringLiteral(": ")));
        QCOMPARE(messages, QStringList({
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
        cn.Open(path + db::passwordClause(password));
        QCOMPARE(TestSupport::rowCount(cn, QStringLiteral("SELECT * FROM tblAssureBase")), 0);
        QCOMPARE(int(cn.columnType(QStringLiteral("tblRepresentant"), QStringLiteral("Re_Code")).kind),
                 int(db::ColumnKind::Text));
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
