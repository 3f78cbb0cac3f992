/*
 * Prices the Velmora coverages and lists the requirements for an age and an amount.
 * Initialiser_RecordSets has to run first: it fills the State held by g_module with the rate
 * tables, the requirement table and a staging recordset. The premium functions then map the
 * caller's options to table codes, find one row by its key and turn its rate into an amount. Each
 * step runs in g_module.trap under its own procedure name and gives an empty code or a zero amount
 * when it fails, so a failure is reported where it arose.
 */
#include "mod_Velmora.h"

#include "AppError.h"
#include "Money.h"
#include "Ouvertures.h"
#include "RateModule.h"
#include "RateValues.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"
#include "modUtil.h"

#include <QStringList>

namespace mod_Velmora {

// Calc_Velmora_Exigence empties this on entry and fills it again only after its loop over the
// requirements has ended, so a call that fails leaves it empty rather than partial.
QString g_s_Exigences;

namespace {

using RateValues::asCurrency;
using RateValues::asText;
using RateValues::nullValue;
using RateValues::premium;
using RateValues::within;

// Kept from start-up to the end of the program. The connections come first: the recordsets
// read from them.
struct State {
    // C++ destroys members in the reverse of this order, so each recordset goes before the
    // connection it was opened on. Keep new recordsets below both connections.
    db::Connection g_cnx_Taux;
    db::Connection g_cnx_Rap;
    RateTable g_rst_Remb_Primes_Progressif;
    RateTable g_rst_Taux_Paie_a_Vie;
    RateTable g_rst_Taux_Paie_20_Ans;
    RateTable g_rst_Taux_Paie_65_Ans;
    RateTable g_rst_Taux_Exo_Primes;
    db::Recordset g_rst_Exigence;
    db::Recordset g_rst_Rap_Exigence_codes;

