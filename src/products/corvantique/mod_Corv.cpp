/*
 * Prices life, disability, health and dental cover from rate tables opened once through a single
 * database connection. Initialiser_RecordSets fills the State held by g_module and has to run
 * before the calculations, which read that state. The calculations do their work inside
 * g_module.trap, so a failed lookup is reported there and the caller receives 0, or an empty text.
 * Single rates are found by exact key with rowOf, while salary, amount and health age bands are
 * walked row by row. The disability tier premium chains several of these lookups and stops at the
 * first one that fails.
 */
#include "mod_Corv.h"

#include "AppError.h"
#include "Clock.h"
#include "Money.h"
#include "RateModule.h"
#include "RateValues.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modUtil.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace mod_Corv {

namespace {

using RateValues::asCurrency;
using RateValues::asNumber;
using RateValues::asText;
using RateValues::isNull;
using RateValues::nullValue;
using RateValues::premium;

const QString CrLf = QStringLiteral("\r\n");

// Kept from start-up to the end of the program. The connection comes first: the tables read
// from it and go before it.
struct State {
    db::Connection cnTaux;
    // Read during loading only: the four amounts that the calculations need are copied from its
    // first row into the Currency members at the end of this struct.
    db::Recordset rsParam;
    RateTable rsVie_T1;
    RateTable rsVie_T100;
    RateTable rsVie_T100_ExoPrimes;
    RateTable rsInv_Max_Salaire;
    RateTable rsInv_Fact_ClasseRisque;
    RateTable rsInv_Fact_Sexe;
    RateTable rsInv_Fact_Fumeur;
    RateTable rsInv_Fact_CSST;
    RateTable rsInv_Fact_OccPropre;
    RateTable rsInv_Classe_A;
    RateTable rsInv_Classe_2A;
    RateTable rsInv_Classe_4A;
    RateTable rsInv_Index_Inflation;
    RateTable rsInv_FraisGenEnt;
    RateTable rsMal_AvecMedicament;
    RateTable rsMal_SansMedicament;
    RateTable rsMal_Dentaire;
    RateTable rsAjustTaux_Mal_Dent;
    RateTable rsMal_Redoute;
    RateTable rsExigence;
    RateTable rsExigenceTexte;

