#include "db/Connection.h"

#include "AppError.h"
#include "Currency.h"
#include "db/NameOrder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <cerrno>
#include <cmath>
#include <openssl/evp.h>
#include <unistd.h>
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace db {

namespace {

// Encrypted pages of 4 KiB: a list read in name order reaches its rows through far fewer pages
// than with the format's 1 KiB default. Every file is made and opened with it.
const char *const PageSizePragma = "PRAGMA cipher_page_size = 4096";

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

struct KeyLookup {
    QByteArray key;    // what sqlite3_key receives
    QString cacheKey;  // empty when the key came from the cache or was not derived
    CachedKey entry;
};

// Through the crypto library the cipher already loads for its pages: about twice as fast as the
// derivation Qt builds on QCryptographicHash, and no network library to load for it.
QByteArray derivedKey(const QByteArray &password, const QByteArray &salt)
{
    QByteArray key(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                               KdfIterations, int(key.size()), reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        throw AppError(err::Generic, QStringLiteral("Impossible de calculer la clé de la base de données."),
                       QStringLiteral("The database key cannot be derived."));
    return key.toHex();
}

// The key for a file that has no salt yet: derived here with a new salt, which the file keeps.
// Handing the passphrase itself to the library would not do: it takes "x'<hex>'" for a raw
// key, and a file so made would never open with that password again.
struct NewFileKey {
    QByteArray key;   // what sqlite3_key receives
    CachedKey entry;  // the same key as the file's later openings use it
};
NewFileKey newFileKey(const QString &password)
{
    quint32 words[SaltSize / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), SaltSize);
    const QByteArray pw = password.toUtf8();
    const QByteArray key = derivedKey(pw, salt);
    return {"x'" + key + salt.toHex() + "'",
            CachedKey{salt, QCryptographicHash::hash(pw, QCryptographicHash::Sha256), "x'" + key + "'"}};
}

// The raw key for the file's present salt.
KeyLookup keyFor(const QString &path, const QString &password)
{
    KeyLookup out;
    const QByteArray pw = password.toUtf8();
    QFile f(path);
    const QByteArray salt = f.open(QIODevice::ReadOnly) ? f.read(SaltSize) : QByteArray();
    if (salt.size() != SaltSize) {
        out.key = newFileKey(password).key;
        return out;
    }
    const QByteArray pwHash = QCryptographicHash::hash(pw, QCryptographicHash::Sha256);
    const QString cacheKey = QFileInfo(path).canonicalFilePath();
    {
        QMutexLocker lock(&g_keyMutex);
        auto it = g_keys.constFind(cacheKey);
        if (it != g_keys.constEnd() && it->salt == salt && it->passwordHash == pwHash) {
            out.key = it->rawKeyHex;
            return out;
        }
    }
    out.key = "x'" + derivedKey(pw, salt) + "'";
    out.cacheKey = cacheKey;
    out.entry = CachedKey{salt, pwHash, out.key};
    return out;
}

// Only a key that opened the file is kept: a wrong password must not push out the right one.
void rememberKey(const KeyLookup &lookup)
{
    if (lookup.cacheKey.isEmpty())
        return;
    QMutexLocker lock(&g_keyMutex);
    g_keys.insert(lookup.cacheKey, lookup.entry);
}

// The collation the schema declares on name columns (db/NameOrder.h).
int nameCollation(void *, int lenA, const void *a, int lenB, const void *b)
{
    return compareNames(QString::fromUtf8(static_cast<const char *>(a), lenA),
                        QString::fromUtf8(static_cast<const char *>(b), lenB));
}

// The file's header holds the program's version of the name order its name indexes were built
// under (its application id); the record beside it (recordedNameOrder) says the rest.
QByteArray nameOrderPragma(int version = NameOrderVersion)
{
    return "PRAGMA application_id = " + QByteArray::number(version);
}

int headerNameOrder(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

// The order a file's name indexes were built under, as its one-row table records it: nullopt when
// the file has none (every file written before the record was kept). A header that says another
// version than the record is read as no record.
std::optional<NameOrderIdentity> recordedNameOrder(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    std::optional<NameOrderIdentity> recorded;
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
    };
    if (sqlite3_prepare_v2(db, "SELECT version, collator, fingerprint FROM brevio_name_order", -1, &stmt, nullptr)
            == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        recorded = NameOrderIdentity{sqlite3_column_int(stmt, 0), text(1), text(2)};
    sqlite3_finalize(stmt);
    if (recorded && recorded->version != headerNameOrder(db))
        return std::nullopt;
    return recorded;
}

// The tables that have an index on a column of the name order.
QList<QByteArray> nameIndexedTables(sqlite3 *db)
{
    QList<QPair<QByteArray, QByteArray>> indexes;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr)
        == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            indexes.append(qMakePair(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                                     QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))));
    sqlite3_finalize(stmt);
    QList<QByteArray> tables;
    for (auto [index, table] : indexes) {
        if (tables.contains(table))
            continue;
        const QByteArray sql = "PRAGMA index_xinfo(\"" + index.replace('"', "\"\"") + "\")";
        bool found = false;
        stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK)
            while (!found && sqlite3_step(stmt) == SQLITE_ROW) {
                const char *collation = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 4));
                found = collation && qstricmp(collation, "NAME") == 0;
            }
        sqlite3_finalize(stmt);
        if (found)
            tables.append(table);
    }
    return tables;
}

