#pragma once

#include "AppError.h"
#include "modUtil.h"

#include "db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <exception>

namespace db {
class Connection;
}

// What a form or a rate module opens as it loads, step by step: each step is tried even after one
// could not be, so that the working files serve all they can (a quote when only the report's file
// is damaged); a row set left closed names why its later uses fail. Each failure is reported once,
// in the standard way, under the loader's name: a step that fails only because its file could not
// be opened is not reported again.
class Ouvertures
{
public:
    Ouvertures(QString module, QString procedure, modUtil::ErrorReport how = modUtil::WithIcon);
    Ouvertures(const Ouvertures &) = delete;
    Ouvertures &operator=(const Ouvertures &) = delete;

    // A connection on one of the program's data sources (g_s_Cnx_Taux...).
    void Ouvrir_Connexion(db::Connection &connection, const QString &dataSource);
    // A row set on one of those connections.
    void Ouvrir_Recordset(db::Recordset &rs, const QString &sql, db::Connection &connection, db::CursorTypeEnum cursor,
                          db::LockTypeEnum lock, const QVariantList &params = {});
    // Any other step of the loading: a row set opened, a table read, controls filled.
    template <typename Step>
    void Tenter(Step &&step)
    {
        try {
            step();
        } catch (const std::exception &) {
            Garder(modUtil::currentError());
        }
    }

    // Reports each failure kept, in the order met. The loader's last act: a box lets the user
    // close the window that is loading.
    void Rapporter_Echecs();

private:
    void Garder(const AppError &e);

    QString m_module;
    QString m_procedure;
    modUtil::ErrorReport m_how;
    QList<AppError> m_echecs;
};
