#include "NameSearch.h"

#include "db/NameOrder.h"
#include "db/Recordset.h"

namespace NameSearch {

namespace {

const QString Separator = QStringLiteral(", ");

// How a folded text stands against the texts that begin with a folded prefix: a text too
// short to hold it sorts before them when it is the prefix's own beginning.
int againstPrefix(const QString &text, const QString &prefix)
{
    if (text.size() >= prefix.size())
        return db::compareFoldedNames(text.left(prefix.size()), prefix);
    const int c = db::compareFoldedNames(text, prefix.left(text.size()));
    return c != 0 ? c : -1;
}

}  // namespace

Typed::Typed(const QString &text) : m_text(db::foldedName(text))
{
    m_splits << -1;
    // Every list entry is the name, ", " and the first name: a comma followed by a blank, or
    // ending the text, may be the one after the name.
    for (int i = 0; i < m_text.size(); ++i)
        if (m_text.at(i) == QLatin1Char(',') && (i + 1 == m_text.size() || m_text.at(i + 1) == QLatin1Char(' ')))
            m_splits << i;
}

int Typed::standing(const QString &nom, const QString &prenom, int split) const
{
    if (split < 0)
        return againstPrefix(nom, m_text);
    const int c = db::compareFoldedNames(nom, m_text.left(split));
    if (c != 0 || split + 1 == m_text.size())
        return c;
    return againstPrefix(prenom, m_text.mid(split + Separator.size()));
}

bool Typed::begins(const QString &nom, const QString &prenom) const
{
    const QString n = db::foldedName(nom);
    const QString p = db::foldedName(prenom);
    for (int split : m_splits)
        if (standing(n, p, split) == 0)
            return true;
    return false;
}

QVector<Rows> Typed::rowsIn(const db::Recordset &rows, int nomField, int prenomField, int count) const
{
    const auto standingAt = [&](int row, int split) {
        const QString nom = db::foldedName(rows.valueAt(row, nomField).toString());
        const QString prenom = split < 0 ? QString() : db::foldedName(rows.valueAt(row, prenomField).toString());
        return standing(nom, prenom, split);
    };
    // The first row, from the top, whose standing passes the bound.
    const auto firstPast = [&](int split, int bound) {
        int lo = 0;
        int hi = count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (standingAt(mid, split) < bound)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    QVector<Rows> out;
    for (int split : m_splits) {
        const int first = firstPast(split, 0);
        if (first == count || standingAt(first, split) != 0)
            continue;
        out << Rows{first, firstPast(split, 1) - 1};
    }
    return out;
}

int firstFrom(const QVector<Rows> &stretches, int from)
{
    int after = -1;
    int top = -1;
    for (const Rows &s : stretches) {
        if (s.last >= from) {
            const int row = qMax(s.first, from);
            if (after < 0 || row < after)
                after = row;
        }
        if (top < 0 || s.first < top)
            top = s.first;
    }
    return after >= 0 ? after : top;
}

}  // namespace NameSearch
