#include "db/Connection.h"

#include "AppError.h"
#include "Currency.h"

#include <QCollator>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPasswordDigestor>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db {

namespace {

// Derived keys by file and password, so that only the first opening of a file pays the
// key derivation. The salt is part of the entry: a file made anew gets a new derivation.
struct CachedKey {
    QByteArray salt;
    QByteArray passwordHash;
    QByteArray rawKeyHex;
};
QMutex g_keyMutex;
QHash<QString, CachedKey> g_keys;

// The key derivation the file format uses for a passphrase: PBKDF2-HMAC-SHA1 over the
// file's 16-byte salt, 64 000 rounds, 32 bytes.
constexpr int KdfIterations = 64000;
constexpr int SaltSize = 16;

QByteArray rawKeyFor(const QString &path, const QString &password)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = f.read(SaltSize);
    if (salt.size() != SaltSize)
        return {};
    const QByteArray pw = password.toUtf8();
    const QByteArray pwHash = QCryptographicHash::hash(pw, QCryptographicHash::Sha256);
    const QString cacheKey = QFileInfo(path).canonicalFilePath();
    QMutexLocker lock(&g_keyMutex);
    auto it = g_keys.find(cacheKey);
    if (it != g_keys.end() && it->salt == salt && it->passwordHash == pwHash)
        return it->rawKeyHex;
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha1, pw, salt,
                                                              KdfIterations, 32);
    CachedKey entry{salt, pwHash, "x'" + key.toHex() + "'"};
    g_keys.insert(cacheKey, entry);
    return entry.rawKeyHex;
}

// Names compare as a French reader expects: no regard to case or accents.
int nameCollation(void *arg, int lenA, const void *a, int lenB, const void *b)
{
    auto *collator = static_cast<QCollator *>(arg);
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    const int c = collator->compare(sa, sb);
    if (c != 0)
        return c;
    // Equal names still need a stable order.
    return QString::compare(sa, sb, Qt::CaseSensitive);
}

QCollator *sharedCollator()
{
    static QCollator *collator = [] {
        auto *c = new QCollator(QLocale(QLocale::French, QLocale::Canada));
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setIgnorePunctuation(false);
        c->setNumericMode(false);
        return c;
    }();
    return collator;
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

}  // namespace

DataSource DataSource::parse(const QString &text)
{
    DataSource ds;
    static const QString dsKey = QStringLiteral("Data Source=");
    static const QString pwKey = QStringLiteral("Jet OLEDB:Database Password=");
    QString rest = text;
    const int pwAt = rest.indexOf(pwKey, 0, Qt::CaseInsensitive);
    if (pwAt >= 0) {
        ds.password = rest.mid(pwAt + pwKey.size());
        rest = rest.left(pwAt);
    }
    const int dsAt = rest.indexOf(dsKey, 0, Qt::CaseInsensitive);
    QString head = rest;
    if (dsAt >= 0) {
        head = rest.left(dsAt);
        rest = rest.mid(dsAt + dsKey.size());
        const int end = rest.indexOf(';');
        if (end >= 0) {
            head += rest.mid(end);
            rest = rest.left(end);
        }
        ds.path = rest.trimmed();
    } else if (!rest.contains('=')) {
        ds.path = rest.trimmed();
        if (ds.path.endsWith(';'))
            ds.path.chop(1);
    }
    ds.readOnly = head.contains(QStringLiteral("Mode=Read;"), Qt::CaseInsensitive)
                  || head.endsWith(QStringLiteral("Mode=Read"), Qt::CaseInsensitive);
    ds.path.replace('\\', '/');
    return ds;
}

Connection::~Connection()
{
    Close();
}

void Connection::Open(const QString &connectionText)
{
    Close();
    const DataSource ds = DataSource::parse(connectionText);
    m_fileName = fileNameOf(ds.path);
    if (ds.path.isEmpty() || !QFileInfo(ds.path).isFile())
        throw AppError(err::Generic,
                       QStringLiteral("Fichier de base de données introuvable : « %1 ».").arg(m_fileName));
    const int flags = (ds.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(ds.path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw AppError(err::Generic,
                       QStringLiteral("Impossible d'ouvrir la base de données « %1 ».").arg(m_fileName));
    }
    m_db = db;
    const QByteArray key = ds.password.isEmpty() ? QByteArray() : rawKeyFor(ds.path, ds.password);
    if (!key.isEmpty())
        sqlite3_key(m_db, key.constData(), key.size());
    // The first read tells whether the key fits.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Close();
        if (rc == SQLITE_NOTADB)
            throw AppError(err::WrongPassword,
                           QStringLiteral("Mot de passe non valide pour la base de données « %1 ».").arg(fileNameOf(ds.path)));
        throw AppError(err::Generic,
                       QStringLiteral("Impossible de lire la base de données « %1 ».").arg(fileNameOf(ds.path)));
    }
    m_fileName = fileNameOf(ds.path);
    sqlite3_busy_timeout(m_db, 3000);
    sqlite3_create_collation_v2(m_db, "NAME", SQLITE_UTF8, sharedCollator(), nameCollation, nullptr);
    exec("PRAGMA foreign_keys = ON");
}

