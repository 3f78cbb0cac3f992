// The program started from a folder of any name the system allows: the built program folder,
// copied there, starts without an error report and the client screen opens on its database.
#include "StartedProgram.h"
#include "MessageBox.h"
#include "Openers.h"
#include "Settings.h"
#include "db/Connection.h"
#include "frmAssureBase.h"
#include "frmSplash.h"
#include "frmlogo.h"
#include "modAssure.h"
#include "modMain.h"
#include "modT100.h"
#include "modUtil.h"
#include "mod_Corv.h"
#include "mod_Velmora.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#ifndef BREVIO_PROGRAM_DIR
#error "BREVIO_PROGRAM_DIR must name the program folder"
#endif

// Each data row is one whole start: the built folder is copied under the row's name in a temporary
// directory, Settings is pointed at the copy, and modMain::Main runs there in the test's own
// process. A click on the logo form's button then has to bring up the client screen. Message boxes
// are collected in testing mode, so an error report shows up as an entry in that list.
class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startsFromAnyFolder_data();
    void startsFromAnyFolder();
};

void TestProgramFolder::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
    Openers::registerAll();
}

// Runs after each row, even when a failed check has left the test function early, so one start is
// ended before the next begins.
void TestProgramFolder::cleanup()
{
    started_program::endIt();
}

void TestProgramFolder::startsFromAnyFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "Brevio/bin";
    // Semicolons, quotes and equals signs are syntax in a connection string, and the folder ends
    // up inside one.
    QTest::newRow("semicolon") << "p;semi/bin";
    QTest::newRow("leading quote") << "'quoted/bin";
    QTest::newRow("leading double quote") << "\"quoted/bin";
    QTest::newRow("equals sign") << "a=b/bin";
    // Unescaped this is Brev\io/bin\, so the expected program path ends in a backslash followed by
    // the added slash.
    QTest::newRow("backslash") << "Brev\\io/bin\\";
    QTest::newRow("blanks and accents") << " Données de l'année /bin ";
}

void TestProgramFolder::startsFromAnyFolder()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir program(dir.filePath(folder));
    QVERIFY(QDir().mkpath(program.path()));
    QVERIFY(started_program::copyBuiltFolder(program));
    Settings::setProgramFolder(program.path());
    MessageBox::enableTesting(true);
    modUtil::setTerminateHook([] {});

    const modMain::StartupHooks hooks{&modT100::Initialiser_RecordSets, &mod_Corv::Initialiser_RecordSets,
                                      &mod_Velmora::Initialiser_RecordSets};
    QCOMPARE(modMain::Main(hooks), modMain::StartResult::Running);
    // On an empty list value(0) gives a default item, so the failure text can be built without a
    // box.
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
    QCOMPARE(g_s_Chemin_App, program.path() + '/');

    QTest::mouseClick(formSlot<frmlogo>()->cmdSoumission, Qt::LeftButton);
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
    QVERIFY(isFormLoaded<frmAssureBase>());
    QVERIFY(formSlot<frmAssureBase>()->isVisible());
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("TQ_Err.Log"))));

    // Opening the three sources directly shows that the folder name survives in each connection
    // string.
    for (const QString &source : {g_s_Cnx_Assur, g_s_Cnx_Taux, g_s_Cnx_Rap}) {
        db::Connection cn;
        cn.Open(g_s_Provider + source);
        QVERIFY(cn.isOpen());
    }
}

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
