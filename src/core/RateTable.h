#pragma once

#include "db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

// A rate table read once and kept read-only, whose rows are found by the values of their key
// columns through an index made at loading: a lookup costs the same whatever the table's size
// and whatever key came before it.
class RateTable
{
public:
    RateTable() = default;
    RateTable(const RateTable &) = delete;
    RateTable &operator=(const RateTable &) = delete;

    // How the program reads a table besides finding rows by key.
    enum Use {
        KeyAndWalks,  // also walked through recordset() and its filter (bands of ages or amounts)
        KeyOnly,      // never walked: the recordset is let go once the rows are indexed, so that
                      // the rows are held once for the program's life
    };

    // Reads the rows of `sql` and indexes them by `keyColumns`, which must be text or
    // whole-number columns of the query. Throws as a recordset's Open does, err::NoSuchField
    // for a key column the query lacks and err::TypeMismatch for one of another kind; the
    // table is then closed.
    void Open(const QString &sql, db::Connection &connection, const QStringList &keyColumns, Use use = KeyAndWalks);
    bool isOpen() const { return m_open; }

    // The first row, in the query's order, whose key columns equal `key` (one value per key
    // column) as the filter's "=" compares them: text without regard to case, a whole number
    // by its value whatever its type or its writing as text, Null only with Null. -1 when no
    // row has the key. Throws the layer's err::Closed when the table is not open, and
    // err::Syntax for a key of another length than the key columns (filterText() too).
    int find(const QVariantList &key);
    // A field, by name without regard to case, of a row find() gave.
    QVariant value(int row, const QString &field) const;

    // The filter that selects the rows of `key`, as rate errors show it:
    // ((PAV_NbAge = 45) AND (PAV_Sexe = 'M')), or (RPP_NbAnneeAss = 4) for a single column.
    QString filterText(const QVariantList &key) const;

    // Lookups since the loading whose key differed from the previous lookup's, keys being
    // compared as their filterText().
    int keyChanges() const { return m_keyChanges; }

    // The rows as read, for lookups that are not by key (bands of ages or amounts): their
    // filter is free for such lookups and never disturbs the index. Closed for a KeyOnly table.
    db::Recordset &recordset() { return m_recordset; }

private:
    bool appendKeyPart(QString &k, size_t column, const QVariant &v) const;
    // The key text of a row; false when no lookup can find the row.
    bool rowKey(QString &k, int row) const;
    const QVariant &cell(int row, int field) const
    {
        return m_distinct[m_cells[size_t(row) * size_t(m_fieldCount) + size_t(field)]];
    }

    db::Recordset m_recordset;
    bool m_open = false;
    QHash<QString, int> m_fieldIndex;  // lower-case name
    QStringList m_keyColumns;
    std::vector<int> m_keyFields;    // positions of the key columns
    std::vector<bool> m_numericKey;  // whole-number key columns; the others hold text
    // The rows as read, one after the other, so that the recordset's filter cannot move them:
    // each cell names its value among the table's distinct values, as rate tables repeat the
    // same codes, ages and rates over thousands of rows.
    std::vector<QVariant> m_distinct;
    std::vector<quint32> m_cells;
    int m_fieldCount = 0;
    // First row of each key, by the hash of its key text: the key itself is in the row. Keys
    // whose hash an earlier key has already taken keep their text.
    QHash<size_t, int> m_index;
    QHash<QString, int> m_sharedHashes;
    QString m_rowKey;  // room for checking a row found by hash
    QString m_lastFilter;
    int m_keyChanges = 0;
};
