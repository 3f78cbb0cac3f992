/*
 * Builds an encrypted rate database from CREATE statements, takes the rows a case inserts and has
 * modT100 load them. A case makes a Fixture, adds its rows, then calls startCase(), or load() to
 * load again. Since startCase() ends with the load, rows the loader is to find must be in before
 * it. The free functions give the amounts, data sources and error texts that cases compare or
 * bind.
 */
#pragma once

// A small Kestal rate database for the rate-module tests, holding only the rows a case adds.

#include "../core/RateModuleCase.h"
#include "Clock.h"
#include "Currency.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "db/Connection.h"
#include "modMain.h"
#include "modT100.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace t100_test {

// Shared by the file the Fixture builds and by dataSource(), which therefore fits only files made
// with this password.
const QString Password = QStringLiteral("essai-t100");

// For a file known by its path; the Fixture's own data source comes from its FixtureDb.
inline QString dataSource(const QString &path)
{
    return db::dataSource(path, Password);
}

using TestSupport::money;

// The variant holds a Currency, not a text or a double. A text that is no amount stops the test
// program in money().
inline QVariant moneyValue(const char *text)
{
    return QVariant::fromValue(money(text));
}

// Fixes the module name, so that a case gives only the procedure and the description it expects.
inline QString boxText(const QString &procedure, const QString &description, qint32 number = 9999)
{
    return TestSupport::errorBoxText(QStringLiteral("modT100"), procedure, description, number);
}

using rate_module_test::readLog;

// Table name -> CREATE statement, as the shipped database declares them.
inline QList<QPair<QString, QString>> tauxTables()
{
    // Each name on the left must equal the table its statement creates, as creates() goes by that
    // name alone. Apart from the numbered key no column is constrained, so a case can store null
    // rates, overlapping ranges and duplicate rows.
    return {
        {"tblT100Base",
         "CREATE TABLE tblT100Base (T100Base_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, T100Base_NbAge SMALLINT, "
         "T100Base_Sexe TEXT(1), T100Base_Fumeur TEXT(3), T100Base_MtPrime CURRENCY, T100Base_MontantMin CURRENCY, "
         "T100Base_MontantMax CURRENCY)"},
        {"tbl_Gar_EPP", "CREATE TABLE tbl_Gar_EPP (EPP_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, EPP_NbAge SMALLINT, "
                        "EPP_Sexe TEXT(1), EPP_MtPrime CURRENCY)"},
        {"tbl_Gar_EPP25", "CREATE TABLE tbl_Gar_EPP25 (EPP25_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, EPP25_NbAge "
                          "SMALLINT, EPP25_NbrePRIME SMALLINT, EPP25_MtPrime CURRENCY)"},
        {"tbl_Gar_DIMTI", "CREATE TABLE tbl_Gar_DIMTI (DIMTI_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, DIMTI_NbAge "
                          "SMALLINT, DIMTI_MtPrime CURRENCY)"},
        {"tbl_Gar_DID", "CREATE TABLE tbl_Gar_DID (DID_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, DID_NbAge SMALLINT, "
                        "DID_MtPrime CURRENCY)"},
        {"tbl_Gar_RIP", "CREATE TABLE tbl_Gar_RIP (RIP_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, RIP_NbAge SMALLINT, "
                        "RIP_NbDuree SMALLINT, RIP_MtPrime CURRENCY)"},
        {"tbl_Gar_GA40", "CREATE TABLE tbl_Gar_GA40 (GA40_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, GA40_NbAge "
                         "SMALLINT, GA40_MtPrime CURRENCY)"},
        {"tblT100Exigence",
         "CREATE TABLE tblT100Exigence (T100Exig_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, T100Exig_NbAge SMALLINT, "
         "T100Exig_MontantMin CURRENCY, T100Exig_MontantMax CURRENCY, T100Exig_NoExigence SMALLINT)"},
        {"tblT100ExigenceTexte",
         "CREATE TABLE tblT100ExigenceTexte (T100ExigTxt_NoRec INTEGER PRIMARY KEY AUTOINCREMENT, "
         "T100ExigTxt_NoExigence SMALLINT, T100ExigTxt_Texte TEXT(250))"},
    };
}

