/*
 * Runs a report's preparation inside a transaction and turns an exception from either callback
 * into one error report and a false result.
 */
#include "PreparationRapport.h"

#include "db/Connection.h"
#include "modUtil.h"

bool Preparer_Rapport(const QString &module, const QString &procedure, db::Connection &cnRap,
                      const std::function<void()> &commencer, const std::function<void(QString &etape)> &rangees)
{
    QString etape;
    bool transaction = false;
    bool ok = true;
    try {
        commencer();
        cnRap.BeginTrans();
        transaction = true;
        rangees(etape);
    } catch (const std::exception &) {
        ok = false;
        const AppError e = modUtil::currentError();
        modUtil::ReportError(module, procedure, e.number(), e.description(),
                             modUtil::ErrorReport{QStringLiteral(" Msg ...") + etape, false, QString(), etape});
    }
    // Set only once BeginTrans has returned: when `commencer` or BeginTrans itself throws, there
    // is no transaction to undo and the rollback is skipped.
    if (transaction) {
        try {
            cnRap.RollbackTrans();
        } catch (const std::exception &) {
        }
    }
    return ok;
}
