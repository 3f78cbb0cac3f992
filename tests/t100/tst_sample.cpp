// The rate database that the build lays out in the program folder: the Kestal tables open
// without a message and answer every quote the Kestal form can ask for.

#include "MessageBox.h"
#include "Settings.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modT100.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QtTest>

#ifndef BREVIO_PROGRAM_DIR
#error "BREVIO_PROGRAM_DIR must name the program folder"
#endif

using namespace modT100;

namespace {

// Ages the client screen hands to the Kestal form.
constexpr int AgeMax = 80;
// The ends of each base-rate band within the form's range (10 000 to 1 000 000).
const QList<int> MontantsBase = {10000,  24999,  25000,  49999,  50000,  99999,
                                 100000, 249999, 250000, 499999, 500000, 1000000};

Currency units(int n)
{
    return Currency::fromUnits(n);
}

QString where(const char *what, int a, int b = -1)
{
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(what)).arg(a).arg(b);
}

}  // namespace

class TestSample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startupOpensEveryTable();
    void basePremiumForEveryQuote();
    void waiverRiders();
    void amountRiders();
    void refundDurationsOfEveryAge();
    void requirementForEveryAgeAndAmount();
    void cashValuesOfEveryAge();

private:
    QTemporaryDir m_dir;
    db::Connection m_taux;
};

void TestSample::initTestCase()
{
    MessageBox::enableTesting(true);
    QLocale::setDefault(QLocale("fr_CA"));
    Settings::setProgramFolder(QStringLiteral(BREVIO_PROGRAM_DIR));
    modMain::APP_Initialiser();
    // Errors, if any, are logged here rather than in the program folder.
    QVERIFY(m_dir.isValid());
    g_s_Log_Err = m_dir.filePath("TQ_Err.Log");
    QVERIFY2(QFile::exists(QStringLiteral(BREVIO_PROGRAM_DIR "/TQ_Taux.mdb")), "build the databases first");
    m_taux.Open(g_s_Provider + g_s_Cnx_Taux);
    Initialiser_RecordSets();
}

void TestSample::cleanupTestCase()
{
    Settings::setProgramFolder(QString());
    MessageBox::enableTesting(false);
}

void TestSample::startupOpensEveryTable()
{
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(!QFile::exists(g_s_Log_Err));

    // One lookup through every table.
    QVERIFY(Calc_T100_PrimeBase(units(100000), 35, "H", "Non") > Currency());
    QVERIFY(Calc_Garantie_EPP(units(800), 35, "F") > Currency());
    QVERIFY(Calc_Garantie_EPP25(units(800), 35, 20) > Currency());
    QVERIFY(Calc_Garantie_DIMTI(units(50000), 35) > Currency());
    QVERIFY(Calc_Garantie_DID(units(50000), 35) > Currency());
    QVERIFY(Calc_Garantie_RIP(units(800), 35, 20) > Currency());
    QVERIFY(Calc_Garantie_GA(units(25000), 35) > Currency());
    QVERIFY(!Calc_T100_Exigence(units(125000), 35).isEmpty());
    QVERIFY(MessageBox::shown().isEmpty());
}

