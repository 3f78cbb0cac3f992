/*
 * Reads the whole result of a query into memory, lets the caller move through it, filter it and
 * edit it, and sends the edits to the file in one transaction. load packs each row into a compact
 * record, and a field is decoded only when it is asked for. The first edit of a row copies it into
 * a RowEdit buffer, which from then on is read instead of the record. The position counts along
 * the view, which leaves out deleted and filtered rows, while buffers and bookmarks go by row
 * number. Moving, reading and editing need a successful Open; edits stay in memory until
 * UpdateBatch.
 */
#include "db/Recordset.h"

#include "AppError.h"
#include "Currency.h"
#include "db/Connection.h"

#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace db {

namespace {

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The text is asked for before its size: the first call may convert the value to UTF-8, and
    // sqlite3_column_bytes then counts the bytes of that converted text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt, i));
}

// Blocks grow with what was read so far: a one-row recordset stays small, a long list takes
// few allocations.
constexpr int FirstBlockRows = 16;
constexpr size_t MinRecordBlock = 1024;
constexpr size_t MaxRecordBlock = 1 << 20;

// The cell block that holds a row, and the block's first row.
int blockOf(int row)
{
    // Block 0 holds rows 0 to 15; block b after it starts at row 16 << (b - 1) and holds as many
    // rows as come before it. Row 40 gives 40 / 16 = 2, which takes two shifts to reach zero:
    // block 2, starting at row 32, so the row sits at offset 8.
    int b = 0;
    for (unsigned r = unsigned(row) / FirstBlockRows; r != 0; r >>= 1)
        ++b;
    return b;
}
int blockStart(int block)
{
    return block == 0 ? 0 : FirstBlockRows << (block - 1);
}

