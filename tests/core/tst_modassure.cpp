/*
 * Checks modAssure in three areas: the number counter kept in a database table, the ages worked
 * out from a birth date, and the translation of stored codes to English. For the counter, a test
 * creates a real database file, puts its connection string in the global g_s_Cnx_Assur, calls
 * Initialiser_RecordSets and then asks for numbers, reading the table back through a separate
 * connection. The string has to be set before Initialiser_RecordSets, which takes no argument.
 * Failures are observed from outside, through the recorded message boxes and the error log. The
 * age tests pin the clock first, as their results depend on today's date.
 */
#include "Clock.h"
#include "MessageBox.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modAssure.h"
#include "modMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Used both to create the databases and to open them. unopenedCounter also searches a message box
// for it, so it must be a text that would not turn up there by chance.
const QString Password = QStringLiteral("essai-42");
// The leading blank belongs to the message. It adds to the blanks the box and the log write
// themselves, which is why the log line below expects three blanks after "Desc:".
const QString NotFound = QStringLiteral(" Erreur-Fatale Prochain NoAssure non trouvé !");

}  // namespace

class TestModAssure : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each row of a
    // data table, all on one object. Members therefore outlive a test, and init has to undo what
    // would carry over.
    void init();
    void cleanup();

    void counterCountsUpAndRequeries();
    void missingCounterRow();
    void readOnlyDatabaseKeepsTheCounter();
    void unopenedCounter_data();
    void unopenedCounter();

    void ages_data();
    void ages();
    void daysBeyondSixteenBits();
    void englishCodes_data();
    void englishCodes();

private:
    // A client database holding the counter table, with the given rows (Rec_Id, DernierNo_Assure).
    QString makeDatabase(const QList<QPair<int, int>> &rows, bool withTable = true);
    // Reads the counter of row 1111 through a connection of its own, so it sees what reached the
    // file and not what modAssure holds in memory. Gives -1 when there isn't exactly one such row.
    qint32 stored(const QString &path);
    QString logText() const;

    QTemporaryDir m_dir;
    int m_made = 0;
};

QString TestModAssure::makeDatabase(const QList<QPair<int, int>> &rows, bool withTable)
{
    // The directory is shared by the whole run, so the number gives each call a new file:
    // TQ_Assur_1.mdb, then TQ_Assur_2.mdb. Two data rows never meet in one database.
    const QString path = m_dir.filePath(QStringLiteral("TQ_Assur_%1.mdb").arg(++m_made));
    db::Connection::Create(path, Password);
    db::Connection cnx;
    cnx.Open(path + ";Jet OLEDB:Database Password=" + Password);
    // Without the table the file is still a valid database that opens with the password. Such a
    // call must pass no rows, as the inserts below need the table.
    if (withTable)
        cnx.Execute("CREATE TABLE USys_tblNoAssure (Rec_Id INTEGER NOT NULL PRIMARY KEY, "
                    "DernierNo_Assure INTEGER NOT NULL DEFAULT 0)");
    for (const auto &r : rows)
        cnx.Execute("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (?, ?)", {r.first, r.second});
    return path;
}

qint32 TestModAssure::stored(const QString &path)
{
    db::Connection cnx;
    cnx.Open(path + ";Jet OLEDB:Database Password=" + Password);
    db::Recordset rs;
    rs.Open("SELECT DernierNo_Assure FROM USys_tblNoAssure WHERE Rec_Id = 1111", cnx);
    return rs.RecordCount() == 1 ? rs.value("DernierNo_Assure").toInt() : -1;
}

