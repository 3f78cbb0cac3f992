#include "RateTable.h"

#include "AppError.h"
#include "Currency.h"
#include "db/Connection.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The whole number a key value stands for against a whole-number column, as the filter
// compares them: by value for a number or a truth value, and text only as the number is
// written ("45" is 45, "045" and "45.0" are no number of the column).
std::optional<qlonglong> wholeNumber(const QVariant &v)
{
    const int type = v.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong)
        return v.toLongLong();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
        return qlonglong(d);
    }
    if (type == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    const QString text = v.toString();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || QString::number(n) != text)
        return std::nullopt;
    return n;
}

// 64 bits as four UTF-16 units: a fixed width needs no separator.
void appendBits(QString &k, quint64 bits)
{
    for (int shift = 0; shift < 64; shift += 16)
        k += QChar(ushort(bits >> shift));
}

// Folded code point by code point, as the filter's comparison without regard to case folds.
void appendFolded(QString &k, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text.at(++i)));
            k += QChar(QChar::highSurrogate(folded));
            k += QChar(QChar::lowSurrogate(folded));
        } else {
            k += QChar(QChar::toCaseFolded(c.unicode()));
        }
    }
}

// Gives each distinct value one place. Two values are the same only when of the same type and
// equal bit for bit, so that no cell comes back as another type, another zero or a Null.
class DistinctValues
{
public:
    explicit DistinctValues(std::vector<QVariant> &values) : m_values(values) {}

    quint32 place(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QString && !v.isNull()) {
            const QString text = v.toString();
            if (!text.isNull())
                return placed(m_texts, text, v);
        } else if (const std::optional<quint64> bits = scalarBits(v)) {
            return placed(m_scalars, qMakePair(v.typeId(), *bits), v);
        }
        return append(v);
    }

private:
    template <typename Key>
    quint32 placed(QHash<Key, quint32> &known, const Key &key, const QVariant &v)
    {
        const auto found = known.constFind(key);
        if (found != known.cend())
            return *found;
        const quint32 at = append(v);
        known.insert(key, at);
        return at;
    }

    quint32 append(const QVariant &v)
    {
        m_values.push_back(v);
        return quint32(m_values.size() - 1);
    }

    static std::optional<quint64> scalarBits(const QVariant &v)
    {
        if (v.isNull())
            return v.typeId() == QMetaType::UnknownType ? std::optional<quint64>(0) : std::nullopt;
        switch (v.typeId()) {
        case QMetaType::Int:
            return quint64(qint64(v.toInt()));
        case QMetaType::LongLong:
            return quint64(v.toLongLong());
        case QMetaType::Bool:
            return quint64(v.toBool());
        case QMetaType::Double: {
            const double d = v.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            return bits;
        }
        default:
            if (v.typeId() == qMetaTypeId<Currency>())
                return quint64(v.value<Currency>().raw());
            return std::nullopt;
        }
    }

    std::vector<QVariant> &m_values;
    QHash<QString, quint32> m_texts;
    QHash<QPair<int, quint64>, quint32> m_scalars;
};

}  // namespace

void RateTable::Open(const QString &sql, db::Connection &connection, const QStringList &keyColumns, Use use)
{
    m_recordset.Close();
    m_open = false;
    m_fieldIndex.clear();
    m_keyColumns = keyColumns;
    m_keyFields.clear();
    m_numericKey.clear();
    m_distinct.clear();
    m_cells.clear();
    m_index.clear();
    m_sharedHashes.clear();
    m_lastFilter.clear();
    m_keyChanges = 0;

    m_recordset.Open(sql, connection, db::adOpenStatic, db::adLockReadOnly);
    try {
        for (const QString &column : keyColumns) {
            const int field = m_recordset.requireFieldIndex(column);
            const db::ColumnKind kind = m_recordset.field(field).type.kind;
            const bool numeric =
                kind == db::ColumnKind::Byte || kind == db::ColumnKind::Integer || kind == db::ColumnKind::Long;
            if (!numeric && kind != db::ColumnKind::Text && kind != db::ColumnKind::Memo)
                throw AppError(db::err::TypeMismatch,
                               QStringLiteral("La colonne %1 ne peut pas servir de clé.").arg(column));
            m_keyFields.push_back(field);
            m_numericKey.push_back(numeric);
        }

        const int count = m_recordset.RecordCount();
        m_fieldCount = m_recordset.fieldCount();
        for (int f = 0; f < m_fieldCount; ++f)
            m_fieldIndex.insert(m_recordset.field(f).name.toLower(), f);
        m_cells.reserve(size_t(count) * size_t(m_fieldCount));
        m_index.reserve(count);
        DistinctValues distinct(m_distinct);
        QString k;
        for (int row = 0; row < count; ++row) {
            for (int f = 0; f < m_fieldCount; ++f)
                m_cells.push_back(distinct.place(m_recordset.valueAt(row, f)));
            // The filter's first row is the one a lookup has always taken.
            if (!rowKey(k, row))
                continue;
            const size_t hash = qHash(k);
            const auto first = m_index.constFind(hash);
            if (first == m_index.cend())
                m_index.insert(hash, row);
            else if (!(rowKey(m_rowKey, *first) && m_rowKey == k) && !m_sharedHashes.contains(k))
                m_sharedHashes.insert(k, row);
        }
    } catch (...) {
        m_recordset.Close();
        m_distinct.clear();
        m_cells.clear();
        m_index.clear();
        m_sharedHashes.clear();
        m_fieldIndex.clear();
        throw;
    }
    m_distinct.shrink_to_fit();
    if (use == KeyOnly)
        m_recordset.Close();
    m_open = true;
}

