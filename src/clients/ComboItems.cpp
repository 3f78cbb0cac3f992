/*
 * Serves a recordset's rows to a drop-down list as a Qt model, without copying them. setRows turns
 * the column names into field positions once; texts, numbers and typed-name searches then read the
 * recordset through those positions. The row count is also taken at setRows and stays fixed until
 * the next setRows or clear.
 */
#include "ComboItems.h"

#include "AppError.h"
#include "NameSearch.h"
#include "RepresentantOfficiel.h"
#include "db/Recordset.h"
#include "db/Types.h"

void ComboItems::setRows(const db::Recordset *rows, const QString &nomColumn, const QString &prenomColumn,
                         const QString &noColumn, bool officialInEnglish)
{
    const int nom = rows->fieldIndex(nomColumn);
    const int prenom = rows->fieldIndex(prenomColumn);
    const int no = rows->fieldIndex(noColumn);
    // The columns are checked before the reset begins, so an unknown name throws with the earlier
    // rows still in place and no reset left open.
    if (nom < 0 || prenom < 0 || no < 0)
        throw AppError(db::err::NoSuchField, QStringLiteral("Élément introuvable dans la collection."));
    beginResetModel();
    m_rows = rows;
    m_nom = nom;
    m_prenom = prenom;
    m_no = no;
    m_count = rows->RecordCount();
    m_officialInEnglish = officialInEnglish;
    endResetModel();
}

void ComboItems::clear()
{
    beginResetModel();
    m_rows = nullptr;
    m_count = 0;
    endResetModel();
}

qint32 ComboItems::itemData(int row) const
{
    return qint32(m_rows->valueAt(row, m_no).toInt());
}

int ComboItems::indexOfData(qint32 value) const
{
    for (int row = 0; row < m_count; ++row)
        if (itemData(row) == value)
            return row;
    return -1;
}

QString ComboItems::itemText(int row) const
{
    // The recordset's present count is compared as well as the stored one: a set that has shrunk
    // gives an empty text, not a read past its end.
    if (!m_rows || row < 0 || row >= m_count || row >= m_rows->RecordCount())
        return QString();
    const QString nom = m_rows->valueAt(row, m_nom).toString();
    const QString prenom = m_rows->valueAt(row, m_prenom).toString();
    if (m_officialInEnglish && Representant_Officiel(nom, prenom))
        return QStringLiteral("Official Representative");
    return nom + QStringLiteral(", ") + prenom;
}

int ComboItems::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ComboItems::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return itemText(index.row());
    case Qt::UserRole:
        return m_rows && index.row() < m_rows->RecordCount() ? QVariant(itemData(index.row())) : QVariant();
    default:
        return QVariant();
    }
}

int ComboItems::nextBeginning(const NameSearch::Typed &typed, int from) const
{
    if (!m_rows)
        return -1;
    // With matches in rows 10 to 14, a search from 12 gives 12 and a search from 20 goes round to
    // 10.
    return NameSearch::firstFrom(typed.rowsIn(*m_rows, m_nom, m_prenom, qMin(m_count, m_rows->RecordCount())), from);
}
