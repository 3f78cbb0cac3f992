/*
 * Checks how modUtil reports an error: Trap runs a piece of code, and when it throws an AppError
 * shows a message box, appends a record to the log named by g_s_Log_Err and returns false.
 * ReportError, LogErr and LogToFile are also called directly, to look at the box, the record and
 * the separators apart. A second group makes the log itself fail, and checks whether that failure
 * gets its own box or goes to standard error. The locale, the clock, the log path and the umask
 * are shared by the whole process, so tests set them first and put back those that would disturb
 * others.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "modMain.h"
#include "modUtil.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Each record both opens and closes with this line. The blanks at its ends and the CR LF are part
// of the format, as the log is compared byte for byte.
const QByteArray Sep = " ------------------------------------------ \r\n";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Opened without text mode, so CR LF stays visible to the comparisons. A file that can't be
    // opened gives an empty result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the full box text a test expects. The number is passed as text, so the tables state
// exactly how it must be spelled.
QString boxText(const QString &module, const QString &procedure, const QString &description, const QString &number)
{
    return " ERREUR / Module : " + module + "\r\n\r\n ERREUR / Procedure : " + procedure
           + "\r\n\r\n Description       : " + description + "\r\n\r\n Numéro        : " + number;
}

}  // namespace

class TestModUtil : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorIsReportedAndRecorded_data();
    void errorIsReportedAndRecorded();
    void consecutiveRecordsMeetWithTwoSeparators();
    void unwritableLogGivesSecondBox_data();
    void unwritableLogGivesSecondBox();
    void fullDiskUnderTheLogGivesNoSecondBox();
    void writeProtectedLog_data();
    void writeProtectedLog();
    void logToFileFlags_data();
    void logToFileFlags();
    void boxMaySpellProcedureApart();
    void newLogIsReadableByItsOwnerOnly_data();
    void newLogIsReadableByItsOwnerOnly();

private:
    QTemporaryDir m_dir;
};

void TestModUtil::init()
{
    MessageBox::enableTesting(true);
    QVERIFY(m_dir.isValid());
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    QFile::remove(g_s_Log_Err);
    // An afternoon hour with one-digit minutes and seconds shows both the 24-hour or 12-hour form
    // and the zero padding: "14 h 03 min 07 s" in French, "2:03:07 P.M." in English.
    Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(14, 3, 7)));
}

void TestModUtil::cleanup()
{
    MessageBox::enableTesting(false);
    Clock::reset();
    // The default locale belongs to the process, and a test that sets none must not inherit the
    // last one used.
    QLocale::setDefault(QLocale::c());
}

void TestModUtil::errorIsReportedAndRecorded_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<QString>("boxNumber");
    QTest::addColumn<QByteArray>("record");

    // The message and the description each start with a blank of their own, so their lines have
    // one blank more than those of "Msg..." and "ligne un" in the last row.
    QTest::newRow("rule failure, French")
        << "fr_CA"
        << "modAssure"
        << "Get_Prochain_NoAssure" << 9999 << " Erreur-Fatale Prochain NoAssure non trouvé !"
        << " Msg ..." << true << "9999"
        << QByteArray(Sep
                      + "    ***ERREUR - dans modAssure - Get_Prochain_NoAssure 2024-06-15 14 h 03 min 07 s\r\n"
                        "               Msg ...\r\n"
                        "              NoErr: 9999\r\n"
                        "              Desc:   Erreur-Fatale Prochain NoAssure non trouvé !\r\n"
                        " \r\n"
                      + Sep);
    // A large negative number must appear whole, with neither group separators nor shortening, in
    // the box and in the log, whatever the locale.
    QTest::newRow("provider error written whole, English")
        << "en_CA"
        << "frmAssureBase"
        << "Form_Load" << -2147217900 << "Erreur de syntaxe"
        << " Msg ..." << true << "-2147217900"
        << QByteArray(Sep
                      + "    ***ERREUR - dans frmAssureBase - Form_Load 2024-06-15 2:03:07 P.M.\r\n"
                        "               Msg ...\r\n"
                        "              NoErr: -2147217900\r\n"
                        "              Desc:  Erreur de syntaxe\r\n"
                        " \r\n"
                      + Sep);
    // The blanks around the procedure name are kept, hence two blanks before "Main" and two before
    // the date.
    QTest::newRow("entry procedure keeps its blanks, no icon")
        << "fr_CA"
        << "modMain"
        << " Main () " << 5 << "Argument ou appel de procédure incorrect"
        << "Load frmlogo" << false << "5"
        << QByteArray(Sep
                      + "    ***ERREUR - dans modMain -  Main ()  2024-06-15 14 h 03 min 07 s\r\n"
                        "              Load frmlogo\r\n"
                        "              NoErr: 5\r\n"
                        "              Desc:  Argument ou appel de procédure incorrect\r\n"
                        " \r\n"
                      + Sep);
    // A line break inside the description goes to the log as it stands: the second line is not
    // indented.
    QTest::newRow("description on two lines")
        << "fr_CA"
        << "modT100"
        << "Initialiser_RecordSets" << -2147467259 << "ligne un\r\nligne deux"
        << "Msg..." << true << "-2147467259"
        << QByteArray(Sep
                      + "    ***ERREUR - dans modT100 - Initialiser_RecordSets 2024-06-15 14 h 03 min 07 s\r\n"
                        "              Msg...\r\n"
                        "              NoErr: -2147467259\r\n"
                        "              Desc:  ligne un\r\nligne deux\r\n"
                        " \r\n"
                      + Sep);
}

void TestModUtil::errorIsReportedAndRecorded()
{
    QFETCH(QString, locale);
    QFETCH(QString, module);
    QFETCH(QString, procedure);
    QFETCH(qint32, number);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(bool, withIcon);
    QFETCH(QString, boxNumber);
    QFETCH(QByteArray, record);
    QLocale::setDefault(QLocale(locale));
    // The log must be absent here, since the final comparison expects the file to hold this one
    // record and nothing else.
    QVERIFY(!QFile::exists(g_s_Log_Err));

    bool carriedOn = false;
    modUtil::ErrorReport how;
    how.message = message;
    how.withIcon = withIcon;
    // Trap catches what the lambda throws and turns it into false, so the test carries on after it
    // and can look at the box and the log.
    const bool ok = modUtil::Trap(
        module, procedure,
        [&] {
            throw AppError(number, description);
            carriedOn = true;
        },
        how);

    QVERIFY(!ok);
    QVERIFY(!carriedOn);
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText(module, procedure, description, boxNumber));
    QCOMPARE(shown[0].icon, withIcon ? MessageBox::Warning : MessageBox::NoIcon);
    QCOMPARE(shown[0].buttons, MessageBox::Buttons(MessageBox::Ok));
    QCOMPARE(readAll(g_s_Log_Err), record);
}

void TestModUtil::consecutiveRecordsMeetWithTwoSeparators()
{
    QLocale::setDefault(QLocale("fr_CA"));
    modUtil::LogErr("a", "b", " Msg ...", 1, "un");
    modUtil::LogErr("c", "d", " Msg ...", 2, "deux");
    const QByteArray log = readAll(g_s_Log_Err);
    QVERIFY(log.startsWith(Sep));
    // Two records write four separators, and only the closing one of the first and the opening one
    // of the second touch, which makes one pair.
    QCOMPARE(log.count(Sep + Sep), 1);
    QVERIFY(log.contains("Desc:  un\r\n \r\n" + Sep + Sep + "    ***ERREUR - dans c - d "));
    // LogErr only writes to the log; the box is added by ReportError and Trap.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestModUtil::unwritableLogGivesSecondBox_data()
{
    QTest::addColumn<QString>("logPath");
    QTest::newRow("a folder in the log's place") << "folder";
    QTest::newRow("log in a missing folder") << "missing/TQ_Err.Log";
}

void TestModUtil::unwritableLogGivesSecondBox()
{
    QFETCH(QString, logPath);
    // Made for both rows, though only the first uses it: a directory can't be opened for writing
    // as a file, so the log fails there.
    QDir(m_dir.path()).mkpath("folder");
    g_s_Log_Err = m_dir.filePath(logPath);

    QVERIFY(!modUtil::Trap("modAssure", "Get_Prochain_NoAssure", [] { throw AppError::rule("règle"); }));
    const auto shown = MessageBox::shown();
    // The order matters to the user: first the error that happened, then the failure to record it.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].text.startsWith(
        " ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : Get_Prochain_NoAssure\r\n"));
    QVERIFY(shown[1].text.startsWith(" ERREUR / Module : modUtil\r\n\r\n ERREUR / Procedure : LogToFile\r\n\r\n"
                                     " Description       : "));
    QCOMPARE(shown[1].icon, MessageBox::Warning);
    // The log must not create the folder it lacks; a wrong path is reported, not built.
    QVERIFY(!QFile::exists(m_dir.filePath("missing")));
}

// The box of the error itself is all the user sees; the log's own failure goes to standard error.
void TestModUtil::fullDiskUnderTheLogGivesNoSecondBox()
{
    // On Linux this device opens normally but refuses each write for lack of space, so the failure
    // comes after the log has been opened.
    g_s_Log_Err = QStringLiteral("/dev/full");
    // Has to exist before Trap runs, as it captures what is written to standard error from then
    // on.
    TestSupport::StandardError standardError;

    QVERIFY(!modUtil::Trap("modAssure", "Get_Prochain_NoAssure", [] { throw AppError::rule("règle"); }));
    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, boxText("modAssure", "Get_Prochain_NoAssure", "règle", "9999"));
    // Only the file name "full" is given, not its path.
    QCOMPARE(standardError.text(), QStringLiteral("modUtil - LogToFile : full : Disque plein (61)\n"));
}

void TestModUtil::writeProtectedLog_data()
{
    QTest::addColumn<bool>("folder");     // the log's folder write-protected, else the log itself
    QTest::addColumn<bool>("mounted");    // the folder on a read-only mount rather than write-protected
    QTest::addColumn<bool>("logThere");   // the log already made
    QTest::addColumn<bool>("secondBox");  // the log's failure in a box of its own
    QTest::addColumn<QString>("standardError");
    const QString refused =
        QStringLiteral("modUtil - LogToFile : TQ_Err.Log : Erreur d'accès au chemin/fichier (75)\n");
    // The folder takes no new file: the box of the error itself has said why a database failed
    // there, and the log's failure goes to standard error, as for a full disk.
    QTest::newRow("folder write-protected, no log yet") << true << false << false << false << refused;
    // A log already there still takes its records.
    QTest::newRow("folder write-protected, log there") << true << false << true << false << "";
    // Nothing on a read-only mount takes a record, the log there or not: standard error alone.
    QTest::newRow("folder on a read-only mount, log there") << true << true << true << false << refused;
    // The log alone refuses: its own box, as for a read-only log.
    QTest::newRow("log write-protected") << false << false << true << true << "";
}

void TestModUtil::writeProtectedLog()
{
    QFETCH(bool, folder);
    QFETCH(bool, mounted);
    QFETCH(bool, logThere);
    QFETCH(bool, secondBox);
    QFETCH(QString, standardError);
    // A directory of its own, because this test makes it unwritable while the other tests still
    // need m_dir. It is declared before the two protections, so it is destroyed after them.
    QTemporaryDir dir;
    g_s_Log_Err = QDir(dir.path()).filePath(QStringLiteral("TQ_Err.Log"));
    // The empty log must be made now; once the folder is protected, no new file can be added.
    if (logThere) {
        QFile log(g_s_Log_Err);
        QVERIFY(log.open(QIODevice::WriteOnly));
    }
    TestSupport::WriteProtect protect;
    TestSupport::ReadOnlyMount readOnly;
    // An empty text means that the protection is in place. Otherwise it holds the reason, and the
    // row is skipped because the system can't produce the case.
    const QString refused = mounted ? readOnly.mount(dir.path()) : protect.protect(folder ? dir.path() : g_s_Log_Err);
    if (!refused.isEmpty())
        QSKIP(qPrintable(refused));
    QString said;
    {
        // The inner block limits the capture to the call under test; the text is copied out before
        // the capture ends.
        TestSupport::StandardError capture;
        QVERIFY(!modUtil::Trap("modAssure", "Get_Prochain_NoAssure", [] { throw AppError::rule("règle"); }));
        said = capture.text();
    }
    // Lifted before the checks, since a failing one leaves the function at once, and the temporary
    // directory can only be removed once it is writable again.
    protect.release();
    readOnly.release();

    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), secondBox ? 2 : 1);
    QCOMPARE(shown[0].text, boxText("modAssure", "Get_Prochain_NoAssure", "règle", "9999"));
    if (secondBox)
        QVERIFY(shown[1].text.startsWith(" ERREUR / Module : modUtil\r\n\r\n ERREUR / Procedure : LogToFile\r\n"));
    QCOMPARE(said, standardError);
    // True for the second row alone: the folder is protected but the log exists and still accepts
    // writes. In each other row nothing may have been recorded.
    QCOMPARE(readAll(g_s_Log_Err).contains("Desc:  règle"), folder && logThere && !mounted);
}

void TestModUtil::logToFileFlags_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QByteArray>("content");
    // The flags ask for a separator before and after the lines. They act as yes or no, not as a
    // count: 2 gives one separator like 1, and -1 gives none like 0.
    QTest::newRow("0/0") << 0 << 0 << QByteArray("un\r\ndeux\r\n");
    QTest::newRow("1/0") << 1 << 0 << QByteArray(Sep + "un\r\ndeux\r\n");
    QTest::newRow("0/1") << 0 << 1 << QByteArray("un\r\ndeux\r\n" + Sep);
    QTest::newRow("2/1") << 2 << 1 << QByteArray(Sep + "un\r\ndeux\r\n" + Sep);
    QTest::newRow("-1/0") << -1 << 0 << QByteArray("un\r\ndeux\r\n");
}

void TestModUtil::logToFileFlags()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath("trace.log");
    QFile::remove(path);
    {
        // Gives the file earlier content, to prove that LogToFile appends. The block closes the
        // file, so this text is on disk before the log is opened again.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("déjà\r\n");
    }
    modUtil::LogToFile(path, qint16(before), qint16(after), {"un", "deux"});
    QCOMPARE(readAll(path), QByteArray("déjà\r\n") + content);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestModUtil::boxMaySpellProcedureApart()
{
    QLocale::setDefault(QLocale("fr_CA"));
    modUtil::ErrorReport how;
    // The trailing blank is meant for the box only. The log line checked below has a single blank
    // between "FormatNum" and the date, where this spelling would give two.
    how.boxProcedure = "FormatNum ";
    modUtil::ReportError("modUtil", "FormatNum", 13, "Type incompatible", how);
    // value(0) gives an empty entry when no box was shown, so the test fails on the comparison
    // instead of reading past the end.
    QCOMPARE(MessageBox::shown().value(0).text, boxText("modUtil", "FormatNum ", "Type incompatible", "13"));
    QVERIFY(readAll(g_s_Log_Err).contains("    ***ERREUR - dans modUtil - FormatNum 2024-06-15 "));
}

void TestModUtil::newLogIsReadableByItsOwnerOnly_data()
{
    QTest::addColumn<int>("umask");
    // A file made with the usual mode 0666 would end as 0644, 0664 and 0666 under these three
    // masks. The expected 0600 can therefore not come from the umask, and the log has to ask for
    // it.
    QTest::newRow("usual umask") << 022;
    QTest::newRow("group-writable umask") << 002;
    QTest::newRow("no umask") << 0;
}

void TestModUtil::newLogIsReadableByItsOwnerOnly()
{
    QFETCH(int, umask);
    // The mask holds for the whole process. The guard restores it even when a failing check leaves
    // the function early. The "::" is needed because the local variable hides the function's name.
    const mode_t previous = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    modUtil::LogErr("frmAssureBase", "cmdSave_Click", "Tremblay, Marie", 3021, "Aucun enregistrement en cours.");

    struct stat info {
    };
    QCOMPARE(::stat(QFile::encodeName(g_s_Log_Err).constData(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also carries.
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QVERIFY(MessageBox::shown().isEmpty());
}

QTEST_MAIN(TestModUtil)
#include "tst_modutil.moc"