// Names are matched exactly, case included: {"tbl_Gar_RIP"} leaves eight of the nine statements,
// while a misspelt name leaves out nothing and goes unreported.
inline QStringList creates(const QStringList &without)
{
    QStringList out;
    for (const auto &t : tauxTables())
        if (!without.contains(t.first))
            out << t.second;
    return out;
}

// Owns the database file, which goes with it, while g_s_Cnx_Taux still names that file after
// load(); so the object has to outlive whatever the program reads through it. Cases with the same
// `without` list have the same schema and so start from copies of one file built once.
class Fixture
{
public:
    // The rate database with every Kestal table but those named in `without`.
    explicit Fixture(const QStringList &without = {})
        : m_taux(QStringLiteral("TQ_Taux.mdb"), Password, creates(without))
    {
    }

    // A null bound or rate is an invalid QVariant.
    void base(int age, const QString &sexe, const QString &fumeur, const QVariant &rate, const QVariant &min,
              const QVariant &max)
    {
        // Values are bound by position, so their order has to follow the column list, here and in
        // the inserts below.
        exec("INSERT INTO tblT100Base (T100Base_NbAge, T100Base_Sexe, T100Base_Fumeur, T100Base_MtPrime, "
             "T100Base_MontantMin, T100Base_MontantMax) VALUES (?, ?, ?, ?, ?, ?)",
             {age, sexe, fumeur, rate, min, max});
    }
    // This rate depends on age and sex only, with no smoker column and no range of amounts.
    void epp(int age, const QString &sexe, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_EPP (EPP_NbAge, EPP_Sexe, EPP_MtPrime) VALUES (?, ?, ?)", {age, sexe, rate});
    }
    // Rows are told apart by age and number of premiums, so one age can have several.
    void epp25(int age, int nbPrimes, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_EPP25 (EPP25_NbAge, EPP25_NbrePRIME, EPP25_MtPrime) VALUES (?, ?, ?)",
             {age, nbPrimes, rate});
    }
    void dimti(int age, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_DIMTI (DIMTI_NbAge, DIMTI_MtPrime) VALUES (?, ?)", {age, rate});
    }
    void did(int age, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_DID (DID_NbAge, DID_MtPrime) VALUES (?, ?)", {age, rate});
    }
    // Here the second key beside the age is the duration.
    void rip(int age, int duree, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_RIP (RIP_NbAge, RIP_NbDuree, RIP_MtPrime) VALUES (?, ?, ?)", {age, duree, rate});
    }
    void ga(int age, const QVariant &rate)
    {
        exec("INSERT INTO tbl_Gar_GA40 (GA40_NbAge, GA40_MtPrime) VALUES (?, ?)", {age, rate});
    }
    // noExigence is the number that texte() gives a wording to. It may be null here, but not
    // there.
    void exigence(int age, const QVariant &min, const QVariant &max, const QVariant &noExigence)
    {
        exec("INSERT INTO tblT100Exigence (T100Exig_NbAge, T100Exig_MontantMin, T100Exig_MontantMax, "
             "T100Exig_NoExigence) VALUES (?, ?, ?, ?)",
             {age, min, max, noExigence});
    }
    // No foreign key ties the two tables, so a case can leave a requirement without its text, or
    // add a text that no requirement uses.
    void texte(int noExigence, const QVariant &texte)
    {
        exec("INSERT INTO tblT100ExigenceTexte (T100ExigTxt_NoExigence, T100ExigTxt_Texte) VALUES (?, ?)",
             {noExigence, texte});
    }

    // Points the program at the file and runs the start-up loader.
    void load()
    {
        // The loader takes no argument, so the global has to name the file before it runs.
        g_s_Cnx_Taux = m_taux.dataSource();
        modT100::Initialiser_RecordSets();
    }

private:
    // Goes through the connection the FixtureDb holds open. The statements are plain ASCII, which
    // Latin-1 reads unchanged.
    void exec(const char *sql, const QVariantList &params) { m_taux.exec(QString::fromLatin1(sql), params); }

    TestSupport::FixtureDb m_taux;
};

// What every case starts with, and the module loaded from the fixture.
inline void startCase(Fixture &fx, const QTemporaryDir &logDir)
{
    // The shared start gets the log folder before the loader runs.
    rate_module_test::startCase(logDir);
    fx.load();
}

using rate_module_test::endCase;

}  // namespace t100_test