// The bytes of a text's length in a record: 7 bits a byte.
size_t lengthBytes(quint32 n)
{
    size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

char *putLength(char *p, quint32 n)
{
    // The low bits go first, and a set high bit says that another byte follows: 300 is written
    // 0xAC 0x02, and getLength reads back 0x2C + (2 << 7) = 300. lengthBytes must count the same
    // bytes, since storeRow reserves the record by it.
    while (n >= 0x80) {
        *p++ = char(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *p++ = char(n);
    return p;
}

const char *getLength(const char *p, quint32 &n)
{
    n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*p++);
        n |= quint32(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return p;
    }
}

template <typename T>
T getValue(const char *p)
{
    // A value in a record follows a one-byte tag, so nothing guarantees its alignment: it is
    // copied out rather than read through a cast pointer.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

QString quoteName(const QString &name)
{
    QString q = name;
    // A double quote inside the name is doubled, as SQL expects: a"b becomes "a""b".
    q.replace('"', QStringLiteral("\"\""));
    return '"' + q + '"';
}

[[noreturn]] void noCurrentRow()
{
    throw AppError(err::NoCurrentRow,
                   QStringLiteral("BOF ou EOF est égal à True ou l'enregistrement actuel a été supprimé."));
}

// The row was deleted, or its key changed, since it was read: writing would lose that change
// or touch nothing at all.
[[noreturn]] void rowNotFound()
{
    throw AppError(err::RowNotFound,
                   QStringLiteral("Impossible de trouver la ligne pour la mise à jour : certaines valeurs ont pu "
                                  "être modifiées depuis la dernière lecture."));
}

}  // namespace

void Recordset::Open(const QString &sql, Connection &connection, CursorTypeEnum, LockTypeEnum lock,
                     const QVariantList &params)
{
    // The cursor type has no effect: the rows are all read at once. Closing first drops the rows,
    // filter, edits and recorded failure of an earlier Open.
    Close();
    try {
        connection.requireOpen();
        m_connection = &connection;
        m_sql = sql;
        m_params = params;
        m_lock = lock;
        load();
    } catch (const AppError &e) {
        // Close resets m_openFailure, so the cause can be stored only after it.
        Close();
        // Closed because it could not be opened (its connection, its table, its file): what is
        // asked of it afterwards names that cause.
        m_openFailure = e;
        throw;
    } catch (...) {
        Close();
        throw;
    }
}

void Recordset::Close()
{
    m_connection = nullptr;
    m_fields.clear();
    m_fieldIndex.clear();
    clearRows();
    m_pos = -1;
    m_filterText.clear();
    m_filter = Filter();
    m_hasFilter = false;
    m_openFailure.reset();
}

void Recordset::clearRows()
{
    // Boxed cells hold an index into m_boxed and m_editOf holds indexes into m_edits, so these are
    // emptied together. The filter is left alone, as load applies it again after a requery.
    // m_rowCount also counts the rows of AddNew, m_readRows only those that have a record.
    m_rowCount = 0;
    m_readRows = 0;
    m_recordBlocks.clear();
    m_recordNext = m_recordEnd = nullptr;
    m_rowBlocks.clear();
    m_boxed.clear();
    m_edits.clear();
    m_editOf.clear();
    m_deleted = 0;
    m_viewAll = true;
    m_view.clear();
}

char *Recordset::newRecord(size_t bytes)
{
    if (size_t(m_recordEnd - m_recordNext) < bytes) {
        // A record never spans two blocks; what a block leaves at its end is never written, and
        // so costs no memory.
        size_t block = MinRecordBlock;
        // The difference is the size of the last block, so blocks go 1024, 2048, 4096 bytes and on
        // up to 1 MB. A record longer than that gets a block of exactly its size. Blocks already
        // filled are not reallocated, which keeps the row pointers in m_rowBlocks good.
        if (!m_recordBlocks.empty())
            block = std::min(MaxRecordBlock, 2 * size_t(m_recordEnd - m_recordBlocks.back().get()));
        block = std::max(block, bytes);
        m_recordBlocks.emplace_back(new char[block]);
        m_recordNext = m_recordBlocks.back().get();
        m_recordEnd = m_recordNext + block;
    }
    char *record = m_recordNext;
    m_recordNext += bytes;
    return record;
}

size_t Recordset::valueBytes(Cell::Kind kind)
{
    // These sizes leave out the tag byte. They must match what storeRow writes and recordValue
    // reads: fieldAt skips fields by them, and a wrong size would misplace every field that
    // follows.
    switch (kind) {
    case Cell::Kind::Null:
    case Cell::Kind::NullText:
    case Cell::Kind::Text:  // its length and bytes are counted apart
        return 0;
    case Cell::Kind::Bool:
        return 1;
    case Cell::Kind::Int:
    case Cell::Kind::Boxed:
        return 4;
    case Cell::Kind::LongLong:
    case Cell::Kind::Double:
    case Cell::Kind::Currency:
        return 8;
    }
    return 0;
}

void Recordset::storeRow(const std::vector<Cell> &cells)
{
    // One tag byte per cell, then the values. A row of "Émond" and an Int takes 2 + (1 + 6) + 4 =
    // 13 bytes, "É" being two bytes in UTF-8.
    size_t bytes = cells.size();
    for (const Cell &c : cells) {
        bytes += valueBytes(c.kind);
        if (c.kind == Cell::Kind::Text)
            bytes += lengthBytes(quint32(c.size)) + size_t(c.size);
    }
    char *p = newRecord(bytes);
    // Rows are stored in order, so a row needs at most one new pointer block: row 16 is the first
    // of block 1, which is created with room for 16 pointers.
    const int block = blockOf(m_readRows);
    if (block >= int(m_rowBlocks.size()))
        m_rowBlocks.emplace_back(new const char *[size_t(block == 0 ? FirstBlockRows : blockStart(block))]);
    m_rowBlocks[size_t(block)][m_readRows - blockStart(block)] = p;
    ++m_readRows;
    ++m_rowCount;
    for (const Cell &c : cells) {
        *p++ = char(c.kind);
        switch (c.kind) {
        case Cell::Kind::Null:
        case Cell::Kind::NullText:
            break;
        case Cell::Kind::Bool:
            *p++ = char(c.number != 0);
            break;
        case Cell::Kind::Int:
        case Cell::Kind::Boxed: {
            // A boxed cell carries its index in m_boxed in the size member, not in number.
            const qint32 v = c.kind == Cell::Kind::Int ? qint32(c.number) : c.size;
            std::memcpy(p, &v, 4);
            p += 4;
            break;
        }
        case Cell::Kind::LongLong:
        case Cell::Kind::Double:
        case Cell::Kind::Currency:
            // readCell sets a Double through cell.real, yet it is copied here through number: this
            // relies on the two sharing the same eight bytes.
            std::memcpy(p, &c.number, 8);
            p += 8;
            break;
        case Cell::Kind::Text:
            p = putLength(p, quint32(c.size));
            // The text still belongs to SQLite, which may free it at the next step, so it has to
            // be copied before load goes on.
            if (c.size > 0)
                std::memcpy(p, c.text, size_t(c.size));
            p += c.size;
            break;
        }
    }
}

void Recordset::load()
{
    sqlite3 *db = m_connection->handle();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = m_sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &stmt, nullptr);
    if (rc != SQLITE_OK)
        m_connection->throwLastError(rc);
    // Finalizes the statement on every way out, including the exceptions thrown below. A failed
    // prepare needs none, as SQLite then leaves the statement null.
    struct Finalizer {
        sqlite3_stmt *s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};

    const int count = sqlite3_bind_parameter_count(stmt);
    // Too few values is an error, while surplus ones are ignored. SQLite numbers parameters from 1
    // and the list from 0, hence the i - 1 below.
    if (count > m_params.size())
        throw AppError(err::Syntax, QStringLiteral("Paramètre manquant dans la requête."));
    for (int i = 1; i <= count; ++i)
        bindValue(stmt, i, m_params.at(i - 1));

    // The first step takes the file's read lock: a file that cannot be read fails here, and a
    // requery then leaves the rows held as they were rather than none.
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_connection->throwLastError(rc);

    // The columns are read after the first step because that step may recompile the statement when
    // the schema has changed, and the columns with it.
    const int columns = sqlite3_column_count(stmt);
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < columns; ++i) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        // SQLite gives no table or column for an expression such as a sum. The empty names left
        // then mark the field as one that targetTable and sendRow must not write.
        if (const char *t = sqlite3_column_table_name(stmt, i))
            f.table = QString::fromUtf8(t);
        if (const char *c = sqlite3_column_origin_name(stmt, i))
            f.column = QString::fromUtf8(c);
        if (const char *d = sqlite3_column_decltype(stmt, i))
            f.type = parseDeclaredType(QString::fromUtf8(d));
        m_fieldIndex.insert(f.name.toLower(), i);
        m_fields.push_back(f);
    }

    clearRows();
    std::vector<Cell> cells(static_cast<size_t>(columns));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        for (int i = 0; i < columns; ++i)
            readCell(stmt, i, m_fields[size_t(i)].type.kind, cells[size_t(i)]);
        storeRow(cells);
    }
    if (rc != SQLITE_DONE)
        m_connection->throwLastError(rc);
    // The fields were just rebuilt, so a filter kept through a requery has to look up its field
    // numbers again before rebuildView runs it.
    if (m_hasFilter)
        bindFields(m_filter);
    rebuildView();
}

