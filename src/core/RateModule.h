#pragma once

#include "RateTable.h"
#include "modUtil.h"

#include <QAnyStringView>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace db {
class Connection;
class Recordset;
}  // namespace db

// What the modules that read their tables once at start-up and keep them for the program's life
// do alike, whatever their tables: errors reported under the module's name, the connections
// opened from the program's data sources, the rows of a key found or walked, and the count of
// the filters set anew. The tables themselves, their lookups and their texts stay the module's.
class RateModuleBase
{
public:
    explicit RateModuleBase(QString name) : m_name(std::move(name)) {}
    RateModuleBase(const RateModuleBase &) = delete;
    RateModuleBase &operator=(const RateModuleBase &) = delete;

    const QString &name() const { return m_name; }

    // Runs a procedure's body and reports its error in the standard way, under the module's name
    // and the procedure's. False when an error was reported. A table left closed because a
    // database could not be opened at the loading is reported with the cause of that failure.
    template <typename Body>
    bool trap(const QString &procedure, Body &&body, const modUtil::ErrorReport &how = modUtil::LookupReport) const
    {
        return modUtil::Trap(
            m_name, procedure,
            [&] {
                try {
                    body();
                } catch (const AppError &e) {
                    rethrowClosed(e);
                    throw;
                }
            },
            how);
    }

    // The first row of `key`. A key without a row is a rule failure whose description is
    // `notFound`, a blank line and the filter selecting the key (`before` and `after` wrap it).
    static int rowOf(RateTable &table, const QVariantList &key, QAnyStringView notFound,
                     const QString &before = QString(), const QString &after = QString());

    // The rows of a key of a table that is walked rather than looked up, in the table's order.
    // The filter is set only when it differs from the table's current one, and then counted.
    // The key's values go through the table's own filter text, which quotes them, so no code
    // received can change what the filter selects.
    db::Recordset &rowsOf(RateTable &table, const QVariantList &key);
    // The same with a filter text of the program's own, never one made from a value received.
    db::Recordset &rowsWhere(RateTable &table, const QString &filter);

    // The filters set anew since the last loading: those of rowsOf() and rowsWhere(), and the key
    // changes of the tables in `keyed`.
    int filterChanges(std::initializer_list<const RateTable *> keyed) const;

    // Opens a connection on one of the program's data sources (g_s_Cnx_Taux...); a failure is
    // kept for the tables it leaves closed.
    void openConnection(db::Connection &connection, const QString &dataSource);
    // Once the tables are in memory, the pages read for them need not stay cached.
    static void releasePageCache(db::Connection &connection);

protected:
    void restartCount()
    {
        m_filtersSet = 0;
        m_openFailure.reset();
    }

private:
    // A closed object's error, while a database of the module could not be opened: that failure.
    void rethrowClosed(const AppError &e) const;

    QString m_name;
    int m_filtersSet = 0;
    std::optional<AppError> m_openFailure;
};

// `State` holds the module's connections and tables, the connections first: the tables read from
// them and go before them.
template <typename State>
class RateModule : public RateModuleBase
{
public:
    using RateModuleBase::RateModuleBase;

    // Before the loading ran, every table is closed and each lookup reports it.
    State &state()
    {
        if (!m_state)
            m_state = std::make_unique<State>();
        return *m_state;
    }

    // The loading, once at start-up: a new state that `open` fills. An error is reported once as
    // the loader's and goes no further; what opened before it keeps working, the rest stays closed.
    template <typename Open>
    void load(Open &&open)
    {
        modUtil::Trap(name(), QStringLiteral("Initialiser_RecordSets"), [&] {
            m_state = std::make_unique<State>();
            restartCount();
            open(*m_state);
        });
    }

    // Everything closed again, as before the loading.
    void reset()
    {
        m_state.reset();
        restartCount();
    }

private:
    std::unique_ptr<State> m_state;
};