// Every age, sex, smoker status and band end has a premium; premiums rise with age, cost more
// for men and smokers (smokers from 18), and less per 1000 in the higher bands.
void TestSample::basePremiumForEveryQuote()
{
    for (const QString &sexe : QStringList{"H", "F"}) {
        for (const QString &fumeur : QStringList{"Non", "Oui"}) {
            QMap<int, Currency> previous;
            for (int age = 0; age <= AgeMax; ++age) {
                Currency previousPer1000;
                for (int montant : MontantsBase) {
                    const Currency prime = Calc_T100_PrimeBase(units(montant), qint16(age), sexe, fumeur);
                    QVERIFY2(prime > Currency(), qPrintable(where("age, amount", age, montant) + sexe + fumeur));
                    if (age > 0)
                        QVERIFY2(prime > previous.value(montant), qPrintable(where("age", age, montant)));
                    previous[montant] = prime;
                    // Per 1000, to the cent: no band charges more than the one below it.
                    const Currency per1000 = Currency::fromDouble(prime.toDouble() * 1000 / montant);
                    if (montant > MontantsBase.first())
                        QVERIFY2(per1000 <= previousPer1000 + Currency::fromCents(1),
                                 qPrintable(where("band", age, montant)));
                    previousPer1000 = per1000;
                }
                const Currency homme = Calc_T100_PrimeBase(units(100000), qint16(age), "H", fumeur);
                QVERIFY(Calc_T100_PrimeBase(units(100000), qint16(age), "F", fumeur) < homme);
                const Currency nonFumeur = Calc_T100_PrimeBase(units(100000), qint16(age), sexe, "Non");
                if (age >= 18)
                    QVERIFY(Calc_T100_PrimeBase(units(100000), qint16(age), sexe, "Oui") > nonFumeur);
            }
        }
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

// EPP for owners and EPA for insureds of 18 to 55, by sex; EPP25 for owners of 18 to 54 with an
// insured of 0 to 17, for the number of premiums the form asks: min(25 - insured, 60 - owner).
void TestSample::waiverRiders()
{
    for (const QString &sexe : QStringList{"H", "F"}) {
        Currency previous;
        for (int age = 18; age <= 55; ++age) {
            const Currency prime = Calc_Garantie_EPP(units(1000), qint16(age), sexe);
            QVERIFY2(prime > previous, qPrintable(where("EPP", age) + sexe));
            previous = prime;
        }
    }
    for (int proprietaire = 18; proprietaire <= 54; ++proprietaire)
        for (int assure = 0; assure <= 17; ++assure) {
            const int n = qMin(25 - assure, 60 - proprietaire);
            QVERIFY2(Calc_Garantie_EPP25(units(1000), qint16(proprietaire), qint16(n)) > Currency(),
                     qPrintable(where("EPP25", proprietaire, n)));
        }
    QVERIFY(MessageBox::shown().isEmpty());
}

// DIMTI and DID for insureds of 0 to 60, GA for 0 to 37, each rising with age.
void TestSample::amountRiders()
{
    struct Rider {
        const char *name;
        Currency (*calc)(Currency, qint16);
        int ageMax;
    };
    const Rider riders[] = {
        {"DIMTI", &Calc_Garantie_DIMTI, 60}, {"DID", &Calc_Garantie_DID, 60}, {"GA", &Calc_Garantie_GA, 37}};
    for (const Rider &r : riders) {
        Currency previous;
        for (int age = 0; age <= r.ageMax; ++age) {
            const Currency prime = r.calc(units(25000), qint16(age));
            QVERIFY2(prime > previous, qPrintable(where(r.name, age)));
            previous = prime;
        }
    }
    // DID doubles the cover of DIMTI and costs more.
    for (int age = 0; age <= 60; ++age)
        QVERIFY(Calc_Garantie_DID(units(25000), qint16(age)) > Calc_Garantie_DIMTI(units(25000), qint16(age)));
    QVERIFY(MessageBox::shown().isEmpty());
}

// The form offers the durations the table holds for the insured's age (0 to 55): every age has
// some, each one prices, and a shorter one costs more.
void TestSample::refundDurationsOfEveryAge()
{
    QMap<int, QList<int>> durations;
    db::Recordset rs;
    rs.Open("SELECT RIP_NbAge, RIP_NbDuree FROM tbl_Gar_RIP ORDER BY RIP_NbAge, RIP_NbDuree", m_taux);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        durations[rs.value(0).toInt()] << rs.value(1).toInt();
    for (int age = 0; age <= 55; ++age) {
        const QList<int> offered = durations.value(age);
        QVERIFY2(!offered.isEmpty(), qPrintable(where("RIP", age)));
        Currency previous;
        for (int i = 0; i < offered.size(); ++i) {
            const Currency prime = Calc_Garantie_RIP(units(1000), qint16(age), qint16(offered[i]));
            QVERIFY2(prime > Currency(), qPrintable(where("RIP", age, offered[i])));
            if (i > 0)
                QVERIFY2(prime < previous, qPrintable(where("RIP", age, offered[i])));
            previous = prime;
        }
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

// Base + GA runs from 10 000 to 1 025 000; every age has a requirement text for every amount,
// short enough for the report's 250 characters.
void TestSample::requirementForEveryAgeAndAmount()
{
    const QList<int> montants = {10000, 100000, 100001, 250000, 250001, 500000, 500001, 1000000, 1000001, 1025000};
    for (int age = 0; age <= AgeMax; ++age)
        for (int montant : montants) {
            const QString texte = Calc_T100_Exigence(units(montant), qint16(age));
            QVERIFY2(!texte.isEmpty() && texte.size() <= 250, qPrintable(where("requirement", age, montant)));
        }
    // The amount bands of each age follow one another without a gap.
    db::Recordset rs;
    rs.Open("SELECT T100Exig_NbAge, T100Exig_MontantMin, T100Exig_MontantMax FROM tblT100Exigence "
            "ORDER BY T100Exig_NbAge, T100Exig_MontantMin",
            m_taux);
    const Currency step = Currency::fromRaw(1);
    for (int age = 0; age <= 61; ++age) {
        rs.setFilter(QStringLiteral("(T100Exig_NbAge = %1)").arg(age));
        QVERIFY(rs.RecordCount() > 0);
        Currency covered = rs.value(1).value<Currency>() - step;
        QVERIFY(covered < units(10000));
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QVERIFY2(rs.value(1).value<Currency>() == covered + step, qPrintable(where("requirement band", age)));
            covered = rs.value(2).value<Currency>();
        }
        QVERIFY(covered >= units(1025000));
    }
    QVERIFY(MessageBox::shown().isEmpty());
}

// Every age at issue has its values for each policy year until 100; they never fall, the cash
// value stays within the paid-up amount, and neither goes above 1000.
void TestSample::cashValuesOfEveryAge()
{
    db::Recordset rs;
    rs.Open("SELECT Rachat_NoRec, Rachat_NbAge, Rachat_NbDuree, Rachat_MtAss_Lib, Rachat_MtVal_Rac "
            "FROM tblT100ValRachat ORDER BY Rachat_NbAge, Rachat_NbDuree;",
            m_taux);
    const Currency mille = units(1000);
    for (int age = 0; age <= AgeMax; ++age) {
        rs.setFilter(QStringLiteral("(Rachat_NbAge = %1)").arg(age));
        QCOMPARE(rs.RecordCount(), 100 - age);
        int annee = 0;
        Currency libere, rachat;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QCOMPARE(rs.value("Rachat_NbDuree").toInt(), ++annee);
            const Currency l = rs.value("Rachat_MtAss_Lib").value<Currency>();
            const Currency r = rs.value("Rachat_MtVal_Rac").value<Currency>();
            QVERIFY2(l >= libere && r >= rachat && r <= l && l <= mille, qPrintable(where("values", age, annee)));
            libere = l;
            rachat = r;
        }
        QVERIFY2(rachat > Currency(), qPrintable(where("values", age)));
    }
}

QTEST_MAIN(TestSample)
#include "tst_sample.moc"
