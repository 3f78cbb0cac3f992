#pragma once

#include <QString>

namespace db {

// The order of the name columns (declared COLLATE NAME): as a French reader expects, without
// regard to case or accents. Names that differ only so compare equal, so that "= 'EMOND'" finds
// "Émond". Lists read in that order are searched with the same comparison.
int compareNames(const QString &a, const QString &b);

// A name without its accents ("Émond" gives "Emond"), as compareNames sees it: the collator alone
// still tells "é" from "e". Comparing names already stripped saves doing it again.
QString withoutAccents(const QString &name);
int compareStrippedNames(const QString &a, const QString &b);

}  // namespace db
