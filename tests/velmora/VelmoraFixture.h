/*
 * Builds a rate database and a report database for one test case and points the program at them. A
 * case constructs a Fixture, adds rows through its insert methods, then calls load(), directly or
 * through startCase(), which sets the two global data source strings and runs the module's loader.
 * The insert methods rely on the column names and keys declared in tauxTables(), so a schema
 * change there must be carried into them.
 */
#pragma once

// Small rate and report databases for the Velmora tests, holding only the rows a case adds.

#include "../core/RateModuleCase.h"
#include "Clock.h"
#include "Currency.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "modMain.h"
#include "mod_Velmora.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace velmora_test {

// Both databases are created with this password and dataSource() uses it too, so the three have to
// stay the same.
const QString Password = QStringLiteral("essai-velmora");

inline QString dataSource(const QString &path)
{
    return db::dataSource(path, Password);
}

// Wraps the amount as a Currency instead of a double, to suit the CURRENCY columns the rates are
// stored in.
inline QVariant money(double value)
{
    return QVariant::fromValue(Currency::fromDouble(value));
}

// The module name is fixed to mod_Velmora, so this only fits errors reported under that module;
// the procedure and description come from the case.
inline QString boxText(const QString &procedure, const QString &description, qint32 number = 9999)
{
    return TestSupport::errorBoxText(QStringLiteral("mod_Velmora"), procedure, description, number);
}

using rate_module_test::readLog;

// Table name -> CREATE statement, as the shipped databases declare them.
inline QList<QPair<QString, QString>> tauxTables()
{
    // Each of the three rate tables is keyed on plan, age, smoker code, sex and volume, so a case
    // can add one rate per combination. The plan column ends in COMC in the 20-year table and in
    // COMB in the other two.
    return {
        {"tblVelmora_PC_Remb_Primes_Progressif",
         "CREATE TABLE tblVelmora_PC_Remb_Primes_Progressif (RPP_NbAnneeAss SMALLINT NOT NULL PRIMARY KEY, "
         "RPP_Taux_Remb_Progressif CURRENCY)"},
        {"tblVelmora_Taux_Paie_a_Vie",
         "CREATE TABLE tblVelmora_Taux_Paie_a_Vie (PAV_CdPlan_COMB TEXT(5), PAV_NbAge SMALLINT, PAV_CdFumeur TEXT(1), "
         "PAV_Sexe TEXT(1), PAV_CdVol_Assurance_STB1 TEXT(1), PAV_MtTaux CURRENCY, PRIMARY KEY (PAV_CdPlan_COMB, "
         "PAV_NbAge, PAV_CdFumeur, PAV_Sexe, PAV_CdVol_Assurance_STB1))"},
        {"tblVelmora_Taux_Paie_20_Ans",
         "CREATE TABLE tblVelmora_Taux_Paie_20_Ans (P20_CdPlan_COMC TEXT(5), P20_NbAge SMALLINT, P20_CdFumeur TEXT(1), "
         "P20_Sexe TEXT(1), P20_CdVol_Assurance_STB1 TEXT(1), P20_MtTaux CURRENCY, PRIMARY KEY (P20_CdPlan_COMC, "
         "P20_NbAge, P20_CdFumeur, P20_Sexe, P20_CdVol_Assurance_STB1))"},
        {"tblVelmora_Taux_Paie_65_Ans",
         "CREATE TABLE tblVelmora_Taux_Paie_65_Ans (P65_CdPlan_COMB TEXT(5), P65_NbAge SMALLINT, P65_CdFumeur TEXT(1), "
         "P65_Sexe TEXT(1), P65_CdVol_Assurance_STB1 TEXT(1), P65_MtTaux CURRENCY, PRIMARY KEY (P65_CdPlan_COMB, "
         "P65_NbAge, P65_CdFumeur, P65_Sexe, P65_CdVol_Assurance_STB1))"},
        {"tblVelmora_Taux_Exo_Primes",
         "CREATE TABLE tblVelmora_Taux_Exo_Primes (EXO_NbAge SMALLINT, EXO_Sexe TEXT(1), EXO_MtTaux CURRENCY, "
         "PRIMARY KEY (EXO_NbAge, EXO_Sexe))"},
        {"tblVelmora_Exigence",
         "CREATE TABLE tblVelmora_Exigence (VelmoraExig_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, "
         "VelmoraExig_NbAge_De SMALLINT, VelmoraExig_NbAge_A SMALLINT, VelmoraExig_MontantMin CURRENCY, "
         "VelmoraExig_MontantMax CURRENCY, VelmoraExig_NoSeq SMALLINT, VelmoraExig_CdExigence TEXT(30), "
         "VelmoraExig_CdExigenceAng TEXT(30))"},
        {"tblVelmora_ExigenceTexte",
         "CREATE TABLE tblVelmora_ExigenceTexte (VelmoraExigTxt_CdExigence TEXT(30) PRIMARY KEY, "
         "VelmoraExigTxt_Texte TEXT(255), VelmoraExigTxt_TexteAng TEXT(255))"},
    };
}

// The CREATE statements of the tables but those named in `without`.
inline QStringList creates(const QList<QPair<QString, QString>> &tables, const QStringList &without)
{
    QStringList out;
    // Names must match exactly and the declared order is kept. A name found in no table here has
    // no effect on this list, which lets the constructor pass report table names in the same
    // argument.
    for (const auto &t : tables)
        if (!without.contains(t.first))
            out << t.second;
    return out;
}