void Connection::Close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_depth = 0;
    m_tables.clear();
}

void Connection::throwLastError(int rc) const
{
    const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Connexion fermée");
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        throw AppError(err::Integrity, text);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw AppError(err::Generic, QStringLiteral("La base de données « %1 » est en lecture seule.").arg(m_fileName));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw AppError(err::Generic, QStringLiteral("La base de données « %1 » est verrouillée.").arg(m_fileName));
    case SQLITE_ERROR:
        if (text.startsWith(QStringLiteral("no such")))
            throw AppError(err::NoSuchField, text);
        throw AppError(err::Syntax, text);
    default:
        throw AppError(err::Generic, text);
    }
}

void Connection::exec(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwLastError(rc);
}

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int id = value.typeId();
    if (id == qMetaTypeId<Currency>()) {
        sqlite3_bind_int64(stmt, index, value.value<Currency>().raw());
        return;
    }
    switch (id) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QDate: {
        const QString s = dateTimeToStorage(value.toDate().startOfDay());
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QString s = dateTimeToStorage(value.toDateTime());
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString s = value.toString();
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

int Connection::Execute(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw AppError(err::Closed, QStringLiteral("Opération non autorisée si l'objet est fermé."));
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    int changed = 0;
    int nextParam = 0;
    while (tail < end) {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &tail);
        if (rc != SQLITE_OK)
            throwLastError(rc);
        if (!stmt)
            continue;  // blank or comment
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            if (nextParam >= params.size()) {
                sqlite3_finalize(stmt);
                throw AppError(err::Syntax, QStringLiteral("Paramètre manquant dans la requête."));
            }
            bindValue(stmt, i, params.at(nextParam++));
        }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(stmt);
            throwLastError(rc);
        }
        changed = sqlite3_changes(m_db);
        sqlite3_finalize(stmt);
    }
    return changed;
}

void Connection::BeginTrans()
{
    if (!m_db)
        throw AppError(err::Closed, QStringLiteral("Opération non autorisée si l'objet est fermé."));
    exec(QStringLiteral("SAVEPOINT brevio_%1").arg(m_depth + 1).toUtf8().constData());
    ++m_depth;
}

void Connection::CommitTrans()
{
    if (m_depth == 0)
        throw AppError(err::Generic, QStringLiteral("Aucune transaction active."));
    exec(QStringLiteral("RELEASE brevio_%1").arg(m_depth).toUtf8().constData());
    --m_depth;
}

void Connection::RollbackTrans()
{
    if (m_depth == 0)
        throw AppError(err::Generic, QStringLiteral("Aucune transaction active."));
    const QString name = QStringLiteral("brevio_%1").arg(m_depth);
    --m_depth;
    exec(QStringLiteral("ROLLBACK TO %1").arg(name).toUtf8().constData());
    exec(QStringLiteral("RELEASE %1").arg(name).toUtf8().constData());
}

const Connection::TableInfo &Connection::tableInfo(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_tables.find(key);
    if (it != m_tables.end())
        return *it;
    TableInfo info;
    sqlite3_stmt *stmt = nullptr;
    // Table names come from the program's own SQL text, but quote them all the same.
    QString quoted = table;
    quoted.replace('"', QStringLiteral("\"\""));
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted).toUtf8();
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throwLastError(rc);
    QList<QPair<int, QString>> keyCols;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        const QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        info.columns.insert(name.toLower(), parseDeclaredType(decl));
        const int pk = sqlite3_column_int(stmt, 5);
        if (pk > 0)
            keyCols.append({pk, name});
    }
    sqlite3_finalize(stmt);
    std::sort(keyCols.begin(), keyCols.end());
    for (const auto &k : keyCols)
        info.key.append(k.second);
    return *m_tables.insert(key, info);
}

ColumnType Connection::columnType(const QString &table, const QString &column)
{
    return tableInfo(table).columns.value(column.toLower());
}

QStringList Connection::primaryKey(const QString &table)
{
    return tableInfo(table).key;
}

void Connection::Create(const QString &path, const QString &password)
{
    if (QFileInfo::exists(path))
        throw AppError(err::Generic, QStringLiteral("La base de données « %1 » existe déjà.").arg(fileNameOf(path)));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray pw = password.toUtf8();
        rc = sqlite3_key(db, pw.constData(), pw.size());
    }
    // Writing the schema cookie materialises the file with its salt.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 0; CREATE TABLE brevio_init(x); DROP TABLE brevio_init;",
                          nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        throw AppError(err::Generic,
                       QStringLiteral("Impossible de créer la base de données « %1 ».").arg(fileNameOf(path)));
    }
}

}  // namespace db
