#pragma once

#include "NameSearch.h"

#include <QAbstractListModel>

namespace db {
class Recordset;
}

// The items of a name drop-down list, read from a recordset's rows as the list shows them:
// "name, first name", with the row's number as item data (Qt::UserRole). Texts and numbers are
// read only for the items asked for, so that a list of a million clients costs nothing beyond
// its rows. The recordset must outlive the items and be set again (or cleared) before it is
// re-read or changed. A typed name is found among the rows' own names, which are in name order.
class ComboItems : public QAbstractListModel, public TypedNameRows
{
public:
    using QAbstractListModel::QAbstractListModel;

    // officialInEnglish: the official representative is listed under his English title.
    void setRows(const db::Recordset *rows, const QString &nomColumn, const QString &prenomColumn,
                 const QString &noColumn, bool officialInEnglish);
    void clear();

    qint32 itemData(int row) const;
    // The first item, from the top, that carries the number; -1 when none does.
    int indexOfData(qint32 value) const;
    QString itemText(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int nextBeginning(const NameSearch::Typed &typed, int from) const override;

private:
    const db::Recordset *m_rows = nullptr;
    int m_nom = -1;
    int m_prenom = -1;
    int m_no = -1;
    int m_count = 0;
    bool m_officialInEnglish = false;
};
