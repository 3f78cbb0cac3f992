// The disk under the program folder full while the user saves: whichever save it is, the box and
// the error log name the full disk, not the rollback the database had already done itself; a log
// that the full disk cannot take gives no second box; and once the disk has room again, the same
// save goes through and every database is whole.
#include "FullDisk.h"
#include "SaveCases.h"

using namespace product_form_test::user;
using namespace save_cases;

namespace {

const QString Full = QStringLiteral("La base de données « TQ_Assur.mdb » ou le disque est plein.");

enum Disk {
    StandIn,         // the stand-in full disk under the databases; the log has room
    StandInFullLog,  // the same, and the log on a device that is always full
    SmallFilesystem  // a real filesystem of its own, filled: the databases and the log on it
};

}  // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskNamedOnce_data();
    void fullDiskNamedOnce();

private:
    // The program folder moved onto the small filesystem: the client database and its log there.
    void moveProgramFolder(const QString &folder);
    QString integrity(const QString &dataSource);

    Saves m_saves{QStringLiteral("essai-disque")};
    product_form_test::ProductFolder &m_fx = m_saves.folder();
    std::unique_ptr<TestSupport::SmallDisk> m_small;
};

void TestFullDisk::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    TestSupport::FullDisk::install();
}

void TestFullDisk::init()
{
    m_saves.setUp();
}

void TestFullDisk::cleanup()
{
    TestSupport::FullDisk::setFull(false);
    MessageBox::enableTesting(true);
    m_saves.tearDown();
    m_small.reset();
}

void TestFullDisk::moveProgramFolder(const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("TQ_Assur.mdb"));
    QVERIFY(QFile::copy(QDir(m_fx.clients().folder()).filePath(QStringLiteral("TQ_Assur.mdb")), file));
    Settings::setProgramFolder(folder);
    modMain::APP_Initialiser();
    g_s_Cnx_Assur = db::dataSource(file, QStringLiteral("essai"));
    modAssure::Initialiser_RecordSets();
}

QString TestFullDisk::integrity(const QString &dataSource)
{
    db::Connection cn;
    cn.Open(dataSource);
    return TestSupport::firstRow(cn, QStringLiteral("PRAGMA integrity_check"))
        .value(QStringLiteral("integrity_check"))
        .toString();
}

void TestFullDisk::fullDiskNamedOnce_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("module");     // of the box that names the full disk
    QTest::addColumn<QString>("procedure");  // the same
    QTest::addColumn<QStringList>("after");  // the boxes that follow it, as the save's own rules show them

    for (const SaveRow &s : saveRows()) {
        QTest::addRow("%s, stand-in full disk", s.name)
            << int(s.save) << int(StandIn) << s.module << s.procedure << s.after;
        QTest::addRow("%s, stand-in full disk, full log", s.name)
            << int(s.save) << int(StandInFullLog) << s.module << s.procedure << s.after;
        QTest::addRow("%s, small filesystem filled", s.name)
            << int(s.save) << int(SmallFilesystem) << s.module << s.procedure << s.after;
    }
}

void TestFullDisk::fullDiskNamedOnce()
{
    QFETCH(int, save);
    QFETCH(int, disk);
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(QStringList, after);

    if (disk == SmallFilesystem) {
        m_small = std::make_unique<TestSupport::SmallDisk>();
        const QString refused = m_small->mount();
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        moveProgramFolder(m_small->path());
    }
    m_saves.prepare(save);
    QWidget *button = m_saves.entryToSave(save);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(shownTexts(), QStringList());

    const QString log = g_s_Log_Err;
    if (disk == SmallFilesystem) {
        QVERIFY(m_small->fill());
    } else {
        TestSupport::FullDisk::setFull(true);
        if (disk == StandInFullLog)
            g_s_Log_Err = QStringLiteral("/dev/full");
    }
    QString standardError;
    {
        TestSupport::StandardError capture;
        click(button);
        standardError = capture.text();
    }
    if (disk == SmallFilesystem)
        m_small->free();
    TestSupport::FullDisk::setFull(false);
    g_s_Log_Err = log;

    // One box names the full disk, in the layer's words; nothing else is said of the failure.
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    const QString wrong = save_cases::wrongBoxes(boxes, module, procedure, Full, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QString written = TestSupport::readFile(g_s_Log_Err);
    if (disk == StandIn) {
        QVERIFY2(save_cases::recorded(written, module, procedure, Full), qPrintable(written));
        QVERIFY2(!standardError.contains(QStringLiteral("LogToFile")), qPrintable(standardError));
    } else {
        // The log could take none of it: its own failure is on standard error, once per record.
        QVERIFY(!written.contains(Full));
        const QString line = QStringLiteral("modUtil - LogToFile : %1 : Disque plein (61)\n")
                                 .arg(disk == StandInFullLog ? QStringLiteral("full") : QStringLiteral("TQ_Err.Log"));
        QCOMPARE(standardError.count(line), int(boxes.size()));
    }
    QVERIFY(!m_saves.stored(save));
    QVERIFY(m_saves.storedBefore());

    // The disk has room again: the same entry saves, and nothing of the failure is left behind.
    const QString again = m_saves.savesAgain(save, button);
    QVERIFY2(again.isEmpty(), qPrintable(again));
    for (const QString &source : {g_s_Cnx_Assur, m_fx.tauxDb().dataSource(), m_fx.rapDb().dataSource()})
        QCOMPARE(integrity(source), QStringLiteral("ok"));
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
