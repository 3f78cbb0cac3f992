#pragma once

#include <QString>

namespace db {

// The order of the name columns (declared COLLATE NAME): as a French reader expects, without
// regard to case or accents. Names that differ only so compare equal, so that "= 'EMOND'" finds
// "Émond". Lists read in that order are searched with the same comparison.
int compareNames(const QString &a, const QString &b);

// A name as compareNames sees it: without its accents ("Émond" gives "Emond"), and with the
// letters the collator orders as plain ones written as those ("Øberg" gives "Oberg", "Cœur"
// "Coeur", "Straße" "Strasse"). The collator alone still tells "é" from "e" and "ø" from "o", and
// would not see "Sas" begin "Saß": a text begins a name when it begins its folded form. Comparing
// names already folded saves folding them again.
QString foldedName(const QString &name);
int compareFoldedNames(const QString &a, const QString &b);

// Changes whenever compareNames orders two names otherwise, so that a file whose name indexes were
// built under another order has them rebuilt (db::Connection).
constexpr int NameOrderVersion = 2;

}  // namespace db
