// The client database failing under a save as a user meets it: removed, renamed or write-protected
// while the program runs, or its folder write-protected or on a read-only mount. One box names the file and what became
// of it, the error log records the same (standard error says why when the log itself cannot be made), nothing already
// saved changes, and once the file is back as it was the same entry saves.
#include "SaveCases.h"
#include "WriteProtect.h"

#include <QTemporaryDir>

#include <unistd.h>

using namespace product_form_test::user;
using namespace save_cases;

namespace {

const QString Missing =
    QStringLiteral("La base de données « TQ_Assur.mdb » est introuvable : le fichier a été supprimé ou déplacé.");
const QString Unwritable = QStringLiteral(
    "La base de données « TQ_Assur.mdb » ne peut pas être écrite : le fichier ou son dossier est protégé en écriture.");

enum Fault {
    Removed,          // the file deleted (a link elsewhere keeps what it held)
    Renamed,          // the file renamed in its folder
    FileProtected,    // the file write-protected
    FolderProtected,  // its folder write-protected; the error log is already there
    FolderNoLog,      // the same before the first error: the log cannot be made either
    FolderReadOnly,   // its folder on a read-only mount; the error log is there but takes nothing
};

}  // namespace

class TestStorageFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faultUnderTheSaveNamed_data();
    void faultUnderTheSaveNamed();

private:
    QString clientFile() { return QDir(m_saves.folder().clients().folder()).filePath(QStringLiteral("TQ_Assur.mdb")); }

    Saves m_saves{QStringLiteral("essai")};
    TestSupport::WriteProtect m_protect;
    TestSupport::ReadOnlyMount m_readOnly;
    QTemporaryDir m_elsewhere;
};

void TestStorageFaults::initTestCase()
{
    QCoreApplication::setApplicationName(g_s_Titre_App);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QVERIFY(m_elsewhere.isValid());
}

void TestStorageFaults::init()
{
    m_saves.setUp();
}

void TestStorageFaults::cleanup()
{
    m_protect.release();
    m_readOnly.release();
    MessageBox::enableTesting(true);
    m_saves.tearDown();
}

void TestStorageFaults::faultUnderTheSaveNamed_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("module");     // of the box that names the fault
    QTest::addColumn<QString>("procedure");  // the same
    QTest::addColumn<QStringList>("after");  // the boxes that follow it, as the save's own rules show them

    const struct {
        const char *name;
        Fault fault;
    } faults[] = {
        {"file removed", Removed},
        {"file renamed", Renamed},
        {"file write-protected", FileProtected},
        {"folder write-protected", FolderProtected},
        {"folder write-protected, no log yet", FolderNoLog},
        {"folder on a read-only mount", FolderReadOnly},
    };
    for (const SaveRow &s : saveRows())
        for (const auto &f : faults)
            QTest::addRow("%s, %s", s.name, f.name)
                << int(s.save) << int(f.fault) << s.module << s.procedure << s.after;
}

void TestStorageFaults::faultUnderTheSaveNamed()
{
    QFETCH(int, save);
    QFETCH(int, fault);
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(QStringList, after);

    m_saves.prepare(save);
    QWidget *button = m_saves.entryToSave(save);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(shownTexts(), QStringList());

    const QString file = clientFile();
    const QString log = g_s_Log_Err;
    QCOMPARE(QFileInfo(log).absolutePath(), QFileInfo(file).absolutePath());
    const bool logThere = fault == FolderProtected || fault == FolderReadOnly;
    if (logThere) {
        QFile made(log);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QVERIFY(!QFile::exists(log) || logThere);
    const QByteArray before = product_form_test::fileHash(file);
    // Where the file's content is during the case.
    QString content = file;
    switch (fault) {
    case Removed:
        content = m_elsewhere.filePath(QStringLiteral("gardé.mdb"));
        QFile::remove(content);
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(content).constData()), 0);
        QVERIFY(QFile::remove(file));
        break;
    case Renamed:
        content = file + QStringLiteral(".ancien");
        QVERIFY(QFile::rename(file, content));
        break;
    case FileProtected:
    case FolderProtected:
    case FolderNoLog: {
        const QString refused = m_protect.protect(fault == FileProtected ? file : QFileInfo(file).absolutePath());
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        break;
    }
    case FolderReadOnly: {
        const QString refused = m_readOnly.mount(QFileInfo(file).absolutePath());
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        break;
    }
    }

    QString standardError;
    {
        TestSupport::StandardError capture;
        click(button);
        standardError = capture.text();
    }
    const QList<MessageBox::Shown> boxes = MessageBox::shown();
    const QString written = TestSupport::readFile(log);
    const QByteArray kept = product_form_test::fileHash(content);
    // The file back as it was.
    m_protect.release();
    m_readOnly.release();
    if (content != file)
        QVERIFY(QFile::rename(content, file));

    const QString cause = fault == Removed || fault == Renamed ? Missing : Unwritable;
    const QString wrong = save_cases::wrongBoxes(boxes, module, procedure, cause, after);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (fault == FolderNoLog || fault == FolderReadOnly) {
        // The log could not be made or written in the folder: that goes to standard error, once
        // per record, and the user sees the boxes of the save alone.
        QCOMPARE(QFile::exists(log), logThere);
        QVERIFY2(!written.contains(QStringLiteral("***ERREUR")), qPrintable(written));
        const QString line =
            QStringLiteral("modUtil - LogToFile : TQ_Err.Log : Erreur d'accès au chemin/fichier (75)\n");
        QCOMPARE(standardError.count(line), int(boxes.size()));
    } else {
        QVERIFY2(save_cases::recorded(written, module, procedure, cause), qPrintable(written));
        QCOMPARE(written.count(QStringLiteral("***ERREUR")), int(boxes.size()));
        QVERIFY2(!standardError.contains(QStringLiteral("LogToFile")), qPrintable(standardError));
    }
    QCOMPARE(kept, before);
    QVERIFY(!m_saves.stored(save));
    QVERIFY(m_saves.storedBefore());

    // The file back where it was and writable: the same entry saves.
    const QString again = m_saves.savesAgain(save, button);
    QVERIFY2(again.isEmpty(), qPrintable(again));
}

QTEST_MAIN(TestStorageFaults)
#include "tst_storagefaults.moc"
