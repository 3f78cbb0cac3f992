// The rate database that the build lays out in the program folder: the Corvantique tables open
// without a message and answer every key the Corvantique form can ask for.

#include "MessageBox.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "mod_Corv.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QtTest>

#ifndef BREVIO_PROGRAM_DIR
#error "BREVIO_PROGRAM_DIR must name the program folder"
#endif

using namespace mod_Corv;

namespace {

// The codes go to the pricing functions exactly as spelled here, and occupationsOfEveryClass
// compares them with the CLA_CdClasse column, so the list is both the input of the loops and the
// expected content of the table.
const QStringList Classes = {"4A", "3A", "2A", "A", "B", "PA"};
const QStringList Sexes = {"H", "F"};
const QStringList Fumeurs = {"Non", "Oui"};

Currency units(int n)
{
    return Currency::fromUnits(n);
}

// Names the failing combination: where("T1 HNon", 18) gives "T1 HNon 18 -1", the -1 meaning that
// the caller passed no second number.
QString where(const QString &what, int a, int b = -1)
{
    return QStringLiteral("%1 %2 %3").arg(what).arg(a).arg(b);
}

}  // namespace

// The test functions share the tables that initTestCase opens once, and they only read them. A
// missing rate can show itself as a message box rather than as a wrong result, so the pricing
// tests end by checking that none was shown.
class TestSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startupOpensEveryTable();
    void lifeForEveryAge();
    void disabilityMaximumForEverySalary();
    void tiersForEveryClassAndCode();
    void ridersAndOverhead();
    void healthForEveryClassAndAge();
    void requirementForEveryAgeAndAmount();
    void occupationsOfEveryClass();

private:
    QTemporaryDir m_dir;
};

void TestSample::initTestCase()
{
    // Comes first, so that a message raised while the tables open is recorded in the list the
    // tests read.
    MessageBox::enableTesting(true);
    QLocale::setDefault(QLocale("fr_CA"));
    Settings::setProgramFolder(QStringLiteral(BREVIO_PROGRAM_DIR));
    modMain::APP_Initialiser();
    QVERIFY(m_dir.isValid());
    // The log goes to a fresh temporary folder before the recordsets open; a log file found there
    // can only come from this run.
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    // A failed check leaves the function here, so the tables are not opened on a missing database
    // and the run stops with this hint.
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
    Initialiser_RecordSets();
}

void TestSample::cleanupTestCase()
{
    Settings::setProgramFolder(QString());
    MessageBox::enableTesting(false);
}

void TestSample::init()
{
    // Runs before each test function, so the first call also covers messages from initTestCase.
    // value(0) gives an empty entry when the list is empty, which keeps the failure text valid in
    // either case.
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
}

void TestSample::startupOpensEveryTable()
{
    // The tables were already opened in initTestCase; this only looks for the trace a failure
    // would have left.
    QVERIFY(!QFile::exists(g_s_Log_Err));
}

// T1, MMA, children and T100 from 18 to 80, the minimum amounts of both; premiums rise with age.
void TestSample::lifeForEveryAge()
{
    for (const QString &sexe : Sexes)
        for (const QString &fumeur : Fumeurs) {
            // Starts again at zero for each sex and smoker pair, so age 18 must give a positive
            // premium and each later age strictly more than the one before.
            Currency previous;
            for (int age = 18; age <= 80; ++age) {
                Currency taux;
                const Currency t1 = CALC_CORV_VIE_T1(units(100000), qint16(age), sexe, fumeur, taux);
                QVERIFY2(t1 > previous, qPrintable(where("T1 " + sexe + fumeur, age)));
                previous = t1;
                QVERIFY(CALC_CORV_VIE_T1(units(50000), qint16(age), sexe, fumeur, taux) > Currency());
                // Takes the taux variable that the T1 call for 50 000 was handed just before, so
                // these two calls must stay in this order.
                QVERIFY(CALC_CORV_BAGA(units(50000), taux) > Currency());
                QVERIFY(CALC_CORV_VIE_MMA(units(50000), qint16(age), sexe) > Currency());
                QVERIFY(CALC_CORV_VIE_PAC(qint16(age)) > Currency());
                // The bar is 50 and not zero: a result of exactly 50 fails although it is
                // positive. The critical illness check further down uses the same bar.
                QVERIFY(CALC_CORV_VIE_T100(units(50000), qint16(age), sexe, fumeur, taux, false, 0, "") > units(50));
                QVERIFY(CALC_CORV_VIE_T100_Montant_MIN(qint16(age), sexe, fumeur) >= units(10000));
                // The T1 minimum is asked for only up to 64, although the T1 premium itself is
                // asked for up to 80.
                if (age <= 64)
                    QVERIFY(CALC_CORV_VIE_T1_Montant_MIN(qint16(age), sexe, fumeur) >= units(10000));
            }
        }
    QVERIFY(MessageBox::shown().isEmpty());
}

// Bands from 0 with no gap: every cent up to the top band, at the band ends.
void TestSample::disabilityMaximumForEverySalary()
{
    // Each step tries three salaries: for 2500 these are 2500, one raw unit less, and 2500.01. A
    // gap between two bands, even one narrower than a cent, would be hit by one of them.
    for (qint64 salaire = 0; salaire <= 300000; salaire += 2500)
        for (const Currency s :
             {units(salaire), units(salaire) - Currency::fromRaw(1), units(salaire) + Currency::fromCents(1)}) {
            // Only the first step gets here, where 0 less one raw unit is negative.
            if (s < Currency())
                continue;
            for (int enfants = 0; enfants <= 4; ++enfants) {
                QVERIFY2(CALC_Corv_Indemnite_Max_Salaire(s, false, qint16(enfants)) >= Currency(),
                         qPrintable(s.toString()));
                // The result with a spouse is not compared; the call is made for the message it
                // might raise, which the check after the loops would find.
                CALC_Corv_Indemnite_Max_Salaire(s, true, qint16(enfants));
            }
        }
    QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().value(0).text));
    // The loops accept a maximum of zero, so this makes sure that an ordinary salary gives a real
    // amount.
    QVERIFY(CALC_Corv_Indemnite_Max_Salaire(units(60000), false, 0) > Currency());
}