QString RateTable::filterText(const QVariantList &key) const
{
    if (key.size() != m_keyColumns.size())
        throw AppError(db::err::Syntax, QStringLiteral("Clé de %1 valeurs pour %2 colonnes : %3")
                                            .arg(key.size())
                                            .arg(m_keyColumns.size())
                                            .arg(m_keyColumns.join(QStringLiteral(", "))));
    QStringList terms;
    for (int i = 0; i < key.size(); ++i) {
        const QVariant &v = key.at(i);
        QString literal;
        if (isNull(v)) {
            literal = QStringLiteral("Null");
        } else if (const auto n = m_numericKey[size_t(i)] ? wholeNumber(v) : std::nullopt) {
            literal = QString::number(*n);
        } else {
            // Against a whole-number column, text that is no number of it matches nothing, as
            // the filter's comparison of the column's value as text finds.
            literal = v.toString();
            literal.replace(QLatin1Char('\''), QStringLiteral("''"));
            literal = QLatin1Char('\'') + literal + QLatin1Char('\'');
        }
        terms.append(QLatin1Char('(') + m_keyColumns.at(i) + QStringLiteral(" = ") + literal + QLatin1Char(')'));
    }
    const QString chain = terms.join(QStringLiteral(" AND "));
    return terms.size() > 1 ? QLatin1Char('(') + chain + QLatin1Char(')') : chain;
}

// Parts of one text per key that two keys share exactly when the filter's "=" finds them
// equal: tagged, and of a fixed width or preceded by their length, so that no two run together.
// False for a value that no row of its column can equal.
bool RateTable::appendKeyPart(QString &k, size_t column, const QVariant &v) const
{
    if (isNull(v)) {
        k += QLatin1Char('Z');
    } else if (m_numericKey[column]) {
        const std::optional<qlonglong> n = wholeNumber(v);
        if (!n)
            return false;
        k += QLatin1Char('N');
        appendBits(k, quint64(*n));
    } else {
        // Folding keeps the length, code unit for code unit.
        const QString text = v.toString();
        k += QLatin1Char('T');
        appendBits(k, quint64(text.size()));
        appendFolded(k, text);
    }
    return true;
}

int RateTable::find(const QVariantList &key)
{
    if (!isOpen())
        m_recordset.MoveFirst();  // fails with the layer's own error for a closed object
    const QString filter = filterText(key);
    if (filter != m_lastFilter) {
        m_lastFilter = filter;
        ++m_keyChanges;
    }
    QString k;
    k.reserve(64);
    for (int i = 0; i < key.size(); ++i)
        if (!appendKeyPart(k, size_t(i), key.at(i)))
            return -1;
    const auto first = m_index.constFind(qHash(k));
    if (first == m_index.cend())
        return -1;
    if (rowKey(m_rowKey, *first) && m_rowKey == k)
        return *first;
    return m_sharedHashes.value(k, -1);
}

bool RateTable::rowKey(QString &k, int row) const
{
    k.truncate(0);
    for (size_t i = 0; i < m_keyFields.size(); ++i)
        if (!appendKeyPart(k, i, cell(row, m_keyFields[i])))
            return false;
    return true;
}

QVariant RateTable::value(int row, const QString &field) const
{
    const int f = m_fieldIndex.value(field.toLower(), -1);
    if (f < 0)
        throw AppError(db::err::NoSuchField, QStringLiteral("Élément introuvable dans la collection : %1").arg(field));
    if (row < 0 || size_t(row) * size_t(m_fieldCount) >= m_cells.size())
        throw std::out_of_range("RateTable::value");
    return cell(row, f);
}
