#include "Ouvertures.h"

#include "db/Connection.h"
#include "modMain.h"

#include <utility>

Ouvertures::Ouvertures(QString module, QString procedure, modUtil::ErrorReport how)
    : m_module(std::move(module)),
      m_procedure(std::move(procedure)),
      m_how(std::move(how))
{
}

void Ouvertures::Ouvrir_Connexion(db::Connection &connection, const QString &dataSource)
{
    Tenter([&] { connection.Open(g_s_Provider + dataSource); });
}

void Ouvertures::Ouvrir_Recordset(db::Recordset &rs, const QString &sql, db::Connection &connection,
                                  db::CursorTypeEnum cursor, db::LockTypeEnum lock, const QVariantList &params)
{
    Tenter([&] { rs.Open(sql, connection, cursor, lock, params); });
}

// A step that failed for the cause of one before it (the closed file's text, under the number
// of a closed object) says nothing new.
void Ouvertures::Garder(const AppError &e)
{
    for (const AppError &kept : std::as_const(m_echecs))
        if (kept.description() == e.description())
            return;
    m_echecs.append(e);
}

void Ouvertures::Rapporter_Echecs()
{
    const QList<AppError> echecs = std::exchange(m_echecs, {});
    for (const AppError &e : echecs)
        modUtil::ReportError(m_module, m_procedure, e.number(), e.description(), m_how);
}