// Every class, age 18 to 59, sex, smoker, CSST or not, duration, waiting period and own
// occupation period has a tier premium.
void TestSample::tiersForEveryClassAndCode()
{
    // This comes to 6 x 42 x 2 x 2 x 2 x 5 x 6 x 2 = 120 960 premiums. Durations are not matched
    // to ages: 55 is asked for at 59 as well, so the table must answer there too.
    for (const QString &classe : Classes)
        for (int age = 18; age <= 59; ++age)
            for (const QString &sexe : Sexes)
                for (const QString &fumeur : Fumeurs)
                    for (bool csst : {false, true})
                        for (int duree : {2, 5, 55, 60, 65})
                            for (int carence : {14, 30, 60, 90, 120, 180})
                                for (int occ : {2, 5}) {
                                    const Currency p =
                                        CALC_CORV_INVAL_Palier(units(2000), classe, csst, qint16(age), sexe, fumeur,
                                                               qint16(duree), qint16(carence), qint16(occ));
                                    // The text names class, sex, smoker, age and duration only;
                                    // the CSST flag, waiting period and own occupation period of a
                                    // failure have to be found by other means.
                                    QVERIFY2(p > Currency(), qPrintable(where(classe + sexe + fumeur, age, duree)));
                                }
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSample::ridersAndOverhead()
{
    for (int age = 18; age <= 59; ++age) {
        // The overhead expense is priced for these two classes only, unlike the tiers, which are
        // priced for all six.
        for (const QString &classe : {QStringLiteral("3A"), QStringLiteral("4A")})
            for (const QString &sexe : Sexes)
                for (const QString &fumeur : Fumeurs)
                    QVERIFY(CALC_CORV_INVAL_FGE(units(2000), classe, qint16(age), sexe, fumeur) > Currency());
        // Indexation is asked for with the durations 55, 60 and 65, not with the 2 and 5 that the
        // tiers also accept.
        for (int duree : {55, 60, 65})
            for (const QString &index : {QStringLiteral("IPC"), QStringLiteral("Fixe")})
                QVERIFY(CALC_CORV_INVAL_GAR_Index(units(1000), qint16(age), index, qint16(duree)) > Currency());
    }
    QVERIFY(CALC_Corv_INVAL_Gar_InvalPartielle(units(1000)) > Currency());
    QVERIFY(CALC_Corv_INVAL_Gar_BAGA(units(300), units(1000), units(2000)) > Currency());
    QVERIFY(MessageBox::shown().isEmpty());
}

// Health and dental for every class, protection and age from 18 to 64 today; critical illness.
void TestSample::healthForEveryClassAndAge()
{
    for (const QString &classe : Classes)
        for (const QString &protection : {QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("F")})
            for (int age = 18; age <= 64; ++age) {
                QVERIFY2(CALC_CORV_MAL_Base(true, classe, protection, qint16(age)) > Currency(),
                         qPrintable(where(classe + protection, age)));
                QVERIFY(CALC_CORV_MAL_Base(false, classe, protection, qint16(age)) > Currency());
                QVERIFY(CALC_CORV_MAL_Dentaire(classe, protection, qint16(age)) > Currency());
            }
    // This premium takes no class or protection but does take sex and smoker, hence a loop of its
    // own.
    for (int age = 18; age <= 64; ++age)
        for (const QString &sexe : Sexes)
            for (const QString &fumeur : Fumeurs)
                QVERIFY(CALC_CORV_MAL_Redoute(units(50000), qint16(age), sexe, fumeur) > units(50));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestSample::requirementForEveryAgeAndAmount()
{
    // Each amount is tried as it is and one cent higher, for example 10 000 and 10 000.01, so that
    // both sides of a limit must give a requirement. An empty text means that no band matched.
    for (int age = 18; age <= 80; ++age)
        for (int montant : {0, 1000, 2500, 5000, 10000, 1000000}) {
            QVERIFY2(!Calc_Corv_Exigence(qint16(age), units(montant)).isEmpty(), qPrintable(where("", age, montant)));
            QVERIFY(!Calc_Corv_Exigence(qint16(age), units(montant) + Currency::fromCents(1)).isEmpty());
        }
    QVERIFY(MessageBox::shown().isEmpty());
}

// The class chooser lists occupations of the six classes and of no other.
void TestSample::occupationsOfEveryClass()
{
    db::Connection cn;
    cn.Open(g_s_Provider + g_s_Cnx_Taux);
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblCorv_Classe ORDER BY CLA_DescClasse;"), cn, db::adOpenStatic,
            db::adLockReadOnly);
    // Many occupations share a class, so the set keeps one entry per code. As each code was
    // checked against Classes, equal sizes mean equal contents; a class without an occupation
    // would give 5 against 6.
    QSet<QString> seen;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString cd = rs.value(QStringLiteral("CLA_CdClasse")).toString();
        QVERIFY2(Classes.contains(cd), qPrintable(cd));
        seen.insert(cd);
    }
    QCOMPARE(seen.size(), Classes.size());
}

QTEST_MAIN(TestSample)
#include "tst_sample.moc"
