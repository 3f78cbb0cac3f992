#pragma once

#include <QString>
#include <QVector>

namespace db {
class Recordset;
}

// Finding a client by the start of "name, first name" as the user types it, with the rule the
// lists are sorted by (no regard to case or accents): "emard", "EMARD" and "Émard" find the same
// clients, as "oberg" and "Øberg" do. A list in that order holds the clients a text begins in one
// stretch or a few (a text past the name's comma is found among the clients of that name), so
// they are found by bisection, without reading the list.
namespace NameSearch {

// Rows first to last, both included.
struct Rows {
    int first;
    int last;
};

class Typed
{
public:
    explicit Typed(const QString &text);

    // Whether "nom, prenom" begins with the text.
    bool begins(const QString &nom, const QString &prenom) const;

    // The rows 0 to count - 1 of a record set in name order (nom, then prenom) that begin with
    // the text, in stretches in no particular order.
    QVector<Rows> rowsIn(const db::Recordset &rows, int nomField, int prenomField, int count) const;

private:
    // Where the row stands against the rows the text begins: before them (< 0), one of them (0)
    // or after them (> 0). A text whose comma ends a name (split) is compared with the names
    // equal to what comes before it, then with their first names.
    int standing(const QString &nom, const QString &prenom, int split) const;

    QString m_text;         // folded as the names are
    QVector<int> m_splits;  // -1 (within the name), then the commas that may end one
};

// The first row from `from` on, going round past the end to the top, among the stretches; -1
// when there is none.
int firstFrom(const QVector<Rows> &stretches, int from);

}  // namespace NameSearch

// The items of a list that can find a typed name without reading every item.
class TypedNameRows
{
public:
    virtual ~TypedNameRows() = default;
    // The first row from `from` on, going round past the end to the top, whose text begins with
    // the typed text; -1 when none does.
    virtual int nextBeginning(const NameSearch::Typed &typed, int from) const = 0;
};