    // Taken from the parameter row at load. A change made to tblCorv_Param afterwards has no
    // effect on these copies until the load runs again.
    Currency Corv_BAGA_Facteur;
    Currency Corv_Inval_FraisFixes;
    Currency Corv_Inval_FraisFixes_Facteur;
    Currency Corv_Inval_Gar_InvalPartielle;
};
RateModule<State> g_module{QStringLiteral("mod_Corv")};

// A value computed in double precision, made money again.
Currency money(double x)
{
    // Formulas that divide, or that mix an amount with a rate per 100 or per 1000, run in double
    // and come back through here before cents rounds them.
    return Currency::fromDouble(x);
}

Currency cents(Currency c)
{
    return modUtil::ArondirCurrency_2decimales(c);
}

// A band whose bound is missing holds nothing.
bool within(const QVariant &low, const QVariant &high, double value)
{
    if (isNull(low) || isNull(high))
        return false;
    // Both ends belong to the band, so 30 lies in a band from 25 to 30 and also in one from 30 to
    // 35. The walks stop at the first match, which makes the ORDER BY of the table decide between
    // two such bands.
    return asNumber(low) <= value && value <= asNumber(high);
}

// The whole table, for the walks that never filter it.
db::Recordset &allRows(RateTable &table)
{
    // This is the table's own recordset and not a copy, so its cursor is shared. A second walk of
    // the same table started inside a first one would move the first one's position.
    db::Recordset &rs = table.recordset();
    rs.MoveFirst();  // also the layer's error for a table that is not open
    return rs;
}

// Rate column of the life tables by sex, smoker and amount; "" when a code names none.
QString lifeColumn(const QString &prefix, const QString &Sexe, const QString &Fumeur, Currency Montant)
{
    // The codes become part of a column name, so they are checked against the known ones before
    // the name is built. The callers test for the empty result and then leave the rate at 0
    // without reading a column.
    if (Sexe != QLatin1String("H") && Sexe != QLatin1String("F"))
        return {};
    QString fume;
    if (Fumeur == QLatin1String("Non"))
        fume = QStringLiteral("N");
    else if (Fumeur == QLatin1String("Oui"))
        fume = QStringLiteral("O");
    else
        return {};
    // The band changes at exactly 100 000: with prefix T1, sex H and Fumeur "Non", an amount of
    // 100 000 gives T1_HFumN_PG100, while 99 999.99 gives T1_HFumN_PP100. The names have to match
    // the columns selected in Initialiser_RecordSets.
    const QString band = Montant >= Currency::fromUnits(100000) ? QStringLiteral("_PG100") : QStringLiteral("_PP100");
    return prefix + QLatin1Char('_') + Sexe + QStringLiteral("Fum") + fume + band;
}

const QString T1NotFound = QStringLiteral(" Erreur - Calcul VIE - T1 - taux non trouvé ! /");

// Shared by the T1 premium and the minimum amounts: success is told apart from a premium of 0.
bool vieT1(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur, Currency &Taux, Currency &prime)
{
    return g_module.trap(QStringLiteral("CALC_CORV_VIE_T1"), [&] {
        RateTable &t = g_module.state().rsVie_T1;
        // The age has to match a row exactly, since T1_NbAge is the only key column. The last
        // three arguments are the pieces of the message for an age that has no row.
        const int row = g_module.rowOf(t, {int(Age)}, T1NotFound, QStringLiteral(" ("), QStringLiteral(")"));
        Currency rate;
        const QString column = lifeColumn(QStringLiteral("T1"), Sexe, Fumeur, Montant);
        if (!column.isEmpty())
            rate = asCurrency(t.value(row, column));
        // The rate is a price per 1000 of amount: 2.50 on 50 000 gives 50 x 2.50 = 125.00.
        prime = premium(rate, Montant, 1000.0);
        // Written last, after everything that can fail, so a failed lookup leaves the caller's
        // Taux and prime as they were.
        Taux = rate;
    });
}

// Tier base rate tables: prefix, table word, procedure.
struct Palier {
    // A pointer to member names the table without needing a State, so these descriptions can be
    // constants while the table itself is picked from the live state at each call.
    RateTable State::*table;
    const char *prefix;
    const char *word;
    const char *procedure;
};
// The prefix has to be the one given to palierSql for the same table, because tauxPalier builds
// its column names from it. The procedure is the name under which trap runs the lookup.
const Palier PalierA{&State::rsInv_Classe_A, "IA", "A", "CALC_CORV_INVAL_Get_Taux_Palier_A"};
const Palier Palier2A{&State::rsInv_Classe_2A, "I2A", "2A", "CALC_CORV_INVAL_Get_Taux_Palier_2A"};
const Palier Palier4A{&State::rsInv_Classe_4A, "I4A", "4A", "CALC_CORV_INVAL_Get_Taux_Palier_4A"};

// Shared by the three public tier lookups and by the tier premium. The row comes from the age and
// the column from the duration and the waiting period; ok tells the caller whether the lookup went
// through, which the returned amount alone can't show.
Currency tauxPalier(const Palier &p, qint16 Age, qint16 CdDuree, qint16 NbCarence, bool &ok)
{
    Currency result;
    ok = g_module.trap(QString::fromLatin1(p.procedure), [&] {
        RateTable &t = g_module.state().*(p.table);
        const int row = g_module.rowOf(t, {int(Age)},
                                       QStringLiteral(" Erreur - Calcul INVAL - Recherche Taux table ")
                                           + QString::fromLatin1(p.word) + QStringLiteral(" - taux non trouvé ! /"),
                                       QString(),
                                       QStringLiteral(" /Durée = ") + QString::number(CdDuree)
                                           + QStringLiteral(" /Carence = ") + QString::number(NbCarence));
        // These two lists repeat the ones in palierSql, which decide the columns that are
        // selected. A duration or waiting period added in one place has to be added in the other,
        // or its column is either missing from the table or never read.
        static const QList<int> durees{2, 5, 55, 60, 65};
        static const QList<int> carences{14, 30, 60, 90, 120, 180};
        if (!durees.contains(CdDuree) || !carences.contains(NbCarence))
            return;
        // For prefix I2A, duration 65 and waiting period 90, the column read is I2A_65_90.
        result = asCurrency(t.value(row, QString::fromLatin1(p.prefix) + QLatin1Char('_') + QString::number(CdDuree)
                                             + QLatin1Char('_') + QString::number(NbCarence)));
    });
    return result;
}

QString sexLetter(const QString &Sexe)
{
    // The callers code sex as H or F, while the sex and CSST factor tables are searched with M or
    // F. Every value other than H is searched as F.
    return Sexe == QLatin1String("H") ? QStringLiteral("M") : QStringLiteral("F");
}

Currency factClasse(const QString &CdClasse, QString &CdTable, bool &ok)
{
    // Cleared before the lookup starts, so that after a failure the caller doesn't go on with the
    // table code of an earlier class.
    CdTable.clear();
    Currency result;
    ok = g_module.trap(QStringLiteral("CALC_CORV_INVAL_Get_Fact_Classe_Risque"), [&] {
        RateTable &t = g_module.state().rsInv_Fact_ClasseRisque;
        const int row = g_module.rowOf(
            t, {CdClasse}, QStringLiteral(" Erreur - Calcul INVAL - Classe facteur de risque - taux non trouvé ! /"),
            QStringLiteral(" ("), QStringLiteral(")"));
        const Currency facteur = asCurrency(t.value(row, QStringLiteral("CLR_Facteur")));
        CdTable = asText(t.value(row, QStringLiteral("CLR_CdTable")));
        // Set only once both cells have been read. A failure on the table code therefore returns 0
        // and not a factor without its table.
        result = facteur;
    });
    return result;
}

Currency factSexe(qint16 Age, const QString &Sexe, bool &ok)
{
    Currency result;
    ok = g_module.trap(QStringLiteral("CALC_CORV_INVAL_Get_Fact_Sexe"), [&] {
        RateTable &t = g_module.state().rsInv_Fact_Sexe;
        // The values follow the order of the key columns given when the table was opened: age
        // first, then the sex letter.
        const int row = g_module.rowOf(t, {int(Age), sexLetter(Sexe)},
                                       QStringLiteral(" Erreur - Calcul INVAL - Facteur sexe - taux non trouvé ! /"));
        result = asCurrency(t.value(row, QStringLiteral("SEX_Facteur")));
    });
    return result;
}

Currency factFume(const QString &Fumeur, bool &ok)
{
    Currency result;
    ok = g_module.trap(QStringLiteral("CALC_CORV_INVAL_Get_Fact_Fume"), [&] {
        // The column is a yes/no field and the table is opened without key columns, so the row is
        // found by a filter text and not by rowOf. Only "Non" selects the non-smoker row; any
        // other value selects the smoker row.
        const QString filter = Fumeur == QLatin1String("Non") ? QStringLiteral("(FUM_Oui_Non=False)")
                                                              : QStringLiteral("(FUM_Oui_Non=True)");
        db::Recordset &rs = g_module.rowsWhere(g_module.state().rsInv_Fact_Fumeur, filter);
        // A filter that matches nothing is not an error by itself, so the miss is raised here,
        // with the filter text added to the message.
        if (rs.RecordCount() == 0)
            throw AppError::rule(QStringLiteral(" Erreur - Calcul INVAL - Facteur fumeur - taux non trouvé ! /") + CrLf
                                 + CrLf + filter);
        rs.MoveFirst();
        result = asCurrency(rs.value(QStringLiteral("FUM_Facteur")));
    });
    return result;
}

Currency factCSST(bool bCSST, qint16 Age, const QString &CdClasse, const QString &Sexe, bool &ok)
{
    // With bCSST set the factor is 1, which leaves the premium unchanged, and the table is not
    // consulted: an age or class without a row there can't fail the call. ok is set by hand
    // because trap is bypassed.
    if (bCSST) {
        ok = true;
        return Currency::fromUnits(1);
    }
    Currency result;
    ok = g_module.trap(QStringLiteral("CALC_CORV_INVAL_Get_Fact_CSST"), [&] {
        RateTable &t = g_module.state().rsInv_Fact_CSST;
        // Three values in the order of the key columns CSST_NbAge, CSST_CdClasse and CSST_CdSexe.
        // Age and class swapped would still compile but would search the wrong columns.
        const int row = g_module.rowOf(t, {int(Age), CdClasse, sexLetter(Sexe)},
                                       QStringLiteral(" Erreur - Calcul INVAL - Facteur CSST - taux non trouvé ! /"));
        result = asCurrency(t.value(row, QStringLiteral("CSST_Facteur")));
    });
    return result;
}

Currency factOccPropre(const QString &CdClasse, qint16 NbOccPropre, bool &ok)
{
    Currency result;
    ok = g_module.trap(QStringLiteral("CALC_CORV_INVAL_Get_Fact_OccPropre"), [&] {
        RateTable &t = g_module.state().rsInv_Fact_OccPropre;
        // Here the class comes before the duration, following the key columns OCP_CdClasse and
        // OCP_NbDuree, unlike the age-first tables.
        const int row =
            g_module.rowOf(t, {CdClasse, int(NbOccPropre)},
                           QStringLiteral(" Erreur - Calcul INVAL - Facteur Occupation propre - taux non trouvé ! /"));
        result = asCurrency(t.value(row, QStringLiteral("OCP_Facteur")));
    });
    return result;
}

// The three yearly-rate tables of the health base and dental premiums.
struct Sante {
    // The order of the members matters, because the three constants below are filled by position
    // and five of the six members share one type: two swapped texts would compile.
    const char *procedure;
    const char *plan;
    RateTable State::*table;
    const char *prefix;
    const char *emptySet;
    const char *noBand;
};
// AvecMed and SansMed carry the same plan code, so for a given class they take the same adjustment
// factor. They differ in the rate table, the column prefix and the message for an empty set.
const Sante AvecMed{"CALC_CORV_MAL_Base",
                    "DME",
                    &State::rsMal_AvecMedicament,
                    "AMED",
                    " Erreur - Calcul MALADIE / Avec médicaments  -  taux non trouvé !",
                    " Erreur -  Taux  pour MALADIE Base, non trouvé"};
const Sante SansMed{"CALC_CORV_MAL_Base",
                    "DME",
                    &State::rsMal_SansMedicament,
                    "SMED",
                    " Erreur - Calcul MALADIE Base /Sans médicaments  - taux non trouvé !",
                    " Erreur -  Taux  pour MALADIE Base, non trouvé"};
const Sante Dentaire{"CALC_CORV_MAL_Dentaire",
                     "DDE",
                     &State::rsMal_Dentaire,
                     "DENT",
                     " Erreur - Calcul MALADIE - Frais dentaires  - taux non trouvé !",
                     " Erreur -  Taux  pour Frais dentaires, non trouvé"};

// Multiplies the yearly rate of the age band by the adjustment factor in force today, then rounds
// to cents: a rate of 1200.00 with a factor of 1.05 gives 1260.00. The adjustment is searched
// first, so when both it and the rate are missing, the adjustment is the one reported.
Currency santePremium(const Sante &t, const QString &CdClasse, const QString &CdProtect, qint16 Age)
{
    Currency result;
    g_module.trap(QString::fromLatin1(t.procedure), [&] {
        State &s = g_module.state();
        const QString cle =
            QStringLiteral(" Classe =  ") + CdClasse + QStringLiteral(", Code Protection =  ") + CdProtect;
        // Read once, so that all the periods in the walk are compared with the same day even if
        // midnight passes meanwhile.
        const QDate today = Clock::today();

        db::Recordset &aj = g_module.rowsOf(s.rsAjustTaux_Mal_Dent, {QString::fromLatin1(t.plan), CdClasse});
        // Kept optional so that "no period covers today" stays distinct from a stored factor of 0,
        // which is accepted and makes the premium 0.
        std::optional<Currency> facteur;
        // The first period that contains today wins, first and last day included. The table is
        // selected by start date, so with periods from day 1 to 10 and from day 8 to 20, day 9
        // takes the first one as long as rowsOf keeps that order.
        for (aj.MoveFirst(); !aj.eof(); aj.MoveNext()) {
            const QVariant debut = aj.value(QStringLiteral("AJUST_DateDebut"));
            const QVariant fin = aj.value(QStringLiteral("AJUST_DateFin"));
            // A period with an open end is passed over and not read as unlimited; a factor without
            // an end date is therefore never applied.
            if (isNull(debut) || isNull(fin))
                continue;
            if (debut.toDate() <= today && today <= fin.toDate()) {
                facteur = asCurrency(aj.value(QStringLiteral("AJUST_Facteur")));
                break;
            }
        }
        if (!facteur)
            throw AppError::rule(QStringLiteral(" Erreur - Calcul MALADIE / taux ajustement non trouvé !") + CrLf
                                 + cle);

        const QString p = QString::fromLatin1(t.prefix);
        db::Recordset &rs = g_module.rowsOf(s.*(t.table), {CdClasse, CdProtect});
        // Two different misses are told apart: no row at all for this class and protection code
        // here, and rows whose age bands all leave the age out after the loop.
        if (rs.RecordCount() == 0)
            throw AppError::rule(QString::fromUtf8(t.emptySet) + CrLf + cle);
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            // The columns of the three tables differ only by prefix, for example DENT_NbAge_De and
            // DENT_NbAge_A, which lets one walk serve them all.
            if (within(rs.value(p + QStringLiteral("_NbAge_De")), rs.value(p + QStringLiteral("_NbAge_A")), Age)) {
                const Currency taux = asCurrency(rs.value(p + QStringLiteral("_Taux_An")));
                result = cents(taux * *facteur);
                // Leaves the lambda, not santePremium. Without it the walk would end in the error
                // raised below even though a band was found.
                return;
            }
        }
        // The messages hold accented letters and are read as UTF-8, unlike the prefixes and
        // procedure names, which are plain ASCII and go through fromLatin1.
        throw AppError::rule(QString::fromUtf8(t.noBand));
    });
    return result;
}

