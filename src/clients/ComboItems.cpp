#include "ComboItems.h"

void ComboItems::setItems(QStringList texts, QVector<qint32> itemData)
{
    beginResetModel();
    m_texts = std::move(texts);
    m_data = std::move(itemData);
    endResetModel();
}

int ComboItems::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant ComboItems::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_texts.at(index.row());
    case Qt::UserRole:
        return m_data.at(index.row());
    default:
        return QVariant();
    }
}
