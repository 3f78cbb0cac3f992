#include "db/Recordset.h"

#include "AppError.h"
#include "Currency.h"
#include "db/Connection.h"

#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace db {

namespace {

QString columnText(sqlite3_stmt *stmt, int i)
{
    // The file holds UTF-8: one conversion by Qt beats SQLite's own to UTF-16 plus a copy.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt, i));
}

QVariant readValue(sqlite3_stmt *stmt, int i, ColumnKind kind)
{
    const int storage = sqlite3_column_type(stmt, i);
    if (storage == SQLITE_NULL)
        return QVariant();
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        return columnText(stmt, i);
    case ColumnKind::Byte:
    case ColumnKind::Integer:
    case ColumnKind::Long:
        return int(sqlite3_column_int64(stmt, i));
    case ColumnKind::Currency:
        // SQL arithmetic on the stored count ("Prime * 1.05") leaves a fraction of a
        // ten-thousandth: it rounds like any other conversion to currency.
        if (storage == SQLITE_FLOAT)
            return QVariant::fromValue(Currency::fromRaw(qint64(std::nearbyint(sqlite3_column_double(stmt, i)))));
        return QVariant::fromValue(Currency::fromRaw(sqlite3_column_int64(stmt, i)));
    case ColumnKind::Double:
        return sqlite3_column_double(stmt, i);
    case ColumnKind::DateTime:
        return dateTimeFromStorage(columnText(stmt, i));
    case ColumnKind::Boolean:
        return sqlite3_column_int64(stmt, i) != 0;
    case ColumnKind::Untyped:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default:
        return columnText(stmt, i);
    }
}

QString quoteName(const QString &name)
{
    QString q = name;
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
    Close();
    connection.requireOpen();
    m_connection = &connection;
    m_sql = sql;
    m_params = params;
    m_lock = lock;
    try {
        load();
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
    m_rows.clear();
    m_view.clear();
    m_pos = -1;
    m_filterText.clear();
    m_filter = Filter();
    m_hasFilter = false;
}

void Recordset::load()
{
    sqlite3 *db = m_connection->handle();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = m_sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &stmt, nullptr);
    if (rc != SQLITE_OK)
        m_connection->throwLastError(rc);
    struct Finalizer {
        sqlite3_stmt *s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};

    const int count = sqlite3_bind_parameter_count(stmt);
    if (count > m_params.size())
        throw AppError(err::Syntax, QStringLiteral("Paramètre manquant dans la requête."));
    for (int i = 1; i <= count; ++i)
        bindValue(stmt, i, m_params.at(i - 1));

    const int columns = sqlite3_column_count(stmt);
    m_fields.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < columns; ++i) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        if (const char *t = sqlite3_column_table_name(stmt, i))
            f.table = QString::fromUtf8(t);
        if (const char *c = sqlite3_column_origin_name(stmt, i))
            f.column = QString::fromUtf8(c);
        if (const char *d = sqlite3_column_decltype(stmt, i))
            f.type = parseDeclaredType(QString::fromUtf8(d));
        m_fieldIndex.insert(f.name.toLower(), i);
        m_fields.push_back(f);
    }

    m_rows.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.values.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i)
            row.values.push_back(readValue(stmt, i, m_fields[size_t(i)].type.kind));
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        m_connection->throwLastError(rc);
    if (m_hasFilter)
        bindFields(m_filter);
    rebuildView();
}

void Recordset::bindFields(Filter &filter) const
{
    filter.bind([this](const QString &n) { return fieldIndex(n); });
}

void Recordset::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        if (r.status == Status::Deleted)
            continue;
        if (m_hasFilter && !m_filter.matches(r.values))
            continue;
        m_view.push_back(int(i));
    }
    m_pos = 0;
}

void Recordset::requireOpen() const
{
    if (!m_connection)
        throw AppError(err::Closed, QStringLiteral("Opération non autorisée si l'objet est fermé."));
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
    m_pos = int(m_view.size()) - 1;
}

void Recordset::MoveNext()
{
    requireOpen();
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
    if (oneBased < 1 || oneBased > int(m_view.size()))
        noCurrentRow();
    m_pos = oneBased - 1;
}

int Recordset::Bookmark() const
{
    requireOpen();
    if (eof() || bof())
        noCurrentRow();
    return m_view[size_t(m_pos)];
}

