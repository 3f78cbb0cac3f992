#pragma once

#include <QAbstractListModel>
#include <QVector>

namespace db {
class Recordset;
}

// The items of a name drop-down list, read from a recordset's rows as the list shows them:
// "name, first name", with the row's number as item data (Qt::UserRole). Texts are made only
// for the items drawn, so that a list of a million clients costs no more than its numbers.
// The recordset must outlive the items and be set again (or cleared) before it is re-read.
class ComboItems : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // officialInEnglish: the official representative is listed under his English title.
    void setRows(const db::Recordset *rows, const QString &nomColumn, const QString &prenomColumn,
                 const QString &noColumn, bool officialInEnglish);
    void clear();

    qint32 itemData(int row) const { return m_numbers.at(row); }
    // The first item, from the top, that carries the number; -1 when none does.
    int indexOfData(qint32 value) const { return int(m_numbers.indexOf(value)); }
    QString itemText(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const db::Recordset *m_rows = nullptr;
    int m_nom = -1;
    int m_prenom = -1;
    bool m_officialInEnglish = false;
    QVector<qint32> m_numbers;
};