// The rows of a table, read from the smallest of its indexes.
qint64 rowCount(sqlite3 *db, QByteArray table)
{
    const QByteArray sql = "SELECT count(*) FROM \"" + table.replace('"', "\"\"") + "\"";
    sqlite3_stmt *stmt = nullptr;
    qint64 rows = 0;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        rows = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return rows;
}

// What a rebuild costs, in the units its progress counts: the sort compares about this many times
// log2 of the rows, for each row; the database's steps around it count OpsWeight every
// ProgressOps steps, about OpsPerRow for each row. Measured on client files of 100 000 and
// 1 000 000 rows; only the progress shown depends on them.
constexpr double ComparisonsPerRowLog = 1.0;
constexpr qint64 OpsWeight = 1;
constexpr double OpsPerRow = 1.0;

NameOrderRebuildRunner g_rebuildRunner;
void (*g_comparisonFault)() = nullptr;

AppError canceledOpening(const QString &file)
{
    return AppError(err::Canceled,
                    QStringLiteral("L'ouverture de la base de données « %1 » a été interrompue.").arg(file),
                    QStringLiteral("The opening of the database \"%1\" was interrupted.").arg(file));
}

// Just enough of SQL's lexical rules to find the declared types in a table definition.
struct Token {
    enum Kind { Word, Name, Punct, Other } kind;
    int start;
    int length;
};

QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && i + 1 < n && s.at(i + 1) == '-') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s.at(i + 1) == '*') {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar close = c == '[' ? QChar(']') : c;
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == close) {
                    if (close != ']' && j + 1 < n && s.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int stop = qMin(j + 1, n);
            out.append({c == '\'' ? Token::Other : Token::Name, i, stop - i});
            i = stop;
        } else if (c.isLetterOrNumber() || c == '_') {
            int j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == '_' || s.at(j) == '$'))
                ++j;
            out.append({c.isDigit() ? Token::Other : Token::Word, i, j - i});
            i = j;
        } else {
            out.append({Token::Punct, i, 1});
            ++i;
        }
    }
    return out;
}

