/*
 * Finds or walks the rows of a key in tables already loaded, and reports failures with their
 * cause. An error kept by openConnection() is what rethrowClosed() later throws when trap()
 * catches a closed-object error. filterChanges() adds the filters set here to the tables' own key
 * changes.
 */
#include "RateModule.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "modMain.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

}  // namespace

int RateModuleBase::rowOf(RateTable &table, const QVariantList &key, QAnyStringView notFound, const QString &before,
                          const QString &after)
{
    const int row = table.find(key);
    if (row < 0)
        throw AppError::rule(notFound.toString() + CrLf + CrLf + before + table.filterText(key) + after);
    return row;
}

db::Recordset &RateModuleBase::rowsOf(RateTable &table, const QVariantList &key)
{
    db::Recordset &rs = table.recordset();
    if (!table.isOpen())
        rs.MoveFirst();  // the layer's own error for a table that is not open
    return rowsWhere(table, table.filterText(key));
}

db::Recordset &RateModuleBase::rowsWhere(RateTable &table, const QString &filter)
{
    db::Recordset &rs = table.recordset();
    if (!table.isOpen())
        rs.MoveFirst();
    // With the same filter the recordset comes back untouched, its cursor wherever the last walk
    // left it.
    if (rs.filter() != filter) {
        rs.setFilter(filter);
        ++m_filtersSet;
    }
    return rs;
}

int RateModuleBase::filterChanges(std::initializer_list<const RateTable *> keyed) const
{
    int n = m_filtersSet;
    for (const RateTable *table : keyed)
        n += table->keyChanges();
    return n;
}

void RateModuleBase::openConnection(db::Connection &connection, const QString &dataSource)
{
    try {
        connection.Open(g_s_Provider + dataSource);
    } catch (const AppError &e) {
        // The first failure wins; later ones are still thrown but not kept, until restartCount()
        // clears it.
        if (!m_openFailure)
            m_openFailure = e;
        throw;
    }
}

void RateModuleBase::rethrowClosed(const AppError &e) const
{
    // For other errors this returns normally, and trap() rethrows the original.
    if (m_openFailure && e.number() == db::err::Closed)
        throw db::closedError(m_openFailure);
}

void RateModuleBase::releasePageCache(db::Connection &connection)
{
    connection.Execute(QStringLiteral("PRAGMA shrink_memory"));
}
