#pragma once

#include "Currency.h"

#include <QString>
#include <QtGlobal>

namespace db {
class Recordset;
}

// Velmora rate, premium-refund and requirement tables, open for the program's life, and the
// calculators that price the coverages from them. Every procedure reports its own errors; a
// premium or rate that cannot be found comes back as 0, a code as "".
namespace mod_Velmora {

// Codes of the first six requirements of the last requirement lookup, joined with ", ".
extern QString g_s_Exigences;

// Opens both connections and the seven recordsets, once, at start-up.
void Initialiser_RecordSets();

// Annual premiums, rounded to cents. CdMaladie: "04Mal", "24Mal", "25Mal"; CdPaiement: "a_Vie",
// "20ans", "65ans"; Fumeur: "Oui"/"Non"; Sexe: "H"/"F".
Currency CALC_Velmora_MAL_Grave(const QString &CdMaladie, const QString &CdPaiement, qint16 Age, const QString &Fumeur,
                                const QString &Sexe, Currency Montant);
Currency CALC_Velmora_GAR_AssVie(const QString &CdMaladie, const QString &CdPaiement, qint16 Age, const QString &Fumeur,
                                 const QString &Sexe, Currency Montant);
Currency CALC_Velmora_GAR_RPDeces(const QString &CdMaladie, const QString &CdPaiement, qint16 Age,
                                  const QString &Fumeur, const QString &Sexe, Currency Montant);
// Waiver of premiums on an annual premium.
Currency CALC_Velmora_GAR_Exo_Primes(qint16 Age, const QString &Sexe, Currency Prime);
// Progressive premium-refund rate of a policy year (counted from 1).
Currency CALC_Velmora_Get_Taux_Remb_Primes(qint16 NbAnneeAss);

// Requirements for an age and an amount, in the language of g_s_Langue, as rows of the module's
// staging recordset (kept in memory, never saved); also sets g_s_Exigences. The same recordset
// comes back at every call, emptied when no requirement could be listed, so that a report
// preparation always has one to bind and to requery.
db::Recordset *Calc_Velmora_Exigence(qint16 Age, Currency Montant);

// The code mappings behind the calculators; each reports a value it cannot map and gives "".
QString GET_CD_ZARP_COMB_Mal_Grave(const QString &CdMaladie, const QString &CdPaiement);
QString GET_CD_ZARP_COMB_Gar_VIE(const QString &CdMaladie, const QString &CdPaiement);
QString GET_CD_ZARP_COMB_Gar_RDP_Deces(const QString &CdMaladie, const QString &CdPaiement);
QString GET_CdZARP_Fume(qint16 Age, const QString &Fumeur);
QString GET_CdZARP_Sexe(const QString &Sexe);
QString GET_CdZARP_Vol_Assurance(Currency Montant);

// How many rate lookups since the last loading had another key than the previous lookup on the
// same table, keys being compared as the filters that select them.
int NbFiltresChanges();

}  // namespace mod_Velmora
