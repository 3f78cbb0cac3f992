#pragma once

#include "NameSearch.h"

#include <QAbstractListModel>
#include <QVector>
#include <memory>
#include <vector>

namespace db {
class Recordset;
}

// The entries of a list of clients ("name, first name", the client number as item data,
// Qt::UserRole) read from a record set in name order as the list shows them, so that a list of a
// million clients costs a number per entry. Lists that pass entries to each other share one
// Source: an entry moved is a reference moved, and keeps its text and number wherever it goes.
class ClientList : public QAbstractListModel, public TypedNameRows
{
public:
    // >= 0: a row of the source's record set; < 0: a kept entry (-1 - index).
    using Entry = qint32;

    class Source
    {
    public:
        // The rows of a record set open on ClientEntry::SqlListe; nullptr: none.
        void setRows(const db::Recordset *rows);
        const db::Recordset *rows() const { return m_rows; }

        QString nom(Entry e) const;
        QString prenom(Entry e) const;
        qint32 number(Entry e) const;
        // The rows of the record set whose text begins with the typed text.
        QVector<NameSearch::Rows> rowsBeginning(const NameSearch::Typed &typed) const;

        // Before the record set is read again: the entries stop reading it and keep their own
        // text and number.
        void keep(QVector<Entry> &entries);
        // Once it has been read: a kept entry takes the row of its client again when he is
        // listed under the same names; the others stay kept. No other entries may be kept then
        // (the lists filled from the record set are emptied before it is read).
        void rejoin(QVector<Entry> &entries);

    private:
        struct Kept {
            QString nom;
            QString prenom;
            qint32 number;
        };
        bool valid(Entry e) const;

        const db::Recordset *m_rows = nullptr;
        int m_nom = -1;
        int m_prenom = -1;
        int m_no = -1;
        std::vector<Kept> m_kept;
    };

    ClientList(std::shared_ptr<Source> source, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int nextBeginning(const NameSearch::Typed &typed, int from) const override;

    const QVector<Entry> &entries() const { return m_entries; }
    QString text(int row) const;
    qint32 number(int row) const;

    // Every row of the source, in its order.
    void fillAll();
    void clear();
    void append(const QVector<Entry> &entries);
    // Rows in ascending order, removed from the last to the first.
    void remove(const QVector<int> &rows);
    // The entries keep their own text before the source is read again, and rejoin it afterwards.
    void keep();
    void rejoin();

private:
    std::shared_ptr<Source> m_source;
    QVector<Entry> m_entries;
};
