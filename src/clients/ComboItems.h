#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVector>

// The items of a drop-down list with their item data (a client's or a representative's number),
// replaced all at once: a list of a hundred thousand clients must not be filled item by item.
// Set it on the combo box once; Qt::UserRole gives an item's data.
class ComboItems : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(QStringList texts, QVector<qint32> itemData);
    void clear() { setItems({}, {}); }

    qint32 itemData(int row) const { return m_data.at(row); }
    // The first item, from the top, that carries the number; -1 when none does.
    int indexOfData(qint32 value) const { return int(m_data.indexOf(value)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_texts;
    QVector<qint32> m_data;
};
