#pragma once

#include "Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <variant>

namespace db {
class Recordset;
}

// A submission row as one table of column, form member and kind, that drives both the save and
// the reload, so that the two can never disagree on a column.
class SubmissionRecord
{
public:
    using Member = std::variant<QString *, Currency *, bool *, qint16 *, qint32 *, QDate *>;
    enum Direction {
        SaveAndRead,  // written at the save, read back at the reload
        SaveOnly,     // a record of what was shown (premiums are priced again when read back)
    };

    SubmissionRecord &column(const char *name, Member member, Direction direction = SaveAndRead);
    // Texts are stored without their trailing and leading blanks.
    SubmissionRecord &trimmed(const char *name, QString *member);

    // Writes every column into the current row of the recordset (the buffer only).
    void Ecrire(db::Recordset &rs) const;
    // Reads back every column that is read back; a Null one fails as reading it into a plain
    // variable always did (error 94), leaving the members read before it set.
    void Lire(const db::Recordset &rs) const;

    // Stores the record as the client's one row of the product's table, whose columns
    // <prefixe>NoAssure, <prefixe>DtCree and <prefixe>DtDerniereMaj are the key, the creation and
    // the last save: the recordset holds that client's row, or none, and then a row is added under
    // the number with the creation time. `autres` writes what the record does not hold. A row is
    // created once; later saves keep its number and creation time.
    void Sauvegarder(db::Recordset &rs, const QString &prefixe, qint32 lngNoAssure,
                     const std::function<void(db::Recordset &)> &autres = {}) const;

private:
    struct Column {
        QString name;
        Member member;
        Direction direction;
        bool trim;
    };
    QVector<Column> m_columns;
};
