/*
 * Serves lists of clients to Qt views from one number per entry, which the shared Source resolves
 * to names and a client number. Non-negative entries read the record set directly; negative ones
 * read copies held in the Source. Around a new reading of the record set the order is keep(),
 * setRows(), then rejoin(), which turns copies back into rows where the client is found again. The
 * list methods change the entries between Qt's begin and end calls, so attached views stay in
 * step.
 */
#include "ClientList.h"

#include "NameSearch.h"
#include "db/Recordset.h"

#include <QHash>

namespace {
const QString Separator = QStringLiteral(", ");
}

// ---------------------------------------------------------------------------------------------
// The source

void ClientList::Source::setRows(const db::Recordset *rows)
{
    m_rows = rows;
    if (!rows)
        return;
    // Column positions are looked up once here, so that reading a cell needs no search by name.
    m_nom = rows->requireFieldIndex(QStringLiteral("As_Nom"));
    m_prenom = rows->requireFieldIndex(QStringLiteral("As_Prenom"));
    m_no = rows->requireFieldIndex(QStringLiteral("As_NoAssure"));
}

QVector<NameSearch::Rows> ClientList::Source::rowsBeginning(const NameSearch::Typed &typed) const
{
    return m_rows ? typed.rowsIn(*m_rows, m_nom, m_prenom, m_rows->RecordCount()) : QVector<NameSearch::Rows>();
}

bool ClientList::Source::valid(Entry e) const
{
    // Entry -1 is place 0 among the kept and -3 is place 2; row 0 is an ordinary row.
    return e >= 0 ? m_rows && e < m_rows->RecordCount() : size_t(-1 - e) < m_kept.size();
}

QString ClientList::Source::nom(Entry e) const
{
    if (!valid(e))
        return QString();
    return e >= 0 ? m_rows->valueAt(e, m_nom).toString() : m_kept[size_t(-1 - e)].nom;
}

QString ClientList::Source::prenom(Entry e) const
{
    if (!valid(e))
        return QString();
    return e >= 0 ? m_rows->valueAt(e, m_prenom).toString() : m_kept[size_t(-1 - e)].prenom;
}

qint32 ClientList::Source::number(Entry e) const
{
    if (!valid(e))
        return 0;
    return e >= 0 ? qint32(m_rows->valueAt(e, m_no).toInt()) : m_kept[size_t(-1 - e)].number;
}

void ClientList::Source::keep(QVector<Entry> &entries)
{
    // The old rows must still be set at this point: without them the names would be copied empty
    // and the number as 0.
    for (Entry &e : entries)
        if (e >= 0) {
            m_kept.push_back(Kept{nom(e), prenom(e), number(e)});
            // The size is taken after the push, so the first copy gets -1, which leads back to
            // place 0.
            e = -Entry(m_kept.size());
        }
}

void ClientList::Source::rejoin(QVector<Entry> &entries)
{
    std::vector<Kept> kept;
    // Emptying m_kept first lets the entries that stay kept be numbered again from -1, without the
    // places of those that rejoined.
    kept.swap(m_kept);
    // Several entries may carry the same client number, hence a multi-hash.
    QMultiHash<qint32, int> waiting;  // by number, where the entry is
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i] < 0)
            waiting.insert(kept[size_t(-1 - entries[i])].number, i);
    const int rowCount = m_rows && !waiting.isEmpty() ? m_rows->RecordCount() : 0;
    // One pass over the rows serves all waiting entries and stops as soon as the last has found
    // its row.
    for (int row = 0; row < rowCount && !waiting.isEmpty(); ++row) {
        const qint32 no = qint32(m_rows->valueAt(row, m_no).toInt());
        for (auto it = waiting.find(no); it != waiting.end() && it.key() == no;) {
            const Kept &k = kept[size_t(-1 - entries[it.value()])];
            if (k.nom == nom(row) && k.prenom == prenom(row)) {
                entries[it.value()] = row;
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
    }
    // What could not rejoin stays kept, under its new place among the kept.
    for (Entry &e : entries)
        if (e < 0) {
            // With -1, -2 and -3 kept and only -2 not found again, its copy moves to place 0 and
            // the entry becomes -1.
            m_kept.push_back(kept[size_t(-1 - e)]);
            e = -Entry(m_kept.size());
        }
}

// ---------------------------------------------------------------------------------------------
// A list

ClientList::ClientList(std::shared_ptr<Source> source, QObject *parent)
    : QAbstractListModel(parent),
      m_source(std::move(source))
{
}

int ClientList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QString ClientList::text(int row) const
{
    if (row < 0 || row >= m_entries.size())
        return QString();
    return m_source->nom(m_entries[row]) + Separator + m_source->prenom(m_entries[row]);
}

qint32 ClientList::number(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_source->number(m_entries[row]) : 0;
}

QVariant ClientList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row());
    case Qt::UserRole:
        return number(index.row());
    default:
        return QVariant();
    }
}