QString TestModAssure::logText() const
{
    QFile f(g_s_Log_Err);
    // A missing log reads as an empty text, so a test that expects a record fails on its count.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestModAssure::init()
{
    MessageBox::enableTesting(true);
    QVERIFY(m_dir.isValid());
    // The time stamp in the log follows the default locale; missingCounterRow expects the French
    // form "09 h 30 min 00 s".
    QLocale::setDefault(QLocale("fr_CA"));
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    // The log has the same name in each test, so records left by the previous one would spoil the
    // counts. Removing a file that isn't there does no harm.
    QFile::remove(g_s_Log_Err);
    // The opened counter lives in modAssure, not in this object, so a test would otherwise start
    // with the previous test's database.
    modAssure::resetForTests();
}

void TestModAssure::cleanup()
{
    modAssure::resetForTests();
    MessageBox::enableTesting(false);
    Clock::reset();
}

void TestModAssure::counterCountsUpAndRequeries()
{
    // Row 2222 is a decoy: a counter that took any other row than 1111 would give 6 instead of
    // 1001.
    const QString path = makeDatabase({{1111, 1000}, {2222, 5}});
    g_s_Cnx_Assur = path + ";Jet OLEDB:Database Password=" + Password;
    modAssure::Initialiser_RecordSets();

    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 1001);
    QCOMPARE(stored(path), 1001);
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 1002);
    QCOMPARE(stored(path), 1002);

    // From the second call on the counter is read again, so a change made meanwhile counts.
    {
        db::Connection cnx;
        cnx.Open(g_s_Cnx_Assur);
        cnx.Execute("UPDATE USys_tblNoAssure SET DernierNo_Assure = 2000 WHERE Rec_Id = 1111");
    }
    // A counter working from its own last value would give 1003 here; reading the table again
    // gives 2000 + 1.
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 2001);
    QCOMPARE(stored(path), 2001);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!QFile::exists(g_s_Log_Err));
}

void TestModAssure::missingCounterRow()
{
    const QString path = makeDatabase({{2222, 5}});
    g_s_Cnx_Assur = path + ";Jet OLEDB:Database Password=" + Password;
    modAssure::Initialiser_RecordSets();
    // Set before the failing call, so that the time stamp written to the log is known to the
    // second.
    Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 30, 0)));

    // 0 stands for "no number given"; the caller gets no exception, only this value and the box.
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 0);

    const auto shown = MessageBox::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, " ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : Get_Prochain_NoAssure\r\n\r\n"
                            " Description       : "
                                + NotFound + "\r\n\r\n Numéro        : 9999");
    QCOMPARE(shown[0].icon, MessageBox::Warning);
    const QString log = logText();
    QCOMPARE(log.count("***ERREUR"), 1);
    QVERIFY(log.contains("    ***ERREUR - dans modAssure - Get_Prochain_NoAssure 2024-06-15 09 h 30 min 00 s\r\n"
                         "               Msg ...\r\n"
                         "              NoErr: 9999\r\n"
                         "              Desc:   Erreur-Fatale Prochain NoAssure non trouvé !\r\n"));

    // The row that appears later is found by the next call, which reads the table again.
    {
        db::Connection cnx;
        cnx.Open(g_s_Cnx_Assur);
        cnx.Execute("INSERT INTO USys_tblNoAssure (Rec_Id, DernierNo_Assure) VALUES (1111, 70)");
    }
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 71);
    QCOMPARE(stored(path), 71);
}

void TestModAssure::readOnlyDatabaseKeepsTheCounter()
{
    const QString path = makeDatabase({{1111, 1000}});
    // With Mode=Read the counter can be opened and read, and only the write of 1001 is refused.
    // The empty box list two lines down proves that opening was not the step that failed.
    g_s_Cnx_Assur = path + ";Mode=Read;Jet OLEDB:Database Password=" + Password;
    modAssure::Initialiser_RecordSets();
    QVERIFY(MessageBox::shown().isEmpty());

    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 0);
    QCOMPARE(stored(path), 1000);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown()[0].text.startsWith(
        " ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : Get_Prochain_NoAssure\r\n\r\n"));
    QCOMPARE(logText().count("***ERREUR - dans modAssure - Get_Prochain_NoAssure "), 1);

    // The refused number is not handed out by the next call either.
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 0);
    QCOMPARE(stored(path), 1000);
    QCOMPARE(MessageBox::shown().size(), 2);
}

