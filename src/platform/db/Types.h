#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Column kinds as the schema declares them, in the Jet vocabulary the program grew up with.
enum class ColumnKind {
    Text,      // TEXT(n)
    Memo,      // MEMO
    Byte,      // BYTE
    Integer,   // SMALLINT: 16-bit
    Long,      // INTEGER: 32-bit (COUNTER when it is the table's INTEGER PRIMARY KEY)
    Currency,  // CURRENCY: stored as a count of ten-thousandths
    Double,    // DOUBLE
    DateTime,  // DATETIME: stored as ISO text
    Boolean,   // BOOLEAN: stored as 0/1
    Untyped    // an expression column: whatever SQLite hands back
};

struct ColumnType {
    ColumnKind kind = ColumnKind::Untyped;
    int width = 0;  // TEXT(n) only; 0 = unlimited
};

// Reads a declared type such as "TEXT(50)", "CURRENCY" or "INTEGER".
ColumnType parseDeclaredType(const QString &declared);

// Brings a value handed in by the program to the kind of its column (a double for a
// currency, text for a date...). Throws AppError on a value that does not fit the kind.
QVariant coerce(const QVariant &value, ColumnKind kind);

// The text form dates take in the files.
QString dateTimeToStorage(const QDateTime &dt);
QDateTime dateTimeFromStorage(const QString &text);
// A date as a user or a window writes it: ISO, or the short form of the default locale.
QDate dateFromText(const QString &text);

// Error numbers of the layer, as the provider reported them to the program.
namespace err {
constexpr qint32 Generic = -2147467259;        // unspecified provider error
constexpr qint32 Syntax = -2147217900;         // bad SQL or bad filter
constexpr qint32 NoSuchField = -2147217865;    // unknown table or field
constexpr qint32 WrongPassword = -2147217843;  // not a valid password
constexpr qint32 Integrity = -2147217873;      // constraint violated
constexpr qint32 Canceled = -2147217842;       // the work was stopped before its end
constexpr qint32 RowNotFound = -2147217864;    // the row to update or delete is gone or changed
constexpr qint32 TypeMismatch = 13;            // a value that does not fit its column
constexpr qint32 NoCurrentRow = 3021;          // BOF or EOF, no current record
constexpr qint32 ReadOnly = 3251;              // operation not allowed on this recordset
constexpr qint32 Closed = 3704;                // object closed
constexpr qint32 InvalidUseOfNull = 94;        // a Null where a value is needed
}  // namespace err

}  // namespace db