// A table is opened KeyOnly when its rows are reached only through rowOf. The default,
// KeyAndWalks, is for those that are also filtered or walked with a recordset, so a new walk over
// a KeyOnly table calls for changing its use here too.
void openTable(State &s, RateTable &table, const QString &sql, const QStringList &keyColumns = {},
               RateTable::Use use = RateTable::KeyAndWalks)
{
    table.Open(sql, s.cnTaux, keyColumns, use);
}

// Builds the select of a tier table: the age, then 5 durations by 6 waiting periods, so 31 columns
// running from IA_2_14 to IA_65_180 when the prefix is IA.
QString palierSql(const QString &p, const QString &table)
{
    // The columns duration by duration, each with its waiting periods in ascending order.
    QStringList columns{p + QStringLiteral("_NbAge")};
    for (int duree : {2, 5, 55, 60, 65})
        for (int carence : {14, 30, 60, 90, 120, 180})
            columns << QStringLiteral("%1_%2_%3").arg(p).arg(duree).arg(carence);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
           + QStringLiteral(" ORDER BY ") + p + QStringLiteral("_NbAge; ");
}

}  // namespace

// Opens the connection, copies the parameters, then opens each rate table. The key columns named
// here fix the order in which the lookups pass their values, and the selected columns are the ones
// whose names the lookups build from codes, so both sides have to change together.
void Initialiser_RecordSets()
{
    g_module.load([](State &s) {
        // Comes first because all the Open calls below read through this connection; g_s_Cnx_Taux
        // has to be filled before the load.
        g_module.openConnection(s.cnTaux, g_s_Cnx_Taux);

        s.rsParam.Open(QStringLiteral("SELECT Corv_Param_ID, Corv_FactPrimeMens, Corv_BAGA_Facteur, "
                                      "Corv_Inval_MtMaxAbsolu, ")
                           + QStringLiteral(" Corv_Inval_FraisFixes, Corv_Inval_FraisFixes_Facteur, "
                                            "Corv_Inval_Gar_InvalPartielle ")
                           + QStringLiteral(" FROM tblCorv_Param;"),
                       s.cnTaux, db::adOpenStatic, db::adLockReadOnly);
        s.rsParam.MoveFirst();
        if (s.rsParam.eof())
            nullValue();  // no parameters: as reading the first row's cells would fail
        // Only the first row counts, since the recordset is never moved past it.
        s.Corv_BAGA_Facteur = asCurrency(s.rsParam.value(QStringLiteral("Corv_BAGA_Facteur")));
        s.Corv_Inval_FraisFixes = asCurrency(s.rsParam.value(QStringLiteral("Corv_Inval_FraisFixes")));
        s.Corv_Inval_FraisFixes_Facteur = asCurrency(s.rsParam.value(QStringLiteral("Corv_Inval_FraisFixes_Facteur")));
        s.Corv_Inval_Gar_InvalPartielle = asCurrency(s.rsParam.value(QStringLiteral("Corv_Inval_Gar_InvalPartielle")));

        // Also serves the MMA and PAC premiums, whose rates are the T1_GarMMA_H, T1_GarMMA_F and
        // T1_GarPAC columns of the same age row.
        openTable(s, s.rsVie_T1,
                  QStringLiteral("SELECT T1_NbAge, T1_HFumN_PP100, T1_HFumO_PP100, T1_FFumN_PP100, T1_FFumO_PP100, "
                                 "T1_HFumN_PG100, ")
                      + QStringLiteral(" T1_HFumO_PG100, T1_FFumN_PG100, T1_FFumO_PG100, T1_GarMMA_H, T1_GarMMA_F, "
                                       "T1_GarPAC")
                      + QStringLiteral(" FROM tblCorv_Vie_T1 ORDER BY T1_NbAge;"),
                  {QStringLiteral("T1_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsVie_T100,
                  QStringLiteral("SELECT T100_NbAge, T100_HFumN_PP100, T100_HFumO_PP100, T100_FFumN_PP100, "
                                 "T100_FFumO_PP100,  ")
                      + QStringLiteral(" T100_HFumN_PG100, T100_HFumO_PG100, T100_FFumN_PG100, T100_FFumO_PG100 ")
                      + QStringLiteral(" FROM tblCorv_Vie_T100 ORDER BY T100_NbAge;"),
                  {QStringLiteral("T100_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsVie_T100_ExoPrimes,
                  QStringLiteral("SELECT Exo_NoRec, Exo_NbAge, Exo_TauxHomme, Exo_TauxFemme ")
                      + QStringLiteral(" FROM tblCorv_Vie_T100_ExoPrimes ORDER BY Exo_NbAge;"),
                  {QStringLiteral("Exo_NbAge")}, RateTable::KeyOnly);
        // No key columns: the salary has to fall between two bounds, so the row is found by a
        // walk. The order by lower bound makes the lowest band win when two bands share a bound.
        openTable(s, s.rsInv_Max_Salaire,
                  QStringLiteral("SELECT IMS_MtSalaire_De, IMS_MtSalaire_A, IMS_DED_Aucune, IMS_DED_Conjoint, "
                                 "IMS_DED_1_Enf, IMS_DED_2_Enf, IMS_DED_3_Enf, IMS_DED_Conj_2_Enf ")
                      + QStringLiteral(" FROM tblCorv_Inv_Max_Selon_Salaire_Deductions ORDER BY IMS_MtSalaire_De;"));
        openTable(s, s.rsInv_Fact_ClasseRisque,
                  QStringLiteral("SELECT CLR_CdClasseRisque, CLR_CdTable, CLR_Facteur ")
                      + QStringLiteral(" FROM tblCorv_Inv_Fact_ClasseRisque  ORDER BY CLR_CdClasseRisque;"),
                  {QStringLiteral("CLR_CdClasseRisque")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_Fact_Sexe,
                  QStringLiteral("SELECT SEX_NbAge, SEX_CdSexe, SEX_Facteur ")
                      + QStringLiteral(" FROM tblCorv_Inv_Fact_Sexe ORDER BY SEX_NbAge;"),
                  {QStringLiteral("SEX_NbAge"), QStringLiteral("SEX_CdSexe")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_Fact_Fumeur,
                  QStringLiteral("SELECT FUM_Oui_Non, FUM_Facteur  ")
                      + QStringLiteral(" FROM tblCorv_Inv_Fact_Fumeur;"));
        openTable(s, s.rsInv_Fact_CSST,
                  QStringLiteral("SELECT CSST_NbAge, CSST_CdClasse, CSST_CdSexe, CSST_Facteur ")
                      + QStringLiteral(" FROM tblCorv_Inv_Fact_CSST ORDER BY CSST_NbAge, CSST_CdClasse, CSST_CdSexe;"),
                  {QStringLiteral("CSST_NbAge"), QStringLiteral("CSST_CdClasse"), QStringLiteral("CSST_CdSexe")},
                  RateTable::KeyOnly);
        openTable(s, s.rsInv_Fact_OccPropre,
                  QStringLiteral("SELECT OCP_CdClasse, OCP_NbDuree, OCP_Facteur ")
                      + QStringLiteral(" FROM tblCorv_Inv_Fact_OccPropre ORDER BY OCP_CdClasse, OCP_NbDuree;"),
                  {QStringLiteral("OCP_CdClasse"), QStringLiteral("OCP_NbDuree")}, RateTable::KeyOnly);
        // The table and prefix have to pair up as they do in PalierA, Palier2A and Palier4A. A
        // table opened here with another prefix would lack the columns that tauxPalier asks for.
        openTable(s, s.rsInv_Classe_A, palierSql(QStringLiteral("IA"), QStringLiteral("tblCorv_Inv_Classe_A")),
                  {QStringLiteral("IA_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_Classe_2A, palierSql(QStringLiteral("I2A"), QStringLiteral("tblCorv_Inv_Classe_2A")),
                  {QStringLiteral("I2A_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_Classe_4A, palierSql(QStringLiteral("I4A"), QStringLiteral("tblCorv_Inv_Classe_4A")),
                  {QStringLiteral("I4A_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_Index_Inflation,
                  QStringLiteral(" SELECT PROT_NbAge, PROT_IPC_55, PROT_FIXE_55, PROT_IPC_60, PROT_FIXE_60, "
                                 "PROT_IPC_65, PROT_FIXE_65 ")
                      + QStringLiteral(" FROM tblCorv_Inv_Index_Inflation ORDER BY PROT_NbAge; "),
                  {QStringLiteral("PROT_NbAge")}, RateTable::KeyOnly);
        openTable(s, s.rsInv_FraisGenEnt,
                  QStringLiteral("SELECT FGE_NbAge, FGE_HFumN_3A, FGE_HFumO_3A, FGE_FFumN_3A, FGE_FFumO_3A,  ")
                      + QStringLiteral(" FGE_HFumN_4A, FGE_HFumO_4A, FGE_FFumN_4A, FGE_FFumO_4A  ")
                      + QStringLiteral(" FROM tblCorv_Inv_FraisGenEnt ORDER BY FGE_NbAge;  "),
                  {QStringLiteral("FGE_NbAge")}, RateTable::KeyOnly);
        // Class and protection code are the key, but one pair has several rows, one for each age
        // band. That is why this table and the two that follow keep the walking use and are read
        // with rowsOf.
        openTable(s, s.rsMal_AvecMedicament,
                  QStringLiteral(" SELECT AMED_Classe, AMED_CdProtect, AMED_NbAge_De, AMED_NbAge_A, AMED_Taux_An ")
                      + QStringLiteral(" FROM tblCorv_Mal_AvecMedicament ORDER BY AMED_Classe, AMED_CdProtect, "
                                       "AMED_NbAge_De;"),
                  {QStringLiteral("AMED_Classe"), QStringLiteral("AMED_CdProtect")});
        openTable(s, s.rsMal_SansMedicament,
                  QStringLiteral(" SELECT SMED_Classe, SMED_CdProtect, SMED_NbAge_De, SMED_NbAge_A, SMED_Taux_An ")
                      + QStringLiteral(" FROM tblCorv_Mal_SansMedicament ORDER BY SMED_Classe, SMED_CdProtect, "
                                       "SMED_NbAge_De;"),
                  {QStringLiteral("SMED_Classe"), QStringLiteral("SMED_CdProtect")});
        openTable(s, s.rsMal_Dentaire,
                  QStringLiteral("SELECT DENT_Classe, DENT_CdProtect, DENT_NbAge_De, DENT_NbAge_A, DENT_Taux_An ")
                      + QStringLiteral(" FROM tblCorv_Mal_Dentaire ORDER BY DENT_Classe, DENT_CdProtect, "
                                       "DENT_NbAge_De;"),
                  {QStringLiteral("DENT_Classe"), QStringLiteral("DENT_CdProtect")});
        // The order by start date, then end date, settles which factor applies when periods
        // overlap, since santePremium takes the first that contains today.
        openTable(s, s.rsAjustTaux_Mal_Dent,
                  QStringLiteral("SELECT AJUST_CdPlan, AJUST_Classe, AJUST_Facteur, AJUST_DateDebut, AJUST_DateFin ")
                      + QStringLiteral(" FROM tblCorv_AjustTaux_Mal_Dent ORDER BY AJUST_CdPlan, AJUST_Classe, "
                                       "AJUST_DateDebut, AJUST_DateFin;"),
                  {QStringLiteral("AJUST_CdPlan"), QStringLiteral("AJUST_Classe")});
        openTable(s, s.rsMal_Redoute,
                  QStringLiteral("SELECT RED_NbAge, RED_HFumN, RED_HFumO, RED_FFumN, RED_FFumO ")
                      + QStringLiteral(" FROM tblCorv_Mal_Redoute ORDER BY RED_NbAge;"),
                  {QStringLiteral("RED_NbAge")}, RateTable::KeyOnly);
        // The order by age, then minimum amount, decides which requirement is returned when more
        // than one row fits, because the search stops at the first.
        openTable(s, s.rsExigence,
                  QStringLiteral("SELECT CorvExig_NbAge_De, CorvExig_NbAge_A, CorvExig_MontantMin, "
                                 "CorvExig_MontantMax, CorvExig_CdExigence, CorvExig_NoRec ")
                      + QStringLiteral(" FROM tblCorv_Exigence ORDER BY CorvExig_NbAge_De, CorvExig_MontantMin;"));
        openTable(s, s.rsExigenceTexte,
                  QStringLiteral("SELECT CorvExigTxt_CdExigence, CorvExigTxt_Texte, CorvExigTxt_NoRec ")
                      + QStringLiteral(" FROM tblCorv_ExigenceTexte ORDER BY CorvExigTxt_CdExigence;"));
        // Kept last, after the last Open that uses this connection.
        g_module.releasePageCache(s.cnTaux);
    });
}

Currency CALC_CORV_VIE_T1(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur, Currency &Taux)
{
    Currency prime;
    // The success flag is dropped here: after a failure the caller gets 0 and its Taux is left
    // untouched.
    vieT1(Montant, Age, Sexe, Fumeur, Taux, prime);
    return prime;
}

// The option amount is priced at the T1 rate per 1000, then multiplied by the BAGA factor. For
// example, 50 000 at a rate of 2.00 with a factor of 1.5 gives 50 x 2.00 x 1.5 = 150.00.
Currency CALC_CORV_BAGA(Currency MtOption, Currency TauxT1)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_BAGA"), [&] {
        // The whole product runs in double and is rounded to cents once, at the end. Rounding the
        // parts first could shift the result by a cent or more.
        result = cents(money(((MtOption.toDouble() / 1000.0) * TauxT1.toDouble())
                             * g_module.state().Corv_BAGA_Facteur.toDouble()));
    });
    return result;
}

Currency CALC_CORV_VIE_MMA(Currency Montant, qint16 Age, const QString &Sexe)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_VIE_MMA"), [&] {
        RateTable &t = g_module.state().rsVie_T1;
        const int row =
            g_module.rowOf(t, {int(Age)}, QStringLiteral(" Erreur - Calcul VIE - MMA - taux non trouvé ! /"),
                           QStringLiteral(" ("), QStringLiteral(")"));
        // Starts at 0 and stays there for a sex other than H or F, so the premium is then 0 and no
        // error is raised.
        Currency rate;
        if (Sexe == QLatin1String("H"))
            rate = asCurrency(t.value(row, QStringLiteral("T1_GarMMA_H")));
        else if (Sexe == QLatin1String("F"))
            rate = asCurrency(t.value(row, QStringLiteral("T1_GarMMA_F")));
        result = premium(rate, Montant, 1000.0);
    });
    return result;
}

Currency CALC_CORV_VIE_PAC(qint16 Age)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_VIE_PAC"), [&] {
        RateTable &t = g_module.state().rsVie_T1;
        const int row =
            g_module.rowOf(t, {int(Age)}, QStringLiteral(" Erreur - Calcul VIE - PAC - taux non trouvé ! /"),
                           QStringLiteral(" ("), QStringLiteral(")"));
        // The amount is fixed at 10 000, so the premium is ten times the rate per 1000: a rate of
        // 0.35 gives 3.50.
        result = premium(asCurrency(t.value(row, QStringLiteral("T1_GarPAC"))), Currency::fromUnits(10000), 1000.0);
    });
    return result;
}

// Adds the premium waiver charge to the base rate, then the fixed 50. With a rate of 10.00, a
// charge of 0.05 and an amount of 100 000, Taux becomes 10.50 and the premium 100 x 10.50 + 50 =
// 1100.00.
Currency CALC_CORV_VIE_T100(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur, Currency &Taux,
                            bool bAutre, qint16 AgeAutre, const QString &SexeAutre)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_VIE_T100"), [&] {
        State &s = g_module.state();
        // With bAutre set, only the waiver charge follows the other person's age and sex; the base
        // rate still uses Age and Sexe. AgeAutre and SexeAutre are not read otherwise, so callers
        // may pass 0 and an empty text.
        const qint16 ageExo = bAutre ? AgeAutre : Age;
        const QString sexeExo = bAutre ? SexeAutre : Sexe;
        RateTable &exo = s.rsVie_T100_ExoPrimes;
        const int rowExo = g_module.rowOf(
            exo, {int(ageExo)}, QStringLiteral(" Erreur - Calcul VIE - Exonoration des primes - taux non trouvé ! /"),
            QStringLiteral(" ("), QStringLiteral(")"));
        Currency charge;
        if (sexeExo == QLatin1String("H"))
            charge = asCurrency(exo.value(rowExo, QStringLiteral("Exo_TauxHomme")));
        else if (sexeExo == QLatin1String("F"))
            charge = asCurrency(exo.value(rowExo, QStringLiteral("Exo_TauxFemme")));

        RateTable &t = s.rsVie_T100;
        const int row =
            g_module.rowOf(t, {int(Age)}, QStringLiteral(" Erreur - Calcul VIE - T100 - taux non trouvé ! /"),
                           QStringLiteral(" ("), QStringLiteral(")"));
        Currency rate;
        const QString column = lifeColumn(QStringLiteral("T100"), Sexe, Fumeur, Montant);
        if (!column.isEmpty())
            rate = asCurrency(t.value(row, column));
        // The loaded rate is rounded to cents before it meets the amount, so that Taux is the very
        // rate the premium is built on. Rounding only at the end would differ: 10.504 on 100 000
        // gives 1050.00 this way, not 1050.40.
        const Currency charge1 = cents(rate * (Currency::fromUnits(1) + charge));
        const Currency prime = premium(charge1, Montant, 1000.0) + Currency::fromUnits(50);
        result = prime;
        // Set after the premium, so a failure in any step above leaves the caller's Taux
        // unchanged.
        Taux = charge1;
    });
    return result;
}

