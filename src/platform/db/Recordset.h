#pragma once

#include "Currency.h"
#include "db/Filter.h"
#include "db/Types.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <deque>
#include <vector>

namespace db {

class Connection;

enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum AffectEnum { adAffectCurrent = 1, adAffectAll = 3 };

// Rows read once into memory and worked on there: moved through, filtered, searched, added to
// and changed in the buffer; UpdateBatch sends the changes to the table by its primary key.
class Recordset
{
public:
    struct FieldInfo {
        QString name;    // as the query names it
        QString table;   // the table it comes from; empty for an expression
        QString column;  // the column it comes from
        ColumnType type;
    };

    Recordset() = default;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    void Open(const QString &sql, Connection &connection, CursorTypeEnum cursor = adOpenStatic,
              LockTypeEnum lock = adLockReadOnly, const QVariantList &params = {});
    void Close();
    bool isOpen() const { return m_connection != nullptr; }

    // Re-reads the rows; changes not yet sent are dropped. The filter stays.
    void Requery();

    // Navigation over the rows the filter lets through.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool eof() const { return m_pos >= int(m_view.size()); }
    bool bof() const { return m_pos < 0 || m_view.empty(); }
    int RecordCount() const { return int(m_view.size()); }
    int AbsolutePosition() const { return eof() || bof() ? -1 : m_pos + 1; }
    void setAbsolutePosition(int oneBased);
    // A bookmark names a row for as long as the recordset is open.
    int Bookmark() const;
    void setBookmark(int bookmark);

    // "" clears the filter. Moves to the first row that passes.
    void setFilter(const QString &filter);
    QString filter() const { return m_filterText; }

    // Searches from the current row forward for the first row that meets one comparison
    // ("As_NoAssure = 1002"); a miss leaves the recordset at EOF.
    void Find(const QString &criteria);

    // Fields of the current row, by name without regard to case.
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &field(int index) const { return m_fields.at(size_t(index)); }
    int fieldIndex(const QString &name) const;  // -1 when absent
    // The same, throwing err::NoSuchField when absent.
    int requireFieldIndex(const QString &name) const;
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    bool isNull(const QString &name) const;
    // Text of a field, empty for Null.
    QString text(const QString &name) const { return value(name).toString(); }
    void setValue(const QString &name, const QVariant &value);
    // A field of the n-th row the filter lets through (0-based, below RecordCount()), read
    // without moving: a report walks the rows while the program keeps its place.
    QVariant valueAt(int row, int field) const;

    // Buffer operations: nothing reaches the file before UpdateBatch.
    void AddNew();
    void Update() {}
    void Delete();
    bool hasPendingChanges() const;
    // Writes only the fields changed here; all rows or none. A row deleted or re-keyed since
    // it was read fails the batch with err::RowNotFound.
    void UpdateBatch(AffectEnum affect = adAffectAll);

private:
    enum class Status { Unchanged, New, Modified, Deleted };
    struct Row {
        std::vector<QVariant> values;
        std::vector<QVariant> original;  // as read, for the key of an update
        std::vector<bool> changed;       // fields set since the row was read or sent
        Status status = Status::Unchanged;
        // A change UpdateBatch still has to send: a row added and deleted again never was.
        bool pending() const { return status != Status::Unchanged && !(status == Status::Deleted && original.empty()); }
    };

    void load();
    void bindFields(Filter &filter) const;
    void rebuildView();
    void requireOpen() const;
    void requireWritable() const;
    Row &currentRow();
    const Row &currentRow() const;
    void sendRow(Row &row);
    QString targetTable() const;
    void checkWidths(const Row &row) const;

    Connection *m_connection = nullptr;
    QString m_sql;
    QVariantList m_params;
    LockTypeEnum m_lock = adLockReadOnly;
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;  // lower-case name
    // Rows stay where they are as rows are added: no copy of the whole set while a long list is read.
    std::deque<Row> m_rows;
    std::vector<int> m_view;  // row numbers that pass the filter
    int m_pos = -1;
    QString m_filterText;
    Filter m_filter;
    bool m_hasFilter = false;
};

// A field of the current row that the program cannot do without: Null (or no value) fails with
// err::InvalidUseOfNull, as reading it into a plain variable always did.
QVariant required(const Recordset &rs, const QString &column);
// The same, converted to the column kind's value (money, date).
Currency requiredMoney(const Recordset &rs, const QString &column);
QDate requiredDate(const Recordset &rs, const QString &column);

}  // namespace db
