// The rate and report databases that the build lays out in the program folder: the program
// starts on them without a message, and they let every quote the Velmora form allows be made.

#include "MessageBox.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "mod_Velmora.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QtTest>

#ifndef BREVIO_PROGRAM_DIR
#error "BREVIO_PROGRAM_DIR must name the program folder"
#endif

using namespace mod_Velmora;

namespace {

// These codes are arguments for the module's mapping and quote functions, so they must match its
// spelling exactly.
const QStringList Maladies = {"04Mal", "24Mal", "25Mal"};
// The order must follow Tables, because everyQuoteHasItsRates picks the payment option by the
// table's index: tblVelmora_Taux_Paie_20_Ans is at index 1 and so goes with "20ans".
const QStringList Paiements = {"a_Vie", "20ans", "65ans"};
// One amount per volume band of the form's range (25 000 to 1 000 000).
const QList<int> Montants = {25000, 99000, 100000, 249000, 250000, 1000000};

// The prefix begins the shared column names, as in PAV_NbAge. The plan column is given in full
// because its ending differs between the tables. Both age limits are inclusive.
struct Table {
    QString name, prefix, planColumn;
    int ageMin, ageMax;
};
const Table Tables[] = {
    {"tblVelmora_Taux_Paie_a_Vie", "PAV", "PAV_CdPlan_COMB", 0, 60},
    {"tblVelmora_Taux_Paie_20_Ans", "P20", "P20_CdPlan_COMC", 0, 60},
    {"tblVelmora_Taux_Paie_65_Ans", "P65", "P65_CdPlan_COMB", 1, 45},
};

// The rows read and the rates looked up must both build their keys here, for example
// "MA004|35|N|M|1". A difference in one part makes the lookup return a default Currency, which the
// tests treat as no rate.
QString key(const QString &plan, int age, const QString &fumeur, const QString &sexe, const QString &volume)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(plan).arg(age).arg(fumeur, sexe, volume);
}

}  // namespace

// Qt Test runs initTestCase first, then the test slots in their declared order, then
// cleanupTestCase. The startup test comes first so that it sees the messages left by
// initialisation before other tests call the module. Two tests load whole tables through readRates
// to check the stored rows, and the others go mainly through the module's functions, all sharing
// its global state.
class TestSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startupOpensEveryRecordset();
    void everyQuoteHasItsRates();
    void ratesBehaveLikeRates();
    void waiverAndRefundRates();
    void requirementsCoverEveryAgeAndAmount();

private:
    QHash<QString, Currency> readRates(const Table &t);

    // Holds the error log, and is deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    db::Connection m_taux;
};

void TestSample::initTestCase()
{
    // Switched on before the startup calls, so that startupOpensEveryRecordset can find their
    // messages in MessageBox::shown().
    MessageBox::enableTesting(true);
    QLocale::setDefault(QLocale("fr_CA"));
    Settings::setProgramFolder(QStringLiteral(BREVIO_PROGRAM_DIR));
    modMain::APP_Initialiser();
    // Errors, if any, are logged here rather than in the program folder.
    QVERIFY(m_dir.isValid());
    // Set after APP_Initialiser, so this path replaces one assigned there, and before the
    // recordsets are opened.
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    g_s_Langue = "F";
    // A failure here ends the run before the test slots, with a clear reason instead of an error
    // from opening the database.
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
    m_taux.Open(g_s_Provider + g_s_Cnx_Taux);
    Initialiser_RecordSets();
}

void TestSample::cleanupTestCase()
{
    Settings::setProgramFolder(QString());
    MessageBox::enableTesting(false);
}