void Recordset::readCell(sqlite3_stmt *stmt, int i, ColumnKind kind, Cell &cell)
{
    auto set = [&cell](Cell::Kind k, qint64 n) {
        cell.kind = k;
        cell.number = n;
    };
    // The file holds UTF-8: it is kept so until the field is asked for. No text at all (a
    // zero-length blob) stays apart from an empty one, as Qt tells a null string from an empty one.
    auto text = [&](const unsigned char *p) {
        cell.kind = p ? Cell::Kind::Text : Cell::Kind::NullText;
        cell.text = reinterpret_cast<const char *>(p);
        cell.size = p ? sqlite3_column_bytes(stmt, i) : 0;
    };
    auto boxed = [&](QVariant v) {
        cell.kind = Cell::Kind::Boxed;
        cell.size = qint32(m_boxed.size());
        m_boxed.push_back(std::move(v));
    };
    if (kind == ColumnKind::Text || kind == ColumnKind::Memo) {
        // Most fields of a list are text: one call tells a Null from a text.
        const unsigned char *p = sqlite3_column_text(stmt, i);
        if (!p && sqlite3_column_type(stmt, i) == SQLITE_NULL)
            set(Cell::Kind::Null, 0);
        else
            text(p);
        return;
    }
    // The storage class is read before any value is fetched, since SQLite leaves it undefined once
    // a fetch has converted the value.
    const int storage = sqlite3_column_type(stmt, i);
    if (storage == SQLITE_NULL) {
        set(Cell::Kind::Null, 0);
        return;
    }
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    case ColumnKind::Byte:
    case ColumnKind::Integer:
    case ColumnKind::Long:
        set(Cell::Kind::Int, qint64(int(sqlite3_column_int64(stmt, i))));
        return;
    // For example, a count of 10001 times 1.05 gives 10501.05 and is kept as 10501. Under the
    // default rounding mode nearbyint sends an exact half to the even neighbour.
    case ColumnKind::Currency:
        // SQL arithmetic on the stored count ("Prime * 1.05") leaves a fraction of a
        // ten-thousandth: it rounds like any other conversion to currency.
        if (storage == SQLITE_FLOAT)
            set(Cell::Kind::Currency, qint64(std::nearbyint(sqlite3_column_double(stmt, i))));
        else
            set(Cell::Kind::Currency, sqlite3_column_int64(stmt, i));
        return;
    case ColumnKind::Double:
        cell.kind = Cell::Kind::Double;
        cell.real = sqlite3_column_double(stmt, i);
        return;
    // Dates are parsed once, here, and kept as ready values, unlike texts, which are decoded at
    // each read.
    case ColumnKind::DateTime:
        boxed(dateTimeFromStorage(columnText(stmt, i)));
        return;
    case ColumnKind::Boolean:
        set(Cell::Kind::Bool, sqlite3_column_int64(stmt, i) != 0);
        return;
    case ColumnKind::Untyped:
        break;
    }
    // Only untyped columns get here, expressions among them: with no declared type to go by, the
    // value follows the way SQLite holds it in this row, so one column may give different types
    // from row to row.
    switch (storage) {
    case SQLITE_INTEGER:
        set(Cell::Kind::LongLong, sqlite3_column_int64(stmt, i));
        return;
    case SQLITE_FLOAT:
        cell.kind = Cell::Kind::Double;
        cell.real = sqlite3_column_double(stmt, i);
        return;
    case SQLITE_BLOB:
        // QByteArray copies the bytes, as SQLite's pointer does not outlive the step.
        boxed(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
        return;
    default:
        text(sqlite3_column_text(stmt, i));
    }
}

