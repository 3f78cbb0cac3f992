/*
 * Keeps a list of columns, each tied to a form member by pointer, and moves values between those
 * members and a recordset row. The form declares its columns once; Ecrire then reads the members
 * as they stand at the save, and Lire assigns them. The members must therefore outlive the record.
 */
#include "SubmissionRecord.h"

#include "Clock.h"
#include "db/Recordset.h"

namespace {

// Joins several lambdas into one object whose overloads std::visit picks by pointer type. A type
// added to Member needs a lambda in both Ecrire and Lire, or they no longer compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

SubmissionRecord &SubmissionRecord::column(const char *name, Member member, Direction direction)
{
    m_columns.append({QString::fromLatin1(name), member, direction, false});
    return *this;
}

SubmissionRecord &SubmissionRecord::trimmed(const char *name, QString *member)
{
    // The trimming applies to the value written; the member itself keeps its blanks.
    m_columns.append({QString::fromLatin1(name), member, SaveAndRead, true});
    return *this;
}

void SubmissionRecord::Ecrire(db::Recordset &rs) const
{
    for (const Column &c : m_columns) {
        const QVariant value = std::visit(
            Visitor{[&](QString *s) { return QVariant(c.trim ? s->trimmed() : *s); },
                    [](Currency *m) { return QVariant::fromValue(*m); }, [](bool *b) { return QVariant(*b); },
                    [](qint16 *i) { return QVariant(*i); }, [](qint32 *i) { return QVariant(*i); },
                    [](QDate *d) { return QVariant(d->startOfDay()); }},
            c.member);
        rs.setValue(c.name, value);
    }
}

void SubmissionRecord::Lire(const db::Recordset &rs) const
{
    for (const Column &c : m_columns) {
        // Members of save-only columns keep the value they had before the reload.
        if (c.direction != SaveAndRead)
            continue;
        std::visit(Visitor{[&](QString *s) { *s = db::required(rs, c.name).toString(); },
                           [&](Currency *m) { *m = db::requiredMoney(rs, c.name); },
                           [&](bool *b) { *b = db::required(rs, c.name).toBool(); },
                           [&](qint16 *i) { *i = qint16(db::required(rs, c.name).toInt()); },
                           [&](qint32 *i) { *i = qint32(db::required(rs, c.name).toInt()); },
                           [&](QDate *d) { *d = db::requiredDate(rs, c.name); }},
                   c.member);
    }
}

void SubmissionRecord::Sauvegarder(db::Recordset &rs, const QString &prefixe, qint32 lngNoAssure,
                                   const std::function<void(db::Recordset &)> &autres) const
{
    // Read once, so that a new row has the same creation and last-save time.
    const QDateTime maintenant = Clock::now();
    if (rs.RecordCount() == 0) {
        rs.AddNew();
        rs.setValue(prefixe + QStringLiteral("NoAssure"), lngNoAssure);
        rs.setValue(prefixe + QStringLiteral("DtCree"), maintenant);
    }
    Ecrire(rs);
    // Runs after the record's own columns, so it can replace one of them, but before the save
    // time, which is set last. Nothing is sent until UpdateBatch.
    if (autres)
        autres(rs);
    rs.setValue(prefixe + QStringLiteral("DtDerniereMaj"), maintenant);
    rs.UpdateBatch(db::adAffectAll);
}