void TestSample::startupOpensEveryRecordset()
{
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!QFile::exists(g_s_Log_Err));

    // One quote through every recordset.
    QVERIFY(CALC_Velmora_MAL_Grave("04Mal", "a_Vie", 35, "Non", "H", Currency::fromUnits(100000)) > Currency());
    QVERIFY(CALC_Velmora_GAR_AssVie("24Mal", "20ans", 35, "Oui", "F", Currency::fromUnits(100000)) > Currency());
    QVERIFY(CALC_Velmora_GAR_RPDeces("25Mal", "65ans", 35, "Non", "F", Currency::fromUnits(300000)) > Currency());
    QVERIFY(CALC_Velmora_GAR_Exo_Primes(35, "H", Currency::fromUnits(500)) > Currency());
    QVERIFY(CALC_Velmora_Get_Taux_Remb_Primes(25) > Currency());
    db::Recordset *rs = Calc_Velmora_Exigence(35, Currency::fromUnits(100000));
    QVERIFY(rs && rs->RecordCount() > 0);
    QVERIFY(!g_s_Exigences.isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

// Aliases give the three tables the same column names, so one loop reads them all. An empty table
// gives an empty hash, and if two rows share a key the later one replaces the earlier.
QHash<QString, Currency> TestSample::readRates(const Table &t)
{
    QHash<QString, Currency> rates;
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT %1 AS plan, %2_NbAge AS age, %2_CdFumeur AS fumeur, %2_Sexe AS sexe, "
                           "%2_CdVol_Assurance_STB1 AS vol, %2_MtTaux AS taux FROM %3")
                .arg(t.planColumn, t.prefix, t.name),
            m_taux);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rates.insert(key(rs.text("plan"), rs.value("age").toInt(), rs.text("fumeur"), rs.text("sexe"), rs.text("vol")),
                     rs.value("taux").value<Currency>());
    return rates;
}