    // One piece for each of the first six codes. The first holds the bare code and the others
    // start with ", ", so joining all six in order needs no separator and unused pieces add
    // nothing.
    QString g_s_Exigence[6];
    qint16 g_i_NbExigences = 0;
};
RateModule<State> g_module{QStringLiteral("mod_Velmora")};

// The value in `column` of the row of `key`.
QVariant rateOf(RateTable &table, const QVariantList &key, const char *notFound, const QString &column)
{
    return table.value(g_module.rowOf(table, key, notFound), column);
}

// Describes one of the three rate tables that share a layout and differ in table name, column
// prefix and plan column. The table is a pointer to a member of State, so these constants can name
// it without the State itself. Another payment period would need a constant here, a call in
// Initialiser_RecordSets, a branch in premiumPer1000 and a prefix in planCode.
struct PlanRates {
    const char *procedure;
    RateTable State::*table;
    const char *tableName;
    const char *prefix;  // column prefix: PAV, P20, P65
    const char *planColumn;
    const char *notFound;
};

const PlanRates PaieVie{"GET_Taux_Paie_Vie",
                        &State::g_rst_Taux_Paie_a_Vie,
                        "tblVelmora_Taux_Paie_a_Vie",
                        "PAV",
                        "PAV_CdPlan_COMB",
                        " Erreur - Paie a vie - taux non trouvé ! /"};
const PlanRates Paie20{"GET_Taux_Paie_20_Ans",
                       &State::g_rst_Taux_Paie_20_Ans,
                       "tblVelmora_Taux_Paie_20_Ans",
                       "P20",
                       "P20_CdPlan_COMC",
                       " Erreur - Paie 20 ans - taux non trouvé ! /"};
const PlanRates Paie65{"GET_Taux_Paie_65_Ans",
                       &State::g_rst_Taux_Paie_65_Ans,
                       "tblVelmora_Taux_Paie_65_Ans",
                       "P65",
                       "P65_CdPlan_COMB",
                       " Erreur - Paie 65 ans - taux non trouvé ! /"};

// Plan, age, smoker code, sex and volume band, in the order the error shows them.
QStringList planKeyColumns(const PlanRates &t)
{
    // For PaieVie the prefix PAV gives PAV_NbAge, PAV_CdFumeur, PAV_Sexe and
    // PAV_CdVol_Assurance_STB1. The plan column is spelled out in PlanRates because its ending
    // varies: COMB for PAV and P65, COMC for P20.
    const QString p = QString::fromLatin1(t.prefix);
    return {QString::fromLatin1(t.planColumn), p + QStringLiteral("_NbAge"), p + QStringLiteral("_CdFumeur"),
            p + QStringLiteral("_Sexe"), p + QStringLiteral("_CdVol_Assurance_STB1")};
}

// The same column list serves as select list, sort order and key, so the three cannot drift apart.
// For Paie20 the query starts with P20_CdPlan_COMC, P20_NbAge and ends its list with P20_MtTaux,
// the one column that is not part of the key.
void openPlanRates(State &s, const PlanRates &t)
{
    const QString key = planKeyColumns(t).join(QStringLiteral(", "));
    (s.*(t.table))
        .Open(QStringLiteral("SELECT ") + key + QStringLiteral(", ") + QString::fromLatin1(t.prefix)
                  + QStringLiteral("_MtTaux  FROM ") + QString::fromLatin1(t.tableName) + QStringLiteral("   ORDER BY ")
                  + key + QStringLiteral(";"),
              s.g_cnx_Taux, planKeyColumns(t), RateTable::KeyOnly);
}

// Has its own trap, so a missing rate is reported under the table's procedure name,
// GET_Taux_Paie_20_Ans for example, and comes back as zero. The five key values must stay in the
// order of planKeyColumns.
Currency lookupRate(const PlanRates &t, const QString &plan, qint16 age, const QString &fumeur, const QString &sexe,
                    const QString &volume)
{
    Currency result;
    g_module.trap(QString::fromLatin1(t.procedure), [&] {
        result = asCurrency(rateOf(g_module.state().*(t.table), {plan, int(age), fumeur, sexe, volume}, t.notFound,
                                   QString::fromLatin1(t.prefix) + QStringLiteral("_MtTaux")));
    });
    return result;
}

using PlanMapper = QString (*)(const QString &, const QString &);

// The three coverages priced per 1000 of the amount differ only in their plan code.
Currency premiumPer1000(const QString &procedure, PlanMapper mapper, const QString &CdMaladie,
                        const QString &CdPaiement, qint16 Age, const QString &Fumeur, const QString &Sexe,
                        Currency Montant)
{
    Currency result;
    g_module.trap(procedure, [&] {
        // Each mapping reports a value it cannot map in its own trap and gives "". The empty
        // checks only stop the work: raising an error here as well would report the same fault
        // twice.
        const QString plan = mapper(CdMaladie, CdPaiement);
        if (plan.isEmpty())
            return;
        const QString fumeur = GET_CdZARP_Fume(Age, Fumeur);
        if (fumeur.isEmpty())
            return;
        const QString sexe = GET_CdZARP_Sexe(Sexe);
        if (sexe.isEmpty())
            return;
        const QString volume = GET_CdZARP_Vol_Assurance(Montant);
        if (volume.isEmpty())
            return;
        // No final else is needed: the mapper gave a plan code, and planCode gives one only for
        // these three payment options. A lookup that fails leaves the rate at zero, and the
        // premium with it.
        Currency rate;
        if (CdPaiement == QLatin1String("a_Vie"))
            rate = lookupRate(PaieVie, plan, Age, fumeur, sexe, volume);
        else if (CdPaiement == QLatin1String("20ans"))
            rate = lookupRate(Paie20, plan, Age, fumeur, sexe, volume);
        else if (CdPaiement == QLatin1String("65ans"))
            rate = lookupRate(Paie65, plan, Age, fumeur, sexe, volume);
        // Rates are per 1000 of the insured amount: a rate of 2.50 on 100 000 gives 2.50 x 100 000
        // / 1000 = 250.00.
        result = premium(rate, Montant, 1000.0);
    });
    return result;
}

// Plan codes by payment option (MA for life, MC 20 years, MB to 65) and illness option.
struct PlanCodes {
    const char *maladie;
    const char *grave, *vie, *rdp;
};
const PlanCodes Plans[] = {
    {"04Mal", "004", "0V1", "0R1"},
    {"24Mal", "024", "0V2", "0R2"},
    {"25Mal", "025", "0V2", "0R3"},
};

// Joins the prefix of the payment option and the ending of the illness option: "24Mal" with
// "20ans" and PlanCodes::vie gives "MC" + "0V2" = "MC0V2". An unknown value of either option gives
// an empty string, which planMapper turns into the error.
QString planCode(const QString &CdMaladie, const QString &CdPaiement, const char *PlanCodes::*which)
{
    QString prefix;
    if (CdPaiement == QLatin1String("a_Vie"))
        prefix = QStringLiteral("MA");
    else if (CdPaiement == QLatin1String("20ans"))
        prefix = QStringLiteral("MC");
    else if (CdPaiement == QLatin1String("65ans"))
        prefix = QStringLiteral("MB");
    else
        return QString();
    for (const PlanCodes &p : Plans)
        if (CdMaladie == QLatin1String(p.maladie))
            return prefix + QLatin1String(p.*which);
    return QString();
}

// Wraps planCode in the trap and raises an error that quotes both options, since the empty code
// does not tell which of the two was unknown. `label` adds the coverage to that text.
QString planMapper(const char *procedure, const char *label, const QString &CdMaladie, const QString &CdPaiement,
                   const char *PlanCodes::*which)
{
    QString result;
    g_module.trap(QString::fromLatin1(procedure), [&] {
        const QString code = planCode(CdMaladie, CdPaiement, which);
        if (code.isEmpty())
            throw AppError::rule(QStringLiteral(" Erreur-Fatale ") + QString::fromLatin1(label)
                                 + QStringLiteral("/CdMaladie = ") + CdMaladie + QStringLiteral(" /CdPaiement =  ")
                                 + CdPaiement + QStringLiteral(" / non trouvé !"));
        result = code;
    });
    return result;
}

}  // namespace

void Initialiser_RecordSets()
{
    g_module.load([](State &s) {
        // Each file is tried whatever became of the other: the rates serve the quote when the
        // report's file cannot be opened, and the other way. Within a file, the first table that
        // fails stops its loading, and the tables after it stay closed.
        Ouvertures ouvertures(g_module.name(), QStringLiteral("Initialiser_RecordSets"));
        ouvertures.Tenter([&] {
            g_module.openConnection(s.g_cnx_Taux, g_s_Cnx_Taux);
            s.g_rst_Remb_Primes_Progressif.Open(
                QStringLiteral(
                    "SELECT RPP_NbAnneeAss, RPP_Taux_Remb_Progressif FROM tblVelmora_PC_Remb_Primes_Progressif ")
                    + QStringLiteral(" ORDER BY tblVelmora_PC_Remb_Primes_Progressif.RPP_NbAnneeAss;"),
                s.g_cnx_Taux, {QStringLiteral("RPP_NbAnneeAss")}, RateTable::KeyOnly);
            openPlanRates(s, PaieVie);
            openPlanRates(s, Paie20);
            openPlanRates(s, Paie65);
            s.g_rst_Taux_Exo_Primes.Open(QStringLiteral("SELECT EXO_NbAge, EXO_Sexe, EXO_MtTaux ")
                                             + QStringLiteral(" FROM tblVelmora_Taux_Exo_Primes ")
                                             + QStringLiteral("  ORDER BY EXO_NbAge, EXO_Sexe;"),
                                         s.g_cnx_Taux, {QStringLiteral("EXO_NbAge"), QStringLiteral("EXO_Sexe")},
                                         RateTable::KeyOnly);
            // The LEFT JOIN keeps a requirement whose code has no text row; its text columns are
            // then null. The sort decides the order of the report rows and of the codes in
            // g_s_Exigences.
            s.g_rst_Exigence.Open(
                QStringLiteral(
                    "SELECT VelmoraExig_NoRec, VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, VelmoraExig_MontantMin, "
                    "VelmoraExigTxt_CdExigence, ")
                    + QStringLiteral(" VelmoraExig_MontantMax, VelmoraExig_NoSeq, VelmoraExig_CdExigence, "
                                     "VelmoraExig_CdExigenceAng, VelmoraExigTxt_Texte, VelmoraExigTxt_TexteAng ")
                    + QStringLiteral(" FROM tblVelmora_Exigence LEFT JOIN tblVelmora_ExigenceTexte ON "
                                     "tblVelmora_Exigence.VelmoraExig_CdExigence = "
                                     "tblVelmora_ExigenceTexte.VelmoraExigTxt_CdExigence")
                    + QStringLiteral("  ORDER BY VelmoraExig_NbAge_De, VelmoraExig_NbAge_A, VelmoraExig_MontantMin, "
                                     "VelmoraExig_MontantMax, VelmoraExig_NoSeq; "),
                s.g_cnx_Taux, db::adOpenStatic, db::adLockReadOnly);
            g_module.releasePageCache(s.g_cnx_Taux);
        });
        ouvertures.Tenter([&] {
            g_module.openConnection(s.g_cnx_Rap, g_s_Cnx_Rap);
            // Opened for batch updates: the rows that Calc_Velmora_Exigence adds stay in memory
            // until an UpdateBatch, which this module does not call, and Requery drops them.
            s.g_rst_Rap_Exigence_codes.Open(
                QStringLiteral(
                    "SELECT RapVelmExig_NoRec, RapVelmExig_NoSeq, RapVelmExig_CdExigence, RapVelmoraExigTxt_Texte, "
                    "RapVelmExig_TraceMontant, RapVelmExig_TraceNbAge ")
                    + QStringLiteral(" FROM tbl_Rap_Velmora_Exigence_codes ")
                    + QStringLiteral(" WHERE (((RapVelmExig_NoSeq)=1212))  ")
                    + QStringLiteral("  ORDER BY RapVelmExig_NoSeq, RapVelmExig_CdExigence; "),
                s.g_cnx_Rap, db::adOpenDynamic, db::adLockBatchOptimistic);
            g_module.releasePageCache(s.g_cnx_Rap);
        });
        ouvertures.Rapporter_Echecs();
    });
}

// The three GET_CD_ZARP_COMB functions share one signature so that premiumPer1000 can take each as
// its PlanMapper. They differ in the PlanCodes column they read and in the name under which an
// error is reported.
QString GET_CD_ZARP_COMB_Mal_Grave(const QString &CdMaladie, const QString &CdPaiement)
{
    return planMapper("GET_CD_ZARP_COMB_Mal_Grave", "", CdMaladie, CdPaiement, &PlanCodes::grave);
}

QString GET_CD_ZARP_COMB_Gar_VIE(const QString &CdMaladie, const QString &CdPaiement)
{
    return planMapper("GET_CD_ZARP_COMB_Gar_VIE", "", CdMaladie, CdPaiement, &PlanCodes::vie);
}

QString GET_CD_ZARP_COMB_Gar_RDP_Deces(const QString &CdMaladie, const QString &CdPaiement)
{
    return planMapper("GET_CD_ZARP_COMB_Gar_RDP_Deces", "Gar_RDP_Deces ", CdMaladie, CdPaiement, &PlanCodes::rdp);
}

QString GET_CdZARP_Fume(qint16 Age, const QString &Fumeur)
{
    // Age decides before the answer is read: 17 with "Oui" gives "C", 18 with "Oui" gives "S".
    // Under 18 a blank or unknown answer is therefore accepted; from 18 on it is an error.
    QString result;
    g_module.trap(QStringLiteral("GET_CdZARP_Fume"), [&] {
        // Minors have one rate whatever they declare.
        if (Age < 18)
            result = QStringLiteral("C");
        else if (Fumeur == QLatin1String("Oui"))
            result = QStringLiteral("S");
        else if (Fumeur == QLatin1String("Non"))
            result = QStringLiteral("N");
        else
            throw AppError::rule(QStringLiteral(" Erreur-Fatale /Age = ") + QString::number(Age)
                                 + QStringLiteral(" /Fumeur =  ") + Fumeur + QStringLiteral(" / non trouvé !"));
    });
    return result;
}

// "H" becomes "M" and "F" stays "F". The comparison is case-sensitive, so "h" or a blank is an
// error. The coverages priced per 1000 and the waiver of premiums both use this code.
QString GET_CdZARP_Sexe(const QString &Sexe)
{
    QString result;
    g_module.trap(QStringLiteral("GET_CdZARP_Sexe"), [&] {
        if (Sexe == QLatin1String("H"))
            result = QStringLiteral("M");
        else if (Sexe == QLatin1String("F"))
            result = QStringLiteral("F");
        else
            throw AppError::rule(QStringLiteral(" Erreur-Fatale /Sexe = ") + Sexe + QStringLiteral(" / non trouvé !"));
    });
    return result;
}

QString GET_CdZARP_Vol_Assurance(Currency Montant)
{
    QString result;
    g_module.trap(QStringLiteral("GET_CdZARP_Vol_Assurance"), [&] {
        // Each band excludes its lower limit and includes its upper one, so no amount falls in
        // two: 99 000 gives "1", 99 000.01 gives "2", 249 000 gives "2" and 250 000 gives "3".
        const Currency zero;
        if (Montant > zero && Montant <= Currency::fromUnits(99000))
            result = QStringLiteral("1");
        if (Montant > Currency::fromUnits(99000) && Montant <= Currency::fromUnits(249000))
            result = QStringLiteral("2");
        // The top band ends at 10 009 000, as the rate tables were keyed.
        if (Montant > Currency::fromUnits(249000) && Montant <= Currency::fromUnits(10009000))
            result = QStringLiteral("3");
        // Zero, a negative amount or one above the last band has set nothing and is an error.
        if (result.isEmpty())
            throw AppError::rule(QStringLiteral(" Erreur-Fatale /Montant Assurance = ") + Money::plainNumber(Montant)
                                 + QStringLiteral(" / non trouvé !"));
    });
    return result;
}

Currency CALC_Velmora_MAL_Grave(const QString &CdMaladie, const QString &CdPaiement, qint16 Age, const QString &Fumeur,
                                const QString &Sexe, Currency Montant)
{
    return premiumPer1000(QStringLiteral("CALC_Velmora_MAL_Grave"), &GET_CD_ZARP_COMB_Mal_Grave, CdMaladie, CdPaiement,
                          Age, Fumeur, Sexe, Montant);
}

Currency CALC_Velmora_GAR_AssVie(const QString &CdMaladie, const QString &CdPaiement, qint16 Age, const QString &Fumeur,
                                 const QString &Sexe, Currency Montant)
{
    return premiumPer1000(QStringLiteral("CALC_Velmora_GAR_AssVie"), &GET_CD_ZARP_COMB_Gar_VIE, CdMaladie, CdPaiement,
                          Age, Fumeur, Sexe, Montant);
}

Currency CALC_Velmora_GAR_RPDeces(const QString &CdMaladie, const QString &CdPaiement, qint16 Age,
                                  const QString &Fumeur, const QString &Sexe, Currency Montant)
{
    return premiumPer1000(QStringLiteral("CALC_Velmora_GAR_RPDeces"), &GET_CD_ZARP_COMB_Gar_RDP_Deces, CdMaladie,
                          CdPaiement, Age, Fumeur, Sexe, Montant);
}

Currency CALC_Velmora_GAR_Exo_Primes(qint16 Age, const QString &Sexe, Currency Prime)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_Velmora_GAR_Exo_Primes"), [&] {
        // The key is age and sex only, without smoker code or volume band. A sex that cannot be
        // mapped has been reported by GET_CdZARP_Sexe already.
        const QString sexe = GET_CdZARP_Sexe(Sexe);
        if (sexe.isEmpty())
            return;
        const QVariant rate =
            rateOf(g_module.state().g_rst_Taux_Exo_Primes, {int(Age), sexe},
                   " Erreur - Calcul exonoration des primes - taux non trouvé ! /", QStringLiteral("EXO_MtTaux"));
        // This rate is a percentage of the premium, not an amount per 1000: a rate of 4 on a
        // premium of 250.00 gives 4 x 250 / 100 = 10.00.
        result = premium(asCurrency(rate), Prime, 100.0);
    });
    return result;
}