// Owns both databases and offers one insert method per kind of row. Tables can be left out to test
// how the program copes without them.
class Fixture
{
public:
    // The rate database with every Velmora table but those named in `without`; the report
    // database as the program ships it (coverage titles included), minus those named too.
    explicit Fixture(const QStringList &without = {})
        : m_taux(QStringLiteral("TQ_Taux.mdb"), Password, creates(tauxTables(), without)),
          m_rap(QStringLiteral("TQ_Rap.mdb"), Password, {TestSupport::sqlText(QStringLiteral("TQ_Rap.sql"))})
    {
        // The report schema comes from a whole script, so its tables are removed after creation,
        // whereas an omitted rate table is never created. The prefix decides which names are
        // dropped here, and such a table must exist in the script.
        for (const QString &table : without)
            if (table.startsWith(QLatin1String("tbl_Rap_")))
                m_rap.exec(QStringLiteral("DROP TABLE ") + table);
    }

    // prefix: "PAV", "P20" or "P65".
    void rate(const QString &prefix, const QString &plan, int age, const QString &fumeur, const QString &sexe,
              const QString &volume, const QVariant &rate)
    {
        // Whatever is neither PAV nor P20 selects the 65-year table, yet the prefix also forms the
        // column names below, so only the three listed values give a valid insert.
        const QString table = prefix == QLatin1String("PAV")   ? QStringLiteral("tblVelmora_Taux_Paie_a_Vie")
                              : prefix == QLatin1String("P20") ? QStringLiteral("tblVelmora_Taux_Paie_20_Ans")
                                                               : QStringLiteral("tblVelmora_Taux_Paie_65_Ans");
        const QString planColumn = prefix == QLatin1String("P20") ? QStringLiteral("P20_CdPlan_COMC")
                                                                  : prefix + QStringLiteral("_CdPlan_COMB");
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound. With "P20", the row goes to tblVelmora_Taux_Paie_20_Ans
        // under P20_CdPlan_COMC, P20_NbAge and so on.
        taux().Execute(QStringLiteral("INSERT INTO %1 (%2, %3_NbAge, %3_CdFumeur, %3_Sexe, %3_CdVol_Assurance_STB1, "
                                      "%3_MtTaux) VALUES (?, ?, ?, ?, ?, ?)")
                           .arg(table, planColumn, prefix),
                       {plan, age, fumeur, sexe, volume, rate});
    }

    // Age and sex form the key, so each pair takes one rate.
    void waiver(int age, const QString &sexe, const QVariant &rate)
    {
        taux().Execute("INSERT INTO tblVelmora_Taux_Exo_Primes (EXO_NbAge, EXO_Sexe, EXO_MtTaux) VALUES (?, ?, ?)",
                       {age, sexe, rate});
    }

    // The year alone is the key, so a second rate for the same year breaks it.
    void refund(int year, const QVariant &rate)
    {
        taux().Execute("INSERT INTO tblVelmora_PC_Remb_Primes_Progressif (RPP_NbAnneeAss, RPP_Taux_Remb_Progressif) "
                       "VALUES (?, ?)",
                       {year, rate});
    }

    // The row number is generated, so the same age and amount range can be added repeatedly with
    // different codes. The bounds are variants, which lets a case store a null in them.
    void requirement(const QVariant &ageDe, const QVariant &ageA, const QVariant &min, const QVariant &max, int seq,
                     const QString &code, const QString &codeAng)
    {
        taux().Execute("INSERT INTO tblVelmora_Exigence (VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, "
                       "VelmoraExig_MontantMin, VelmoraExig_MontantMax, VelmoraExig_NoSeq, VelmoraExig_CdExigence, "
                       "VelmoraExig_CdExigenceAng) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {ageDe, ageA, min, max, seq, code, codeAng});
    }

    // The code is the key here, but no foreign key links it to the requirement rows. Either can be
    // added first, and a case may leave a requirement without its text.
    void text(const QString &code, const QString &texte, const QString &texteAng)
    {
        taux().Execute("INSERT INTO tblVelmora_ExigenceTexte (VelmoraExigTxt_CdExigence, VelmoraExigTxt_Texte, "
                       "VelmoraExigTxt_TexteAng) VALUES (?, ?, ?)",
                       {code, texte, texteAng});
    }

    db::Connection &taux() { return m_taux.connection(); }
    // Runs statements on the rate database (several at once).
    void execTaux(const QString &sql) { m_taux.exec(sql); }
    db::Connection &rap() { return m_rap.connection(); }

    // Points the program at the two files and runs the start-up loader.
    void load()
    {
        // Both strings are set before the loader runs, so that it works on this fixture's files.
        // They are globals, so another Fixture takes effect only once its own load() is called.
        g_s_Cnx_Taux = m_taux.dataSource();
        g_s_Cnx_Rap = m_rap.dataSource();
        mod_Velmora::Initialiser_RecordSets();
    }

    // The plain file path; dataSource() above turns such a path into a source string with the
    // shared password.
    QString tauxPath() const { return m_taux.path(); }

private:
    // Held by value, so both databases last exactly as long as the Fixture.
    TestSupport::FixtureDb m_taux, m_rap;
};

// What every case starts with, and the module loaded from the fixture.
inline void startCase(Fixture &fx, const QTemporaryDir &logDir)
{
    // The common set-up comes first, so the load already runs under it. Rows the loader should see
    // must be in the fixture before this call.
    rate_module_test::startCase(logDir);
    fx.load();
}

using rate_module_test::endCase;

}  // namespace velmora_test