// SQLite gives a column declared MEMO numeric affinity, which would turn a note "007" into 7
// and "1.50" into 1.5. LONGTEXT, Jet's own synonym for MEMO, has text affinity; the layer reads
// it as a memo. Returns the statement with such column types renamed, or a null string when
// it declares none.
QString memoAsLongText(const QString &sql)
{
    const QList<Token> t = tokenize(sql);
    auto word = [&](int k, const char *w) {
        return k < t.size() && t[k].kind == Token::Word
               && QStringView(sql).mid(t[k].start, t[k].length).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    auto punct = [&](int k, char p) { return k < t.size() && t[k].kind == Token::Punct && sql.at(t[k].start) == p; };

    QList<int> types;
    if (word(0, "CREATE")) {
        int k = 1;
        if (word(k, "TEMP") || word(k, "TEMPORARY"))
            ++k;
        if (!word(k, "TABLE"))
            return {};
        ++k;
        if (word(k, "IF"))
            k += 3;
        ++k;  // the table name
        if (punct(k, '.'))
            k += 2;
        if (!punct(k, '('))
            return {};
        int depth = 0;
        int inDefinition = 0;  // tokens seen in the current column definition
        for (; k < t.size(); ++k) {
            if (punct(k, '(')) {
                if (++depth == 1)
                    continue;
            } else if (punct(k, ')')) {
                if (--depth == 0)
                    break;
                continue;
            } else if (depth == 1 && punct(k, ',')) {
                inDefinition = 0;
                continue;
            }
            if (depth != 1)
                continue;
            ++inDefinition;
            if (inDefinition == 1
                && (word(k, "CONSTRAINT") || word(k, "PRIMARY") || word(k, "UNIQUE") || word(k, "CHECK")
                    || word(k, "FOREIGN")))
                inDefinition = 2;  // a table constraint: no type follows
            else if (inDefinition == 2 && word(k, "MEMO"))
                types << k;
        }
    } else if (word(0, "ALTER") && word(1, "TABLE")) {
        int k = 2;
        while (k < t.size() && !word(k, "ADD"))
            ++k;
        if (word(k + 1, "COLUMN"))
            ++k;
        if (word(k + 2, "MEMO"))
            types << k + 2;
    }
    if (types.isEmpty())
        return {};
    QString out = sql;
    for (int i = int(types.size()) - 1; i >= 0; --i)
        out.replace(t[types[i]].start, t[types[i]].length, QStringLiteral("LONGTEXT"));
    return out;
}

// The statement's first word, upper-case, past blanks and comments.
QString firstKeyword(const QString &sql)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.at(i) == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            while (i < n && sql.at(i) != '\n')
                ++i;
        } else if (sql.at(i) == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            const int e = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The failures of the file itself, each naming the file and its cause: what the user can mend.
AppError missingFile(const QString &file)
{
    return AppError(
        err::Generic,
        QStringLiteral("La base de données « %1 » est introuvable : le fichier a été supprimé ou déplacé.").arg(file),
        QStringLiteral("The database \"%1\" cannot be found: the file was deleted or moved.").arg(file));
}

AppError unwritableFile(const QString &file)
{
    return AppError(
        err::Generic,
        QStringLiteral("La base de données « %1 » ne peut pas être écrite : le fichier ou son dossier est protégé en "
                       "écriture.")
            .arg(file),
        QStringLiteral("The database \"%1\" cannot be written: the file or its folder is write-protected.").arg(file));
}

// The cipher cannot tell a damaged page from a wrong key: both are said.
AppError damagedFile(qint32 number, const QString &file)
{
    return AppError(
        number,
        QStringLiteral("La base de données « %1 » est endommagée, ou son mot de passe n'est pas le bon.").arg(file),
        QStringLiteral("The database \"%1\" is damaged, or its password is wrong.").arg(file));
}

AppError fullDisk(const QString &file)
{
    return AppError(err::Generic, QStringLiteral("La base de données « %1 » ou le disque est plein.").arg(file),
                    QStringLiteral("The database \"%1\" or the disk is full.").arg(file));
}

// A file that could not be opened for what the system says and none of the above names.
AppError cannotOpen(const QString &file, int systemErrno)
{
    if (systemErrno == 0)
        return AppError(err::Generic, QStringLiteral("La base de données « %1 » ne peut pas être ouverte.").arg(file),
                        QStringLiteral("The database \"%1\" cannot be opened.").arg(file));
    const QString reason = qt_error_string(systemErrno);
    return AppError(err::Generic,
                    QStringLiteral("La base de données « %1 » ne peut pas être ouverte : %2.").arg(file, reason),
                    QStringLiteral("The database \"%1\" cannot be opened: %2.").arg(file, reason));
}

// The database or its journal could not be opened (SQLITE_CANTOPEN): only the system's reason
// tells why. Refused access means a write-protected file or folder only where the file was being
// written (its journal made beside it); at the opening it is the file that cannot be read.
AppError openFailure(const QString &file, int systemErrno, bool writing)
{
    switch (systemErrno) {
    case EPERM:
    case EACCES:
    case EROFS:
        return writing ? unwritableFile(file) : cannotOpen(file, systemErrno);
    case ENOSPC:
    case EDQUOT:
        return fullDisk(file);
    case ENOENT:
    case ESTALE:
        return missingFile(file);
    case EMFILE:
    case ENFILE:
        return AppError(
            err::Generic,
            QStringLiteral("La base de données « %1 » ne peut pas être ouverte : trop de fichiers sont déjà ouverts.")
                .arg(file),
            QStringLiteral("The database \"%1\" cannot be opened: too many files are open already.").arg(file));
    default:
        return cannotOpen(file, systemErrno);
    }
}

// Why the journal could not be made beside the file. The library tries a journal it cannot create
// once more for reading only, so that its own reason is most often "no such file": the folder
// itself tells whether it refuses new files or is gone.
int journalErrno(sqlite3 *db)
{
    if (!db)
        return 0;
    const int reported = sqlite3_system_errno(db);
    const char *path = sqlite3_db_filename(db, "main");
    if (path && *path) {
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
        if (::access(folder.constData(), W_OK) != 0)
            return errno;
    }
    // The folder takes files: "no such file" then says nothing of the cause.
    return reported == ENOENT ? 0 : reported;
}

// An input/output failure: the system's own reason tells which of the above it is, if any.
AppError ioFailure(const QString &file, int systemErrno)
{
    switch (systemErrno) {
    case EPERM:
    case EACCES:
    case EROFS:
        return unwritableFile(file);
    case ENOSPC:
    case EDQUOT:
        return fullDisk(file);
    case ENOENT:
    case ESTALE:
        return missingFile(file);
    default:
        return AppError(err::Generic, QStringLiteral("Erreur d'entrée/sortie sur la base de données « %1 ».").arg(file),
                        QStringLiteral("Input/output error on the database \"%1\".").arg(file));
    }
}

// A value between quotes (" or ', a doubled quote standing for itself) starting at `from`. Only a
// value whose closing quote ends it, before blanks and a ';' or the end, counts: otherwise the
// text is not quoted, as in an older data source whose folder began with a quote.
bool quotedValueAt(const QString &text, int from, QString *value, int *next)
{
    const int n = int(text.size());
    if (from >= n || (text.at(from) != '"' && text.at(from) != '\''))
        return false;
    const QChar quote = text.at(from);
    QString out;
    int j = from + 1;
    for (;; ++j) {
        if (j >= n)
            return false;
        if (text.at(j) != quote) {
            out += text.at(j);
        } else if (j + 1 < n && text.at(j + 1) == quote) {
            out += quote;
            ++j;
        } else {
            break;
        }
    }
    ++j;
    while (j < n && text.at(j).isSpace())
        ++j;
    if (j < n && text.at(j) != ';')
        return false;
    *value = out;
    *next = j + 1;
    return true;
}

// The attributes of "Key=Value;Key=Value" as OLE DB splits them: a value may be quoted so that it
// can hold a ';'. A part without '=' (the program's own data sources begin with the bare file,
// itself quoted when it needs to be) comes with an empty key.
QList<QPair<QString, QString>> attributes(const QString &text)
{
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&](int j) {
        while (j < n && text.at(j).isSpace())
            ++j;
        return j;
    };
    while (i < n) {
        QString value;
        int next = 0;
        if (quotedValueAt(text, skipBlanks(i), &value, &next)) {
            out.append({QString(), value});
            i = next;
            continue;
        }
        const int eq = int(text.indexOf('=', i));
        const int semi = int(text.indexOf(';', i));
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // Text without '=': a bare file name, or nothing between two ';'.
            const int stop = semi < 0 ? n : semi;
            const QString bare = text.mid(i, stop - i).trimmed();
            if (!bare.isEmpty())
                out.append({QString(), bare});
            i = stop + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        const int j = skipBlanks(eq + 1);
        if (!quotedValueAt(text, j, &value, &next)) {
            const int stop = int(text.indexOf(';', j));
            value = text.mid(j, (stop < 0 ? n : stop) - j).trimmed();
            next = stop < 0 ? n : stop + 1;
        }
        out.append({key, value});
        i = next;
    }
    return out;
}