const char *Recordset::fieldAt(int row, int field) const
{
    // Fields have no offsets of their own, so those before the wanted one are walked over, and a
    // field far to the right costs more. With "Émond" first, field 1 starts at byte 8: a tag, a
    // length byte and six bytes of text.
    const int block = blockOf(row);
    const char *p = m_rowBlocks[size_t(block)][row - blockStart(block)];
    for (int i = 0; i < field; ++i) {
        const auto kind = Cell::Kind(*p++);
        quint32 length = 0;
        if (kind == Cell::Kind::Text)
            p = getLength(p, length) + length;
        else
            p += valueBytes(kind);
    }
    return p;
}

QVariant Recordset::recordValue(int row, int field) const
{
    // The row must be one that was read: rows from AddNew have no record, and fieldValue finds
    // their buffer before it comes here.
    const char *p = fieldAt(row, field);
    const auto kind = Cell::Kind(*p++);
    switch (kind) {
    case Cell::Kind::Null:
        return QVariant();
    case Cell::Kind::NullText:
        return QString();
    case Cell::Kind::Bool:
        return *p != 0;
    case Cell::Kind::Int:
        return int(getValue<qint32>(p));
    case Cell::Kind::Boxed:
        return m_boxed[size_t(getValue<qint32>(p))];
    case Cell::Kind::LongLong:
        return qlonglong(getValue<qint64>(p));
    case Cell::Kind::Double:
        return getValue<double>(p);
    case Cell::Kind::Currency:
        return QVariant::fromValue(Currency::fromRaw(getValue<qint64>(p)));
    case Cell::Kind::Text: {
        quint32 length = 0;
        p = getLength(p, length);
        return QString::fromUtf8(p, qsizetype(length));
    }
    }
    return QVariant();
}

bool Recordset::asciiText(int row, int field, QLatin1StringView &text) const
{
    // False means only that the shortcut does not apply, and value() still gives the field. An
    // edited row is refused because its record holds the values as they were read. On success the
    // text points straight into the record, so it is good only until clearRows.
    if (editFor(row) || row >= m_readRows)
        return false;
    const char *p = fieldAt(row, field);
    if (Cell::Kind(*p++) != Cell::Kind::Text)
        return false;
    quint32 length = 0;
    p = getLength(p, length);
    for (quint32 i = 0; i < length; ++i)
        if (quint8(p[i]) >= 0x80)
            return false;
    text = QLatin1StringView(p, qsizetype(length));
    return true;
}

