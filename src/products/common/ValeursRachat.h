#pragma once

#include "Currency.h"

#include <QString>

namespace db {
class Recordset;
}

// The cash values an illustration lists for a life coverage, one row per year of insurance, from
// the product's rates given per 1000 of insurance by age at issue.
namespace ValeursRachat {

// Empties the last illustration's rows (they must never print for this one, even when this age
// fails), puts the rates of that age under the filter (left in place when it already is, as the
// rates keep their last filter) and moves to the first of them. Throws error 9999 when the age
// has no rates.
void Preparer(db::Recordset &taux, db::Recordset &valeurs, qint16 Age);

// A rate per 1000, for the base amount, as the illustration prints it: computed in double
// precision, made money again, and shown in whole dollars with the cents dropped.
QString Texte(double parMille, const Currency &MtBase);

}  // namespace ValeursRachat