namespace {

// 10 000, 20 000 or 30 000: the first trial amount whose premium reaches 150.00. A trial that
// failed has reported itself and counts as a premium of 0.
template <typename Prime>
Currency montantMin(Prime prime)
{
    // The comparison includes equality, so exactly 150.00 is enough. A T1 rate of 15.00 per 1000
    // therefore already qualifies 10 000.
    const Currency seuil = Currency::fromUnits(150);
    for (int montant : {10000, 20000})
        if (prime(Currency::fromUnits(montant)) >= seuil)
            return Currency::fromUnits(montant);
    // Returned without being tried: it is the answer when both smaller amounts fall short,
    // whatever its own premium would be.
    return Currency::fromUnits(30000);
}

}  // namespace

Currency CALC_CORV_VIE_T1_Montant_MIN(qint16 Age, const QString &Sexe, const QString &Fumeur)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_VIE_T1_Montant_MIN"), [&] {
        // Outside ages 18 to 64 the answer is 0, without an error and without any trial.
        if (Age < 18 || Age > 64)
            return;
        result = montantMin([&](Currency m) {
            Currency taux;
            return CALC_CORV_VIE_T1(m, Age, Sexe, Fumeur, taux);
        });
    });
    return result;
}

Currency CALC_CORV_VIE_T100_Montant_MIN(qint16 Age, const QString &Sexe, const QString &Fumeur)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_VIE_T100_Montant_MIN"), [&] {
        // These trial premiums include the fixed 50, so the part that depends on the rate has to
        // reach only 100.00. For 10 000 that means a loaded rate of at least 10.00 per 1000. The
        // waiver charge is taken on the same person, since bAutre is false.
        result = montantMin([&](Currency m) {
            Currency taux;
            return CALC_CORV_VIE_T100(m, Age, Sexe, Fumeur, taux, false, 0, QString());
        });
    });
    return result;
}

