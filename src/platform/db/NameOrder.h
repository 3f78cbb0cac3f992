#pragma once

#include <QString>
#include <optional>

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

// What a file records of the order its name indexes were built under: the program's version of
// the order, the collator's library and version, and a fingerprint of the order itself (the names
// of a fixed probe list as compareNames sorts them). An upgrade of Qt or ICU, or a file carried
// to another machine, changes the collator or the fingerprint even where NameOrderVersion stays.
struct NameOrderIdentity {
    int version = 0;
    QString collator;
    QString fingerprint;
    bool operator==(const NameOrderIdentity &o) const
    {
        return version == o.version && collator == o.collator && fingerprint == o.fingerprint;
    }
    bool operator!=(const NameOrderIdentity &o) const { return !(*this == o); }
};

// This process's order, worked out once, at the first call (any thread).
NameOrderIdentity nameOrderIdentity();

// For tests only: the identity the process reports instead of its own, as another collator would
// have it; nullopt gives the process's own back.
void setNameOrderIdentityForTests(const std::optional<NameOrderIdentity> &identity);

}  // namespace db