// A value written between double quotes, its own double quotes doubled.
QString quoted(QString value)
{
    return '"' + value.replace('"', QStringLiteral("\"\"")) + '"';
}

// Whether a value must be quoted to be read back as it is: a ';' would end it, blanks at either
// end would be trimmed, a leading quote would open a quoted value; `withEquals` for the bare file
// at the head of a data source, where an '=' would make a key of it.
bool needsQuotes(const QString &value, bool withEquals)
{
    return !value.isEmpty()
           && (value.contains(';') || (withEquals && value.contains('=')) || value.front().isSpace()
               || value.back().isSpace() || value.front() == '"' || value.front() == '\'');
}

}  // namespace

QString passwordClause(const QString &password)
{
    return QStringLiteral(";Jet OLEDB:Database Password=")
           + (needsQuotes(password, false) ? quoted(password) : password);
}

QString dataSource(const QString &file, const QString &password)
{
    return quotedValue(file) + passwordClause(password);
}

QString quotedValue(const QString &value)
{
    return needsQuotes(value, true) ? quoted(value) : value;
}

DataSource DataSource::parse(const QString &text)
{
    DataSource ds;
    for (const auto &[key, value] : attributes(text)) {
        if (key.isEmpty()) {
            if (ds.path.isEmpty())
                ds.path = value;
        } else if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) {
            ds.path = value;
        } else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0) {
            ds.password = value;
        } else if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0) {
            // "Read", possibly with share flags: "Read|Share Deny None".
            ds.readOnly = value == QLatin1String("1");
            for (const QString &part : value.split('|'))
                if (part.trimmed().compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0)
                    ds.readOnly = true;
        }
    }
    return ds;
}