Currency CALC_Corv_Indemnite_Max_Salaire(Currency Salaire, bool bConjoint, qint16 NbEnfants)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_Corv_Indemnite_Max_Salaire"), [&] {
        db::Recordset &rs = allRows(g_module.state().rsInv_Max_Salaire);
        if (rs.RecordCount() == 0)
            throw AppError::rule(QStringLiteral(" Erreur - Corvantique - Calcul CALC_Indemnite_Max_Salaire - zéro "
                                                "enregistrements ! / Programme , Classe"));
        const double salaire = Salaire.toDouble();
        // The walk stops with the cursor on the matching band, and the amount is read from that
        // row further down. Nothing in between may move this recordset.
        for (; !rs.eof(); rs.MoveNext())
            if (within(rs.value(QStringLiteral("IMS_MtSalaire_De")), rs.value(QStringLiteral("IMS_MtSalaire_A")),
                       salaire))
                break;
        // Reached with the cursor past the end when no band holds the salary, including when the
        // only candidate has an empty bound. Reading a cell from there would have no row behind
        // it.
        if (rs.eof())
            throw AppError::rule(QStringLiteral(" Erreur - Corvantique - CALC_Indemnite_Max_Salaire / (Salaire = ")
                                 + Money::plainNumber(Salaire) + QStringLiteral(") non trouvé !  "));
        QString column;
        // With a spouse, the number of children is not graded: one child and four children read
        // the same column. Without a spouse, three or more share the last column.
        if (bConjoint)
            column = NbEnfants != 0 ? QStringLiteral("IMS_DED_Conj_2_Enf") : QStringLiteral("IMS_DED_Conjoint");
        else if (NbEnfants == 0)
            column = QStringLiteral("IMS_DED_Aucune");
        else if (NbEnfants == 1)
            column = QStringLiteral("IMS_DED_1_Enf");
        else if (NbEnfants == 2)
            column = QStringLiteral("IMS_DED_2_Enf");
        else if (NbEnfants >= 3)
            column = QStringLiteral("IMS_DED_3_Enf");
        // A negative number of children matches none of the cases above without a spouse; the
        // result then stays 0.
        if (!column.isEmpty())
            result = asCurrency(rs.value(column));
    });
    return result;
}

