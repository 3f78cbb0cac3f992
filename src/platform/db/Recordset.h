#pragma once

#include "AppError.h"
#include "Currency.h"
#include "db/Filter.h"
#include "db/Types.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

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
    // Throws closedError when it is not, after a failed Open with the text of that failure.
    void requireOpen() const;

    // Re-reads the rows; changes not yet sent are dropped. The filter stays.
    void Requery();

    // Navigation over the rows the filter lets through.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool eof() const { return m_pos >= viewSize(); }
    bool bof() const { return m_pos < 0 || viewSize() == 0; }
    int RecordCount() const { return viewSize(); }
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
    enum class Status : quint8 { Unchanged, New, Modified, Deleted };

    // A field as read from the statement, before it is packed into its row's record: a number,
    // text in UTF-8, or anything else (dates, bytes) as a value kept apart.
    struct Cell {
        enum class Kind : quint8 { Null, Int, LongLong, Double, Bool, Currency, Text, NullText, Boxed };
        union {
            qint64 number;
            double real;
            const char *text;
        };
        qint32 size;  // Text: its bytes; Boxed: where it is among the boxed values
        Kind kind;
    };

    // The buffer of a row that was added, changed or deleted here. A row read and never touched
    // has none: it is read from its record, and is Unchanged.
    struct RowEdit {
        std::vector<QVariant> values;
        std::vector<QVariant> original;  // as read or as last sent, for the key of an update
        std::vector<bool> changed;       // fields set since the row was read or sent
        Status status = Status::Unchanged;
        // A change UpdateBatch still has to send: a row added and deleted again never was.
        bool pending() const { return status != Status::Unchanged && !(status == Status::Deleted && original.empty()); }
    };

    class FilterRow;

    void load();
    void readCell(sqlite3_stmt *stmt, int i, ColumnKind kind, Cell &cell);
    void storeRow(const std::vector<Cell> &cells);
    // Bytes a field's value takes in a record after its kind byte, a text's length and bytes apart.
    static size_t valueBytes(Cell::Kind kind);
    void bindFields(Filter &filter) const;
    void rebuildView();
    void requireWritable() const;
    // Rows are numbered in the order read, then added; the view lists those that show.
    int viewSize() const { return m_viewAll ? m_rowCount : int(m_view.size()); }
    int viewRow(int pos) const { return m_viewAll ? pos : m_view[size_t(pos)]; }
    void listView();
    int currentRow() const;
    const char *fieldAt(int row, int field) const;
    QVariant recordValue(int row, int field) const;
    bool asciiText(int row, int field, QLatin1StringView &text) const;
    const RowEdit *editFor(int row) const;
    QVariant fieldValue(int row, int field) const;
    RowEdit &editOf(int row);
    void sendRow(RowEdit &row);
    QString targetTable() const;
    void checkWidths(const RowEdit &row) const;
    void clearRows();
    char *newRecord(size_t bytes);

    Connection *m_connection = nullptr;
    // Why the last Open failed, for what is asked of the recordset afterwards.
    std::optional<AppError> m_openFailure;
    QString m_sql;
    QVariantList m_params;
    LockTypeEnum m_lock = adLockReadOnly;
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;  // lower-case name
    int m_rowCount = 0;                // read and added
    int m_readRows = 0;                // the first rows, which have a record
    // Each row read is one packed record (a kind byte and the value of each field, text in
    // UTF-8) in blocks that never move, so that a long list costs a few large allocations and
    // about the bytes of its values. Where each record starts is kept in blocks too, each twice
    // the one before: block b > 0 holds rows 16 * 2^(b-1) up to twice that.
    std::vector<std::unique_ptr<char[]>> m_recordBlocks;
    char *m_recordNext = nullptr;
    char *m_recordEnd = nullptr;
    std::vector<std::unique_ptr<const char *[]>> m_rowBlocks;
    std::vector<QVariant> m_boxed;
    std::deque<RowEdit> m_edits;
    std::vector<qint32> m_editOf;  // by row, -1 for none; empty until a row has a buffer
    int m_deleted = 0;
    bool m_viewAll = true;    // every row shows, in order: m_view is not needed
    std::vector<int> m_view;  // otherwise, the rows that pass the filter and are not deleted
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
