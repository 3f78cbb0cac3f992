/*
 * Works out the T100 base premium, the rider premiums and the requirement text from rate tables
 * that stay in memory for the whole program. Initialiser_RecordSets must run first, since it opens
 * the connection and the tables that the calculations share through g_module. A rider premium
 * comes from a single row found by its key, while the base premium and the requirement search the
 * rows of one key for the bracket that holds the amount. Each calculation runs in a trap and
 * starts from an empty result, which the caller receives if the trap returns after an error.
 */
#include "modT100.h"

#include "AppError.h"
#include "RateModule.h"
#include "RateValues.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modUtil.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace modT100 {

namespace {

using RateValues::asCurrency;
using RateValues::asInteger;
using RateValues::asText;
using RateValues::premium;
using RateValues::within;

// Kept from start-up to the end of the program. The connection comes first: the tables read
// from it and go before it.
struct State {
    db::Connection cnTaux;
    RateTable rsT100Base;
    RateTable rsGar_EPP;
    RateTable rsGar_EPP25;
    RateTable rsGar_DIMTI;
    RateTable rsGar_DID;
    RateTable rsGar_RIP;
    RateTable rsGar_GA40;
    // Gives a requirement number for an age and an amount; the table after it turns that number
    // into text.
    RateTable rsT100Exigence;
    RateTable rsT100ExigenceTexte;
};
// The single copy of the state, shared by all the functions of this namespace.
RateModule<State> g_module{QStringLiteral("modT100")};

// Builds the query from fixed names: for DID it reads "SELECT DID_NoRec, DID_NbAge, DID_MtPrime
// FROM tbl_Gar_DID ORDER BY DID_NbAge;". The order of keyColumns is the order in which a search
// must give its values.
void openTable(State &s, RateTable &table, const QString &name, const QStringList &columns,
               const QStringList &sortColumns, const QStringList &keyColumns, RateTable::Use use, bool semicolon = true)
{
    const QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + name
                        + QStringLiteral(" ORDER BY ") + sortColumns.join(QStringLiteral(", "))
                        + (semicolon ? QStringLiteral(";") : QString());
    table.Open(sql, s.cnTaux, keyColumns, use);
}

// The riders found by key: one row gives the rate.
struct Rider {
    const char *procedure;
    // A pointer to a member, so the riders below can be constants that exist before any table is
    // open.
    RateTable State::*table;
    const char *rateColumn;
    const char *label;  // with the blanks that follow it in the message
    // The number of dollars the rate applies to.
    double per;
};

// The two EPP rates are per 100 and the RIP rate per 10, all three applied to a sum of premiums.
// DIMTI, DID and GA are per 1000 of the rider's own amount.
const Rider EPP{"Calc_Garantie_EPP", &State::rsGar_EPP, "EPP_MtPrime", "E.P.P  ", 100.0};
const Rider EPP25{"Calc_Garantie_EPP25", &State::rsGar_EPP25, "EPP25_MtPrime", "E.P.P.25  ", 100.0};
const Rider DIMTI{"Calc_Garantie_DIMTI", &State::rsGar_DIMTI, "DIMTI_MtPrime", "D.I.M.T.I. ", 1000.0};
const Rider DID{"Calc_Garantie_DID", &State::rsGar_DID, "DID_MtPrime", "D.I.D.  ", 1000.0};
const Rider RIP{"Calc_Garantie_RIP", &State::rsGar_RIP, "RIP_MtPrime", "R.I.P.  ", 10.0};
const Rider GA{"Calc_Garantie_GA", &State::rsGar_GA40, "GA40_MtPrime", "G.A. ", 1000.0};

// The common path of the riders found by key. The values in key must follow the key columns given
// when the table was opened, and x is a sum of premiums or an amount, depending on the rider.
Currency riderPremium(const Rider &rider, const QVariantList &key, Currency x)
{
    Currency result;
    g_module.trap(QString::fromLatin1(rider.procedure), [&] {
        RateTable &table = g_module.state().*(rider.table);
        const int row = table.find(key);
        // A negative row means the key is not in the table, for instance an age it does not cover.
        // That is raised as an error, so a missing rate is not taken for a free rider.
        if (row < 0)
            throw AppError::rule(QStringLiteral(" Erreur - Calcul garantie ") + QString::fromLatin1(rider.label)
                                 + QStringLiteral("- taux non trouvé ! "));
        result = premium(asCurrency(table.value(row, QString::fromLatin1(rider.rateColumn))), x, rider.per);
    });
    return result;
}

}  // namespace