// Like the other public factor and tier rate lookups that follow, this drops the success flag, so
// its caller can't tell a failed lookup from a stored 0. Code that has to know uses the internal
// function with ok, as the tier premium does.
Currency CALC_CORV_INVAL_Get_Fact_Classe_Risque(const QString &CdClasse, QString &CdTable)
{
    bool ok = false;
    return factClasse(CdClasse, CdTable, ok);
}

Currency CALC_CORV_INVAL_Get_Fact_Sexe(qint16 Age, const QString &Sexe)
{
    bool ok = false;
    return factSexe(Age, Sexe, ok);
}

Currency CALC_CORV_INVAL_Get_Fact_Fume(const QString &Fumeur)
{
    bool ok = false;
    return factFume(Fumeur, ok);
}

Currency CALC_CORV_INVAL_Get_Fact_CSST(bool bCSST, qint16 Age, const QString &CdClasse, const QString &Sexe)
{
    bool ok = false;
    return factCSST(bCSST, Age, CdClasse, Sexe, ok);
}

Currency CALC_CORV_INVAL_Get_Fact_OccPropre(const QString &CdClasse, qint16 NbOccPropre)
{
    bool ok = false;
    return factOccPropre(CdClasse, NbOccPropre, ok);
}

Currency CALC_CORV_INVAL_Get_Taux_Palier_A(qint16 Age, qint16 CdDuree, qint16 NbCarence)
{
    bool ok = false;
    return tauxPalier(PalierA, Age, CdDuree, NbCarence, ok);
}