const Recordset::RowEdit *Recordset::editFor(int row) const
{
    // m_editOf stays empty until the first edit, so a recordset that is only read pays nothing for
    // it. After that it has one entry per row, with -1 for a row without a buffer.
    if (m_editOf.empty() || m_editOf[size_t(row)] < 0)
        return nullptr;
    return &m_edits[size_t(m_editOf[size_t(row)])];
}

QVariant Recordset::fieldValue(int row, int field) const
{
    if (const RowEdit *e = editFor(row))
        return e->values[size_t(field)];
    return recordValue(row, field);
}

Recordset::RowEdit &Recordset::editOf(int row)
{
    if (m_editOf.empty())
        m_editOf.assign(size_t(m_rowCount), -1);
    qint32 &at = m_editOf[size_t(row)];
    if (at < 0) {
        RowEdit e;
        e.values.reserve(m_fields.size());
        // The buffer starts as a full copy of the row, because fieldValue stops looking at the
        // record once a buffer exists. A row from AddNew starts with invalid values, which count
        // as Null.
        for (int i = 0; i < fieldCount(); ++i)
            e.values.push_back(row < m_readRows ? recordValue(row, i) : QVariant());
        m_edits.push_back(std::move(e));
        at = qint32(m_edits.size() - 1);
    }
    return m_edits[size_t(at)];
}

// A row as the filter reads it.
class Recordset::FilterRow : public Filter::Fields
{
public:
    FilterRow(const Recordset &rs, int row) : m_rs(rs), m_row(row) {}
    // Goes through fieldValue, so a filter or a search sees edits not yet sent.
    QVariant value(int field) const override { return m_rs.fieldValue(m_row, field); }
    bool asciiText(int field, QLatin1StringView &text) const override { return m_rs.asciiText(m_row, field, text); }

private:
    const Recordset &m_rs;
    int m_row;
};

void Recordset::bindFields(Filter &filter) const
{
    filter.bind([this](const QString &n) { return fieldIndex(n); });
}

void Recordset::rebuildView()
{
    m_view.clear();
    // With nothing hidden, m_view stays empty and a position is the row number itself. Otherwise
    // the rows that stay are listed in order. setValue does not come here, so a row edited until
    // it no longer matches the filter stays in view until the next rebuild.
    m_viewAll = !m_hasFilter && m_deleted == 0;
    if (!m_viewAll) {
        for (int i = 0; i < m_rowCount; ++i) {
            if (const RowEdit *e = editFor(i); e && e->status == Status::Deleted)
                continue;
            if (m_hasFilter && !m_filter.matches(FilterRow(*this, i)))
                continue;
            m_view.push_back(i);
        }
    }
    m_pos = 0;
}

// The view as a list, before a row leaves it.
void Recordset::listView()
{
    // m_view holds nothing while m_viewAll is set, so it must be filled before a single row can be
    // erased from it.
    if (!m_viewAll)
        return;
    m_view.resize(size_t(m_rowCount));
    for (int i = 0; i < m_rowCount; ++i)
        m_view[size_t(i)] = i;
    m_viewAll = false;
}

void Recordset::requireOpen() const
{
    if (!m_connection)
        throw closedError(m_openFailure);
}

void Recordset::requireWritable() const
{
    requireOpen();
    if (m_lock == adLockReadOnly)
        throw AppError(
            err::ReadOnly,
            QStringLiteral("L'opération n'est pas autorisée sur ce jeu d'enregistrements en lecture seule."));
}

void Recordset::Requery()
{
    // Once the query has run again, edits not sent are dropped and rows are renumbered, so earlier
    // bookmarks no longer apply. The filter stays and the position returns to the first row.
    requireOpen();
    load();
}

void Recordset::MoveFirst()
{
    requireOpen();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    requireOpen();
    // An empty view gives -1, the position before the first row.
    m_pos = viewSize() - 1;
}

void Recordset::MoveNext()
{
    requireOpen();
    // One step past the last row is allowed, and the next call throws. MovePrevious does the same
    // at the other end, where it may stop at -1.
    if (eof())
        noCurrentRow();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    requireOpen();
    if (m_pos < 0)
        noCurrentRow();
    --m_pos;
}