void Initialiser_RecordSets()
{
    g_module.load([](State &s) {
        // Opened ahead of the tables, since each of them reads through it.
        g_module.openConnection(s.cnTaux, g_s_Cnx_Taux);

        // The key leaves out MontantMin, so several rows can share one key, one for each bracket
        // of amounts. The sort puts these brackets in rising order, and KeyAndWalks allows both
        // the search and the walk.
        openTable(s, s.rsT100Base, QStringLiteral("tblT100Base"),
                  {"T100Base_NoRec", "T100Base_NbAge", "T100Base_Sexe", "T100Base_Fumeur", "T100Base_MtPrime",
                   "T100Base_MontantMin", "T100Base_MontantMax"},
                  {"T100Base_NbAge", "T100Base_Sexe", "T100Base_Fumeur", "T100Base_MontantMin"},
                  {"T100Base_NbAge", "T100Base_Sexe", "T100Base_Fumeur"}, RateTable::KeyAndWalks);
        openTable(s, s.rsGar_EPP, QStringLiteral("tbl_Gar_EPP"), {"EPP_NoRec", "EPP_NbAge", "EPP_Sexe", "EPP_MtPrime"},
                  {"EPP_NbAge", "EPP_Sexe"}, {"EPP_NbAge", "EPP_Sexe"}, RateTable::KeyOnly);
        openTable(s, s.rsGar_EPP25, QStringLiteral("tbl_Gar_EPP25"),
                  {"EPP25_NoRec", "EPP25_NbAge", "EPP25_NbrePRIME", "EPP25_MtPrime"},
                  {"EPP25_NbAge", "EPP25_NbrePRIME"}, {"EPP25_NbAge", "EPP25_NbrePRIME"}, RateTable::KeyOnly);
        openTable(s, s.rsGar_DIMTI, QStringLiteral("tbl_Gar_DIMTI"), {"DIMTI_NoRec", "DIMTI_NbAge", "DIMTI_MtPrime"},
                  {"DIMTI_NbAge"}, {"DIMTI_NbAge"}, RateTable::KeyOnly);
        openTable(s, s.rsGar_DID, QStringLiteral("tbl_Gar_DID"), {"DID_NoRec", "DID_NbAge", "DID_MtPrime"},
                  {"DID_NbAge"}, {"DID_NbAge"}, RateTable::KeyOnly);
        openTable(s, s.rsGar_RIP, QStringLiteral("tbl_Gar_RIP"),
                  {"RIP_NoRec", "RIP_NbAge", "RIP_NbDuree", "RIP_MtPrime"}, {"RIP_NbAge", "RIP_NbDuree"},
                  {"RIP_NbAge", "RIP_NbDuree"}, RateTable::KeyOnly);
        openTable(s, s.rsGar_GA40, QStringLiteral("tbl_Gar_GA40"), {"GA40_NoRec", "GA40_NbAge", "GA40_MtPrime"},
                  {"GA40_NbAge"}, {"GA40_NbAge"}, RateTable::KeyOnly);
        // Keyed by age alone and walked by amount, like the base premium table.
        openTable(
            s, s.rsT100Exigence, QStringLiteral("tblT100Exigence"),
            {"T100Exig_NoRec", "T100Exig_NbAge", "T100Exig_MontantMin", "T100Exig_MontantMax", "T100Exig_NoExigence"},
            {"T100Exig_NbAge", "T100Exig_MontantMin"}, {"T100Exig_NbAge"}, RateTable::KeyAndWalks, false);
        openTable(s, s.rsT100ExigenceTexte, QStringLiteral("tblT100ExigenceTexte"),
                  {"T100ExigTxt_NoRec", "T100ExigTxt_NoExigence", "T100ExigTxt_Texte"}, {"T100ExigTxt_NoExigence"},
                  {"T100ExigTxt_NoExigence"}, RateTable::KeyOnly);
        // Kept for last, once no table remains to be read through the connection.
        g_module.releasePageCache(s.cnTaux);
    });
}