Currency CALC_Velmora_Get_Taux_Remb_Primes(qint16 NbAnneeAss)
{
    Currency result;
    g_module.trap(QStringLiteral("CALC_Velmora_Get_Taux_Remb_Primes"), [&] {
        // Beyond the table's last year there is no rate: it is neither extrapolated nor held.
        result = asCurrency(rateOf(g_module.state().g_rst_Remb_Primes_Progressif, {int(NbAnneeAss)},
                                   " Erreur - Remboursement des primes - taux non trouvé ! /",
                                   QStringLiteral("RPP_Taux_Remb_Progressif")));
    });
    return result;
}

// Rebuilds the staging rows and g_s_Exigences from the requirements whose age range and amount
// range both contain the arguments. The recordset belongs to the module: the caller must not
// delete it, and the next call replaces the rows behind the pointer.
db::Recordset *Calc_Velmora_Exigence(qint16 Age, Currency Montant)
{
    State &s = g_module.state();
    db::Recordset *result = &s.g_rst_Rap_Exigence_codes;
    const bool ok = g_module.trap(QStringLiteral("Calc_Velmora_Exigence"), [&] {
        s.g_i_NbExigences = 0;
        g_s_Exigences.clear();
        for (QString &partie : s.g_s_Exigence)
            partie.clear();

        db::Recordset &rap = s.g_rst_Rap_Exigence_codes;
        // Drops the rows the previous call added, which were never written to the file.
        rap.Requery();

        const bool anglais = g_s_Langue == QLatin1String("A");
        const Currency age = Currency::fromUnits(Age);
        bool trouve = false;
        db::Recordset &rs = s.g_rst_Exigence;
        rs.MoveFirst();
        for (; !rs.eof(); rs.MoveNext()) {
            if (!within(rs.value(QStringLiteral("VelmoraExig_NbAge_De")),
                        rs.value(QStringLiteral("VelmoraExig_NbAge_A")), age)
                || !within(rs.value(QStringLiteral("VelmoraExig_MontantMin")),
                           rs.value(QStringLiteral("VelmoraExig_MontantMax")), Montant))
                continue;
            trouve = true;
            const QVariant seq = rs.value(QStringLiteral("VelmoraExig_NoSeq"));
            if (seq.isNull() || !seq.isValid())
                nullValue();
            const QString code = asText(rs.value(anglais ? QStringLiteral("VelmoraExig_CdExigenceAng")
                                                         : QStringLiteral("VelmoraExig_CdExigence")));
            const QString texte = asText(
                rs.value(anglais ? QStringLiteral("VelmoraExigTxt_TexteAng") : QStringLiteral("VelmoraExigTxt_Texte")));

            rap.AddNew();
            rap.setValue(QStringLiteral("RapVelmExig_NoSeq"), seq);
            rap.setValue(QStringLiteral("RapVelmExig_CdExigence"), code);
            rap.setValue(QStringLiteral("RapVelmExig_TraceNbAge"), int(Age));
            rap.setValue(QStringLiteral("RapVelmExig_TraceMontant"), QVariant::fromValue(Montant));
            rap.setValue(QStringLiteral("RapVelmoraExigTxt_Texte"), texte);
            rap.Update();

            // With codes A, B and C the pieces become "A", ", B" and ", C". From the seventh on, a
            // requirement still gets its row but no piece.
            ++s.g_i_NbExigences;
            if (s.g_i_NbExigences == 1)
                s.g_s_Exigence[0] = code;
            else if (s.g_i_NbExigences <= 6)
                s.g_s_Exigence[s.g_i_NbExigences - 1] = QStringLiteral(", ") + code;
        }
        for (const QString &partie : s.g_s_Exigence)
            g_s_Exigences += partie;
        if (!trouve)
            throw AppError::rule(QStringLiteral(" Erreur - Recherche exigence - Age ou Montant exigence non trouvé !"));
    });
    if (!ok) {
        // No partial list goes to the report, but the caller still gets a recordset to bind and to
        // requery at its next preparation. The error is reported already; a failure here would
        // repeat it, and that next requery reports it if it persists.
        try {
            // The open check covers a report file that failed at start-up; the result then points
            // to a closed recordset.
            if (s.g_rst_Rap_Exigence_codes.isOpen())
                s.g_rst_Rap_Exigence_codes.Requery();
        } catch (const std::exception &) {
        }
    }
    return result;
}

int NbFiltresChanges()
{
    const State &s = g_module.state();
    // Only the five keyed rate tables count; the requirement recordsets are walked row by row or
    // filled, not looked up by key.
    return g_module.filterChanges({&s.g_rst_Remb_Primes_Progressif, &s.g_rst_Taux_Paie_a_Vie, &s.g_rst_Taux_Paie_20_Ans,
                                   &s.g_rst_Taux_Paie_65_Ans, &s.g_rst_Taux_Exo_Primes});
}

}  // namespace mod_Velmora