Connection::~Connection()
{
    Close();
}

void Connection::Open(const QString &connectionText)
{
    Close();
    try {
        open(DataSource::parse(connectionText));
    } catch (const AppError &e) {
        m_openFailure = e;
        throw;
    }
}

void Connection::open(const DataSource &ds, bool settle)
{
    m_fileName = fileNameOf(ds.path);
    m_readOnly = ds.readOnly;
    const QFileInfo info(ds.path);
    if (ds.path.isEmpty() || !info.exists())
        throw missingFile(m_fileName);
    if (!info.isFile())
        throw cannotOpen(m_fileName, info.isDir() ? EISDIR : 0);
    // A connection serves the thread that opened it: no lock around every call, which a long
    // list would pay several times per row.
    const int flags = (ds.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(ds.path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int systemErrno = db ? sqlite3_system_errno(db) : 0;
        sqlite3_close(db);
        throw openFailure(m_fileName, systemErrno, false);
    }
    m_db = db;
    const KeyLookup key = ds.password.isEmpty() ? KeyLookup() : keyFor(ds.path, ds.password);
    if (!key.key.isEmpty()) {
        sqlite3_key(m_db, key.key.constData(), int(key.key.size()));
        sqlite3_exec(m_db, PageSizePragma, nullptr, nullptr, nullptr);
    }
    // The first read tells whether the key fits.
    rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int systemErrno = sqlite3_system_errno(m_db);
        Close();
        switch (rc & 0xff) {
        case SQLITE_NOTADB:
            throw damagedFile(err::WrongPassword, m_fileName);
        case SQLITE_IOERR:
            throw ioFailure(m_fileName, systemErrno);
        case SQLITE_CANTOPEN:
            throw openFailure(m_fileName, systemErrno, false);
        // A write cut short (a rebuild of its name order among them) left its journal beside it:
        // the file must be written to be read again.
        case SQLITE_READONLY:
            throw unwritableFile(m_fileName);
        default:
            throw AppError(err::Generic,
                           QStringLiteral("Impossible de lire la base de données « %1 ».").arg(m_fileName),
                           QStringLiteral("The database \"%1\" cannot be read.").arg(m_fileName));
        }
    }
    rememberKey(key);
    sqlite3_busy_timeout(m_db, 3000);
    sqlite3_create_collation_v2(m_db, "NAME", SQLITE_UTF8, nullptr, nameCollation, nullptr);
    if (!ds.readOnly && settle)
        settleNameOrder(ds);
    exec("PRAGMA foreign_keys = ON");
    // The default page cache (a few hundred encrypted pages) is far too small for reading a whole
    // client list in name order, which jumps between the pages of the table.
    exec("PRAGMA cache_size = -32768");
}