int ClientList::nextBeginning(const NameSearch::Typed &typed, int from) const
{
    const QVector<NameSearch::Rows> stretches = m_source->rowsBeginning(typed);
    // A row entry is tested by its position in the matching stretches, without reading its text; a
    // kept entry has no row, so its names are compared.
    const auto begins = [&](Entry e) {
        if (e < 0)
            return typed.begins(m_source->nom(e), m_source->prenom(e));
        for (const NameSearch::Rows &s : stretches)
            if (e >= s.first && e <= s.last)
                return true;
        return false;
    };
    // Entries moved back are at the end, out of name order: the entries are looked at, not
    // bisected, which costs a comparison of numbers each.
    const int n = int(m_entries.size());
    for (int k = 0; k < n; ++k) {
        // The search wraps: from 3 among 5 entries it looks at 3, 4, 0, 1, 2. The start must not
        // be negative. An empty list never reaches the division.
        const int row = (from + k) % n;
        if (begins(m_entries[row]))
            return row;
    }
    return -1;
}

void ClientList::fillAll()
{
    beginResetModel();
    const int n = m_source->rows() ? m_source->rows()->RecordCount() : 0;
    m_entries.resize(n);
    for (int i = 0; i < n; ++i)
        m_entries[i] = i;
    endResetModel();
}

void ClientList::clear()
{
    beginResetModel();
    m_entries.clear();
    // Gives the memory back as well, which clear() alone may hold on to.
    m_entries.squeeze();
    endResetModel();
}

void ClientList::append(const QVector<Entry> &entries)
{
    if (entries.isEmpty())
        return;
    const int n = int(m_entries.size());
    // Qt wants the last row included: 3 entries added to 5 are rows 5 to 7. An empty addition
    // would end before it began, hence the return above.
    beginInsertRows(QModelIndex(), n, n + int(entries.size()) - 1);
    m_entries += entries;
    endInsertRows();
}

void ClientList::remove(const QVector<int> &rows)
{
    // Stretches of consecutive rows go at once.
    int k = int(rows.size()) - 1;
    // For rows 2, 3, 7 it removes 7, then 2 to 3 in one step. Working downwards leaves the smaller
    // row numbers still to be used correct.
    while (k >= 0) {
        const int last = rows[k];
        int first = last;
        while (k > 0 && rows[k - 1] == first - 1)
            first = rows[--k];
        --k;
        beginRemoveRows(QModelIndex(), first, last);
        m_entries.remove(first, last - first + 1);
        endRemoveRows();
    }
}

void ClientList::keep()
{
    m_source->keep(m_entries);
}

void ClientList::rejoin()
{
    m_source->rejoin(m_entries);
    // The number of entries is unchanged, so the views need only read them again, with no reset.
    if (!m_entries.isEmpty())
        emit dataChanged(index(0), index(int(m_entries.size()) - 1));
}