void Recordset::setAbsolutePosition(int oneBased)
{
    requireOpen();
    // Positions count from 1 along the view: 3 sets m_pos to 2. Outside the view it throws and the
    // position stays.
    if (oneBased < 1 || oneBased > viewSize())
        noCurrentRow();
    m_pos = oneBased - 1;
}

int Recordset::Bookmark() const
{
    requireOpen();
    if (eof() || bof())
        noCurrentRow();
    // A row number and not a position, so it still names the same row after the filter changes.
    return viewRow(m_pos);
}

void Recordset::setBookmark(int bookmark)
{
    requireOpen();
    if (m_viewAll) {
        if (bookmark >= 0 && bookmark < m_rowCount) {
            m_pos = bookmark;
            return;
        }
        noCurrentRow();
    }
    // A listed view is searched for the row. One that is filtered out or deleted is not found, and
    // the position then stays where it was.
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i] == bookmark) {
            m_pos = int(i);
            return;
        }
    }
    noCurrentRow();
}

void Recordset::setFilter(const QString &filter)
{
    requireOpen();
    if (filter.trimmed().isEmpty()) {
        m_filter = Filter();
        m_hasFilter = false;
        m_filterText.clear();
    } else {
        // Parsed and bound apart first: if either throws, the filter in force and its view are
        // untouched.
        Filter parsed = Filter::parse(filter);
        bindFields(parsed);
        m_filter = std::move(parsed);
        m_hasFilter = true;
        m_filterText = filter;
    }
    rebuildView();
}

void Recordset::Find(const QString &criteria)
{
    requireOpen();
    Filter f = Filter::parse(criteria);
    bindFields(f);
    // The search includes the current row, so a caller looking for the next match has to call
    // MoveNext first. Without a match the position ends just past the last row.
    if (m_pos < 0)
        m_pos = 0;
    for (; m_pos < viewSize(); ++m_pos) {
        if (f.matches(FilterRow(*this, viewRow(m_pos))))
            return;
    }
}

int Recordset::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toLower(), -1);
}

int Recordset::requireFieldIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw AppError(err::NoSuchField, QStringLiteral("Élément introuvable dans la collection : %1").arg(name));
    return i;
}

int Recordset::currentRow() const
{
    requireOpen();
    if (eof() || bof())
        noCurrentRow();
    return viewRow(m_pos);
}

QVariant Recordset::value(int index) const
{
    const int row = currentRow();
    if (index < 0 || index >= fieldCount())
        throw AppError(err::NoSuchField, QStringLiteral("Élément introuvable dans la collection."));
    return fieldValue(row, index);
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireFieldIndex(name));
}

QVariant Recordset::valueAt(int row, int field) const
{
    // Here row is a position in the view, counted from 0, and the current position does not move.
    requireOpen();
    if (row < 0 || row >= viewSize())
        noCurrentRow();
    if (field < 0 || field >= fieldCount())
        throw AppError(err::NoSuchField, QStringLiteral("Élément introuvable dans la collection."));
    return fieldValue(viewRow(row), field);
}

