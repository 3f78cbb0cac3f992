#pragma once

#include "Currency.h"

#include <QString>
#include <QtGlobal>

// Kestal 2000 - T100 rate and requirement tables, open for the program's life, and the
// calculators that price the base coverage and the riders from them. Every procedure reports
// its own errors; a premium that cannot be priced comes back as 0, a requirement text as "".
// Premiums are annual, rounded to the cent; ages are ages at the nearest birthday.
namespace modT100 {

// Opens the connection and the nine rate and requirement tables, once, at start-up. A table that
// fails to open is reported and stays closed; the ones opened before it keep working.
void Initialiser_RecordSets();

// Base premium per 1000 of the base amount, by age, sex ("H"/"F") and smoker code ("Oui"/"Non"),
// from the first amount band (bounds inclusive) that holds the amount; the policy fee is not in it.
Currency Calc_T100_PrimeBase(Currency MtBase, qint16 Age, const QString &Sexe, const QString &Fumeur);
// Waiver riders per 100 of a sum of premiums: EPP with the owner's age and sex, EPA with the
// insured's (same table); EPP25 by the owner's age and the number of premiums left to pay.
Currency Calc_Garantie_EPP(Currency SommePrimes, qint16 Age, const QString &Sexe);
Currency Calc_Garantie_EPP25(Currency SommePrimes, qint16 Age, qint16 NbPrimes);
// Accidental death riders per 1000 of their own amount.
Currency Calc_Garantie_DIMTI(Currency MtDIMTI, qint16 Age);
Currency Calc_Garantie_DID(Currency MtDID, qint16 Age);
// Refund of premiums per 10 of a sum of premiums, by age and duration in years.
Currency Calc_Garantie_RIP(Currency SommePrimes, qint16 Age, qint16 NbDuree);
// Guaranteed insurability per 1000 of its amount.
Currency Calc_Garantie_GA(Currency MtGA, qint16 Age);
// Children's rider: a fixed 8 per 1000 of its amount, no table.
Currency Calc_Garantie_AE(Currency MtAE);

// The underwriting requirement text for an amount (base + GA) and the insured's age; every age
// above 60 takes the rows of age 61.
QString Calc_T100_Exigence(Currency Montant, qint16 Age);

// How many lookups since the last loading filtered their table anew, a lookup with the same key
// as the one before it on its table keeping the filter.
int NbFiltresChanges();

}  // namespace modT100