void TestModAssure::unopenedCounter_data()
{
    QTest::addColumn<QString>("dataSource");  // %1: the fixture database
    QTest::addColumn<bool>("withTable");
    // Points to a file beside the fixture's own that is never created. The three rows fail at
    // different steps: finding the file, opening it, and reading the table.
    QTest::newRow("missing database") << "%1-absent;Jet OLEDB:Database Password=" + Password << true;
    QTest::newRow("wrong password") << "%1;Jet OLEDB:Database Password=autre" << true;
    QTest::newRow("missing table") << "%1;Jet OLEDB:Database Password=" + Password << false;
}

void TestModAssure::unopenedCounter()
{
    QFETCH(QString, dataSource);
    QFETCH(bool, withTable);
    const QString path = makeDatabase({}, withTable);
    g_s_Cnx_Assur = dataSource.arg(path);

    modAssure::Initialiser_RecordSets();
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown()[0].text.startsWith(
        " ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : Initialiser_RecordSets\r\n\r\n"));
    // The connection string holds both the password and the full path, and the text shown to the
    // user must repeat neither.
    QVERIFY(!MessageBox::shown()[0].text.contains(Password));
    QVERIFY(!MessageBox::shown()[0].text.contains(m_dir.path()));

    // Every later request fails in the same way, naming why the counter could not be opened, and
    // gives no number.
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 0);
    QCOMPARE(modAssure::Get_Prochain_NoAssure(), 0);
    // One box from Initialiser_RecordSets and one from each of the two requests; the log below
    // must hold the same three records.
    QCOMPARE(MessageBox::shown().size(), 3);
    QVERIFY(MessageBox::shown()[2].text.startsWith(
        " ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : Get_Prochain_NoAssure\r\n\r\n"));
    QCOMPARE(logText().count("***ERREUR"), 3);
    // Cuts the box text at its blank lines: part 0 is the module, 1 the procedure, 2 the
    // description and 3 the number. This holds only while a description has no blank line of its
    // own.
    const auto description = [](const QString &box) { return box.section("\r\n\r\n", 2, 2); };
    const QString opening = description(MessageBox::shown()[0].text);
    const QString later = description(MessageBox::shown()[2].text);
    // The number is the same for the three causes, so only the description, compared next with
    // that of the first box, tells them apart.
    QVERIFY(MessageBox::shown()[2].text.endsWith(" Numéro        : 3704"));
    QCOMPARE(later, opening);
}

void TestModAssure::ages_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<int>("days");  // -1: not looked at

    const QDate june15(2024, 6, 15);
    QTest::newRow("10 March 1980") << june15 << QDate(1980, 3, 10) << 44 << 44 << -1;
    // The last birthday, 20 November 2023, is 208 days back and the next one 158 days ahead, so
    // the nearest age is already 44.
    QTest::newRow("20 November 1980") << june15 << QDate(1980, 11, 20) << 43 << 44 << -1;
    // 15 December is 183 days away on both sides, and the tie goes to the higher age. One day
    // later, in the next row, it is 182 days back against 184 ahead, and the age stays 43.
    QTest::newRow("15 December 1980: later test wins") << june15 << QDate(1980, 12, 15) << 43 << 44 << -1;
    QTest::newRow("16 December 1980") << june15 << QDate(1980, 12, 16) << 43 << 43 << -1;
    QTest::newRow("14 December 2023") << june15 << QDate(2023, 12, 14) << 0 << 1 << 184;
    QTest::newRow("20 May 2024") << june15 << QDate(2024, 5, 20) << 0 << 0 << 26;
    QTest::newRow("born today") << june15 << june15 << 0 << 0 << 0;
    QTest::newRow("birthday today") << june15 << QDate(1990, 6, 15) << 34 << 34 << -1;
    QTest::newRow("birthday tomorrow") << june15 << QDate(1990, 6, 16) << 33 << 34 << -1;
    // In a year without 29 February the birthday is reached on 1 March: still 22 on 28 February
    // 2023, and 23 the day after.
    QTest::newRow("29 February, 28 February 2023") << QDate(2023, 2, 28) << QDate(2000, 2, 29) << 22 << 23 << -1;
    QTest::newRow("29 February, 1 March 2023") << QDate(2023, 3, 1) << QDate(2000, 2, 29) << 23 << 23 << -1;
    QTest::newRow("29 February, 29 February 2024") << QDate(2024, 2, 29) << QDate(2000, 2, 29) << 24 << 24 << -1;
    QTest::newRow("new year's eve") << QDate(2024, 12, 31) << QDate(2000, 1, 1) << 24 << 25 << -1;
}