Currency CALC_CORV_INVAL_Get_Taux_Palier_2A(qint16 Age, qint16 CdDuree, qint16 NbCarence)
{
    bool ok = false;
    return tauxPalier(Palier2A, Age, CdDuree, NbCarence, ok);
}

Currency CALC_CORV_INVAL_Get_Taux_Palier_4A(qint16 Age, qint16 CdDuree, qint16 NbCarence)
{
    bool ok = false;
    return tauxPalier(Palier4A, Age, CdDuree, NbCarence, ok);
}

// The risk class gives both a factor and the tier table. The base rate is multiplied by the class,
// sex and smoker factors, the fee is added, the sum is divided by the fee factor, and the CSST and
// own-occupation factors follow. For example, 2.00 x 1.5 x 1 x 1.2 = 3.60, plus 0.90 is 4.50,
// divided by 0.9 is 5.00, times 1 and 1.1 is 5.50; on 2000 a month that gives 5.50 x 20 = 110.00.
Currency CALC_CORV_INVAL_Palier(Currency MtMensuel, const QString &CdClasse, bool bCSST, qint16 Age,
                                const QString &Sexe, const QString &Fumeur, qint16 CdDuree, qint16 NbCarence,
                                qint16 NbOccPropre)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_INVAL_Palier"), [&] {
        State &s = g_module.state();
        // Each lookup reports its own miss; a tier priced without one of its rates would be
        // the fee alone, a premium that looks right and is not, so it stays 0.
        bool ok = false;
        QString cdTable;
        const Currency fClasse = factClasse(CdClasse, cdTable, ok);
        if (!ok)
            return;
        const Palier *palier = cdTable == QLatin1String("A")    ? &PalierA
                               : cdTable == QLatin1String("2A") ? &Palier2A
                               : cdTable == QLatin1String("4A") ? &Palier4A
                                                                : nullptr;
        // A class can be found and still name a table other than the three known ones. Raising
        // here also keeps the null pointer from being dereferenced below.
        if (!palier)
            throw AppError::rule(
                QStringLiteral(" Erreur - Calcul INVAL - Classe facteur de risque - table de taux non trouvée ! /")
                + CrLf + CrLf + QStringLiteral(" (") + s.rsInv_Fact_ClasseRisque.filterText({CdClasse})
                + QStringLiteral(") /Table = ") + cdTable);
        const Currency base = tauxPalier(*palier, Age, CdDuree, NbCarence, ok);
        if (!ok)
            return;
        const Currency fSexe = factSexe(Age, Sexe, ok);
        if (!ok)
            return;
        const Currency fFume = factFume(Fumeur, ok);
        if (!ok)
            return;

        // The factors are multiplied as Currency, one after the other, whereas the division and
        // the final product go through double. Regrouping them could change the last decimals.
        Currency taux = ((base * fClasse) * fSexe) * fFume;
        taux += s.Corv_Inval_FraisFixes;
        // Tested by hand because dividing doubles by zero gives an infinity and not an error,
        // which would then be turned into money.
        if (s.Corv_Inval_FraisFixes_Facteur == Currency())
            throw modUtil::rt::error(modUtil::rt::DivisionByZero);
        taux = money(taux.toDouble() / s.Corv_Inval_FraisFixes_Facteur.toDouble());

        // Applied after the fee and the division, so this factor and the next one scale the fee as
        // well. Moving them up beside the other factors would change the premium.
        const Currency fCSST = factCSST(bCSST, Age, CdClasse, Sexe, ok);
        if (!ok)
            return;
        taux = taux * fCSST;
        const Currency fOcc = factOccPropre(CdClasse, NbOccPropre, ok);
        if (!ok)
            return;
        taux = taux * fOcc;
        // Disability rates are per 100 of monthly amount, not per 1000 as for life cover. This is
        // the only rounding to cents in the calculation.
        result = cents(money(taux.toDouble() * (MtMensuel.toDouble() / 100.0)));
    });
    return result;
}

Currency CALC_CORV_INVAL_FGE(Currency MtMensuel, const QString &CdClasse, qint16 Age, const QString &Sexe,
                             const QString &Fumeur)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_INVAL_FGE"), [&] {
        RateTable &t = g_module.state().rsInv_FraisGenEnt;
        const int row = g_module.rowOf(
            t, {int(Age)}, QStringLiteral(" Erreur - Calcul Inval - FGE - taux non trouvé ! /"), QStringLiteral(" "));
        Currency rate;
        const bool sexeOk = Sexe == QLatin1String("H") || Sexe == QLatin1String("F");
        // Only classes 3A and 4A have columns in this table. Another class, or an unknown sex or
        // smoker code, leaves the rate at 0 and so the premium at 0, without an error; an age
        // without a row is still reported.
        const bool classeOk = CdClasse == QLatin1String("3A") || CdClasse == QLatin1String("4A");
        const QString fume = Fumeur == QLatin1String("Non")   ? QStringLiteral("N")
                             : Fumeur == QLatin1String("Oui") ? QStringLiteral("O")
                                                              : QString();
        // For sex F, Fumeur "Oui" and class 4A the column is FGE_FFumO_4A.
        if (sexeOk && classeOk && !fume.isEmpty())
            rate = asCurrency(t.value(row, QStringLiteral("FGE_") + Sexe + QStringLiteral("Fum") + fume
                                               + QLatin1Char('_') + CdClasse));
        result = premium(rate, MtMensuel, 100.0);
    });
    return result;
}

Currency CALC_Corv_INVAL_Gar_InvalPartielle(Currency PrimePalier)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_Corv_INVAL_Gar_InvalPartielle"),
                  [&] { result = cents(PrimePalier * g_module.state().Corv_Inval_Gar_InvalPartielle); });
    return result;
}