// An index keeps its entries in the order of the collation that built it. Built under another
// name order (another version of the program's, or of Qt or ICU under it, or another machine's),
// it no longer finds some of them: renaming or deleting such a client would leave its old entry
// behind, and a name typed would land elsewhere. The first opening that may write the file
// rebuilds those indexes, once; an opening to read only leaves the file as it is. A file whose
// rebuild fails or is stopped is not used at all: its stale index would be written through.
void Connection::settleNameOrder(const DataSource &ds)
{
    // A file that records this very order costs the read of its one-row record; its indexes are
    // looked at only when the record is missing or differs.
    const std::optional<NameOrderIdentity> recorded = recordedNameOrder(m_db);
    if ((recorded && *recorded == nameOrderIdentity()) || nameIndexedTables(m_db).isEmpty())
        return;
    NameOrderRebuild rebuild(ds);
    if (g_rebuildRunner)
        g_rebuildRunner(rebuild);
    else
        rebuild.run();
    if (rebuild.stopped()) {
        Close();
        throw canceledOpening(m_fileName);
    }
    if (rebuild.failure()) {
        Close();
        throw *rebuild.failure();
    }
}

NameOrderRebuild::NameOrderRebuild(DataSource source) : m_source(std::move(source)) {}

// The name order itself, counting its comparisons for the progress. Once the rebuild is to stop,
// the order no longer matters: what the sort builds is rolled back, and a sort that runs inside
// one step of the database, where no interruption is seen, ends at once. "Less" rather than
// "equal": the database then compares no further column, and each merge of the sort takes one
// side whole, so that a million rows are done with in a fraction of the time.
// Nothing may be thrown through the database's sort, which would be left half done with its locks and
// memory: what the comparison throws ends the sort as a stop does, and the rebuild then fails.
int NameOrderRebuild::compare(void *self, int lenA, const void *a, int lenB, const void *b)
{
    auto *rebuild = static_cast<NameOrderRebuild *>(self);
    if (rebuild->m_stop.load(std::memory_order_relaxed) || rebuild->m_broken.load(std::memory_order_relaxed))
        return -1;
    rebuild->m_done.fetch_add(1, std::memory_order_relaxed);
    try {
        if (g_comparisonFault)
            g_comparisonFault();
        return compareNames(QString::fromUtf8(static_cast<const char *>(a), lenA),
                            QString::fromUtf8(static_cast<const char *>(b), lenB));
    } catch (...) {
        rebuild->m_thrown = std::current_exception();
        rebuild->m_broken = true;
        return -1;
    }
}

// Every ProgressOps steps of the database: the reading of the rows and the writing of the index,
// where nothing is compared, count too. A stop asked for between two statements, which
// sqlite3_interrupt does not reach, ends the next one here.
constexpr int ProgressOps = 1000;
int NameOrderRebuild::progressStep(void *self)
{
    auto *rebuild = static_cast<NameOrderRebuild *>(self);
    rebuild->m_done.fetch_add(OpsWeight, std::memory_order_relaxed);
    return rebuild->m_stop.load(std::memory_order_relaxed) || rebuild->m_broken.load(std::memory_order_relaxed) ? 1 : 0;
}

