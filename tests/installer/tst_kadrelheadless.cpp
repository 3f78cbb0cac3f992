// Kadrel where no window can be shown: the program then runs without a GUI application.
#include "FakeOperatingSystem.h"
#include "KadrelLog.h"
#include "Settings.h"
#include "frmKadrel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A Windows version and a missing hot fix are faked, one whole installation runs in-process
// through Form_Load, and its log is compared message by message.
class TestKadrelHeadless : public QObject
{
    Q_OBJECT

private slots:
    void warningGoesToTheLog_data();
    void warningGoesToTheLog();
};

void TestKadrelHeadless::warningGoesToTheLog_data()
{
    // The letter becomes the fourth field of the command line and selects the wording: "F" must
    // log the French text, "A" the English one.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("warning");
    QTest::newRow("French") << "F"
                            << "Mise à jour Windows 7 : ATTENTION! L'envoi de soumissions par l'utilitaire Microsoft "
                               "Mail (MAPI) exige l'installation de cette mise à jour sur votre système "
                               "d'exploitation Windows : https://example.com/kb980681";
    QTest::newRow("English") << "A"
                             << "Windows 7 HotFix : WARNING! You will need to install this Windows hot fix if you "
                                "send illustrations via Microsoft Mail (MAPI) utility : https://example.com/kb980681";
}

// Windows 7 without the hot fix: what the window would have said is logged, and the run goes on
// as it does once the window is closed.
void TestKadrelHeadless::warningGoesToTheLog()
{
    QFETCH(QString, language);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("prog"))));
    // The "new" folder is made but "old" is not, which is why the expected log says there is no
    // previous version.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("new"))));
    {
        // The inner block closes both files at its end, so their contents are on disk before
        // Form_Load runs.
        QFile ini(dir.filePath(QStringLiteral("prog/Brevio.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // This address must reappear at the end of both expected warnings.
        ini.write("[HotFix]\nArticleAddress=https://example.com/kb980681\n");
        QFile supplied(dir.filePath(QStringLiteral("new/V2_0_TQ_Assur.mdb")));
        QVERIFY(supplied.open(QIODevice::WriteOnly));
        supplied.write("supplied");
    }
    Settings::setProgramFolder(dir.filePath(QStringLiteral("prog")));
    FakeOperatingSystem os;
    os.setWindows(QStringLiteral("6.1.7600"), 0);

    frmKadrel kadrel;
    const int status = kadrel.Form_Load(dir.filePath(QStringLiteral("old")) + ';' + dir.filePath(QStringLiteral("new"))
                                        + QStringLiteral(";julie;") + language);
    // Reset before the comparisons, because a failing QCOMPARE returns at once and would leave the
    // setting on a deleted folder.
    Settings::setProgramFolder(QString());

    QCOMPARE(status, 0);
    QCOMPARE(os.hotFixQueries, 1);
    QFETCH(QString, warning);
    // mid(3) drops the three messages logged ahead of the system's name.
    QCOMPARE(kadrelLogMessages(dir.filePath(QStringLiteral("new"))).mid(3),
             QStringList({
                 QStringLiteral(": Installed on this OS : Windows 7"),
                 QStringLiteral(": ") + warning,
                 QStringLiteral(": Source path or file doesn't exists, so, there's no previous version."),
                 QStringLiteral(": Supplied database V2_0_TQ_Assur.mdb has been renamed to TQ_Assur.mdb."),
             }));
}

// Creates a QCoreApplication, under which no widget can be built.
QTEST_GUILESS_MAIN(TestKadrelHeadless)
#include "tst_kadrelheadless.moc"