bool Recordset::isNull(const QString &name) const
{
    // A null string counts as Null as well as an invalid value; an empty text does not.
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

void Recordset::setValue(const QString &name, const QVariant &v)
{
    requireWritable();
    const int i = requireFieldIndex(name);
    const int row = currentRow();
    // Everything that can refuse the value comes before editOf, so a failed conversion leaves the
    // row as it was.
    QVariant typed = coerce(v, m_fields[size_t(i)].type.kind);
    RowEdit &e = editOf(row);
    // The values are saved before the first change, as sendRow needs the old key to find the row
    // in the file. A new row has none there and stays New, whatever is set in it.
    if (e.status == Status::Unchanged) {
        e.original = e.values;
        e.status = Status::Modified;
    }
    if (e.changed.size() != e.values.size())
        e.changed.assign(e.values.size(), false);
    e.changed[size_t(i)] = true;
    e.values[size_t(i)] = std::move(typed);
}

void Recordset::AddNew()
{
    requireWritable();
    // The count goes up before editOf, which sizes an empty m_editOf by m_rowCount and would
    // otherwise leave no entry for this row.
    const int row = m_rowCount++;
    if (!m_editOf.empty())
        m_editOf.push_back(-1);
    editOf(row).status = Status::New;
    // The new row joins the view whether or not it matches the filter, which is tested again only
    // at the next rebuildView.
    if (!m_viewAll)
        m_view.push_back(row);
    m_pos = viewSize() - 1;
}

void Recordset::Delete()
{
    requireWritable();
    const int row = currentRow();
    RowEdit &e = editOf(row);
    // A Modified row needs nothing here: setValue already saved its original values, whose key is
    // the one in the file.
    if (e.status == Status::New) {
        e.values.assign(m_fields.size(), QVariant());
        e.original.clear();  // never sent: nothing to delete in the file
    } else if (e.status == Status::Unchanged) {
        e.original = e.values;
    }
    e.status = Status::Deleted;
    ++m_deleted;
    listView();
    // m_pos is unchanged and so falls on the following row: deleting at position 2 of rows 0 to 4
    // leaves row 3 current, with no MoveNext needed. After the last row it lies past the end.
    m_view.erase(m_view.begin() + m_pos);
}

bool Recordset::hasPendingChanges() const
{
    return std::any_of(m_edits.begin(), m_edits.end(), [](const RowEdit &e) { return e.pending(); });
}

QString Recordset::targetTable() const
{
    QString table;
    for (const FieldInfo &f : m_fields) {
        // Computed fields belong to no table and do not prevent an update; fields from two
        // different tables do.
        if (f.table.isEmpty())
            continue;
        if (table.isEmpty())
            table = f.table;
        else if (table.compare(f.table, Qt::CaseInsensitive) != 0)
            throw AppError(err::Generic,
                           QStringLiteral("Mise à jour impossible : les champs viennent de plusieurs tables."));
    }
    if (table.isEmpty())
        throw AppError(err::Generic, QStringLiteral("Mise à jour impossible : aucune table de base."));
    return table;
}

void Recordset::checkWidths(const RowEdit &row) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const ColumnType &t = m_fields[i].type;
        if (t.kind != ColumnKind::Text || t.width <= 0)
            continue;
        // The width is compared with UTF-16 units, not with bytes: "Émond" counts 5.
        const QVariant &v = row.values[i];
        if (v.isValid() && !v.isNull() && v.toString().size() > t.width)
            throw AppError(
                err::Generic,
                QStringLiteral(
                    "Le champ est trop petit pour accepter la quantité de données que vous avez tenté d'ajouter. (%1)")
                    .arg(m_fields[i].name));
    }
}

void Recordset::sendRow(RowEdit &row)
{
    const QString table = targetTable();
    const QStringList key = m_connection->primaryKey(table);
    auto keyWhere = [&](QStringList &where, QVariantList &params) {
        if (key.isEmpty())
            throw AppError(err::Generic, QStringLiteral("Mise à jour impossible : la table n'a pas de clé primaire."));
        // The row is found by the key as it was before the edit: changing a key from 5 to 9 gives
        // SET 9 WHERE 5. Each part of a composite key must be among the fields read, or the
        // statement could touch other rows.
        for (const QString &k : key) {
            int idx = -1;
            for (size_t i = 0; i < m_fields.size(); ++i)
                if (m_fields[i].column.compare(k, Qt::CaseInsensitive) == 0 && !m_fields[i].table.isEmpty())
                    idx = int(i);
            if (idx < 0)
                throw AppError(err::Generic,
                               QStringLiteral("Mise à jour impossible : la clé %1 n'est pas lue.").arg(k));
            where << quoteName(k) + " = ?";
            params << row.original[size_t(idx)];
        }
    };

    if (row.status == Status::New) {
        checkWidths(row);
        QStringList cols, marks;
        QVariantList params;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const FieldInfo &f = m_fields[i];
            // Nulls are left out of the INSERT, so that the table's own defaults and autonumber
            // apply.
            if (f.table.isEmpty() || !row.values[i].isValid() || row.values[i].isNull())
                continue;
            cols << quoteName(f.column);
            marks << "?";
            params << row.values[i];
        }
        const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(table))
                                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(quoteName(table), cols.join(", "), marks.join(", "));
        m_connection->Execute(sql, params);
        // An autonumber key comes back into the buffer.
        if (key.size() == 1) {
            // Only a single Long key that was left unset is filled in. A later edit or deletion of
            // the row copies this value into original, and would not find the row without it.
            for (size_t i = 0; i < m_fields.size(); ++i) {
                const FieldInfo &f = m_fields[i];
                if (f.column.compare(key.first(), Qt::CaseInsensitive) == 0 && !row.values[i].isValid()
                    && f.type.kind == ColumnKind::Long)
                    row.values[i] = int(sqlite3_last_insert_rowid(m_connection->handle()));
            }
        }
    } else if (row.status == Status::Modified) {
        checkWidths(row);
        // Only the fields changed here are written, so that another user's change to other
        // fields of the same row survives.
        QStringList sets, where;
        QVariantList params;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const FieldInfo &f = m_fields[i];
            if (f.table.isEmpty() || i >= row.changed.size() || !row.changed[i])
                continue;
            sets << quoteName(f.column) + " = ?";
            params << row.values[i];
        }
        // Only computed fields were changed, so there is nothing to write.
        if (sets.isEmpty())
            return;
        // Called after the SET values are in params, because the question marks are bound in the
        // order they appear in the statement.
        keyWhere(where, params);
        const int n = m_connection->Execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteName(table), sets.join(", "), where.join(" AND ")),
            params);
        if (n == 0)
            rowNotFound();
    } else if (row.status == Status::Deleted && !row.original.empty()) {
        QStringList where;
        QVariantList params;
        keyWhere(where, params);
        const int n = m_connection->Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteName(table), where.join(" AND ")), params);
        if (n == 0)
            rowNotFound();
    }
}