void NameOrderRebuild::run()
{
    Connection cn;
    try {
        cn.open(m_source, false);
        {
            QMutexLocker lock(&m_mutex);
            m_db = cn.m_db;
        }
        rebuild(cn);
    } catch (const AppError &e) {
        if (cn.m_db && !sqlite3_get_autocommit(cn.m_db))
            sqlite3_exec(cn.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_broken)
            failedOnItsOwn(m_thrown);
        else if (m_stop)
            m_stopped = true;
        else
            m_failure = e;
    } catch (...) {
        // Anything else thrown on this thread would end the program: the rebuild fails as any other.
        if (cn.m_db && !sqlite3_get_autocommit(cn.m_db))
            sqlite3_exec(cn.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        failedOnItsOwn(std::current_exception());
    }
    QMutexLocker lock(&m_mutex);
    m_db = nullptr;
}

void NameOrderRebuild::failedOnItsOwn(const std::exception_ptr &thrown)
{
    int systemErrno = 0;
    try {
        if (thrown)
            std::rethrow_exception(thrown);
    } catch (const std::bad_alloc &) {
        systemErrno = ENOMEM;
    } catch (...) {
    }
    m_failure = cannotOpen(fileNameOf(m_source.path), systemErrno);
}

void NameOrderRebuild::rebuild(Connection &cn)
{
    sqlite3 *db = cn.m_db;
    sqlite3_create_collation_v2(db, "NAME", SQLITE_UTF8, this, &NameOrderRebuild::compare, nullptr);
    sqlite3_progress_handler(db, ProgressOps, &NameOrderRebuild::progressStep, this);
    // The sort and the rebuilt pages in memory: the file is written only at the commit, and a stop
    // has nothing of the file to undo.
    cn.exec("PRAGMA cache_size = -262144");
    qint64 expected = 0;
    for (const QByteArray &table : nameIndexedTables(db)) {
        const double rows = double(rowCount(db, table));
        expected += qint64(rows * (ComparisonsPerRowLog * std::log2(rows + 2) + OpsPerRow));
    }
    m_expected = qMax<qint64>(expected, 1);
    cn.exec("BEGIN IMMEDIATE");
    cn.exec("REINDEX NAME");
    const NameOrderIdentity identity = nameOrderIdentity();
    cn.exec(nameOrderPragma(identity.version).constData());
    cn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS brevio_name_order (version INTEGER, collator TEXT, "
                              "fingerprint TEXT); DELETE FROM brevio_name_order; "
                              "INSERT INTO brevio_name_order VALUES (?, ?, ?)"),
               {identity.version, identity.collator, identity.fingerprint});
    // An index sorted by a comparison that failed on its way is not kept, however far it got.
    if (m_stop || m_broken)
        throw canceledOpening(cn.m_fileName);
    cn.exec("COMMIT");
}

void NameOrderRebuild::stop()
{
    m_stop = true;
    QMutexLocker lock(&m_mutex);
    if (m_db)
        sqlite3_interrupt(m_db);
}

int NameOrderRebuild::progress() const
{
    const qint64 expected = m_expected.load();
    if (expected <= 0)
        return 0;
    return int(qMin<qint64>(990, m_done.load() * 1000 / expected));
}

void setNameOrderRebuildRunner(NameOrderRebuildRunner runner)
{
    g_rebuildRunner = std::move(runner);
}

void setNameOrderComparisonFaultForTests(void (*fault)())
{
    g_comparisonFault = fault;
}

void Connection::Close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_depth = 0;
    m_tables.clear();
    m_openFailure.reset();
}