void TestModAssure::ages()
{
    QFETCH(QDate, today);
    QFETCH(QDate, birth);
    QFETCH(int, last);
    QFETCH(int, nearest);
    QFETCH(int, days);
    // One minute before midnight, so a calculation that let the time of day count could slip to
    // the next day.
    Clock::setNow(QDateTime(today, QTime(23, 59, 0)));

    QCOMPARE(int(modAssure::Calcul_Age_DernierAniversaire(birth)), last);
    QCOMPARE(int(modAssure::Calcul_AgePlusProcheAniv(birth)), nearest);
    if (days >= 0)
        QCOMPARE(int(modAssure::CALC_Jours_NouveauNee(birth)), days);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestModAssure::daysBeyondSixteenBits()
{
    Clock::setNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
    // 32767 is the largest signed 16-bit value. One day more gives 0 with an overflow box, not a
    // negative number.
    QCOMPARE(int(modAssure::CALC_Jours_NouveauNee(QDate(2024, 6, 15).addDays(-32767))), 32767);
    QVERIFY(MessageBox::shown().isEmpty());

    QCOMPARE(int(modAssure::CALC_Jours_NouveauNee(QDate(2024, 6, 15).addDays(-32768))), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].text,
             QString(" ERREUR / Module : modAssure\r\n\r\n ERREUR / Procedure : CALC_Jours_NouveauNee\r\n\r\n"
                     " Description       : Dépassement de capacité\r\n\r\n Numéro        : 6"));

    // A date in the future counts without sign.
    QCOMPARE(int(modAssure::CALC_Jours_NouveauNee(QDate(2024, 6, 25))), 10);
}

void TestModAssure::englishCodes_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("sexShown");
    QTest::addColumn<QString>("smoker");
    QTest::addColumn<QString>("smokerShown");
    // The sex and smoker codes are independent and share a row only to keep the table short. A
    // code that is not matched exactly, by case and blanks too, gives an empty text.
    QTest::newRow("H, Oui") << "H"
                            << "M"
                            << "Oui"
                            << "Yes";
    QTest::newRow("F, Non") << "F"
                            << "F"
                            << "Non"
                            << "No";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("lower case") << "h"
                                << ""
                                << "oui"
                                << "";
    QTest::newRow("English codes are not stored codes") << "M"
                                                        << ""
                                                        << "Yes"
                                                        << "";
    QTest::newRow("blanks count") << "H "
                                  << ""
                                  << " Non"
                                  << "";
}

void TestModAssure::englishCodes()
{
    QFETCH(QString, sex);
    QFETCH(QString, sexShown);
    QFETCH(QString, smoker);
    QFETCH(QString, smokerShown);
    QCOMPARE(modAssure::Get_Code_Sexe_Ang(sex), sexShown);
    QCOMPARE(modAssure::Get_Code_Fumeur_Ang(smoker), smokerShown);
}

QTEST_MAIN(TestModAssure)
#include "tst_modassure.moc"