void Recordset::UpdateBatch(AffectEnum affect)
{
    requireWritable();
    // Every row with a change to send has its buffer; they go in the order of the rows.
    std::vector<RowEdit *> rows;
    // A deleted row has left the view and cannot be current, so its deletion is sent only by a
    // batch over all the rows.
    if (affect == adAffectCurrent) {
        const int row = currentRow();
        if (!m_editOf.empty() && m_editOf[size_t(row)] >= 0 && m_edits[size_t(m_editOf[size_t(row)])].pending())
            rows.push_back(&m_edits[size_t(m_editOf[size_t(row)])]);
    } else {
        // m_edits is in the order of first edit, so the walk goes through m_editOf: if row 7 was
        // edited before row 2, row 2 is still sent first. The pointers kept in rows stay good
        // because sending adds no buffer.
        for (const qint32 at : m_editOf)
            if (at >= 0 && m_edits[size_t(at)].pending())
                rows.push_back(&m_edits[size_t(at)]);
    }
    if (rows.empty())
        return;
    // All of the batch or none of it.
    m_connection->BeginTrans();
    std::vector<std::vector<QVariant>> before;
    try {
        for (RowEdit *e : rows) {
            // Saved before the send, so that the row that fails is restored too. Rows not reached
            // have no entry in before and were not touched.
            before.push_back(e->values);
            sendRow(*e);
        }
        m_connection->CommitTrans();
    } catch (...) {
        m_connection->RollbackTrans();
        // Values the send filled in (an autonumber) go back as they were.
        for (size_t i = 0; i < before.size(); ++i)
            rows[i]->values = before[i];
        throw;
    }
    // States change only once the commit has succeeded, so a failed batch can be sent again. A
    // deleted row keeps its status, which hides it from later views, and its emptied original
    // keeps sendRow from deleting it twice.
    for (RowEdit *e : rows) {
        if (e->status != Status::Deleted) {
            e->status = Status::Unchanged;
            e->changed.clear();
        }
        e->original.clear();
    }
}

QVariant required(const Recordset &rs, const QString &column)
{
    const QVariant v = rs.value(column);
    // A missing column or the lack of a current row has already thrown in value(); this adds the
    // Null case, so callers get a usable value or an exception.
    if (!v.isValid() || v.isNull())
        throw AppError(err::InvalidUseOfNull, QStringLiteral("Utilisation incorrecte de Null"));
    return v;
}

Currency requiredMoney(const Recordset &rs, const QString &column)
{
    return coerce(required(rs, column), ColumnKind::Currency).value<Currency>();
}

QDate requiredDate(const Recordset &rs, const QString &column)
{
    // The time of day is dropped.
    return coerce(required(rs, column), ColumnKind::DateTime).toDateTime().date();
}

}  // namespace db