void Connection::throwLastError(int rc) const
{
    const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Connexion fermée");
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        throw AppError(err::Integrity, text);
    case SQLITE_READONLY:
        // The file was deleted, renamed or replaced since it was opened: SQLite then refuses to
        // write what would be lost with the file.
        if (m_db && sqlite3_extended_errcode(m_db) == SQLITE_READONLY_DBMOVED)
            throw missingFile(m_fileName);
        if (m_readOnly)
            throw AppError(err::Generic,
                           QStringLiteral("La base de données « %1 » est en lecture seule.").arg(m_fileName),
                           QStringLiteral("The database \"%1\" is read-only.").arg(m_fileName));
        // Opened for writing, the file could only be opened for reading.
        throw unwritableFile(m_fileName);
    case SQLITE_PERM:
        throw unwritableFile(m_fileName);
    // The file could not take its journal beside it.
    case SQLITE_CANTOPEN:
        throw openFailure(m_fileName, journalErrno(m_db), true);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw AppError(err::Generic, QStringLiteral("La base de données « %1 » est verrouillée.").arg(m_fileName),
                       QStringLiteral("The database \"%1\" is locked.").arg(m_fileName));
    case SQLITE_FULL:
        throw fullDisk(m_fileName);
    case SQLITE_IOERR:
        throw ioFailure(m_fileName, m_db ? sqlite3_system_errno(m_db) : 0);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw damagedFile(err::Generic, m_fileName);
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

AppError closedError(const std::optional<AppError> &openFailure)
{
    if (openFailure)
        return AppError(err::Closed, openFailure->description(), openFailure->englishDescription());
    return AppError(err::Closed, QStringLiteral("Opération non autorisée si l'objet est fermé."),
                    QStringLiteral("Operation is not allowed when the object is closed."));
}

void Connection::requireOpen() const
{
    if (!m_db)
        throw closedError(m_openFailure);
}

int Connection::Execute(const QString &sql, const QVariantList &params)
{
    requireOpen();
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    int changed = 0;
    int nextParam = 0;
    while (tail < end) {
        sqlite3_stmt *stmt = nullptr;
        const char *start = tail;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &tail);
        if (rc != SQLITE_OK)
            throwLastError(rc);
        if (!stmt)
            continue;  // blank or comment
        const QString text = QString::fromUtf8(start, int(tail - start));
        const QString keyword = firstKeyword(text);
        if (keyword == QLatin1String("CREATE") || keyword == QLatin1String("ALTER")
            || keyword == QLatin1String("DROP")) {
            m_tables.clear();  // the cached column kinds and keys may no longer hold
            const QString rewritten = keyword == QLatin1String("DROP") ? QString() : memoAsLongText(text);
            if (!rewritten.isNull()) {
                sqlite3_finalize(stmt);
                stmt = nullptr;
                const QByteArray again = rewritten.toUtf8();
                rc = sqlite3_prepare_v2(m_db, again.constData(), int(again.size()), &stmt, nullptr);
                if (rc != SQLITE_OK)
                    throwLastError(rc);
            }
        }
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            if (nextParam >= params.size()) {
                sqlite3_finalize(stmt);
                throw AppError(err::Syntax, QStringLiteral("Paramètre manquant dans la requête."),
                               QStringLiteral("No value given for one or more required parameters."));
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
    requireOpen();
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
    // The database ends the whole transaction itself on some failures (a full disk among them):
    // nothing is left to undo, and the failure that ended it is the one to report.
    if (sqlite3_get_autocommit(m_db))
        return;
    // The outermost level truly rolls back: rolling back to the savepoint and releasing it
    // would commit the restored pages, rewriting (and re-encrypting) them in the file.
    if (m_depth == 0) {
        exec("ROLLBACK");
        return;
    }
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
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        const QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        info.columns.insert(name.toLower(), parseDeclaredType(decl));
        const int pk = sqlite3_column_int(stmt, 5);
        if (pk > 0)
            keyCols.append({pk, name});
    }
    sqlite3_finalize(stmt);
    // A schema that cannot be read is the file's failure, not a table without columns or key.
    if (rc != SQLITE_DONE)
        throwLastError(rc);
    std::sort(keyCols.begin(), keyCols.end());
    for (const auto &k : keyCols)
        info.key.append(k.second);
    return *m_tables.insert(key, info);
}

ColumnType Connection::columnType(const QString &table, const QString &column)
{
    return tableInfo(table).columns.value(column.toLower());
}

bool Connection::hasColumn(const QString &table, const QString &column)
{
    return tableInfo(table).columns.contains(column.toLower());
}

QStringList Connection::primaryKey(const QString &table)
{
    return tableInfo(table).key;
}

void Connection::Create(const QString &path, const QString &password)
{
    // The file is made here, for its owner alone, before SQLite opens it: SQLite would make it
    // readable by all, and its journals take the file's permissions.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path))
            throw AppError(err::Generic,
                           QStringLiteral("La base de données « %1 » existe déjà.").arg(fileNameOf(path)));
        throw AppError(err::Generic,
                       QStringLiteral("Impossible de créer la base de données « %1 ».").arg(fileNameOf(path)));
    }
    file.close();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const NewFileKey key = password.isEmpty() ? NewFileKey() : newFileKey(password);
    if (rc == SQLITE_OK && !password.isEmpty()) {
        rc = sqlite3_key(db, key.key.constData(), int(key.key.size()));
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, PageSizePragma, nullptr, nullptr, nullptr);
    }
    // Writing the schema cookie materialises the file with its salt. Any index it will hold is
    // built under the present name order.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(
            db,
            ("PRAGMA user_version = 0; " + nameOrderPragma() + "; CREATE TABLE brevio_init(x); DROP TABLE brevio_init;")
                .constData(),
            nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        throw AppError(err::Generic,
                       QStringLiteral("Impossible de créer la base de données « %1 ».").arg(fileNameOf(path)));
    }
    // The first opening need not derive the key again.
    if (!password.isEmpty()) {
        QMutexLocker lock(&g_keyMutex);
        g_keys.insert(QFileInfo(path).canonicalFilePath(), key.entry);
    }
}

}  // namespace db
