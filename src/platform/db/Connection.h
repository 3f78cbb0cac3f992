#pragma once

#include "AppError.h"
#include "db/Types.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The text the program opens a connection with: "Provider=...;Data Source=<file>;Jet OLEDB:Database
// Password=<key>" (or the data source alone). Only the file, the key and the mode matter here.
// As in any OLE DB text, a value holding a ';' is written between quotes.
struct DataSource {
    QString path;
    QString password;
    bool readOnly = false;  // "Mode=Read"
    static DataSource parse(const QString &connectionText);
};

// ";Jet OLEDB:Database Password=<password>", the clause the program appends to a file name to
// make its data-source text. A password that the text would otherwise cut or trim (a ';',
// blanks at either end, a leading quote) is written between double quotes; any other is
// written as it is.
QString passwordClause(const QString &password);

// The data-source text of a database file: the file, then the password clause. Any path the
// system allows is read back as it is: one that the text would cut or misread (a ';', an '=',
// blanks at either end, a leading quote) is written between double quotes, any other as it is.
QString dataSource(const QString &file, const QString &password);

// A value of a connection text, between double quotes when it needs them to be read back as it is.
QString quotedValue(const QString &value);

// What is asked of a closed connection or recordset fails with err::Closed; closed because it
// could not be opened, with the text of that failure, which is what the user can mend.
AppError closedError(const std::optional<AppError> &openFailure = std::nullopt);

// An open database file. Errors carry a number and a text that never holds the path or the key;
// the failures of opening and executing have their English text as well, and a failure of the
// file itself (missing, unwritable, damaged, full) names the file and that cause.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void Open(const QString &connectionText);
    void Close();
    bool isOpen() const { return m_db != nullptr; }
    // Throws closedError when it is not, after a failed Open with the text of that failure.
    void requireOpen() const;

    // Runs one or more statements; values go in as bound parameters ('?'), never spliced.
    // Returns the number of rows the last statement changed.
    int Execute(const QString &sql, const QVariantList &params = {});

    // Nested transactions are savepoints; the outermost one is the file's transaction.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionDepth() const { return m_depth; }

    // Declared kind of a table's column, from the schema.
    ColumnType columnType(const QString &table, const QString &column);
    bool hasColumn(const QString &table, const QString &column);
    // Primary-key columns of a table, in key order.
    QStringList primaryKey(const QString &table);
    QString fileName() const { return m_fileName; }

    sqlite3 *handle() const { return m_db; }
    [[noreturn]] void throwLastError(int rc) const;

    // Creates a new encrypted, empty database file (used by the build step and by tests),
    // readable and writable by its owner only.
    static void Create(const QString &path, const QString &password);

private:
    struct TableInfo {
        QHash<QString, ColumnType> columns;  // by lower-case name
        QStringList key;
    };
    void open(const DataSource &ds);
    const TableInfo &tableInfo(const QString &table);
    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
    QString m_fileName;
    bool m_readOnly = false;  // opened so ("Mode=Read")
    // Why the last Open failed, for what is asked of the connection afterwards.
    std::optional<AppError> m_openFailure;
    int m_depth = 0;
    QHash<QString, TableInfo> m_tables;
};

// Binds one value by the layer's storage rules (currency as ten-thousandths, dates as text...).
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

}  // namespace db