Currency CALC_CORV_INVAL_GAR_Index(Currency PrimePalier, qint16 Age, const QString &CdIndex, qint16 CdDuree)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_INVAL_GAR_Index"), [&] {
        RateTable &t = g_module.state().rsInv_Index_Inflation;
        const int row = g_module.rowOf(
            t, {int(Age)}, QStringLiteral(" Erreur - Calcul Inval - Protection contre inflation - taux non trouvé ! /"),
            QStringLiteral(" "));
        Currency facteur;
        // Only these durations have inflation columns. For the others, such as 2 and 5, the factor
        // stays 0 and so does the premium, but the age has already been looked up and must exist.
        if (CdDuree == 55 || CdDuree == 60 || CdDuree == 65) {
            // Any index code other than IPC is priced as the fixed one. IPC with duration 60 reads
            // PROT_IPC_60.
            const QString kind =
                CdIndex == QLatin1String("IPC") ? QStringLiteral("PROT_IPC_") : QStringLiteral("PROT_FIXE_");
            facteur = asCurrency(t.value(row, kind + QString::number(CdDuree)));
        }
        result = cents(PrimePalier * facteur);
    });
    return result;
}

// Takes the tier premium times the BAGA factor in proportion to the option amount over the tier's
// monthly amount. With a premium of 110.00, a factor of 1.5, an option of 500 and 2000 a month,
// that is 165.00 x 0.25 = 41.25.
Currency CALC_Corv_INVAL_Gar_BAGA(Currency MtOption, Currency PrimePalier, Currency MtMensuelPalier)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_Corv_INVAL_Gar_BAGA"), [&] {
        const Currency charge = PrimePalier * g_module.state().Corv_BAGA_Facteur;
        // A tier without a monthly amount has no proportion to compute. It is raised as a division
        // by zero, since the double division below would not fail by itself.
        if (MtMensuelPalier == Currency())
            throw modUtil::rt::error(modUtil::rt::DivisionByZero);
        result = cents(money((MtOption.toDouble() / MtMensuelPalier.toDouble()) * charge.toDouble()));
    });
    return result;
}

Currency CALC_CORV_MAL_Base(bool bMedicament, const QString &CdClasse, const QString &CdProtect, qint16 Age)
{
    // The flag chooses only the rate table and its messages; the steps and the adjustment plan are
    // the same for both.
    return santePremium(bMedicament ? AvecMed : SansMed, CdClasse, CdProtect, Age);
}

Currency CALC_CORV_MAL_Dentaire(const QString &CdClasse, const QString &CdProtect, qint16 Age)
{
    return santePremium(Dentaire, CdClasse, CdProtect, Age);
}

Currency CALC_CORV_MAL_Redoute(Currency Montant, qint16 Age, const QString &Sexe, const QString &Fumeur)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_CORV_MAL_Redoute"), [&] {
        RateTable &t = g_module.state().rsMal_Redoute;
        const int row =
            g_module.rowOf(t, {int(Age)}, QStringLiteral(" Erreur - Calcul Maladie redoutées - taux non trouvé ! /"),
                           QStringLiteral(" ("), QStringLiteral(")"));
        Currency rate;
        if ((Sexe == QLatin1String("H") || Sexe == QLatin1String("F"))
            && (Fumeur == QLatin1String("Non") || Fumeur == QLatin1String("Oui")))
            rate =
                asCurrency(t.value(row, QStringLiteral("RED_") + Sexe + QStringLiteral("Fum")
                                            + (Fumeur == QLatin1String("Non") ? QLatin1Char('N') : QLatin1Char('O'))));
        // The fixed 50 is added after the amount is priced, so it doesn't vary with it: a rate of
        // 2.40 on 50 000 gives 120.00 + 50 = 170.00.
        result = premium(rate, Montant, 1000.0) + Currency::fromUnits(50);
    });
    return result;
}

// Works in two steps: the amount and age give a requirement code, then the code gives its text. A
// miss in either step raises its own message and returns an empty text.
QString Calc_Corv_Exigence(qint16 Age, Currency Montant)
{
    QString result;
    g_module.trap(QStringLiteral("Calc_Corv_Exigence"), [&] {
        State &s = g_module.state();
        db::Recordset &rs = allRows(s.rsExigence);
        QString code;
        bool found = false;
        for (; !rs.eof() && !found; rs.MoveNext()) {
            // The amount is tested first, so a row with an empty amount bound is skipped quietly
            // and its age bounds are never examined.
            if (!within(rs.value(QStringLiteral("CorvExig_MontantMin")),
                        rs.value(QStringLiteral("CorvExig_MontantMax")), Montant.toDouble()))
                continue;
            // At age 40, a row from 45 with no upper age is skipped because 40 is below 45, while
            // a row from 30 with no upper age ends the search with an error, even if a later row
            // would fit.
            const QVariant de = rs.value(QStringLiteral("CorvExig_NbAge_De"));
            const QVariant a = rs.value(QStringLiteral("CorvExig_NbAge_A"));
            // An empty age bound is an error unless the other bound already rules the age out.
            if ((!isNull(de) && Age < asNumber(de)) || (!isNull(a) && Age > asNumber(a)))
                continue;
            if (isNull(de) || isNull(a))
                nullValue();
            code = asText(rs.value(QStringLiteral("CorvExig_CdExigence")));
            found = true;
            break;
        }
        if (!found)
            throw AppError::rule(QStringLiteral(" Erreur - Recherche exigence - Age ou Montant exigence non trouvé !"));

        db::Recordset &txt = allRows(s.rsExigenceTexte);
        for (; !txt.eof(); txt.MoveNext()) {
            const QVariant cd = txt.value(QStringLiteral("CorvExigTxt_CdExigence"));
            // The code has to match exactly, and rows without a code are passed over. The first
            // matching text is returned.
            if (!isNull(cd) && cd.toString() == code) {
                result = asText(txt.value(QStringLiteral("CorvExigTxt_Texte")));
                return;
            }
        }
        throw AppError::rule(QStringLiteral(" Erreur - Recherche texte exigence -  / texte exigence  non trouvé"));
    });
    return result;
}

int NbFiltresChanges()
{
    const State &s = g_module.state();
    // These are exactly the tables opened KeyOnly in Initialiser_RecordSets. The tables that are
    // walked or filtered are left out, so a table whose use changes there has to be added or
    // removed here.
    return g_module.filterChanges({&s.rsVie_T1, &s.rsVie_T100, &s.rsVie_T100_ExoPrimes, &s.rsInv_Fact_ClasseRisque,
                                   &s.rsInv_Fact_Sexe, &s.rsInv_Fact_CSST, &s.rsInv_Fact_OccPropre, &s.rsInv_Classe_A,
                                   &s.rsInv_Classe_2A, &s.rsInv_Classe_4A, &s.rsInv_Index_Inflation,
                                   &s.rsInv_FraisGenEnt, &s.rsMal_Redoute});
}

}  // namespace mod_Corv