// Every plan, age of the payment option's window, smoker code, sex and volume the form can ask
// for has a rate above 0. The codes come from the module's own mappings.
void TestSample::everyQuoteHasItsRates()
{
    for (const Table &t : Tables) {
        const QHash<QString, Currency> rates = readRates(t);
        // The subtraction gives the table's position in the array. It works because t is a
        // reference to the element; a copy would have an unrelated address.
        const QString paiement = Paiements.at(int(&t - Tables));
        // Gaps are counted rather than failed at once, so the log shows up to five of them before
        // the table fails. For the first table the loops make 9 plans x 61 ages x 2 x 2 x 6
        // amounts = 13176 lookups.
        int missing = 0;
        for (const QString &maladie : Maladies) {
            const QStringList plans = {GET_CD_ZARP_COMB_Mal_Grave(maladie, paiement),
                                       GET_CD_ZARP_COMB_Gar_VIE(maladie, paiement),
                                       GET_CD_ZARP_COMB_Gar_RDP_Deces(maladie, paiement)};
            for (const QString &plan : plans)
                for (int age = t.ageMin; age <= t.ageMax; ++age)
                    for (const QString &fumeur : QStringList{"Oui", "Non"})
                        for (const QString &sexe : QStringList{"H", "F"})
                            for (int montant : Montants) {
                                const QString k =
                                    key(plan, age, GET_CdZARP_Fume(qint16(age), fumeur), GET_CdZARP_Sexe(sexe),
                                        GET_CdZARP_Vol_Assurance(Currency::fromUnits(montant)));
                                // An absent key yields a default Currency, so a missing row and a
                                // rate of 0 are caught alike.
                                if (rates.value(k) <= Currency()) {
                                    if (++missing <= 5)
                                        qWarning() << "no rate for" << k;
                                }
                            }
        }
        QVERIFY2(missing == 0, qPrintable(t.name));
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

// Rates rise with age, cost more for smokers and for 24 or 25 illnesses than for 4, and less for
// larger amounts.
void TestSample::ratesBehaveLikeRates()
{
    for (const Table &t : Tables) {
        const QHash<QString, Currency> rates = readRates(t);
        // Plan codes are spelled out here instead of coming from the module's mappings: "MC" and
        // "004" make "MC004" for the P20 table.
        const QString m = t.planColumn.startsWith("P20") ? "MC" : t.planColumn.startsWith("P65") ? "MB" : "MA";
        for (int age = t.ageMin; age <= t.ageMax; ++age) {
            // Below 18 there is a single code, C; from 18 on the rates are split into N and S.
            const QStringList fumeurs = age < 18 ? QStringList{"C"} : QStringList{"N", "S"};
            for (const QString &s : QStringList{"M", "F"}) {
                for (const QString &f : fumeurs) {
                    for (const QString &suffix : QStringList{"004", "024", "025", "0V1", "0V2", "0R1", "0R2", "0R3"}) {
                        const QString plan = m + suffix;
                        // The lowest age has no earlier row to compare with.
                        if (age > t.ageMin) {
                            // At 18 the previous age is still coded C, so both the N and S rates
                            // at 18 must exceed the C rate at 17. From 19 on, the same code is
                            // compared.
                            const QString before = age - 1 < 18 ? "C" : f;
                            QVERIFY2(rates.value(key(plan, age, f, s, "1"))
                                         > rates.value(key(plan, age - 1, before, s, "1")),
                                     qPrintable(key(plan, age, f, s, "1")));
                        }
                        // A missing band 1 or 2 reads as 0 and fails these strict comparisons. A
                        // missing band 3 would pass, so its presence is left to
                        // everyQuoteHasItsRates.
                        QVERIFY(rates.value(key(plan, age, f, s, "1")) > rates.value(key(plan, age, f, s, "2")));
                        QVERIFY(rates.value(key(plan, age, f, s, "2")) > rates.value(key(plan, age, f, s, "3")));
                        // Runs once per pair, on the N pass, and is skipped for C, which has no
                        // smoker counterpart.
                        if (f == "N")
                            QVERIFY(rates.value(key(plan, age, "S", s, "1"))
                                    > rates.value(key(plan, age, "N", s, "1")));
                    }
                    for (const QString &more : QStringList{"024", "025"})
                        QVERIFY(rates.value(key(m + more, age, f, s, "2"))
                                > rates.value(key(m + "004", age, f, s, "2")));
                }
            }
        }
    }
}

void TestSample::waiverAndRefundRates()
{
    for (qint16 age = 18; age <= 55; ++age)
        for (const QString &sexe : QStringList{"H", "F"})
            QVERIFY(CALC_Velmora_GAR_Exo_Primes(age, sexe, Currency::fromUnits(100)) > Currency());
    // Starts at 0, so the first year's rate may be 0 but not negative.
    Currency previous;
    for (qint16 year = 1; year <= 101; ++year) {
        const Currency rate = CALC_Velmora_Get_Taux_Remb_Primes(year);
        // Equal neighbours are allowed: 0.5 followed by 0.5 passes, 0.5 followed by 0.4 fails. The
        // rate is a fraction that must reach exactly 1 by year 101.
        QVERIFY(rate >= previous);
        QVERIFY(rate <= Currency::fromUnits(1));
        previous = rate;
    }
    QCOMPARE(previous, Currency::fromUnits(1));
    QVERIFY(MessageBox::shown().isEmpty());
}

// For every age of the window the amount bands run from 25 000 to 1 000 000 without a gap or an
// overlap, and every code found has a French and an English text.
void TestSample::requirementsCoverEveryAgeAndAmount()
{
    db::Recordset rs;
    // DISTINCT merges rows that share a band, which would otherwise look like overlaps, and the
    // sort by minimum lets one pass follow the bands upwards.
    rs.Open("SELECT DISTINCT VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, VelmoraExig_MontantMin, "
            "VelmoraExig_MontantMax FROM tblVelmora_Exigence ORDER BY VelmoraExig_MontantMin",
            m_taux);
    const Currency step = Currency::fromRaw(1);
    for (int age = 0; age <= 60; ++age) {
        // Starting one raw unit below 25 000 lets the first band meet the same test as the rest:
        // its minimum must be exactly 25 000.
        Currency covered = Currency::fromUnits(25000) - step;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (rs.value(0).toInt() > age || rs.value(1).toInt() < age)
                continue;
            // After a band ending at 100 000, the next must start one raw unit higher. A larger
            // minimum is a gap, a smaller one an overlap.
            QVERIFY2(rs.value(2).value<Currency>() == covered + step, qPrintable(QString("age %1").arg(age)));
            covered = rs.value(3).value<Currency>();
        }
        // Also catches an age without bands, since covered then stays just below 25 000.
        QVERIFY2(covered >= Currency::fromUnits(1000000), qPrintable(QString("age %1").arg(age)));

        // Through the module, at the ends of the range and each side of a band's end.
        for (const QString &langue : QStringList{"F", "A"}) {
            // The module reads the language from this global, so it is set before the calls and
            // put back to "F" after the loops.
            g_s_Langue = langue;
            for (int montant : {25000, 100000, 101000, 250000, 251000, 500000, 501000, 1000000}) {
                db::Recordset *found = Calc_Velmora_Exigence(qint16(age), Currency::fromUnits(montant));
                QVERIFY(found && found->RecordCount() > 0);
                for (found->MoveFirst(); !found->eof(); found->MoveNext()) {
                    QVERIFY(!found->text("RapVelmExig_CdExigence").isEmpty());
                    QVERIFY(!found->text("RapVelmoraExigTxt_Texte").isEmpty());
                }
            }
        }
    }
    g_s_Langue = "F";
    QVERIFY(MessageBox::shown().isEmpty());
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(TestSample)
#include "tst_sample.moc"