void Recordset::setBookmark(int bookmark)
{
    requireOpen();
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
    if (m_pos < 0)
        m_pos = 0;
    for (; m_pos < int(m_view.size()); ++m_pos) {
        if (f.matches(m_rows[size_t(m_view[size_t(m_pos)])].values))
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

Recordset::Row &Recordset::currentRow()
{
    requireOpen();
    if (eof() || bof())
        noCurrentRow();
    return m_rows[size_t(m_view[size_t(m_pos)])];
}

const Recordset::Row &Recordset::currentRow() const
{
    requireOpen();
    if (eof() || bof())
        noCurrentRow();
    return m_rows[size_t(m_view[size_t(m_pos)])];
}

QVariant Recordset::value(int index) const
{
    const Row &r = currentRow();
    if (index < 0 || index >= int(r.values.size()))
        throw AppError(err::NoSuchField, QStringLiteral("Élément introuvable dans la collection."));
    return r.values[size_t(index)];
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireFieldIndex(name));
}

QVariant Recordset::valueAt(int row, int field) const
{
    requireOpen();
    if (row < 0 || row >= int(m_view.size()))
        noCurrentRow();
    const Row &r = m_rows[size_t(m_view[size_t(row)])];
    if (field < 0 || field >= int(r.values.size()))
        throw AppError(err::NoSuchField, QStringLiteral("Élément introuvable dans la collection."));
    return r.values[size_t(field)];
}

bool Recordset::isNull(const QString &name) const
{
    const QVariant v = value(name);
    return !v.isValid() || v.isNull();
}

void Recordset::setValue(const QString &name, const QVariant &v)
{
    requireWritable();
    const int i = requireFieldIndex(name);
    Row &r = currentRow();
    QVariant typed = coerce(v, m_fields[size_t(i)].type.kind);
    if (r.status == Status::Unchanged) {
        r.original = r.values;
        r.status = Status::Modified;
    }
    if (r.changed.size() != r.values.size())
        r.changed.assign(r.values.size(), false);
    r.changed[size_t(i)] = true;
    r.values[size_t(i)] = std::move(typed);
}

void Recordset::AddNew()
{
    requireWritable();
    Row r;
    r.values.resize(m_fields.size());
    r.status = Status::New;
    m_rows.push_back(std::move(r));
    m_view.push_back(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
}

void Recordset::Delete()
{
    requireWritable();
    Row &r = currentRow();
    if (r.status == Status::New) {
        r.values.assign(m_fields.size(), QVariant());
        r.original.clear();  // never sent: nothing to delete in the file
    } else if (r.status == Status::Unchanged) {
        r.original = r.values;
    }
    r.status = Status::Deleted;
    m_view.erase(m_view.begin() + m_pos);
}

bool Recordset::hasPendingChanges() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.pending(); });
}

QString Recordset::targetTable() const
{
    QString table;
    for (const FieldInfo &f : m_fields) {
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

void Recordset::checkWidths(const Row &row) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const ColumnType &t = m_fields[i].type;
        if (t.kind != ColumnKind::Text || t.width <= 0)
            continue;
        const QVariant &v = row.values[i];
        if (v.isValid() && !v.isNull() && v.toString().size() > t.width)
            throw AppError(
                err::Generic,
                QStringLiteral(
                    "Le champ est trop petit pour accepter la quantité de données que vous avez tenté d'ajouter. (%1)")
                    .arg(m_fields[i].name));
    }
}

void Recordset::sendRow(Row &row)
{
    const QString table = targetTable();
    const QStringList key = m_connection->primaryKey(table);
    auto keyWhere = [&](QStringList &where, QVariantList &params) {
        if (key.isEmpty())
            throw AppError(err::Generic, QStringLiteral("Mise à jour impossible : la table n'a pas de clé primaire."));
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
        if (sets.isEmpty())
            return;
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
    std::vector<Row *> pending;
    if (affect == adAffectCurrent) {
        Row &r = currentRow();
        if (r.pending())
            pending.push_back(&r);
    } else {
        for (Row &r : m_rows)
            if (r.pending())
                pending.push_back(&r);
    }
    if (pending.empty())
        return;
    // All of the batch or none of it.
    m_connection->BeginTrans();
    std::vector<std::vector<QVariant>> before;
    try {
        for (Row *r : pending) {
            before.push_back(r->values);
            sendRow(*r);
        }
        m_connection->CommitTrans();
    } catch (...) {
        m_connection->RollbackTrans();
        // Values the send filled in (an autonumber) go back as they were.
        for (size_t i = 0; i < before.size(); ++i)
            pending[i]->values = before[i];
        throw;
    }
    for (Row *r : pending) {
        if (r->status == Status::Deleted) {
            r->original.clear();
        } else {
            r->status = Status::Unchanged;
            r->original.clear();
            r->changed.clear();
        }
    }
}

QVariant required(const Recordset &rs, const QString &column)
{
    const QVariant v = rs.value(column);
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
    return coerce(required(rs, column), ColumnKind::DateTime).toDateTime().date();
}

}  // namespace db
