#pragma once

#include "AppError.h"
#include "db/Types.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <exception>
#include <functional>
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

class NameOrderRebuild;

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
    friend class NameOrderRebuild;
    struct TableInfo {
        QHash<QString, ColumnType> columns;  // by lower-case name
        QStringList key;
    };
    void open(const DataSource &ds, bool settle = true);
    // Rebuilds the file's name indexes when the order they were built under is not this process's.
    void settleNameOrder(const DataSource &ds);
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

// The rebuild of a file's name indexes under this process's name order, with the record of that
// order (db/NameOrder.h), in one transaction on a connection of its own: an opening that may write
// a file whose record is missing or differs has it run before the file is used. run() may go on
// any thread; stop() and progress() are for any other. Stopped or failed, the transaction is rolled
// back and the file left exactly as it was, to be rebuilt at its next opening.
class NameOrderRebuild
{
public:
    explicit NameOrderRebuild(DataSource source);
    NameOrderRebuild(const NameOrderRebuild &) = delete;
    NameOrderRebuild &operator=(const NameOrderRebuild &) = delete;

    void run();
    // The rebuild is interrupted and rolled back, as soon as the database can.
    void stop();
    // The work done, in thousandths: an estimate, short of 1000 until the end.
    int progress() const;
    bool stopped() const { return m_stopped; }
    // Why it failed: the file's own failure (full, unwritable, damaged), named as the layer names it.
    const std::optional<AppError> &failure() const { return m_failure; }

private:
    static int compare(void *self, int lenA, const void *a, int lenB, const void *b);
    static int progressStep(void *self);
    void rebuild(Connection &cn);
    // What the rebuild's own code threw (an allocation failure): the opening fails naming the file.
    void failedOnItsOwn(const std::exception_ptr &thrown);

    DataSource m_source;
    std::atomic<bool> m_stop{false};
    // The comparison threw: the database's sort is ended as a stop ends it.
    std::atomic<bool> m_broken{false};
    std::exception_ptr m_thrown;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_expected{0};
    QMutex m_mutex;  // over m_db, which stop() interrupts
    sqlite3 *m_db = nullptr;
    bool m_stopped = false;
    std::optional<AppError> m_failure;
};

// Where an opening has a rebuild run: the program shows its progress meanwhile and may stop it. None
// (the default): in the opening's own thread, as any other step of the opening.
using NameOrderRebuildRunner = std::function<void(NameOrderRebuild &)>;
void setNameOrderRebuildRunner(NameOrderRebuildRunner runner);

// For tests only: called at each comparison of a rebuild, on its thread, so that what it throws
// stands for what the comparison itself may throw (an allocation failure); null: nothing.
void setNameOrderComparisonFaultForTests(void (*fault)());

// Binds one value by the layer's storage rules (currency as ten-thousandths, dates as text...).
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

}  // namespace db