// Two failures are told apart: no row at all for the age, sex and smoker code, or rows of which
// none holds the amount.
Currency Calc_T100_PrimeBase(Currency MtBase, qint16 Age, const QString &Sexe, const QString &Fumeur)
{
    Currency result;
    g_module.trap(QStringLiteral("Calc_T100_PrimeBase"), [&] {
        db::Recordset &rs = g_module.rowsOf(g_module.state().rsT100Base, {int(Age), Sexe, Fumeur});
        if (rs.RecordCount() == 0)
            throw AppError::rule(
                QStringLiteral(" Erreur - Calcul prime de base - taux non trouvé ! / Age , sexe, fumeur"));
        // The first bracket that holds the amount gives the rate and ends the walk. The return
        // leaves only the lambda, and the premium comes back through result.
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (within(rs.value(QStringLiteral("T100Base_MontantMin")), rs.value(QStringLiteral("T100Base_MontantMax")),
                       MtBase)) {
                result = premium(asCurrency(rs.value(QStringLiteral("T100Base_MtPrime"))), MtBase, 1000.0);
                return;
            }
        }
        throw AppError::rule(
            QStringLiteral(" Erreur - Calcul prime de base - taux non trouvé ! / Montant de base  non trouvé"));
    });
    return result;
}

Currency Calc_Garantie_EPP(Currency SommePrimes, qint16 Age, const QString &Sexe)
{
    return riderPremium(EPP, {int(Age), Sexe}, SommePrimes);
}

Currency Calc_Garantie_EPP25(Currency SommePrimes, qint16 Age, qint16 NbPrimes)
{
    // The age comes before the number of premiums, as in the key columns of the table.
    return riderPremium(EPP25, {int(Age), int(NbPrimes)}, SommePrimes);
}

Currency Calc_Garantie_DIMTI(Currency MtDIMTI, qint16 Age)
{
    return riderPremium(DIMTI, {int(Age)}, MtDIMTI);
}

Currency Calc_Garantie_DID(Currency MtDID, qint16 Age)
{
    return riderPremium(DID, {int(Age)}, MtDID);
}

Currency Calc_Garantie_RIP(Currency SommePrimes, qint16 Age, qint16 NbDuree)
{
    // The duration is part of the key, so an age and a duration that the table does not pair raise
    // the error of riderPremium.
    return riderPremium(RIP, {int(Age), int(NbDuree)}, SommePrimes);
}

Currency Calc_Garantie_GA(Currency MtGA, qint16 Age)
{
    return riderPremium(GA, {int(Age)}, MtGA);
}

Currency Calc_Garantie_AE(Currency MtAE)
{
    Currency result;
    // No table here: the rate is a fixed 8 per 1000 of the amount, whatever the age.
    g_module.trap(
        QStringLiteral("Calc_Garantie_AE"), [&] { result = premium(Currency::fromUnits(8), MtAE, 1000.0); },
        modUtil::ErrorReport{QStringLiteral("Msg ..."), true, QString()});
    return result;
}

QString Calc_T100_Exigence(Currency Montant, qint16 Age)
{
    QString result;
    g_module.trap(QStringLiteral("Calc_T100_Exigence"), [&] {
        State &s = g_module.state();
        // The table stops at 61: it stands for every older age.
        const int age = Age <= 60 ? Age : 61;
        // Ages 60 and below are looked up as they are; 61 and 75 both read the rows of 61.
        db::Recordset &rs = g_module.rowsOf(s.rsT100Exigence, {age});
        if (rs.RecordCount() == 0)
            throw AppError::rule(QStringLiteral(" Erreur - Recherche exigence - Age non trouvé !"));
        // Left empty until a bracket matches, so "no bracket found" cannot be confused with a
        // requirement numbered 0.
        std::optional<qint16> noExigence;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (within(rs.value(QStringLiteral("T100Exig_MontantMin")), rs.value(QStringLiteral("T100Exig_MontantMax")),
                       Montant)) {
                noExigence = asInteger(rs.value(QStringLiteral("T100Exig_NoExigence")));
                break;
            }
        }
        if (!noExigence)
            throw AppError::rule(QStringLiteral(" Erreur - Recherche exigence - Montant exigence non trouvé !"));

        RateTable &textes = s.rsT100ExigenceTexte;
        // The second lookup, from number to text. A number without a text is an error of its own,
        // and the caller does not get a blank requirement in silence.
        const int row = textes.find({int(*noExigence)});
        if (row < 0)
            throw AppError::rule(QStringLiteral(" Erreur - Recherche texte exigence -  / texte exigence  non trouvé"));
        result = asText(textes.value(row, QStringLiteral("T100ExigTxt_Texte")));
    });
    return result;
}

int NbFiltresChanges()
{
    // Counts over the six tables used by the riders; the base premium and requirement tables are
    // left out.
    const State &s = g_module.state();
    return g_module.filterChanges(
        {&s.rsGar_EPP, &s.rsGar_EPP25, &s.rsGar_DIMTI, &s.rsGar_DID, &s.rsGar_RIP, &s.rsGar_GA40});
}

}  // namespace modT100
